// The dictionary editor: loading an entry from the three dictionaries,
// storing it where it belongs, the refused and failed saves, resetting.

#include "cthtml.h"
#include "database.h"
#include "dlgdictedit.h"
#include "fixtures.h"
#include "globals.h"
#include "htmlview.h"
#include "registertools.h"
#include "registry.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// A test datum used in place, where QFETCH would need a variable.
#define FETCHED(Type, name) (*static_cast<Type*>(QTest::qData(#name, ::qMetaTypeId<Type>())))

namespace {
// Maps the three names used in the data rows to the global database handles. Any other name gives
// an empty pointer. rowsOf, idOf and countOf call through the result without a check, so their
// name argument must be "db", "dbs" or "dbu".
std::shared_ptr<Database> dbNamed(const QString& name)
{
    if (name == QLatin1String("db"))
        return Globals::db;
    if (name == QLatin1String("dbs"))
        return Globals::dbs;
    if (name == QLatin1String("dbu"))
        return Globals::dbu;
    return {};
}

// Does the reverse of dbNamed, so the editor's chosen database can be compared as text with the
// "holder" column. It compares pointers, not contents. An empty pointer reads "none", as in insert
// mode, and a database that is none of the three globals reads "other".
QString nameOf(const std::shared_ptr<Database>& db)
{
    if (!db)
        return QStringLiteral("none");
    if (db == Globals::db)
        return QStringLiteral("db");
    if (db == Globals::dbs)
        return QStringLiteral("dbs");
    if (db == Globals::dbu)
        return QStringLiteral("dbu");
    return QStringLiteral("other");
}

// Returns every Dictionary row whose fldName matches fld exactly, ordered by id so that row 0 is
// the earliest inserted. The name is bound as a parameter, not pasted into the SQL text.
QueryResult rowsOf(const QString& dbName, const QString& fld)
{
    return dbNamed(dbName)->select(QStringLiteral("SELECT * FROM Dictionary WHERE fldName=? ORDER BY id"), {fld});
}

// Gives the id of the first matching row, or 0 when the dictionary holds none. For example,
// "Nowhere" in "db" gives 0, which is the rowId the "found nowhere" row of loadingStates expects.
qint64 idOf(const QString& dbName, const QString& fld)
{
    const QueryResult r = rowsOf(dbName, fld);
    return r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id"));
}

// Counts every row of one dictionary. The save tests compare this count before and after a click
// to prove that exactly one row, or none, was added.
int countOf(const QString& dbName)
{
    return int(dbNamed(dbName)
                   ->select(QStringLiteral("SELECT count(*) AS n FROM Dictionary"))
                   .integer(0, QStringLiteral("n")));
}

// Entries in all three dictionaries, chosen so that each loading path shows
// a value that no other path could give.
bool addFixture()
{
    // Main database rows get a default content but no default caption, so the editor's default
    // caption for a built-in entry must come from the main row's caption itself ("Edited" for
    // EditedBuiltin).
    const QString main = QStringLiteral(
        "INSERT INTO Dictionary (fldName, caption, content, defContent) VALUES (?, ?, ?, ?)");
    // System dictionary rows carry only caption and content. They stand for edited copies of
    // built-in entries and share the built-in entry's fldName.
    const QString sys = QStringLiteral("INSERT INTO Dictionary (fldName, caption, content) VALUES (?, ?, ?)");
    // User dictionary rows store their own defaults. "x" is used where a test must show that the
    // stored default caption is not the one the editor reports.
    const QString user = QStringLiteral(
        "INSERT INTO Dictionary (fldName, caption, content, defCaption, defContent) VALUES (?, ?, ?, ?, ?)");
    // The && chain stops at the first failed insert, so init's QVERIFY fails instead of running
    // tests on a partial fixture. EditedBuiltin sits in all three dictionaries, so the shown "My
    // edit" proves the system copy beats the user row. Shared has no system copy, so the user row
    // wins there. Orphan exists only as a copy. Other gives a rename of Own a name that is already
    // taken.
    return Globals::db->exec(main, {"Builtin", "Built-in", "<p>b</p>", "<p>b0</p>"}) &&
           Globals::db->exec(main, {"EditedBuiltin", "Edited", "<p>e</p>", "<p>e0</p>"}) &&
           Globals::db->exec(main, {"Shared", "Main shared", "<p>ms</p>", "<p>ms0</p>"}) &&
           Globals::dbs->exec(sys, {"EditedBuiltin", "My edit", "<p>mine</p>"}) &&
           Globals::dbs->exec(sys, {"Orphan", "Orphan", "<p>o</p>"}) &&
           Globals::dbu->exec(user, {"EditedBuiltin", "Never read", "<p>never</p>", "x", "<p>x</p>"}) &&
           Globals::dbu->exec(user, {"Own", "Own", "<p>own</p>", "Stored default", "<p>own0</p>"}) &&
           Globals::dbu->exec(user, {"Shared", "User shared", "<p>us</p>", "x", "<p>us0</p>"}) &&
           Globals::dbu->exec(user, {"Other", "Other", "<p>other</p>", "Other", "<p>other</p>"});
}

// An editor as its openers make it, shown so that clicks reach it.
std::unique_ptr<dlgDictEdit> openEditor(const QString& fld)
{
    // The key is set before the dialog is shown, as the openers do. Showing it lets QTest clicks
    // reach the buttons and lets isVisible() tell whether a save closed the dialog. The unique_ptr
    // destroys the dialog when the caller's scope ends.
    auto dlg = std::make_unique<dlgDictEdit>();
    dlg->setFld(fld);
    dlg->show();
    return dlg;
}
} // namespace

