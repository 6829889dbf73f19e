// The current-project chooser, two windows on one project, the enlarged-text
// and text-entry dialogs, the link label, the relay canvas, the panels'
// default button, text areas and lists fitted to whole lines and rows, and
// the bold captions of group boxes.

#include "anchors.h"
#include "clicklabel.h"
#include "ctchooseidea.h"
#include "enlargedtext.h"
#include "fixtures.h"
#include "formparts.h"
#include "globals.h"
#include "relaywidgets.h"
#include "testenv.h"
#include "toolpanel.h"
#include "vellumory.h"
#include "vlmcontainer.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wholelines.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A tool panel of the usual kind: the chooser on top, a field of the current
// project and a field of the current scene; it reloads on the chooser's event.
struct ToolWindow {
    // The host form: the chooser's event calls its DisplayVLMData, which reloads the two bound
    // fields below.
    vlmContainer panel;
    // These three are owned by the panel once the layout takes them; the struct keeps raw pointers
    // only so tests can reach them.
    ctChooseIdea* chooser;
    vlmTextfield* title;
    vlmTextArea* caption;
    // Counts the chooser's SelectionChanged events this window has handled, so a test can tell
    // whether a failed switch still made the host reload.
    int reloads = 0;

    // The connect comes before popIdea_Opening, so the event the opening emits already loads the
    // fields; a freshly built window shows Beta without a choice.
    ToolWindow()
    {
        auto* box = new QVBoxLayout(&panel);
        chooser = new ctChooseIdea;
        chooser->setMinimumSize(400, 144);
        // Bound to the title column of the Idea row of the current project; typing here writes
        // that row.
        title = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
        // Bound to the caption column of the Scenes row of the current scene.
        caption = new vlmTextArea(QStringLiteral("caption"), QStringLiteral("Scenes"));
        box->addWidget(chooser);
        box->addWidget(title);
        box->addWidget(caption);
        // The lambda keeps this, so a ToolWindow must stay where it was built; copying or moving
        // it would leave the connection pointing at the old object.
        QObject::connect(chooser, &ctChooseIdea::SelectionChanged, &panel, [this] {
            ++reloads;
            panel.DisplayVLMData();
        });
        // Fills the list and picks the current project; this emits SelectionChanged once, which
        // counts as the first reload.
        chooser->popIdea_Opening();
        panel.show();
    }

    // What a click on a row of the open list does.
    void choose(const QString& titleText) { chooser->popIdea->setCurrentIndex(chooser->popIdea->findText(titleText)); }
};

using Edit = std::function<void(QPlainTextEdit*)>;

} // namespace

// Each test gets a fresh environment with two ideas, Beta current and Alpha not, and checks the
// shared widgets against the database cells and the recorded message boxes.
class TestSharedWidgets : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void chooserOpensOnCurrentProjectWithoutSwitching();
    void chooserSwitchesProject();
    void chooserSwitchThatFailsChangesNothing();
    void chooserOfferingADeletedIdeaKeepsTheProject();
    void chooserWithoutIdeas();
    void twoWindowsFollowTheCurrentProject();
    void windowWritesTheSceneItShows();
    void enlargedDialogAction_data();
    void enlargedDialogAction();
    void enlargedDialogGetsTheValueNotTheHint();
    void enlargedDialogClosedByEscapeKeepsTheEdit();
    void enlargeContainerAlwaysTakesTheTextBack();
    void linkLabelOpensOnlyWebAddresses_data();
    void linkLabelOpensOnlyWebAddresses();
    void textEntryDialog();
    void canvasRelaysEveryKey();
    void wholeLinesTakeTheRoomThereIs_data();
    void wholeLinesTakeTheRoomThereIs();
    void wholeLinesAsTheTextLaysThemOut_data();
    void wholeLinesAsTheTextLaysThemOut();
    void wholeLinesStopFittingATextThatNeverSettles();
    void designedHeightMovesWhatLiesBelow();
    void boldGroupCaptionsOverPlainContents();
    void returnInAnOpenListPicksTheRowOnly_data();
    void returnInAnOpenListPicksTheRowOnly();

private:
    // Rebuilt for every test by init and dropped by cleanup, so no test sees another's rows,
    // handlers or messages.
    std::unique_ptr<TestEnv> env;
    // The row ids of the two ideas, set anew by init; tests compare cells and item data against
    // them.
    qint64 alpha = 0;
    qint64 beta = 0;
};

void TestSharedWidgets::init()
{
    // A new environment per test; when start fails, the test stops here.
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    // Beta is added first with the flag set, and it is the project the tests find current; Alpha,
    // added second, is still the chooser's first row.
    beta = fx::addIdea(QStringLiteral("Beta"), true, QStringLiteral("what if beta"));
    alpha = fx::addIdea(QStringLiteral("Alpha"), false, QStringLiteral("what if alpha"));
    // Called once both rows exist, so the renewed state has Beta as its current project.
    fx::renewState();
    // Drops whatever setup recorded, so a test can require that nothing at all was shown.
    env->modal.clear();
}

void TestSharedWidgets::cleanup()
{
    // Releasing the environment here keeps each test's database and handlers from reaching the
    // next one.
    env.reset();
}

