/*
 * Runs the Foolscap page: a fixed-size form with two content-genre popups and their global-genre
 * boxes, the genre expectations, the controlling idea, point of view, want and need, and a plan of
 * twenty fields in four quadrants of five commandments. The project reload fills the form from
 * Globals::vlm and the database. While isStartUp or m_quiet is raised, the handlers store nothing.
 * A genre choice or global box is written straight to an Idea column, and a plan edit goes through
 * its cell's UnstoredValue to storeCaption. The skeleton buttons copy all twenty cells to or from
 * FCSkeletons in one transaction.
 */
#include "ctfoolscap.h"

#include "ctchooseidea.h"
#include "database.h"
#include "dlgchoosegenre.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "modal.h"
#include "myfunctions.h"
#include "pictures.h"
#include "relaywidgets.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVariant>
#include <optional>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kDarkGrey(0x27, 0x27, 0x27);
const QColor kLightGrey(0xF7, 0xF7, 0xF7);

// Side 0 is external and side 1 internal everywhere: popGenre, cbGenreGlobal, lblCoreValue,
// GenreGlobalValue and kGenreColumns share this index. The text is also the ContentGenre category
// each list is filled from.
const char* const kCategories[2] = {"External", "Internal"};
const char* const kGenreColumns[2] = {"GenreIDExternal", "GenreIDInternal"};
// Index c is commandment c + 1, the FiveCommandments_id that CellIndex expects.
const char* const kCommandments[5] = {"Inciting Incident", "Turning Point", "Crisis", "Climax", "Resolution"};

QString noProjectMessage()
{
    return QStringLiteral("There is no current project.");
}

QString noProjectExplanation()
{
    return QStringLiteral("Choose an idea at the top of the page first: the Foolscap keeps everything with it.");
}

// Both Window and Base are set, so frames and edit areas take the same background.
void setColours(QWidget* w, const QColor& background, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

void setTextColour(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

} // namespace

// ---------------------------------------------------------------------------

FoolscapField::FoolscapField(int index, QWidget* parent) : QLineEdit(parent), m_index(index)
{
    // The name carries the cell index, so the fields are FCFC0 to FCFC19 in cell order.
    setObjectName(QStringLiteral("FCFC%1").arg(index));
    FormStyle::unlimitLength(this);
    FormStyle::showStartWhenFilled(this);
    setFrame(true);
    FormStyle::fieldColours(this, kWhite, kBlack);
}

void FoolscapField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Emitted after the base handling, so the page shows the quadrant's help key for a field that
    // already has the focus.
    emit FocusReceived(this);
}

// ---------------------------------------------------------------------------

ctFoolscap::ctFoolscap(QWidget* parent) : ToolPanel(QStringLiteral("ctFoolscap"), parent)
{
    // The page reaches its window only through the canvas it lies in.
    if (auto* canvas = qobject_cast<vlmCanvas*>(parent))
        connect(this, &ToolPanel::GetHelp, canvas, &vlmCanvas::setFld);
    // The caption stores bind to the plan fields, so the form must exist before them.
    buildForm();
    setUpCaptionStores();

    // The openings, in the order the page relies on: the genre lists are
    // filled before the chooser selects the current project, whose reload
    // then shows the stored genres; the plan comes last.
    PopulateGenre(QLatin1String(kCategories[0]), popGenre[0]);
    PopulateGenre(QLatin1String(kCategories[1]), popGenre[1]);
    // Right after filling, neither list has a selection, so both boxes start disabled.
    for (int side = 0; side < 2; ++side)
        cbGenreGlobal[side]->setEnabled(popGenre[side]->currentIndex() >= 0);
    // The point-of-view popups open empty; their rows come with the reload
    // and keep the POV ids as their tags.
    for (vlmPopup* pop : {povIDPerson, povIDTense, povIDMode, povIDViewpoint})
        pop->Event_Opening();

    // Every popup of the page is filtered, so the wheel cannot change one that the writer has not
    // focused.
    for (QComboBox* popup :
         {static_cast<QComboBox*>(popGenre[0]), static_cast<QComboBox*>(popGenre[1]),
          static_cast<QComboBox*>(povIDPerson), static_cast<QComboBox*>(povIDTense), static_cast<QComboBox*>(povIDMode),
          static_cast<QComboBox*>(povIDViewpoint), ctChooseIdea1->popIdea})
        popup->installEventFilter(this);

    // Lets a genre stored by another tool show here.
    connect(Globals::events(), &GlobalsEvents::vlmChanged, this, &ctFoolscap::followGenres);

    // The first cell of each quadrant, 0, 5, 10 and 15, gives that quadrant's key.
    declareHelpKeys({QuadrantHelpKey(0), QuadrantHelpKey(5), QuadrantHelpKey(10), QuadrantHelpKey(15)});
    // The chooser comes first, so any reload it starts runs while the page still counts as
    // starting up. Event_Opening then loads the plan and ends that state.
    openChooser();
    Event_Opening();
}

int ctFoolscap::CellIndex(qint64 quadrant, qint64 commandment)
{
    // Any id outside quadrants 1 to 4 or commandments 1 to 5 gives -1, and callers skip that row.
    if (quadrant < 1 || quadrant > 4 || commandment < 1 || commandment > 5)
        return -1;
    // For example, quadrant 3 and commandment 2 give (3 - 1) * 5 + (2 - 1) = 11.
    return int((quadrant - 1) * 5 + (commandment - 1));
}

QString ctFoolscap::QuadrantHelpKey(int cell)
{
    // A cell outside 0 to kCells - 1 gives the empty key, which GetQFC does not show.
    if (cell < 0 || cell >= kCells)
        return {};
    return QStringLiteral("Q%1FC").arg(CellQuadrant(cell));
}

