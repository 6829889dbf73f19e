/*
 * The two TPPC detail dialogs share one base. The base builds the heading, the event field, the
 * category pop-up and the description area, each bound to table TPPC through a rowSource that
 * returns the row id fixed at construction. It also lays out the event and the description again
 * on every resize. The subclasses add their own rows and tab order and call load() last, once
 * every bound control exists. dlgTP keeps the "How?" pair itself: tphow_Opening reads the tphow
 * column once, and each click by the writer stores both flags with one UPDATE.
 */
#include "dlgtppc.h"

#include "boundsql.h"
#include "clicklabel.h"
#include "database.h"
#include "globals.h"
#include "relaywidgets.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QLabel>

namespace {

// The row index is the kind: 0 the placeholder, 1 progressive complication, 2 turning point.
// tppccategory_SelectionChanged compares currentIndex() directly with m_kind.
const QStringList kCategories{QStringLiteral("-- Please select --"), QStringLiteral("Progressive Complication"),
                              QStringLiteral("Turning Point")};
// Each top is shared by a row's label and its field.
constexpr int kEventTop = 62;
constexpr int kCategoryTop = 96;

} // namespace

// m_fieldLeft is set in the initializer list because label() reads it to size every caption before
// the field beside it.
dlgTPPCDetails::dlgTPPCDetails(const QString& name, int kind, qint64 tppcId, QSize size, int fieldLeft, QWidget* parent)
    : ToolDialog(name, QStringLiteral("TPPC: Details"), size, parent), m_fieldLeft(fieldLeft), m_kind(kind),
      m_tppcId(tppcId)
{
    // No buttons of the window system: the cross inside closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(64, 64);
    // Without auto-fill, the white Window colour set below would not be painted behind the
    // controls.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // Kind 1 gets the progressive-complication heading; any other value gets the turning-point
    // one.
    Label1 = new QLabel(kind == 1 ? QStringLiteral("Details for Progressive Complication")
                                  : QStringLiteral("Details for Turning Point"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setPixelSize(20);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setGeometry(20, 20, size.width() - 70, 26);

    // The lambda reads m_tppcId on every call, so each bound control writes to the row named at
    // construction and never to a row made current later.
    const auto rowOf = [this] { return m_tppcId; };
    Label18 = label("Label18", QStringLiteral("Event"), kEventTop);
    // Like tppccontent, it gets its geometry only from placeFields().
    tppcevent = new vlmTextfield(QStringLiteral("tppcevent"), QStringLiteral("TPPC"), this);
    tppcevent->rowSource = rowOf;
    Label19 = label("Label19", QStringLiteral("Category"), kCategoryTop);
    tppccategory = new vlmPopup(QStringLiteral("tppccategory"), QStringLiteral("TPPC"), kCategories, this);
    tppccategory->rowSource = rowOf;
    tppccategory->setGeometry(fieldLeft, kCategoryTop, 201, 22);
    tppccontent = new vlmTextArea(QStringLiteral("tppccontent"), QStringLiteral("TPPC"), QString(), this);
    tppccontent->rowSource = rowOf;
    tppccontent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tppccontent->setTabChangesFocus(true);

    // The opening of the pop-up: its rows get the tags 0, 1 and 2.
    tppccategory->Event_Opening();
    tppccategory->ClearField(0);
    // Connected after the opening and ClearField, so those programmatic changes never reach the
    // handler.
    connect(tppccategory, &vlmPopup::SelectionChanged, this, &dlgTPPCDetails::tppccategory_SelectionChanged);

    placeFields();
    // Raised so that it stays above every widget created here.
    lblClose->raise();
}

// The caption starts at x 20 and ends 8 pixels before the fields. For dlgPC's fieldLeft of 112,
// that is 84 wide. PlainText keeps a caption from being read as rich text.
QLabel* dlgTPPCDetails::label(const char* name, const QString& text, int top)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(20, top, m_fieldLeft - 28, 22);
    return l;
}

// Called from the subclass constructors rather than the base one, because a virtual call in the
// base constructor would never reach dlgTP::load.
void dlgTPPCDetails::load()
{
    tppcevent->dbDisplayData();
    tppccategory->dbDisplayData();
    tppccontent->dbDisplayData();
}

// With dlgPC at 600 wide, w = 600 - 112 - 20 = 468. For dlgTP it is 600 - 134 - 20 = 446, the
// fixed width of its strategy and change fields. At the 64-pixel minimum, the width clamps to 0.
void dlgTPPCDetails::placeFields()
{
    // The event and the description keep their left edge and follow the
    // right one; both end 20 from the right edge as designed.
    const int w = qMax(0, width() - m_fieldLeft - 20);
    tppcevent->setGeometry(m_fieldLeft, kEventTop, w, 22);
    // In dlgTP the description sits at 228, below the How?, strategy and change rows at 128, 160
    // and 194.
    tppccontent->setGeometry(m_fieldLeft, m_kind == 1 ? 128 : 228, w, 60);
}

void dlgTPPCDetails::resizeEvent(QResizeEvent* e)
{
    ToolDialog::resizeEvent(e);
    placeFields();
}

void dlgTPPCDetails::tppccategory_SelectionChanged()
{
    // The program's own filling decides nothing.
    if (tppccategory->isDisplayData())
        return;
    // The index equals a kind. A row equal to m_kind, or index -1, matches no branch and changes
    // nothing.
    const int row = tppccategory->currentIndex();
    if (row == 0) {
        // The placeholder puts the dialog's own kind back (and stores it).
        tppccategory->setCurrentIndex(m_kind);
    } else if (row == 1 || row == 2) {
        // The other kind is stored already: this dialog has done its part.
        if (row != m_kind)
            done(QDialog::Rejected);
    }
}

// ---------------------------------------------------------------------------

dlgPC::dlgPC(qint64 tppcId, QWidget* parent)
    : dlgTPPCDetails(QStringLiteral("dlgPC"), 1, tppcId, QSize(600, 208), 112, parent)
{
    Label20 = label("Label20", QStringLiteral("Description"), 128);
    // Category comes before event in the Tab order, although the event row lies above it.
    setTabOrder(tppccategory, tppcevent);
    setTabOrder(tppcevent, tppccontent);
    load();
}

// ---------------------------------------------------------------------------

dlgTP::dlgTP(qint64 tppcId, QWidget* parent)
    : dlgTPPCDetails(QStringLiteral("dlgTP"), 2, tppcId, QSize(600, 308), 134, parent)
{
    Label21 = label("Label21", QStringLiteral("How?"), 128);
    const QString captions[2] = {QStringLiteral("Active"), QStringLiteral("Revelatory")};
    for (int i = 0; i < 2; ++i) {
        tphow[i] = new vlmCheckbox(captions[i], this);
        tphow[i]->setObjectName(QStringLiteral("tphow%1").arg(i));
        // The boxes start at fieldLeft and fieldLeft + 120, each 110 wide: 134–244 and 254–364 in
        // dlgTP.
        tphow[i]->setGeometry(m_fieldLeft + 120 * i, 128, 110, 22);
        vlmCheckbox* box = tphow[i];
        connect(box, &QCheckBox::toggled, this, [this, box] { tphow_ValueChanged(box); });
    }
    Label22 = label("Label22", QStringLiteral("Initial strategy"), 160);
    tpinitstrategy = new vlmTextfield(QStringLiteral("tpinitstrategy"), QStringLiteral("TPPC"), this);
    tpinitstrategy->setPlaceholderText(
        QStringLiteral("Strategy that the protagonist follows in response to the inciting incident"));
    tpinitstrategy->setGeometry(m_fieldLeft, 160, 446, 22);
    Label23 = label("Label23", QStringLiteral("Change"), 194);
    tpchange = new vlmTextfield(QStringLiteral("tpchange"), QStringLiteral("TPPC"), this);
    tpchange->setPlaceholderText(QStringLiteral("How does the protagonist change the initial strategy?"));
    tpchange->setGeometry(m_fieldLeft, 194, 446, 22);
    Label20 = label("Label20", QStringLiteral("Description"), 228);
    // Goes through tppcId() because m_tppcId is private to the base.
    const auto rowOf = [this] { return this->tppcId(); };
    tpinitstrategy->rowSource = rowOf;
    tpchange->rowSource = rowOf;

    // The description comes third, before the boxes, although it is the last row.
    setTabOrder(tppccategory, tppcevent);
    setTabOrder(tppcevent, tppccontent);
    setTabOrder(tppccontent, tphow[0]);
    setTabOrder(tphow[0], tphow[1]);
    setTabOrder(tphow[1], tpinitstrategy);
    setTabOrder(tpinitstrategy, tpchange);

    // The boxes have no rowSource; they are filled by their own query before the bound fields
    // load.
    tphow_Opening();
    load();
}

// For example, (true, false) gives "10", and (false, false) gives "00".
QString dlgTP::HowValue(bool active, bool revelatory)
{
    return QLatin1String(active ? "1" : "0") + QLatin1String(revelatory ? "1" : "0");
}

void dlgTP::load()
{
    dlgTPPCDetails::load();
    tpinitstrategy->dbDisplayData();
    tpchange->dbDisplayData();
}

void dlgTP::tphow_Opening()
{
    // While displayData is true, the toggles caused by setChecked return early in
    // tphow_ValueChanged and write nothing.
    for (vlmCheckbox* box : tphow)
        box->displayData = true;
    bool found = false;
    QString how;
    if (Globals::db && Globals::db->isOpen()) {
        const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM TPPC WHERE id=?"), {tppcId()});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            found = true;
            how = r.text(i, QStringLiteral("tphow"));
        }
    }
    // Only the three two-character values tick boxes; anything else shows
    // both unticked.
    if (how == QLatin1String("10") || how == QLatin1String("01") || how == QLatin1String("11")) {
        tphow[0]->setChecked(how.at(0) == QLatin1Char('1'));
        tphow[1]->setChecked(how.at(1) == QLatin1Char('1'));
    }
    for (vlmCheckbox* box : tphow) {
        box->displayData = false;
        // A row that is not there takes no clicks.
        box->setEnabled(found);
    }
}

void dlgTP::tphow_ValueChanged(vlmCheckbox* box)
{
    if (box->displayData || !Globals::db || !Globals::db->isOpen())
        return;
    Database& db = *Globals::db;
    // Each click writes both flags.
    if (!db.exec(QStringLiteral("UPDATE TPPC SET tphow=? WHERE id=?"),
                 {HowValue(tphow[0]->isChecked(), tphow[1]->isChecked()), tppcId()})) {
        Globals::ShowDBError(db.lastError());
        return;
    }
    // An UPDATE that touched no row means the row is gone. Both boxes are then disabled, as
    // tphow_Opening does for a missing row.
    if (db.changes() == 0) {
        Globals::ShowDBError(BoundSql::rowVanishedText());
        for (vlmCheckbox* b : tphow)
            b->setEnabled(false);
    }
}