void TestSharedWidgets::chooserOpensOnCurrentProjectWithoutSwitching()
{
    ctChooseIdea chooser;
    QSignalSpy sel(&chooser, &ctChooseIdea::SelectionChanged);
    // Only the pointer is kept: a switch would be visible as a different state object, whatever
    // its contents.
    const Vellumory* state = Globals::vlm.get();
    chooser.popIdea_Opening();
    // Both ideas are offered, and each item carries its row id as its data.
    QCOMPARE(chooser.popIdea->count(), 2);
    QCOMPARE(chooser.popIdea->itemText(0), QStringLiteral("Alpha"));
    QCOMPARE(chooser.popIdea->itemData(0).toLongLong(), alpha);
    // The current project is selected on opening without any switch taking place.
    QCOMPARE(chooser.popIdea->currentText(), QStringLiteral("Beta"));
    QCOMPARE(chooser.taIdea->toPlainText(),
             QStringLiteral("What if: what if beta\nInciting Incident: II of Beta\nProtagonist: P of Beta"));
    // Opening emits exactly one selection event, which hosts use to load their fields.
    QCOMPARE(sel.count(), 1);
    QCOMPARE(Globals::vlm.get(), state);
    // Opening on the project that is already current shows no box.
    QVERIFY(env->modal.records.isEmpty());

    // The summary is drawn grey (797979) on white, not near-black.
    chooser.show();
    // The viewport is only grabbed once the window is on screen, so the image shows the text as
    // drawn.
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QImage shot = chooser.taIdea->viewport()->grab().toImage();
    // Starts at white and keeps the lowest grey level of any pixel; that is the colour of the
    // summary's darkest ink.
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            darkest = qMin(darkest, qGray(shot.pixel(x, y)));
    // The bounds 0x70 to 0x82 bracket 0x79, the grey of 797979; near-black text would fall far
    // below them. On failure the level found is printed in hex.
    QVERIFY2(darkest >= 0x70 && darkest <= 0x82, qPrintable(QString::number(darkest, 16)));
    // A pixel two in from the bottom-right corner lies inside the frame and below the text, so it
    // shows the background.
    QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(Qt::white));
}

void TestSharedWidgets::chooserSwitchesProject()
{
    ToolWindow w;
    QStringList seenWhenReloading;
    // Connected after the window's own reload slot, so Qt calls it after that slot; it records
    // which messages existed when the host reloaded.
    connect(w.chooser, &ctChooseIdea::SelectionChanged, &w.panel, [&] { seenWhenReloading = env->modal.messages(); });
    env->modal.expectBoxes(1);
    // Selecting the row does what a user's click does: it fires the combo's change and the
    // chooser's switch.
    w.choose(QStringLiteral("Alpha"));

    // The flag has moved in the table: Alpha now holds 1 and Beta 0.
    QCOMPARE(fx::cell("Idea", "currentproject", alpha).toInt(), 1);
    QCOMPARE(fx::cell("Idea", "currentproject", beta).toInt(), 0);
    QCOMPARE(Globals::vlm->CurrentProjectID, alpha);
    const auto boxes = env->modal.ofKind(QStringLiteral("caution"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].message, QStringLiteral("Current project has been changed."));
    QCOMPARE(boxes[0].explanation, QStringLiteral("The current project is now 'Alpha'"));
    // The host reloads after the writer has closed the box.
    QCOMPARE(seenWhenReloading, QStringList{QStringLiteral("Current project has been changed.")});
    // The window's field was reloaded on the event and now shows the new project's title.
    QCOMPARE(w.title->text(), QStringLiteral("Alpha"));
    QVERIFY(w.chooser->taIdea->toPlainText().startsWith(QLatin1String("What if: what if alpha\n")));

    // Choosing the project that is already current writes nothing and says nothing.
    env->modal.clear();
    // Clearing the index first makes the next choice a real change; setting a combo to the index
    // it already holds emits nothing, and the check below would prove nothing.
    w.chooser->popIdea->setCurrentIndex(-1);
    w.choose(QStringLiteral("Alpha"));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSharedWidgets::chooserSwitchThatFailsChangesNothing()
{
    ToolWindow w;
    // The baseline after construction, since opening the chooser already reloaded once.
    const int reloads = w.reloads;
    const Vellumory* state = Globals::vlm.get();
    // Writes to the Idea table fail from here until unblocked, so the switch meets a database
    // error.
    fx::blockUpdates(QStringLiteral("Idea"));
    env->modal.expectBoxes(1);
    w.choose(QStringLiteral("Alpha"));
    // Lifted straight after the choice so only the switch itself meets the block.
    fx::unblockUpdates(QStringLiteral("Idea"));

    // The failure is reported with the engine's message, and no caution box about a changed
    // project appears.
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("DB Error: blocked")});
    QCOMPARE(Globals::vlm.get(), state);
    QCOMPARE(fx::cell("Idea", "currentproject", beta).toInt(), 1);
    QCOMPARE(fx::cell("Idea", "currentproject", alpha).toInt(), 0);
    // The chooser goes back to the project that is still current.
    QCOMPARE(w.chooser->popIdea->currentText(), QStringLiteral("Beta"));
    // No reload happened, so the host's fields keep showing Beta.
    QCOMPARE(w.reloads, reloads);
    QCOMPARE(w.title->text(), QStringLiteral("Beta"));
}