void ctFoolscap::buildForm()
{
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setColours(this, kWhite, kBlack);
    FormParts::boldGroupCaptions(this);

    // Places a control by its page coordinates, whatever group holds it.
    auto at = [this](QWidget* w, int x, int y, int width, int height) {
        // The parent's page position comes from its current geometry, so a group must be placed
        // before the controls created inside it. For example, a label meant for page (40, 316) in
        // a group at (20, 287) is put at (20, 29).
        QPoint origin;
        if (w->parentWidget() && w->parentWidget() != this)
            origin = w->parentWidget()->mapTo(this, QPoint(0, 0));
        w->setGeometry(QRect(QPoint(x, y) - origin, QSize(width, height)));
    };
    auto group = [&](QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
        QGroupBox* g = FormParts::group(parent, name, caption);
        at(g, x, y, w, h);
        // Every group becomes a help target.
        helpOn(g);
        return g;
    };
    auto label = [&](QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        setTextColour(l, kBlack);
        at(l, x, y, w, h);
        return l;
    };
    auto textArea = [&](QWidget* parent, const QString& column, int x, int y, int w, int h) {
        // Each area edits its named column of the Idea table.
        auto* ta = new vlmTextArea(column, QStringLiteral("Idea"), QString(), parent);
        setColours(ta, kWhite, kBlack);
        at(ta, x, y, w, h);
        return ta;
    };
    auto templateButton = [&](QWidget* parent, const QString& name, int x, int y) {
        auto* b = new vlmButton(QStringLiteral("Get Template from Genre"), parent);
        b->setObjectName(name);
        // Without auto-default, a focused template button does not become the Return key's target;
        // Return stays with the print button.
        b->setAutoDefault(false);
        at(b, x, y, 185, 20);
        return b;
    };

    // The page frame.
    auto* Rectangle1 = new RoundedFrame(kBlack, kWhite, this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    at(Rectangle1, 0, 112, 764, 1760);

    // The page never changes size: nothing is anchored.
    ctChooseIdea1 = addHeader(Header(QStringLiteral("The Foolscap: Your story on one page"),
                                     QStringLiteral("If you are struggling with writing your novel or you want to plan "
                                                    "a new story, the Foolscap is a great tool to see the essential "
                                                    "pieces of your story at a glance."))
                                  .chooserAt({20, 132, 724, 143}),
                              nullptr);

    // Content genres and the global genre.
    ContentGenre = group(this, QStringLiteral("ContentGenre"), QStringLiteral("Content-Genre"), 20, 287, 724, 133);
    label(ContentGenre, QStringLiteral("Label3"), QStringLiteral("External"), 40, 316, 67, 20);
    label(ContentGenre, QStringLiteral("Label4"), QStringLiteral("Internal"), 388, 316, 67, 20);
    // The x positions and widths of the external (0) and internal (1) sides.
    const int popX[2] = {112, 460}, popW[2] = {261, 264}, sideX[2] = {40, 388}, boxW[2] = {333, 336};
    for (int side = 0; side < 2; ++side) {
        popGenre[side] = new QComboBox(ContentGenre);
        popGenre[side]->setObjectName(QStringLiteral("popGenre%1").arg(side));
        at(popGenre[side], popX[side], 316, popW[side], 20);
        lblCoreValue[side] = label(ContentGenre, QStringLiteral("lblCoreValue%1").arg(side),
                                   QStringLiteral("Value at stake:"), sideX[side], 348, 333, 20);
        cbGenreGlobal[side] = new QCheckBox(QStringLiteral("Global genre: ") + QLatin1String(kCategories[side]),
                                            ContentGenre);
        cbGenreGlobal[side]->setObjectName(QStringLiteral("cbGenreGlobal%1").arg(side));
        setTextColour(cbGenreGlobal[side], kBlack);
        at(cbGenreGlobal[side], sideX[side], 380, boxW[side], 20);
        // This also fires for the program's own selections, which popGenre_SelectionChanged
        // recognises through isStartUp.
        connect(popGenre[side], &QComboBox::currentIndexChanged, this,
                [this, side] { popGenre_SelectionChanged(side); });
        // toggled fires only on a real change of state, as the page expects.
        connect(cbGenreGlobal[side], &QCheckBox::toggled, this, [this, side] { cbGenreGlobal_ValueChanged(side); });
    }

    GenreExpectations = group(this, QStringLiteral("GenreExpectations"),
                              QStringLiteral("Genre expectations for the global genre"), 20, 432, 724, 174);
    label(GenreExpectations, QStringLiteral("Label5"), QStringLiteral("Conventions"), 40, 458, 336, 20);
    label(GenreExpectations, QStringLiteral("Label6"), QStringLiteral("Obligatory moments"), 388, 458, 336, 20);
    auto expectations = [&](const QString& name, int x) {
        auto* ta = new QPlainTextEdit(GenreExpectations);
        ta->setObjectName(name);
        ta->setReadOnly(true);
        ta->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setColours(ta, kLightGrey, kBlack);
        at(ta, x, 490, 336, 102);
        return ta;
    };
    taGenreConventions = expectations(QStringLiteral("taGenreConventions"), 40);
    taGenreObligatoryScenes = expectations(QStringLiteral("taGenreObligatoryScenes"), 388);

    ControllingIdea = group(this, QStringLiteral("ControllingIdea"), QStringLiteral("Controlling Idea / Theme"), 20,
                            618, 724, 116);
    btnTheme = templateButton(ControllingIdea, QStringLiteral("btnTheme"), 549, 639);
    GenreTheme = textArea(ControllingIdea, QStringLiteral("GenreTheme"), 32, 664, 702, 60);

    // Point of view.
    POV = group(this, QStringLiteral("POV"), QStringLiteral("Point Of View"), 20, 746, 356, 173);
    const char* const povItems[4] = {"Person", "Tense", "Mode", "Viewpoint"};
    std::array<vlmPopup*, 4> pov{};
    for (int i = 0; i < 4; ++i) {
        label(POV, QStringLiteral("Label%1").arg(12 + i), QLatin1String(povItems[i]), 40, 782 + 32 * i, 67, 20);
        // The popup's column is the item's name with povID in front, in the Idea table, matching
        // the members assigned below.
        pov[i] = new vlmPopup(QStringLiteral("povID") + QLatin1String(povItems[i]), QStringLiteral("Idea"), {}, POV);
        at(pov[i], 119, 782 + 32 * i, 237, 20);
    }
    povIDPerson = pov[0];
    povIDTense = pov[1];
    povIDMode = pov[2];
    povIDViewpoint = pov[3];

    // Objects of desire.
    WantNeed = group(this, QStringLiteral("WantNeed"), QStringLiteral("Objects of Desire"), 388, 746, 356, 173);
    QLabel* want = label(WantNeed, QStringLiteral("Label7"), QStringLiteral("Want"), 408, 772, 130, 20);
    btnWant = templateButton(WantNeed, QStringLiteral("btnWant"), 549, 772);
    oodWant = textArea(WantNeed, QStringLiteral("oodWant"), 408, 797, 326, 40);
    QLabel* need = label(WantNeed, QStringLiteral("Label8"), QStringLiteral("Need"), 408, 841, 130, 20);
    btnNeed = templateButton(WantNeed, QStringLiteral("btnNeed"), 549, 841);
    oodNeed = textArea(WantNeed, QStringLiteral("oodNeed"), 408, 866, 326, 40);
    setTextColour(want, kDarkGrey);
    setTextColour(need, kDarkGrey);
    connect(btnWant, &QPushButton::clicked, this, [this] { applyTemplate(btnWant, oodWant); });
    connect(btnNeed, &QPushButton::clicked, this, [this] { applyTemplate(btnNeed, oodNeed); });
    connect(btnTheme, &QPushButton::clicked, this, [this] { applyTemplate(btnTheme, GenreTheme); });

    // The plan: four quadrant groups of five fields in cell order.
    FiveCommandments = group(this, QStringLiteral("FiveCommandments"),
                             QStringLiteral("Five Commandments in the four quadrants"), 20, 931, 724, 929);
    btnSkeleton = FormParts::button(FiveCommandments, "btnSkeleton",
                                    QStringLiteral("Load skeletal scenes for genre ..."));
    at(btnSkeleton, 411, 955, 310, 20);
    const char* const quadrantNames[4] = {"BeginningHook", "MiddleBuildUp", "MiddleBreakDown", "EndingPayOff"};
    const char* const quadrantCaptions[4] = {"Beginning Hook (Orphan)", "Middle Build-Up (Wanderer)",
                                             "Middle Break-Down (Warrior)", "Ending Pay Off (Martyr)"};
    const int rowOffsets[5] = {36, 68, 100, 134, 166};
    std::array<QGroupBox*, 4> quadrants{};
    for (int q = 0; q < 4; ++q) {
        // Quadrants are 216 apart: quadrant 0 starts at 967, quadrant 1 at 1183, quadrant 3 at
        // 1615.
        const int top = 967 + 216 * q;
        quadrants[q] = group(FiveCommandments, QLatin1String(quadrantNames[q]), QLatin1String(quadrantCaptions[q]), 40,
                             top, 684, 204);
        for (int c = 0; c < 5; ++c) {
            const int cell = q * 5 + c;
            label(quadrants[q], QStringLiteral("lblFC%1").arg(cell), QLatin1String(kCommandments[c]), 60,
                  top + rowOffsets[c], 115, 20);
            auto* field = new FoolscapField(cell, quadrants[q]);
            at(field, 180, top + rowOffsets[c], 524, 22);
            FCFC[cell] = field;
            // setText from the program also emits textChanged, which is why setFieldQuietly raises
            // m_quiet.
            connect(field, &QLineEdit::textChanged, this, [this, field] { FCFC_TextChanged(field); });
            connect(field, &FoolscapField::FocusReceived, this, [this](FoolscapField* f) { GetQFC(f->Index()); });
        }
    }
    BeginningHook = quadrants[0];
    MiddleBuildUp = quadrants[1];
    MiddleBreakDown = quadrants[2];
    EndingPayOff = quadrants[3];
    for (int cell = 1; cell < kCells; ++cell)
        setTabOrder(FCFC[cell - 1], FCFC[cell]);
    Button2 = FormParts::button(FiveCommandments, "Button2",
                                QStringLiteral("Save scenes as skeleton scenes for genre ..."));
    at(Button2, 415, 1832, 310, 20);
    connect(btnSkeleton, &QPushButton::clicked, this, &ctFoolscap::btnSkeleton_Pressed);
    connect(Button2, &QPushButton::clicked, this, &ctFoolscap::Button2_Pressed);

    Button1 = FormParts::button(this, "Button1", QStringLiteral("Print Foolscap"));
    at(Button1, 594, 1884, 150, 20);
    connect(Button1, &QPushButton::clicked, this, &ctFoolscap::Button1_Pressed);
    setDefaultButton(Button1);
}

// ---------------------------------------------------------------------------
// Help keys, print request, Return key

bool ctFoolscap::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel turn over a popup the writer is not using scrolls the page; it
    // must not change a genre, a point of view or the project in passing.
    if (event->type() == QEvent::Wheel)
        if (auto* popup = qobject_cast<QComboBox*>(watched); popup && !popup->hasFocus()) {
            // Passed to the parent so that the canvas scrolls. The event is still consumed when
            // there is no parent.
            if (parentWidget())
                QCoreApplication::sendEvent(parentWidget(), event);
            return true;
        }
    return ToolPanel::eventFilter(watched, event);
}