// QtTest runs each private slot as a test function. It calls init before and cleanup after every
// function and every data row, so each one starts from a freshly started environment holding the
// fixture.
class TestDictEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formBeforeLoading();
    void loadingStates_data();
    void loadingStates();
    void failedMainReadStillReadsTheDictionaryFiles();

    void builtInSaveLeavesMainDatabaseAndKeepsOneCopy();
    void editReachesTheExplanationPanel();
    void newEntryGoesToUserDictionaryWithDefaults();
    void refusedNewEntries_data();
    void refusedNewEntries();
    void missingData_data();
    void missingData();
    void failedSaveKeepsEditorOpenWithText_data();
    void failedSaveKeepsEditorOpenWithText();
    void ownEntryDefaultsFollowTheCheckBox_data();
    void ownEntryDefaultsFollowTheCheckBox();
    void resetToDefault_data();
    void resetToDefault();
    void cancelStoresNothing();

private:
    // Owned per test: init recreates it and cleanup destroys it, so database rows written by one
    // test or data row never reach the next.
    std::unique_ptr<TestEnv> env;
};

void TestDictEditor::initTestCase()
{
    // Run once for the whole executable, before the first init.
    registerAllTools();
}

void TestDictEditor::init()
{
    env = std::make_unique<TestEnv>();
    // QVERIFY returns from init on failure, so a failed start never goes on to the fixture
    // inserts.
    QVERIFY(env->start());
    QVERIFY(addFixture());
}

void TestDictEditor::cleanup()
{
    // Destroying the environment between tests also drops the dictionaries the last test changed.
    env.reset();
}

void TestDictEditor::formBeforeLoading()
{
    // Held as a plain QWidget and cast back, so the test also checks that the editor is really a
    // dlgDictEdit QObject subclass.
    std::unique_ptr<QWidget> w(new dlgDictEdit);
    auto* dlg = qobject_cast<dlgDictEdit*>(w.get());
    QVERIFY(dlg);
    // Checks the state of a dialog built with no key: its title, its 700 by 500 size, the "Save!"
    // default button, and the visible field name and checked box.
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Edit Dictionary"));
    QCOMPARE(dlg->size(), QSize(700, 500));
    QCOMPARE(dlg->btnDBAction->text(), QStringLiteral("Save!"));
    QVERIFY(dlg->btnDBAction->isDefault());
    QVERIFY(!dlg->txtFldName->isHidden());
    QVERIFY(!dlg->cbSaveDefault->isHidden());
    QVERIFY(dlg->cbSaveDefault->isChecked());
    QCOMPARE(dlg->txtFldName->placeholderText(), QStringLiteral("Fieldname"));
    // QObject::setProperty returns true only for a property declared with Q_PROPERTY, so this
    // proves "fld" is declared. The caption "Built-in" read back shows that writing the property
    // loads the entry, as setFld does.
    QVERIFY(dlg->setProperty("fld", QStringLiteral("Builtin")));
    QCOMPARE(dlg->property("fld").toString(), QStringLiteral("Builtin"));
    QCOMPARE(dlg->txtCaption->text(), QStringLiteral("Built-in"));

    // Growing the window keeps the buttons at the bottom right and stretches the content.
    dlg->show();
    // The window grows by 200 in each direction. The action button keeps a 20 pixel margin:
    // 800+80=880=900-20 across and 660+20=680=700-20 down. The content stretches to 20+860=880
    // wide and ends at 183+465=648, 12 above the buttons. Button3 stays at the left edge.
    dlg->resize(900, 700);
    QCOMPARE(dlg->btnDBAction->geometry(), QRect(800, 660, 80, 20));
    QCOMPARE(dlg->taContent->geometry(), QRect(20, 183, 860, 465));
    QCOMPARE(dlg->Button3->geometry(), QRect(20, 660, 128, 20));
}

