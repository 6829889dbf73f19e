// The Archetype tab of the Avatar Development window, driven through its
// widgets over a fresh database: the cascade of the four popups, add,
// update and delete with the rows they store (and the ones they refuse),
// a list row loaded back into the popups, and the archetype page compared
// whole.

#include "avatarpage.h"
#include "ctavatar.h"
#include "ctavatararchetypes.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "cthtml.h"
#include "database.h"
#include "globals.h"
#include "goldenpage.h"
#include "htmlview.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "updatecheck.h"
#include "vellumory.h"
#include "wavatardevelopment.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

using namespace fx;

namespace {

// The value p->fld() holds while the tab has a methodology but no archetype chosen; cascade rows
// compare against it, while choosing the methodology placeholder expects an empty string instead.
const QString kMethodologyKey = QStringLiteral("1||CharacterMethodology");

// A step of the writer: a popup ('M'ethodology, 'C'ore desire, 'K' category,
// 'X' characteristic) and the row picked in it.
using Picks = QList<QPair<char, int>>;

// Maps the step letters used in Picks to the four popups; any letter other than 'M', 'C' or 'K'
// falls to the characteristic popup.
QComboBox* popup(ctAvatarArchetypes* a, char which)
{
    switch (which) {
    case 'M':
        return a->popATMethodology;
    case 'C':
        return a->popCoreDesire;
    case 'K':
        return a->popCategory;
    default:
        return a->popCharacteristic;
    }
}

// Picks a row from the open list with the mouse, as the writer does.
void pick(QComboBox* box, int row)
{
    // The popup is opened first so its list view is shown and its rows have places on screen that
    // a click can reach.
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex index = box->model()->index(row, 0);
    // Rows beyond the visible part of the list are scrolled into view, so visualRect gives a point
    // inside the viewport rather than outside it.
    view->scrollTo(index);
    // The click lands on the row's centre in the viewport, so the combo box makes the choice
    // itself and the tab reacts as it would to the writer, not to a direct setCurrentIndex.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void pickAll(ctAvatarArchetypes* a, const Picks& picks)
{
    // Picks run in order, so each step sees the popups as the earlier steps left them: {{'C', 1},
    // {'K', 5}} fills the characteristic popup before any 'X' step can pick from it.
    for (const auto& [which, row] : picks)
        pick(popup(a, which), row);
}

// "row of each popup (x: disabled) | label | button | Delete".
QString state(ctAvatarArchetypes* a)
{
    // Example: "1 | 0 | 0x | 0x | - | Add! | nodel" reads as methodology row 1, core desire
    // placeholder still enabled, category and characteristic at row 0 and disabled, label hidden,
    // the button saying Add! and Delete disabled.
    QStringList parts;
    for (char which : {'M', 'C', 'K', 'X'}) {
        QComboBox* box = popup(a, which);
        parts << QString::number(box->currentIndex()) + (box->isEnabled() ? QString() : QStringLiteral("x"));
    }
    // A hidden label gives "-" rather than its text, so text left behind in a hidden label never
    // shows in a comparison.
    parts << (a->lblArchetype->isHidden() ? QStringLiteral("-") : a->lblArchetype->text());
    parts << a->btnSetArchetype->text();
    parts << (a->btnDelArchetype->isEnabled() ? QStringLiteral("del") : QStringLiteral("nodel"));
    return parts.join(QStringLiteral(" | "));
}

QStringList listRows(ctAvatarArchetypes* a)
{
    QStringList rows;
    // Each top-level item becomes its three columns joined by '|', e.g. "The Explorer (The
    // Seeker)|Freedom to discover|" followed by the archetype's examples, as addUpdateDelete
    // expects.
    for (int i = 0; i < a->lbArchetypes->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = a->lbArchetypes->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2)}.join(QLatin1Char('|'));
    }
    return rows;
}

