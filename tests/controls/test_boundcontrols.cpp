// The bound controls on a test panel over a fresh database: what loading and
// typing write, the hint, the binding messages, radio groups, popups and
// value-list popups, and the container's walk.

#include "fixtures.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "popvalence.h"
#include "testenv.h"
#include "vellumory.h"
#include "vlmcontainer.h"
#include "vlmlabel.h"
#include "vlmpopup.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Sends a FocusIn event straight to the control without moving the application's real focus, so
// the control's own enter handling (keeping or dropping the hint) runs even when the window is not
// active; the tab reason mimics entering by keyboard.
void focusIn(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// The counterpart of focusIn: the control's leave handling runs, for example putting the hint back
// over an empty text area, without another widget having to take the focus.
void focusOut(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// Reads the Text role of the widget's own palette; the tests compare it against grey (0x80, 0x80,
// 0x80) for the hint and black for the writer's text.
QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::Text);
}

// The idea panel's kind of form: a text field, a text area with a hint, a
// radio group and a popup, all bound to the current project.
struct IdeaPanel {
    // The container that the tests load and clear; DisplayVLMData and ClearVLMFields on it reach
    // the four controls below.
    vlmContainer panel;
    // Non-owning pointers: each control is made without a parent and becomes a child of the panel
    // when the layout takes it, so the panel deletes them.
    vlmTextfield* title;
    vlmTextArea* storyPassion;
    vlmRadioGroup* popProtagonistOrigin;
    vlmPopup* povIDPerson;
    bool exposed = false;

    // Builds the four controls, lays them out, gives the popup its tags, then shows the panel and
    // waits for it to appear, so key clicks in the tests reach live widgets.
    IdeaPanel()
    {
        auto* box = new QVBoxLayout(&panel);
        title = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
        storyPassion = new vlmTextArea(QStringLiteral("storyPassion"), QStringLiteral("Idea"),
                                       QStringLiteral("Your passion"));
        // Two buttons: index 0 and index 1; init stores 1, so a load selects the second button.
        popProtagonistOrigin = new vlmRadioGroup(QStringLiteral("popProtagonistOrigin"), QStringLiteral("Idea"),
                                                 {QStringLiteral("Fish"), QStringLiteral("Indigenous")});
        // The placeholder row comes first, so (as popupTags shows) it takes tag 0 and the others 1
        // and 2; a stored 2 therefore selects row 2.
        povIDPerson = new vlmPopup(
            QStringLiteral("povIDPerson"), QStringLiteral("Idea"),
            {QStringLiteral("-- Please select --"), QStringLiteral("First"), QStringLiteral("Second")});
        // The casts give the initializer list one element type; four different pointer types could
        // not be deduced into a single list.
        for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(storyPassion),
                           static_cast<QWidget*>(popProtagonistOrigin), static_cast<QWidget*>(povIDPerson)})
            box->addWidget(w);
        // Fills in the row tags before any load, so dbDisplayData can find the row whose tag
        // matches the stored value.
        povIDPerson->Event_Opening();
        panel.resize(400, 400);
        panel.show();
        // Waits until the window is on screen, so focus and key events behave as in a shown panel.
        exposed = QTest::qWaitForWindowExposed(&panel);
    }
};

} // namespace

// Each test function (and each data row) runs between init and cleanup, so every case starts from
// a fresh database holding exactly one current idea.
class TestBoundControls : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadingWritesNothingAndTypingWritesEachChange();
    void textFieldWithoutCurrentRowNeitherLoadsNorWrites();
    void fieldWithoutRowLooksReadOnly();
    void hintIsShownNeverStored();
    void hintStaysUntilAKeyChangesTheText_data();
    void hintStaysUntilAKeyChangesTheText();
    void hintRemovedByADropIsNotStored();
    void hostCopyOverTheHintIsTheValue();
    void scaffoldUnderDisplayDataIsStoredOnlyWithTheFirstEdit();
    void hostFillingTheCurrentRowBindsTheControl();
    void bindingMessages_data();
    void bindingMessages();
    void failedWriteIsReportedAndRetriedWithWholeText();
    void unknownColumnIsNeverSentToTheDatabase();
    void radioGroupLoad_data();
    void radioGroupLoad();
    void radioGroupClickWritesAndClearWritesNothing();
    void popupTags_data();
    void popupTags();
    void popupLoadSelectsTagWithoutWriting_data();
    void popupLoadSelectsTagWithoutWriting();
    void fillingAPopupNeverWrites();
    void popupSelectedByProgramWritesTheCurrentRow();
    void valenceTagsArePointsOrIds_data();
    void valenceTagsArePointsOrIds();
    void valenceRefusesADuplicateWithinItsArray();
    void valenceForgetsClosedPanels();
    void containerWalksOwnControlsOnly();
    void labelShowsColumnAndNeverWrites();

private:
    // Owns the test database and the recorder of modal message boxes; destroying it ends the case.
    std::unique_ptr<TestEnv> env;
    // Id of the current idea made in init, the row every Idea control binds to.
    qint64 idea = 0;
};

// Starts a fresh environment and adds one idea marked current, titled "First idea", with
// povIDPerson 2 and popProtagonistOrigin 1, the values the load tests expect to see.
void TestBoundControls::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    idea = fx::addIdea(QStringLiteral("First idea"), true);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("povIDPerson"), idea, 2);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("popProtagonistOrigin"), idea, 1);
    // A new state object is read after the rows are written, so it sees the idea flagged as
    // current and the controls bind to it.
    fx::renewState();
    // Drops any message recorded while setting up, so each test counts only its own boxes.
    env->modal.clear();
}

void TestBoundControls::cleanup()
{
    // Tearing the environment down after every case keeps rows, temp triggers and state from
    // leaking into the next one.
    env.reset();
}