void TestDictEditor::loadingStates_data()
{
    // One row per way of loading. Each column is a widget state or a value the dialog exposes
    // after setFld.
    QTest::addColumn<QString>("fld");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("nameEnabled");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("captionEnabled");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("boxChecked");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("defCaption");
    QTest::addColumn<QString>("defContent");

    // Insert mode has no holder ("none") and so row id 0. The name and caption are typed by the
    // writer. The box is checked but locked, so a new entry always stores its texts as its
    // defaults.
    QTest::newRow("insert mode") << "CreateNewEntry"
                                 << "" << true << "" << true << "" << true << false << "Insert!"
                                 << "none"
                                 << ""
                                 << "";
    // A built-in entry never edited is held by the main database. Its default caption is its
    // caption and its default content is the main row's defContent, "<p>b0</p>" rather than the
    // shown "<p>b</p>".
    QTest::newRow("built-in, never edited")
        << "Builtin"
        << "Builtin" << false << "Built-in" << false << "<p>b</p>" << false << false << "Update"
        << "db"
        << "Built-in"
        << "<p>b0</p>";
    // The system copy supplies the shown texts and the holder. The defaults still come from the
    // main row ("Edited", "<p>e0</p>"), and the fixture's user row ("Never read") must not appear
    // anywhere.
    QTest::newRow("built-in, edited before (user row never read)")
        << "EditedBuiltin"
        << "EditedBuiltin" << false << "My edit" << false << "<p>mine</p>" << false << false << "Update"
        << "dbs"
        << "Edited"
        << "<p>e0</p>";
    // A user entry keeps its name editable and its caption locked. Its default caption is the
    // caption shown, not the stored "Stored default". Its default content is the stored
    // "<p>own0</p>".
    QTest::newRow("writer's own: default caption is the shown one")
        << "Own"
        << "Own" << true << "Own" << false << "<p>own</p>" << true << true << "Update"
        << "dbu"
        << "Own"
        << "<p>own0</p>";
    // Shared has a main row and a user row but no system copy. The user row is chosen, and its
    // shown caption, not the stored "x", becomes the default caption.
    QTest::newRow("main and user, no copy: the user row wins")
        << "Shared"
        << "Shared" << true << "User shared" << false << "<p>us</p>" << true << true << "Update"
        << "dbu"
        << "User shared"
        << "<p>us0</p>";
    // A copy whose built-in entry is missing loads its texts and its holder, but leaves the field
    // name and both defaults empty.
    QTest::newRow("copy without built-in: empty field name")
        << "Orphan"
        << "" << false << "Orphan" << false << "<p>o</p>" << false << false << "Update"
        << "dbs"
        << ""
        << "";
    // An unknown key still names the main database as holder. idOf then finds no row and gives 0,
    // the row id expected here.
    QTest::newRow("found nowhere") << "Nowhere"
                                   << "" << false << "" << false << "" << false << false << "Update"
                                   << "db"
                                   << ""
                                   << "";
}