// The avatar's rows as "archetype:category", in the order they were added.
QStringList stored(qint64 avatar)
{
    QStringList rows;
    // Ordering by id keeps rows in the order they were inserted, so an update that keeps its row
    // keeps its place: after updating the first row, "103:Shadow" still precedes "201:Fear".
    const QueryResult r = db().select(
        QStringLiteral("SELECT CharacterArchetype_id, category FROM AvatarArchetype WHERE Avatar_id=? ORDER BY id"),
        {avatar});
    for (int i = 0; i < r.size(); ++i)
        rows << r.text(i, QStringLiteral("CharacterArchetype_id")) + QLatin1Char(':') +
                    r.text(i, QStringLiteral("category"));
    return rows;
}

QStringList column(const QString& name, qint64 goal)
{
    QStringList texts;
    // The column name is formatted into the SQL text while the goal is bound, so callers pass only
    // fixed column names such as "fear"; rows come in id order, the order the characteristic popup
    // is compared against.
    const QueryResult r = db().select(
        QStringLiteral("SELECT %1 FROM CharacterArchetype WHERE CharacterGoal_id=? ORDER BY id").arg(name), {goal});
    for (int i = 0; i < r.size(); ++i)
        texts << r.text(i, name);
    return texts;
}

void selectRow(QTreeWidget* list, int row)
{
    // A negative row only clears the selection; otherwise the row becomes current, which
    // openArchetypes uses to show that avatar in the window.
    if (row < 0)
        list->clearSelection();
    else
        list->setCurrentItem(list->topLevelItem(row));
}

// Clicks the row at the index as the writer does; below the last row, the
// empty space.
void clickAt(QTreeWidget* list, int row)
{
    // The default point sits 10 pixels from the left and 3 above the viewport's bottom edge, below
    // the rows when the list holds only a few of them, as the tests here do.
    QPoint at(10, list->viewport()->height() - 3);
    if (row >= 0)
        at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

bool holds(qint64 avatar, qint64 archetype, const QString& category)
{
    // Writes a link straight into the table without the tab, returning whether exec succeeded, so
    // tests can seed rows the widgets then load, including categories the tab itself would never
    // store.
    return db().exec(QStringLiteral("INSERT INTO AvatarArchetype (Avatar_id, CharacterArchetype_id, category) VALUES "
                                    "(?, ?, ?)"),
                     {avatar, archetype, category});
}

} // namespace

class TestAvatarArchetype : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cascade_data();
    void cascade();
    void characteristicsFollowCoreDesireAndCategory();
    void addUpdateDelete();
    void refusedWithoutAvatarOrArchetype_data();
    void refusedWithoutAvatarOrArchetype();
    void listRowRestoresThePopups();
    void everyWayOutAsksAboutTheChoice_data();
    void everyWayOutAsksAboutTheChoice();
    void archetypePageMatchesGolden();

private:
    // A window with the avatar of the given list row shown (-1: none) and
    // the Archetype tab open.
    ctAvatar* openArchetypes(int avatarRow = 0);

    // A fresh environment for each test function, made in init and released in cleanup, so no test
    // or data row sees the rows another one wrote.
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    // Ids filled by init: the project and its two avatars, compared against what the tab stores
    // and what the globals report.
    qint64 airship = 0;
    qint64 mara = 0;
    qint64 ned = 0;
};

void TestAvatarArchetype::init()
{
    env = std::make_unique<TestEnv>();
    // The environment must start before any row is inserted; a failed start ends the test here.
    QVERIFY(env->start());
    registerAllTools();
    airship = insertIdea(QStringLiteral("Airship"));
    // The project is made current before its avatars are inserted; the last argument puts Mara at
    // list row 0 and Ned at row 1, as addUpdateDelete checks through AvatarID().
    makeCurrent(airship);
    mara = insertAvatar(airship, QStringLiteral("Mara"), 1);
    ned = insertAvatar(airship, QStringLiteral("Ned"), 2);
    QVERIFY(mara > 0 && ned > 0);
}

void TestAvatarArchetype::cleanup()
{
    // Windows are closed while their environment still exists, then the environment goes.
    windows.closeAll();
    env.reset();
}