void TestSharedWidgets::chooserOfferingADeletedIdeaKeepsTheProject()
{
    ToolWindow w;
    // Alpha disappears behind the chooser's back while its row is still offered in the open list.
    VLM_CHECK(Globals::db->exec(QStringLiteral("DELETE FROM Idea WHERE id=?"), {alpha}));
    w.choose(QStringLiteral("Alpha"));
    // Choosing the vanished idea shows no box and leaves Beta current, in the state and in the
    // table.
    QVERIFY(env->modal.records.isEmpty());
    QCOMPARE(Globals::vlm->CurrentProjectID, beta);
    QCOMPARE(fx::cell("Idea", "currentproject", beta).toInt(), 1);
    // The list is refreshed from the table, leaving only Beta.
    QCOMPARE(w.chooser->popIdea->count(), 1);
    QCOMPARE(w.chooser->popIdea->currentText(), QStringLiteral("Beta"));
}

void TestSharedWidgets::chooserWithoutIdeas()
{
    // With every idea gone and the state renewed, there is no current project to open on.
    VLM_CHECK(Globals::db->exec(QStringLiteral("DELETE FROM Idea")));
    fx::renewState();
    ctChooseIdea chooser;
    QSignalSpy sel(&chooser, &ctChooseIdea::SelectionChanged);
    chooser.popIdea_Opening();
    // Nothing is selected, and the summary shows the hint on how to add one.
    QCOMPARE(chooser.popIdea->currentIndex(), -1);
    QCOMPARE(chooser.taIdea->toPlainText(), QStringLiteral("No What-If-Scenario yet. You can set it in 'Idea'."));
    // Unlike an opening with ideas, no selection event is sent, so hosts do not reload.
    QCOMPARE(sel.count(), 0);
}

void TestSharedWidgets::twoWindowsFollowTheCurrentProject()
{
    // A scene of Beta, made current before the windows are built, so both windows open on it.
    const qint64 scene = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("Idea_id"), beta);
    fx::setCell(QStringLiteral("Scenes"), QStringLiteral("caption"), scene, QStringLiteral("opening scene"));
    Globals::vlm->CurrentSceneID = scene;
    ToolWindow one;
    ToolWindow two;
    QCOMPARE(one.title->text(), QStringLiteral("Beta"));
    QCOMPARE(one.caption->toPlainText(), QStringLiteral("opening scene"));
    // The count starts here, after the setup rows: the switch below leaves it at zero, and only
    // the title's keystroke adds one.
    fx::Writes writes;

    env->modal.expectBoxes(1);
    // Only window two's chooser is used; window one must follow through the shared state.
    two.choose(QStringLiteral("Alpha"));
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(env->modal.ofKind(QStringLiteral("caution")).size(), 1);

    // Window one shows what is current now, and its chooser says so.
    QCOMPARE(one.chooser->popIdea->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(one.title->text(), QStringLiteral("Alpha"));
    QVERIFY(one.chooser->taIdea->toPlainText().startsWith(QLatin1String("What if: what if alpha")));
    // The scene of the former project is no longer shown: the field is empty and bound to no row
    // (id 0).
    QCOMPARE(one.caption->toPlainText(), QString());
    QCOMPARE(one.caption->boundRowId(), 0);

    // Typing in window one writes the project it shows.
    one.title->end(false);
    QTest::keyClicks(one.title, QStringLiteral("!"));
    QCOMPARE(fx::cell("Idea", "title", alpha).toString(), QStringLiteral("Alpha!"));
    QCOMPARE(fx::cell("Idea", "title", beta).toString(), QStringLiteral("Beta"));
    // The scene of the former project is neither shown nor written.
    QTest::keyClicks(one.caption, QStringLiteral("lost?"));
    QCOMPARE(fx::cell("Scenes", "caption", scene).toString(), QStringLiteral("opening scene"));
    QCOMPARE(writes.count(), 1u); // the title's only
    // Only window two's own choice showed a message.
    QCOMPARE(env->modal.ofKind(QStringLiteral("caution")).size(), 1);

    // Once a scene of the new project is chosen, the field shows and writes it.
    const qint64 next = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("Idea_id"), alpha);
    // Switching scenes sends no chooser event, so the panel is reloaded by hand.
    Globals::vlm->CurrentSceneID = next;
    one.panel.DisplayVLMData();
    // The cursor goes to the end first so the typed text follows what the field shows.
    one.caption->moveCursor(QTextCursor::End);
    QTest::keyClicks(one.caption, QStringLiteral("new"));
    QCOMPARE(fx::cell("Scenes", "caption", next).toString(), QStringLiteral("new"));
}

void TestSharedWidgets::windowWritesTheSceneItShows()
{
    const qint64 s1 = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"), QStringLiteral("one"));
    const qint64 s2 = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"), QStringLiteral("two"));
    // Both windows are built while s1 is current, so both fields start bound to s1.
    Globals::vlm->CurrentSceneID = s1;
    ToolWindow one;
    ToolWindow two;
    // Window two picks another scene; the state object is shared.
    Globals::vlm->CurrentSceneID = s2;
    // Only window two reloads; window one is left bound to s1 although the shared state now names
    // s2.
    two.panel.DisplayVLMData();
    QCOMPARE(two.caption->toPlainText(), QStringLiteral("two"));

    one.caption->moveCursor(QTextCursor::End);
    QTest::keyClicks(one.caption, QStringLiteral("+"));
    // Window one writes the row it shows, s1, not the row the shared state names.
    QCOMPARE(fx::cell("Scenes", "caption", s1).toString(), QStringLiteral("one+"));
    QCOMPARE(fx::cell("Scenes", "caption", s2).toString(), QStringLiteral("two"));
    two.caption->moveCursor(QTextCursor::End);
    QTest::keyClicks(two.caption, QStringLiteral("*"));
    QCOMPARE(fx::cell("Scenes", "caption", s2).toString(), QStringLiteral("two*"));

    // A panel that copies a row into its bound field for the current row (a
    // list row under displayData) writes the writer's changes to that row.
    Globals::vlm->CurrentSceneID = s1;
    // In this mode the field is filled by setPlainText instead of a reload, as a list row under
    // displayData is.
    one.caption->displayData = true;
    // Filled while s1 is current; the cursor is left at the start, which is why the typed # lands
    // in front.
    one.caption->setPlainText(QStringLiteral("one+"));
    // The state moves on before typing, and the write still goes to s1, giving #one+.
    Globals::vlm->CurrentSceneID = s2;
    QTest::keyClicks(one.caption, QStringLiteral("#"));
    QCOMPARE(fx::cell("Scenes", "caption", s1).toString(), QStringLiteral("#one+"));
}

