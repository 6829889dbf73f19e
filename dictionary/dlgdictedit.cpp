/*
 * Builds the dictionary editor's form and moves one entry between it and three database
 * connections. setFld picks the mode. The new-entry key makes it an insert form. Any other name is
 * looked up in the main, system and user dictionaries in that order: the main one is read first
 * and usrDB starts there, a row in the system dictionary then takes over and ends the search, and
 * otherwise a row in the user dictionary takes over. The action button checks the fields, calls
 * dbInsert or dbUpdate by the same mode, and closes with accept only when that call reports the
 * entry stored. Controls are placed through m_anchors on a 700 by 500 design, which resizeEvent
 * applies again at each new size.
 */
#include "dlgdictedit.h"

#include "database.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "wholelines.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The statement loadRows runs, with the editor's field name (mfld) as its one parameter.
const QString kSelectByName = QStringLiteral("SELECT * FROM Dictionary WHERE fldName=?");

void paintBlackOnWhite(QWidget* w)
{
    FormStyle::fieldColours(w, Qt::white, Qt::black);
}

// Sets the label's object name, font and black text; pointSize is handed on to FormStyle::font as
// it stands, 0 included.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool bold, int pointSize = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FormStyle::font(label->font(), pointSize, bold));
    FormParts::textColour(label, Qt::black);
    return label;
}

// A null pointer and a closed connection both count as unusable, so callers need no separate null
// check.
bool usable(const std::shared_ptr<Database>& db)
{
    return db && db->isOpen();
}

// True when the database answers the name with a row; a failed query is
// reported and counts as no row.
bool holdsName(const std::shared_ptr<Database>& db, const QString& name)
{
    if (!usable(db))
        return false;
    const QueryResult r = db->select(QStringLiteral("SELECT * FROM Dictionary WHERE fldname=?"), {name});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return false;
    }
    return r.size() > 0;
}
} // namespace

// The function-local static is built once, and the reference it returns stays valid for the whole
// run; setFld and btnDBAction_Pressed compare mfld against it.
const QString& dlgDictEdit::NewEntryKey()
{
    static const QString key = QStringLiteral("CreateNewEntry");
    return key;
}

