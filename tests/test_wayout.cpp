// The answers of a way out that a step of the program's own follows: the
// project switch by a tool's chooser and by the Idea tool's Add! and
// Update!, the scene's Update! in the Five Commandments, Quit, and the
// Avatar window's POP and Narrative Device buttons. A form's Discard is
// answered; then the step fails the way a writer meets it (a full disk, the
// idea deleted in another window, a window that will not close, a tool that
// does not open), and every form shows what it showed, with nothing stored;
// or the step succeeds, and the Discard is carried out. A Save answered on a
// full disk fails the same way. The box after a failed step says what became
// of it and what the writer can do next, in the words of the way out the
// writer took.
//
// Ways out that reach the program in the turn of one that asks bring no
// second question: the Start window's close taken before the question goes
// on as Quit once it is answered, unless it was Cancel; what the window
// system sends while the box stands meets a blocked window and is dropped,
// and that window's next close works; a dialog the program opens over the
// box closes when it has nothing to ask.

#include "clicklabel.h"
#include "ctavatar.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "ctpop.h"
#include "ctscenedata.h"
#include "ctscenes.h"
#include "dlgchooseidea.h"
#include "fulldisk.h"
#include "globals.h"
#include "menubar.h"
#include "recordedits.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wavatardevelopment.h"
#include "wayout.h"
#include "wfivecommandments.h"
#include "widea.h"
#include "wpop.h"
#include "wstart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

using namespace fx;

namespace {

const QString kAskAvatar = QStringLiteral("Save the changes to this avatar?");
const QString kAskTurningPoint = QStringLiteral("Save the changes to this turning point?");
const QString kAskIdea = QStringLiteral("Save the changes to this idea?");

// The questions about a form's edits among the boxes shown.
QStringList questions(const RecordingModal& modal)
{
    return modal.messages().filter(QRegularExpression(QStringLiteral("^Save the changes to this ")));
}

// Runs what is queued, turn after turn, until what those turns queued in
// their own right (a Quit kept for an answer, a list shown anew) has run.
void runQueuedTurns()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::sendPostedEvents();
}

// Every box shown after the first (the question), as its message and the
// explanation below it.
QStringList boxesAfterTheQuestion(const RecordingModal& modal)
{
    QStringList out;
    for (const ModalRecord& r : modal.records)
        if (r.kind == QLatin1String("caution") || r.kind == QLatin1String("plain") || r.kind == QLatin1String("notice"))
            out << r.message + QStringLiteral(" | ") + r.explanation;
    return out.mid(1);
}

// A window that will not close (one that holds on to work of its own, say);
// it goes when the test ends.
class RefusingWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Every row a step here could write to.
QList<Rows> everything()
{
    QList<Rows> out;
    for (const char* table : {"Idea", "Avatar", "Scenes", "TPPC"})
        out << rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
    return out;
}

} // namespace

class TestWayOut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersWaitForTheStepThatFollows_data();
    void answersWaitForTheStepThatFollows();
    void quitCarriesOutTheAnswersOfEachWindowThatClosed();
    void quitInTheTurnOfAQuestion_data();
    void quitInTheTurnOfAQuestion();
    void closeWhileAQuestionStands_data();
    void closeWhileAQuestionStands();

private:
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 airship = 0;
    qint64 harbour = 0;
};

void TestWayOut::initTestCase()
{
    FullDisk::install();
}

void TestWayOut::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    registerAllTools();
    airship = insertIdea(QStringLiteral("Airship"), QStringLiteral("an airship loses its captain"));
    harbour = insertIdea(QStringLiteral("Harbour"), QStringLiteral("the harbour freezes in June"));
    makeCurrent(airship);
    env->modal.allowAnyBoxes(true);
}

void TestWayOut::cleanup()
{
    FullDisk::free();
    windows.closeAll();
    closeShownWindows();
    env.reset();
}

