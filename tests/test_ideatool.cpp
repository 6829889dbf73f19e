// The Idea tool driven through its window over a fresh database: adding,
// loading, updating and deleting ideas, the list and its search, the
// current-project mark and the state object, the Story and Premise fields,
// the help keys, the export and import buttons, the target-idea dialog, and
// the question about the plot page's edits not yet stored on every way out
// of the form (the window closed, Quit, another idea chosen in the list).

#include "boundsql.h"
#include "clicklabel.h"
#include "cthtml.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "database.h"
#include "dlgchooseidea.h"
#include "globals.h"
#include "ideaexchange.h"
#include "menubar.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "widea.h"
#include "wstart.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using fx::answerNamed;
using fx::click;
using fx::clickRow;
using fx::db;
using fx::makeCurrent;
using fx::retype;
using fx::type;
using fx::typeInto;

namespace {

// An Idea row as a fixture; a missing value is stored as NULL.
qint64 insertIdea(const QVariant& title, const QVariant& whatif, const QVariant& incident = QString(),
                  const QVariant& protagonist = QString(), const QVariant& created = QVariant(),
                  const QVariant& modified = QVariant(), int current = 0)
{
    // The seven values bind by position to the seven columns; the default QVariant() for created
    // and modified goes in without a value, so rows added without dates show empty date cells.
    const bool ok = db().exec(QStringLiteral("INSERT INTO Idea (title, whatif, incitingincident, protagonist, created, "
                                             "modified, currentproject) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {title, whatif, incident, protagonist, created, modified, current});
    // Returns 0 when the insert fails. The row id is read right after this statement, before any
    // other, so it belongs to this insert.
    return ok ? db().lastInsertRowId() : 0;
}

QString cell(qint64 id, const char* column)
{
    // A NULL column comes back as an empty QString through QVariant::toString(). Tests can
    // therefore compare a never-written column with QString(), as the search test does with
    // "modified".
    return fx::cell(QStringLiteral("Idea"), QString::fromLatin1(column), id).toString();
}

qint64 count(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = db().select(sql, params);
    // -1 when the query fails or returns no row. A broken statement cannot pass for a real count
    // of 0, so checks like "nothing was stored" fail loudly instead.
    return r.ok && !r.isEmpty() ? r.rows.first().first().toLongLong() : -1;
}

QList<qint64> flaggedIds()
{
    QList<qint64> out;
    // Ordering by id keeps the result stable. Tests compare it with a one-element or empty list,
    // which checks that at most one idea carries the current-project mark.
    const QueryResult r = db().select(QStringLiteral("SELECT id FROM Idea WHERE currentproject=1 ORDER BY id"));
    for (int i = 0; i < r.size(); ++i)
        out << r.integer(i, QStringLiteral("id"));
    return out;
}

// Writes the exchange file of an idea; the bytes, empty on failure.
QByteArray writeExchangeFile(const QString& path, qint64 id)
{
    // Builds the bytes from the stored row, not from any form. An empty result or a failed write
    // both return an empty array, which callers check with QVERIFY before using the file.
    const QByteArray bytes = IdeaExchange::BuildIdeaExchange(db(), id, nullptr);
    if (bytes.isEmpty() || !fx::writeFile(path, bytes))
        return {};
    return bytes;
}

qint64 stateProject()
{
    // -1 when no state object exists. A test expecting 0 ("no current project") then fails instead
    // of passing by accident.
    return Globals::vlm ? Globals::vlm->CurrentProjectID : -1;
}

// An Idea window opened the way the start window's tile opens it.
struct IdeaWindow {
    // Declared first because members are built in declaration order, and w is opened through this
    // fixture in the initialiser list.
    ToolWindowFixture windows;
    wIdea* w = nullptr;
    // The same object as w, held as a QWidget for close() calls and QPointer guards in the tests.
    QWidget* window = nullptr;
    ctIdea* panel = nullptr;
    // Stays false when the tool does not open. Each test checks it before touching panel, which is
    // still null in that case.
    bool exposed = false;

    IdeaWindow() : w(windows.open<wIdea>()), window(w)
    {
        // Leaves panel null and exposed false, so the test's QVERIFY(win.exposed) stops it before
        // any dereference.
        if (!w)
            return;
        panel = w->ctIdea1;
        exposed = true;
    }

    // The tree widget inside the panel's list control; rows carry the idea id in column 0 under
    // Qt::UserRole.
    QTreeWidget* list() const { return panel->ctLBIdeas1->lbIdea; }

    QTreeWidgetItem* row(qint64 id) const { return fx::rowOf(list(), id); }

    // Ids in display order, read from each top-level row's Qt::UserRole data. Tests compare this
    // list with expected orders such as title order after an update.
    QList<qint64> listedIds() const
    {
        QList<qint64> out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
        return out;
    }

    // A Control-click on the selected row clears the selection. The tests use this to reach the
    // "selection cleared" path.
    bool select(qint64 id, Qt::KeyboardModifiers modifiers = {}) const { return clickRow(list(), id, modifiers); }

    void showPage(int index) const { fx::showPage(panel->tpIdea, index); }

    // Every field is retyped, so the empty defaults clear the incident and protagonist rather than
    // leaving what was there.
    void fillPlot(const QString& title, const QString& whatif, const QString& incident = QString(),
                  const QString& protagonist = QString()) const
    {
        retype(panel->IdeaWhatIf, whatif);
        retype(panel->IdeaIncitingIncident, incident);
        retype(panel->IdeaProtagonist, protagonist);
        retype(panel->IdeaWorkingTitle, title);
    }

    // All markers must hold together: id 0, the "New idea" caption, Add!/Import Idea captions,
    // hidden Delete, empty title and what-if, unticked box and empty label. Cancel's visibility is
    // left out because it differs after Update! and is checked separately.
    bool inNewIdeaState() const
    {
        return panel->idIdea == 0 && panel->gbIdea->title() == QLatin1String("New idea") &&
               panel->btnAction->text() == QLatin1String("Add!") &&
               panel->btnImportExport->text() == QLatin1String("Import Idea") && panel->btnDelete->isHidden() &&
               panel->IdeaWorkingTitle->text().isEmpty() && panel->IdeaWhatIf->toPlainText().isEmpty() &&
               !panel->IdeaCurrentProject->isChecked() && panel->lblLastModified->text().isEmpty();
    }
};

// One idea with a scene and its turning point, an avatar and its archetype.
struct IdeaWithChildren {
    // Each stays 0 when its insert fails. Each child insert uses the id before it, so a failure
    // early in the chain makes later rows point at 0.
    qint64 idea = 0, scene = 0, tppc = 0, avatar = 0, archetype = 0;
};
// Builds a small tree: Scenes.Idea_id points at the idea, TPPC.Scenes_id at the scene,
// Avatar.Idea_id at the idea, AvatarArchetype.Avatar_id at the avatar. The delete test checks that
// the whole tree goes.
IdeaWithChildren insertWithChildren(const QString& title)
{
    IdeaWithChildren r;
    r.idea = insertIdea(title, QStringLiteral("what if"));
    if (db().exec(QStringLiteral("INSERT INTO Scenes (Idea_id, caption) VALUES (?, 'scene')"), {r.idea}))
        r.scene = db().lastInsertRowId();
    if (db().exec(QStringLiteral("INSERT INTO TPPC (Scenes_id, tppcevent) VALUES (?, 'event')"), {r.scene}))
        r.tppc = db().lastInsertRowId();
    if (db().exec(QStringLiteral("INSERT INTO Avatar (Idea_id, AvatarName) VALUES (?, 'Ann')"), {r.idea}))
        r.avatar = db().lastInsertRowId();
    if (db().exec(QStringLiteral("INSERT INTO AvatarArchetype (Avatar_id, category) VALUES (?, 'Gift')"), {r.avatar}))
        r.archetype = db().lastInsertRowId();
    return r;
}

QString todayDots()
{
    // The dd.MM.yyyy form the list uses for dates; for example, a stored 2023-03-02 shows as
    // 02.03.2023. Rows written today are compared with this.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Anchored at both ends, so only the exact "yyyy-MM-dd HH:mm:ss" shape matches, as in "2020-01-02
// 03:04:05"; a 'T' separator or fractional seconds fail.
const QRegularExpression kStoredTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));

// The question about the form's edits, and the form's own missing-field message.
const QString kAskIdea = QStringLiteral("Save the changes to this idea?");
// The same text the messages test uses for its incomplete-save rows. The way-out tests expect it
// after the question when Save meets an empty field.
const QString kIncomplete = QStringLiteral("Please complete data before saving!");

// The id of the one row the list selects; 0 for none.
qint64 selectedId(const QTreeWidget* list)
{
    // More than one selected row gives -1, so a test expecting one id or 0 fails on a
    // multi-selection.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.size() != 1)
        return selected.isEmpty() ? 0 : -1;
    return selected.first()->data(0, Qt::UserRole).toLongLong();
}

// Checks that the writer was asked once about the form's edits, first,
// with Save, Discard and Cancel.
bool askedOnceAboutTheIdea(const RecordingModal& modal)
{
    // The question must appear exactly once among all messages, and the first dialog spec recorded
    // must be that question. Any dialog shown before it makes this false.
    if (modal.messages().count(kAskIdea) != 1 || modal.dialogSpecs.isEmpty())
        return false;
    const MessageDialogSpec& spec = modal.dialogSpecs.first();
    // The explanation names every field whose edits count (what-if, incident, protagonist, title,
    // current project). Save is the action button, Discard the alternate, and Cancel must be
    // visible.
    return spec.message == kAskIdea &&
           spec.explanation ==
               QLatin1String("What-if, inciting incident, protagonist, title or current project changed and are not "
                             "stored yet.") &&
           spec.actionCaption == QLatin1String("Save") && spec.alternateCaption == QLatin1String("Discard") &&
           spec.cancelVisible;
}

} // namespace

class TestIdeaTool : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; the tools must be registered before any window can be opened
    // through the fixture.
    void initTestCase();
    // Runs before every test function and before every data row. Each row therefore gets its own
    // fresh database and modal recorder.
    void init();
    void cleanup();