void ctFoolscap::Button1_Pressed()
{
    // Printing goes through the canvas holding the page; with another parent, nothing happens.
    if (auto* canvas = qobject_cast<vlmCanvas*>(parentWidget()))
        canvas->PrintContainer();
}

void ctFoolscap::GetQFC(int index)
{
    const QString key = QuadrantHelpKey(index);
    if (!key.isEmpty())
        setFld(key);
}

// ---------------------------------------------------------------------------
// Opening, project reload and the page without a project

void ctFoolscap::Event_Opening()
{
    PopulateFCFC();
    // From here on, a change counts as the writer's and is stored.
    isStartUp = false;
    lockEditing();
}

void ctFoolscap::ProjectChanged()
{
    // Without a project, the page is emptied and locked instead of loaded.
    if (projectId() == 0) {
        showNoProject();
        return;
    }
    // The earlier value is put back afterwards, so a reload that happens during the opening leaves
    // the page still starting up.
    const bool wasStartUp = isStartUp;
    isStartUp = true;
    // Templates come from the genres of the project now shown.
    btnWant->GenreTemplate.clear();
    btnNeed->GenreTemplate.clear();
    btnTheme->GenreTemplate.clear();

    // The POV lists are refilled before SetPOV selects the stored ids in them. The genres are
    // shown before the Idea fields.
    PopulatePOV();
    showStoredGenres();
    SetPOV();
    DisplayVLMData();
    if (!wasStartUp) {
        // PopulateFCFC only sets cells that have rows, so a later project change empties all cells
        // first. During the opening, Event_Opening's own PopulateFCFC fills them afterwards.
        for (int cell = 0; cell < kCells; ++cell)
            setFieldQuietly(cell, QString());
        PopulateFCFC();
    }
    isStartUp = wasStartUp;
    lockEditing();
}