void TestWayOut::answersWaitForTheStepThatFollows_data()
{
    QTest::addColumn<QString>("step");
    // The answer to the form's question: "Discard", or "Save" on a full disk.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("fails");
    // What the step shows when it fails, or when it succeeds (empty:
    // nothing): the box's message and the explanation below it.
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("explained");
    const QString full = QStringLiteral("DB Error: database or disk is full");
    const QString chooserStays = QStringLiteral(
        "The current project stays 'Airship', and what you typed stays in the fields. Choose 'Harbour' again once "
        "there is room.");
    const QString ideaStays = QStringLiteral("The current project stays 'Airship', and the text stays in the fields.");
    const QString pressAgain = QStringLiteral(" It is stored when you press the button again once there is room.");
    const QString quitOpen = QStringLiteral(
        "The program stays open with the text in its fields. Quit or the form's button stores it once there is room.");
    const QString avatarOpen = QStringLiteral(
        "The avatar window stays open and keeps what you typed in it; closing it asks about what is not stored.");
    const auto row = [](const char* step, const char* answer, bool fails, const QString& said,
                        const QString& explained) {
        QTest::addRow("%s, %s, %s", step, answer, fails ? "fails" : "succeeds")
            << QString::fromLatin1(step) << QString::fromLatin1(answer) << fails << said << explained;
    };
    row("chooser", "Discard", true, full, chooserStays);
    row("chooser", "Save", true, full, chooserStays);
    row("chooser", "Discard", false, QStringLiteral("Current project has been changed."),
        QStringLiteral("The current project is now 'Harbour'"));
    row("Idea Add!", "Discard", true, full, ideaStays + pressAgain);
    row("Idea Add!", "Save", true, full, ideaStays + pressAgain);
    row("Idea Add!", "Discard", false, QString(), QString());
    row("Idea Update!", "Discard", true, QStringLiteral("DB Error: The idea is no longer in the database."), ideaStays);
    row("Idea Update!", "Discard", false, QString(), QString());
    row("scene Update!", "Discard", true, full,
        QStringLiteral("The text stays in the fields and is stored when you press the button again once there is "
                       "room."));
    row("scene Update!", "Discard", false, QString(), QString());
    row("Quit", "Discard", true, QString(), QString());
    row("Quit", "Save", true, full, quitOpen);
    row("Quit", "Discard", false, QString(), QString());
    row("POP", "Discard", true, QStringLiteral("Ooops - I don't know this item: POP"), avatarOpen);
    row("POP", "Discard", false, QString(), QString());
    row("Narrative Device", "Discard", true, QStringLiteral("Ooops - I don't know this item: ND"), avatarOpen);
    row("Narrative Device", "Discard", false, QString(), QString());
}