    void windowOpensInNewIdeaState();
    void addStoresTypedIdea();
    void selectionLoadsIdea_data();
    void selectionLoadsIdea();
    void updateKeepsCreatedAndCancelHides();
    void deleteAsksFirstAndTakesChildren();
    void failedSaveKeepsTypedText_data();
    void failedSaveKeepsTypedText();
    void listOrderAndDates();
    void search_data();
    void search();
    void messages_data();
    void messages();
    void oneCurrentProjectAfterEachPath_data();
    void oneCurrentProjectAfterEachPath();
    void storyAndPremiseWriteTheShownIdea();
    void helpKeysFollowThePages();
    void exportAndImportButtons();
    void targetIdeaDialog_data();
    void targetIdeaDialog();
    void everyWayOutAsksAboutEdits_data();
    void everyWayOutAsksAboutEdits();
    void saveWithFieldMissingKeepsTheFormOpen_data();
    void saveWithFieldMissingKeepsTheFormOpen();
    void newIdeaTypedAsksOnTheWayOut_data();
    void newIdeaTypedAsksOnTheWayOut();
    void onlyEditsAreAskedAbout_data();
    void onlyEditsAreAskedAbout();
    void searchAndTheShownIdeaKeepTheEdits();
    void projectSwitchLeavesTheForm();
    void ideaDeletedElsewhereKeepsEditsAsNewIdea();

private:
    std::unique_ptr<TestEnv> env;
};

void TestIdeaTool::initTestCase()
{
    registerAllTools();
    QVERIFY(Registry::tool(QStringLiteral("wIdea")));
}

void TestIdeaTool::init()
{
    // A new environment per row, so ids, the current-project mark and queued dialog answers never
    // carry over between rows.
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    // The table must start empty; the tests rely on counts such as 1 or 2 meaning only the rows
    // they inserted themselves.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 0);
}

void TestIdeaTool::cleanup()
{
    // The IdeaWindow locals are already destroyed by now, since they go out of scope at the end of
    // the test function.
    env.reset();
}

void TestIdeaTool::windowOpensInNewIdeaState()
{
    // One stored idea, so the check below shows that the list fills itself at opening without
    // selecting it.
    const qint64 a = insertIdea(QStringLiteral("Anchor"), QStringLiteral("what if"));
    IdeaWindow win;
    QVERIFY(win.exposed);
    QCOMPARE(win.window->windowTitle(), QStringLiteral("Vellumory: Idea"));
    // The window opens at its minimum size; the resize below measures growth from this size.
    QCOMPARE(win.window->minimumSize(), QSize(1280, 720));
    QCOMPARE(win.panel->geometry(), QRect(20, 20, 764, 680));
    QCOMPARE(win.w->ctHTML1->geometry(), QRect(796, 20, 465, 676));
    QVERIFY(win.inNewIdeaState());
    QVERIFY(win.panel->btnCancel->isHidden());
    QCOMPARE(win.panel->tpIdea->currentIndex(), 0);
    QStringList pages;
    for (int i = 0; i < win.panel->tpIdea->count(); ++i)
        pages << win.panel->tpIdea->tabText(i);
    QCOMPARE(pages, (QStringList{"Plot", "Story", "Premise"}));
    // The list filled itself; nothing is selected and nothing was asked.
    QCOMPARE(win.listedIds(), QList<qint64>{a});
    QVERIFY(win.list()->selectedItems().isEmpty());
    QVERIFY(env->modal.records.isEmpty());
    // Story and Premise are not filled at opening.
    QVERIFY(win.panel->storyPassion->toPlainText().isEmpty());
    // Row id 0 means the Story field is bound to no idea yet, which is why typing there later
    // stores nothing.
    QCOMPARE(win.panel->storyPassion->boundRowId(), 0);

    // The grown window keeps the editor at the bottom and grows the list.
    win.window->resize(1400, 900);
    QCOMPARE(win.panel->height(), 860);
    // bottom() is y + height - 1, so the group box ends two pixels short of the panel's 860-pixel
    // height, staying anchored to the bottom.
    QCOMPARE(win.panel->gbIdea->geometry().bottom(), 860 - 2 - 1);
    // Only the list grows in height; the editor below keeps its size and moves down.
    QCOMPARE(win.panel->ctLBIdeas1->height(), 160 + 160);
    QCOMPARE(win.w->ctHTML1->geometry(), QRect(796, 20, 465 + 120, 676 + 180));
}

void TestIdeaTool::addStoresTypedIdea()
{
    IdeaWindow win;
    QVERIFY(win.exposed);
    // Blanks and line ends are content and are stored as typed.
    win.fillPlot(QStringLiteral("  Lighthouse "), QStringLiteral("a keeper finds\na letter"),
                 QStringLiteral("the storm"), QStringLiteral("to deliver it"));
    // Add! with both required fields filled shows no box at all, as the next check confirms.
    click(win.panel->btnAction);

    QVERIFY(env->modal.records.isEmpty());
    const QueryResult r = db().select(QStringLiteral("SELECT * FROM Idea"));
    QCOMPARE(r.size(), 1);
    const qint64 id = r.integer(0, "id");
    QCOMPARE(r.text(0, "title"), QStringLiteral("  Lighthouse "));
    QCOMPARE(r.text(0, "whatif"), QStringLiteral("a keeper finds\na letter"));
    QCOMPARE(r.text(0, "incitingincident"), QStringLiteral("the storm"));
    QCOMPARE(r.text(0, "protagonist"), QStringLiteral("to deliver it"));
    QVERIFY(kStoredTime.match(r.text(0, "created")).hasMatch());
    // On an add, modified starts equal to created; an update later changes only modified.
    QCOMPARE(r.text(0, "modified"), r.text(0, "created"));
    QCOMPARE(r.integer(0, "currentproject"), 0);

    // The editor is reset and the list shows the new idea, not selected.
    QVERIFY(win.inNewIdeaState());
    QCOMPARE(win.listedIds(), QList<qint64>{id});
    QTreeWidgetItem* item = win.row(id);
    QCOMPARE(item->text(0), QStringLiteral("  Lighthouse "));
    QCOMPARE(item->text(1), QStringLiteral("a keeper finds\na letter"));
    // Both date columns show today's date in dd.MM.yyyy form, converted from the stored yyyy-MM-dd
    // value.
    QCOMPARE(item->text(2), todayDots());
    QCOMPARE(item->text(3), todayDots());
    QVERIFY(win.list()->selectedItems().isEmpty());

    // Return in the title field presses the default button.
    win.fillPlot(QStringLiteral("Second"), QStringLiteral("what if"));
    // Return in the title field presses the default button, Add! here; the second row proves it
    // stored and reset the form.
    QTest::keyClick(win.panel->IdeaWorkingTitle, Qt::Key_Return);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 2);
    QVERIFY(win.inNewIdeaState());
}

void TestIdeaTool::selectionLoadsIdea_data()
{
    // The six values match the six columns of the INSERT in the test. The label is the part of the
    // status text after the id.
    QTest::addColumn<QVariantList>("values"); // title, whatif, incident, protagonist, modified, current
    QTest::addColumn<QString>("label");
    // A stored "2023-03-02 14:05:09" is shown as "02.03.2023 14:05": the date is reordered and the
    // seconds are dropped.
    QTest::newRow("full row") << QVariantList{"Orchard",   "apples speak",        "a storm",
                                              "to listen", "2023-03-02 14:05:09", 1}
                              << QStringLiteral(", last modified: 02.03.2023 14:05");
    QTest::newRow("an ampersand in the title")
        << QVariantList{"Tom & Jerry", "a chase", "", "", QVariant(), 0} << QStringLiteral(", last modified: ");
    // Every column NULL, currentproject too: the fields load empty, toInt() gives 0 so the box
    // stays unticked, and the label ends after "last modified: ".
    QTest::newRow("empty columns") << QVariantList{QVariant(), QVariant(), QVariant(),
                                                   QVariant(), QVariant(), QVariant()}
                                   << QStringLiteral(", last modified: ");
}

void TestIdeaTool::selectionLoadsIdea()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, label);
    // Inserted directly because this column list has no created column, unlike insertIdea.
    QVERIFY(db().exec(QStringLiteral("INSERT INTO Idea (title, whatif, incitingincident, protagonist, modified, "
                                     "currentproject) VALUES (?, ?, ?, ?, ?, ?)"),
                      values));
    const qint64 id = db().lastInsertRowId();
    IdeaWindow win;
    QVERIFY(win.exposed);
    QVERIFY(win.select(id));

    QCOMPARE(win.panel->idIdea, id);
    QCOMPARE(win.panel->IdeaWorkingTitle->text(), values[0].toString());
    QCOMPARE(win.panel->IdeaWhatIf->toPlainText(), values[1].toString());
    QCOMPARE(win.panel->IdeaIncitingIncident->toPlainText(), values[2].toString());
    QCOMPARE(win.panel->IdeaProtagonist->toPlainText(), values[3].toString());
    // The caption shows the title as written: an "&" is no keyboard mnemonic.
    const QString caption = win.panel->gbIdea->title();
    // An unescaped "&" would make the next letter a keyboard mnemonic and hide the ampersand. The
    // caption must carry no mnemonic at all.
    QVERIFY(QKeySequence::mnemonic(caption).isEmpty());
    // "Tom & Jerry" must appear as "Tom && Jerry" in the caption; turning "&&" back into "&" gives
    // the stored title.
    QCOMPARE(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")), values[0].toString());
    QCOMPARE(win.panel->IdeaCurrentProject->isChecked(), values[5].toInt() == 1);
    // For id 5 and the full row this reads "ID: 5, last modified: 02.03.2023 14:05".
    QCOMPARE(win.panel->lblLastModified->text(), QStringLiteral("ID: ") + QString::number(id) + label);
    QCOMPARE(win.panel->btnAction->text(), QStringLiteral("Update!"));
    QCOMPARE(win.panel->btnImportExport->text(), QStringLiteral("Export Idea"));
    QVERIFY(!win.panel->btnDelete->isHidden());
    QVERIFY(!win.panel->btnCancel->isHidden());
    QVERIFY(env->modal.records.isEmpty());

    // A cleared selection resets the editor; Cancel stays where it was.
    QVERIFY(win.select(id, Qt::ControlModifier));
    QVERIFY(win.list()->selectedItems().isEmpty());
    QVERIFY(win.inNewIdeaState());
    QVERIFY(!win.panel->btnCancel->isHidden());
}