// Opens the editor on each data row's key and compares every loaded widget state and value with
// the row.
void TestDictEditor::loadingStates()
{
    QFETCH(QString, fld);
    auto dlg = openEditor(fld);
    // FETCHED reads a column in place, so a column does not need its own QFETCH local just to be
    // compared once.
    QCOMPARE(dlg->txtFldName->text(), FETCHED(QString, name));
    QCOMPARE(dlg->txtFldName->isEnabled(), FETCHED(bool, nameEnabled));
    QCOMPARE(dlg->txtCaption->text(), FETCHED(QString, caption));
    QCOMPARE(dlg->txtCaption->isEnabled(), FETCHED(bool, captionEnabled));
    QCOMPARE(dlg->taContent->toPlainText(), FETCHED(QString, content));
    QVERIFY(dlg->taContent->isEnabled());
    QCOMPARE(dlg->cbSaveDefault->isChecked(), FETCHED(bool, boxChecked));
    QCOMPARE(dlg->cbSaveDefault->isEnabled(), FETCHED(bool, boxEnabled));
    QCOMPARE(dlg->btnDBAction->text(), FETCHED(QString, button));
    QFETCH(QString, holder);
    QCOMPARE(nameOf(dlg->database()), holder);
    // Insert mode expects id 0. Every other row expects the id of the first row holding the key in
    // the expected dictionary, or 0 when that dictionary has none.
    QCOMPARE(dlg->rowId(), holder == QLatin1String("none") ? 0 : idOf(holder, fld));
    QCOMPARE(dlg->defaultCaption(), FETCHED(QString, defCaption));
    QCOMPARE(dlg->defaultContent(), FETCHED(QString, defContent));
    // Loading any of these rows must not raise a message box.
    QCOMPARE(env->modal.records.size(), 0);

    // Editable fields are black on white; a locked one looks locked.
    for (const QLineEdit* field : {dlg->txtFldName, dlg->txtCaption}) {
        // A disabled field paints with its Disabled color group, so that group is read for locked
        // fields and the Active group for editable ones.
        const QPalette::ColorGroup shown = field->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const bool blackOnWhite = field->palette().color(shown, QPalette::Text) == QColor(Qt::black) &&
                                  field->palette().color(shown, QPalette::Base) == QColor(Qt::white);
        // An editable field must be black on white and a locked one must not be, so the two
        // results must agree field by field.
        QVERIFY2(blackOnWhite == field->isEnabled(), qPrintable(field->objectName()));
    }
    // A new entry starts at its field name.
    if (fld == dlgDictEdit::NewEntryKey())
        QCOMPARE(dlg->focusWidget(), static_cast<QWidget*>(dlg->txtFldName));
}

// Renaming the main table makes only the main read fail. The editor must report that failure and
// still read the two dictionary files.
void TestDictEditor::failedMainReadStillReadsTheDictionaryFiles()
{
    QVERIFY(Globals::db->exec(QStringLiteral("ALTER TABLE Dictionary RENAME TO DictionaryGone")));
    // The box is expected before openEditor because setFld, called inside it, is what raises the
    // box.
    env->modal.expectBoxes(1);
    auto dlg = openEditor(QStringLiteral("Shared"));
    const QStringList shown = env->modal.messages();
    QCOMPARE(shown.size(), 1);
    // The test checks only the box's prefix and that it names the Dictionary table, since the rest
    // of the text comes from the database engine.
    QVERIFY2(shown.first().startsWith(QStringLiteral("Error: ")) &&
                 shown.first().contains(QStringLiteral("Dictionary")),
             qPrintable(shown.first()));
    // The user row of Shared is loaded even though the main lookup failed, and the user dictionary
    // becomes the holder.
    QCOMPARE(dlg->txtCaption->text(), QStringLiteral("User shared"));
    QCOMPARE(nameOf(dlg->database()), QStringLiteral("dbu"));
}

void TestDictEditor::builtInSaveLeavesMainDatabaseAndKeepsOneCopy()
{
    // ExplanationPanel is not part of the fixture. The size check of 1 shows that the main
    // database ships it.
    const QString key = QStringLiteral("ExplanationPanel");
    const QueryResult mainBefore = rowsOf(QStringLiteral("db"), key);
    QCOMPARE(mainBefore.size(), 1);

    // First save, without any change: the copy is made in the system dictionary.
    {
        // Each editor lives in its own block, so it is destroyed before the rows are read back.
        auto dlg = openEditor(key);
        QCOMPARE(nameOf(dlg->database()), QStringLiteral("db"));
        // Saving without any change still writes a copy into the system dictionary, holding the
        // main caption and content.
        QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(!dlg->isVisible());
    }
    QueryResult copy = rowsOf(QStringLiteral("dbs"), key);
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy.text(0, QStringLiteral("caption")), mainBefore.text(0, QStringLiteral("caption")));
    QCOMPARE(copy.text(0, QStringLiteral("content")), mainBefore.text(0, QStringLiteral("content")));

    // Second save: the copy is found and updated by its id.
    {
        // Opened again, the key is now held by the system dictionary, so the second save must
        // update that copy.
        auto dlg = openEditor(key);
        QCOMPARE(nameOf(dlg->database()), QStringLiteral("dbs"));
        fx::retype(dlg->taContent, QStringLiteral("<p>Second edit</p>"));
        QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }
    copy = rowsOf(QStringLiteral("dbs"), key);
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy.text(0, QStringLiteral("content")), QStringLiteral("<p>Second edit</p>"));
    // The fixture put EditedBuiltin and Orphan into the system dictionary. One copy of
    // ExplanationPanel makes 3. A second insert instead of an update would make 4.
    QCOMPARE(countOf(QStringLiteral("dbs")), 3);

    const QueryResult mainAfter = rowsOf(QStringLiteral("db"), key);
    // The main row must be unchanged in every column after both saves.
    QCOMPARE(mainAfter.rows, mainBefore.rows);
    QCOMPARE(env->modal.records.size(), 0);
}

