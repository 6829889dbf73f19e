// A question about a form is asked with that form in sight: whichever
// window the way out began in, the form's window comes to the front and is
// the active one (restored where it was minimised), the tab that holds the
// edit shows, and the box stands on that window.

#include "choicegroup.h"
#include "ctavatar.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctgenre.h"
#include "cthtml.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "ctpop.h"
#include "ctscenedata.h"
#include "ctscenes.h"
#include "cttropes.h"
#include "fulldisk.h"
#include "htmlview.h"
#include "menubar.h"
#include "registertools.h"
#include "sessionend.h"
#include "toolfixture.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wavatardevelopment.h"
#include "wfivecommandments.h"
#include "wgenre.h"
#include "widea.h"
#include "wpop.h"
#include "wstart.h"
#include "wtropes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace fx;

namespace {

// Each case leaves one or more forms edited and hidden, starts a way out, and checks every box the
// modal recorder caught. editIdea and editAvatar leave an edit hidden and return a HiddenEdit
// saying what should be asked and where. The case then queues answers in env->modal.answers,
// triggers the way out, and passes each recorded box, in order, to checkAsked. init gives every
// case a fresh TestEnv with two ideas, Airship current. The question texts must match the tools'
// wording exactly, since they are compared with QCOMPARE.
const QString kAskAvatar = QStringLiteral("Save the changes to this avatar?");
const QString kAskIdea = QStringLiteral("Save the changes to this idea?");
const QString kAskTurningPoint = QStringLiteral("Save the changes to this turning point?");

// A form edited in a window of its own, then hidden from the writer: its
// tab turned away and the window minimised.
struct HiddenEdit {
    // The exact text the box is expected to ask.
    QString question;
    // Goes null if the window is deleted, so checkAsked fails instead of touching freed memory; a
    // default HiddenEdit from a failed open has both pointers null and fails there too.
    QPointer<QWidget> window;
    QPointer<QWidget> field; // shows the edit
};

} // namespace

class TestQuestionWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void questionShowsTheWindowItIsAbout_data();
    void questionShowsTheWindowItIsAbout();
    void questionShowsTheTabOfTheEditedForm();
    void turningATabForAQuestionShowsOnlyTheQuestion_data();
    void turningATabForAQuestionShowsOnlyTheQuestion();

private:
    HiddenEdit editIdea();
    HiddenEdit editAvatar();
    // Checks the box asked as the `index`th: its question, the window it
    // stands on and that the window was active, shown and showing the edit.
    void checkAsked(int index, const HiddenEdit& edit);

    // Made anew in init and reset last in cleanup, so no recorded box or queued answer carries
    // into the next case.
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    // Row ids of the two ideas inserted in init; zero until then.
    qint64 airship = 0;
    qint64 harbour = 0;
};

void TestQuestionWindow::initTestCase()
{
    // Installed once for the run; a case arms it with failAt, and cleanup frees it after every
    // case.
    FullDisk::install();
}

void TestQuestionWindow::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    registerAllTools();
    airship = insertIdea(QStringLiteral("Airship"), QStringLiteral("an airship loses its captain"));
    harbour = insertIdea(QStringLiteral("Harbour"), QStringLiteral("the harbour freezes in June"));
    makeCurrent(airship);
    // Boxes are let through without a list of expected ones; each case checks the recorded boxes
    // itself.
    env->modal.allowAnyBoxes(true);
}

void TestQuestionWindow::cleanup()
{
    FullDisk::free();
    windows.closeAll();
    closeShownWindows();
    env.reset();
}

HiddenEdit TestQuestionWindow::editIdea()
{
    auto* idea = windows.openPanel<wIdea, ctIdea>();
    if (!idea)
        return {};
    // Airship's row is chosen so the retype below edits an existing idea.
    if (!clickRow(idea->ctLBIdeas1->lbIdea, airship))
        return {};
    retype(idea->IdeaWorkingTitle, QStringLiteral("Lighthouse"));
    // Turning to the last page hides the title field, and minimising the window means checkAsked's
    // visibility and minimised checks prove both were undone for the question.
    showPage(idea->tpIdea, idea->tpIdea->count() - 1);
    idea->window()->showMinimized();
    return {kAskIdea, idea->window(), idea->IdeaWorkingTitle};
}

HiddenEdit TestQuestionWindow::editAvatar()
{
    // Mara belongs to Airship, the current project, so her row is in the avatar list.
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    auto* avatar = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    if (!avatar || !clickRow(avatar->ctAvatarList1->lbAvatar, mara))
        return {};
    retype(avatar->AvatarWant, QStringLiteral("wings"));
    // Page 3 hides AvatarWant for the same reason the idea's title is hidden.
    showPage(avatar->tpAvatarDev, 3);
    avatar->window()->showMinimized();
    return {kAskAvatar, avatar->window(), avatar->AvatarWant};
}