ctAvatar* TestAvatarArchetype::openArchetypes(int avatarRow)
{
    // A null panel is passed back for the caller's QVERIFY to stop the test.
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    if (!p)
        return nullptr;
    if (avatarRow >= 0)
        selectRow(p->ctAvatarList1->lbAvatar, avatarRow);
    else
        env->modal.expectBoxes(1); // the tab's warning without an avatar
    // Page 4 of the tab widget is the Archetype tab; the avatar is selected before it opens, so
    // the tab starts on that avatar's rows.
    showPage(p->tpAvatarDev, 4);
    return p;
}

void TestAvatarArchetype::cascade_data()
{
    QTest::addColumn<Picks>("picks");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("key"); // "page": the chosen archetype's page

    // The two states most rows end in: methodology chosen with the rest reset, and nothing chosen
    // with every popup after the methodology disabled.
    const QString methodologyOnly = QStringLiteral("1 | 0 | 0x | 0x | - | Add! | nodel");
    const QString none = QStringLiteral("0 | 0x | 0x | 0x | - | Add! | nodel");
    QTest::newRow("opening") << Picks{} << methodologyOnly << kMethodologyKey;
    // Choosing the methodology placeholder disables the three other popups and leaves fld() empty.
    QTest::newRow("methodology placeholder") << Picks{{'M', 0}} << none << QString();
    QTest::newRow("core desire") << Picks{{'C', 1}} << QStringLiteral("1 | 1 | 0 | 0x | - | Add! | nodel")
                                 << kMethodologyKey;
    QTest::newRow("category") << Picks{{'C', 1}, {'K', 5}} << QStringLiteral("1 | 1 | 5 | 0 | - | Add! | nodel")
                              << kMethodologyKey;
    QTest::newRow("archetype") << Picks{{'C', 1}, {'K', 5}, {'X', 2}}
                               << QStringLiteral("1 | 1 | 5 | 2 | The Explorer (The Seeker) | Add! | nodel")
                               << QStringLiteral("page");
    // A new core desire keeps category 5 but sends the characteristic back to its enabled
    // placeholder and hides the label.
    QTest::newRow("another core desire keeps the category")
        << Picks{{'C', 1}, {'K', 5}, {'X', 2}, {'C', 2}} << QStringLiteral("1 | 2 | 5 | 0 | - | Add! | nodel")
        << kMethodologyKey;
    QTest::newRow("category placeholder") << Picks{{'C', 1}, {'K', 5}, {'X', 2}, {'K', 0}}
                                          << QStringLiteral("1 | 1 | 0 | 0x | - | Add! | nodel") << kMethodologyKey;
    QTest::newRow("core desire placeholder")
        << Picks{{'C', 1}, {'K', 5}, {'X', 2}, {'C', 0}} << methodologyOnly << kMethodologyKey;
    QTest::newRow("methodology placeholder after an archetype")
        << Picks{{'C', 1}, {'K', 5}, {'X', 2}, {'M', 0}} << none << QString();
    // Choosing the methodology again gives the opening state, not the choices made before its
    // placeholder.
    QTest::newRow("methodology again") << Picks{{'C', 1}, {'K', 5}, {'X', 2}, {'M', 0}, {'M', 1}} << methodologyOnly
                                       << kMethodologyKey;
}

void TestAvatarArchetype::cascade()
{
    QFETCH(Picks, picks);
    QFETCH(QString, expected);
    QFETCH(QString, key);
    ctAvatar* p = openArchetypes();
    QVERIFY(p);
    ctAvatarArchetypes* a = p->Archetypes;
    pickAll(a, picks);
    QCOMPARE(state(a), expected);
    // The "page" key is resolved only now, from the chosen characteristic's row data, so the whole
    // page is compared with what AvatarPages builds for that archetype.
    if (key == QLatin1String("page"))
        key = QStringLiteral("html||") +
              AvatarPages::HTMLArchetype(Globals::RowTagValue(a->popCharacteristic->currentData()));
    QCOMPARE(p->fld(), key);
    // Choosing in the popups never stores a row; only the button or Return does.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM AvatarArchetype")).toInt(), 0);
    QVERIFY(env->modal.messages().isEmpty());
}