dlgDictEdit::dlgDictEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgDictEdit"));
    setWindowTitle(QStringLiteral("Edit Dictionary"));
    // The first size matches the design size given to m_anchors in the header, the size the
    // rectangles below are written for.
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(700, 500);
    WholeLines::keep(this);

    using A = Anchors;
    Label1 = makeLabel(this, "Label1", QStringLiteral("Edit dictionary"), true, 20);
    // The heading keeps the room its text needs; the field-name field on its
    // row starts right of it.
    const QRect heading = FormStyle::roomFor(Label1, QRect(20, 20, 148, 24));
    m_anchors.add(Label1, heading, A::Left | A::Top);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Caption"), true);
    m_anchors.add(Label2, QRect(20, 56, 60, 20), A::Left | A::Top);

    txtCaption = new QLineEdit(this);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    FormStyle::unlimitLength(txtCaption);
    FormStyle::showStartWhenFilled(txtCaption);
    paintBlackOnWhite(txtCaption);
    m_anchors.add(txtCaption, QRect(20, 88, 660, 22), A::Left | A::Top | A::Right);

    Label3 = makeLabel(this, "Label3", QStringLiteral("Content"), true);
    m_anchors.add(Label3, QRect(20, 122, 100, 20), A::Left | A::Top);
    Label4 = makeLabel(this, "Label4",
                       QStringLiteral("Please enter the content in html-format. If you are not familiar with this, you "
                                      "can use a markdown-editor and paste the code here."),
                       false, 10);
    Label4->setWordWrap(true);
    m_anchors.add(Label4, QRect(20, 144, 560, 27), A::Left | A::Top);

    taContent = new QPlainTextEdit(this);
    taContent->setObjectName(QStringLiteral("taContent"));
    taContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    taContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taContent->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab goes on to the next control, as in every text area of the program.
    taContent->setTabChangesFocus(true);
    paintBlackOnWhite(taContent);
    m_anchors.add(taContent, QRect(20, 183, 660, 265), A::All);

    btnDBAction = new QPushButton(QStringLiteral("Save!"), this);
    btnDBAction->setObjectName(QStringLiteral("btnDBAction"));
    btnDBAction->setDefault(true);
    m_anchors.add(btnDBAction, QRect(600, 460, 80, 20), A::Right | A::Bottom);

    // Escape and the window's close button cancel (QDialog::reject).
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    m_anchors.add(Button2, QRect(508, 460, 80, 20), A::Right | A::Bottom);

    Button3 = new QPushButton(QStringLiteral("Reset to default"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    m_anchors.add(Button3, QRect(20, 460, 128, 20), A::Left | A::Bottom);

    cbSaveDefault = new QCheckBox(QStringLiteral("Also save as default values"), this);
    cbSaveDefault->setObjectName(QStringLiteral("cbSaveDefault"));
    // Hidden only until cbSaveDefault_Opening at the end of the constructor shows and checks it;
    // setFld then sets its final state by mode.
    cbSaveDefault->hide();
    m_anchors.add(cbSaveDefault, QRect(160, 460, 199, 20), A::Left | A::Bottom);

    txtFldName = new QLineEdit(this);
    txtFldName->setObjectName(QStringLiteral("txtFldName"));
    FormStyle::unlimitLength(txtFldName);
    FormStyle::showStartWhenFilled(txtFldName);
    txtFldName->setPlaceholderText(QStringLiteral("Fieldname"));
    paintBlackOnWhite(txtFldName);
    txtFldName->hide();
    // Worked example: the 148-wide heading at x 20 ends at 167, giving 167+1+12 = 180, the floor.
    // A wider heading ending at 200 moves the field to 213 and narrows it to 467, so it still ends
    // at 680.
    const int nameLeft = qMax(180, heading.right() + 1 + 12);
    m_anchors.add(txtFldName, QRect(nameLeft, 22, 680 - nameLeft, 22), A::Left | A::Top | A::Right);

    // txtFldName is created last, so the tab order is set explicitly to run top to bottom: name,
    // caption, content, then the buttons and the check box.
    setTabOrder(txtFldName, txtCaption);
    setTabOrder(txtCaption, taContent);
    setTabOrder(taContent, btnDBAction);
    setTabOrder(btnDBAction, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, cbSaveDefault);

    connect(btnDBAction, &QPushButton::clicked, this, &dlgDictEdit::btnDBAction_Pressed);
    connect(Button2, &QPushButton::clicked, this, &dlgDictEdit::Button2_Pressed);
    connect(Button3, &QPushButton::clicked, this, &dlgDictEdit::Button3_Pressed);

    // Runs after every control exists; both calls only show what was hidden above.
    cbSaveDefault_Opening();
    txtFldName_Opening();
}

void dlgDictEdit::cbSaveDefault_Opening()
{
    cbSaveDefault->setVisible(true);
    cbSaveDefault->setChecked(true);
}

void dlgDictEdit::txtFldName_Opening()
{
    txtFldName->setVisible(true);
}

bool dlgDictEdit::loadRows(const std::shared_ptr<Database>& db, bool withDefaults, int& rows)
{
    // rows is zeroed first, so a caller sees 0 on an unusable connection or a failed query as well
    // as on no match. With withDefaults the name and the default texts are read too. Without it
    // only the caption, content and id are read, so a system-dictionary copy keeps the defaults
    // read from the main database.
    rows = 0;
    if (!usable(db))
        return false;
    const QueryResult r = db->select(kSelectByName, {mfld});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return false;
    }
    // Several rows cannot answer (unique field name); elsewhere the last one wins.
    for (int i = 0; i < r.size(); ++i) {
        if (withDefaults) {
            txtFldName->setText(r.text(i, QStringLiteral("fldName")));
            txtCaption->setText(r.text(i, QStringLiteral("caption")));
            defCaption = txtCaption->text();
            FormParts::showText(taContent, r.text(i, QStringLiteral("content")));
            defContent = r.text(i, QStringLiteral("defContent"));
        } else {
            txtCaption->setText(r.text(i, QStringLiteral("caption")));
            FormParts::showText(taContent, r.text(i, QStringLiteral("content")));
        }
        id = r.integer(i, QStringLiteral("id"));
    }
    rows = r.size();
    return true;
}

void dlgDictEdit::setFld(const QString& value)
{
    mfld = value;
    // Insert mode: the name is editable, and the default box is forced on and locked because
    // dbInsert always stores the entered text as the defaults; usrDB stays null.
    if (value == NewEntryKey()) {
        txtFldName->setEnabled(true);
        cbSaveDefault->setChecked(true);
        cbSaveDefault->setEnabled(false);
        btnDBAction->setText(QStringLiteral("Insert!"));
        // A new entry starts with its field name, the first field of the form.
        txtFldName->setFocus(Qt::OtherFocusReason);
        return;
    }

    txtFldName->setEnabled(false);
    btnDBAction->setText(QStringLiteral("Update"));
    // The main database is the starting holder; each lookup below replaces it only when it finds a
    // row.
    usrDB = Globals::db;

    int rows = 0;
    // Only rows drives the choices below, and each loadRows call resets it, so the main database's
    // count never decides anything.
    loadRows(Globals::db, true, rows);

    cbSaveDefault->setChecked(false);
    cbSaveDefault->setEnabled(false);
    // Caption and default box start locked, as for a built-in entry; only a row in the user
    // dictionary below unlocks the name and the box.
    txtCaption->setEnabled(false);

    // An edited built-in entry: its copy, under the main database's name and defaults.
    loadRows(Globals::dbs, false, rows);
    if (rows > 0) {
        usrDB = Globals::dbs;
        cbSaveDefault->setChecked(false);
        cbSaveDefault->setEnabled(false);
        return;
    }

    // The writer's own entry.
    loadRows(Globals::dbu, true, rows);
    // Example: a name found only in the main database leaves usrDB at Globals::db with only the
    // content editable, so dbUpdate takes its copy path.
    if (rows > 0) {
        txtFldName->setEnabled(true);
        usrDB = Globals::dbu;
        cbSaveDefault->setChecked(true);
        cbSaveDefault->setEnabled(true);
    }
}