void TestBoundControls::loadingWritesNothingAndTypingWritesEachChange()
{
    IdeaPanel p;
    // Stale text on screen first: the load must replace it with the stored title, and doing so
    // must not count as a write.
    p.title->setText(QStringLiteral("stale text on screen"));
    // Counts only from here, after the panel is built.
    fx::Writes writes;
    p.panel.DisplayVLMData();
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(p.title->text(), QStringLiteral("First idea"));
    // The stored 1 and 2 from init appear as radio index 1 and popup index 2.
    QCOMPARE(p.popProtagonistOrigin->SelectedIndex(), 1);
    QCOMPARE(p.povIDPerson->currentIndex(), 2);

    // A second load of what is already shown writes nothing either.
    p.panel.DisplayVLMData();
    QCOMPARE(writes.count(), 0u);

    QSignalSpy changed(p.title, &vlmTextfield::TextChanged);
    p.title->setFocus();
    // Moves the cursor to the end without selecting, so the typed letters append to the title.
    p.title->end(false);
    // Three keys give three writes and three TextChanged signals; each write stores the whole
    // text, ending at "First ideaabc".
    QTest::keyClicks(p.title, QStringLiteral("abc"));
    QCOMPARE(writes.count(), 3u);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(fx::cell("Idea", "title", idea).toString(), QStringLiteral("First ideaabc"));

    // Backspace is a change like any other: a fourth write, storing "First ideaab".
    QTest::keyClick(p.title, Qt::Key_Backspace);
    QCOMPARE(writes.count(), 4u);
    QCOMPARE(fx::cell("Idea", "title", idea).toString(), QStringLiteral("First ideaab"));
    // No message box was raised by loading or typing.
    QVERIFY(env->modal.records.isEmpty());
}

void TestBoundControls::textFieldWithoutCurrentRowNeitherLoadsNorWrites()
{
    // With no current project the controls have no row to bind to from the start.
    Globals::vlm->CurrentProjectID = 0;
    IdeaPanel p;
    QSignalSpy noData(p.title, &vlmTextfield::NoData);
    // Text put on screen before the load; without a row the load leaves it as it is.
    p.title->setText(QStringLiteral("typed before"));
    fx::Writes writes;
    p.panel.DisplayVLMData();
    QCOMPARE(p.title->text(), QStringLiteral("typed before"));
    // NoData is not emitted without a row; the hint test shows it comes for a bound row with an
    // empty value.
    QCOMPARE(noData.count(), 0);
    // Without a row the controls take no input: nothing typed is lost unseen.
    QTest::keyClicks(p.title, QStringLiteral("x"));
    QCOMPARE(p.title->text(), QStringLiteral("typed before"));
    // A click on an unbound radio group selects nothing: the index stays -1.
    fx::clickRadio(p.popProtagonistOrigin->button(0));
    QCOMPARE(p.popProtagonistOrigin->SelectedIndex(), -1);
    QCOMPARE(writes.count(), 0u);
    // The stored title is untouched by everything above.
    QCOMPARE(fx::cell("Idea", "title", idea).toString(), QStringLiteral("First idea"));
    QVERIFY(env->modal.records.isEmpty());
}

void TestBoundControls::fieldWithoutRowLooksReadOnly()
{
    // A white tool panel: a field and a text area of the current project, a
    // scene field in colours of its own, and an editor that takes input
    // before it has a row.
    vlmContainer panel;
    // The panel's base colour is white, which fields without colours of their own follow.
    FormParts::paintWhite(&panel, true);
    auto* box = new QVBoxLayout(&panel);
    auto* title = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    auto* passion = new vlmTextArea(QStringLiteral("storyPassion"), QStringLiteral("Idea"),
                                    QStringLiteral("Your passion"));
    auto* caption = new vlmTextfield(QStringLiteral("caption"), QStringLiteral("Scenes"));
    // A base colour of the caption field's own, which it must keep whatever the panel shows.
    const QColor own(0xFF, 0xFF, 0xE0);
    FormStyle::fieldColours(caption, own, Qt::black);
    auto* event = new vlmTextfield(QStringLiteral("tppcevent"), QStringLiteral("TPPC"));
    // This editor keeps taking input while it has no row, so it stays writable and white below.
    event->inputWithoutRow = true;
    for (QWidget* w : std::initializer_list<QWidget*>{title, passion, caption, event})
        box->addWidget(w);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // Drawn in both the active and the inactive window alike.
    const auto looks = [](const QWidget* w, const QColor& c) {
        // Both colour groups are compared because the window may or may not be the active one when
        // the test runs.
        return w->palette().color(QPalette::Active, QPalette::Base) == c &&
               w->palette().color(QPalette::Inactive, QPalette::Base) == c;
    };
    const QColor white(Qt::white);
    // The read-only look is the application's disabled base colour; checking that it differs from
    // white makes the comparisons below meaningful.
    const QColor readOnly = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
    QVERIFY(readOnly != white);

    // No project and no scene: the two Idea controls and the Scenes caption all lack a row.
    Globals::vlm->CurrentProjectID = 0;
    Globals::vlm->CurrentSceneID = 0;
    // After the load each unbound field reports readOnly and is drawn in the disabled base colour,
    // even the caption with its own colours; the object name labels a failure.
    panel.DisplayVLMData();
    for (QWidget* w : std::initializer_list<QWidget*>{title, passion, caption}) {
        QVERIFY(w->property("readOnly").toBool());
        QVERIFY2(looks(w, readOnly), qPrintable(w->objectName()));
    }
    // The editor with inputWithoutRow stays writable and keeps the panel's white.
    QVERIFY(!event->isReadOnly());
    QVERIFY(looks(event, white));

    // With a row they take input and look it again: the panel's white, the
    // field's own colour, and the panel's next colour too.
    Globals::vlm->CurrentProjectID = idea;
    // addRow returns the new scene's id, which becomes the current scene so the caption can bind.
    Globals::vlm->CurrentSceneID = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"),
                                              QStringLiteral("one"));
    panel.DisplayVLMData();
    // Bound again, the fields drop readOnly and return to their colours: white from the panel, the
    // caption's own.
    for (QWidget* w : std::initializer_list<QWidget*>{title, passion, caption})
        QVERIFY(!w->property("readOnly").toBool());
    QVERIFY(looks(title, white));
    QVERIFY(looks(passion, white));
    QVERIFY(looks(caption, own));
    // A later change of the panel's base colour reaches the bound fields without colours of their
    // own, while the caption keeps its own colour.
    const QColor cream(0xFA, 0xF8, 0xF0);
    QPalette p = panel.palette();
    p.setColor(QPalette::Base, cream);
    panel.setPalette(p);
    QVERIFY(looks(title, cream));
    QVERIFY(looks(passion, cream));
    QVERIFY(looks(caption, own));
}

