#pragma once
#include "modal.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers every modal box, dialog and transfer of the program and records what
// was shown, so tests never block. Installs itself for its lifetime.
struct ModalRecord {
    QString kind;        // "caution", "plain", "open", "save", "dialog", "print", "url", "http", "quit"
    QString message;
    QString explanation;
    QString button;      // action caption, or the dialog's title
};

class RecordingModal : public ModalSeam {
public:
    RecordingModal();
    ~RecordingModal() override;

    QList<ModalRecord> records;
    // Answers for message dialogs, taken in turn; Action when none is left.
    QList<DialogButton> answers;
    // Answers for file dialogs, taken in turn; empty (cancelled) when none is left.
    QStringList fileAnswers;
    // Handlers for dialogs run modally, taken in turn. Each gets the dialog
    // (already shown) and returns its result code. Without one, Rejected.
    QList<std::function<int(QDialog*)>> dialogHandlers;
    QList<HttpResponse> httpAnswers;
    QStringList httpRequests;
    QList<QUrl> openedUrls;
    bool printAccepted = true;
    QString printToPdf;   // where a print goes; empty: nowhere
    // Every message dialog as it was asked for (buttons and their captions).
    QList<MessageDialogSpec> dialogSpecs;
    int quitCount = 0;
    int lastQuitCode = -1;
    // The moment now() gives; while invalid, the real present moment.
    QDateTime clock;

    // The texts of every box shown ("message" of caution boxes, the text of plain ones).
    QStringList messages() const;
    QList<ModalRecord> ofKind(const QString& kind) const;
    void clear();

    DialogButton messageDialog(const MessageDialogSpec& spec) override;
    void plainBox(const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    int execDialog(QDialog* dialog) override;
    bool printDocument(QWidget* parent, QTextDocument* document) override;
    bool openUrl(const QUrl& url) override;
    HttpResponse httpGet(const QString& url) override;
    void quitApplication(int code) override;
    QDateTime now() override;
};