void TestAvatarArchetype::characteristicsFollowCoreDesireAndCategory()
{
    // A second methodology whose categories the program does not know.
    QVERIFY(db().exec(QStringLiteral("INSERT INTO CharacterMethodology (id, caption) VALUES (2, 'Enneagram')")));
    ctAvatar* p = openArchetypes();
    QVERIFY(p);
    ctAvatarArchetypes* a = p->Archetypes;
    // The inserted second methodology appears in the popup after the first.
    QCOMPARE(rowTexts(a->popATMethodology), (QStringList{"-- Methodology --", "Jungian", "Enneagram"}));
    QCOMPARE(rowTexts(a->popCategory),
             (QStringList{"-- Category --", "Desire", "Gift", "Strategy", "Action", "Fear", "Trap", "Shadow"}));
    QCOMPARE(rowTexts(a->popCoreDesire),
             (QStringList{"-- Core desire --", "Yearning for paradise", "Leaving a mark on the world",
                          "Connecting with others", "Giving the world a structure"}));

    pickAll(a, {{'C', 1}, {'K', 5}});
    // mid(1) drops the placeholder row; core desire row 1 with category row 5 ("Fear") lists the
    // fear column of goal 1's archetypes in id order.
    QCOMPARE(rowTexts(a->popCharacteristic).mid(1), column(QStringLiteral("fear"), 1));
    QCOMPARE(a->popCharacteristic->itemText(0), QStringLiteral("-- Characteristic for the selected category --"));
    pick(a->popCharacteristic, 1);
    QVERIFY(!a->lblArchetype->isHidden());
    // Another core desire: the same category, its archetypes, nothing chosen.
    pick(a->popCoreDesire, 2);
    QCOMPARE(a->popCategory->currentText(), QStringLiteral("Fear"));
    QCOMPARE(rowTexts(a->popCharacteristic).mid(1), column(QStringLiteral("fear"), 2));
    QCOMPARE(a->popCharacteristic->currentIndex(), 0);
    QVERIFY(a->lblArchetype->isHidden());
    QVERIFY(env->modal.messages().isEmpty());

    // Methodology 2 has no known categories: one box appears, the category popup shrinks to its
    // placeholder, and fld() names methodology 2.
    env->modal.expectBoxes(1);
    pick(a->popATMethodology, 2);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Ooops - I don't know this Archetype!")});
    QCOMPARE(rowTexts(a->popCategory), QStringList{QStringLiteral("-- Category --")});
    QCOMPARE(p->fld(), QStringLiteral("2||CharacterMethodology"));
}