void TestBoundControls::hintIsShownNeverStored()
{
    IdeaPanel p;
    QSignalSpy noData(p.storyPassion, &vlmTextArea::NoData);
    fx::Writes writes;
    // storyPassion is empty in the row, so the load emits NoData once and shows the hint in grey;
    // Value stays empty, which tells the hint apart from content.
    p.panel.DisplayVLMData();
    QCOMPARE(noData.count(), 1);
    QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("Your passion"));
    QCOMPARE(textColour(p.storyPassion), QColor(0x80, 0x80, 0x80));
    QVERIFY(p.storyPassion->isShowingHint());
    QCOMPARE(p.storyPassion->Value(), QString());

    // The focus alone keeps the hint; the first letter typed takes its place.
    focusIn(p.storyPassion);
    QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("Your passion"));
    QCOMPARE(textColour(p.storyPassion), QColor(0x80, 0x80, 0x80));
    focusOut(p.storyPassion);
    QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("Your passion"));
    // Entering and leaving with the hint writes nothing and leaves the cell empty.
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(fx::cell("Idea", "storyPassion", idea).toString(), QString());

    focusIn(p.storyPassion);
    // The first letter replaces the hint, so four letters give four writes and the row stores
    // "love", not hint text with letters added.
    QTest::keyClicks(p.storyPassion, QStringLiteral("love"));
    QCOMPARE(writes.count(), 4u);
    // Leaving and entering again keeps a non-empty text; the hint does not return.
    focusOut(p.storyPassion);
    focusIn(p.storyPassion);
    QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("love"));
    QCOMPARE(fx::cell("Idea", "storyPassion", idea).toString(), QStringLiteral("love"));

    // Emptied by the writer: the empty text is stored, the hint comes back on leaving.
    p.storyPassion->selectAll();
    // Deleting everything stores the empty text; only on leaving does the hint come back, while
    // the cell stays empty.
    QTest::keyClick(p.storyPassion, Qt::Key_Delete);
    focusOut(p.storyPassion);
    QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("Your passion"));
    QCOMPARE(fx::cell("Idea", "storyPassion", idea).toString(), QString());

    // ClearField: empty, no hint, nothing written, no NoData.
    const int before = noData.count();
    // Write count before ClearField, to show that it adds none.
    const quint64 w = writes.count();
    // ClearField empties the area without the hint, without writing and without NoData.
    p.storyPassion->ClearField();
    QCOMPARE(p.storyPassion->toPlainText(), QString());
    QCOMPARE(writes.count(), w);
    QCOMPARE(noData.count(), before);
}

void TestBoundControls::hintStaysUntilAKeyChangesTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // A null string means the hint must still show; an empty but non-null "" means the hint is
    // gone and the area is empty, as for Delete and Backspace below.
    QTest::addColumn<QString>("shown"); // what the area then shows; the hint when empty
    QTest::addColumn<QString>("stored");
    // Modifiers are kept as int in the data table and turned back into flags in the test.
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("a letter takes its place") << int(Qt::Key_A) << 0 << "a"
                                              << "a";
    QTest::newRow("an arrow keeps it") << int(Qt::Key_Right) << 0 << QString() << QString();
    QTest::newRow("a copy keeps it") << int(Qt::Key_C) << ctrl << QString() << QString();
    QTest::newRow("select all keeps it") << int(Qt::Key_A) << ctrl << QString() << QString();
    // Delete takes the hint away but stores nothing: stored is null, so writes.count() > 0 must be
    // false.
    QTest::newRow("Delete takes it, stores nothing") << int(Qt::Key_Delete) << 0 << "" << QString();
    QTest::newRow("Backspace takes it, stores nothing") << int(Qt::Key_Backspace) << 0 << "" << QString();
    // The paste uses the text the test puts on the clipboard, so it replaces the hint with
    // "pasted" and stores it.
    QTest::newRow("a paste takes its place") << int(Qt::Key_V) << ctrl << "pasted"
                                             << "pasted";
}

void TestBoundControls::hintStaysUntilAKeyChangesTheText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    // Set before the panel is built, so Ctrl+V pastes a known text.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    IdeaPanel p;
    p.panel.DisplayVLMData();
    // The shortcut keys in the data rows are sent after the panel window has been activated and
    // the area given the focus.
    QVERIFY(fx::activate(&p.panel));
    p.storyPassion->setFocus();
    QVERIFY(p.storyPassion->isShowingHint());
    // Counts only writes caused by the one key below.
    const fx::Writes writes;

    QTest::keyClick(p.storyPassion, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Null shown: the hint and its text must still be there.
    if (shown.isNull()) {
        QVERIFY(p.storyPassion->isShowingHint());
        QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("Your passion"));
    } else {
        QVERIFY(!p.storyPassion->isShowingHint());
        QCOMPARE(p.storyPassion->toPlainText(), shown);
        // Once the hint is gone the text is drawn black, not in the hint's grey.
        QCOMPARE(textColour(p.storyPassion), QColor(Qt::black));
    }
    QCOMPARE(fx::cell("Idea", "storyPassion", idea).toString(), stored);
    // Writes happened exactly when something non-empty was stored: "a" writes, an arrow does not.
    QCOMPARE(writes.count() > 0, !stored.isEmpty());
}

void TestBoundControls::hintRemovedByADropIsNotStored()
{
    IdeaPanel p;
    p.panel.DisplayVLMData();
    QVERIFY(p.storyPassion->isShowingHint());
    // Text arriving while the hint shows, without the focus (a drop): only
    // the writer's part is stored.
    QTextCursor c(p.storyPassion->document());
    // The cursor sits at the end of the hint text, so "dropped" lands after it, as text dropped in
    // without the focus would.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("dropped"));
    // Only the inserted part is stored and shown; the hint text is removed, not kept in front of
    // it.
    QCOMPARE(fx::cell("Idea", "storyPassion", idea).toString(), QStringLiteral("dropped"));
    QCOMPARE(p.storyPassion->toPlainText(), QStringLiteral("dropped"));
    QVERIFY(!p.storyPassion->isShowingHint());
}