void TestIdeaTool::updateKeepsCreatedAndCancelHides()
{
    // created and modified start equal, so the check below can show that only modified moved.
    const qint64 id = insertIdea("Draft", "what if", "incident", "goal", "2020-01-02 03:04:05", "2020-01-02 03:04:05");
    const qint64 other = insertIdea("Other", "x", "y", "z", "2020-01-01 00:00:00", "2020-01-01 00:00:00");
    IdeaWindow win;
    QVERIFY(win.exposed);
    QVERIFY(win.select(id));
    retype(win.panel->IdeaWorkingTitle, QStringLiteral("Final"));
    retype(win.panel->IdeaProtagonist, QStringLiteral("new goal"));
    click(win.panel->btnAction);

    QVERIFY(env->modal.records.isEmpty());
    QCOMPARE(cell(id, "title"), QStringLiteral("Final"));
    QCOMPARE(cell(id, "protagonist"), QStringLiteral("new goal"));
    QCOMPARE(cell(id, "created"), QStringLiteral("2020-01-02 03:04:05"));
    QVERIFY(kStoredTime.match(cell(id, "modified")).hasMatch());
    // The fixed-width yyyy-MM-dd HH:mm:ss form makes plain string comparison a time comparison.
    QVERIFY(cell(id, "modified") > QStringLiteral("2020-01-02 03:04:05"));
    // The other row's modified is unchanged, so the update touched only the shown row.
    QCOMPARE(cell(other, "modified"), QStringLiteral("2020-01-01 00:00:00"));
    // The list reloads in title order with the new date.
    QCOMPARE(win.listedIds(), (QList<qint64>{id, other}));
    QCOMPARE(win.row(id)->text(0), QStringLiteral("Final"));
    // The created column still shows the original 2020-01-02 as 02.01.2020; only the modified
    // column shows today.
    QCOMPARE(win.row(id)->text(2), QStringLiteral("02.01.2020"));
    QCOMPARE(win.row(id)->text(3), todayDots());

    // After the update Cancel is still shown; pressing it resets and hides it.
    QVERIFY(win.inNewIdeaState());
    // Update! resets the form but leaves Cancel shown; only pressing Cancel hides it again.
    QVERIFY(!win.panel->btnCancel->isHidden());
    click(win.panel->btnCancel);
    QVERIFY(win.inNewIdeaState());
    QVERIFY(win.panel->btnCancel->isHidden());
}

void TestIdeaTool::deleteAsksFirstAndTakesChildren()
{
    const IdeaWithChildren gone = insertWithChildren(QStringLiteral("Gone"));
    const IdeaWithChildren kept = insertWithChildren(QStringLiteral("Kept"));
    IdeaWindow win;
    QVERIFY(win.exposed);
    QVERIFY(win.select(gone.idea));

    // Cancelled: nothing changes.
    env->modal.answers << DialogButton::Cancel;
    click(win.panel->btnDelete);
    QCOMPARE(env->modal.records.size(), 1);
    const ModalRecord asked = env->modal.records.first();
    QCOMPARE(asked.message, QStringLiteral("Do you really want to delete this idea?"));
    QCOMPARE(asked.explanation, QStringLiteral("Deletion cannot be undone"));
    QCOMPARE(asked.button, QStringLiteral("Delete"));
    // Cancel must be offered and must be the default, so a stray Return answers the question
    // without deleting.
    QVERIFY(env->modal.dialogSpecs.first().cancelVisible);
    // Return never deletes: Cancel is the default button.
    QVERIFY(env->modal.dialogSpecs.first().cancelIsDefault);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 2);
    QCOMPARE(win.panel->idIdea, gone.idea);

    // Confirmed: the idea goes with its scenes, turning points, avatars and
    // archetypes; the other idea keeps all of its own.
    env->modal.records.clear();
    env->modal.answers << DialogButton::Action;
    click(win.panel->btnDelete);
    // Confirmation asks exactly once and shows no further box.
    QCOMPARE(env->modal.messages(), QStringList{"Do you really want to delete this idea?"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE id=?"), {gone.idea}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE id=?"), {gone.scene}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE id=?"), {gone.tppc}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Avatar WHERE id=?"), {gone.avatar}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AvatarArchetype WHERE id=?"), {gone.archetype}), 0);
    // The second idea's scene, turning point, avatar and archetype are all still there, so the
    // delete reached only the chosen tree.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE id=?"), {kept.scene}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE id=?"), {kept.tppc}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Avatar WHERE id=?"), {kept.avatar}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AvatarArchetype WHERE id=?"), {kept.archetype}), 1);
    // Enforcement is off again.
    QCOMPARE(count(QStringLiteral("PRAGMA foreign_keys")), 0);
    QVERIFY(win.inNewIdeaState());
    QCOMPARE(win.listedIds(), QList<qint64>{kept.idea});

    // A refused delete reports, switches enforcement off again and keeps
    // the panel and the list as they were.
    QVERIFY(win.select(kept.idea));
    // A TEMP trigger that aborts any DELETE on Idea with the text 'refused'. The tool must show
    // that text after "DB Error: ".
    QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuseDelete BEFORE DELETE ON Idea BEGIN "
                                     "SELECT RAISE(ABORT, 'refused'); END")));
    env->modal.records.clear();
    env->modal.answers << DialogButton::Action;
    // Allows the one error box that follows the answered question; an unannounced box would fail
    // the test.
    env->modal.expectBoxes(1);
    click(win.panel->btnDelete);
    QCOMPARE(env->modal.messages(), (QStringList{"Do you really want to delete this idea?", "DB Error: refused"}));
    // Even after the refused delete, enforcement reads 0 and the child rows stay.
    QCOMPARE(count(QStringLiteral("PRAGMA foreign_keys")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE id=?"), {kept.scene}), 1);
    // The panel still shows the kept idea and the list is unchanged, so the refusal did not reset
    // anything.
    QCOMPARE(win.panel->idIdea, kept.idea);
    QCOMPARE(win.listedIds(), QList<qint64>{kept.idea});
}

void TestIdeaTool::failedSaveKeepsTypedText_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("error");
    // Add! fails because of the insert trigger. The form must stay in its Add state with the typed
    // text.
    QTest::newRow("add refused") << false
                                 << "CREATE TEMP TRIGGER refuse BEFORE INSERT ON Idea BEGIN SELECT "
                                    "RAISE(ABORT, 'refused'); END"
                                 << "DB Error: refused";
    // The trigger fires only on updates of title, and fillPlot always retypes the title, so
    // Update! is refused.
    QTest::newRow("update refused") << true
                                    << "CREATE TEMP TRIGGER refuse BEFORE UPDATE OF title ON Idea BEGIN SELECT "
                                       "RAISE(ABORT, 'refused'); END"
                                    << "DB Error: refused";
    // The "trigger" is a plain DELETE. The shown idea is gone before Update!, and the tool reports
    // it is no longer in the database.
    QTest::newRow("update of an idea deleted meanwhile") << true << "DELETE FROM Idea"
                                                         << "DB Error: The idea is no longer in the database.";
}

void TestIdeaTool::failedSaveKeepsTypedText()
{
    QFETCH(bool, update);
    QFETCH(QString, trigger);
    QFETCH(QString, error);
    const qint64 id = insertIdea("Old title", "old what if");
    IdeaWindow win;
    QVERIFY(win.exposed);
    // Only the update rows load the stored idea first, so idIdea is non-zero and the button reads
    // Update!.
    if (update)
        QVERIFY(win.select(id));
    win.fillPlot(QStringLiteral("Typed title"), QStringLiteral("typed what if"), QStringLiteral("typed incident"),
                 QStringLiteral("typed goal"));
    // Set up after typing, so only the save is refused, not the typing.
    QVERIFY(db().exec(trigger));
    // The single error box is announced; the save shows nothing else.
    env->modal.expectBoxes(1);
    click(win.panel->btnAction);

    QCOMPARE(env->modal.messages(), QStringList{error});
    // What the writer typed stays in the editor, in the same state.
    QCOMPARE(win.panel->IdeaWorkingTitle->text(), QStringLiteral("Typed title"));
    QCOMPARE(win.panel->IdeaWhatIf->toPlainText(), QStringLiteral("typed what if"));
    QCOMPARE(win.panel->IdeaIncitingIncident->toPlainText(), QStringLiteral("typed incident"));
    QCOMPARE(win.panel->IdeaProtagonist->toPlainText(), QStringLiteral("typed goal"));
    // A failed update keeps the shown id; a failed add stays at 0.
    QCOMPARE(win.panel->idIdea, update ? id : 0);
    QCOMPARE(win.panel->btnAction->text(), update ? QStringLiteral("Update!") : QStringLiteral("Add!"));
    // No row took the typed title, so neither a partial insert nor a partial update stayed.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE title='Typed title'")), 0);
}

void TestIdeaTool::listOrderAndDates()
{
    // The only row with both dates; it shows how each stored value is converted to dd.MM.yyyy.
    const qint64 beta = insertIdea("beta", "b", "", "", "2023-03-02 14:05:00", "2024-12-31 23:59:59");
    const qint64 upper = insertIdea("Alpha", "A", "", "", QVariant(), QVariant());
    // Empty strings in place of NULL dates still give empty date cells, the same as the NULLs of
    // "Alpha".
    const qint64 lower = insertIdea("alpha", "a", "", "", "", "");
    // Empty title, NULL what-if, a created date and a NULL modified.
    const qint64 empty = insertIdea("", QVariant(), "", "", "2022-07-08 00:00:00", QVariant());
    IdeaWindow win;
    QVERIFY(win.exposed);
    // Byte order: the empty title first, upper case before lower case.
    QCOMPARE(win.listedIds(), (QList<qint64>{empty, upper, lower, beta}));
    QCOMPARE(win.list()->headerItem()->text(0), QStringLiteral("Title"));
    QCOMPARE(win.list()->headerItem()->text(1), QStringLiteral("Scenario"));
    QCOMPARE(win.list()->headerItem()->text(2), QStringLiteral("Created"));
    QCOMPARE(win.list()->headerItem()->text(3), QStringLiteral("Modified"));
    // The Scenario column has no fixed width to check here.
    QCOMPARE(win.list()->columnWidth(0), 250);
    QCOMPARE(win.list()->columnWidth(2), 80);
    QCOMPARE(win.list()->columnWidth(3), 80);
    // Every row is 20 high.
    for (const qint64 id : {empty, upper, lower, beta})
        QCOMPARE(win.list()->visualItemRect(win.row(id)).height(), 20);

    const auto cells = [&](qint64 id) {
        QTreeWidgetItem* item = win.row(id);
        return QStringList{item->text(0), item->text(1), item->text(2), item->text(3)};
    };
    QCOMPARE(cells(beta), (QStringList{"beta", "b", "02.03.2023", "31.12.2024"}));
    QCOMPARE(cells(upper), (QStringList{"Alpha", "A", "", ""}));
    QCOMPARE(cells(lower), (QStringList{"alpha", "a", "", ""}));
    // The empty title still shows its created date, 2022-07-08 as 08.07.2022, and a blank modified
    // cell.
    QCOMPARE(cells(empty), (QStringList{"", "", "08.07.2022", ""}));
}