void TestDictEditor::editReachesTheExplanationPanel()
{
    // The road of an edit: the panel's "Edit ..." opens the editor, the
    // writer types and updates, and the panel shows the stored text.
    ctHTML panel;
    panel.setFld(QStringLiteral("Builtin"));
    // The recording environment hands the modal dialog to this handler and uses its return value
    // as the result. Any other dialog is rejected.
    env->modal.dialogHandlers << [](QDialog* d) {
        auto* dlg = qobject_cast<dlgDictEdit*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        // Inside the handler the edit is typed and saved as a writer would do it. The handler
        // returns the dialog's own result, so the panel sees the accept.
        fx::retype(dlg->taContent, QStringLiteral("<p>Rewritten in my words</p>"));
        QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
        return dlg->result();
    };
    // The panel's edit button opens the editor modally. Exactly one dialog must be recorded.
    panel.btnDictEdit->click();
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog")).size(), 1);
    // After the accepted edit the panel renders the stored text, while the main row keeps
    // "<p>b</p>".
    QVERIFY(panel.html->pageText().contains(QStringLiteral("<p>Rewritten in my words</p>")));
    QCOMPARE(rowsOf(QStringLiteral("db"), QStringLiteral("Builtin")).text(0, QStringLiteral("content")),
             QStringLiteral("<p>b</p>"));

    // Another tool's panel shows the edit as well.
    ctHTML other;
    // A second panel, built afresh, finds the edit too. This proves the text was stored, not only
    // put into the first panel.
    other.setFld(QStringLiteral("Builtin"));
    QVERIFY(other.html->pageText().contains(QStringLiteral("<p>Rewritten in my words</p>")));
}

void TestDictEditor::newEntryGoesToUserDictionaryWithDefaults()
{
    // Counts from before the save, to show that neither the main database nor the system
    // dictionary gains a row.
    const int mainBefore = countOf(QStringLiteral("db"));
    const int sysBefore = countOf(QStringLiteral("dbs"));
    auto dlg = openEditor(QStringLiteral("CreateNewEntry"));
    // The keys are typed into the empty insert-mode fields, so the text passes through the
    // widgets' editing.
    QTest::keyClicks(dlg->txtFldName, QStringLiteral("MyNote"));
    QTest::keyClicks(dlg->txtCaption, QStringLiteral("My note"));
    QTest::keyClicks(dlg->taContent, QStringLiteral("<p>Note</p>"));
    QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());

    const QueryResult r = rowsOf(QStringLiteral("dbu"), QStringLiteral("MyNote"));
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.text(0, QStringLiteral("caption")), QStringLiteral("My note"));
    QCOMPARE(r.text(0, QStringLiteral("content")), QStringLiteral("<p>Note</p>"));
    // The defaults equal the typed texts because insert mode starts with the box checked and
    // locked, as loadingStates expects.
    QCOMPARE(r.text(0, QStringLiteral("defCaption")), QStringLiteral("My note"));
    QCOMPARE(r.text(0, QStringLiteral("defContent")), QStringLiteral("<p>Note</p>"));
    QCOMPARE(countOf(QStringLiteral("db")), mainBefore);
    QCOMPARE(countOf(QStringLiteral("dbs")), sysBefore);
    QCOMPARE(env->modal.records.size(), 0);
}

void TestDictEditor::refusedNewEntries_data()
{
    // "refused" tells whether the name must be turned down with a caution box. When false, the
    // save must go through.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // Built-in names and the writer's own names are both taken.
    QTest::newRow("held by the main database") << "Builtin" << true;
    QTest::newRow("held by the user dictionary") << "Own" << true;
    // The system dictionary holds only copies of built-in entries.
    QTest::newRow("held only by the system dictionary") << "Orphan" << false;
    // "builtin" differs from "Builtin" only in letter case and is accepted, so the name check
    // compares case-sensitively.
    QTest::newRow("letter case differs") << "builtin" << false;
}