void TestBoundControls::hostCopyOverTheHintIsTheValue()
{
    // A scene panel shows a scene without a formula (the hint), then copies
    // another scene's stored formula into the area under displayData.
    vlmContainer panel;
    // The area is a child of the panel with no layout; it need not be shown for loading and typing
    // to work.
    auto* formula = new vlmTextArea(QStringLiteral("seformula"), QStringLiteral("Scenes"),
                                    QStringLiteral("Use the formula"), &panel);
    // Two scenes: the first has no formula (so it shows the hint), the second has "stored
    // formula".
    const qint64 empty = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"), QStringLiteral("one"));
    const qint64 filled = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"), QStringLiteral("two"));
    fx::setCell(QStringLiteral("Scenes"), QStringLiteral("seformula"), filled, QStringLiteral("stored formula"));
    Globals::vlm->CurrentSceneID = empty;
    panel.DisplayVLMData();
    QVERIFY(formula->isShowingHint());

    // The current scene changes without a reload; the host copies the value in under displayData,
    // which clears the hint and shows the text in black.
    Globals::vlm->CurrentSceneID = filled;
    formula->displayData = true;
    formula->setPlainText(QStringLiteral("stored formula"));
    QVERIFY(!formula->isShowingHint());
    QCOMPARE(formula->Value(), QStringLiteral("stored formula"));
    QCOMPARE(textColour(formula), QColor(Qt::black));

    // Entering the field keeps the copied value; the edit extends it.
    focusIn(formula);
    // Entering keeps the copied text instead of treating it as the hint.
    QCOMPARE(formula->toPlainText(), QStringLiteral("stored formula"));
    formula->moveCursor(QTextCursor::End);
    QTest::keyClicks(formula, QStringLiteral("!"));
    // The edit goes to the current scene and stores the whole text "stored formula!"; the empty
    // scene is untouched.
    QCOMPARE(fx::cell("Scenes", "seformula", filled).toString(), QStringLiteral("stored formula!"));
    QCOMPARE(fx::cell("Scenes", "seformula", empty).toString(), QString());

    // A copied empty value shows the hint again once the field is left.
    formula->displayData = true;
    formula->setPlainText(QString());
    focusIn(formula);
    focusOut(formula);
    QVERIFY(formula->isShowingHint());
    QCOMPARE(fx::cell("Scenes", "seformula", filled).toString(), QStringLiteral("stored formula!"));
}

void TestBoundControls::scaffoldUnderDisplayDataIsStoredOnlyWithTheFirstEdit()
{
    vlmContainer panel;
    // An empty hint, so nothing but the scaffold is shown in place of a value.
    auto* reality = new vlmTextArea(QStringLiteral("popReality"), QStringLiteral("Idea"), QString(), &panel);
    // On NoData the handler puts a starting text in under displayData, as a host offering a
    // scaffold would.
    connect(reality, &vlmTextArea::NoData, reality, [reality] {
        reality->displayData = true;
        reality->setPlainText(QStringLiteral("scaffold"));
    });
    fx::Writes writes;
    // The load finds an empty row, emits NoData, shows the scaffold and writes nothing; the cell
    // stays empty.
    panel.DisplayVLMData();
    QCOMPARE(reality->toPlainText(), QStringLiteral("scaffold"));
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(fx::cell("Idea", "popReality", idea).toString(), QString());
    // Entering keeps the scaffold; it is ordinary text, not a hint.
    focusIn(reality);
    QCOMPARE(reality->toPlainText(), QStringLiteral("scaffold"));
    reality->moveCursor(QTextCursor::End);
    // One key gives one write storing the whole text "scaffold!", so the scaffold is stored only
    // with the first edit.
    QTest::keyClicks(reality, QStringLiteral("!"));
    QCOMPARE(writes.count(), 1u);
    QCOMPARE(fx::cell("Idea", "popReality", idea).toString(), QStringLiteral("scaffold!"));
}

void TestBoundControls::hostFillingTheCurrentRowBindsTheControl()
{
    // A turning-point editor: reset for a new row, then put on the row that
    // "Add" inserted, with the text the writer typed (so no change arrives).
    vlmContainer panel;
    auto* event = new vlmTextfield(QStringLiteral("tppcevent"), QStringLiteral("TPPC"), &panel);
    auto* category = new vlmPopup(QStringLiteral("tppccategory"), QStringLiteral("TPPC"),
                                  {QStringLiteral("-- Please select --"), QStringLiteral("PC"), QStringLiteral("TP")},
                                  &panel);
    // Gives the popup's rows their tags: the placeholder 0, then 1 and 2.
    category->Event_Opening();
    // An old row is made current and loaded first, so the later steps could write to it if the
    // controls stayed bound.
    const qint64 old = fx::addRow(QStringLiteral("TPPC"), QStringLiteral("tppcevent"), QStringLiteral("old"));
    Globals::vlm->CurrentTPPCId = old;
    panel.DisplayVLMData();
    // Resets both controls for a new row; ClearField(0) shows the placeholder without storing it.
    event->ClearField();
    category->ClearField(0);
    // With no current row, the typing and the selection below must write nowhere: no writes, and
    // the old row keeps "old".
    Globals::vlm->CurrentTPPCId = 0;
    fx::Writes writes;
    QTest::keyClicks(event, QStringLiteral("Gun fires"));
    category->setCurrentIndex(2);
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(fx::cell("TPPC", "tppcevent", old).toString(), QStringLiteral("old"));

    // The row that "Add" inserts gets the typed text and category 2 directly in the database.
    const qint64 added = fx::addRow(QStringLiteral("TPPC"), QStringLiteral("tppcevent"), event->text());
    fx::setCell(QStringLiteral("TPPC"), QStringLiteral("tppccategory"), added, 2);
    Globals::vlm->CurrentTPPCId = added;
    // The host fills the controls under displayData with the values already stored, so no change
    // is written, then clears the flag so the next edits are written.
    event->displayData = true;
    category->displayData = true;
    event->setText(QStringLiteral("Gun fires"));
    category->setCurrentIndex(2);
    event->displayData = false;
    category->displayData = false;

    // The next edits go to the added row: "Gun fires!" and category tag 1, while the old row stays
    // "old".
    fx::typeAtEnd(event, QStringLiteral("!"));
    category->setCurrentIndex(1);
    QCOMPARE(fx::cell("TPPC", "tppcevent", added).toString(), QStringLiteral("Gun fires!"));
    QCOMPARE(fx::cell("TPPC", "tppccategory", added).toInt(), 1);
    QCOMPARE(fx::cell("TPPC", "tppcevent", old).toString(), QStringLiteral("old"));
}

