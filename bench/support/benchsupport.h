#pragma once
// What the bench programs share: the set-up of their environment and data,
// a modal seam that answers every box, and the figures they print.

#include "modal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class Database;
class QTemporaryDir;

namespace Bench {

// Ends the run with the program's name and the reason on standard error: a
// figure measured on a broken set-up would mislead.
[[noreturn]] void die(const QString& what);

// Before the QApplication: no window system unless one is asked for, the
// build's resources unless others are named, and an empty data folder of the
// program's own (home, which must outlive the run).
void prepareEnvironment(const QTemporaryDir& home);
// After the run: the state object and the databases close before the
// application goes, and the seam is taken back.
void closeDown();

// Answers every box; a box during the run means the measurement is void
// (the program checks `shown`).
class SilentModal : public ModalSeam {
public:
    QStringList shown;
    DialogButton messageDialog(const MessageDialogSpec& s) override;
    void plainBox(const QString& text) override;
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int execDialog(QDialog*) override { return 0; }
    bool printDocument(QWidget*, QTextDocument*) override { return false; }
    std::unique_ptr<ProgressWindow> progressWindow(QWidget*, const QString&, int) override;
    bool openUrl(const QUrl&) override { return false; }
    HttpResponse httpGet(const QString&) override { return {}; }
    void quitApplication(int) override {}
    QDateTime now() override;
};

// A writer's sentence of so many words, different for each n (umlauts and an
// apostrophe among them).
QString sentence(int n, int words);
// Runs one prepared statement per row with the row's values; a failure dies.
void insertMany(Database& db, const QString& sql, int count, const std::function<QVariantList(int)>& values);
// One scene of the tropes library with `tropes` tropes, texts in every
// column, in one transaction; its id.
qint64 generateTropes(Database& db, int tropes);

// The median (0 for no values) and the range ("low .. high", one decimal).
double median(QList<double> v);
QString range(const QList<double>& v);

} // namespace Bench