void TestIdeaTool::search_data()
{
    QTest::addColumn<QString>("text");
    // Titles are sorted before comparison, so list order plays no part in these rows.
    QTest::addColumn<QStringList>("titles"); // sorted
    QTest::newRow("in the what-if") << "letter" << QStringList{"Lighthouse"};
    // "housea k" matches only if title and what-if are searched joined with nothing between them:
    // "Lighthouse" + "a keeper" contains "housea k".
    QTest::newRow("across title and what-if") << "housea k" << QStringList{"Lighthouse"};
    // ASCII letters match regardless of case: "APPLES" finds "apples".
    QTest::newRow("ASCII case ignored") << "APPLES" << QStringList{"Orchard"};
    // "über" does not find "Über": only ASCII letters are folded, as in SQLite's LIKE.
    QTest::newRow("other letters keep their case") << "über" << QStringList{};
    // Orchard's empty incident and protagonist must not stop its what-if from matching.
    QTest::newRow("idea with an empty column") << "spoke" << QStringList{"Orchard"};
    // Harbour's NULL incident and protagonist must not drop the row from the search.
    QTest::newRow("idea with a NULL column") << "harbour" << QStringList{"Harbour"};
    QTest::newRow("empty text lists all") << "" << QStringList{"Harbour", "Lighthouse", "Orchard", "Über"};
    // "_" matches any single character, so every idea with any text is found.
    QTest::newRow("underscore is any one character") << "_" << QStringList{"Harbour", "Lighthouse", "Orchard", "Über"};
    QTest::newRow("no match") << "zebra" << QStringList{};
}

void TestIdeaTool::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    insertIdea("Lighthouse", "a keeper finds a letter", "the storm", "to deliver it");
    insertIdea("Orchard", "What if apples spoke", "", "");
    insertIdea("Harbour", "ships", QVariant(), QVariant());
    const qint64 shown = insertIdea("Über", "ein Tag", "x", "y");
    IdeaWindow win;
    QVERIFY(win.exposed);
    // An idea is shown first, so the end of the test can check that the search leaves the form
    // alone.
    QVERIFY(win.select(shown));

    type(win.panel->sfSuche, text);
    // Return in the search field runs the search; it must not press the form's default button.
    QTest::keyClick(win.panel->sfSuche, Qt::Key_Return);
    QStringList found;
    for (int i = 0; i < win.list()->topLevelItemCount(); ++i)
        found << win.list()->topLevelItem(i)->text(0);
    // Sorted to match the sorted expected titles.
    found.sort();
    QCOMPARE(found, titles);
    // The search leaves the editor alone, and Return there does not save.
    QCOMPARE(win.panel->idIdea, shown);
    QCOMPARE(win.panel->IdeaWorkingTitle->text(), QStringLiteral("Über"));
    // insertIdea stored no modified date. A save on Return would have set one, so the empty value
    // proves nothing was written.
    QCOMPARE(cell(shown, "modified"), QString());
    QVERIFY(env->modal.records.isEmpty());
}

void TestIdeaTool::messages_data()
{
    QTest::addColumn<QString>("action");
    // "caution", "plain" or "notice": the kind of box the action must show.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("button");
    const QString incomplete = QStringLiteral("Please complete data before saving!");
    const QString required = QStringLiteral("At least the title and the what-if scenario are required.");
    // Shown when the Story or Premise page is opened with no idea loaded; the text is kept as the
    // tool writes it.
    const QString early = QStringLiteral("Please add or select an idea before entering informations");
    const QString notSaved = QStringLiteral("If you enter data now, it will not be saved.");
    QTest::newRow("add without what-if") << "title only"
                                         << "caution" << incomplete << required << "OK";
    QTest::newRow("add without title") << "what-if only"
                                       << "caution" << incomplete << required << "OK";
    QTest::newRow("update with title emptied") << "empty title on update"
                                               << "caution" << incomplete << required << "OK";
    QTest::newRow("Story before an idea") << "page 1"
                                          << "caution" << early << notSaved << "OK";
    QTest::newRow("Premise before an idea") << "page 2"
                                            << "caution" << early << notSaved << "OK";
    QTest::newRow("delete question") << "delete"
                                     << "caution"
                                     << "Do you really want to delete this idea?"
                                     << "Deletion cannot be undone"
                                     << "Delete";
    QTest::newRow("export without title") << "export untitled"
                                          << "caution"
                                          << "Failure: Couldn't export idea!"
                                          << "Please enter a (working) title"
                                          << "OK";
    QTest::newRow("export") << "export"
                            << "caution"
                            << "Success: Idea was exported"
                            << "Your idea 'Harbour' has been exported."
                            << "OK";
    // The import success box is the plain kind, with no explanation and no button caption
    // recorded.
    QTest::newRow("import") << "import"
                            << "plain"
                            << "Success: Idea was imported!"
                            << ""
                            << "";
    // A refused insert shows a notice box with only the database text and OK.
    QTest::newRow("failed add") << "failed add"
                                << "notice"
                                << "DB Error: refused"
                                << ""
                                << "OK";
}

void TestIdeaTool::messages()
{
    QFETCH(QString, action);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    QFETCH(QString, button);
    // The title "Harbour" appears in the export success explanation below.
    const qint64 id = insertIdea("Harbour", "ships");
    QTemporaryDir dir;
    // The file lives inside the temporary directory and is removed with it.
    const QString file = dir.filePath(QStringLiteral("harbour.js"));
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    // Each action shows one box; the delete question gets its answer below.
    if (action != QLatin1String("delete"))
        env->modal.expectBoxes(1);

    if (action == QLatin1String("title only")) {
        win.fillPlot(QStringLiteral("Title"), QString());
        click(p->btnAction);
    } else if (action == QLatin1String("what-if only")) {
        win.fillPlot(QString(), QStringLiteral("what if"));
        click(p->btnAction);
    } else if (action == QLatin1String("empty title on update")) {
        QVERIFY(win.select(id));
        retype(p->IdeaWorkingTitle, QString());
        click(p->btnAction);
        // The refused update left both the stored title and the shown id unchanged.
        QCOMPARE(cell(id, "title"), QStringLiteral("Harbour"));
        QCOMPARE(p->idIdea, id);
    } else if (action == QLatin1String("page 1") || action == QLatin1String("page 2")) {
        // The last character of the action picks the page: "page 1" gives 1 (Story), "page 2"
        // gives 2 (Premise).
        win.showPage(action.back().digitValue());
        QCOMPARE(p->tpIdea->currentIndex(), action.back().digitValue());
    } else if (action == QLatin1String("delete")) {
        QVERIFY(win.select(id));
        env->modal.answers << DialogButton::Cancel;
        click(p->btnDelete);
    } else if (action == QLatin1String("export untitled")) {
        QVERIFY(win.select(id));
        // The stored idea keeps its title; only the form's title is cleared, and export checks the
        // form's title.
        retype(p->IdeaWorkingTitle, QString());
        env->modal.fileAnswers << file;
        click(p->btnImportExport);
        // The refused export writes nothing, even though a file name was chosen.
        QVERIFY(!QFile::exists(file));
    } else if (action == QLatin1String("export")) {
        QVERIFY(win.select(id));
        env->modal.fileAnswers << file;
        click(p->btnImportExport);
    } else if (action == QLatin1String("import")) {
        // The exchange file of the stored Harbour gives the import a real file to read.
        QVERIFY(!writeExchangeFile(file, id).isEmpty());
        env->modal.fileAnswers << file;
        click(p->btnImportExport);
    } else if (action == QLatin1String("failed add")) {
        QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Idea BEGIN "
                                         "SELECT RAISE(ABORT, 'refused'); END")));
        win.fillPlot(QStringLiteral("Title"), QStringLiteral("what if"));
        click(p->btnAction);
    } else {
        QFAIL("unknown action");
    }

    // Only message boxes count; file dialogs and other kinds recorded by the modal recorder are
    // left out.
    QList<ModalRecord> boxes;
    for (const ModalRecord& r : env->modal.records)
        if (r.kind == QLatin1String("caution") || r.kind == QLatin1String("plain") || r.kind == QLatin1String("notice"))
            boxes << r;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, kind);
    QCOMPARE(boxes.first().message, message);
    QCOMPARE(boxes.first().explanation, explanation);
    QCOMPARE(boxes.first().button, button);
    // A refused save adds nothing.
    if (action.contains(QLatin1String("only")))
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 1);
}

void TestIdeaTool::oneCurrentProjectAfterEachPath_data()
{
    QTest::addColumn<QString>("path");
    // A starts as the current project in every row, so "A" means the mark stayed, "new" that it
    // moved to the added idea, and "none" that no idea has it.
    QTest::addColumn<QString>("current"); // "A", "B", "new" or "none"
    QTest::newRow("add ticked") << "add ticked"
                                << "new";
    QTest::newRow("add unticked") << "add unticked"
                                  << "A";
    QTest::newRow("update B ticked") << "update B ticked"
                                     << "B";
    QTest::newRow("update B unticked") << "update B unticked"
                                       << "A";
    QTest::newRow("update A ticked") << "update A ticked"
                                     << "A";
    QTest::newRow("update A unticked") << "update A unticked"
                                       << "none";
    QTest::newRow("delete A") << "delete A"
                              << "none";
    QTest::newRow("delete B") << "delete B"
                              << "A";
    QTest::newRow("add ticked, insert refused") << "add ticked refused"
                                                << "A";
    QTest::newRow("update B ticked, mark refused") << "update B ticked refused"
                                                   << "A";
}