void TestBoundControls::bindingMessages_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    // A null table or a null key field name gives the "missing" message; a table without a current
    // id gives "can't find the id-value"; each names the column, title.
    QTest::newRow("no table") << QString() << "id"
                              << "Ooops - there are db-informations missing: title";
    QTest::newRow("no key") << "Idea" << QString() << "Ooops - there are db-informations missing: title";
    QTest::newRow("other table") << "Genre"
                                 << "id"
                                 << "Ooops - can't find the id-value: title";
}

void TestBoundControls::bindingMessages()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, message);
    vlmContainer panel;
    auto* title = new vlmTextfield(QStringLiteral("title"), table, &panel);
    // The key field name comes from the data row; a null one stands for no key.
    title->vlmIDFldName = key;
    fx::Writes writes;
    // One box from the load.
    env->modal.expectBoxes(1);
    panel.DisplayVLMData();
    QCOMPARE(env->modal.messages(), QStringList{message});
    // Each of the two keys raises the message again, so three identical messages in all, and
    // nothing is written.
    env->modal.expectBoxes(2);
    QTest::keyClicks(title, QStringLiteral("ab"));
    QCOMPARE(env->modal.messages(), QStringList({message, message, message}));
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(fx::cell("Idea", "title", idea).toString(), QStringLiteral("First idea"));
}

void TestBoundControls::failedWriteIsReportedAndRetriedWithWholeText()
{
    IdeaPanel p;
    p.panel.DisplayVLMData();
    // Cursor at the end, so the letters append.
    p.title->end(false);
    // Every UPDATE of Idea now aborts with "blocked" until the trigger is dropped.
    fx::blockUpdates(QStringLiteral("Idea"));
    env->modal.expectBoxes(1);
    // The failed write raises one box with the engine's reason, and the typed X stays on screen.
    QTest::keyClicks(p.title, QStringLiteral("X"));
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("DB Error: blocked")});
    QCOMPARE(p.title->text(), QStringLiteral("First ideaX"));
    fx::unblockUpdates(QStringLiteral("Idea"));
    // The next write sends the whole text, so the X whose write failed is stored with the Y; no
    // further box appears.
    QTest::keyClicks(p.title, QStringLiteral("Y"));
    QCOMPARE(fx::cell("Idea", "title", idea).toString(), QStringLiteral("First ideaXY"));
    QCOMPARE(env->modal.messages().size(), 1);
}

void TestBoundControls::unknownColumnIsNeverSentToTheDatabase()
{
    vlmContainer panel;
    // A name that is no column of the table, with SQL in it.
    auto* bad = new vlmTextfield(QStringLiteral("title=title||'x'--"), QStringLiteral("Idea"), &panel);
    // The load reports the name as no such column, and the stored title stays as it was, so the
    // text in the name never acted as SQL.
    env->modal.expectBoxes(1);
    panel.DisplayVLMData();
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Error: no such column: title=title||'x'--")});
    bad->displayData = true; // as a host fills it for the current row
    // Host-filled under displayData, so this setText is not written.
    bad->setText(QStringLiteral("v"));
    env->modal.expectBoxes(1);
    // Typing reports the same column error as a write error, and the title stays "First idea".
    QTest::keyClicks(bad, QStringLiteral("w"));
    QCOMPARE(env->modal.messages().last(), QStringLiteral("DB Error: no such column: title=title||'x'--"));
    QCOMPARE(fx::cell("Idea", "title", idea).toString(), QStringLiteral("First idea"));
}

void TestBoundControls::radioGroupLoad_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("noData");
    QTest::newRow("second button") << QVariant(1) << 1 << false;
    QTest::newRow("first button") << QVariant(0) << 0 << false;
    // -1 selects no button and emits NoData.
    QTest::newRow("none") << QVariant(-1) << -1 << true;
    // An index with no button behaves like -1: nothing selected, NoData.
    QTest::newRow("unknown index") << QVariant(7) << -1 << true;
    // A text holding a whole number is read as that index.
    QTest::newRow("index as text") << QVariant(QStringLiteral("1")) << 1 << false;
    // No whole number names no button, never the first one (NULL: the
    // column is NOT NULL; the narrative device's author role covers it).
    QTest::newRow("empty text") << QVariant(QString()) << -1 << true;
    // Text that is no whole number selects nothing and emits NoData.
    QTest::newRow("other text") << QVariant(QStringLiteral("Mentor")) << -1 << true;
}

void TestBoundControls::radioGroupLoad()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QFETCH(bool, noData);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("popProtagonistOrigin"), idea, stored);
    IdeaPanel p;
    // Something else is on screen before the load (button 1 when 0 is expected, else 0), so the
    // load must change or clear it.
    p.popProtagonistOrigin->setSelectedIndex(shown == 0 ? 1 : 0); // something else on screen before
    QSignalSpy nd(p.popProtagonistOrigin, &vlmRadioGroup::NoData);
    fx::Writes writes;
    // Loads the group alone, without the panel's walk.
    p.popProtagonistOrigin->dbDisplayData();
    QCOMPARE(p.popProtagonistOrigin->SelectedIndex(), shown);
    QCOMPARE(nd.count(), noData ? 1 : 0);
    QCOMPARE(writes.count(), 0u);
    // The load never writes, not even to tidy a value such as 7 or "Mentor".
    QCOMPARE(fx::cell("Idea", "popProtagonistOrigin", idea), stored);
}

void TestBoundControls::radioGroupClickWritesAndClearWritesNothing()
{
    IdeaPanel p;
    p.panel.DisplayVLMData();
    QSignalSpy sel(p.popProtagonistOrigin, &vlmRadioGroup::SelectionChanged);
    fx::Writes writes;
    // A click is the writer's choice: one write, one SelectionChanged, and 0 stored.
    fx::clickRadio(p.popProtagonistOrigin->button(0));
    QCOMPARE(writes.count(), 1u);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(fx::cell("Idea", "popProtagonistOrigin", idea).toInt(), 0);

    QSignalSpy nd(p.popProtagonistOrigin, &vlmRadioGroup::NoData);
    // ClearVLMFields empties the radio group without NoData and without writing; the row keeps 0.
    p.panel.ClearVLMFields();
    QCOMPARE(p.popProtagonistOrigin->SelectedIndex(), -1);
    QCOMPARE(nd.count(), 0);
    QCOMPARE(writes.count(), 1u);
    QCOMPARE(fx::cell("Idea", "popProtagonistOrigin", idea).toInt(), 0);
    // The popup keeps its selection through ClearVLMFields.
    QCOMPARE(p.povIDPerson->currentIndex(), 2);
}