void TestDictEditor::refusedNewEntries()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    // The count is taken before the first click, to compare after each of the two outcomes.
    const int before = countOf(QStringLiteral("dbu"));
    auto dlg = openEditor(QStringLiteral("CreateNewEntry"));
    QTest::keyClicks(dlg->txtFldName, name);
    QTest::keyClicks(dlg->txtCaption, QStringLiteral("Caption"));
    QTest::keyClicks(dlg->taContent, QStringLiteral("<p>typed</p>"));
    // One caution box is expected for a refused name and none otherwise.
    env->modal.expectBoxes(refused ? 1 : 0);
    QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);

    if (!refused) {
        // An accepted name adds exactly one user row, closes the editor and shows no box.
        QCOMPARE(countOf(QStringLiteral("dbu")), before + 1);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(env->modal.records.size(), 0);
        return;
    }
    const QList<ModalRecord> boxes = env->modal.ofKind(QStringLiteral("caution"));
    QCOMPARE(boxes.size(), 1);
    // The message names the refused field name exactly as typed.
    QCOMPARE(boxes.first().message,
             QStringLiteral("Error: The fieldname '") + name + QStringLiteral("' is already in use!"));
    QCOMPARE(boxes.first().explanation, QStringLiteral("Please choose a different fieldname."));
    QCOMPARE(countOf(QStringLiteral("dbu")), before);
    // The writer can pick another name without typing everything again.
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->taContent->toPlainText(), QStringLiteral("<p>typed</p>"));
    // Only the name is replaced. The second click must then store the content typed before the
    // refusal.
    fx::retype(dlg->txtFldName, QStringLiteral("FreshName"));
    QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(rowsOf(QStringLiteral("dbu"), QStringLiteral("FreshName")).text(0, QStringLiteral("content")),
             QStringLiteral("<p>typed</p>"));
}

void TestDictEditor::missingData_data()
{
    // Each row gives a key to open and the three texts to put in. "accepted" tells whether the
    // save must go through.
    QTest::addColumn<QString>("fld");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("new: no field name") << "CreateNewEntry"
                                        << ""
                                        << "C"
                                        << "x" << false;
    QTest::newRow("new: no caption") << "CreateNewEntry"
                                     << "N1"
                                     << ""
                                     << "x" << false;
    QTest::newRow("new: no content") << "CreateNewEntry"
                                     << "N2"
                                     << "C"
                                     << "" << false;
    // Single blanks are accepted, so the check for missing data tests for empty text without
    // trimming it.
    QTest::newRow("new: blanks count as text") << "CreateNewEntry"
                                               << " "
                                               << " "
                                               << " " << true;
    // Built-in entries lock name and caption. Emptying the content alone is enough to refuse the
    // save.
    QTest::newRow("built-in: content emptied") << "Builtin"
                                               << "-"
                                               << "-"
                                               << "" << false;
    // An unknown key loads an empty name and caption, which stay locked, so typed content alone
    // cannot be saved.
    QTest::newRow("found nowhere") << "Nowhere"
                                   << "-"
                                   << "-"
                                   << "<p>typed</p>" << false;
    // Orphan loads an empty field name, so its save is refused even with content typed.
    QTest::newRow("copy without built-in") << "Orphan"
                                           << "-"
                                           << "-"
                                           << "<p>typed</p>" << false;
}

void TestDictEditor::missingData()
{
    QFETCH(QString, fld);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, content);
    QFETCH(bool, accepted);
    // Dictionaries that an accepted save may write to are counted together, because a new entry
    // lands in the user dictionary and a built-in edit in the system one.
    const int before = countOf(QStringLiteral("dbu")) + countOf(QStringLiteral("dbs"));
    auto dlg = openEditor(fld);
    // "-" keeps what was loaded (those fields are not editable there).
    if (name != QLatin1String("-"))
        QTest::keyClicks(dlg->txtFldName, name);
    if (caption != QLatin1String("-"))
        QTest::keyClicks(dlg->txtCaption, caption);
    // retype replaces the whole content, so an empty value really empties a loaded built-in entry.
    fx::retype(dlg->taContent, content);
    env->modal.expectBoxes(accepted ? 0 : 1);
    QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);

    if (accepted) {
        QVERIFY(!dlg->isVisible());
        QCOMPARE(countOf(QStringLiteral("dbu")) + countOf(QStringLiteral("dbs")), before + 1);
        return;
    }
    // The refusal is a plain box, not a caution box, and its one message names all three fields.
    QCOMPARE(env->modal.ofKind(QStringLiteral("plain")).size(), 1);
    QCOMPARE(env->modal.messages(),
             QStringList{QStringLiteral("Please enter data for fieldname, caption and content")});
    QVERIFY(dlg->isVisible());
    // The editor stays open with the writer's text, and no dictionary gains a row.
    QCOMPARE(dlg->taContent->toPlainText(), content);
    QCOMPARE(countOf(QStringLiteral("dbu")) + countOf(QStringLiteral("dbs")), before);
}