void TestIdeaTool::oneCurrentProjectAfterEachPath()
{
    QFETCH(QString, path);
    QFETCH(QString, current);
    const qint64 a = insertIdea("A", "a");
    const qint64 b = insertIdea("B", "b");
    // A is current before the window opens, so the spy below counts only changes caused by the
    // path.
    makeCurrent(a);
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    // Counts rebuilds of the state object; the check at the end expects one only when the mark
    // moved off A.
    QSignalSpy replaced(Globals::events(), &GlobalsEvents::vlmReplaced);

    const bool refused = path.endsWith(QLatin1String("refused"));
    // Refused rows announce one error box; the others must show none at all.
    env->modal.expectBoxes(refused ? 1 : 0);
    if (path == QLatin1String("add ticked refused"))
        QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Idea BEGIN "
                                         "SELECT RAISE(ABORT, 'refused'); END")));
    if (path == QLatin1String("update B ticked refused"))
        QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF currentproject ON Idea "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END")));

    if (path.startsWith(QLatin1String("add"))) {
        win.fillPlot(QStringLiteral("New"), QStringLiteral("n"));
        // " ticked" with its leading blank does not match "unticked".
        if (path.contains(QLatin1String(" ticked")))
            click(p->IdeaCurrentProject);
        click(p->btnAction);
    } else if (path.startsWith(QLatin1String("update"))) {
        // "update " is seven characters, so index 7 holds the letter A or B that names the idea.
        const qint64 id = path.at(7) == QLatin1Char('A') ? a : b;
        QVERIFY(win.select(id));
        // Loading shows the stored mark: ticked for A, unticked for B.
        QCOMPARE(p->IdeaCurrentProject->isChecked(), id == a);
        retype(p->IdeaWhatIf, QStringLiteral("changed"));
        // The box is clicked only when its state differs from the one the path wants. For example,
        // "update A ticked" leaves A's ticked box alone.
        if (p->IdeaCurrentProject->isChecked() != path.contains(QLatin1String(" ticked")))
            click(p->IdeaCurrentProject);
        click(p->btnAction);
        if (refused) {
            // Nothing of the save stays, the typed text does.
            QCOMPARE(cell(id, "whatif"), QStringLiteral("b"));
            QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("changed"));
        } else {
            QCOMPARE(cell(id, "whatif"), QStringLiteral("changed"));
        }
    } else {
        // Delete paths end with the letter of the idea to delete.
        QVERIFY(win.select(path.endsWith(QLatin1Char('A')) ? a : b));
        // Confirms the delete question.
        env->modal.answers << DialogButton::Action;
        click(p->btnDelete);
    }

    // COALESCE gives 0 when no idea titled "New" exists, which is the case for the refused add and
    // every non-add path.
    const qint64 added = count(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM Idea WHERE title='New'"));
    const qint64 expected = current == QLatin1String("A")     ? a
                            : current == QLatin1String("B")   ? b
                            : current == QLatin1String("new") ? added
                                                              : 0;
    // The "new" row fails outright if no idea was added, instead of comparing against 0.
    QVERIFY(current != QLatin1String("new") || added > 0);
    QCOMPARE(flaggedIds(), expected ? QList<qint64>{expected} : QList<qint64>{});
    // The state object follows the mark, and is rebuilt only when it moved.
    QCOMPARE(stateProject(), expected);
    // Only when the mark stays on A is nothing replaced. Moving to B, to the new idea or to none
    // replaces the state object once.
    QCOMPARE(replaced.size(), expected == a ? 0 : 1);
    // The error text appears exactly in the refused rows.
    QCOMPARE(env->modal.messages().contains(QStringLiteral("DB Error: refused")), refused);
}

void TestIdeaTool::storyAndPremiseWriteTheShownIdea()
{
    const qint64 a = insertIdea("A", "a");
    const qint64 b = insertIdea("B", "b");
    const qint64 c = insertIdea("C", "c");
    // A has its own passion and premise, and B only a passion, so writes landing on the wrong row
    // would show up.
    QVERIFY(db().exec(QStringLiteral("UPDATE Idea SET storyPassion='A passion', premise='A premise' WHERE id=?"), {a}));
    QVERIFY(db().exec(QStringLiteral("UPDATE Idea SET storyPassion='B passion' WHERE id=?"), {b}));
    makeCurrent(a);
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;

    // In the new-idea state the fields take no input, so nothing typed is lost unseen.
    env->modal.expectBoxes(1);
    win.showPage(1);
    env->modal.records.clear();
    // The count of bound updates before typing; it must be unchanged after typing into the
    // read-only field.
    const quint64 writesBefore = BoundSql::updateCount();
    QVERIFY(p->storyTheme->isReadOnly());
    typeInto(p->storyTheme, QStringLiteral("lost"));
    QVERIFY(!p->storyTheme->toPlainText().contains(QStringLiteral("lost")));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE storyTheme='lost'")), 0);
    QCOMPARE(BoundSql::updateCount(), writesBefore);

    // With B shown while A is the current project, the fields show and
    // store B's row.
    QVERIFY(win.select(b));
    QCOMPARE(p->storyPassion->toPlainText(), QStringLiteral("B passion"));
    // B has no theme stored, so the field shows its hint text instead of content.
    QVERIFY(p->storyTheme->isShowingHint());
    QCOMPARE(p->storyTheme->toPlainText(), QStringLiteral("Your message to your SAM"));
    typeInto(p->storyTheme, QStringLiteral("B theme"));
    // Each keystroke is stored right away in B's row; no button is pressed.
    QCOMPARE(cell(b, "storyTheme"), QStringLiteral("B theme"));
    win.showPage(2);
    QVERIFY(p->premise->toPlainText().isEmpty());
    typeInto(p->premise, QStringLiteral("B premise"));
    QCOMPARE(cell(b, "premise"), QStringLiteral("B premise"));
    // A stays untouched although it is the current project: the fields follow the shown idea, not
    // the mark.
    QCOMPARE(cell(a, "storyTheme"), QString());
    QCOMPARE(cell(a, "premise"), QStringLiteral("A premise"));
    QCOMPARE(cell(a, "storyPassion"), QStringLiteral("A passion"));

    // Another window makes C the current project: this one still writes B.
    IdeaWindow other;
    QVERIFY(other.exposed);
    QVERIFY(other.select(c));
    click(other.panel->IdeaCurrentProject);
    // The other window ticks C and saves it, moving the mark to C.
    click(other.panel->btnAction);
    QCOMPARE(stateProject(), c);
    QCOMPARE(p->premise->toPlainText(), QStringLiteral("B premise"));
    typeInto(p->premise, QStringLiteral("!"));
    // The "!" is appended to B's premise, so the field is still bound to B's row after the mark
    // moved.
    QCOMPARE(cell(b, "premise"), QStringLiteral("B premise!"));
    QCOMPARE(cell(c, "premise"), QString());

    // Cancel empties them on screen without writing.
    click(p->btnCancel);
    // Cancel clears the display, but B's premise stays as stored.
    QVERIFY(p->premise->toPlainText().isEmpty());
    QCOMPARE(cell(b, "premise"), QStringLiteral("B premise!"));
    QVERIFY(env->modal.messages().isEmpty());

    // B, shown here on its Story page, is deleted in the other window: the
    // next keystroke says once that it is gone, and the panel goes to its
    // new-idea state, where nothing more is taken.
    QVERIFY(win.select(b));
    win.showPage(1);
    QVERIFY(other.select(b));
    env->modal.answers << DialogButton::Action;
    // The other window confirms and deletes B.
    click(other.panel->btnDelete);
    // Cleared so the next check sees only the box the keystroke causes.
    env->modal.clear();
    env->modal.expectBoxes(1);
    typeInto(p->storyFlaw, QStringLiteral("gone"));
    // The error carries the text BoundSql gives for a vanished row, after "DB Error: ".
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("DB Error: ") + BoundSql::rowVanishedText()});
    QVERIFY(win.inNewIdeaState());
    // Back in the new-idea state the field is read-only again, so the rest of the typing is not
    // taken.
    QVERIFY(p->storyFlaw->isReadOnly());
    QVERIFY(!win.row(b));
    // None of "gone" reached any row.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE storyFlaw LIKE '%gone%'")), 0);
}

void TestIdeaTool::helpKeysFollowThePages()
{
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    ctHTML* html = win.w->ctHTML1;
    QCOMPARE(html->lblExplanation->text(), QStringLiteral("For explanations move your mouse over the fields."));
    // The panel and the HTML pane both start on the Plot key.
    QCOMPARE(p->fld(), QStringLiteral("IdeaPlot"));
    QCOMPARE(html->fld(), QStringLiteral("IdeaPlot"));
    // Each key has its built-in explanation.
    QVERIFY(html->htmlCode().contains(QStringLiteral("Plot: your idea in three steps")));

    // Spies on the help key the panel raises; it counts the page change below as well as the Enter
    // event.
    QSignalSpy keys(p, &ctIdea::GetHelp);
    // Story in the new-idea state shows its caution, announced here.
    env->modal.expectBoxes(1);
    win.showPage(1);
    QCOMPARE(html->fld(), QStringLiteral("IdeaStory"));
    QVERIFY(html->htmlCode().contains(QStringLiteral("Story: passion, theme and flaw")));
    // The pointer entering the tab panel raises the key again.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(p->tpIdea, &enter);
    // Two signals: one from the page change, one from the Enter event, both carrying IdeaStory.
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.last().first().toString(), QStringLiteral("IdeaStory"));
    // Typing raises no key.
    QTest::keyClicks(p->IdeaWhatIf, QStringLiteral("x"));
    // Still two after typing: keystrokes raise no key.
    QCOMPARE(keys.size(), 2);

    // The close cross empties both; the next page brings the key back.
    QVERIFY(!html->lblClose->isHidden());
    // The close cross clears the key in both the panel and the HTML pane.
    QTest::mouseClick(html->lblClose, Qt::LeftButton);
    QCOMPARE(p->fld(), QString());
    QCOMPARE(html->fld(), QString());
    // Premise also shows its caution in the new-idea state; Plot shows none.
    env->modal.expectBoxes(1);
    win.showPage(2);
    QCOMPARE(html->fld(), QStringLiteral("IdeaPremise"));
    QVERIFY(html->htmlCode().contains(QStringLiteral("Premise: story and plot in one sentence")));
    win.showPage(0);
    QCOMPARE(html->fld(), QStringLiteral("IdeaPlot"));
    // Two warnings (Story, Premise), none for Plot.
    QCOMPARE(env->modal.messages().size(), 2);
}