void ctFoolscap::showStoredGenres()
{
    // Each step reads the state object anew.
    SetGenre(QLatin1String(kCategories[0]), Globals::vlm ? Globals::vlm->GenreIDExternal : 0);
    SetGenre(QLatin1String(kCategories[1]), Globals::vlm ? Globals::vlm->GenreIDInternal : 0);
    const qint64 global = Globals::vlm ? Globals::vlm->GenreIDXGlobal : -1;
    // A stored code other than 0 and 1 names no global genre.
    setBoxesQuietly(global == 0 || global == 1 ? int(global) : -1);
    // Fills the expectations and the controlling-idea template, which showGenre leaves alone
    // during a reload.
    showGlobalGenre();
}

void ctFoolscap::followGenres(StateField field)
{
    // Another tool stored a content genre of the project shown (the state
    // object changes field by field): show the stored genres, storing nothing.
    if (field != &ProjectState::GenreIDExternal && field != &ProjectState::GenreIDInternal &&
        field != &ProjectState::GenreIDXGlobal)
        return;
    // Only a change to the project this page shows is followed.
    if (projectId() <= 0 || !Globals::vlm || Globals::vlm->CurrentProjectID != projectId())
        return;
    const bool wasStartUp = isStartUp;
    // The selections made while showing count as the program's own, so none of them writes back.
    isStartUp = true;
    showStoredGenres();
    isStartUp = wasStartUp;
    lockEditing();
}

void ctFoolscap::showNoProject()
{
    const bool wasStartUp = isStartUp;
    isStartUp = true;
    // The cells are emptied quietly, so the emptying writes nothing.
    for (int cell = 0; cell < kCells; ++cell)
        setFieldQuietly(cell, QString());
    for (int side = 0; side < 2; ++side) {
        {
            const QSignalBlocker quiet(popGenre[side]);
            popGenre[side]->setCurrentIndex(-1);
        }
        // The blocked popup sent no signal, so the value label and want or need template are
        // cleared here directly.
        showGenre(side);
    }
    btnWant->GenreTemplate.clear();
    btnNeed->GenreTemplate.clear();
    btnTheme->GenreTemplate.clear();
    // Both boxes go off, and showGlobalGenre then empties the expectations.
    setBoxesQuietly(-1);
    showGlobalGenre();
    for (vlmPopup* pop : {povIDPerson, povIDTense, povIDMode, povIDViewpoint}) {
        const QSignalBlocker quiet(pop);
        pop->clear();
    }
    ClearVLMFields();
    isStartUp = wasStartUp;
    lockEditing();
}

void ctFoolscap::lockEditing()
{
    // Without a project nothing on the page can be stored, so nothing on it
    // can be edited; the chooser stays open to pick one.
    const bool on = projectId() > 0;
    for (int side = 0; side < 2; ++side) {
        popGenre[side]->setEnabled(on);
        // A global box needs both a project and a selected genre on its side.
        cbGenreGlobal[side]->setEnabled(on && popGenre[side]->currentIndex() >= 0);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(btnWant), static_cast<QWidget*>(btnNeed), static_cast<QWidget*>(btnTheme),
          static_cast<QWidget*>(btnSkeleton), static_cast<QWidget*>(povIDPerson), static_cast<QWidget*>(povIDTense),
          static_cast<QWidget*>(povIDMode), static_cast<QWidget*>(povIDViewpoint)})
        w->setEnabled(on);
    for (vlmTextArea* ta : {oodWant, oodNeed, GenreTheme})
        ta->setReadOnly(!on);
    // Locked, and looking it: a plan field without a project takes no input.
    for (FoolscapField* f : FCFC)
        f->setEnabled(on);
}

// ---------------------------------------------------------------------------
// Content genres

void ctFoolscap::PopulateGenre(const QString& category, QComboBox* popup)
{
    // Filling the list is no choice: it neither selects nor stores.
    const QSignalBlocker quiet(popup);
    // Each item's data is the genre's id, the tag that SetGenre and FindRowByTag look for.
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre WHERE category=? ORDER BY id"),
                                              {category});
    for (int i = 0; i < r.size(); ++i)
        popup->addItem(r.text(i, QStringLiteral("caption")), QVariant(r.integer(i, QStringLiteral("id"))));
    // Filling leaves no genre selected. A failed query leaves the list with whatever rows came
    // back.
    popup->setCurrentIndex(-1);
    if (!r.ok)
        Globals::ShowQueryError(r.error);
}

