// The dictionary search field with its drop-down list, the dictionary window
// and the one search results window, driven as the start window drives them.

#include "cthtml.h"
#include "ctsearch.h"
#include "database.h"
#include "dlgdictedit.h"
#include "fixtures.h"
#include "globals.h"
#include "htmlview.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "searchadapter.h"
#include "wsearch.h"
#include "wsearchresults.h"
#include "wstart.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using fx::rowTexts;

namespace {
// Each text the fake search receives, in order, so a test can check when the field searched and
// when it did not.
QStringList g_searched;
// Filled by each test after useFakeSearch; the fake hands these captions back on every search,
// whatever the text.
QStringList g_hits; // captions, best first; hit k carries "db@<k+1>"

// Installs a search function that records the text and turns each caption in g_hits into a hit.
// Tags count from one, so with hits {"A","B"} the tags are "db@1" and "db@2". Both lists are
// emptied first so nothing from an earlier test function leaks in.
void useFakeSearch()
{
    g_searched.clear();
    g_hits.clear();
    setSearchDictionaryForTesting([](const QString& text) {
        g_searched << text;
        QList<DictionaryHit> hits;
        for (int i = 0; i < g_hits.size(); ++i)
            hits.append({g_hits.at(i), QStringLiteral("db@%1").arg(i + 1)});
        return hits;
    });
}

// Only visible top-level widgets of type T count, so a window that has been closed but not yet
// deleted is not counted.
template <class T> QList<T*> openWindows()
{
    QList<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            out << t;
    return out;
}

// Closes every dictionary and results window, then delivers pending deferred deletions. Windows
// that delete themselves on close are destroyed here, before the next test function starts.
void closeDictionaryWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<wSearch*>(w) || qobject_cast<wSearchResults*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the tag that each row carries under Qt::UserRole, in row order; the texts come from
// rowTexts.
QStringList rowTags(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Clicks the centre of the row's rectangle inside the viewport, as a user would, so the list's own
// selection handling runs. The row must be in view, or the click misses it.
void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Returns the first row whose text matches exactly, or -1 when none does.
int rowOf(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

// Looks up the id of a Dictionary row by its field name and reads the id column of the first
// result row. This is how tests build "<source>@<id>" tags for rows they know.
qint64 idOf(const std::shared_ptr<Database>& db, const QString& fld)
{
    return db->select(QStringLiteral("SELECT id FROM Dictionary WHERE fldName=?"), {fld})
        .integer(0, QStringLiteral("id"));
}

// What the start window holds: a search control made through the registry,
// wired by the names of its events, doing with a pick and with Enter what the
// start window does.
struct StartLikeHost {
    // The host window is made 876 wide and the control is placed at x 656 with width 200, which
    // leaves 20 pixels free at the right edge.
    QWidget window;
    SearchField* search = nullptr;
    // Counts HideSearchResults emissions so tests can check when the closed list raises the event.
    int hideEvents = 0;

    // The string-based connections fail only at run time if a signal or slot name is wrong.
    // eventsAndNamesTheStartWindowUses checks that the signals exist through spies that must be
    // valid.
    StartLikeHost()
    {
        window.resize(876, 400);
        // Built through the registry rather than as ctSearch, so the registered factory is
        // covered; the qobject_casts below assume it yields a ctSearch.
        search = Registry::dictionary()->createSearchField(&window);
        search->setGeometry(656, 20, 200, 22);
        // Connected by name, a pick opens the picked hit in the search control's own slot.
        QObject::connect(search, SIGNAL(PerformSearch()), search, SLOT(OpenSelectedHit()));
        QObject::connect(search, SIGNAL(HideSearchResults()), &window, SLOT(repaint()));
        // Counts each hide event; the repaint connection just above is only a second listener for
        // the same signal.
        QObject::connect(qobject_cast<ctSearch*>(search), &ctSearch::HideSearchResults, [this] { ++hideEvents; });
        // Enter passes the field's text to the registry's results display, as the start window
        // does.
        QObject::connect(qobject_cast<ctSearch*>(search), &ctSearch::Pressed,
                         [](const QString& text) { Registry::dictionary()->showSearchResults(text); });
        window.show();
    }
    // The child widgets are found by object name, so the names "sfDictionary" and "lbSearchResult"
    // are part of what the tests fix in place.
    QLineEdit* field() const { return search->findChild<QLineEdit*>(QStringLiteral("sfDictionary")); }
    QListWidget* list() const { return search->findChild<QListWidget*>(QStringLiteral("lbSearchResult")); }
};
} // namespace

// Each test function sets up its own search (fake or real) and windows; cleanup removes both
// afterwards, so the functions do not depend on the order they run in.
class TestDictSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // Data-driven pair: each row of dropDownHeight_data runs dropDownHeight once.
    void dropDownHeight_data();
    void dropDownHeight();
    void emptyTextClosesTheList();
    void displayDataHoldsTheList();
    void eventsAndNamesTheStartWindowUses();
    void hitsOfTheRealDictionaries();

    void pickingAHitOpensTheDictionaryWindow();
    void dictionaryWindowId_data();
    void dictionaryWindowId();
    void dictionaryWindowOwnSearchField();

    void resultsWindowIsOneWindow();
    void resultsWindowListAndSelection();
    void resultsWindowOwnSearchField();
    void startWindowSearchEndToEnd();
};

// Registers all tools once for the whole run, before the first test function, so
// Registry::dictionary() and the tool panels can be built.
void TestDictSearch::initTestCase()
{
    registerAllTools();
}

// Runs after every test function: closes the windows it left open and installs an empty search
// function, so later functions that do not call useFakeSearch search the real dictionaries.
void TestDictSearch::cleanup()
{
    closeDictionaryWindows();
    setSearchDictionaryForTesting({});
}

// Heights follow 22 for the field plus 22 for each listed row. "No hit" gives 22 + 22 (only
// "Create new ...") = 44, and four hits give 22 + 5·22 = 132. The list shows at most six rows, so
// five hits and nine hits both give 22 + 6·22 = 154.
void TestDictSearch::dropDownHeight_data()
{
    QTest::addColumn<QStringList>("hits"); // best first
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("rows"); // before "Create new ..."

    QTest::newRow("no hit") << QStringList{} << 44 << QStringList{};
    QTest::newRow("1 hit") << QStringList{"A"} << 66 << QStringList{"A"};
    QTest::newRow("2 hits") << QStringList{"A", "B"} << 88 << QStringList{"A", "B"};
    QTest::newRow("3 hits") << QStringList{"A", "B", "C"} << 110 << QStringList{"A", "B", "C"};
    QTest::newRow("4 hits") << QStringList{"A", "B", "C", "D"} << 132 << QStringList{"A", "B", "C", "D"};
    QTest::newRow("5 hits: six whole rows")
        << QStringList{"A", "B", "C", "D", "E"} << 154 << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("9 hits: still six whole rows") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << 154
                                                  << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The height counts every hit, duplicates included: four hits give 22 + 5·22 = 132. Only the
    // rows are merged, so three captions are listed.
    QTest::newRow("equal neighbours give one row, both count")
        << QStringList{"A", "B", "B", "C"} << 132 << QStringList{"A", "B", "C"};
    QTest::newRow("equal but apart stay two rows") << QStringList{"A", "B", "A"} << 110 << QStringList{"A", "B", "A"};
    // Three hits still size the control to 22 + 4·22 = 110, but the two empty captions get no row.
    QTest::newRow("empty captions at the head are not listed") << QStringList{"", "", "A"} << 110 << QStringList{"A"};
}

void TestDictSearch::dropDownHeight()
{
    QFETCH(QStringList, hits);
    QFETCH(int, height);
    QFETCH(QStringList, rows);
    useFakeSearch();
    g_hits = hits;
    // A plain host widget, so only ctSearch itself decides its size and the list's geometry.
    QWidget host;
    host.resize(400, 300);
    auto* search = new ctSearch(&host);
    search->setGeometry(0, 0, 322, 22);
    host.show();
    QVERIFY(search->lbSearchResult->isHidden());

    // A single key press triggers exactly one search, with the text "x".
    QTest::keyClicks(search->sfDictionary, QStringLiteral("x"));
    QCoreApplication::processEvents();
    QCOMPARE(g_searched, QStringList{QStringLiteral("x")});
    QCOMPARE(search->height(), height);
    QVERIFY(search->lbSearchResult->isVisible());
    // The list fills the control under the field, six whole rows at most.
    // Up to five hits it is exactly as tall as its rows ("Create new ..."
    // too) and shows no scroll bar; from six on it scrolls.
    QListWidget* list = search->lbSearchResult;
    // The list starts one pixel above the field's bottom edge and is two pixels narrower than the
    // 322-wide control. Its height is the control's height minus 22.
    QCOMPARE(list->geometry(), QRect(0, 21, 320, height - 22));
    // A scroll bar is expected exactly when the rows, at 22 each, do not fit. For nine hits, 10·22
    // = 220 is greater than 132, so the list scrolls.
    const bool scrolls = list->count() * 22 > list->height();
    QCOMPARE(list->verticalScrollBar()->isVisible(), scrolls);
    // Without scrolling, every row must lie wholly in the viewport, which proves the list is sized
    // to its rows and not just tall enough.
    for (int i = 0; i < list->count() && !scrolls; ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        QCOMPARE(row.height(), 22);
        QVERIFY2(list->viewport()->rect().contains(row), qPrintable(list->item(i)->text()));
    }
    QCOMPARE(rowTexts(search->lbSearchResult), rows + QStringList{QStringLiteral("Create new ...")});
    // "Create new ..." carries the tag "db@-1", which is how a pick of it can be told apart from a
    // hit.
    QCOMPARE(rowTags(search->lbSearchResult).last(), QStringLiteral("db@-1"));
    QCOMPARE(search->lbSearchResult->selectedItems().size(), 0);
    // A hit's tag is its own, also after a run of equal captions.
    if (rows.size() > 0 && hits.first() == rows.first())
        QCOMPARE(rowTags(search->lbSearchResult).first(), QStringLiteral("db@1"));
}

void TestDictSearch::emptyTextClosesTheList()
{
    useFakeSearch();
    g_hits = QStringList{"A", "B"};
    StartLikeHost host;
    QTest::keyClicks(host.field(), QStringLiteral("ab"));
    // Two hits plus "Create new ..." give 22 + 3·22 = 88.
    QCOMPARE(host.search->height(), 88);
    QCOMPARE(host.hideEvents, 0);

    // Backspace leaves "a", which is searched again, so the list stays open at the same height.
    QTest::keyClick(host.field(), Qt::Key_Backspace);
    QCOMPARE(host.search->height(), 88);
    // Emptied (as the field's clear button does): closed, 22 high, event raised.
    host.field()->clear();
    QVERIFY(host.list()->isHidden());
    QCOMPARE(host.search->height(), 22);
    QCOMPARE(host.hideEvents, 1);
    QCOMPARE(g_searched, (QStringList{"a", "ab", "a"}));

    // Asked to hide while closed: the event comes again.
    QVERIFY(QMetaObject::invokeMethod(host.search, "HideResults"));
    QCOMPARE(host.hideEvents, 2);
}

// While displayData is true, text changes neither search nor close the list, so the list keeps the
// rows it had.
void TestDictSearch::displayDataHoldsTheList()
{
    useFakeSearch();
    g_hits = QStringList{"A", "B", "C"};
    ctSearch search;
    search.resize(322, 22);
    QTest::keyClicks(search.sfDictionary, QStringLiteral("a"));
    // Three hits plus "Create new ..." give 22 + 4·22 = 110.
    QCOMPARE(search.height(), 110);
    const QStringList rowsBefore = rowTexts(search.lbSearchResult);

    QSignalSpy hidden(&search, SIGNAL(HideSearchResults()));
    QVERIFY(search.setProperty("displayData", true));
    g_hits = QStringList{"Other"};
    // Neither a new text, an empty text nor a text of blanks reaches the search while displayData
    // holds the list.
    search.sfDictionary->setText(QStringLiteral("zzz"));
    search.sfDictionary->setText(QString());
    search.sfDictionary->setText(QStringLiteral("   "));
    QCOMPARE(g_searched, QStringList{QStringLiteral("a")});
    QCOMPARE(search.height(), 110);
    QCOMPARE(rowTexts(search.lbSearchResult), rowsBefore);
    QCOMPARE(hidden.count(), 0);

    // Cleared again, a text of blanks is searched like any other.
    search.setProperty("displayData", false);
    search.sfDictionary->setText(QStringLiteral("  "));
    QCOMPARE(g_searched.last(), QStringLiteral("  "));
    QCOMPARE(rowTexts(search.lbSearchResult), (QStringList{"Other", "Create new ..."}));
}

void TestDictSearch::eventsAndNamesTheStartWindowUses()
{
    useFakeSearch();
    g_hits = QStringList{"A", "B"};
    StartLikeHost host;
    QVERIFY(host.field());
    QVERIFY(host.list());
    // The start window relies on this placeholder text and on displayData starting as false.
    QCOMPARE(host.field()->placeholderText(), QStringLiteral("Search Dictionary"));
    QCOMPARE(host.search->property("displayData"), QVariant(false));
    QSignalSpy picked(host.search, SIGNAL(PerformSearch()));
    QSignalSpy pressed(host.search, SIGNAL(Pressed(QString)));
    QVERIFY(picked.isValid() && pressed.isValid());

    // Enter on an empty field raises no Pressed event.
    QTest::keyClick(host.field(), Qt::Key_Return);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClicks(host.field(), QStringLiteral("ab"));
    QTest::keyClick(host.field(), Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().first().toString(), QStringLiteral("ab"));
    // The Pressed handler in the host opened the results window; it is closed so the later pick is
    // checked without it.
    closeDictionaryWindows();
    // Enter leaves the drop-down as it was.
    QVERIFY(host.list()->isVisible());

    // Picking a row: the event, with the row's tag readable from the list.
    QObject::disconnect(host.search, SIGNAL(PerformSearch()), host.search, SLOT(OpenSelectedHit()));
    // The second row is the second hit, so its tag is "db@2".
    clickRow(host.list(), 1);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(host.list()->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("db@2"));
    QCOMPARE(host.search->selectedTag(), QStringLiteral("db@2"));
    // A change to no selection raises nothing; the list stays open.
    host.list()->clearSelection();
    QCOMPARE(picked.count(), 1);
    QVERIFY(host.list()->isVisible());
}

void TestDictSearch::hitsOfTheRealDictionaries()
{
    // Starts the real databases; Globals::db, Globals::dbs and Globals::dbu are used below, and
    // env.modal records message boxes and dialogs.
    TestEnv env;
    QVERIFY(env.start());
    // One user row whose caption contains the word and one that has it only in its content; the
    // search ranks the caption hit first.
    QVERIFY(Globals::dbu->exec(
        QStringLiteral(
            "INSERT INTO Dictionary (fldName, caption, content, defCaption, defContent) VALUES (?, ?, ?, ?, ?)"),
        {"ZebraNote", "Zebra crossing", "<p>zebra zebra</p>", "Zebra crossing", "<p>zebra zebra</p>"}));
    QVERIFY(Globals::dbu->exec(
        QStringLiteral(
            "INSERT INTO Dictionary (fldName, caption, content, defCaption, defContent) VALUES (?, ?, ?, ?, ?)"),
        {"ZebraMention", "Stripes", "<p>a zebra</p>", "Stripes", "<p>a zebra</p>"}));
    ctSearch search;
    search.resize(322, 22);

    // Typed in capitals, yet both rows are found, so matching ignores case.
    QTest::keyClicks(search.sfDictionary, QStringLiteral("ZEBRA"));
    QCOMPARE(rowTexts(search.lbSearchResult), (QStringList{"Zebra crossing", "Stripes", "Create new ..."}));
    // Hits from the user dictionary carry the "dbu@" prefix and the row's id.
    QCOMPARE(rowTags(search.lbSearchResult).first(),
             QStringLiteral("dbu@%1").arg(idOf(Globals::dbu, QStringLiteral("ZebraNote"))));

    search.sfDictionary->setText(QStringLiteral("Explanations"));
    const int row = rowOf(search.lbSearchResult, QStringLiteral("Explanations"));
    QVERIFY(row >= 0);
    // A hit from the main dictionary carries "db@" and its own row id.
    QCOMPARE(rowTags(search.lbSearchResult).at(row),
             QStringLiteral("db@%1").arg(idOf(Globals::db, QStringLiteral("ExplanationPanel"))));
    QCOMPARE(env.modal.records.size(), 0);

    // A user dictionary that did not open is reported, not passed over in
    // silence: once for each search, and by a dictionary window asked for
    // one of its entries.
    const QString userHit = QStringLiteral("dbu@%1").arg(idOf(Globals::dbu, QStringLiteral("ZebraNote")));
    // With the user dictionary closed, each search shows one error box and lists only "Create new
    // ...", even though the main dictionary may still hold matches.
    Globals::dbu->close();
    env.modal.expectBoxes(1);
    search.sfDictionary->setText(QStringLiteral("zebra"));
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Error: database is not open")});
    QCOMPARE(rowTexts(search.lbSearchResult), QStringList{QStringLiteral("Create new ...")});
    env.modal.clear();
    wSearch dict;
    // The window lives on the stack, so deleting itself on close is turned off.
    dict.setAttribute(Qt::WA_DeleteOnClose, false);
    env.modal.expectBoxes(1);
    // Setting the id of a user entry reports the same error and leaves the panel empty.
    QVERIFY(dict.setProperty("id", userHit));
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Error: database is not open")});
    QCOMPARE(dict.ctHTML1->fld(), QString());
}

void TestDictSearch::pickingAHitOpensTheDictionaryWindow()
{
    TestEnv env;
    QVERIFY(env.start());
    StartLikeHost host;
    // Typed key by key, so the list is refilled after each letter; the final text's hits decide
    // the rows.
    QTest::keyClicks(host.field(), QStringLiteral("Explanations"));
    const int hit = rowOf(host.list(), QStringLiteral("Explanations"));
    QVERIFY(hit >= 0);
    const QString tag = host.list()->item(hit)->data(Qt::UserRole).toString();

    // The click both selects the row and opens a dictionary window for its tag.
    clickRow(host.list(), hit);
    QList<wSearch*> windows = openWindows<wSearch>();
    QCOMPARE(windows.size(), 1);
    wSearch* dict = windows.first();
    QCOMPARE(dict->windowTitle(), QStringLiteral("Vellumory: Dictionary"));
    QCOMPARE(dict->property("id").toString(), tag);
    QCOMPARE(dict->ctHTML1->fld(), QStringLiteral("ExplanationPanel"));
    QVERIFY(dict->ctHTML1->html->pageText().contains(QStringLiteral("<h1>Explanations</h1>")));
    QCOMPARE(dict->ctHTML1->lblExplanation->text(),
             QStringLiteral("You can edit the content - please use HTML-Format."));
    // In a dictionary window the panel has no close label but does offer the edit button.
    QVERIFY(dict->ctHTML1->lblClose->isHidden());
    QVERIFY(!dict->ctHTML1->btnDictEdit->isHidden());
    QCOMPARE(env.modal.records.size(), 0);

    // "Create new ...": the editor for a new entry, no dictionary window.
    clickRow(host.list(), host.list()->count() - 1);
    const QList<ModalRecord> dialogs = env.modal.ofKind(QStringLiteral("dialog"));
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().message, QStringLiteral("Edit Dictionary"));
    QCOMPARE(openWindows<wSearch>().size(), 1);