void TestSharedWidgets::enlargedDialogAction_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("after");
    // Each edit is a step done inside the open dialog before it is closed.
    const Edit none = [](QPlainTextEdit*) {};
    const Edit append = [](QPlainTextEdit* t) {
        t->moveCursor(QTextCursor::End);
        QTest::keyClicks(t, QStringLiteral(" more"));
    };
    // Types a character and removes it, so the text ends as it began; the action is then 0, judged
    // by the text and not by keys pressed.
    const Edit restore = [](QPlainTextEdit* t) {
        t->moveCursor(QTextCursor::End);
        QTest::keyClicks(t, QStringLiteral("x"));
        QTest::keyClick(t, Qt::Key_Backspace);
    };
    // Replaces the whole text with the same words in other letter case; this counts as a change,
    // so the comparison is case-sensitive.
    const Edit upper = [](QPlainTextEdit* t) {
        t->selectAll();
        QTest::keyClicks(t, QStringLiteral("My Theme"));
    };
    // Columns: the stored value, the edit, the dialog's action after closing (0 unchanged, 1
    // changed) and the text expected afterwards.
    QTest::newRow("closed without edit") << "my theme" << none << 0 << "my theme";
    QTest::newRow("edited and restored") << "my theme" << restore << 0 << "my theme";
    QTest::newRow("edited") << "my theme" << append << 1 << "my theme more";
    QTest::newRow("letter case only") << "my theme" << upper << 1 << "My Theme";
    // From an empty value the typed text is stored as is, leading space included.
    QTest::newRow("typed into empty") << "" << append << 1 << " more";
}

void TestSharedWidgets::enlargedDialogAction()
{
    QFETCH(QString, stored);
    QFETCH(Edit, edit);
    QFETCH(int, action);
    QFETCH(QString, after);
    // The value the dialog must open with, put into the current project's Idea row.
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("storyTheme"), beta, stored);
    vlmContainer panel;
    // The area the button enlarges, bound to storyTheme of the Idea table and owned by the panel.
    auto* theme = new vlmTextArea(QStringLiteral("storyTheme"), QStringLiteral("Idea"), QString(), &panel);
    auto* button = new vlmButtonEnlargeTA(&panel);
    panel.DisplayVLMData();

    // Stay at -1 and empty when the handler never sees the enlarged dialog, so the checks below
    // fail.
    int seenAction = -1;
    QString opened;
    // Runs when a dialog is shown modally; qobject_cast skips dialogs of other kinds, returning 0
    // for them.
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = qobject_cast<dlgTextareaEnlarged*>(d);
        if (!dlg)
            return 0;
        // Read before the edit, so it holds what the dialog was opened with.
        opened = dlg->taEnlarged->toPlainText();
        edit(dlg->taEnlarged);
        QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
        // Read after the close click, once the dialog has settled on its action.
        seenAction = dlg->action;
        return 0;
    };
    fx::Writes writes;
    button->ShowDlgEnlargedTxt(theme);
    QCOMPARE(opened, stored);
    QCOMPARE(seenAction, action);
    // The button remembers the area it opened the dialog for.
    QCOMPARE(button->taFld.data(), static_cast<QPlainTextEdit*>(theme));
    QCOMPARE(theme->toPlainText(), after);
    QCOMPARE(fx::cell("Idea", "storyTheme", beta).toString(), after);
    // A database write happens only when the dialog reports a change.
    QCOMPARE(writes.count(), action == 1 ? 1u : 0u);
}

void TestSharedWidgets::enlargedDialogGetsTheValueNotTheHint()
{
    vlmContainer panel;
    // The third argument is the hint shown while the stored value is empty.
    auto* notes = new vlmTextArea(QStringLiteral("storyFlaw"), QStringLiteral("Idea"), QStringLiteral("Your flaw"),
                                  &panel);
    auto* button = new vlmButtonEnlargeTA(&panel);
    panel.DisplayVLMData();
    QVERIFY(notes->isShowingHint());
    // A value that can't come from the dialog, so an empty result shows the dialog really opened
    // empty.
    QString opened = QStringLiteral("unset");
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = static_cast<dlgTextareaEnlarged*>(d);
        opened = dlg->taEnlarged->toPlainText();
        // Typed without a close click; the text still reaches the area and the database when the
        // dialog returns.
        QTest::keyClicks(dlg->taEnlarged, QStringLiteral("pride"));
        return 0;
    };
    button->ShowDlgEnlargedTxt(notes);
    // The dialog gets the stored value, empty here, and never the hint text.
    QCOMPARE(opened, QString());
    QCOMPARE(notes->toPlainText(), QStringLiteral("pride"));
    QVERIFY(!notes->isShowingHint());
    QCOMPARE(fx::cell("Idea", "storyFlaw", beta).toString(), QStringLiteral("pride"));
}