void TestDictEditor::failedSaveKeepsEditorOpenWithText_data()
{
    QTest::addColumn<QString>("fld");
    // The breakSql text runs after the editor has loaded, so loading succeeds and only the save
    // meets the broken state.
    QTest::addColumn<QString>("breakSql"); // run on the user dictionary before saving
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("expected"); // message prefixes, in order
    // Own renamed to Other, a name the user dictionary already holds, is expected to fail at the
    // database with one "DB Error: " box.
    QTest::newRow("own entry renamed to another one's name") << "Own"
                                                             << ""
                                                             << "Other" << QStringList{"DB Error: "};
    // With the user table renamed, a new entry is expected to give two boxes in this order:
    // "Error: " and then "DB Error: ".
    QTest::newRow("new entry into a broken user dictionary") << "CreateNewEntry"
                                                             << "ALTER TABLE Dictionary RENAME TO Gone"
                                                             << "Brand new" << QStringList{"Error: ", "DB Error: "};
    // The row the editor loaded is gone when it saves, and the update is expected to report a
    // database error.
    QTest::newRow("own entry deleted meanwhile") << "Own"
                                                 << "DELETE FROM Dictionary WHERE fldName='Own'"
                                                 << "" << QStringList{"DB Error: "};
}

void TestDictEditor::failedSaveKeepsEditorOpenWithText()
{
    QFETCH(QString, fld);
    QFETCH(QString, breakSql);
    QFETCH(QString, newName);
    QFETCH(QStringList, expected);
    auto dlg = openEditor(fld);
    // A name is typed only where the row gives one. The deleted-row case keeps the loaded name
    // "Own".
    if (!newName.isEmpty())
        fx::retype(dlg->txtFldName, newName);
    // Insert mode starts with an empty caption, which missingData shows to be refused before any
    // database work. Typing one lets the save reach the database.
    if (fld == QLatin1String("CreateNewEntry"))
        QTest::keyClicks(dlg->txtCaption, QStringLiteral("Caption"));
    fx::retype(dlg->taContent, QStringLiteral("<p>Half an hour of typing</p>"));
    // Other's row is taken before anything breaks, to prove later that a failed rename left it
    // whole.
    const QueryResult otherBefore = rowsOf(QStringLiteral("dbu"), QStringLiteral("Other"));
    if (!breakSql.isEmpty())
        QVERIFY(Globals::dbu->exec(breakSql));

    // Exactly as many boxes as expected prefixes are allowed. The messages are then matched in
    // order by their starts.
    env->modal.expectBoxes(expected.size());
    QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);

    const QStringList shown = env->modal.messages();
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(shown.at(i).startsWith(expected.at(i)), qPrintable(shown.at(i)));
    QVERIFY(dlg->isVisible());
    // result() stays 0, the value of QDialog::Rejected, because neither accept nor reject ran.
    QCOMPARE(dlg->result(), 0);
    QCOMPARE(dlg->taContent->toPlainText(), QStringLiteral("<p>Half an hour of typing</p>"));
    if (breakSql.isEmpty())
        QCOMPARE(rowsOf(QStringLiteral("dbu"), QStringLiteral("Other")).rows, otherBefore.rows);
}

void TestDictEditor::ownEntryDefaultsFollowTheCheckBox_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("defCaption");
    QTest::addColumn<QString>("defContent");
    // Checked, the saved texts replace the stored defaults: the shown caption "Own" and the new
    // content.
    QTest::newRow("checked: the texts become the defaults") << true << "Own"
                                                            << "<p>changed</p>";
    // Unchecked, the stored defaults "Stored default" and "<p>own0</p>" survive the save.
    QTest::newRow("unchecked: defaults kept") << false << "Stored default"
                                              << "<p>own0</p>";
}

void TestDictEditor::ownEntryDefaultsFollowTheCheckBox()
{
    QFETCH(bool, checked);
    auto dlg = openEditor(QStringLiteral("Own"));
    // The box starts checked for a user entry, so one click unchecks it.
    if (!checked)
        QTest::mouseClick(dlg->cbSaveDefault, Qt::LeftButton);
    QCOMPARE(dlg->cbSaveDefault->isChecked(), checked);
    // A user entry's field name is editable, so the save also renames it.
    fx::retype(dlg->txtFldName, QStringLiteral("OwnRenamed"));
    fx::retype(dlg->taContent, QStringLiteral("<p>changed</p>"));
    QTest::mouseClick(dlg->btnDBAction, Qt::LeftButton);
    QVERIFY(!dlg->isVisible());

    // No row keeps the old name, so the save updated the row in place rather than adding a second
    // one.
    QVERIFY(rowsOf(QStringLiteral("dbu"), QStringLiteral("Own")).isEmpty());
    const QueryResult r = rowsOf(QStringLiteral("dbu"), QStringLiteral("OwnRenamed"));
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.text(0, QStringLiteral("content")), QStringLiteral("<p>changed</p>"));
    QCOMPARE(r.text(0, QStringLiteral("defCaption")), FETCHED(QString, defCaption));
    QCOMPARE(r.text(0, QStringLiteral("defContent")), FETCHED(QString, defContent));
}