    // Picking the hit again opens a further window.
    clickRow(host.list(), hit);
    QCOMPARE(openWindows<wSearch>().size(), 2);

    // From the dictionary window the writer edits the entry; the window and
    // a tool's explanation panel show the edit.
    env.modal.dialogHandlers << [](QDialog* d) {
        auto* dlg = qobject_cast<dlgDictEdit*>(d);
        if (!dlg || dlg->property("fld").toString() != QLatin1String("ExplanationPanel"))
            return int(QDialog::Rejected);
        dlg->taContent->selectAll();
        QTest::keyClicks(dlg->taContent, QStringLiteral("<p>My own explanation</p>"));
        QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
        return dlg->result();
    };
    dict->ctHTML1->btnDictEdit->click();
    QVERIFY(dict->ctHTML1->html->pageText().contains(QStringLiteral("<p>My own explanation</p>")));
    // A new panel for the same field shows the edited text, so the edit was stored and not just
    // shown in the window.
    ctHTML toolPanel;
    toolPanel.setFld(QStringLiteral("ExplanationPanel"));
    QVERIFY(toolPanel.html->pageText().contains(QStringLiteral("<p>My own explanation</p>")));
}

// Each row fixes a tag of the form "<source>@<id>" and what the panel then shows. The system
// dictionary and the user dictionary each get an ExplanationPanel row in dictionaryWindowId.
void TestDictSearch::dictionaryWindowId_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("rowOf"); // field name whose row id is used; empty: 999999
    QTest::addColumn<QString>("fld");   // what the panel shows
    QTest::addColumn<QString>("pageHas");
    QTest::addColumn<QString>("message");

    QTest::newRow("main database") << "db"
                                   << "PrintPreview"
                                   << "PrintPreview"
                                   << "<h1>Printing a page</h1>"
                                   << "";
    // A main-dictionary row whose field also has a row in the system dictionary shows the system
    // dictionary's caption "Copy".
    QTest::newRow("main row with a copy shows the copy") << "db"
                                                         << "ExplanationPanel"
                                                         << "ExplanationPanel"
                                                         << "<h1>Copy</h1>"
                                                         << "";
    QTest::newRow("system dictionary row") << "dbs"
                                           << "ExplanationPanel"
                                           << "ExplanationPanel"
                                           << "<h1>Copy</h1>"
                                           << "";
    // The user row for ExplanationPanel, captioned "Shadowed", is not shown; the window shows the
    // page the system dictionary gives that field.
    QTest::newRow("user row named like a built-in shows the panel's page") << "dbu"
                                                                           << "ExplanationPanel"
                                                                           << "ExplanationPanel"
                                                                           << "<h1>Copy</h1>"
                                                                           << "";
    QTest::newRow("user row") << "dbu"
                              << "UserOnly"
                              << "UserOnly"
                              << "<h1>Mine</h1>"
                              << "";
    // With an empty name the id is 999999; the row name says no such row exists. The window falls
    // back to the empty page without any message.
    QTest::newRow("no such row") << "db"
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    // An unknown prefix shows one error box naming it and leaves the panel empty.
    QTest::newRow("unknown source") << "xx"
                                    << "ExplanationPanel"
                                    << ""
                                    << ""
                                    << "Ooops - I don't know this database: xx";
}