void TestIdeaTool::exportAndImportButtons()
{
    const IdeaWithChildren source = insertWithChildren(QStringLiteral("Harbour"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.js"));
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;

    // New-idea state, cancelled dialog: nothing.
    QCOMPARE(p->btnImportExport->text(), QStringLiteral("Import Idea"));
    // No file answer is queued, so the open dialog ends without a file and nothing is imported.
    click(p->btnImportExport);
    QCOMPARE(env->modal.ofKind(QStringLiteral("open")).size(), 1);
    QCOMPARE(env->modal.messages(), QStringList());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 1);

    // Export of the shown idea, named after the title field's text.
    QVERIFY(win.select(source.idea));
    // Only the form's title is changed; the stored title stays "Harbour".
    retype(p->IdeaWorkingTitle, QStringLiteral("Harbour 2"));
    env->modal.fileAnswers << file;
    env->modal.expectBoxes(1);
    click(p->btnImportExport);
    const QList<ModalRecord> saves = env->modal.ofKind(QStringLiteral("save"));
    QCOMPARE(saves.size(), 1);
    // The save dialog offers a name built from the title field's text, "Harbour 2".
    QVERIFY(saves.first().explanation.contains(QStringLiteral("Vellumory 'Harbour 2' ")));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(written.readAll()).object();
    // The file content comes from the stored row: the stored title "Harbour" and the child
    // archetype "Gift" are in it, and the typed "Harbour 2" is not.
    QVERIFY(json.value(QStringLiteral("Idea")).toString().contains(QStringLiteral("'Harbour'")));
    QVERIFY(json.value(QStringLiteral("AvatarArchetype")).toString().contains(QStringLiteral("'Gift'")));
    // The editor stays as it was.
    QCOMPARE(p->idIdea, source.idea);

    // Import in the new-idea state: a new idea, and the list shows it.
    click(p->btnCancel);
    env->modal.records.clear();
    env->modal.fileAnswers << file;
    env->modal.expectBoxes(1);
    click(p->btnImportExport);
    QCOMPARE(env->modal.messages(), QStringList{"Success: Idea was imported!"});
    // The original and the imported copy both carry the title "Harbour".
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE title='Harbour'")), 2);
    QCOMPARE(win.listedIds().size(), 2);
    QVERIFY(win.inNewIdeaState());
}

void TestIdeaTool::targetIdeaDialog_data()
{
    QTest::addColumn<bool>("withIdeas");
    // Popup rows: 0 is the placeholder, then the ideas by title, with the untitled one first. With
    // ideas that is 1 untitled, 2 Alpha, 3 Zeta.
    QTest::addColumn<int>("pick");       // row of the popup to choose
    QTest::addColumn<QString>("close");  // "button", "return" or "cross"
    // "(null)" names the untitled idea in the id table below.
    QTest::addColumn<QString>("result"); // the title whose id comes back; "" for 0
    QTest::newRow("idea chosen") << true << 3 << "button"
                                 << "Zeta";
    QTest::newRow("Return acts as the button") << true << 2 << "return"
                                               << "Alpha";
    QTest::newRow("placeholder") << true << 0 << "button"
                                 << "";
    // Closing with the cross returns 0 even though Zeta is picked.
    QTest::newRow("cross with an idea chosen") << true << 3 << "cross"
                                               << "";
    QTest::newRow("idea without title") << true << 1 << "button"
                                        << "(null)";
    QTest::newRow("no ideas") << false << 0 << "button"
                              << "";
}

void TestIdeaTool::targetIdeaDialog()
{
    QFETCH(bool, withIdeas);
    QFETCH(int, pick);
    QFETCH(QString, close);
    QFETCH(QString, result);
    QHash<QString, qint64> ids;
    if (withIdeas) {
        ids.insert(QStringLiteral("Zeta"), insertIdea("Zeta", "z"));
        ids.insert(QStringLiteral("Alpha"), insertIdea("Alpha", "a"));
        // A NULL title, shown as an empty popup row that sorts before "Alpha".
        ids.insert(QStringLiteral("(null)"), insertIdea(QVariant(), "n"));
    }
    // The unique_ptr owns the dialog, so it is destroyed at the end of each row.
    std::unique_ptr<QWidget> created(new dlgChooseIdea);
    auto* dialog = qobject_cast<dlgChooseIdea*>(created.get());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Vellumory: Choose idea"));
    QCOMPARE(dialog->size(), QSize(488, 161));
    QCOMPARE(dialog->IdeaID, 0);

    // The popup: the placeholder first and selected, then the ideas by title.
    QStringList rows;
    QList<qint64> tags;
    for (int i = 0; i < dialog->popIdea->count(); ++i) {
        rows << dialog->popIdea->itemText(i);
        tags << dialog->popIdea->itemData(i).toLongLong();
    }
    if (withIdeas) {
        QCOMPARE(rows, (QStringList{"-- Select --", "", "Alpha", "Zeta"}));
        // Each row's item data is the idea id; the placeholder carries 0.
        QCOMPARE(tags, (QList<qint64>{0, ids["(null)"], ids["Alpha"], ids["Zeta"]}));
    } else {
        QCOMPARE(rows, QStringList{"-- Select --"});
        QCOMPARE(tags, QList<qint64>{0});
    }
    QCOMPARE(dialog->popIdea->currentIndex(), 0);

    qint64 seen = -1;
    QString seenTitle;
    int closings = 0;
    // Counts Closing signals and records the id and title the dialog holds at that moment.
    connect(dialog, &dlgChooseIdea::Closing, this, [&](dlgChooseIdea* d) {
        ++closings;
        seen = d->IdeaID;
        seenTitle = d->SelectedTitle();
    });
    // Runs while execDialog shows the dialog: it picks the row, closes the chosen way, and hands
    // back the dialog's own result code.
    env->modal.dialogHandlers << [&](QDialog*) {
        dialog->popIdea->setCurrentIndex(pick);
        if (close == QLatin1String("button"))
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        else if (close == QLatin1String("return"))
            QTest::keyClick(dialog->popIdea, Qt::Key_Return);
        else
            QTest::mouseClick(dialog->lblClose, Qt::LeftButton);
        // The closing path must have set result(); this value becomes the return code of
        // execDialog.
        return dialog->result();
    };
    const int code = modal().execDialog(dialog);
    // An empty result means 0; otherwise the id stored under that title.
    const qint64 expected = result.isEmpty() ? 0 : ids.value(result);
    // Exactly one Closing, whichever way the dialog was closed.
    QCOMPARE(closings, 1);
    QCOMPARE(seen, expected);
    QCOMPARE(dialog->IdeaID, expected);
    // action is 1 only when an idea id came back.
    QCOMPARE(dialog->action, expected ? 1 : 0);
    QCOMPARE(code, expected ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The untitled idea has no title to compare.
    if (expected && result != QLatin1String("(null)"))
        QCOMPARE(seenTitle, result);
    QVERIFY(!dialog->isVisible());
    QVERIFY(env->modal.messages().isEmpty());
}

// The ways out of the form, each with its three answers.
void TestIdeaTool::everyWayOutAsksAboutEdits_data()
{
    // Five ways times three answers gives fifteen rows.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    // The close cross and the platform's close keys reach the window alike,
    // as the window system's request to close.
    const QStringList ways{QStringLiteral("close cross"), QStringLiteral("closed by the program"),
                           QStringLiteral("Quit"), QStringLiteral("another idea chosen"),
                           QStringLiteral("selection cleared")};
    for (const QString& way : ways)
        for (const QString& answer : {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")})
            QTest::addRow("%s, %s", qPrintable(way), qPrintable(answer)) << way << answer;
}

void TestIdeaTool::everyWayOutAsksAboutEdits()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    const qint64 anchor = insertIdea("Anchor", "a chain breaks", "the tide", "to hold on");
    const qint64 beacon = insertIdea("Beacon", "the light goes out", "a wreck", "to relight it");
    // These three ways end with the window gone; the other two keep it open with another state
    // shown.
    const bool closing = way == QLatin1String("close cross") || way == QLatin1String("closed by the program") ||
                         way == QLatin1String("Quit");
    // Save and Discard both let the way out go ahead; only Cancel stops it.
    const bool leaves = answer != QLatin1String("Cancel");
    IdeaWindow win;
    QVERIFY(win.exposed);
    // Quit is tested with the start window open too, so the test can check that Cancel keeps both
    // windows.
    QPointer<wStart> start = way == QLatin1String("Quit") ? win.windows.openStart() : nullptr;
    QVERIFY(way != QLatin1String("Quit") || start);
    ctIdea* p = win.panel;
    // Becomes null if closing deletes the window, which the checks allow for.
    QPointer<QWidget> window = win.window;
    QVERIFY(win.select(anchor));
    retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));
    // Ticking the box is a second kind of edit beside the what-if change; Save must store both.
    click(p->IdeaCurrentProject);
    env->modal.answers << answerNamed(answer);

    // windowHandle()->close() goes through the window system's close request; QWidget::close() is
    // the program's own call.
    if (way == QLatin1String("close cross"))
        window->windowHandle()->close();
    else if (way == QLatin1String("closed by the program"))
        window->close();
    else if (way == QLatin1String("Quit"))
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else if (way == QLatin1String("another idea chosen"))
        QVERIFY(win.select(beacon));
    else
        QVERIFY(win.select(anchor, Qt::ControlModifier));
    // Lets queued events run so the list reflects what was stored before it is checked.
    QCoreApplication::processEvents(); // the list catches up with what was stored

    // Asked once, whatever the answer, and nothing else.
    QVERIFY(askedOnceAboutTheIdea(env->modal));
    QCOMPARE(env->modal.messages(), QStringList{kAskIdea});
    const bool saved = answer == QLatin1String("Save");
    // Save stores the edited what-if; Discard and Cancel leave the stored one.
    QCOMPARE(cell(anchor, "whatif"), saved ? QStringLiteral("a chain holds") : QStringLiteral("a chain breaks"));
    // No idea was current at the start, so the mark exists only if Save stored the ticked box.
    QCOMPARE(flaggedIds(), saved ? QList<qint64>{anchor} : QList<qint64>{});
    // Fields that were not edited keep their stored values either way.
    QCOMPARE(cell(anchor, "incitingincident"), QStringLiteral("the tide"));
    QCOMPARE(cell(beacon, "whatif"), QStringLiteral("the light goes out"));
    // The application quits only on Quit answered with Save or Discard.
    QCOMPARE(env->modal.quitCount, way == QLatin1String("Quit") && leaves ? 1 : 0);

    if (!leaves) {
        // Cancel: the window stays as it was, edits and all, and the list
        // shows the idea the form shows.
        QVERIFY(window && window->isVisible());
        if (start)
            QVERIFY(start->isVisible());
        QCOMPARE(p->idIdea, anchor);
        QCOMPARE(p->btnAction->text(), QStringLiteral("Update!"));
        QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("a chain holds"));
        QVERIFY(p->IdeaCurrentProject->isChecked());
        // After Cancel the list is back on the idea the form still shows, even after clicking
        // another row.
        QCOMPARE(selectedId(win.list()), anchor);
        return;
    }
    if (closing) {
        // Closed: the window is deleted or at least hidden.
        QVERIFY(!window || !window->isVisible());
        return;
    }
    // The writer's choice is shown, the list selects it, and there is
    // nothing left to ask about.
    QVERIFY(window && window->isVisible());
    if (way == QLatin1String("another idea chosen")) {
        QCOMPARE(p->idIdea, beacon);
        QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("the light goes out"));
        QCOMPARE(p->IdeaWorkingTitle->text(), QStringLiteral("Beacon"));
        QVERIFY(!p->IdeaCurrentProject->isChecked());
        QCOMPARE(selectedId(win.list()), beacon);
    } else {
        // "selection cleared" with Save or Discard ends in the new-idea state.
        QVERIFY(win.inNewIdeaState());
        QCOMPARE(selectedId(win.list()), 0);
    }
    // Both ideas stay listed in title order; Save changed a what-if, not a title.
    QCOMPARE(win.listedIds(), (QList<qint64>{anchor, beacon}));
    // A second close with nothing left to change goes through without a question.
    window->close();
    QVERIFY(!window || !window->isVisible());
    // Still only the one question from before.
    QCOMPARE(env->modal.messages(), QStringList{kAskIdea});
}

