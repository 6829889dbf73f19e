/*
 * Sets up and tears down the bench programs and gives them shared helpers. prepareEnvironment runs
 * before the QApplication and closeDown after the run. SilentModal answers every box without
 * showing one and records each message in `shown`. sentence and insertMany build repeatable test
 * data, and generateTropes uses them to fill one scene inside a transaction. median and range turn
 * the collected timings into printed figures.
 */
#include "benchsupport.h"

#include "database.h"
#include "globals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Bench {

void die(const QString& what)
{
    // Before the QCoreApplication exists, or after it is gone, the message carries the fixed name
    // "bench" instead of the application's name.
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QStringLiteral("bench");
    std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(what));
    std::exit(1);
}

void prepareEnvironment(const QTemporaryDir& home)
{
    // Only variables left empty are filled in, so a value the caller set wins. XDG_DATA_HOME is
    // always overwritten, which sends all data into `home`.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELLUMORY_RESOURCES"))
        qputenv("VELLUMORY_RESOURCES", VLM_BENCH_RESOURCES);
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
}

void closeDown()
{
    // The state object is released first, then the three database objects, then the modal seam is
    // taken back.
    Globals::vlm.reset();
    Globals::dbu.reset();
    Globals::dbs.reset();
    Globals::db.reset();
    setModal(nullptr);
}

DialogButton SilentModal::messageDialog(const MessageDialogSpec& s)
{
    // Each message is recorded and answered with Action, so the run goes on and the program can
    // check `shown` afterwards.
    shown << s.message;
    return DialogButton::Action;
}

void SilentModal::plainBox(const QString& text)
{
    shown << text;
}

std::unique_ptr<ProgressWindow> SilentModal::progressWindow(QWidget*, const QString&, int)
{
    // A progress window that ignores every update and never reports a cancel.
    struct Quiet : ProgressWindow {
        void setMaximum(int) override {}
        void setLabelText(const QString&) override {}
        void setValue(int) override {}
        bool wasCanceled() const override { return false; }
    };
    return std::make_unique<Quiet>();
}

QDateTime SilentModal::now()
{
    return QDateTime::currentDateTime();
}

QString sentence(int n, int words)
{
    // Word i of sentence n is vocabulary[(n*7 + i*3) % 14]. For example, n=1 with 3 words gives
    // indices 7, 10, 13: "promise Grüße winter".
    static const char* const vocabulary[] = {"storm",   "keeper", "light", "harbour", "letter", "silence", "it's",
                                             "promise", "rope",   "night", "Grüße",   "tide",   "door",    "winter"};
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += QLatin1Char(' ');
        // The words are decoded as UTF-8 because the table holds a non-ASCII word.
        s += QString::fromUtf8(vocabulary[(n * 7 + i * 3) % 14]);
    }
    return s;
}

void insertMany(Database& db, const QString& sql, int count, const std::function<QVariantList(int)>& values)
{
    // The statement is prepared once and reused for every row; reset makes it ready for the next
    // bind. The first failing bind or step ends the run.
    Statement st(db, sql);
    for (int i = 0; i < count; ++i) {
        if (!st.bind(values(i)))
            die("bind: " + st.error());
        st.next();
        if (!st.ok())
            die("insert: " + st.error());
        st.reset();
    }
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    // No values gives 0. An odd count gives the middle value, and an even count gives the mean of
    // the two middle ones, so {1,2,3,4} gives 2.5.
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString range(const QList<double>& v)
{
    if (v.isEmpty())
        return {};
    // Both ends use one decimal, so {1.04, 7} gives "1.0 .. 7.0"; an empty list gives an empty
    // string.
    return QStringLiteral("%1 .. %2")
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
        .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
}

qint64 generateTropes(Database& db, int tropes)
{
    // The scene and all its tropes go into one transaction, and any failure dies instead of
    // committing a partial library.
    if (!db.begin())
        die(db.lastError());
    if (!db.exec("INSERT INTO TropeScenes (scene, source, Sources_id, place, link, goal, tactic, annotations) "
                 "VALUES ('Benchmark: the long duel', 'Swords & \"Shields\"', 2, '1:10 - 1:20', "
                 "'https://example.org/duel', ?, ?, ?)",
                 {sentence(1, 20), sentence(2, 20), sentence(3, 60)}))
        die(db.lastError());
    // The scene's id is read right after its insert, before the trope inserts replace
    // lastInsertRowId.
    const qint64 scene = db.lastInsertRowId();
    insertMany(db,
               "INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, outcomeybna, devfrom, devto, features) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               tropes, [&](int i) {
                   // Row i gets nr i+1, outcomeybna cycling 0, 1, 2, and features made of two
                   // sentences joined by a newline.
                   return QVariantList{scene,
                                       i + 1,
                                       sentence(i, 4),
                                       sentence(i + 1, 8),
                                       i % 3,
                                       sentence(i + 2, 3),
                                       sentence(i + 3, 3),
                                       sentence(i + 4, 10) + QStringLiteral("\n") + sentence(i + 5, 6)};
               });
    if (!db.commit())
        die(db.lastError());
    return scene;
}

} // namespace Bench