void TestAvatarArchetype::addUpdateDelete()
{
    ctAvatar* p = openArchetypes(0);
    QVERIFY(p);
    QCOMPARE(p->AvatarID(), mara);
    ctAvatarArchetypes* a = p->Archetypes;
    // The state after every successful add, update or delete: the methodology kept, the rest
    // reset, the button back to Add! and Delete disabled.
    const QString added = QStringLiteral("1 | 0 | 0x | 0x | - | Add! | nodel");

    // Add: the row, the list, and the choice back at the core desire.
    pickAll(a, {{'C', 1}, {'K', 2}, {'X', 2}});
    click(a->btnSetArchetype);
    // Stored as "archetype id:category caption"; category row 2 is Gift and characteristic row 2
    // under core desire 1 is archetype 102.
    QCOMPARE(stored(mara), QStringList{QStringLiteral("102:Gift")});
    QCOMPARE(listRows(a), QStringList{QStringLiteral("The Explorer (The Seeker)|Freedom to discover|") +
                                      cell("CharacterArchetype", "examples", 102).toString()});
    QCOMPARE(state(a), added);

    // The same archetype again, through another category: refused, the tab as it was.
    pickAll(a, {{'C', 1}, {'K', 1}, {'X', 2}});
    // Taken before the refusal so the check below proves the refused click changed none of the
    // popups.
    const QString chosen = state(a);
    env->modal.expectBoxes(1);
    click(a->btnSetArchetype);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Archetype is already selected for the avatar!")});
    QCOMPARE(stored(mara), QStringList{QStringLiteral("102:Gift")});
    QCOMPARE(state(a), chosen);
    env->modal.clear();

    // Return on the tab is its own "Add!".
    pickAll(a, {{'C', 2}, {'K', 5}, {'X', 1}});
    // The window must be active for the key press to reach the popup; Return then stores core
    // desire 2, Fear, archetype 201 as a second row.
    p->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p->window()));
    a->popCharacteristic->setFocus();
    QTest::keyClick(a->popCharacteristic, Qt::Key_Return);
    QCOMPARE(stored(mara), (QStringList{"102:Gift", "201:Fear"}));
    QCOMPARE(listRows(a).size(), 2);

    // A list row loads back; Update! to an archetype the avatar holds is refused.
    clickAt(a->lbArchetypes, 0);
    // Loading a list row sets every popup back: core desire 1, category 2 (Gift), characteristic
    // 2, the button Update! and Delete enabled.
    QCOMPARE(state(a), QStringLiteral("1 | 1 | 2 | 2 | The Explorer (The Seeker) | Update! | del"));
    pickAll(a, {{'C', 2}, {'X', 1}});
    env->modal.expectBoxes(1);
    click(a->btnSetArchetype);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Archetype is already selected for the avatar!")});
    QCOMPARE(stored(mara), (QStringList{"102:Gift", "201:Fear"}));
    QCOMPARE(a->btnSetArchetype->text(), QStringLiteral("Update!"));
    env->modal.clear();

    // Update! to another archetype and category.
    pickAll(a, {{'C', 1}, {'K', 7}, {'X', 3}});
    click(a->btnSetArchetype);
    // The update rewrites the selected row in place: it stays first, now archetype 103 under
    // Shadow, and the selection is released afterwards.
    QCOMPARE(stored(mara), (QStringList{"103:Shadow", "201:Fear"}));
    QCOMPARE(listRows(a).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("The Sage (The Mentor)"));
    QCOMPARE(state(a), added);
    QVERIFY(a->lbArchetypes->selectedItems().isEmpty());

    // The same archetype under another category is no duplicate.
    clickAt(a->lbArchetypes, 0);
    pickAll(a, {{'K', 2}, {'X', 3}});
    // The selected row is not counted against itself, so changing only its category from Shadow to
    // Gift is stored.
    click(a->btnSetArchetype);
    QCOMPARE(stored(mara), (QStringList{"103:Gift", "201:Fear"}));

    // A click beside the rows lets go of the selected one.
    clickAt(a->lbArchetypes, 1);
    QCOMPARE(a->btnSetArchetype->text(), QStringLiteral("Update!"));
    // A click in the empty space below the rows releases the selection and resets the tab to the
    // Add! state.
    clickAt(a->lbArchetypes, -1);
    QVERIFY(a->lbArchetypes->selectedItems().isEmpty());
    QCOMPARE(state(a), added);

    // Delete, without a question.
    clickAt(a->lbArchetypes, 1);
    // Delete removes the selected second row at once; no box is expected, as the final
    // empty-messages check confirms.
    click(a->btnDelArchetype);
    QCOMPARE(stored(mara), QStringList{QStringLiteral("103:Gift")});
    QCOMPARE(listRows(a).size(), 1);
    QCOMPARE(state(a), added);

    // Another window makes Ned current: this one still writes Mara.
    ctAvatar* q = openArchetypes(1);
    QVERIFY(q);
    // Selecting Ned in the second window changes the global current avatar, yet the first window's
    // add below still goes to Mara and nothing to Ned.
    QCOMPARE(Globals::vlm->CurrentAvatarID, ned);
    pickAll(a, {{'C', 4}, {'K', 1}, {'X', 1}});
    click(a->btnSetArchetype);
    QCOMPARE(stored(mara), (QStringList{"103:Gift", "401:Desire"}));
    QVERIFY(stored(ned).isEmpty());
    // The avatar page lists them.
    QVERIFY(p->AvatarPage().contains(QStringLiteral("<ul><li>The Sage (The Mentor): Understanding, Examples: ")));
    QVERIFY(env->modal.messages().isEmpty());
}