void TestBoundControls::popupTags_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<qint64>>("tags");
    // A first row containing "--" anywhere takes tag 0 and the others count from 1; without it the
    // first row takes tag 1; no rows give no tags.
    QTest::newRow("placeholder first") << QStringList{"-- Please select --", "Causal", "Coincidental"}
                                       << QList<qint64>{0, 1, 2};
    QTest::newRow("placeholder mark inside") << QStringList{"Pick -- one", "A"} << QList<qint64>{0, 1};
    QTest::newRow("no placeholder") << QStringList{"Causal", "Coincidental"} << QList<qint64>{1, 2};
    QTest::newRow("no rows") << QStringList{} << QList<qint64>{};
}

void TestBoundControls::popupTags()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, tags);
    vlmPopup pop(QStringLiteral("fcincitingincidentcategory"), QStringLiteral("Scenes"), rows);
    QSignalSpy opening(&pop, &vlmPopup::Opening);
    // Opening twice emits Opening once, so the rows are tagged only once.
    pop.Event_Opening();
    pop.Event_Opening();
    QCOMPARE(opening.count(), 1);
    // Filling the rows selects none of them.
    QCOMPARE(pop.currentIndex(), -1);
    QList<qint64> got;
    for (int i = 0; i < pop.count(); ++i)
        got << pop.RowTag(i);
    QCOMPARE(got, tags);
}

void TestBoundControls::popupLoadSelectsTagWithoutWriting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("second choice") << QVariant(2) << 2;
    QTest::newRow("placeholder") << QVariant(0) << 0;
    QTest::newRow("NULL") << QVariant() << 0;
    QTest::newRow("unknown value") << QVariant(7) << -1;
}

void TestBoundControls::popupLoadSelectsTagWithoutWriting()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("povIDPerson"), idea, stored);
    IdeaPanel p;
    // Shows row 1 without storing it, so the load must move away from it when the stored value
    // differs.
    p.povIDPerson->ClearField(1); // shown before the load, not stored
    bool flagDuringEvent = false;
    QSignalSpy sel(p.povIDPerson, &vlmPopup::SelectionChanged);
    // Records displayData at the moment SelectionChanged fires: it must be set during the load and
    // cleared after it.
    connect(p.povIDPerson, &vlmPopup::SelectionChanged, p.povIDPerson,
            [&] { flagDuringEvent = p.povIDPerson->displayData; });
    fx::Writes writes;
    p.povIDPerson->dbDisplayData();
    QCOMPARE(p.povIDPerson->currentIndex(), shown);
    // The load emits exactly one SelectionChanged, even for the placeholder or an unknown value.
    QCOMPARE(sel.count(), 1);
    QVERIFY(flagDuringEvent);
    QVERIFY(!p.povIDPerson->displayData);
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(fx::cell("Idea", "povIDPerson", idea), stored);

    // The writer's choice is written: the placeholder stores 0.
    p.povIDPerson->setCurrentIndex(shown == 0 ? 1 : 0);
    // One write; the value is the row's tag, which here equals the row number, so choosing the
    // placeholder stores 0.
    QCOMPARE(writes.count(), 1u);
    QCOMPARE(fx::cell("Idea", "povIDPerson", idea).toInt(), shown == 0 ? 1 : 0);
}

void TestBoundControls::fillingAPopupNeverWrites()
{
    IdeaPanel p;
    // A popup with no rows yet, added to the panel besides the four controls.
    auto* pov = new vlmPopup(QStringLiteral("povIDTense"), QStringLiteral("Idea"), {}, &p.panel);
    pov->Event_Opening();
    p.panel.DisplayVLMData(); // bound to the project, nothing to select yet
    QSignalSpy sel(pov, &vlmPopup::SelectionChanged);
    fx::Writes writes;
    // Rows added by the host, with the reference ids as tags, as Qt's
    // addItem would select the first of them.
    pov->AddRow(QStringLiteral("Present"), 31);
    // A row added with Qt's own call, with the tag passed as item data; Future is added without a
    // tag.
    pov->addItem(QStringLiteral("Past"), QVariant(qint64(32)));
    pov->addItems({QStringLiteral("Future")});
    // Qt's combo box would select the first added row, but the popup stays at -1: no
    // SelectionChanged and no write.
    QCOMPARE(pov->currentIndex(), -1);
    QCOMPARE(sel.count(), 0);
    QCOMPARE(writes.count(), 0u);
    // Choosing Past stores its tag 32, not the row number 1.
    pov->setCurrentIndex(1);
    QCOMPARE(fx::cell("Idea", "povIDTense", idea).toInt(), 32);
}