void TestQuestionWindow::checkAsked(int index, const HiddenEdit& edit)
{
    QVERIFY(edit.window && edit.field);
    // On a missing box, the failure shows every message that was asked instead.
    QVERIFY2(index < env->modal.dialogSpecs.size(), qPrintable(env->modal.messages().join(" | ")));
    const MessageDialogSpec& spec = env->modal.dialogSpecs[index];
    QCOMPARE(spec.message, edit.question);
    QCOMPARE(spec.parent, edit.window.data());
    // value() gives a null pointer for a missing entry, so the compare fails rather than reading
    // past the list.
    QCOMPARE(env->modal.activeAtDialog.value(index).data(), edit.window.data());
    QVERIFY(!edit.window->isMinimized());
    QVERIFY(edit.field->isVisible());
}

void TestQuestionWindow::questionShowsTheWindowItIsAbout_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Quit in the POP window, the idea edited") << QStringLiteral("Quit");
    QTest::newRow("a project chosen in the POP window, the avatar edited") << QStringLiteral("chooser");
    QTest::newRow("Idea Add! as current project, the avatar edited") << QStringLiteral("Idea Add!");
    QTest::newRow("Idea Update! as current project, the avatar edited") << QStringLiteral("Idea Update!");
    QTest::newRow("Quit, the idea and the avatar edited") << QStringLiteral("Quit both");
    QTest::newRow("the session's end, the idea and the avatar edited") << QStringLiteral("session");
}