// Save with the title or the what-if empty: the form's own message, and the
// way out is taken back.
void TestIdeaTool::saveWithFieldMissingKeepsTheFormOpen_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("newIdea");
    // Three ways times a shown or a new idea gives six rows.
    for (const QString& way :
         {QStringLiteral("close cross"), QStringLiteral("Quit"), QStringLiteral("another idea chosen")}) {
        QTest::addRow("%s, shown idea", qPrintable(way)) << way << false;
        QTest::addRow("%s, new idea", qPrintable(way)) << way << true;
    }
}

void TestIdeaTool::saveWithFieldMissingKeepsTheFormOpen()
{
    QFETCH(QString, way);
    QFETCH(bool, newIdea);
    const qint64 anchor = insertIdea("Anchor", "a chain breaks");
    const qint64 beacon = insertIdea("Beacon", "the light goes out");
    IdeaWindow win;
    QVERIFY(win.exposed);
    QPointer<wStart> start = way == QLatin1String("Quit") ? win.windows.openStart() : nullptr;
    QVERIFY(way != QLatin1String("Quit") || start);
    ctIdea* p = win.panel;
    QPointer<QWidget> window = win.window;
    if (newIdea) {
        // A new idea with a what-if and no title.
        retype(p->IdeaWhatIf, QStringLiteral("a bell rings at sea"));
    } else {
        QVERIFY(win.select(anchor));
        // The shown idea with its title cleared.
        retype(p->IdeaWorkingTitle, QString());
    }
    // Answers Save, which must fail on the missing title.
    env->modal.answers << DialogButton::Action;
    // The form's own incomplete-data box is announced.
    env->modal.expectBoxes(1);

    if (way == QLatin1String("close cross"))
        window->windowHandle()->close();
    else if (way == QLatin1String("Quit"))
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else
        QVERIFY(win.select(beacon));
    QCoreApplication::processEvents();

    QVERIFY(askedOnceAboutTheIdea(env->modal));
    // The question comes first, then the form's own incomplete message.
    QCOMPARE(env->modal.messages(), (QStringList{kAskIdea, kIncomplete}));
    // Quit is taken back: the application does not quit.
    QCOMPARE(env->modal.quitCount, 0);
    QVERIFY(window && window->isVisible());
    if (start)
        QVERIFY(start->isVisible());
    // Nothing was added or changed by the failed save.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 2);
    QCOMPARE(cell(anchor, "title"), QStringLiteral("Anchor"));
    // The form keeps what was typed, in its state, and the list shows it.
    QCOMPARE(p->idIdea, newIdea ? 0 : anchor);
    QCOMPARE(p->btnAction->text(), newIdea ? QStringLiteral("Add!") : QStringLiteral("Update!"));
    QCOMPARE(p->IdeaWorkingTitle->text(), QString());
    // For the shown idea only the title was cleared, so the what-if still shows its stored text.
    QCOMPARE(p->IdeaWhatIf->toPlainText(),
             newIdea ? QStringLiteral("a bell rings at sea") : QStringLiteral("a chain breaks"));
    // A shown idea stays selected in the list; a new idea has no row to select.
    QCOMPARE(selectedId(win.list()), newIdea ? 0 : anchor);
}

// A new idea typed in the Add state, then the window closed or another
// idea chosen.
void TestIdeaTool::newIdeaTypedAsksOnTheWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    // Two ways times three answers gives six rows.
    for (const QString& way : {QStringLiteral("close cross"), QStringLiteral("another idea chosen")})
        for (const QString& answer : {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")})
            QTest::addRow("%s, %s", qPrintable(way), qPrintable(answer)) << way << answer;
}

void TestIdeaTool::newIdeaTypedAsksOnTheWayOut()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    const qint64 anchor = insertIdea("Anchor", "a chain breaks");
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    QPointer<QWidget> window = win.window;
    // A new idea with title, what-if and incident typed in the Add state.
    win.fillPlot(QStringLiteral("Compass"), QStringLiteral("north moves"), QStringLiteral("a ship is lost"));
    env->modal.answers << answerNamed(answer);

    if (way == QLatin1String("close cross"))
        window->windowHandle()->close();
    else
        QVERIFY(win.select(anchor));
    QCoreApplication::processEvents(); // the list catches up with what was stored

    QVERIFY(askedOnceAboutTheIdea(env->modal));
    QCOMPARE(env->modal.messages(), QStringList{kAskIdea});
    // 0 unless Save stored the Compass row; its id otherwise.
    const qint64 added = count(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM Idea WHERE title='Compass'"));
    if (answer == QLatin1String("Save")) {
        QVERIFY(added > 0);
        QCOMPARE(cell(added, "whatif"), QStringLiteral("north moves"));
        QCOMPARE(cell(added, "incitingincident"), QStringLiteral("a ship is lost"));
    } else {
        QCOMPARE(added, 0);
    }
    // The table holds Anchor plus Compass only if Save stored it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), added > 0 ? 2 : 1);

    if (answer == QLatin1String("Cancel")) {
        QVERIFY(window && window->isVisible());
        QCOMPARE(p->idIdea, 0);
        QCOMPARE(p->btnAction->text(), QStringLiteral("Add!"));
        QCOMPARE(p->IdeaWorkingTitle->text(), QStringLiteral("Compass"));
        QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("north moves"));
        // Cancel keeps the Add state, so no row is selected.
        QCOMPARE(selectedId(win.list()), 0);
    } else if (way == QLatin1String("close cross")) {
        QVERIFY(!window || !window->isVisible());
    } else {
        // The chosen idea is shown; the list shows the new one too.
        QCOMPARE(p->idIdea, anchor);
        QCOMPARE(p->IdeaWorkingTitle->text(), QStringLiteral("Anchor"));
        QCOMPARE(selectedId(win.list()), anchor);
        // "Anchor" sorts before "Compass", so a saved new idea follows Anchor in the list.
        QCOMPARE(win.listedIds(), added > 0 ? (QList<qint64>{anchor, added}) : QList<qint64>{anchor});
    }
}

// In each state the form shows what is stored (or its cleared state): no way
// out asks. An edit made then is asked about.
void TestIdeaTool::onlyEditsAreAskedAbout_data()
{
    QTest::addColumn<QString>("state");
    // Eight states, each reached from a fresh window; none of them may lead to a question when
    // another idea is chosen.
    for (const char* state : {"opened", "idea shown", "edited back", "after Add!", "after Update!",
                              "after the form's Cancel", "after Delete", "after import"})
        QTest::newRow(state) << QString::fromLatin1(state);
}