void TestBoundControls::popupSelectedByProgramWritesTheCurrentRow()
{
    // A scene panel's climax popup: the panel rebuilds it and selects the
    // stored code by program, without displayData, as a choice that is
    // written back to the current scene.
    vlmContainer panel;
    auto* climax = new vlmPopup(QStringLiteral("fcclimax"), QStringLiteral("Scenes"), {}, &panel);
    climax->Event_Opening();
    // Clears and refills the popup with signals blocked, so none of that reaches the binding, then
    // selects the current scene's stored code with signals on, the way a panel does by program.
    const auto rebuild = [climax] {
        {
            const QSignalBlocker quiet(climax);
            climax->clear();
            climax->AddRow(QStringLiteral("-- Please select --"), 0);
            climax->AddRow(QStringLiteral("fight"), 1);
            climax->AddRow(QStringLiteral("flee"), 2);
            climax->setCurrentIndex(-1);
        }
        const qint64 code =
            fx::cell(QStringLiteral("Scenes"), QStringLiteral("fcclimax"), Globals::vlm->CurrentSceneID).toLongLong();
        // FindRowByTag turns the code into a row: scene one's code 1 gives row 1.
        climax->setCurrentIndex(vlmPopup::FindRowByTag(climax, code));
    };
    const qint64 one = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"), QStringLiteral("one"));
    const qint64 two = fx::addRow(QStringLiteral("Scenes"), QStringLiteral("caption"), QStringLiteral("two"));
    fx::setCell(QStringLiteral("Scenes"), QStringLiteral("fcclimax"), one, 1);
    fx::setCell(QStringLiteral("Scenes"), QStringLiteral("fcclimax"), two, 2);
    Globals::vlm->CurrentSceneID = one;
    rebuild();
    panel.DisplayVLMData();
    // Scene one's code 1 is shown as row 1.
    QCOMPARE(climax->currentIndex(), 1);

    // This window picks scene two: the rebuild selects its code before the
    // panel reloads. Scene one keeps its decision.
    Globals::vlm->CurrentSceneID = two;
    rebuild();
    // The program selection of row 2 goes to scene two, the current row, which already holds 2;
    // scene one keeps 1.
    QCOMPARE(climax->currentIndex(), 2);
    QCOMPARE(fx::cell("Scenes", "fcclimax", one).toInt(), 1);
    QCOMPARE(fx::cell("Scenes", "fcclimax", two).toInt(), 2);
    panel.DisplayVLMData();

    // Without a current scene a program selection writes nowhere.
    Globals::vlm->CurrentSceneID = 0;
    // No current scene: the program selection of the placeholder changes neither row.
    climax->setCurrentIndex(0);
    QCOMPARE(fx::cell("Scenes", "fcclimax", two).toInt(), 2);
    QCOMPARE(fx::cell("Scenes", "fcclimax", one).toInt(), 1);

    // The writer's choice in a window that shows scene one while another
    // window has made scene two current goes to scene one.
    Globals::vlm->CurrentSceneID = one;
    // Loaded on scene one, then another window makes scene two current without a reload.
    panel.DisplayVLMData();
    Globals::vlm->CurrentSceneID = two;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    climax->setFocus();
    // The key moves from row 1 to row 2; the writer's choice goes to scene one, the row the
    // control shows, not to the current scene.
    QTest::keyClick(climax, Qt::Key_Down);
    QCOMPARE(climax->currentIndex(), 2);
    QCOMPARE(fx::cell("Scenes", "fcclimax", one).toInt(), 2);
    QCOMPARE(fx::cell("Scenes", "fcclimax", two).toInt(), 2);
    // Resets scene one in the database so the choice from the list below is seen to change it.
    fx::setCell(QStringLiteral("Scenes"), QStringLiteral("fcclimax"), one, 0);
    // Chosen from the open list as well.
    climax->showPopup();
    QAbstractItemView* list = climax->view();
    // Highlights row 1 in the open list; Return chooses it, and scene one stores 1 while scene two
    // keeps 2.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(climax->currentIndex(), 1);
    QCOMPARE(fx::cell("Scenes", "fcclimax", one).toInt(), 1);
    QCOMPARE(fx::cell("Scenes", "fcclimax", two).toInt(), 2);
}

void TestBoundControls::valenceTagsArePointsOrIds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("stored");
    // Build-up items store points: row 6 stores 3 and row 1 stores -3; the break-down tables store
    // the row's id, and the placeholder always stores 0.
    QTest::newRow("build-up stores points") << "BeatsValenceItems"
                                            << "ExternalSourceEnabling" << 6 << qint64(3);
    QTest::newRow("negative points") << "BeatsValenceItems"
                                     << "ExternalSourceEnabling" << 1 << qint64(-3);
    QTest::newRow("reaction time stores id") << "BreakDownReactionTime"
                                             << "BDRTNovFreeze" << 2 << qint64(2);
    QTest::newRow("dwell time stores id") << "BreakDownDwellTime"
                                          << "BDDTNovFreeze" << 5 << qint64(5);
    QTest::newRow("placeholder stores 0") << "BreakDownDwellTime"
                                          << "BDDTNovFreeze" << 0 << qint64(0);
}

void TestBoundControls::valenceTagsArePointsOrIds()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, row);
    QFETCH(qint64, stored);
    // An avatar of the idea, holding 2 in the column under test, made current so the member binds
    // to it.
    const qint64 avatar = fx::addRow(QStringLiteral("Avatar"), QStringLiteral("Idea_id"), idea);
    fx::setCell(QStringLiteral("Avatar"), column, avatar, 2);
    Globals::vlm->CurrentAvatarID = avatar;

    vlmContainer panel;
    // A member at index 0 of its array; the object name below names the array.
    auto* pop = new popValence(&panel, 0);
    pop->setObjectName(QStringLiteral("Member"));
    pop->vlmTable = QStringLiteral("Avatar");
    pop->vlmFldName = column;
    // Names the table the member's rows are read from.
    pop->TableItemValues = table;
    fx::Writes writes;
    // Opening fills the rows: "-- Select --" with tag 0, selected, and a Description containing
    // "@value".
    pop->Event_Opening();
    QCOMPARE(pop->itemText(0), QStringLiteral("-- Select --"));
    QCOMPARE(pop->RowTag(0), 0);
    QCOMPARE(pop->currentIndex(), 0);
    QVERIFY(pop->Description.contains(QLatin1String("@value")));
    // The load writes nothing and selects the row whose tag is the stored 2.
    panel.DisplayVLMData();
    QCOMPARE(writes.count(), 0u);
    QCOMPARE(pop->RowTag(pop->currentIndex()), 2);

    // The chosen row stores the value from the data row, without any message.
    pop->setCurrentIndex(row);
    QCOMPARE(fx::cell("Avatar", column, avatar).toLongLong(), stored);
    QCOMPARE(env->modal.records.size(), 0);
}