void TestSharedWidgets::enlargedDialogClosedByEscapeKeepsTheEdit()
{
    vlmContainer panel;
    auto* theme = new vlmTextArea(QStringLiteral("storyTheme"), QStringLiteral("Idea"), QString(), &panel);
    auto* button = new vlmButtonEnlargeTA(&panel);
    panel.DisplayVLMData();
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = static_cast<dlgTextareaEnlarged*>(d);
        QTest::keyClicks(dlg->taEnlarged, QStringLiteral("kept"));
        // Escape closes the dialog, yet the typed text is written as for a normal close.
        QTest::keyClick(dlg, Qt::Key_Escape);
        return 0;
    };
    button->ShowDlgEnlargedTxt(theme);
    QCOMPARE(fx::cell("Idea", "storyTheme", beta).toString(), QStringLiteral("kept"));
}

void TestSharedWidgets::enlargeContainerAlwaysTakesTheTextBack()
{
    ctTextareaEnlarge outcome;
    outcome.resize(281, 22);
    outcome.show();
    outcome.ta->setPlainText(QStringLiteral("the end"));
    // Counts the text handed back after each dialog closes.
    QSignalSpy changed(&outcome, &ctTextareaEnlarge::TextChanged);
    env->modal.dialogHandlers << [](QDialog* d) {
        auto* dlg = static_cast<dlgTextareaEnlarged*>(d);
        QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
        return 0;
    };
    // Clicking the action label opens the enlarged dialog, recorded with the title Edit Text.
    QTest::mouseClick(outcome.ctLblAction1->lblAction, Qt::LeftButton);
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog")).size(), 1);
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog"))[0].message, QStringLiteral("Edit Text"));
    QCOMPARE(outcome.ta->toPlainText(), QStringLiteral("the end"));
    // The text is handed back even when the dialog closed unchanged.
    QCOMPARE(changed.count(), 1);

    // A second handler for the second opening; this one appends text before closing.
    env->modal.dialogHandlers << [](QDialog* d) {
        auto* dlg = static_cast<dlgTextareaEnlarged*>(d);
        dlg->taEnlarged->moveCursor(QTextCursor::End);
        QTest::keyClicks(dlg->taEnlarged, QStringLiteral(" twist"));
        QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
        return 0;
    };
    QTest::mouseClick(outcome.ctLblAction1->lblAction, Qt::LeftButton);
    QCOMPARE(outcome.ta->toPlainText(), QStringLiteral("the end twist"));
    QCOMPARE(changed.count(), 2);
}

void TestSharedWidgets::linkLabelOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    // Only http and https addresses are opened; every other row, empty included, must not be.
    QTest::newRow("https") << "https://example.org/scene?id=3" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "example.org/page" << false;
}

void TestSharedWidgets::linkLabelOpensOnlyWebAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    LinkLabel link(QStringLiteral("Link"));
    // The address the label opens on a press.
    link.URL = url;
    QSignalSpy down(&link, &LinkLabel::MouseDown);
    // A left press at (3, 4) in the label's coordinates, sent directly with no window shown.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&link, &press);
    // The environment records opened addresses, so nothing leaves the test.
    QCOMPARE(env->modal.openedUrls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(env->modal.openedUrls[0], QUrl(url));
    // The press is reported with its x coordinate first, whether or not an address was opened.
    QCOMPARE(down.count(), 1);
    QCOMPARE(down[0][0].toInt(), 3);
    // The event is left unaccepted, so it goes on to the label's parent.
    QVERIFY(!press.isAccepted());
    QCOMPARE(link.text(), QStringLiteral("Link"));
}

void TestSharedWidgets::textEntryDialog()
{
    // The opener's side: fill, attach the closing handler, show modally.
    auto open = [&](const QString& current, std::function<void(dlgGenTxtFld*)> writer) {
        // Lives on the lambda's stack; the handler and slot below only use it while execDialog
        // runs.
        dlgGenTxtFld dlg;
        dlg.txtInput->setText(current);
        // Stays -1 if Closing never fires, so a missing close signal fails the checks.
        int action = -1;
        QString text;
        // Connected with the dialog as context, so the connection ends with it; it reads the
        // action and text at the moment of closing.
        connect(&dlg, &dlgGenTxtFld::Closing, &dlg, [&](dlgGenTxtFld* d) {
            action = d->action;
            text = d->txtInput->text();
        });
        env->modal.dialogHandlers << [&](QDialog*) {
            writer(&dlg);
            return 0;
        };
        modal().execDialog(&dlg);
        return std::make_pair(action, text);
    };
    // Closed by its close label: the action is 0, yet the edited text still travels with Closing.
    const auto crossed = open(QStringLiteral("https://a.example"), [](dlgGenTxtFld* d) {
        fx::typeAtEnd(d->txtInput, QStringLiteral("/b"));
        QTest::mouseClick(d->lblClose, Qt::LeftButton);
    });
    QCOMPARE(crossed.first, 0);
    QCOMPARE(crossed.second, QStringLiteral("https://a.example/b"));

    const auto confirmed = open(QString(), [](dlgGenTxtFld* d) {
        QTest::keyClicks(d->txtInput, QStringLiteral("https://c.example"));
        // Return confirms: the action is 1, with the typed text.
        QTest::keyClick(d->txtInput, Qt::Key_Return);
    });
    QCOMPARE(confirmed.first, 1);
    QCOMPARE(confirmed.second, QStringLiteral("https://c.example"));
    // The first dialog record carries the dialog's title.
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog"))[0].message, QStringLiteral("Enter information"));
}