void TestWayOut::answersWaitForTheStepThatFollows()
{
    QFETCH(QString, step);
    QFETCH(QString, answer);
    QFETCH(bool, fails);
    QFETCH(QString, said);
    QFETCH(QString, explained);
    // A Save fails on the full disk; after a Discard the step itself fails.
    const bool save = answer == QLatin1String("Save");
    const bool stepFails = fails && !save;
    const bool quit = step == QLatin1String("Quit");
    const bool scene = step == QLatin1String("scene Update!");
    const bool tool = step == QLatin1String("POP") || step == QLatin1String("Narrative Device");
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    insertAvatar(harbour, QStringLiteral("Hob"));
    const qint64 arrival = addScene(airship, 1, 2, QStringLiteral("Arrival"), 0);

    // Quit's start window holds the menu bar; the window that refuses to
    // close is closed before the form's.
    QPointer<wStart> start;
    RefusingWindow refusing;
    if (quit) {
        QVERIFY(start = windows.openStart());
        if (stepFails) {
            refusing.show();
            QVERIFY(QTest::qWaitForWindowExposed(&refusing));
        }
    }
    ctIdea* idea = step.startsWith(QLatin1String("Idea")) ? windows.openPanel<wIdea, ctIdea>() : nullptr;

    // The form whose edit is discarded: the avatar record, or for the
    // scene's Update! the turning point typed for the scene.
    RecordEdits* edits = nullptr;
    QLineEdit* typed = nullptr;
    QString typedText;
    ctAvatar* avatar = nullptr;
    ctFiveCommandments* fc = nullptr;
    if (scene) {
        auto* w = windows.open<wFiveCommandments>();
        QVERIFY(w);
        fc = w->ctFiveCommandments1;
        QVERIFY(clickRow(fc->ctScenes1->lbScenes, arrival));
        retype(fc->ctSceneData1->caption, QStringLiteral("Landfall"));
        showPage(fc->tpFiveC, 2);
        edits = fc->tppcEdits();
        typed = fc->tppcevent;
        typedText = QStringLiteral("Flood");
    } else {
        avatar = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        QVERIFY(avatar);
        QVERIFY(clickRow(avatar->ctAvatarList1->lbAvatar, mara));
        edits = avatar->recordEdits();
        typed = avatar->AvatarWant;
        typedText = QStringLiteral("wings");
    }
    QPointer<QWidget> formWindow = typed->window();
    retype(typed, typedText);
    QVERIFY(edits->edited());

    // The rest of the step made ready; the Idea tool's form is filled in.
    if (idea) {
        if (step == QLatin1String("Idea Add!")) {
            QCOMPARE(idea->btnAction->text(), QStringLiteral("Add!"));
            retype(idea->IdeaWorkingTitle, QStringLiteral("Lighthouse"));
            retype(idea->IdeaWhatIf, QStringLiteral("a keeper who sleeps"));
        } else {
            QVERIFY(clickRow(idea->ctLBIdeas1->lbIdea, harbour));
        }
        clickBox(idea->IdeaCurrentProject);
        // Deleted in another window while this one still shows it.
        if (stepFails && step == QLatin1String("Idea Update!"))
            run(QStringLiteral("DELETE FROM Idea WHERE id=?"), {harbour});
    }
    if (quit && stepFails)
        QCOMPARE(WayOut::shownWindows(MainMenuBar::sharedWindow()).value(0), &refusing);
    if (tool) {
        showPage(avatar->tpAvatarDev, 3);
        if (stepFails)
            Registry::unregisterTool(step == QLatin1String("POP") ? QStringLiteral("wPOP")
                                                                  : QStringLiteral("wNarrativeDevice"));
    }
    const QWidgetList shownBefore = QApplication::topLevelWidgets();
    const QList<Rows> before = everything();
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    env->modal.answers << answerNamed(answer);
    if (save || (fails && (step == QLatin1String("chooser") || step == QLatin1String("Idea Add!") || scene)))
        FullDisk::failAt(1, FullDisk::Mode::UntilFreed);

    if (step == QLatin1String("chooser"))
        pickRow(avatar->chooser()->popIdea, QStringLiteral("Harbour"));
    else if (idea)
        click(idea->btnAction);
    else if (scene)
        click(fc->ctSceneData1->btnAction);
    else if (quit)
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else
        click(avatar->findChild<QPushButton*>(step == QLatin1String("POP") ? QStringLiteral("Button1")
                                                                           : QStringLiteral("Button2")));
    FullDisk::free();

    // The question came once, and then what the step says.
    QCOMPARE(env->modal.messages().value(0), scene ? kAskTurningPoint : kAskAvatar);
    QCOMPARE(boxesAfterTheQuestion(env->modal),
             said.isEmpty() ? QStringList() : QStringList{said + QStringLiteral(" | ") + explained});
    QCOMPARE(env->modal.quitCount, quit && !fails ? 1 : 0);

    if (fails) {
        // Nothing stored, and every form shows what it showed: the edit
        // answered Discard among it.
        QCOMPARE(everything(), before);
        QVERIFY(formWindow && formWindow->isVisible());
        QVERIFY(edits->edited());
        QCOMPARE(typed->text(), typedText);
        QCOMPARE(Globals::vlm->CurrentProjectID, airship);
        if (avatar) {
            QCOMPARE(avatar->AvatarID(), mara);
            QCOMPARE(avatar->chooser()->popIdea->currentText(), QStringLiteral("Airship"));
        } else {
            QCOMPARE(fc->ctSceneData1->sceneId(), arrival);
            QCOMPARE(fc->ctSceneData1->caption->text(), QStringLiteral("Landfall"));
            QVERIFY(fc->ctSceneData1->recordEdits()->edited());
        }
        if (start)
            QVERIFY(start->isVisible());
        return;
    }

    // The step went ahead, and the Discard with it: the form let go of the
    // edit, and nothing of it was stored.
    QVERIFY(!edits->edited());
    QVERIFY(typed->text() != typedText);
    QCOMPARE(cell("Avatar", "AvatarWant", mara).toString(), QStringLiteral("Mara wants"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC")).toInt(), 0);
    if (scene) {
        QCOMPARE(cell("Scenes", "caption", arrival).toString(), QStringLiteral("Landfall"));
        QCOMPARE(fc->ctSceneData1->sceneId(), 0);
    }
    if (quit || tool)
        QVERIFY(!formWindow || !formWindow->isVisible());
    if (tool) {
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!shownBefore.contains(w) && w->isVisible())
                opened = w;
        QVERIFY(opened);
        windows.keep(opened);
        QCOMPARE(opened->objectName(),
                 step == QLatin1String("POP") ? QStringLiteral("wPOP") : QStringLiteral("wNarrativeDevice"));
    }
    const qint64 project = step == QLatin1String("chooser") || step == QLatin1String("Idea Update!") ? harbour
                           : step == QLatin1String("Idea Add!")
                               ? value(QStringLiteral("SELECT id FROM Idea WHERE title='Lighthouse'")).toLongLong()
                               : airship;
    QVERIFY(project > 0);
    QCOMPARE(Globals::vlm->CurrentProjectID, project);
    QCOMPARE(value(QStringLiteral("SELECT id FROM Idea WHERE currentproject=1")).toLongLong(), project);
}

void TestWayOut::quitCarriesOutTheAnswersOfEachWindowThatClosed()
{
    // Two avatar windows with an edit each, and between them, in the order
    // Quit closes them, a window that will not close.
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    const qint64 jon = insertAvatar(airship, QStringLiteral("Jon"));
    QPointer<wStart> start = windows.openStart();
    QVERIFY(start);
    RefusingWindow refusing;
    QList<ctAvatar*> panels;
    QList<QPointer<QWidget>> shown;
    for (const qint64 id : {mara, jon}) {
        if (id == jon) {
            refusing.show();
            QVERIFY(QTest::qWaitForWindowExposed(&refusing));
        }
        ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        QVERIFY(p);
        QVERIFY(clickRow(p->ctAvatarList1->lbAvatar, id));
        retype(p->AvatarWant, QStringLiteral("wings"));
        panels << p;
        shown << p->window();
    }
    QCOMPARE(WayOut::shownWindows(MainMenuBar::sharedWindow()),
             (QList<QWidget*>{shown[0], &refusing, shown[1], start}));
    const QList<Rows> before = everything();
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    env->modal.answers << DialogButton::Alternate << DialogButton::Alternate;

    MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();

    // Every window asked before any closed; no quit, and nothing stored.
    QCOMPARE(env->modal.messages(), QStringList(2, kAskAvatar));
    QCOMPARE(env->modal.quitCount, 0);
    QCOMPARE(everything(), before);
    // The window that closed let go of its edit; the ones left open show
    // theirs.
    const QPointer<ctAvatar> closed = panels[0]; // deleted once the events run
    QVERIFY(closed && !closed->isVisible());
    QVERIFY(!closed->recordEdits()->edited());
    QVERIFY(refusing.isVisible());
    QVERIFY(shown[1] && shown[1]->isVisible());
    QVERIFY(panels[1]->recordEdits()->edited());
    QCOMPARE(panels[1]->AvatarWant->text(), QStringLiteral("wings"));
    QVERIFY(start && start->isVisible());
}

void TestWayOut::quitInTheTurnOfAQuestion_data()
{
    QTest::addColumn<QString>("asking"); // the way out whose question comes
    QTest::addColumn<QString>("other");  // what else the writer did in the same turn
    QTest::addColumn<bool>("otherFirst");
    QTest::addColumn<QString>("answer");
    const QString start = QStringLiteral("the Start window closed");
    const QString quitKeys = QStringLiteral("Ctrl+Q");
    const QString chosen = QStringLiteral("another idea chosen");
    const auto rows = [](const QString& asking, const QString& other, bool otherFirst) {
        for (const char* answer : {"Discard", "Save", "Cancel"})
            QTest::addRow("%s, then %s, %s", qPrintable(otherFirst ? other : asking),
                          qPrintable(otherFirst ? asking : other), answer)
                << asking << other << otherFirst << QString::fromLatin1(answer);
    };
    for (const QString& asking :
         {QStringLiteral("the Idea window closed"), chosen, QStringLiteral("the project switched"), quitKeys}) {
        rows(asking, start, true);
        rows(asking, start, false);
        if (asking != quitKeys)
            rows(asking, quitKeys, false);
    }
    rows(QStringLiteral("the Idea window closed"), chosen, false);
    rows(quitKeys, chosen, false);
}

void TestWayOut::quitInTheTurnOfAQuestion()
{
    // The program is busy while the writer takes a way out that asks and
    // another (the Start window's close, which is Quit, Ctrl+Q, a click on
    // a list): both reach it from the window system in one turn of the
    // event loop. One question comes. The Start window's close that came
    // first was taken, and its Quit, which runs on the next turn, meets
    // the question: it goes on after it unless the answer was Cancel. What
    // came after the question's box met a window the box blocks and was
    // dropped, as in every desktop program: the way out that asked goes on
    // alone, the Start window stays, and its next close ends the program
    // without a second question.
    QFETCH(QString, asking);
    QFETCH(QString, other);
    QFETCH(bool, otherFirst);
    QFETCH(QString, answer);
    QPointer<wStart> start = windows.openStart();
    QVERIFY(start);
    // The form asked about: the idea's title, or an avatar's want where the
    // project switches (the Idea form shows any idea and is not asked then).
    QString question, table, column, typed;
    qint64 id = 0;
    QPointer<QWidget> form;
    QPointer<QLineEdit> field;
    QPointer<ctIdea> idea;
    RecordEdits* edits = nullptr;
    const auto quitKeys = [] {
        // To the widget with the focus, as the window system sends keys.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
    };
    // A click on the list's row as the window system sends it: to the
    // window, which drops it while a box blocks it.
    const auto chooseHarbour = [this, &idea] {
        QVERIFY(idea);
        QTreeWidget* list = idea->ctLBIdeas1->lbIdea;
        QTreeWidgetItem* row = rowOf(list, harbour);
        QVERIFY(row);
        list->scrollToItem(row);
        QTest::mouseClick(list->window()->windowHandle(), Qt::LeftButton, {},
                          list->viewport()->mapTo(list->window(), list->visualItemRect(row).center()));
    };
    const auto closeStart = [this, &start] { env->modal.closeFromWindowSystem(start); };
    std::function<void()> wayOut = quitKeys;
    if (asking == QLatin1String("the project switched")) {
        id = insertAvatar(airship, QStringLiteral("Mara"));
        ctAvatar* avatar = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        QVERIFY(avatar && clickRow(avatar->ctAvatarList1->lbAvatar, id));
        std::tie(question, table, column, typed) = std::tuple(kAskAvatar, QStringLiteral("Avatar"),
                                                              QStringLiteral("AvatarWant"), QStringLiteral("wings"));
        form = avatar;
        field = avatar->AvatarWant;
        edits = avatar->recordEdits();
        QPointer<ctPOP> pop = windows.openPanel<wPOP, ctPOP>();
        QVERIFY(pop);
        wayOut = [pop] { pickRow(pop->chooser()->popIdea, QStringLiteral("Harbour")); };
    } else {
        id = airship;
        idea = windows.openPanel<wIdea, ctIdea>();
        QVERIFY(idea && clickRow(idea->ctLBIdeas1->lbIdea, id));
        std::tie(question, table, column, typed) = std::tuple(kAskIdea, QStringLiteral("Idea"), QStringLiteral("title"),
                                                              QStringLiteral("Lighthouse"));
        form = idea;
        field = idea->IdeaWorkingTitle;
        edits = idea->recordEdits();
        if (asking == QLatin1String("the Idea window closed"))
            wayOut = [this, idea] { env->modal.closeFromWindowSystem(idea->window()); };
        else if (asking == QLatin1String("another idea chosen"))
            wayOut = chooseHarbour;
    }
    const QString before = cell(table, column, id).toString();
    retype(field, typed);
    QVERIFY(edits->edited());
    QVERIFY(activate(form));
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    env->modal.answers << answerNamed(answer);

    std::function<void()> second = closeStart;
    if (other == QLatin1String("Ctrl+Q"))
        second = quitKeys;
    else if (other == QLatin1String("another idea chosen"))
        second = chooseHarbour;
    QList<std::function<void()>> turn{wayOut, second};
    if (otherFirst)
        turn.swapItemsAt(0, 1);
    for (const std::function<void()>& step : std::as_const(turn))
        QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
    runQueuedTurns();

    QCOMPARE(questions(env->modal), QStringList{question});
    const bool cancel = answer == QLatin1String("Cancel");
    const bool quits = !cancel && (otherFirst || asking == QLatin1String("Ctrl+Q"));
    QCOMPARE(env->modal.quitCount, quits ? 1 : 0);
    QCOMPARE(cell(table, column, id).toString(), answer == QLatin1String("Save") ? typed : before);
    QCOMPARE(bool(start && start->isVisible()), !quits);
    if (quits) {
        QVERIFY(!form || !form->isVisible());
        return;
    }
    if (cancel) {
        // Every window stays with what it showed.
        QVERIFY(form && form->isVisible());
        QCOMPARE(field->text(), typed);
        QVERIFY(edits->edited());
        QCOMPARE(Globals::vlm->CurrentProjectID, airship);
        return;
    }
    // The way out that asked went on, and it alone.
    if (asking == QLatin1String("the Idea window closed")) {
        QVERIFY(!form || !form->isVisible());
    } else {
        QVERIFY(form && form->isVisible());
        QVERIFY(!edits->edited());
        QCOMPARE(Globals::vlm->CurrentProjectID, asking == QLatin1String("the project switched") ? harbour : airship);
        if (idea)
            QCOMPARE(idea->idIdea, harbour);
    }
    // The Start window's next close: Quit, with nothing left to ask.
    env->modal.closeFromWindowSystem(start);
    runQueuedTurns();
    QCOMPARE(questions(env->modal), QStringList{question});
    QCOMPARE(env->modal.quitCount, 1);
    QVERIFY(!start || !start->isVisible());
}

void TestWayOut::closeWhileAQuestionStands_data()
{
    QTest::addColumn<QString>("closed"); // what is closed while the Idea form asks
    // The writer's close of another window: the box blocks it.
    QTest::newRow("the cross of a tool window with nothing to ask") << QStringLiteral("POP window");
    QTest::newRow("the cross of a tool window whose form would ask") << QStringLiteral("avatar window");
    QTest::newRow("the cross of a tool window with a text the full disk refused")
        << QStringLiteral("POP window, text kept");
    // A dialog the program itself opens over the question stands above the
    // box: the writer's keys and clicks reach it, and it closes.
    QTest::newRow("a dialog the program opened over the question, by its button") << QStringLiteral("Copy avatar!");
    QTest::newRow("a dialog the program opened over the question, by Escape") << QStringLiteral("Escape");
    QTest::newRow("a dialog the program opened over the question, by its cross") << QStringLiteral("cross");
}

void TestWayOut::closeWhileAQuestionStands()
{
    // The writer closes the Idea window, whose close asks about its edited
    // form, and another window in the same turn. The box blocks every other
    // window, so the framework drops the other close: that window keeps
    // what it showed and nothing is asked twice. Once the question is
    // answered, the writer's next close of it works as ever.
    QFETCH(QString, closed);
    QPointer<wStart> start = windows.openStart();
    QVERIFY(start);
    QPointer<QWidget> other;
    ctAvatar* avatar = nullptr;
    ctPOP* pop = nullptr;
    qint64 mara = 0;
    QString typedReality;
    const bool kept = closed == QLatin1String("POP window, text kept");
    if (closed.startsWith(QLatin1String("POP window"))) {
        pop = windows.openPanel<wPOP, ctPOP>();
        QVERIFY(pop);
        other = pop->window();
        if (kept) {
            FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
            typeInto(pop->popReality, QStringLiteral("a frozen sea"));
            QVERIFY(pop->popReality->hasUnstoredValue());
            typedReality = pop->popReality->toPlainText();
        }
    } else if (closed == QLatin1String("avatar window")) {
        mara = insertAvatar(airship, QStringLiteral("Mara"));
        avatar = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        QVERIFY(avatar && clickRow(avatar->ctAvatarList1->lbAvatar, mara));
        retype(avatar->AvatarWant, QStringLiteral("wings"));
        other = avatar->window();
    }
    ctIdea* idea = windows.openPanel<wIdea, ctIdea>();
    QVERIFY(idea && clickRow(idea->ctLBIdeas1->lbIdea, airship));
    retype(idea->IdeaWorkingTitle, QStringLiteral("Lighthouse"));
    QPointer<QWidget> ideaWindow = idea->window();
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    env->modal.answers << DialogButton::Cancel;

    // The dialog: whether it had gone once the writer's key or click was
    // handled, and what its opener heard of its end. The writer's keys and
    // clicks go to it the window system's way.
    bool goneAtOnce = false;
    bool overTheQuestion = false;
    int closings = 0;
    qint64 chosen = -1;
    env->modal.dialogHandlers << [&closed, &goneAtOnce, &overTheQuestion](QDialog* d) {
        auto* dialog = qobject_cast<dlgChooseIdea*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        overTheQuestion = WayOut::isAsking();
        const auto clickOn = [dialog](QWidget* w) {
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, w->mapTo(dialog, w->rect().center()));
        };
        if (closed == QLatin1String("Copy avatar!")) {
            pickRow(dialog->popIdea, QStringLiteral("Harbour"));
            clickOn(dialog->Button1);
        } else if (closed == QLatin1String("Escape")) {
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        } else {
            clickOn(dialog->lblClose);
        }
        goneAtOnce = !dialog->isVisible();
        return int(QDialog::Rejected);
    };
    bool otherWent = false;
    const auto closeOther = [&] {
        if (other) {
            otherWent = env->modal.closeFromWindowSystem(other);
            return;
        }
        dlgChooseIdea dialog(start);
        RunDialog(dialog, [&closings, &chosen](dlgChooseIdea* d) {
            ++closings;
            chosen = d->IdeaID;
        });
    };
    // The Idea window's close first: the other comes while its box stands.
    QMetaObject::invokeMethod(
        qApp, [this, ideaWindow] { env->modal.closeFromWindowSystem(ideaWindow); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, closeOther, Qt::QueuedConnection);
    runQueuedTurns();

    QCOMPARE(questions(env->modal), QStringList{kAskIdea});
    QVERIFY(!env->modal.messages().contains(QStringLiteral("A text you typed is not stored yet.")));
    // Cancel: the Idea window stays with its edit.
    QVERIFY(ideaWindow && ideaWindow->isVisible());
    QCOMPARE(idea->IdeaWorkingTitle->text(), QStringLiteral("Lighthouse"));
    QCOMPARE(env->modal.quitCount, 0);
    if (!pop && !avatar) {
        QVERIFY(overTheQuestion);
        QVERIFY(goneAtOnce);
        QCOMPARE(closings, 1);
        QCOMPARE(chosen, closed == QLatin1String("Copy avatar!") ? harbour : 0);
        return;
    }
    // The writer's close was dropped: the window stays with what it showed.
    QVERIFY(!otherWent);
    QVERIFY(other && other->isVisible());
    if (avatar) {
        QCOMPARE(avatar->AvatarWant->text(), QStringLiteral("wings"));
        QVERIFY(avatar->recordEdits()->edited());
    } else if (kept) {
        QCOMPARE(pop->popReality->toPlainText(), typedReality);
        QVERIFY(pop->popReality->hasUnstoredValue());
    }

    // The writer's next close: it closes, asking first where it has
    // something to ask.
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    QStringList asked;
    if (avatar) {
        env->modal.answers << answerNamed(QStringLiteral("Discard"));
        asked << kAskAvatar;
    } else if (kept) {
        env->modal.answers << DialogButton::Action;
        asked << QStringLiteral("A text you typed is not stored yet.");
    }
    QVERIFY(env->modal.closeFromWindowSystem(other));
    runQueuedTurns();
    QCOMPARE(env->modal.messages(), asked);
    QVERIFY(!other || !other->isVisible());
    if (avatar)
        QCOMPARE(cell(QStringLiteral("Avatar"), QStringLiteral("AvatarWant"), mara).toString(),
                 QStringLiteral("Mara wants"));
    QVERIFY(ideaWindow && ideaWindow->isVisible());
    QCOMPARE(env->modal.quitCount, 0);
}

QTEST_MAIN(TestWayOut)
#include "test_wayout.moc"