QString ctFoolscap::GetCoreValue(qint64 genreId)
{
    QString value;
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {genreId});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        value = r.text(i, QStringLiteral("value"));
    return value;
}

void ctFoolscap::SetGenre(const QString& category, qint64 genreId)
{
    // Any category other than "External" is taken as the internal side.
    const int side = category == QLatin1String(kCategories[0]) ? 0 : 1;
    QComboBox* popup = popGenre[side];
    // A genre that the list does not hold shows as no genre, never as the
    // genre of the project shown before.
    const int row = genreId == 0 ? -1 : vlmPopup::FindRowByTag(popup, genreId);
    // When the stored genre is already at the current row, setCurrentIndex would emit nothing, so
    // the handler runs directly to refresh the label and templates. For example, two projects can
    // both hold the genre at row 2.
    if (popup->currentIndex() == row)
        popGenre_SelectionChanged(side);
    else
        popup->setCurrentIndex(row);
}

void ctFoolscap::popGenre_SelectionChanged(int side)
{
    QComboBox* popup = popGenre[side];
    // Enabled the same way as in lockEditing, so a selection made during a reload leaves the box
    // right.
    cbGenreGlobal[side]->setEnabled(projectId() > 0 && popup->currentIndex() >= 0);
    showGenre(side);
    // The program's own selections show what is stored; only the writer's
    // choice is stored.
    if (isStartUp || popup->currentIndex() < 0)
        return;
    const qint64 genre = popup->itemData(popup->currentIndex()).toLongLong();
    // The side that is global shows the new genre's expectations.
    if (cbGenreGlobal[side]->isChecked())
        showGlobalGenre();
    if (!storeIdeaColumn(QLatin1String(kGenreColumns[side]), genre)) {
        // Show what is stored again.
        const qint64 stored = GenreStored(side);
        {
            const QSignalBlocker quiet(popup);
            popup->setCurrentIndex(stored == 0 ? -1 : vlmPopup::FindRowByTag(popup, stored));
        }
        cbGenreGlobal[side]->setEnabled(popup->currentIndex() >= 0);
        showGenre(side);
        if (cbGenreGlobal[side]->isChecked())
            showGlobalGenre();
        return;
    }
    // The state object is reloaded only after a store that succeeded, so it follows what the
    // database holds.
    Globals::ReloadVlm();
    Globals::vlm->MsgPOPChanged(
        QStringLiteral("Please check [Inciting Incident] at the POP."),
        QStringLiteral("The determination of the core needs might have changed, so you may want to update them."),
        QStringLiteral("popCoreNeedsDetermined"));
}

void ctFoolscap::showGenre(int side)
{
    QComboBox* popup = popGenre[side];
    // Side 0 feeds the want button and side 1 the need button. Both take the genre's "need" text.
    vlmButton* needButton = side == 0 ? btnWant : btnNeed;
    if (popup->currentIndex() < 0) {
        // No genre means no value at stake and no want or need template.
        GenreGlobalValue[side].clear();
        lblCoreValue[side]->setText(QStringLiteral("Value at stake:"));
        needButton->GenreTemplate.clear();
        return;
    }
    const qint64 genre = popup->itemData(popup->currentIndex()).toLongLong();
    GenreGlobalValue[side] = GetCoreValue(genre);
    lblCoreValue[side]->setText(QStringLiteral("Value at stake: ") + GenreGlobalValue[side]);
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {genre});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i) {
        needButton->GenreTemplate = r.text(i, QStringLiteral("need"));
        // During a reload the global boxes still show the earlier project;
        // the reload sets the controlling-idea template from them afterwards.
        if (!isStartUp && cbGenreGlobal[side]->isChecked())
            btnTheme->GenreTemplate = r.text(i, QStringLiteral("controllingidea"));
    }
}

qint64 ctFoolscap::GenreStored(int side) const
{
    const QueryResult r = Globals::db->select(
        QStringLiteral("SELECT %1 FROM Idea WHERE id=?").arg(QLatin1String(kGenreColumns[side])), {projectId()});
    // No row, such as a project that is gone, reads as genre 0, which shows as no genre.
    return r.isEmpty() ? 0 : r.integer(0, QLatin1String(kGenreColumns[side]));
}

bool ctFoolscap::storeIdeaColumn(const QString& column, qint64 value)
{
    if (projectId() <= 0) {
        Globals::MsgBox(noProjectMessage(), noProjectExplanation());
        return false;
    }
    Database& db = *Globals::db;
    // The column is one of the panel's own names, never outside input.
    if (!db.exec(QStringLiteral("UPDATE Idea SET %1=? WHERE id=?").arg(column), {value, projectId()})) {
        Globals::ShowDBError(db.lastError());
        return false;
    }
    // A successful UPDATE that touched no row means no Idea row has the project's id.
    if (db.changes() == 0) {
        Globals::ShowDBError(QStringLiteral("the project is no longer in the database"));
        return false;
    }
    return true;
}

void ctFoolscap::applyTemplate(vlmButton* button, vlmTextArea* area)
{
    // An empty template would wipe the writer's text for nothing.
    if (button->GenreTemplate.isEmpty()) {
        Globals::MsgBox(QStringLiteral("There is no template for this field yet."),
                        QStringLiteral("Choose a content genre first. The controlling idea takes its template from "
                                       "the global genre."));
        return;
    }
    // The template replaces the area's whole text.
    area->SetText(button->GenreTemplate);
}

// ---------------------------------------------------------------------------
// Global genre