void TestSharedWidgets::canvasRelaysEveryKey()
{
    vlmCanvas canvas;
    QSignalSpy help(&canvas, &vlmCanvas::GetHelp);
    QSignalSpy print(&canvas, &vlmCanvas::Print);
    // Setting the same field twice emits GetHelp twice; setting an empty field emits a third time,
    // carrying the empty value.
    canvas.setFld(QStringLiteral("Q2FC"));
    canvas.setFld(QStringLiteral("Q2FC"));
    canvas.setFld(QString());
    QCOMPARE(help.count(), 3);
    QCOMPARE(help[2][0].toString(), QString());
    QCOMPARE(canvas.fld(), QString());
    // Printing only relays the request as one Print signal.
    canvas.PrintContainer();
    QCOMPARE(print.count(), 1);
}

void TestSharedWidgets::wholeLinesTakeTheRoomThereIs_data()
{
    // Heights in parts of a line (or row): the widget's height above its
    // frame and margins, the free space to the widget below it, and whether
    // that widget lies below it or beside it.
    QTest::addColumn<bool>("list");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("gap");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<int>("fitted");

    // Every case runs once for a text area and once for a list, in lines and in rows.
    for (const bool list : {false, true}) {
        const char* kind = list ? "list: " : "text area: ";
        // Prefixes each row name with its kind so the two runs stay apart.
        const auto row = [kind](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1String(name)));
        };
        row("whole lines stay") << list << 3.0 << 2.0 << false << 3;
        // With 2.7 lines shown and two lines free below, the part line is made whole: 3.
        row("most of a line shown, room below: the line is whole") << list << 2.7 << 2.0 << false << 3;
        // The same 2.7 lines with the next widget half a line away end at 2: the part is dropped.
        row("most of a line shown, the next widget close: the part goes") << list << 2.7 << 0.5 << false << 2;
        // A widget to the side is not below, so even a gap of 0.1 lines lets the part grow to 3.
        row("a widget beside it takes no room") << list << 2.7 << 0.1 << true << 3;
        row("little of a line shown: the part goes") << list << 2.3 << 2.0 << false << 2;
        // Less than a line is never fitted down to zero; with room below it becomes one.
        row("less than one line, room below: one line") << list << 0.6 << 2.0 << false << 1;
    }
}