void TestAvatarArchetype::refusedWithoutAvatarOrArchetype_data()
{
    QTest::addColumn<int>("avatarRow");
    QTest::addColumn<Picks>("picks");
    QTest::addColumn<bool>("avatarGone");
    QTest::addColumn<QString>("message");
    const Picks archetype{{'C', 1}, {'K', 1}, {'X', 1}};
    const QString choose = QStringLiteral("Please choose an archetype first.");
    // Without an avatar the tab already warned once on opening, so the add's message is the second
    // box; hence constLast below.
    QTest::newRow("no avatar") << -1 << archetype << false << QStringLiteral("Please add or select an avatar first.");
    QTest::newRow("nothing chosen") << 0 << Picks{} << false << choose;
    QTest::newRow("no category") << 0 << Picks{{'C', 1}} << false << choose;
    QTest::newRow("no characteristic") << 0 << Picks{{'C', 1}, {'K', 1}} << false << choose;
    QTest::newRow("avatar deleted elsewhere")
        << 0 << archetype << true << QStringLiteral("The avatar no longer exists.");
}

void TestAvatarArchetype::refusedWithoutAvatarOrArchetype()
{
    QFETCH(int, avatarRow);
    QFETCH(Picks, picks);
    QFETCH(bool, avatarGone);
    QFETCH(QString, message);
    ctAvatar* p = openArchetypes(avatarRow);
    QVERIFY(p);
    ctAvatarArchetypes* a = p->Archetypes;
    pickAll(a, picks);
    // Mara is deleted after the choices are made, so only the click finds the avatar gone.
    if (avatarGone)
        QVERIFY(db().exec(QStringLiteral("DELETE FROM Avatar WHERE id=?"), {mara}));
    env->modal.expectBoxes(1);
    click(a->btnSetArchetype);
    QCOMPARE(env->modal.messages().constLast(), message);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM AvatarArchetype")).toInt(), 0);
    if (avatarGone) {
        // After that refusal the panel shows no avatar and its list has only Ned left.
        QCOMPARE(p->AvatarID(), 0);
        QCOMPARE(p->ctAvatarList1->lbAvatar->topLevelItemCount(), 1);
    }
}

void TestAvatarArchetype::listRowRestoresThePopups()
{
    // One archetype held by two avatars under different categories, and a
    // category from an imported idea that names no category.
    QVERIFY(holds(mara, 302, QStringLiteral("Trap")));
    // This category text matches none of the category rows, so loading it must leave the category
    // popup unchosen.
    QVERIFY(holds(mara, 101, QStringLiteral("Gift FROM Avatar; --")));
    QVERIFY(holds(ned, 302, QStringLiteral("Action")));
    ctAvatar* p = openArchetypes(0);
    QVERIFY(p);
    ctAvatarArchetypes* a = p->Archetypes;
    QCOMPARE(listRows(a).size(), 2);

    clickAt(a->lbArchetypes, 0);
    // Archetype 302 under Trap loads as core desire 3, category 6, characteristic 2, with its page
    // shown in fld().
    QCOMPARE(state(a), QStringLiteral("1 | 3 | 6 | 2 | The Lover (The Romantic) | Update! | del"));
    QCOMPARE(a->popCategory->currentText(), QStringLiteral("Trap"));
    QCOMPARE(a->popCharacteristic->currentText(), cell("CharacterArchetype", "trap", 302).toString());
    QCOMPARE(p->fld(), QStringLiteral("html||") + AvatarPages::HTMLArchetype(302));

    // No category matches: none is chosen, and none is read from the text.
    clickAt(a->lbArchetypes, 1);
    // With no category matched the characteristic popup stays disabled; Update! is then refused
    // and the stored text is left untouched.
    QCOMPARE(state(a), QStringLiteral("1 | 1 | 0 | 0x | - | Update! | del"));
    env->modal.expectBoxes(1);
    click(a->btnSetArchetype);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Please choose an archetype first.")});
    QCOMPARE(stored(mara), (QStringList{"302:Trap", "101:Gift FROM Avatar; --"}));

    // The other avatar loads its own category.
    selectRow(p->ctAvatarList1->lbAvatar, 1);
    // Selecting the other avatar resets the tab and lists that avatar's rows, so archetype 302 now
    // loads with Ned's category, Action.
    QCOMPARE(state(a), QStringLiteral("1 | 0 | 0x | 0x | - | Add! | nodel"));
    clickAt(a->lbArchetypes, 0);
    QCOMPARE(a->popCategory->currentText(), QStringLiteral("Action"));
    QCOMPARE(a->popCharacteristic->currentText(), cell("CharacterArchetype", "action", 302).toString());
}