int ctFoolscap::checkedSide() const
{
    // The external side wins if both boxes are checked.
    if (cbGenreGlobal[0]->isChecked())
        return 0;
    if (cbGenreGlobal[1]->isChecked())
        return 1;
    return -1;
}

void ctFoolscap::setBoxesQuietly(int checkedSide)
{
    for (int side = 0; side < 2; ++side) {
        const QSignalBlocker quiet(cbGenreGlobal[side]);
        // A checkedSide of -1 unchecks both boxes.
        cbGenreGlobal[side]->setChecked(side == checkedSide);
    }
}

void ctFoolscap::showGlobalGenre()
{
    const int side = checkedSide();
    // With no box checked, the expectations are emptied.
    if (side < 0) {
        // No global genre: no expectations. The controlling-idea template
        // stays, so the button still offers the last global genre's text.
        FormParts::showText(taGenreConventions, QString());
        FormParts::showText(taGenreObligatoryScenes, QString());
        return;
    }
    QComboBox* popup = popGenre[side];
    // A checked box on a side with no genre shows a message and empties the expectations.
    if (popup->currentIndex() < 0) {
        Globals::PlainBox(QStringLiteral("Ooops: No genre selected (\?\?\?)"));
        FormParts::showText(taGenreConventions, QString());
        FormParts::showText(taGenreObligatoryScenes, QString());
        return;
    }
    const qint64 genre = popup->itemData(popup->currentIndex()).toLongLong();
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {genre});
    // On a failed query, the expectations shown before stay as they are.
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return;
    }
    for (int i = 0; i < r.size(); ++i) {
        FormParts::showText(taGenreConventions, r.text(i, QStringLiteral("conventions")));
        FormParts::showText(taGenreObligatoryScenes, r.text(i, QStringLiteral("obligatorymoments")));
        // Of several rows, the last one sets the texts and the controlling-idea template.
        btnTheme->GenreTemplate = r.text(i, QStringLiteral("controllingidea"));
    }
}

void ctFoolscap::cbGenreGlobal_ValueChanged(int side)
{
    // The state before the click, to show again when it cannot be stored.
    const int before = cbGenreGlobal[side]->isChecked() ? (cbGenreGlobal[1 - side]->isChecked() ? 1 - side : -1) : side;
    const QString conventions = taGenreConventions->toPlainText();
    const QString moments = taGenreObligatoryScenes->toPlainText();
    const QString themeTemplate = btnTheme->GenreTemplate;

    // -1 stores no global genre. 0 or 1 stores the side that is global.
    int value = -1;
    if (cbGenreGlobal[side]->isChecked()) {
        // One global genre: the other box goes off without a store of its own.
        const QSignalBlocker quiet(cbGenreGlobal[1 - side]);
        cbGenreGlobal[1 - side]->setChecked(false);
        value = side;
    }
    showGlobalGenre();
    // During a reload, the boxes only show what is stored.
    if (isStartUp)
        return;
    if (!storeIdeaColumn(QStringLiteral("GenreGlobal"), value)) {
        // On a failed store, the boxes, both expectation texts and the theme template are all put
        // back as they were before the click.
        setBoxesQuietly(before);
        FormParts::showText(taGenreConventions, conventions);
        FormParts::showText(taGenreObligatoryScenes, moments);
        btnTheme->GenreTemplate = themeTemplate;
        return;
    }
    Globals::ReloadVlm();
}

// ---------------------------------------------------------------------------
// Point of view

namespace {
// Both the POV Item values queried and the order of the four popups.
const char* const kPovItems[4] = {"Person", "Tense", "Mode", "Viewpoint"};
}

void ctFoolscap::PopulatePOV()
{
    const std::array<vlmPopup*, 4> popups{povIDPerson, povIDTense, povIDMode, povIDViewpoint};
    for (int i = 0; i < 4; ++i) {
        vlmPopup* pop = popups[i];
        // Emptying and filling is no choice of the writer's: nothing is written.
        const QSignalBlocker quiet(pop);
        pop->clear();
        // Rows are ordered by nr, then id. Each row's tag is its POV id, which SetPOV selects by.
        const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM POV WHERE Item=? ORDER BY nr, id"),
                                                  {QLatin1String(kPovItems[i])});
        for (int row = 0; row < r.size(); ++row)
            pop->AddRow(r.text(row, QStringLiteral("Content")), r.integer(row, QStringLiteral("id")));
        // Filling leaves no point of view selected until SetPOV chooses the stored one.
        pop->setCurrentIndex(-1);
        if (!r.ok)
            Globals::ShowQueryError(r.error);
    }
}

void ctFoolscap::SetPOV()
{
    const Vellumory* v = Globals::vlm.get();
    const std::array<vlmPopup*, 4> popups{povIDPerson, povIDTense, povIDMode, povIDViewpoint};
    const std::array<qint64, 4> values{v ? v->povIDPerson : 0, v ? v->povIDTense : 0, v ? v->povIDMode : 0,
                                       v ? v->povIDViewpoint : 0};
    for (int i = 0; i < 4; ++i) {
        vlmPopup* pop = popups[i];
        // displayData is true only while the stored value is being selected and is false again
        // right after.
        pop->displayData = true;
        // An id below 1 means none is stored, so nothing is selected.
        if (values[i] < 1) {
            pop->setCurrentIndex(-1);
        } else {
            const int row = Globals::SelectPopupItemByID(pop, values[i]);
            // An id not in the list leaves the popup as PopulatePOV left it, with no selection.
            if (row >= 0)
                pop->setCurrentIndex(row);
        }
        pop->displayData = false;
    }
}

// ---------------------------------------------------------------------------
// Plan

void ctFoolscap::setFieldQuietly(int cell, const QString& text)
{
    // A counter rather than a flag, so nested quiet sets keep FCFC_TextChanged silent until the
    // outermost one ends.
    ++m_quiet;
    FCFC[cell]->setText(text);
    --m_quiet;
}