bool dlgDictEdit::CheckFields() const
{
    return !txtFldName->text().isEmpty() && !txtCaption->text().isEmpty() && !taContent->toPlainText().isEmpty();
}

bool dlgDictEdit::dbInsert()
{
    // The name is checked against the main and user dictionaries before anything is written; the
    // first one holding it stops the insert with a message.
    const QString name = txtFldName->text();
    for (const auto& db : {Globals::db, Globals::dbu}) {
        if (holdsName(db, name)) {
            Globals::MsgBox(QStringLiteral("Error: The fieldname '") + name + QStringLiteral("' is already in use!"),
                            QStringLiteral("Please choose a different fieldname."));
            return false;
        }
    }
    if (!usable(Globals::dbu)) {
        Globals::ShowDBError(QStringLiteral("The user dictionary is not open."));
        return false;
    }
    const QString caption = txtCaption->text();
    const QString content = taContent->toPlainText();
    // Caption and content are stored twice, as current and as default values; Reset to default
    // later brings those values back.
    if (!Globals::dbu->exec(QStringLiteral("INSERT INTO Dictionary (fldName, caption, content, defCaption, defContent) "
                                           "VALUES(?, ?, ?, ?, ?)"),
                            {name, caption, content, caption, content})) {
        Globals::ShowDBError(Globals::dbu->lastError());
        return false;
    }
    return true;
}

bool dlgDictEdit::dbUpdate()
{
    const QString name = txtFldName->text();
    const QString caption = txtCaption->text();
    const QString content = taContent->toPlainText();

    if (usrDB && usrDB == Globals::db) {
        // A built-in entry keeps its row; its edited copy goes to the system dictionary.
        if (!usable(Globals::dbs)) {
            Globals::ShowDBError(QStringLiteral("The system dictionary is not open."));
            return false;
        }
        if (!Globals::dbs->exec(QStringLiteral("INSERT INTO Dictionary (fldName, caption, content) VALUES(?, ?, ?)"),
                                {name, caption, content})) {
            Globals::ShowDBError(Globals::dbs->lastError());
            return false;
        }
        // From here on this editor edits the copy, as the next loading would.
        usrDB = Globals::dbs;
        id = Globals::dbs->lastInsertRowId();
        return true;
    }

    // Only the user and system dictionaries are updated in place; any other holder, a null usrDB
    // included, is refused with a message.
    const bool own = usrDB && usrDB == Globals::dbu;
    if (!usable(usrDB) || !(own || usrDB == Globals::dbs)) {
        Globals::ShowDBError(QStringLiteral("The dictionary of this entry is not open."));
        return false;
    }
    bool ok;
    // Defaults are overwritten only for the writer's own entry and only when the box is checked;
    // the default columns of a system-dictionary copy are never touched here.
    if (own && cbSaveDefault->isChecked())
        ok = usrDB->exec(QStringLiteral("UPDATE Dictionary SET fldName=?, caption=?, content=?, defCaption=?, "
                                        "defContent=? WHERE id=?"),
                         {name, caption, content, caption, content, id});
    else
        ok = usrDB->exec(QStringLiteral("UPDATE Dictionary SET fldName=?, caption=?, content=? WHERE id=?"),
                         {name, caption, content, id});
    if (!ok) {
        Globals::ShowDBError(usrDB->lastError());
        return false;
    }
    // A statement that succeeds but matches no row means the id's row is gone since loading; it
    // counts as a failure, so the editor stays open.
    if (usrDB->changes() == 0) {
        Globals::ShowDBError(QStringLiteral("The entry is no longer in the dictionary."));
        return false;
    }
    // The in-memory defaults follow the stored ones, so Reset to default after this save brings
    // back the text just written.
    if (own && cbSaveDefault->isChecked()) {
        defCaption = caption;
        defContent = content;
    }
    return true;
}

void dlgDictEdit::btnDBAction_Pressed()
{
    if (!CheckFields()) {
        Globals::PlainBox(QStringLiteral("Please enter data for fieldname, caption and content"));
        return;
    }
    // The mode comes from mfld, not from usrDB, so an editor opened with the key always inserts.
    const bool stored = mfld == NewEntryKey() ? dbInsert() : dbUpdate();
    // A save that did not store keeps the writer's text on screen.
    if (stored)
        accept();
}

void dlgDictEdit::Button2_Pressed()
{
    // Nothing is written; the dialog ends with the Rejected result.
    reject();
}

void dlgDictEdit::Button3_Pressed()
{
    // Only the caption and content on screen change; the field name stays, and nothing is stored
    // until the action button is pressed.
    if (!Globals::Alert(QStringLiteral("Are you sure you want to reset your content to default content?"),
                        QStringLiteral("This can't be undone."), QStringLiteral("Reset")))
        return;
    txtCaption->setText(defCaption);
    FormParts::showText(taContent, defContent);
}

void dlgDictEdit::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; then m_anchors places each control it holds for the new size.
    QDialog::resizeEvent(event);
    m_anchors.apply(size());
}