void TestBoundControls::valenceRefusesADuplicateWithinItsArray()
{
    const qint64 avatar = fx::addRow(QStringLiteral("Avatar"), QStringLiteral("Idea_id"), idea);
    Globals::vlm->CurrentAvatarID = avatar;
    const QStringList columns{"ExternalSourceEnabling", "ExternalSourceRedirecting", "ExternalSourceDefeating"};
    // Builds one array: three members sharing one object name, indices 0 to 2, each bound to its
    // own column.
    auto makeArray = [&](QWidget* parent, const QString& name) {
        QList<popValence*> members;
        for (int i = 0; i < 3; ++i) {
            auto* m = new popValence(parent, i);
            m->setObjectName(name);
            m->vlmTable = QStringLiteral("Avatar");
            m->vlmFldName = columns[i];
            members << m;
        }
        return members;
    };
    vlmContainer panel;
    const QList<popValence*> ext = makeArray(&panel, QStringLiteral("ExternalSource"));
    // Another window on another avatar (a window on the same avatar shows
    // what this one stores, so its members conflict like these).
    const qint64 otherAvatar = fx::addRow(QStringLiteral("Avatar"), QStringLiteral("Idea_id"), idea);
    vlmContainer otherWindow;
    const QList<popValence*> elsewhere = makeArray(&otherWindow, QStringLiteral("ExternalSource"));
    // The other window's members read their row from the second avatar.
    for (popValence* m : elsewhere)
        m->rowSource = [otherAvatar] { return otherAvatar; };
    panel.DisplayVLMData();
    otherWindow.DisplayVLMData();

    ext[0]->setCurrentIndex(6);       // "Strongly positive", 3 points
    elsewhere[1]->setCurrentIndex(6); // another panel: no conflict
    // The same row in a member of another window's array raises no message.
    QVERIFY(env->modal.messages().isEmpty());

    QSignalSpy sel(ext[1], &vlmPopup::SelectionChanged);
    env->modal.expectBoxes(1);
    // The same value in another member of this array is refused with one message: the member goes
    // back to "-- Select --", its column stays 0, and the first member keeps its 3.
    ext[1]->setCurrentIndex(6);
    QCOMPARE(env->modal.messages(),
             QStringList{QStringLiteral("This value is already in use. Please use another value.")});
    QCOMPARE(ext[1]->currentIndex(), 0);
    QCOMPARE(fx::cell("Avatar", "ExternalSourceRedirecting", avatar).toInt(), 0);
    QCOMPARE(ext[0]->currentIndex(), 6);
    QCOMPARE(fx::cell("Avatar", "ExternalSourceEnabling", avatar).toInt(), 3);
    QCOMPARE(sel.count(), 2); // the reset to "-- Select --", then the writer's row

    // Another value is accepted; a reload of repeated stored values shows them without a message.
    ext[1]->setCurrentIndex(5);
    QCOMPARE(fx::cell("Avatar", "ExternalSourceRedirecting", avatar).toInt(), 2);
    // A repeated value is written straight into the row; the reload shows it at row 6 without a
    // message, so only the writer's choice is checked.
    fx::setCell(QStringLiteral("Avatar"), QStringLiteral("ExternalSourceRedirecting"), avatar, 3);
    env->modal.clear();
    panel.DisplayVLMData();
    QCOMPARE(ext[1]->currentIndex(), 6);
    QVERIFY(env->modal.messages().isEmpty());
}

void TestBoundControls::valenceForgetsClosedPanels()
{
    const qint64 avatar = fx::addRow(QStringLiteral("Avatar"), QStringLiteral("Idea_id"), idea);
    Globals::vlm->CurrentAvatarID = avatar;
    vlmContainer panel;
    // Makes a member of one array on the panel with the given index and column.
    auto member = [&](int index, const char* column) {
        auto* m = new popValence(&panel, index);
        m->setObjectName(QStringLiteral("ExternalSource"));
        m->vlmTable = QStringLiteral("Avatar");
        m->vlmFldName = QLatin1String(column);
        return m;
    };
    popValence* gone = member(0, "ExternalSourceEnabling");
    popValence* kept = member(1, "ExternalSourceRedirecting");
    panel.DisplayVLMData();
    // The first member takes row 6 (3 points), then is deleted.
    gone->setCurrentIndex(6);
    delete gone; // its panel part closed; the list must not keep it

    // The same row in the remaining member raises no message and stores 3, so the deleted member
    // no longer counts as a conflict.
    kept->setCurrentIndex(6);
    QCOMPARE(env->modal.messages(), QStringList());
    QCOMPARE(fx::cell("Avatar", "ExternalSourceRedirecting", avatar).toInt(), 3);

    // A new member opening drops the closed ones from the list.
    popValence* later = member(2, "ExternalSourceDefeating");
    // After a new member opens, every entry the shared list returns is non-null.
    later->Event_Opening();
    for (const auto& p : popValence::pop())
        QVERIFY(!p.isNull());
}

void TestBoundControls::containerWalksOwnControlsOnly()
{
    vlmContainer panel;
    auto* tabs = new QTabWidget(&panel);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    tabs->addTab(page1, QStringLiteral("One"));
    tabs->addTab(page2, QStringLiteral("Two"));
    auto* group = new QGroupBox(page2);
    // A field on the second tab, inside a group box, so it is not visible when the panel shows.
    auto* hidden = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"), group);
    // A panel embedded in this one loads its own controls.
    auto* embedded = new vlmContainer(page1);
    // A field inside the embedded container rather than in this panel's own controls.
    auto* inner = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"), embedded);
    panel.show();
    QVERIFY(!hidden->isVisible());

    fx::Writes writes;
    // The load reaches the field on the unshown tab, but not the one inside the embedded
    // container, which stays empty; nothing is written.
    panel.DisplayVLMData();
    QCOMPARE(hidden->text(), QStringLiteral("First idea"));
    QCOMPARE(inner->text(), QString());
    QCOMPARE(writes.count(), 0u);

    vlmContainer empty;
    // A container with no controls can load and clear without any write.
    empty.DisplayVLMData();
    empty.ClearVLMFields();
    QCOMPARE(writes.count(), 0u);
}

void TestBoundControls::labelShowsColumnAndNeverWrites()
{
    vlmContainer panel;
    auto* label = new vlmLabel(QStringLiteral("popDFPQuestion"), QStringLiteral("Idea"), &panel);
    // On NoData the handler puts a message in the label, as a host does for an empty column.
    connect(label, &vlmLabel::NoData, label,
            [label] { label->setText(QStringLiteral("No Double Factor Problem defined. Please visit POP.")); });
    fx::Writes writes;
    // The column is empty, so the load shows the handler's message.
    panel.DisplayVLMData();
    QCOMPARE(label->text(), QStringLiteral("No Double Factor Problem defined. Please visit POP."));
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("popDFPQuestion"), idea, QStringLiteral("Why?"));
    // With a value stored, the reload shows it.
    panel.DisplayVLMData();
    QCOMPARE(label->text(), QStringLiteral("Why?"));
    // ClearVLMFields leaves the label's text, and the label never writes.
    panel.ClearVLMFields();
    QCOMPARE(label->text(), QStringLiteral("Why?"));
    QCOMPARE(writes.count(), 0u);
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class sits in this file.
QTEST_MAIN(TestBoundControls)
#include "test_boundcontrols.moc"