void TestAvatarArchetype::everyWayOutAsksAboutTheChoice_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    // Four ways out times three answers make twelve data rows.
    for (const char* way : {"close cross", "another archetype", "another avatar", "another project"})
        for (const char* answer : {"Save", "Discard", "Cancel"})
            QTest::addRow("%s, %s", way, answer) << QString::fromLatin1(way) << QString::fromLatin1(answer);
}

void TestAvatarArchetype::everyWayOutAsksAboutTheChoice()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    // A second idea gives the project popup somewhere to switch to.
    const qint64 harbour = insertIdea(QStringLiteral("Harbour"));
    QVERIFY(holds(mara, 102, QStringLiteral("Gift")) && holds(mara, 201, QStringLiteral("Fear")));
    ctAvatar* p = openArchetypes(0);
    QVERIFY(p);
    ctAvatarArchetypes* a = p->Archetypes;
    QPointer<QWidget> window = p->window();
    // The Explorer's row, changed to another archetype and category, not updated.
    clickAt(a->lbArchetypes, 0);
    QCOMPARE(state(a), QStringLiteral("1 | 1 | 2 | 2 | The Explorer (The Seeker) | Update! | del"));
    pickAll(a, {{'K', 3}, {'X', 1}});
    const QString edited = state(a);
    const QStringList before = stored(mara);
    // What Save should store: the first row rewritten to the newly chosen archetype under Strategy
    // (category row 3), the second row unchanged.
    const QStringList saved{QString::number(a->popCharacteristic->currentData().toLongLong()) +
                                QStringLiteral(":Strategy"),
                            QStringLiteral("201:Fear")};
    // The edit must differ from what is stored, or Save and Discard would look alike.
    QVERIFY(saved != before);
    // Save maps to the action button, Discard to the alternate one, anything else to Cancel; the
    // answer is queued before the way out raises the question.
    const DialogButton button = answer == QLatin1String("Save")      ? DialogButton::Action
                                : answer == QLatin1String("Discard") ? DialogButton::Alternate
                                                                     : DialogButton::Cancel;
    env->modal.answers << button;
    const bool leaves = button != DialogButton::Cancel;
    // A project switch that goes ahead is announced by the chooser.
    if (way == QLatin1String("another project") && leaves)
        env->modal.expectBoxes(1);

    if (way == QLatin1String("close cross"))
        window->windowHandle()->close();
    else if (way == QLatin1String("another archetype"))
        clickAt(a->lbArchetypes, 1);
    else if (way == QLatin1String("another avatar"))
        QVERIFY(clickRow(p->ctAvatarList1->lbAvatar, ned));
    else
        pickRow(p->chooser()->popIdea, QStringLiteral("Harbour"));
    // Pending events are handled so the close, the row change or the project switch finishes
    // before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(env->modal.messages().value(0), QStringLiteral("Save the changes to this archetype?"));
    // The question is the first box and comes exactly once, whichever way out is taken.
    QCOMPARE(env->modal.messages().count(QStringLiteral("Save the changes to this archetype?")), 1);
    QCOMPARE(stored(mara), button == DialogButton::Action ? saved : before);
    if (!leaves) {
        // Everything as it was: the window, the avatar, the project, the
        // list row and the choice.
        QVERIFY(window && window->isVisible());
        QCOMPARE(p->AvatarID(), mara);
        QCOMPARE(Globals::vlm->CurrentProjectID, airship);
        QCOMPARE(a->lbArchetypes->currentItem(), a->lbArchetypes->topLevelItem(0));
        QCOMPARE(state(a), edited);
        return;
    }
    if (way == QLatin1String("close cross")) {
        // The QPointer is null if the window was deleted on closing; either that or hidden counts
        // as closed.
        QVERIFY(!window || !window->isVisible());
    } else if (way == QLatin1String("another archetype")) {
        // The row chosen is shown, whatever became of the edit.
        QCOMPARE(a->popCharacteristic->currentData().toLongLong(), 201);
        QCOMPARE(a->btnSetArchetype->text(), QStringLiteral("Update!"));
    } else if (way == QLatin1String("another avatar")) {
        QCOMPARE(p->AvatarID(), ned);
    } else {
        QCOMPARE(Globals::vlm->CurrentProjectID, harbour);
        // After switching to Harbour the panel shows no avatar.
        QCOMPARE(p->AvatarID(), 0);
    }
}