void TestSharedWidgets::wholeLinesTakeTheRoomThereIs()
{
    QFETCH(bool, list);
    QFETCH(double, shown);
    QFETCH(double, gap);
    QFETCH(bool, beside);
    QFETCH(int, fitted);

    QWidget window;
    window.resize(600, 400);
    QAbstractScrollArea* widget = nullptr;
    int unit = 0, chrome = 0;
    if (list) {
        auto* tree = new QTreeWidget(&window);
        // Six rows, more than the widget ever shows, so every height falls inside the content.
        for (int i = 0; i < 6; ++i)
            new QTreeWidgetItem(tree, {QStringLiteral("Row %1").arg(i)});
        unit = WholeLines::rowHeight(tree);
        // Asked for zero rows, this gives the height of frame and margins alone.
        chrome = WholeLines::heightForRows(tree, 0);
        widget = tree;
    } else {
        auto* area = new QPlainTextEdit(&window);
        unit = WholeLines::lineHeight(area);
        chrome = WholeLines::heightForLines(area, 0);
        widget = area;
    }
    // For example, with a 20-pixel unit and 2.7 shown, the widget gets chrome plus 54 pixels.
    const int height = chrome + qRound(shown * unit);
    widget->setGeometry(20, 20, 300, height);
    auto* next = new QPushButton(QStringLiteral("Next"), &window);
    // The next widget starts right of the tested one (which ends at x 320) when beside, else at
    // its left edge; its top is gap units below.
    next->setGeometry(beside ? 330 : 20, 20 + height + qRound(gap * unit), 100, 20);
    // Installed before showing, so the first fit runs as the window appears.
    WholeLines::keep(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the fit run before the height is read.
    QCoreApplication::processEvents();

    // In the 2.7 example with room below, the height becomes chrome plus 60, three whole units.
    QCOMPARE(widget->height(), chrome + fitted * unit);
    // Only the height changes; the top stays where the form put it.
    QCOMPARE(widget->y(), 20);
    // The fitted widget never reaches into the widget below it.
    QVERIFY(beside || widget->geometry().bottom() < next->y());

    // Made taller later, the widget is fitted again.
    widget->resize(300, chrome + fitted * unit + unit / 3);
    QCoreApplication::processEvents();
    QCOMPARE(widget->height(), chrome + fitted * unit);
}

void TestSharedWidgets::wholeLinesAsTheTextLaysThemOut_data()
{
    // Some lines of the text taller than the area's font's: drawn in a
    // larger font, or by a fallback font for a script the area's font lacks.
    QTest::addColumn<QString>("taller");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("a larger font") << QStringLiteral("Larger") << 1.7;
    // A string in a script the default font lacks, drawn by a taller fallback font, so its scale
    // is 1.0; empty when no font here does that.
    QTest::newRow("another script") << fx::tallerScript(QPlainTextEdit().document()->defaultFont()) << 1.0;
}

void TestSharedWidgets::wholeLinesAsTheTextLaysThemOut()
{
    QFETCH(QString, taller);
    QFETCH(qreal, scale);
    if (taller.isEmpty())
        QSKIP("No font here draws another script in taller lines");

    QWidget window;
    window.resize(600, 400);
    auto* area = new QPlainTextEdit(&window);
    // Five lines plus two thirds of a line, so the start is never a whole number of lines.
    area->setGeometry(20, 20, 300, WholeLines::heightForLines(area, 5) + WholeLines::lineHeight(area) * 2 / 3);
    WholeLines::keep(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Twelve lines, more than fit, with the second and third replaced by the given text.
    const auto lines = [](const QString& second) {
        QStringList text;
        for (int i = 1; i <= 12; ++i)
            text << (i == 2 || i == 3 ? second : QStringLiteral("Line %1").arg(i));
        return text.join(QLatin1Char('\n'));
    };
    const auto load = [&](const QString& text, bool tall) {
        area->setPlainText(text);
        if (tall && scale != 1.0) {
            // The second and third lines in a larger font.
            QTextCursor lines(area->document()->findBlockByNumber(1));
            lines.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
            QTextCharFormat larger;
            larger.setFontPointSize(area->document()->defaultFont().pointSizeF() * scale);
            lines.mergeCharFormat(larger);
        }
        // Lets layout and fitting finish before the checks read the area.
        QCoreApplication::processEvents();
    };

    load(lines(QStringLiteral("Plain")), false);
    // An empty result means no line is cut off at the bottom.
    QCOMPARE(fx::cutLine(area), QString());
    const int plain = area->height();

    // Another text with taller lines is fitted as it lays out.
    load(lines(taller + QStringLiteral(" and more ") + taller), true);
    QCOMPARE(fx::cutLine(area), QString());
    // Taller lines give another fitted height than the plain text.
    QVERIFY(area->height() != plain);
    // Loaded back, the plain text has the height it had.
    load(lines(QStringLiteral("Plain")), false);
    // Loading the plain text again brings back exactly its first height.
    QCOMPARE(area->height(), plain);

    // Made taller by its form later, it is fitted again from there.
    area->resize(300, plain + WholeLines::lineHeight(area) * 3 / 2);
    load(lines(taller), true);
    QCoreApplication::processEvents();
    QCOMPARE(fx::cutLine(area), QString());
}

namespace {
// A text area whose second line grows and shrinks with every change of its
// height, so that no height ever fits it for good.
class RestlessArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Counts every resize the area has received.
    int resizes = 0;

protected:
    // The base class handles the resize first; then the second line alternates between 1.8 times
    // and normal size (odd counts large, even counts normal), changing the line layout again.
    void resizeEvent(QResizeEvent* e) override
    {
        QPlainTextEdit::resizeEvent(e);
        ++resizes;
        QTextCursor line(document()->findBlockByNumber(1));
        // Selects the second line so only it changes size.
        line.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat size;
        size.setFontPointSize(document()->defaultFont().pointSizeF() * (resizes % 2 ? 1.8 : 1.0));
        line.mergeCharFormat(size);
    }
};
} // namespace

void TestSharedWidgets::wholeLinesStopFittingATextThatNeverSettles()
{
    QWidget window;
    window.resize(600, 400);
    auto* area = new RestlessArea(&window);
    area->setPlainText(QStringLiteral("One\nTwo\nThree\nFour\nFive\nSix"));
    // Three lines and a half, so fitting has to act.
    area->setGeometry(20, 20, 300, WholeLines::heightForLines(area, 3) + WholeLines::lineHeight(area) / 2);
    WholeLines::keep(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives the fitting time to go round the never-settling text.
    QTest::qWait(200);
    // Fitted a few times, then left as it is.
    const int resizes = area->resizes;
    // Fitting stops after some tries instead of resizing without end; on failure the count is
    // printed.
    QVERIFY2(resizes < 40, qPrintable(QString::number(resizes)));
    QTest::qWait(50);
    // No further resizes come after another 50 ms.
    QCOMPARE(area->resizes, resizes);
}

void TestSharedWidgets::designedHeightMovesWhatLiesBelow()
{
    // A list on top, a box below it that grows with the form, a button at
    // the bottom; the list is drawn 40 shorter.
    QWidget form;
    auto* list = new QWidget(&form);
    auto* box = new QWidget(&form);
    auto* button = new QWidget(&form);
    auto* frame = new QWidget(&form);
    // The positions below are given for a form designed at 200 by 200.
    Anchors anchors(QSize(200, 200));
    // Anchored on all sides, the frame always fills the form.
    anchors.add(frame, QRect(0, 0, 200, 200), Anchors::All);
    anchors.add(list, QRect(0, 0, 200, 100), Anchors::Left | Anchors::Top);
    // Anchored top and bottom, the box stretches with the form's height.
    anchors.add(box, QRect(0, 112, 200, 50), Anchors::Left | Anchors::Top | Anchors::Bottom);
    anchors.add(button, QRect(0, 170, 200, 20), Anchors::Left | Anchors::Bottom);
    // The list is drawn at 60 instead of its designed 100, so widgets below it move up by 40.
    anchors.setDesignedHeight(list, 60);
    anchors.apply(QSize(200, 200));
    QCOMPARE(list->geometry(), QRect(0, 0, 200, 60));
    // The box's top moves from 112 to 72 while its bottom stays at 162, so it takes the 40 freed
    // pixels: 50 becomes 90.
    QCOMPARE(box->geometry(), QRect(0, 72, 200, 90));
    // Anchored to the bottom, the button stays where the form's height puts it.
    QCOMPARE(button->geometry(), QRect(0, 170, 200, 20));
    QCOMPARE(frame->geometry(), QRect(0, 0, 200, 200));
    // The form grows: the box takes it, the button follows the bottom.
    anchors.apply(QSize(200, 250));
    QCOMPARE(list->geometry(), QRect(0, 0, 200, 60));
    // Fifty more pixels of form: the box grows from 90 to 140, and the button moves from 170 to
    // 220.
    QCOMPARE(box->geometry(), QRect(0, 72, 200, 140));
    QCOMPARE(button->geometry(), QRect(0, 220, 200, 20));
}

namespace {
// The width of the dark ink in the top rows of a drawn widget: its caption.
int captionInk(QWidget* w, int rows)
{
    // Grabs the widget as drawn, on the form's white.
    const QImage image = w->grab().toImage();
    // With no dark pixel, right stays -1 and left the width, so the result is negative.
    int left = image.width(), right = -1;
    for (int y = 0; y < qMin(rows, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return right - left + 1;
}
} // namespace

void TestSharedWidgets::boldGroupCaptionsOverPlainContents()
{
    // A white panel; its boxes are made after the call, one inside the other.
    QWidget panel;
    panel.resize(600, 300);
    // Both calls come before the boxes exist, so they must reach widgets created later.
    FormParts::paintWhite(&panel, true);
    FormParts::boldGroupCaptions(&panel);
    // Wide letters repeated, so bold and plain widths differ enough to measure.
    const QString caption = QStringLiteral("WMWMWMWMWMWMWMWMWM");
    auto* outer = new QGroupBox(caption, &panel);
    outer->setGeometry(10, 10, 580, 280);
    auto* inner = new QGroupBox(caption, outer);
    inner->setGeometry(10, 60, 560, 200);
    // A label with the same caption inside the box, to show contents stay plain.
    auto* text = new QLabel(caption, outer);
    text->setGeometry(10, 30, 400, 20);
    auto* field = new QLineEdit(inner);
    field->setGeometry(10, 30, 300, 22);
    // Disabled, so the check below can compare its disabled text colour with the application's.
    field->setEnabled(false);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QFont boldFont = text->font();
    boldFont.setBold(true);
    const int plain = text->fontMetrics().horizontalAdvance(caption);
    const int bold = QFontMetrics(boldFont).horizontalAdvance(caption);
    // The bold caption must be more than 8 pixels wider, or the ink test can't tell the two apart.
    QVERIFY(bold - plain > 8);
    // Both captions are drawn and measured in bold; what lies in the boxes is plain.
    for (QGroupBox* box : {outer, inner}) {
        // Ink wider than the midway point between plain and bold widths means the caption was
        // drawn bold.
        QVERIFY2(captionInk(box, QFontMetrics(boldFont).height()) > (plain + bold) / 2, qPrintable(box->title()));
        // The box also asks for enough width to show the bold caption.
        QVERIFY(box->minimumSizeHint().width() >= bold);
    }
    QVERIFY(!text->font().bold());
    QVERIFY(!field->font().bold());
    // The label's ink stays under the midway width, drawn plain.
    QVERIFY(captionInk(text, text->height()) < (plain + bold) / 2);
    // The panel's white stays the panel's: its controls keep the
    // application's frame and disabled colours.
    const QPalette application = QApplication::palette(field);
    QCOMPARE(field->palette().color(QPalette::Window), application.color(QPalette::Window));
    QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Text),
             application.color(QPalette::Disabled, QPalette::Text));
    // The panel itself keeps the white background.
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(Qt::white));
}

void TestSharedWidgets::returnInAnOpenListPicksTheRowOnly_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestSharedWidgets::returnInAnOpenListPicksTheRowOnly()
{
    QFETCH(int, key);
    QWidget panel;
    auto* box = new QVBoxLayout(&panel);
    auto* popup = new QComboBox;
    // A placeholder first row, as panels here use; the test picks row 2.
    popup->addItems({QStringLiteral("-- Please select --"), QStringLiteral("one"), QStringLiteral("two")});
    auto* field = new QLineEdit;
    auto* add = new QPushButton(QStringLiteral("Add"));
    box->addWidget(popup);
    box->addWidget(field);
    box->addWidget(add);
    // Makes Add the panel's default button, pressed by Return or Enter.
    setReturnButton(&panel, add);
    QSignalSpy pressed(add, &QPushButton::clicked);
    QSignalSpy picked(popup, &QComboBox::activated);
    panel.show();
    panel.activateWindow();
    // Key events only reach the panel once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&panel));

    // The open list takes the key: the row is picked, the list closes, and
    // the panel's default button stays as it is.
    popup->setFocus();
    popup->showPopup();
    QAbstractItemView* list = popup->view();
    // The popup opens asynchronously, so the check waits for it.
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(2, 0));
    // The key goes to the open list view, not to the panel.
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(popup->currentIndex(), 2);
    QCOMPARE(picked.count(), 1);
    QTRY_VERIFY(!list->isVisible());
    // The open list used the key, so the default button was not pressed.
    QCOMPARE(pressed.count(), 0);

    // Anywhere else in the panel, the closed list included, the key presses it.
    QTest::keyClick(popup, Qt::Key(key));
    QCOMPARE(pressed.count(), 1);
    // A line edit in the panel also passes the key to the default button.
    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(pressed.count(), 2);
}

QTEST_MAIN(TestSharedWidgets)
#include "test_sharedwidgets.moc"