void TestIdeaTool::onlyEditsAreAskedAbout()
{
    QFETCH(QString, state);
    const qint64 anchor = insertIdea("Anchor", "a chain breaks");
    const qint64 beacon = insertIdea("Beacon", "the light goes out");
    QTemporaryDir dir;
    // The file lives in the temporary directory and is used only by the import state.
    const QString file = dir.filePath(QStringLiteral("anchor.js"));
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    QPointer<QWidget> window = win.window;

    if (state == QLatin1String("idea shown")) {
        QVERIFY(win.select(anchor));
    } else if (state == QLatin1String("edited back")) {
        QVERIFY(win.select(anchor));
        retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));
        click(p->IdeaCurrentProject);
        // Both edits are put back to the stored values, so the form again equals the stored row
        // and there is nothing to ask.
        retype(p->IdeaWhatIf, QStringLiteral("a chain breaks"));
        click(p->IdeaCurrentProject);
    } else if (state == QLatin1String("after Add!")) {
        win.fillPlot(QStringLiteral("Compass"), QStringLiteral("north moves"));
        click(p->btnAction);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE title='Compass'")), 1);
    } else if (state == QLatin1String("after Update!")) {
        QVERIFY(win.select(anchor));
        retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));
        click(p->btnAction);
        QCOMPARE(cell(anchor, "whatif"), QStringLiteral("a chain holds"));
    } else if (state == QLatin1String("after the form's Cancel")) {
        // The writer's own way to drop the form: not asked.
        QVERIFY(win.select(anchor));
        retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));
        click(p->btnCancel);
        // The form's Cancel dropped the edit without storing it.
        QCOMPARE(cell(anchor, "whatif"), QStringLiteral("a chain breaks"));
    } else if (state == QLatin1String("after Delete")) {
        // Delete asks its own question, and only that.
        QVERIFY(win.select(anchor));
        retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));
        // Answers the delete question, the only box this state may show.
        env->modal.answers << DialogButton::Action;
        click(p->btnDelete);
        QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Do you really want to delete this idea?")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE id=?"), {anchor}), 0);
        // Cleared so the check below sees nothing from the delete question.
        env->modal.clear();
    } else if (state == QLatin1String("after import")) {
        QVERIFY(!writeExchangeFile(file, anchor).isEmpty());
        env->modal.fileAnswers << file;
        env->modal.expectBoxes(1);
        click(p->btnImportExport);
        // The import's own success box, which is the only box shown.
        QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Success: Idea was imported!")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea WHERE title='Anchor'")), 2);
        // Cleared so the later checks count only what follows.
        env->modal.clear();
    }
    // None of the states left any box behind.
    QVERIFY(env->modal.messages().isEmpty());

    // Another idea chosen: nothing asked (an unexpected box fails the test).
    QVERIFY(win.select(beacon));
    QCOMPARE(p->idIdea, beacon);
    // Choosing Beacon asks nothing in any of the states.
    QVERIFY(env->modal.records.isEmpty());

    // An edit now is asked about as the window closes.
    retype(p->IdeaProtagonist, QStringLiteral("to keep the light"));
    // Cancel keeps the window open with the edit in place.
    env->modal.answers << DialogButton::Cancel;
    window->windowHandle()->close();
    QVERIFY(askedOnceAboutTheIdea(env->modal));
    QVERIFY(window && window->isVisible());
    QCOMPARE(p->IdeaProtagonist->toPlainText(), QStringLiteral("to keep the light"));

    // Back to what is stored: the window closes without a question.
    retype(p->IdeaProtagonist, QString());
    // This close asks nothing and goes through.
    window->windowHandle()->close();
    QVERIFY(!window || !window->isVisible());
    // The one question is the one from the first close attempt.
    QCOMPARE(env->modal.messages(), QStringList{kAskIdea});
}

// A search refills only the list: the form keeps its idea and its edits,
// and choosing the idea it shows keeps them too.
void TestIdeaTool::searchAndTheShownIdeaKeepTheEdits()
{
    const qint64 anchor = insertIdea("Anchor", "a chain breaks");
    const qint64 beacon = insertIdea("Beacon", "the light goes out");
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    QVERIFY(win.select(anchor));
    retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));

    // The search finds only Beacon, whose what-if contains "light".
    type(p->sfSuche, QStringLiteral("light"));
    QTest::keyClick(p->sfSuche, Qt::Key_Return);
    QCOMPARE(win.listedIds(), QList<qint64>{beacon});
    QVERIFY(env->modal.records.isEmpty());
    // The form still holds Anchor and the edit, though Anchor is no longer listed.
    QCOMPARE(p->idIdea, anchor);
    QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("a chain holds"));

    // The whole list again: the idea shown is chosen in it, and the form
    // keeps what was typed, asking nothing.
    retype(p->sfSuche, QString());
    QTest::keyClick(p->sfSuche, Qt::Key_Return);
    QCOMPARE(win.listedIds(), (QList<qint64>{anchor, beacon}));
    // The refill selects no row, even though Anchor is still shown in the form.
    QCOMPARE(selectedId(win.list()), 0);
    // Choosing the idea already shown asks nothing and keeps the edit.
    QVERIFY(win.select(anchor));
    QVERIFY(env->modal.records.isEmpty());
    QCOMPARE(p->idIdea, anchor);
    QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("a chain holds"));

    // Another idea asks; kept, the list goes back to the idea shown.
    env->modal.answers << DialogButton::Cancel;
    // Choosing Beacon asks about the edit; the queued Cancel keeps Anchor.
    QVERIFY(win.select(beacon));
    QVERIFY(askedOnceAboutTheIdea(env->modal));
    QCOMPARE(p->idIdea, anchor);
    QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("a chain holds"));
    // The list goes back to the idea the form still shows.
    QCOMPARE(selectedId(win.list()), anchor);
    // Nothing was stored by Cancel.
    QCOMPARE(cell(anchor, "whatif"), QStringLiteral("a chain breaks"));
}

// A switch of the current project, from another window, leaves the form as
// it is: nothing is asked then, and the edits are still asked about later.
void TestIdeaTool::projectSwitchLeavesTheForm()
{
    const qint64 anchor = insertIdea("Anchor", "a chain breaks");
    const qint64 beacon = insertIdea("Beacon", "the light goes out");
    const qint64 compass = insertIdea("Compass", "north moves");
    // Anchor holds the mark before the switch.
    makeCurrent(anchor);
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    QPointer<QWidget> window = win.window;
    QVERIFY(win.select(beacon));
    // An edit not yet stored in this window, on Beacon, which is not current.
    retype(p->IdeaWhatIf, QStringLiteral("the light flickers"));

    IdeaWindow other;
    QVERIFY(other.exposed);
    QVERIFY(other.select(compass));
    click(other.panel->IdeaCurrentProject);
    // The other window ticks Compass and saves it, moving the mark.
    click(other.panel->btnAction);
    QCOMPARE(stateProject(), compass);
    QCOMPARE(flaggedIds(), QList<qint64>{compass});
    // The switch asks nothing in either window.
    QVERIFY(env->modal.records.isEmpty());
    QCOMPARE(p->idIdea, beacon);
    QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("the light flickers"));
    // This window's form and list stay on Beacon with the edit.
    QCOMPARE(selectedId(win.list()), beacon);

    // Save on the close question.
    env->modal.answers << DialogButton::Action;
    window->windowHandle()->close();
    QVERIFY(askedOnceAboutTheIdea(env->modal));
    QVERIFY(!window || !window->isVisible());
    QCOMPARE(cell(beacon, "whatif"), QStringLiteral("the light flickers"));
    // Saving Beacon with its box unticked leaves the mark on Compass.
    QCOMPARE(flaggedIds(), QList<qint64>{compass});
    QCOMPARE(stateProject(), compass);
}

// The idea shown is deleted in another window and found gone: the edits
// not yet stored stay in the form, as a new idea, and are asked about.
void TestIdeaTool::ideaDeletedElsewhereKeepsEditsAsNewIdea()
{
    // Anchor has an incident, so the check below can show that it is kept in the form after the
    // delete.
    const qint64 anchor = insertIdea("Anchor", "a chain breaks", "the tide");
    IdeaWindow win;
    QVERIFY(win.exposed);
    ctIdea* p = win.panel;
    QPointer<QWidget> window = win.window;
    QVERIFY(win.select(anchor));
    // The edit not yet stored that must survive the delete.
    retype(p->IdeaWhatIf, QStringLiteral("a chain holds"));

    IdeaWindow other;
    QVERIFY(other.exposed);
    QVERIFY(other.select(anchor));
    env->modal.answers << DialogButton::Action;
    click(other.panel->btnDelete);
    // The other window's confirmed delete removed the only idea.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Idea")), 0);
    env->modal.clear();
    // The next keystroke in a bound field finds the row gone.
    win.showPage(1);
    env->modal.expectBoxes(1);
    // The keystroke finds Anchor's row gone and shows the vanished-row error.
    typeInto(p->storyFlaw, QStringLiteral("gone"));
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("DB Error: ") + BoundSql::rowVanishedText()});
    env->modal.clear();

    // The form is now a new idea: id 0, Add!, no Delete, "New idea" caption.
    QCOMPARE(p->idIdea, 0);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add!"));
    QVERIFY(p->btnDelete->isHidden());
    QCOMPARE(p->gbIdea->title(), QStringLiteral("New idea"));
    // The title, the edited what-if and the untouched incident all stay as typed or loaded.
    QCOMPARE(p->IdeaWorkingTitle->text(), QStringLiteral("Anchor"));
    QCOMPARE(p->IdeaWhatIf->toPlainText(), QStringLiteral("a chain holds"));
    QCOMPARE(p->IdeaIncitingIncident->toPlainText(), QStringLiteral("the tide"));
    // The list no longer holds the deleted idea.
    QVERIFY(win.listedIds().isEmpty());

    // Saved as the window closes: a new idea with what was typed.
    env->modal.answers << DialogButton::Action;
    window->windowHandle()->close();
    QVERIFY(askedOnceAboutTheIdea(env->modal));
    QCOMPARE(env->modal.messages(), QStringList{kAskIdea});
    QVERIFY(!window || !window->isVisible());
    // The id of the row the Save added, since the old Anchor is gone; 0 if none was added.
    const qint64 added = count(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM Idea WHERE title='Anchor'"));
    QVERIFY(added > 0);
    // The new row holds the edited what-if and the kept incident.
    QCOMPARE(cell(added, "whatif"), QStringLiteral("a chain holds"));
    QCOMPARE(cell(added, "incitingincident"), QStringLiteral("the tide"));
}

// Builds the test application's main, running every private slot; the data rows run through init
// and cleanup one by one.
QTEST_MAIN(TestIdeaTool)
#include "test_ideatool.moc"