void TestAvatarArchetype::archetypePageMatchesGolden()
{
    // No alternate name, a description of three lines, markup, an
    // "@akeyword" inside an earlier value, and a picture name that needs
    // percent-encoding; a core desire of its own.
    QVERIFY(db().exec(QStringLiteral("INSERT INTO CharacterGoal (id, CharacterMethodology_id, keyword, caption, "
                                     "description) VALUES (9, 1, 'Watch', 'Keeping the light', 'Some <b>keep</b>.')")));
    QVERIFY(db().exec(QStringLiteral(
        "INSERT INTO CharacterArchetype (id, CharacterGoal_id, CharacterMethodology_id, caption, captionalternate, "
        "description, coredesire, examples, image, desire, gift, strategy, action, fear, trap, shadow, "
        "incitingincident, level1, level2, level3) VALUES (901, 9, 1, 'The Keeper', NULL, "
        "'Keeps the light.\nCounts the ships.\r\nNever leaves.', 'Watchfulness', '<i>Mrs Ramsay</i>, @akeyword', "
        "'keeper \"1\"/../x.jpg', 'A safe passage', '', 'Wait', 'Trim the wick', 'Darkness', 'Solitude', 'The wrecker', "
        "'A ship goes down', 'Keeps to the rules\nline two', 'Keeps the ships', 'Keeps the light for all')")));
    ctAvatar* p = openArchetypes(0);
    QVERIFY(p);
    ctAvatarArchetypes* a = p->Archetypes;
    // The picture cache is cleared so the request checked below is made, and counted, during this
    // test.
    HtmlView::clearPictureCache();
    pickAll(a, {{'C', 5}, {'K', 1}});
    QCOMPARE(a->popCharacteristic->itemText(1), QStringLiteral("A safe passage"));
    pick(a->popCharacteristic, 1);
    QCOMPARE(a->lblArchetype->text(), QStringLiteral("The Keeper"));
    QVERIFY(p->fld().startsWith(QLatin1String("html||")));
    // mid(6) drops the "html||" prefix, six characters, leaving the page itself.
    const QString page = p->fld().mid(6);
    const GoldenStandIns standIns = {{QStringLiteral("@css"), Pages::StyleBlock()},
                                     {QStringLiteral("@copyright"), Pages::CreditFooter()},
                                     {QStringLiteral("@makerhost"), UpdateCheck::makerHost()}};
    VLM_COMPARE_GOLDEN(page, QStringLiteral(VLM_FIXTURES "/archetype_page.html"), standIns);

    // The explanation panel asks the maker's host for the picture, once;
    // without an answer the page stands as it is, and nothing is said.
    auto* w = qobject_cast<wAvatarDevelopment*>(p->window());
    QCOMPARE(w->ctHTML1->html->pageText(), page);
    // Rendering the view with grab() makes it fetch the picture, so the request list below is
    // filled.
    w->ctHTML1->html->grab();
    const QString picture = AvatarPages::ArchetypePictureUrl(QStringLiteral("keeper \"1\"/../x.jpg"));
    // Exactly one request, for the URL AvatarPages builds from the raw image name, and the view
    // accepts that URL as a picture source.
    QCOMPARE(env->modal.httpRequests, QStringList{picture});
    QVERIFY(HtmlView::isAllowedPictureUrl(QUrl(picture)));
    QVERIFY(env->modal.messages().isEmpty());
}

QTEST_MAIN(TestAvatarArchetype)
#include "test_avatararchetype.moc"