void TestDictSearch::dictionaryWindowId()
{
    QFETCH(QString, source);
    QFETCH(QString, rowOf);
    QFETCH(QString, fld);
    QFETCH(QString, pageHas);
    QFETCH(QString, message);
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(Globals::dbs->exec(QStringLiteral("INSERT INTO Dictionary (fldName, caption, content) VALUES (?, ?, ?)"),
                               {"ExplanationPanel", "Copy", "<p>copy</p>"}));
    const QString userInsert = QStringLiteral("INSERT INTO Dictionary (fldName, caption, content) VALUES (?, ?, ?)");
    QVERIFY(Globals::dbu->exec(userInsert, {"ExplanationPanel", "Shadowed", "<p>shadowed</p>"}));
    QVERIFY(Globals::dbu->exec(userInsert, {"UserOnly", "Mine", "<p>mine</p>"}));

    // Any source other than "dbs" or "dbu", "xx" included, looks up its id in the main dictionary.
    const auto db = source == QLatin1String("dbs")   ? Globals::dbs
                    : source == QLatin1String("dbu") ? Globals::dbu
                                                     : Globals::db;
    const QString tag = source + QLatin1Char('@') + QString::number(rowOf.isEmpty() ? 999999 : idOf(db, rowOf));

    // Owned by unique_ptr, so deleting itself on close is turned off to avoid a second delete.
    std::unique_ptr<QWidget> w(new wSearch);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* dict = qobject_cast<wSearch*>(w.get());
    QVERIFY(dict);
    // The modal recorder is told how many boxes to expect: one for the unknown source, none
    // otherwise.
    env.modal.expectBoxes(message.isEmpty() ? 0 : 1);
    QVERIFY(dict->setProperty("id", tag));
    QCOMPARE(dict->id(), tag);
    QCOMPARE(dict->ctHTML1->fld(), fld);
    // An empty field name means the panel is reset: the empty page, the hover hint and no edit
    // button.
    if (fld.isEmpty()) {
        QCOMPARE(dict->ctHTML1->html->pageText(), Pages::EmptyPage());
        QCOMPARE(dict->ctHTML1->lblExplanation->text(),
                 QStringLiteral("For explanations move your mouse over the areas."));
        QVERIFY(dict->ctHTML1->btnDictEdit->isHidden());
    } else {
        QVERIFY2(dict->ctHTML1->html->pageText().contains(pageHas), qPrintable(dict->ctHTML1->html->pageText()));
    }
    QCOMPARE(env.modal.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void TestDictSearch::dictionaryWindowOwnSearchField()
{
    TestEnv env;
    QVERIFY(env.start());
    auto* dict = new wSearch;
    // Opens the window on ExplanationPanel first, so a different pick shows a change.
    dict->setId(QStringLiteral("db@%1").arg(idOf(Globals::db, QStringLiteral("ExplanationPanel"))));
    dict->show();
    QListWidget* list = dict->ctSearch1->lbSearchResult;

    // A search that hits several entries; pick one that is not shown yet.
    QTest::keyClicks(dict->ctSearch1->sfDictionary, QStringLiteral("the"));
    QVERIFY(list->count() > 2);
    int other = -1;
    // The bound stops before the last row, "Create new ...", and the loop takes the first hit that
    // is not Explanations.
    for (int i = 0; i + 1 < list->count() && other < 0; ++i)
        if (list->item(i)->text() != QLatin1String("Explanations"))
            other = i;
    QVERIFY(other >= 0);
    const QString tag = list->item(other)->data(Qt::UserRole).toString();
    clickRow(list, other);
    // A pick from the window's own field replaces the entry in that same window and leaves the
    // drop-down open.
    QCOMPARE(openWindows<wSearch>(), QList<wSearch*>{dict});
    QCOMPARE(dict->id(), tag);
    QVERIFY(dict->ctHTML1->fld() != QLatin1String("ExplanationPanel"));
    QVERIFY(list->isVisible());

    // "Create new ..." opens the editor and leaves the entry shown.
    const QString page = dict->ctHTML1->html->pageText();
    clickRow(list, list->count() - 1);
    QCOMPARE(env.modal.ofKind(QStringLiteral("dialog")).size(), 1);
    QCOMPARE(dict->id(), tag);
    QCOMPARE(dict->ctHTML1->html->pageText(), page);

    // Enter hands the search to the results window and closes this one.
    QTest::keyClick(dict->ctSearch1->sfDictionary, Qt::Key_Return);
    QVERIFY(openWindows<wSearch>().isEmpty());
    const QList<wSearchResults*> results = openWindows<wSearchResults>();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->ctSearch1->sfDictionary->text(), QStringLiteral("the"));
    QVERIFY(results.first()->lbSearch->count() > 1);
}

void TestDictSearch::resultsWindowIsOneWindow()
{
    useFakeSearch();
    g_hits = QStringList{"A"};
    // shared() returns the same window on each call while it exists.
    QWidget* first = wSearchResults::shared();
    QCOMPARE(static_cast<QWidget*>(wSearchResults::shared()), first);
    QVERIFY(QMetaObject::invokeMethod(first, "ShowResults", Q_ARG(QString, QStringLiteral("one"))));

    // Enter in the start window, then in a dictionary window: the same window.
    StartLikeHost host;
    QTest::keyClicks(host.field(), QStringLiteral("two"));
    QTest::keyClick(host.field(), Qt::Key_Return);
    auto* dict = new wSearch;
    dict->show();
    QTest::keyClicks(dict->ctSearch1->sfDictionary, QStringLiteral("three"));
    QTest::keyClick(dict->ctSearch1->sfDictionary, Qt::Key_Return);
    QCOMPARE(openWindows<wSearchResults>(), QList<wSearchResults*>{qobject_cast<wSearchResults*>(first)});
    QCOMPARE(wSearchResults::shared()->ctSearch1->sfDictionary->text(), QStringLiteral("three"));
    QCOMPARE(first->windowTitle(), QStringLiteral("Vellumory: Search dictionary"));

    // Once closed, the next request makes a new, empty window.
    QPointer<QWidget> old = first;
    // Closing schedules deletion. shared() may be called before that happens, so the check accepts
    // either a different window or an old one that is already gone. The new window starts empty.
    first->close();
    QWidget* next = wSearchResults::shared();
    QVERIFY(next != first || !old);
    QCOMPARE(qobject_cast<wSearchResults*>(next)->lbSearch->count(), 0);
    // After the deferred deletion the old window is gone, and shared() keeps returning the new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QCOMPARE(static_cast<QWidget*>(wSearchResults::shared()), next);
}

void TestDictSearch::resultsWindowListAndSelection()
{
    TestEnv env;
    QVERIFY(env.start());
    useFakeSearch();
    // The duplicate neighbour is merged in the list, so the tags listed are "db@1" and "db@3": a
    // merged row keeps the first hit's tag.
    g_hits = QStringList{"Explanations", "Explanations", "Other"};
    wSearchResults* results = wSearchResults::shared();
    // Exactly one search runs here, for the window's list; the window's own field is filled
    // without searching.
    results->ShowResults(QStringLiteral("expl"));

    // The own field shows the text without searching there.
    QCOMPARE(g_searched, QStringList{QStringLiteral("expl")});
    QCOMPARE(results->ctSearch1->sfDictionary->text(), QStringLiteral("expl"));
    QVERIFY(results->ctSearch1->lbSearchResult->isHidden());
    QCOMPARE(results->ctSearch1->height(), 22);
    QCOMPARE(results->ctSearch1->displayData(), false);
    // Hits best first, equal neighbours once, no "Create new ...", nothing selected.
    QCOMPARE(rowTexts(results->lbSearch), (QStringList{"Explanations", "Other"}));
    QCOMPARE(rowTags(results->lbSearch), (QStringList{"db@1", "db@3"}));
    QCOMPARE(results->lbSearch->selectedItems().size(), 0);
    QVERIFY(openWindows<wSearch>().isEmpty());

    const QString tag = QStringLiteral("db@%1").arg(idOf(Globals::db, QStringLiteral("ExplanationPanel")));
    // The fake tag on row 0 is replaced by a real id so the opened window has an entry to show.
    results->lbSearch->item(0)->setData(Qt::UserRole, tag);
    clickRow(results->lbSearch, 0);
    QCOMPARE(openWindows<wSearch>().size(), 1);
    QCOMPARE(openWindows<wSearch>().first()->ctHTML1->fld(), QStringLiteral("ExplanationPanel"));
    // The row already selected opens nothing; another one opens another window.
    clickRow(results->lbSearch, 0);
    QCOMPARE(openWindows<wSearch>().size(), 1);
    clickRow(results->lbSearch, 1);
    QCOMPARE(openWindows<wSearch>().size(), 2);

    // Refilling drops the selection and opens nothing.
    g_hits.clear();
    // Refilling by name with no hits empties the list and clears the selection without opening a
    // window.
    QVERIFY(QMetaObject::invokeMethod(results, "SearchItem", Q_ARG(QString, QStringLiteral("nothing"))));
    QCOMPARE(results->lbSearch->count(), 0);
    QCOMPARE(openWindows<wSearch>().size(), 2);
    QCOMPARE(env.modal.records.size(), 0);
}

void TestDictSearch::resultsWindowOwnSearchField()
{
    TestEnv env;
    QVERIFY(env.start());
    useFakeSearch();
    g_hits = QStringList{"A", "B"};
    wSearchResults* results = wSearchResults::shared();
    results->ShowResults(QStringLiteral("first"));
    ctSearch* own = results->ctSearch1;

    // Clearing first, so the typed "x" is the only text searched from the own field.
    own->sfDictionary->clear();
    g_hits = QStringList{"C", "D", "E"};
    QTest::keyClicks(own->sfDictionary, QStringLiteral("x"));
    QVERIFY(own->lbSearchResult->isVisible());
    // Three hits plus "Create new ..." give 22 + 4·22 = 110.
    QCOMPARE(own->height(), 110);
    // The drop-down lies over the hit list.
    QVERIFY(own->geometry().intersects(results->lbSearch->geometry()));

    // "Create new ..." from the own field: the editor, modal; the list stays open.
    clickRow(own->lbSearchResult, own->lbSearchResult->count() - 1);
    QCOMPARE(env.modal.ofKind(QStringLiteral("dialog")).size(), 1);
    QVERIFY(own->lbSearchResult->isVisible());
    QVERIFY(openWindows<wSearch>().isEmpty());

    // A hit from the own field: a new dictionary window.
    clickRow(own->lbSearchResult, 0);
    QCOMPARE(openWindows<wSearch>().size(), 1);
    QCOMPARE(openWindows<wSearch>().first()->id(), QStringLiteral("db@1"));

    // Enter: the drop-down closes and the same window lists the hits.
    QTest::keyClick(own->sfDictionary, Qt::Key_Return);
    QVERIFY(own->lbSearchResult->isHidden());
    QCOMPARE(own->height(), 22);
    QCOMPARE(own->sfDictionary->text(), QStringLiteral("x"));
    QCOMPARE(rowTexts(results->lbSearch), (QStringList{"C", "D", "E"}));
    QCOMPARE(openWindows<wSearchResults>(), QList<wSearchResults*>{results});
}

void TestDictSearch::startWindowSearchEndToEnd()
{
    TestEnv env;
    QVERIFY(env.start());
    // The real start window, holding its own search control found as a child.
    wStart start;
    start.show();
    auto* search = start.findChild<ctSearch*>();
    QVERIFY(search);
    QTest::keyClicks(search->sfDictionary, QStringLiteral("Explanations"));
    const int hit = rowOf(search->lbSearchResult, QStringLiteral("Explanations"));
    QVERIFY(hit >= 0);
    // Picking a hit in the start window opens a dictionary window on its entry.
    clickRow(search->lbSearchResult, hit);
    QCOMPARE(openWindows<wSearch>().size(), 1);
    QCOMPARE(openWindows<wSearch>().first()->ctHTML1->fld(), QStringLiteral("ExplanationPanel"));

    // Enter twice still leaves one results window, with the text in its field and its drop-down
    // closed.
    QTest::keyClick(search->sfDictionary, Qt::Key_Return);
    QTest::keyClick(search->sfDictionary, Qt::Key_Return);
    const QList<wSearchResults*> results = openWindows<wSearchResults>();
    QCOMPARE(results.size(), 1);
    QVERIFY(rowOf(results.first()->lbSearch, QStringLiteral("Explanations")) >= 0);
    QCOMPARE(results.first()->ctSearch1->sfDictionary->text(), QStringLiteral("Explanations"));
    QVERIFY(results.first()->ctSearch1->lbSearchResult->isHidden());
}

QTEST_MAIN(TestDictSearch)
#include "test_dictsearch.moc"
