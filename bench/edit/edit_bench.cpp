// What one edit in a bound text area costs, keystroke to committed row, on
// the encrypted main database, beside a bare parameterised UPDATE of the same
// text committed through the database wrapper (a prepared SQLCipher statement,
// bound and stepped) on the same file. Run by hand; see bench/README.md.

#include "appcore.h"
#include "database.h"
#include "globals.h"
#include "modal.h"
#include "vellumory.h"
#include "vlmtextarea.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A statement of the bench's set-up that fails ends the run: a figure
// measured on a broken set-up would mislead.
void mustRun(bool ok)
{
    if (!ok) {
        std::fprintf(stderr, "bench set-up failed: %s\n", qPrintable(Globals::db->lastError()));
        std::exit(1);
    }
}

} // namespace

namespace {

// Answers every box; a box during the run means the measurement is void.
class SilentModal : public ModalSeam {
public:
    QStringList shown;
    DialogButton messageDialog(const MessageDialogSpec& s) override
    {
        shown << s.message;
        return DialogButton::Action;
    }
    void plainBox(const QString& text) override { shown << text; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int execDialog(QDialog*) override { return 0; }
    bool printDocument(QWidget*, QTextDocument*) override { return false; }
    bool openUrl(const QUrl&) override { return false; }
    HttpResponse httpGet(const QString&) override { return {}; }
    void quitApplication(int) override {}
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

struct Stats {
    double medianUs = 0;
    double meanUs = 0;
};

Stats stats(std::vector<qint64> ns)
{
    Stats s;
    if (ns.empty())
        return s;
    std::sort(ns.begin(), ns.end());
    s.medianUs = ns[ns.size() / 2] / 1000.0;
    double sum = 0;
    for (qint64 v : ns)
        sum += v;
    s.meanUs = sum / ns.size() / 1000.0;
    return s;
}

void key(QWidget* w, int k, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Alternates typing "a" and deleting it, so the text keeps its size.
Stats boundEdits(QPlainTextEdit& area, int n)
{
    std::vector<qint64> ns;
    ns.reserve(n);
    area.moveCursor(QTextCursor::End);
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        if (i % 2 == 0)
            key(&area, Qt::Key_A, QStringLiteral("a"));
        else
            key(&area, Qt::Key_Backspace, QString());
        ns.push_back(t.nsecsElapsed());
    }
    return stats(ns);
}

Stats bareUpdates(Database& db, qint64 id, const QString& base, int n)
{
    std::vector<qint64> ns;
    ns.reserve(n);
    const QString longer = base + QLatin1Char('a');
    Statement st(db, QStringLiteral("UPDATE Idea SET storyPassion=? WHERE id=?"));
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        st.reset();
        st.bind({i % 2 == 0 ? longer : base, id});
        st.next();   // autocommit: the step commits
        ns.push_back(t.nsecsElapsed());
        if (!st.ok()) {
            std::fprintf(stderr, "bare update failed: %s\n", qPrintable(st.error()));
            return {};
        }
    }
    return stats(ns);
}

// Writer's text: paragraphs of a few hundred characters.
QString sampleText(int size)
{
    const QString paragraph = QStringLiteral(
        "She had kept the letter for eleven years, folded into the back of a cookbook nobody opened, "
        "and every spring she meant to burn it. This spring the house was sold, the cookbook boxed, "
        "and the letter fell out onto the kitchen floor in front of her brother.\n");
    QString t;
    while (t.size() < size)
        t += paragraph;
    t.truncate(size);
    return t;
}

bool runCase(const char* name, int size, int n, qint64 id)
{
    const QString text = sampleText(size);
    mustRun(Globals::db->exec(QStringLiteral("UPDATE Idea SET storyPassion=? WHERE id=?"), {text, id}));
    vlmTextArea area(QStringLiteral("storyPassion"), QStringLiteral("Idea"));
    area.dbDisplayData();
    if (area.toPlainText().size() != size)
        return false;

    // A few rounds first so that caches and the journal file exist.
    boundEdits(area, 10);
    bareUpdates(*Globals::db, id, text, 10);
    const Stats bound = boundEdits(area, n);
    const Stats bare = bareUpdates(*Globals::db, id, text, n);
    // The same keystrokes in an unbound text area: the widget's own share.
    QPlainTextEdit plain;
    plain.setPlainText(text);
    boundEdits(plain, 10);
    const Stats widget = boundEdits(plain, n);

    std::printf("%-7s %7d chars | bound edit %9.1f us | bare UPDATE+commit %9.1f us | ratio %5.2f"
                " | keystroke in unbound area %8.1f us\n",
                name, size, bound.medianUs, bare.medianUs,
                bare.medianUs > 0 ? bound.medianUs / bare.medianUs : 0.0, widget.medianUs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELLUMORY_RESOURCES"))
        qputenv("VELLUMORY_RESOURCES", VLM_BENCH_RESOURCES);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication qapp(argc, argv);

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Cost of one bound-control edit against a bare UPDATE"));
    args.addHelpOption();
    args.addOption({{QStringLiteral("n"), QStringLiteral("iterations")},
                    QStringLiteral("Edits per case (default 200)."), QStringLiteral("count"), QStringLiteral("200")});
    args.addOption({QStringLiteral("sync-off"),
                    QStringLiteral("Run with PRAGMA synchronous=OFF to see the cost apart from the disk flush.")});
    args.process(qapp);
    const int n = qMax(2, args.value(QStringLiteral("iterations")).toInt());

    SilentModal seam;
    setModal(&seam);
    App app;
    if (!app.Opening()) {
        std::fprintf(stderr, "start-up failed: %s\n", qPrintable(seam.shown.join(QLatin1String("; "))));
        return 1;
    }
    if (args.isSet(QStringLiteral("sync-off")))
        mustRun(Globals::db->exec(QStringLiteral("PRAGMA synchronous=OFF")));
    mustRun(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title, currentproject) VALUES ('bench', 1)")));
    const qint64 id = Globals::db->lastInsertRowId();
    Globals::ReplaceVlm(std::make_shared<Vellumory>());

    std::printf("database %s (encrypted), %d edits per case, medians%s\n", qPrintable(Globals::db->path()), n,
                args.isSet(QStringLiteral("sync-off")) ? ", synchronous=OFF" : "");
    const bool ok = runCase("short", 200, n, id) && runCase("100 KB", 100 * 1024, n, id);
    if (!ok || !seam.shown.isEmpty()) {
        std::fprintf(stderr, "run void: %s\n", qPrintable(seam.shown.join(QLatin1String("; "))));
        return 1;
    }
    Globals::vlm.reset();
    Globals::dbu.reset();
    Globals::dbs.reset();
    Globals::db.reset();
    setModal(nullptr);
    return 0;
}