void ctFoolscap::PopulateFCFC()
{
    // Without a project, the fields keep what they show.
    if (projectId() <= 0)
        return;
    // Of two plan rows of one cell the later one shows; it is also the one
    // a change writes to (see storeCaption).
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM Scenes WHERE Idea_id=? AND isFoolscap=1 "
                                                             "ORDER BY Quadrants_id, FiveCommandments_id, id"),
                                              {projectId()});
    // Rows come ordered by cell and then id, so of two rows for one cell, the later id is set last
    // and shows. For example, with ids 40 and 57 for cell 11, row 57's caption shows.
    for (int i = 0; i < r.size(); ++i) {
        const int cell = CellIndex(r.integer(i, QStringLiteral("Quadrants_id")),
                                   r.integer(i, QStringLiteral("FiveCommandments_id")));
        if (cell < 0)
            continue; // a row outside the plan names no cell
        setFieldQuietly(cell, r.text(i, QStringLiteral("caption")));
    }
    // A failed query still leaves the cells set from whatever rows came back.
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    // A caption that waits to be stored shows as typed, not as stored.
    for (int cell = 0; cell < kCells; ++cell)
        if (m_captions[cell]->isKept(projectId()))
            setFieldQuietly(cell, m_captions[cell]->kept(projectId()).toString());
}

void ctFoolscap::FCFC_TextChanged(FoolscapField* field)
{
    // Text set by the program stores nothing.
    if (isStartUp || m_quiet > 0)
        return;
    if (projectId() <= 0) {
        Globals::MsgBox(noProjectMessage(), noProjectExplanation());
        return;
    }
    // The cell's store writes the text through storeKeptCaption, or keeps it for this project when
    // that fails.
    m_captions[field->Index()]->write(projectId(), field->text());
}

void ctFoolscap::setUpCaptionStores()
{
    // One store per cell, bound to its field. The store hands the project and text to
    // storeKeptCaption and reports an error through ShowQueryError.
    for (int cell = 0; cell < kCells; ++cell)
        m_captions[cell] = std::make_unique<UnstoredValue>(
            FCFC[cell],
            [this, cell](qint64 project, const QVariant& text, QString* error) {
                return storeKeptCaption(project, cell, text.toString(), error);
            },
            [](qint64, const QString& error) { Globals::ShowQueryError(error); });
}

UnstoredValue::Outcome ctFoolscap::storeKeptCaption(qint64 project, int cell, const QString& text, QString* error)
{
    bool queryFailed = false;
    // A failed UPDATE, INSERT, begin or commit leaves queryFailed false, and so it too gives
    // Failed.
    if (storeCaption(project, cell, text, error, &queryFailed))
        return UnstoredValue::Outcome::Stored;
    // A lookup that fails for want of room or for another program's lock
    // waits with the text; any other failure of it is said at once and the
    // next change tries again.
    return queryFailed && !Database::isDiskFull(*error) && !Database::isLocked(*error) ? UnstoredValue::Outcome::Dropped
                                                                                       : UnstoredValue::Outcome::Failed;
}