void TestDictEditor::resetToDefault_data()
{
    QTest::addColumn<QString>("fld");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("content");
    // Confirmed on a built-in copy, the reset puts back the main row's caption and its defContent,
    // not the main content "<p>e</p>".
    QTest::newRow("built-in copy: main caption and defContent") << "EditedBuiltin" << true << "Edited"
                                                                << "<p>e0</p>";
    // Declined, the typed content and the loaded caption stay as they were.
    QTest::newRow("declined: nothing changes") << "EditedBuiltin" << false << "My edit"
                                               << "<p>typed</p>";
    // In insert mode there are no defaults, so the reset empties both the typed caption and the
    // content.
    QTest::newRow("insert mode empties") << "CreateNewEntry" << true << ""
                                         << "";
}

void TestDictEditor::resetToDefault()
{
    QFETCH(QString, fld);
    QFETCH(bool, confirm);
    auto dlg = openEditor(fld);
    // A caption is typed only in insert mode, where the caption is editable, so the emptying can
    // be seen.
    if (fld == QLatin1String("CreateNewEntry"))
        QTest::keyClicks(dlg->txtCaption, QStringLiteral("My edit"));
    fx::retype(dlg->taContent, QStringLiteral("<p>typed</p>"));
    // The answer is queued before the click, because the caution box is answered during the click.
    env->modal.answers << (confirm ? DialogButton::Action : DialogButton::Cancel);
    // Button3 is the reset button. It asks for confirmation before changing any field.
    QTest::mouseClick(dlg->Button3, Qt::LeftButton);

    const QList<ModalRecord> boxes = env->modal.ofKind(QStringLiteral("caution"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().message, QStringLiteral("Are you sure you want to reset your content to default content?"));
    QCOMPARE(boxes.first().explanation, QStringLiteral("This can't be undone."));
    QCOMPARE(boxes.first().button, QStringLiteral("Reset"));
    // In the confirmation box Cancel is the default button, not Reset.
    QVERIFY(env->modal.dialogSpecs.first().cancelIsDefault);
    QCOMPARE(dlg->txtCaption->text(), FETCHED(QString, caption));
    QCOMPARE(dlg->taContent->toPlainText(), FETCHED(QString, content));
    QVERIFY(dlg->isVisible());
    // Nothing is stored until the action button.
    QCOMPARE(rowsOf(QStringLiteral("dbs"), QStringLiteral("EditedBuiltin")).text(0, QStringLiteral("content")),
             QStringLiteral("<p>mine</p>"));
}

void TestDictEditor::cancelStoresNothing()
{
    const int before = countOf(QStringLiteral("dbs")) + countOf(QStringLiteral("dbu"));
    auto dlg = openEditor(QStringLiteral("EditedBuiltin"));
    // The reset is confirmed, then Button2 cancels. Even a confirmed reset stores nothing when the
    // editor is cancelled.
    env->modal.answers << DialogButton::Action;
    QTest::mouseClick(dlg->Button3, Qt::LeftButton);
    QTest::mouseClick(dlg->Button2, Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY(!dlg->isVisible());

    // Escape cancels too.
    auto second = openEditor(QStringLiteral("Own"));
    fx::retype(second->taContent, QStringLiteral("<p>dropped</p>"));
    // Escape pressed in the content field rejects the dialog as Button2 does, dropping the retyped
    // text.
    QTest::keyClick(second->taContent, Qt::Key_Escape);
    QVERIFY(!second->isVisible());

    // The row counts and both loaded contents must be exactly as the fixture left them.
    QCOMPARE(countOf(QStringLiteral("dbs")) + countOf(QStringLiteral("dbu")), before);
    QCOMPARE(rowsOf(QStringLiteral("dbs"), QStringLiteral("EditedBuiltin")).text(0, QStringLiteral("content")),
             QStringLiteral("<p>mine</p>"));
    QCOMPARE(rowsOf(QStringLiteral("dbu"), QStringLiteral("Own")).text(0, QStringLiteral("content")),
             QStringLiteral("<p>own</p>"));
}

QTEST_MAIN(TestDictEditor)
#include "test_dicteditor.moc"
