// Test helper: the whole program as main() runs it, on a file layer that can
// run out of room (support/fulldisk.h). Once the start-up has ended it makes
// an idea current where there is none and opens the Foolscap window on it;
// with "--keep <text>" it then types the text at the end of the idea's
// "Want" while the disk is full, so that the field keeps it unstored, and
// frees room again without letting the field try again; with "--edit" it
// also opens the Idea window and retypes the idea's title without storing
// it, so that any question before the end would be asked (and, with no one
// to answer it, would never end). It says "ready" on stdout and runs until
// it is ended from outside; the line "die" on stdin delivers the session
// manager's Die as the framework does, the line "close" closes the start
// window as its close button does. With "--no-tool" it opens nothing and
// says "ready" once the start-up has ended, as the program itself would
// run. Whenever another copy started on its data folder has been heard, it
// says "heard another copy". What it says on stdout comes after the log
// lines of the same moment.
#include "appcore.h"
#include "ctfoolscap.h"
#include "ctidea.h"
#include "database.h"
#include "fixtures.h"
#include "fulldisk.h"
#include "globals.h"
#include "instancelock.h"
#include "menubar.h"
#include "program.h"
#include "recordedits.h"
#include "registry.h"
#include "toolwindow.h"
#include "unstoredvalue.h"
#include "vlmtextarea.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

void listenAndSayReady();

int fail(const char* why)
{
    std::fprintf(stderr, "program child: %s\n", why);
    std::fflush(stderr);
    std::_Exit(3);
}

void say(const char* word)
{
    std::fflush(stderr);
    std::printf("%s\n", word);
    std::fflush(stdout);
}

void openAndType()
{
    const QStringList args = QCoreApplication::arguments();
    if (InstanceLock* lock = App::instance()->dataFolderLock())
        QObject::connect(lock, &InstanceLock::otherCopyStarted, [] { say("heard another copy"); });
    if (args.contains(QStringLiteral("--no-tool")))
        return listenAndSayReady();
    const int keep = args.indexOf(QStringLiteral("--keep"));
    Database& db = *Globals::db;
    if (db.selectValue(QStringLiteral("SELECT count(*) FROM Idea WHERE currentproject=1")).toLongLong() == 0) {
        if (!db.exec(QStringLiteral("INSERT INTO Idea (title, whatif, currentproject) VALUES ('Harbour', 'ships', 1)")))
            fail("no idea made");
        Globals::ReloadVlm();
    }
    auto* window = qobject_cast<ToolWindow*>(Registry::open(QStringLiteral("wFoolscap")));
    auto* panel = window ? qobject_cast<ctFoolscap*>(window->panel()) : nullptr;
    if (!panel || !QTest::qWaitForWindowExposed(window))
        fail("no Foolscap window");
    if (keep > 0) {
        vlmTextArea* field = panel->oodWant;
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
        QTest::keyClicks(field, args.value(keep + 1));
        if (!field->hasUnstoredValue())
            fail("the text was stored");
        FullDisk::free();
    }
    if (args.contains(QStringLiteral("--edit"))) {
        auto* ideaWindow = qobject_cast<ToolWindow*>(Registry::open(QStringLiteral("wIdea")));
        auto* idea = ideaWindow ? qobject_cast<ctIdea*>(ideaWindow->panel()) : nullptr;
        if (!idea || !QTest::qWaitForWindowExposed(ideaWindow))
            fail("no Idea window");
        fx::retype(idea->IdeaWorkingTitle, QStringLiteral("Lighthouse"));
        if (!idea->recordEdits()->edited())
            fail("the idea's form holds no edit");
    }
    listenAndSayReady();
}

void listenAndSayReady()
{
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(commands, &QSocketNotifier::activated, [commands] {
        char line[64] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            commands->setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(line).trimmed();
        if (command == "die") {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else if (command == "close") {
            if (QWidget* start = MainMenuBar::sharedWindow())
                start->windowHandle()->close();
        }
    });
    say("ready");
}

} // namespace

int main(int argc, char** argv)
{
    FullDisk::install();
    // Only the program's end may try the kept text again.
    UnstoredValue::retryIntervalMs = 24 * 3600 * 1000;
    return Program::run(argc, argv, openAndType);
}