bool ctFoolscap::storeCaption(qint64 project, int cell, const QString& text, QString* error, bool* queryFailed)
{
    *queryFailed = false;
    // The checks guard the FCFC index and the quadrant and commandment ids computed below.
    if (project <= 0 || cell < 0 || cell >= kCells) {
        *error = QStringLiteral("no plan cell of a current project");
        return false;
    }
    Database& db = *Globals::db;
    const int q = CellQuadrant(cell), c = CellCommandment(cell);
    const QueryResult found = db.select(QStringLiteral("SELECT id FROM Scenes WHERE Idea_id=? AND Quadrants_id=? "
                                                       "AND FiveCommandments_id=? AND isFoolscap=1 ORDER BY id"),
                                        {project, q, c});
    if (!found.ok) {
        // Without the lookup a second plan row could arise: store nothing.
        *queryFailed = true;
        *error = found.error;
        return false;
    }
    qint64 id = 0;
    // As in PopulateFCFC, the row with the highest id is the one that changes.
    for (int i = 0; i < found.size(); ++i)
        id = found.integer(i, QStringLiteral("id"));
    // Row ids start at 1, so 0 means the cell has no plan row yet.
    if (id >= 1) {
        if (!db.exec(QStringLiteral("UPDATE Scenes SET caption=? WHERE id=?"), {text, id})) {
            *error = db.lastError();
            return false;
        }
        return true;
    }
    // A new plan row carries its own id as its origin, as every new scene
    // does; both statements stand or fall together.
    std::optional<Transaction> tx;
    // Inside a transaction already open, such as LoadSkeletonScenes', this joins it. That caller
    // then commits or rolls back.
    if (!db.inTransaction()) {
        tx.emplace(db);
        if (!tx->ok()) {
            *error = db.lastError();
            return false;
        }
    }
    const bool ok = db.exec(
                        QStringLiteral("INSERT INTO Scenes (id, caption, Idea_id, Quadrants_id, FiveCommandments_id, "
                                       "isFoolscap) VALUES (NULL, ?, ?, ?, ?, 1)"),
                        {text, project, q, c}) &&
                    db.exec(QStringLiteral("UPDATE Scenes SET idOrigin=id WHERE id=?"), {db.lastInsertRowId()}) &&
                    (!tx || tx->commit());
    if (!ok) {
        *error = db.lastError();
        // Only a transaction begun here is rolled back here. An outer one is left to its caller.
        if (tx)
            tx->rollback();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Skeleton scenes

void ctFoolscap::btnSkeleton_Pressed()
{
    // Mode 2 of the dialog loads from a genre, and mode 1 below saves to one.
    chooseGenre(2, &ctFoolscap::LoadSkeletonScenes);
}

void ctFoolscap::Button2_Pressed()
{
    chooseGenre(1, &ctFoolscap::SaveSkeletonScenes);
}

void ctFoolscap::chooseGenre(int what, void (ctFoolscap::*closing)(dlgChooseGenre*))
{
    auto* dialog = new dlgChooseGenre(this);
    // The dialog's Closing signal runs the chosen member with the dialog. It is connected before
    // execDialog, because the dialog is deleted as soon as that returns.
    connect(dialog, &dlgChooseGenre::Closing, this, closing);
    dialog->setWhat(what);
    modal().execDialog(dialog);
    delete dialog;
}

void ctFoolscap::SaveSkeletonScenes(dlgChooseGenre* dialog)
{
    // Action 0 means there is nothing to do. Otherwise its value is used as the genre's id.
    if (dialog->Action == 0)
        return;
    const qint64 genre = dialog->Action;
    const QString item = dialog->GenreItem;
    Database& db = *Globals::db;
    // The twenty cells are saved together or not at all.
    Transaction tx(db);
    if (!tx.ok()) {
        Globals::ShowDBError(db.lastError());
        return;
    }
    // All twenty cells are saved, empty ones included.
    for (int cell = 0; cell < kCells; ++cell) {
        const int q = CellQuadrant(cell), c = CellCommandment(cell);
        const QueryResult found = db.select(QStringLiteral("SELECT id FROM FCSkeletons WHERE ContentGenre_id=? AND "
                                                           "Quadrants_id=? AND FiveCommandments_id=?"),
                                            {genre, q, c});
        if (!found.ok) {
            tx.rollback();
            Globals::ShowQueryError(found.error);
            return;
        }
        // The order matches the placeholders of both the INSERT and the UPDATE.
        const QVariantList values{FCFC[cell]->text(), genre, q, c};
        // A cell without a skeleton row gets one. Otherwise every row of that genre and cell takes
        // the caption.
        const bool ok = found.isEmpty()
                            ? db.exec(QStringLiteral("INSERT INTO FCSkeletons (caption, ContentGenre_id, Quadrants_id, "
                                                     "FiveCommandments_id) VALUES (?, ?, ?, ?)"),
                                      values)
                            : db.exec(QStringLiteral("UPDATE FCSkeletons SET caption=? WHERE ContentGenre_id=? AND "
                                                     "Quadrants_id=? AND FiveCommandments_id=?"),
                                      values);
        if (!ok) {
            // The message is taken before the rollback, which could replace it.
            const QString error = db.lastError();
            tx.rollback();
            Globals::ShowDBError(error);
            return;
        }
    }
    if (!tx.commit()) {
        Globals::ShowDBError(db.lastError());
        return;
    }
    Globals::MsgBox(QStringLiteral("Skeleton scenes have been saved!"),
                    QStringLiteral("You can use them whenever you want to write in the content genre '") + item +
                        QStringLiteral("'"));
}

void ctFoolscap::LoadSkeletonScenes(dlgChooseGenre* dialog)
{
    if (dialog->Action == 0)
        return;
    if (projectId() <= 0) {
        Globals::MsgBox(noProjectMessage(), noProjectExplanation());
        return;
    }
    for (FoolscapField* f : FCFC) {
        // One confirmation covers the whole plan as soon as any field holds text. An empty plan is
        // overwritten without asking.
        if (!f->text().isEmpty()) {
            if (!Globals::Alert(QStringLiteral("Overwrite and save foolscap scenes with skeleton scenes?"),
                                QStringLiteral("This can't be undone! Are you sure?"), QStringLiteral("Yes")))
                return;
            break;
        }
    }
    const qint64 genre = dialog->Action;
    const QString item = dialog->GenreItem;
    Database& db = *Globals::db;
    const QueryResult rows = db.select(
        QStringLiteral("SELECT FCSkeletons.* FROM FCSkeletons WHERE ( FCSkeletons.ContentGenre_id = ? ) "
                       "ORDER BY FCSkeletons.Quadrants_id, FCSkeletons.FiveCommandments_id, FCSkeletons.id"),
        {genre});
    if (!rows.ok) {
        Globals::ShowQueryError(rows.error);
        return;
    }
    // The cells the skeleton covers get its texts; the others keep theirs.
    // Rows outside the plan name no cell and are passed over.
    std::array<std::optional<QString>, kCells> texts;
    for (int i = 0; i < rows.size(); ++i) {
        const int cell = CellIndex(rows.integer(i, QStringLiteral("Quadrants_id")),
                                   rows.integer(i, QStringLiteral("FiveCommandments_id")));
        if (cell >= 0)
            texts[cell] = rows.text(i, QStringLiteral("caption"));
    }
    // All plan rows change together or none does.
    Transaction tx(db);
    if (!tx.ok()) {
        Globals::ShowDBError(db.lastError());
        return;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        if (!texts[cell])
            continue;
        QString error;
        bool queryFailed = false;
        if (!storeCaption(projectId(), cell, *texts[cell], &error, &queryFailed)) {
            tx.rollback();
            // A failed lookup shows as a query error, and a failed write as a database error.
            queryFailed ? Globals::ShowQueryError(error) : Globals::ShowDBError(error);
            return;
        }
    }
    if (!tx.commit()) {
        Globals::ShowDBError(db.lastError());
        return;
    }
    // Fields and kept captions change only after the commit, so a failure leaves the page as it
    // was. For example, a skeleton covering only cells 0 to 4 leaves cells 5 to 19 untouched.
    for (int cell = 0; cell < kCells; ++cell)
        if (texts[cell]) {
            // The skeleton replaced what waited to be stored there.
            m_captions[cell]->forget(projectId());
            setFieldQuietly(cell, *texts[cell]);
        }
    Globals::MsgBox(QStringLiteral("Skeleton scenes have been loaded from genre '") + item + QStringLiteral("'"),
                    QStringLiteral("You can customize them for your idea."));
}
