// What one edit in a bound text area costs, keystroke to committed row, on
// the encrypted main database, beside a bare parameterised UPDATE of the same
// text committed through the database wrapper (a prepared SQLCipher statement,
// bound and stepped) on the same file, and beside the same keystroke in an
// unbound text area. Run by hand; see bench/README.md.

#include "appcore.h"
#include "benchsupport.h"
#include "database.h"
#include "globals.h"
#include "modal.h"
#include "vlmtextarea.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A statement of the bench's set-up that fails ends the run: a figure
// measured on a broken set-up would mislead.
void mustRun(bool ok)
{
    if (!ok)
        Bench::die("set-up failed: " + Globals::db->lastError());
}

void key(QWidget* w, int k, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// One keystroke: "a" on even steps, Backspace on odd ones, so the text keeps
// its size. Microseconds.
double keystroke(QPlainTextEdit& area, int step)
{
    QElapsedTimer t;
    t.start();
    if (step % 2 == 0)
        key(&area, Qt::Key_A, QStringLiteral("a"));
    else
        key(&area, Qt::Key_Backspace, QString());
    return t.nsecsElapsed() / 1e3;
}

// One bare UPDATE of the same text, committed on its own (autocommit).
// Microseconds.
double bareUpdate(Statement& st, const QString& text, qint64 id)
{
    QElapsedTimer t;
    t.start();
    st.reset();
    st.bind({text, id});
    st.next();
    const double us = t.nsecsElapsed() / 1e3;
    if (!st.ok())
        Bench::die("bare update failed: " + st.error());
    return us;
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
    const QString longer = text + QLatin1Char('a');
    mustRun(Globals::db->exec(QStringLiteral("UPDATE Idea SET storyPassion=? WHERE id=?"), {text, id}));
    vlmTextArea area(QStringLiteral("storyPassion"), QStringLiteral("Idea"));
    area.dbDisplayData();
    if (area.toPlainText().size() != size)
        return false;
    area.moveCursor(QTextCursor::End);
    // The same keystrokes in an unbound text area: the widget's own share.
    QPlainTextEdit plain;
    plain.setPlainText(text);
    plain.moveCursor(QTextCursor::End);
    Statement st(*Globals::db, QStringLiteral("UPDATE Idea SET storyPassion=? WHERE id=?"));

    // A few rounds first so that caches and the journal file exist. Then the
    // three take turns, edit by edit, so that a change in the machine's load
    // falls on all of them alike.
    QList<double> bound, bare, widget, baseline;
    for (int i = -10; i < n; ++i) {
        const double b = keystroke(area, i + 10);
        const double u = bareUpdate(st, (i + 10) % 2 == 0 ? longer : text, id);
        const double w = keystroke(plain, i + 10);
        if (i < 0)
            continue;
        bound << b;
        bare << u;
        widget << w;
        baseline << u + w;
    }
    if (area.toPlainText() != plain.toPlainText())
        return false;

    const double boundUs = Bench::median(bound), bareUs = Bench::median(bare), widgetUs = Bench::median(widget),
                 baselineUs = Bench::median(baseline);
    std::printf("%-7s %7d chars | bound edit %9.1f us | bare UPDATE+commit %9.1f us | keystroke in unbound area "
                "%8.1f us\n",
                name, size, boundUs, bareUs, widgetUs);
    std::printf("        ratios: bound / bare UPDATE %5.2f | bound / (bare UPDATE + unbound keystroke) %5.2f "
                "(sum of medians), %5.2f (median of the per-edit sums)\n",
                bareUs > 0 ? boundUs / bareUs : 0.0, bareUs + widgetUs > 0 ? boundUs / (bareUs + widgetUs) : 0.0,
                baselineUs > 0 ? boundUs / baselineUs : 0.0);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    Bench::prepareEnvironment(home);
    QApplication qapp(argc, argv);

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Cost of one bound-control edit against a bare UPDATE"));
    args.addHelpOption();
    args.addOption({{QStringLiteral("n"), QStringLiteral("iterations")},
                    QStringLiteral("Edits per case (default 200)."),
                    QStringLiteral("count"),
                    QStringLiteral("200")});
    args.addOption({QStringLiteral("sync-off"),
                    QStringLiteral("Run with PRAGMA synchronous=OFF to see the cost apart from the disk flush.")});
    args.process(qapp);
    const int n = qMax(2, args.value(QStringLiteral("iterations")).toInt());

    Bench::SilentModal seam;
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
    Globals::ReloadVlm();

    std::printf("database %s (encrypted), %d edits per case, medians%s\n", qPrintable(Globals::db->path()), n,
                args.isSet(QStringLiteral("sync-off")) ? ", synchronous=OFF" : "");
    const bool ok = runCase("short", 200, n, id) && runCase("100 KB", 100 * 1024, n, id);
    if (!ok || !seam.shown.isEmpty()) {
        std::fprintf(stderr, "run void: %s\n", qPrintable(seam.shown.join(QLatin1String("; "))));
        return 1;
    }
    Bench::closeDown();
    return 0;
}