void TestQuestionWindow::questionShowsTheWindowItIsAbout()
{
    QFETCH(QString, path);
    QVERIFY(windows.openStart());
    // For "Quit both" and "session" the idea is edited before the avatar, so the idea is expected
    // as the first question.
    const bool both = path == QLatin1String("Quit both") || path == QLatin1String("session");
    QList<HiddenEdit> asked;
    if (path == QLatin1String("Quit") || both)
        asked << editIdea();
    if (path != QLatin1String("Quit"))
        asked << editAvatar();
    // The way out begins in a window of its own, the one in front.
    ctIdea* idea = path.startsWith(QLatin1String("Idea")) ? windows.openPanel<wIdea, ctIdea>() : nullptr;
    ctPOP* pop = idea ? nullptr : windows.openPanel<wPOP, ctPOP>();
    QWidget* front = idea ? idea->window() : pop->window();
    QVERIFY(activate(front));
    if (idea) {
        // Add! gets a new title and what-if; Update! gets the Harbour row, not the current
        // Airship. Ticking IdeaCurrentProject makes the action change the current project, which
        // raises the avatar's question.
        if (path == QLatin1String("Idea Add!")) {
            retype(idea->IdeaWorkingTitle, QStringLiteral("Lantern"));
            retype(idea->IdeaWhatIf, QStringLiteral("a keeper who sleeps"));
        } else {
            QVERIFY(clickRow(idea->ctLBIdeas1->lbIdea, harbour));
        }
        clickBox(idea->IdeaCurrentProject);
    }
    // Every form kept (Discard answered until the last, which cancels).
    for (int i = 0; i + 1 < asked.size(); ++i)
        env->modal.answers << DialogButton::Alternate;
    env->modal.answers << DialogButton::Cancel;

    if (path == QLatin1String("chooser"))
        pickRow(pop->chooser()->popIdea, QStringLiteral("Harbour"));
    else if (idea)
        click(idea->btnAction);
    else if (path == QLatin1String("session")) {
        // The session path calls SessionEnd::saveRequested directly with a local manager.
        SessionManagerStub manager;
        SessionEnd::saveRequested(manager);
    } else
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();

    // Equal counts mean no form was skipped and no extra box was shown.
    QCOMPARE(env->modal.dialogSpecs.size(), asked.size());
    for (int i = 0; i < asked.size(); ++i) {
        checkAsked(i, asked[i]);
        // A failed check returns only from checkAsked, so the loop stops here at the first
        // failure.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestQuestionWindow::questionShowsTheTabOfTheEditedForm()
{
    // A window with two forms: the turning point typed on its tab, the
    // scene's Update! pressed on another; the question shows the turning
    // point's tab.
    const qint64 arrival = addScene(airship, 1, 2, QStringLiteral("Arrival"), 0);
    auto* w = windows.open<wFiveCommandments>();
    QVERIFY(w);
    ctFiveCommandments* fc = w->ctFiveCommandments1;
    QVERIFY(activate(w));
    QVERIFY(clickRow(fc->ctScenes1->lbScenes, arrival));
    showPage(fc->tpFiveC, 2);
    retype(fc->tppcevent, QStringLiteral("Flood"));
    // The turning point must count as edited before its tab is turned away, or no question would
    // be owed to it.
    QVERIFY(fc->tppcEdits()->edited());
    showPage(fc->tpFiveC, 0);
    QVERIFY(!fc->tppcevent->isVisible());
    retype(fc->ctSceneData1->caption, QStringLiteral("Landfall"));
    env->modal.answers << DialogButton::Cancel;

    // The scene's Update! is pressed while the turning point's tab is hidden; checkAsked then
    // needs tppcevent visible, which proves tab 2 was shown for the question.
    click(fc->ctSceneData1->btnAction);

    checkAsked(0, {kAskTurningPoint, w, fc->tppcevent});
}

void TestQuestionWindow::turningATabForAQuestionShowsOnlyTheQuestion_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("after"); // the boxes after the question
    QTest::newRow("a trope, Cancel") << QStringLiteral("Tropes") << QStringLiteral("Cancel") << QStringList();
    // Save fails because no scene is chosen, so the scene warning follows the question with its
    // explanation.
    QTest::newRow("a trope, a Save that fails")
        << QStringLiteral("Tropes") << QStringLiteral("Save")
        << QStringList{QStringLiteral("Please add or select a scene first. | A trope belongs to a scene. Select a "
                                      "scene in the list or add one, then press Add! again.")};
    // The comment cannot be stored because the full disk refuses the write, so Quit's question is
    // the one about unstored text.
    QTest::newRow("a comment a full disk refused, Cancel")
        << QStringLiteral("Genre") << QStringLiteral("Cancel") << QStringList();
}

void TestQuestionWindow::turningATabForAQuestionShowsOnlyTheQuestion()
{
    // Typed on a tab whose own warning came when the writer turned to it,
    // then another tab turned to. Turned back for Quit's question, the tab
    // warns no second time; once the window stays, it shows its own
    // explanation (and page, where the tool has a page per tab).
    QFETCH(QString, tool);
    QFETCH(QString, answer);
    QFETCH(QStringList, after);
    QVERIFY(windows.openStart());
    ToolWindow* w = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* field = nullptr;
    QString question, key;
    ctGenre* genre = nullptr;
    if (tool == QLatin1String("Tropes")) {
        w = windows.open<wTropes>();
        QVERIFY(w);
        auto* p = w->findChild<ctTropes*>();
        QVERIFY(p);
        QVERIFY(activate(w));
        showPage(p->tpSceneTropes, 1);
        // The tab's own warning is checked once here, so the later box list proves it did not come
        // again.
        QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Please add or select a scene first.")});
        retype(p->trope, QStringLiteral("Hides"));
        tabs = p->tpSceneTropes;
        field = p->trope;
        question = QStringLiteral("Save the changes to this trope?");
        key = QStringLiteral("TropesData");
    } else {
        w = windows.open<wGenre>();
        QVERIFY(w);
        genre = static_cast<wGenre*>(w)->ctGenre1;
        QVERIFY(activate(w));
        showPage(genre->tpGenre, 4);
        clickRadio(genre->rgReality->button(2));
        QVERIFY(!genre->HTMLGenreReality().isEmpty());
        // The click gives the comment field focus before typing.
        QTest::mouseClick(genre->GenreRealityComment->viewport(), Qt::LeftButton);
        // Writes fail from the first one until cleanup frees the disk, so the typed comment stays
        // unstored.
        FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
        QTest::keyClicks(genre->GenreRealityComment, QStringLiteral("ghosts"));
        QVERIFY(genre->GenreRealityComment->hasUnstoredValue());
        tabs = genre->tpGenre;
        field = genre->GenreRealityComment;
        question = QStringLiteral("A text you typed is not stored yet.");
        key = QStringLiteral("RealityGenre");
    }
    // The tab holding the edit, remembered so the test can check it is shown again once the window
    // stays.
    const int asked = tabs->currentIndex();
    showPage(tabs, 0);
    QVERIFY(!field->isVisible());
    // The explanation differs now, so the later equality proves the window switched back to the
    // tab's own one.
    QVERIFY(w->ctHTML1->fld() != key);
    // Records are cleared so the question is box 0; the allowance is set again with the single
    // answer.
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    env->modal.answers << answerNamed(answer);

    MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();

    checkAsked(0, {question, w, field});
    QStringList boxes;
    // Each box after the question is written as message, " | " and explanation, matching the data
    // rows.
    for (const ModalRecord& r : env->modal.records.mid(1))
        boxes << r.message + QStringLiteral(" | ") + r.explanation;
    QCOMPARE(boxes, after);
    // Neither Cancel nor the failed Save lets the app quit.
    QCOMPARE(env->modal.quitCount, 0);
    QVERIFY(w->isVisible());
    QCOMPARE(tabs->currentIndex(), asked);
    QCOMPARE(w->ctHTML1->fld(), key);
    if (genre) {
        // The explanation shown is the reality text, and the view displays that same HTML.
        QCOMPARE(genre->HTMLCode(), genre->HTMLGenreReality());
        QCOMPARE(genre->html->pageText(), genre->HTMLCode());
    }
}

QTEST_MAIN(TestQuestionWindow)
#include "test_questionwindow.moc"
