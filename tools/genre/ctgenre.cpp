#include "ctgenre.h"

#include "choicegroup.h"
#include "ctchooseidea.h"
#include "database.h"
#include "dlggenresub.h"
#include "formparts.h"
#include "genrepages.h"
#include "globals.h"
#include "htmlview.h"
#include "pages.h"
#include "recordedits.h"
#include "toolrecords.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "wholelines.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <iterator>
#include <type_traits>

namespace {

const int kRowHeight = 22;

const QString kCoreValue = QStringLiteral("CoreValue");
const QString kGenre = QStringLiteral("Genre");

const QStringList& timeItems()
{
    static const QStringList items{
        QStringLiteral("Flash Fiction (Less than 1.000 words)"), QStringLiteral("Short Story (up to 7,500 words)"),
        QStringLiteral("Novelette (7,500 – 17,500 words)"),      QStringLiteral("Novella (17,500 – 40,000 words)"),
        QStringLiteral("Novel (40,000 - 100,000 words)"),        QStringLiteral("Epic Novel (> 100,000 words)")};
    return items;
}

// The state object, or what it holds without a current project.
const ProjectState& state()
{
    static const ProjectState none;
    return Globals::vlm ? static_cast<const ProjectState&>(*Globals::vlm) : none;
}

// Changes one field of the state object and tells every open window; a
// field that already holds the value is left alone.
template <typename T> void changeVlm(T ProjectState::*member, const std::type_identity_t<T>& value)
{
    if (!Globals::vlm || Globals::vlm.get()->*member == value)
        return;
    Globals::ChangeVlm(member, value);
}

int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

void setupList(QAbstractItemView* list)
{
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WholeLines::setRowHeight(list, kRowHeight);
}

// A list of one column of values (core values, media), rows of one height.
QListWidget* valueList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    setupList(list);
    list->setUniformItemSizes(true);
    return list;
}

// The genre's text areas: white, a scroll bar only when the text needs it,
// and Tab walks the form (a comment needs no tab characters).
void setUpArea(QPlainTextEdit* area)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setTabChangesFocus(true);
    FormParts::paintWhite(area);
}

// A store needs a project; without one the writer is told why nothing is kept.
bool projectToStoreIn(qint64 project)
{
    if (project > 0)
        return true;
    Globals::MsgBox(QStringLiteral("There is no current project."),
                    QStringLiteral("Choose an idea at the top of the panel first: the genre is kept with it."));
    return false;
}

} // namespace

// ---------------------------------------------------------------------------

SubGenreField::SubGenreField(const QString& name, const QString& table, QWidget* parent)
    : vlmTextfield(name, table, parent)
{
    setReadOnly(true);
}

void SubGenreField::display(const QString& text)
{
    // The panel's own text: shown, never written (the sub-genre is stored
    // with its content genre).
    displayData = true;
    setText(text);
    displayData = false;
}

void SubGenreField::setAcceptsInput(bool)
{
    setReadOnly(true);
}

// ---------------------------------------------------------------------------

ctGenre::ctGenre(QWidget* parent) : ToolPanel(QStringLiteral("ctGenre"), parent)
{
    buildForm();
    // Connected after the chooser: a new current project reloads the panel
    // first, so what follows finds nothing left to follow.
    connect(Globals::events(), &GlobalsEvents::vlmChanged, this, &ctGenre::followState);
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &ctGenre::followState);
}

void ctGenre::buildForm()
{
    // Designed at 780 x 720; the window shows it narrower (744 wide), so the
    // declared minimum of the design is not imposed.
    resize(780, 720);
    FormParts::paintWhite(this, true);
    FormParts::boldGroupCaptions(this);

    // The header keeps its place whatever the panel's size.
    addHeader(Header(QStringLiteral("Genre"), QStringLiteral("Five dimensions of genre that tell your audience what "
                                                             "to expect from your story. Choosing the genre is the "
                                                             "foundation for your work.")),
              nullptr);

    tpGenre = new QTabWidget(this);
    tpGenre->setObjectName(QStringLiteral("tpGenre"));
    QWidget* pages[5];
    const char* const titles[5] = {"Content", "Time", "Structure", "Style", "Reality"};
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("tab") + QLatin1String(titles[i]));
        tpGenre->addTab(pages[i], QLatin1String(titles[i]));
        pages[i]->installEventFilter(this);
    }

    // Tab "Content"
    GroupBox1 = FormParts::group(pages[0], "GroupBox1", QString());
    GroupBox8 = FormParts::group(GroupBox1, "GroupBox8", QStringLiteral("Spectrum of the Core Value at stake"));
    lbCoreValue = valueList(GroupBox8, "lbCoreValue");
    GroupBox9 = FormParts::group(GroupBox1, "GroupBox9", QStringLiteral("Global Content- and Sub Genre"));
    lbContentGenre = new QTreeWidget(GroupBox9);
    lbContentGenre->setObjectName(QStringLiteral("lbContentGenre"));
    FormParts::setUpList(lbContentGenre, {QStringLiteral("Content-Genre"), QStringLiteral("Scope")});
    FormParts::setColumnWidths(lbContentGenre, {0, 0});
    // As the genre's other lists: rows of its height, a scroll bar only when
    // the rows need it, no row dragged.
    setupList(lbContentGenre);
    GenreGlobalSub = new SubGenreField(QStringLiteral("GenreGlobalSub"), QStringLiteral("Idea"), GroupBox9);
    GenreGlobalSub->setPlaceholderText(QStringLiteral("Sub genre"));
    GenreGlobalSub->setToolTip(QStringLiteral("Sub-genre"));
    FormParts::paintWhite(GenreGlobalSub);
    btnSubGenre = FormParts::button(GroupBox9, "btnSubGenre", QStringLiteral("..."));
    btnContent = FormParts::button(GroupBox1, "btnContent", QStringLiteral("Set global content genre"));

    // Tab "Time" (its text area follows below, as the form creates it)
    GroupBox3 = FormParts::group(pages[1], "GroupBox3", QStringLiteral("Audience experience"));
    rgTime = new ChoiceGroup(QStringLiteral("rgTime"), timeItems(), Qt::Vertical, GroupBox3);

    // Tab "Structure"
    Label6 = FormParts::label(pages[2], "Label6", QStringLiteral("What structure are you planning for your story?"));
    gbStructure = FormParts::group(pages[2], "gbStructure", QStringLiteral("Structure"));
    rgStructure = new ChoiceGroup(QStringLiteral("rgStructure"),
                                  {QStringLiteral("Archplot"), QStringLiteral("Miniplot"), QStringLiteral("Antiplot")},
                                  Qt::Vertical, gbStructure);

    // Tab "Style"
    Label7 = FormParts::label(pages[3], "Label7", QStringLiteral("What is the Style Genre for your story?"));
    GroupBox5 = FormParts::group(pages[3], "GroupBox5", QStringLiteral("Style"));
    rgStyleCategory = new ChoiceGroup(QStringLiteral("rgStyleCategory"),
                                      {QStringLiteral("Drama"), QStringLiteral("Comedy")}, Qt::Horizontal, GroupBox5);
    Label8 = FormParts::label(GroupBox5, "Label8", QStringLiteral("Category"));
    lbStyleMedium = valueList(GroupBox5, "lbStyleMedium");
    Label12 = FormParts::label(GroupBox5, "Label12", QStringLiteral("Medium"));
    FormParts::bold(Label8);
    FormParts::bold(Label12);

    // Tab "Reality"
    Label9 = FormParts::label(pages[4], "Label9", QStringLiteral("How realistic will your story be?"));
    GroupBox6 = FormParts::group(pages[4], "GroupBox6", QStringLiteral("Reality"));
    rgReality = new ChoiceGroup(QStringLiteral("rgReality"),
                                {QStringLiteral("Absurdism"), QStringLiteral("Factualism"), QStringLiteral("Realism"),
                                 QStringLiteral("Fantasy")},
                                Qt::Vertical, GroupBox6);
    GenreRealityComment = new vlmTextArea(QStringLiteral("GenreRealityComment"), QStringLiteral("Idea"),
                                          QStringLiteral("Your comment"), GroupBox6);
    setUpArea(GenreRealityComment);

    btnTime = FormParts::button(pages[1], "btnTime", QStringLiteral("Set time genre"));
    btnStructure = FormParts::button(pages[2], "btnStructure", QStringLiteral("Set structure genre"));
    btnStyle = FormParts::button(pages[3], "btnStyle", QStringLiteral("Set style genre"));
    btnReality = FormParts::button(pages[4], "btnReality", QStringLiteral("Set reality genre"));
    // The buttons wait for a choice to set.
    for (QPushButton* b : {btnSubGenre, btnContent, btnTime, btnStructure, btnStyle, btnReality})
        b->setEnabled(false);

    GroupBox7 = FormParts::group(pages[1], "GroupBox7", QStringLiteral("Duration: Time for avatars in the story"));
    taTimeAvatar = new QPlainTextEdit(GroupBox7);
    taTimeAvatar->setObjectName(QStringLiteral("taTimeAvatar"));
    setUpArea(taTimeAvatar);
    setTabOrder(taTimeAvatar, btnTime);
    // Only Set stores the Duration: a text typed and not set is asked about on
    // every way out, a project switch from any window included. The time
    // genre chosen follows the stored one, so the text alone counts.
    m_timeEdits = new RecordEdits(this, {QStringLiteral("time genre"),
                                         QStringLiteral("Duration"),
                                         [this] { return QVariantList{taTimeAvatar->toPlainText()}; },
                                         [this] { return saveTimeFrame(); },
                                         [this] { showTimeFrame(m_shown.GenreTimeAvatar); },
                                         true,
                                         {},
                                         [this](qsizetype) -> QWidget* { return taTimeAvatar; }});

    // The page frame beside the tabs.
    GroupBox2 = FormParts::group(this, "GroupBox2", QStringLiteral("Genre frame"));
    html = new HtmlView(GroupBox2);
    html->setObjectName(QStringLiteral("html"));
    GroupBox2->installEventFilter(this);

    ctChooseIdea1 = addChooser(QRect(0, 112, 780, 141));
    ctChooseIdea1->setAutoFillBackground(false);

    btnPrintFCL = FormParts::button(this, "btnPrintFCL", QStringLiteral("Print Five Leaf Genre Clover for your story"));
    setDefaultButton(btnPrintFCL);

    TimerHTML = new QTimer(this);
    TimerHTML->setObjectName(QStringLiteral("TimerHTML"));
    TimerHTML->setSingleShot(true);
    TimerHTML->setInterval(1000);

    for (QLabel* l : {Label6, Label7, Label8, Label9, Label12})
        FormParts::paintWhite(l);

    // Places at the design size; the rest follows the panel's size.
    m_anchors.add(ctChooseIdea1, QRect(0, 112, 780, 141), Anchors::Left | Anchors::Top | Anchors::Right);
    m_anchors.add(tpGenre, QRect(0, 265, 356, 421), Anchors::Left | Anchors::Top | Anchors::Bottom);
    m_anchors.add(GroupBox2, QRect(368, 265, 412, 421), Anchors::All);
    m_anchors.add(btnPrintFCL, QRect(0, 697, 356, 20), Anchors::Left | Anchors::Bottom);

    // Help keys: entering an area names its key; the tabs name theirs when
    // they change (tpGenre_PanelChanged).
    helpOn(GroupBox1, QStringLiteral("ContentGenre"));
    helpOn(lbCoreValue, QStringLiteral("FCFCoreValue"));
    helpOn(lbContentGenre, QStringLiteral("ContentGenre"));
    helpOn(GroupBox3, QStringLiteral("TimeGenre"));
    helpOn(taTimeAvatar, QStringLiteral("TimeGenre"));
    helpOn(gbStructure, QStringLiteral("StructureGenre"));
    helpOn(GroupBox5, QStringLiteral("StyleGenre"));
    helpOn(GroupBox6, QStringLiteral("RealityGenre"));

    // Without a project the time frame could not be stored: it takes no input.
    lockWithoutProject({taTimeAvatar});

    connect(tpGenre, &QTabWidget::currentChanged, this, &ctGenre::tpGenre_PanelChanged);
    connect(lbCoreValue, &QListWidget::itemSelectionChanged, this, &ctGenre::lbCoreValue_SelectionChanged);
    connect(lbContentGenre, &QTreeWidget::itemSelectionChanged, this, &ctGenre::lbContentGenre_SelectionChanged);
    connect(btnSubGenre, &QPushButton::clicked, this, &ctGenre::btnSubGenre_Pressed);
    connect(btnContent, &QPushButton::clicked, this, &ctGenre::btnContent_Pressed);
    connect(rgTime, &ChoiceGroup::SelectionChanged, this, &ctGenre::rgTime_SelectionChanged);
    connect(taTimeAvatar, &QPlainTextEdit::textChanged, this, &ctGenre::taTimeAvatar_TextChanged);
    connect(rgStructure, &ChoiceGroup::SelectionChanged, this, &ctGenre::rgStructure_SelectionChanged);
    connect(rgStyleCategory, &ChoiceGroup::SelectionChanged, this, &ctGenre::styleSelectionChanged);
    connect(lbStyleMedium, &QListWidget::itemSelectionChanged, this, &ctGenre::styleSelectionChanged);
    connect(rgReality, &ChoiceGroup::SelectionChanged, this, &ctGenre::rgReality_SelectionChanged);
    connect(btnTime, &QPushButton::clicked, this, &ctGenre::btnTime_Pressed);
    connect(btnStructure, &QPushButton::clicked, this, &ctGenre::btnStructure_Pressed);
    connect(btnStyle, &QPushButton::clicked, this, &ctGenre::btnStyle_Pressed);
    connect(btnReality, &QPushButton::clicked, this, &ctGenre::btnReality_Pressed);
    connect(btnPrintFCL, &QPushButton::clicked, this, &ctGenre::btnPrintFCL_Pressed);
    connect(TimerHTML, &QTimer::timeout, this, &ctGenre::LoadHTML);

    m_anchors.apply(size());
    layoutTabs();
}

void ctGenre::resizeEvent(QResizeEvent* event)
{
    ToolPanel::resizeEvent(event);
    m_anchors.apply(size());
}

bool ctGenre::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == GroupBox2)
            html->setGeometry(20, 36, qMax(0, GroupBox2->width() - 40), qMax(0, GroupBox2->height() - 56));
        else if (watched->parent() && watched->parent()->parent() == tpGenre)
            layoutTabs();
    }
    return ToolPanel::eventFilter(watched, event);
}

void ctGenre::layoutTabs()
{
    // The tabs keep their width; the lists of the Content and Style tabs take
    // the change of height, the controls under them keep their distance to
    // the bottom, everything else keeps its place at the top.
    const QWidget* page = tpGenre->widget(0);
    const int w = page->width(), h = page->height();
    const int inner = w - 20;

    GroupBox1->setGeometry(0, 0, w, h);
    btnContent->setGeometry(10, h - 32, 220, 22);
    // Four whole genres, so that the core values above have room for four.
    const int genres = WholeLines::heightForRows(lbContentGenre, 4);
    const int box9 = 24 + genres + 8 + 22 + 10;
    GroupBox9->setGeometry(10, h - 40 - box9, inner, box9);
    lbContentGenre->setGeometry(10, 24, inner - 20, genres);
    GenreGlobalSub->setGeometry(10, 32 + genres, inner - 58, 22);
    btnSubGenre->setGeometry(inner - 40, 33 + genres, 30, 20);
    const int box8 = qMax(60, GroupBox9->y() - 8 - 10);
    GroupBox8->setGeometry(10, 10, inner, box8);
    lbCoreValue->setGeometry(10, 24, inner - 20, qMax(0, box8 - 34));

    GroupBox3->setGeometry(10, 10, inner, 176);
    rgTime->setGeometry(10, 24, inner - 20, 144);
    GroupBox7->setGeometry(10, 194, inner, 100);
    taTimeAvatar->setGeometry(10, 24, inner - 20, 66);
    btnTime->setGeometry(10, 302, 200, 22);

    Label6->setGeometry(10, 10, inner, 20);
    gbStructure->setGeometry(10, 38, inner, 100);
    rgStructure->setGeometry(10, 24, inner - 20, 72);
    btnStructure->setGeometry(10, 146, 200, 22);

    Label7->setGeometry(10, 10, inner, 20);
    const int box5 = qMax(140, h - 38 - 40);
    GroupBox5->setGeometry(10, 38, inner, box5);
    Label8->setGeometry(10, 24, 100, 20);
    rgStyleCategory->setGeometry(10, 46, inner - 20, 22);
    Label12->setGeometry(10, 76, 100, 20);
    lbStyleMedium->setGeometry(10, 98, inner - 20, qMax(0, box5 - 108));
    btnStyle->setGeometry(10, h - 32, 200, 22);

    Label9->setGeometry(10, 10, inner, 20);
    GroupBox6->setGeometry(10, 38, inner, 226);
    rgReality->setGeometry(10, 24, inner - 20, 96);
    GenreRealityComment->setGeometry(10, 126, inner - 20, 90);
    btnReality->setGeometry(10, 272, 200, 22);
}

// ---------------------------------------------------------------------------
// Opening, help keys, tabs and the page viewer

void ctGenre::Opening()
{
    tpGenre_Opening();
    const ProjectState& s = state();
    // The choices of the four other dimensions open with the stored ones.
    rgTime->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreTimeID, rgTime->count()));
    showTimeFrame(s.GenreTimeAvatar);
    rgStructure->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreStructureID, rgStructure->count()));
    rgStyleCategory->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreStyleCategoryID, rgStyleCategory->count()));
    lbStyleMedium_Opening();
    rgReality->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreRealityID, rgReality->count()));
    m_shown = s;
    // Last the chooser: with a current project it loads the panel.
    openChooser();
}

void ctGenre::tpGenre_Opening()
{
    DisplayVLMData();
    setFld(QStringLiteral("ContentGenre"));
}

void ctGenre::tpGenre_PanelChanged(int index)
{
    // While the panel starts only the Content tab names its key and page.
    if (index != 0 && misStartup)
        return;
    // A style shows its page once both its category and medium are chosen.
    if (index == 3 && (rgStyleCategory->SelectedIndex() < 0 || selectedMediumRow() < 0)) {
        setFld(QString());
        return;
    }
    // Plain functions, not member pointers: some compilers warn wrongly on
    // calls through a table of those.
    static const struct {
        const char* key;
        QString (*page)(const ctGenre&);
    } tabs[] = {{"ContentGenre", [](const ctGenre& g) { return g.HTMLGenreContent(); }},
                {"TimeGenre", [](const ctGenre& g) { return g.HTMLGenreTime(); }},
                {"StructureGenre", [](const ctGenre& g) { return g.HTMLGenreStructure(); }},
                {"StyleGenre", [](const ctGenre& g) { return g.HTMLGenreStyle(); }},
                {"RealityGenre", [](const ctGenre& g) { return g.HTMLGenreReality(); }}};
    if (index < 0 || index >= int(std::size(tabs)))
        return;
    // The key first, then the page of the choice on screen.
    setFld(QLatin1String(tabs[index].key));
    setHTMLCode(tabs[index].page(*this));
}

void ctGenre::setHTMLCode(const QString& page)
{
    mHTMLCode = page;
    // Where the view needs its time, the last page set within a second shows.
    if (Pages::RunsOnWindows())
        TimerHTML->start();
    else
        LoadHTML();
}

void ctGenre::LoadHTML()
{
    html->loadPage(mHTMLCode.isEmpty() ? Pages::EmptyPage() : mHTMLCode);
}

// ---------------------------------------------------------------------------
// Loading the stored choice

void ctGenre::setIsStartup(bool on)
{
    misStartup = on;
    if (!on)
        return;
    // Each change runs its control's handling, as a change of the writer's.
    const ProjectState& s = state();
    rgTime->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreTimeID, rgTime->count()));
    // Another project's text shows from its start, also where it reads the same.
    showTimeFrame(s.GenreTimeAvatar);
    rgStructure->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreStructureID, rgStructure->count()));
    rgStyleCategory->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreStyleCategoryID, rgStyleCategory->count()));
    selectMediumById(s.GenreStyleMediumID);
    rgReality->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreRealityID, rgReality->count()));
    tpGenre->setCurrentIndex(0);
}

void ctGenre::ProjectChanged()
{
    if (projectId() == 0) {
        showNoProject();
        return;
    }
    DisplayVLMData();
    m_shown = state();
    m_subGenreId = state().GenreIDGlobalSub;
    setIsStartup(true);
    loadContentLists();
    updateSetButtons();
}

void ctGenre::loadContentLists()
{
    const ProjectState& s = state();
    misStartup = true;
    populateLBValue(false);
    // Selects the stored global genre as its row is added.
    populateLBGenre(false);
    if (s.GenreIDGlobal == 0)
        setHTMLCode(QString());
    misStartup = false;
    // The stored genre lost its selection when it repeated the genre recorded
    // before: choose it once more, now as a first choice.
    if (s.GenreIDGlobal > 0 && selectedGenreRow() < 0)
        selectStoredGenre();
    GenreGlobalSub->display(s.GenreCaptionGlobalSub);
}

void ctGenre::showNoProject()
{
    // Nothing is current: the bound fields let go of their row, every choice
    // clears and nothing can be stored.
    DisplayVLMData();
    m_shown = state();
    m_subGenreId = 0;
    m_idGenreSelected = 0;
    m_valueSelected.clear();
    m_selectionLB.clear();
    setIsStartup(true);
    // Emptying a list whose row was selected is a change to no selection.
    const bool hadValue = selectedValueRow() >= 0;
    const bool hadGenre = selectedGenreRow() >= 0;
    {
        const QSignalBlocker quietValues(lbCoreValue);
        const QSignalBlocker quietGenres(lbContentGenre);
        lbCoreValue->clear();
        lbContentGenre->clear();
    }
    if (hadValue)
        lbCoreValue_SelectionChanged();
    if (hadGenre)
        lbContentGenre_SelectionChanged();
    GenreGlobalSub->display(QString());
    misStartup = false;
    setHTMLCode(QString());
    updateSetButtons();
}

bool ctGenre::stateIsShown() const
{
    return projectId() > 0 && Globals::vlm && Globals::vlm->CurrentProjectID == projectId();
}

void ctGenre::followState()
{
    // Another window stored a genre of the project shown: show it here too.
    // Only the dimensions whose stored choice changed are set again, so a
    // choice the writer is making on another tab stays.
    if (m_storing || !stateIsShown())
        return;
    const ProjectState& s = state();
    if (s.GenreTimeID != m_shown.GenreTimeID || s.GenreTimeAvatar != m_shown.GenreTimeAvatar) {
        m_shown.GenreTimeID = s.GenreTimeID;
        m_shown.GenreTimeAvatar = s.GenreTimeAvatar;
        rgTime->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreTimeID, rgTime->count()));
        // A Duration typed here and not set stays, still unset against what
        // is stored now; one with nothing unset follows.
        if (m_timeEdits->edited()) {
            m_timeEdits->markStored({s.GenreTimeAvatar});
        } else {
            FormParts::refreshText(taTimeAvatar, s.GenreTimeAvatar);
            m_timeEdits->markStored();
        }
    }
    if (s.GenreStructureID != m_shown.GenreStructureID) {
        m_shown.GenreStructureID = s.GenreStructureID;
        rgStructure->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreStructureID, rgStructure->count()));
    }
    if (s.GenreStyleCategoryID != m_shown.GenreStyleCategoryID || s.GenreStyleMediumID != m_shown.GenreStyleMediumID) {
        m_shown.GenreStyleCategoryID = s.GenreStyleCategoryID;
        m_shown.GenreStyleMediumID = s.GenreStyleMediumID;
        rgStyleCategory->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreStyleCategoryID, rgStyleCategory->count()));
        selectMediumById(s.GenreStyleMediumID);
    }
    if (s.GenreRealityID != m_shown.GenreRealityID) {
        m_shown.GenreRealityID = s.GenreRealityID;
        rgReality->setSelectedIndex(ChoiceGroup::IndexOfId(s.GenreRealityID, rgReality->count()));
    }
    if (s.GenreIDGlobal != m_shown.GenreIDGlobal || s.GenreIDGlobalSub != m_shown.GenreIDGlobalSub ||
        s.GenreCaptionGlobalSub != m_shown.GenreCaptionGlobalSub) {
        m_shown.GenreIDGlobal = s.GenreIDGlobal;
        m_shown.GenreIDGlobalSub = s.GenreIDGlobalSub;
        m_shown.GenreCaptionGlobalSub = s.GenreCaptionGlobalSub;
        m_subGenreId = s.GenreIDGlobalSub;
        loadContentLists();
    }
    updateSetButtons();
}

void ctGenre::updateSetButtons()
{
    const bool project = projectId() > 0;
    btnContent->setEnabled(selectedGenreRow() >= 0 && selectedValueRow() >= 0 && project);
    btnTime->setEnabled(rgTime->SelectedIndex() >= 0 && !taTimeAvatar->toPlainText().isEmpty() && project);
    btnStructure->setEnabled(rgStructure->SelectedIndex() >= 0 && project);
    btnStyle->setEnabled(rgStyleCategory->SelectedIndex() >= 0 && selectedMediumRow() >= 0 && project);
    btnReality->setEnabled(rgReality->SelectedIndex() >= 0 && project);
}

// ---------------------------------------------------------------------------
// Content genre and core value lists

int ctGenre::selectedValueRow() const
{
    return selectedRow(lbCoreValue);
}

int ctGenre::selectedGenreRow() const
{
    const QList<QTreeWidgetItem*> items = lbContentGenre->selectedItems();
    return items.isEmpty() ? -1 : lbContentGenre->indexOfTopLevelItem(items.first());
}

void ctGenre::selectGenreRow(int row)
{
    if (QTreeWidgetItem* item = lbContentGenre->topLevelItem(row))
        lbContentGenre->setCurrentItem(item);
}

void ctGenre::selectStoredGenre()
{
    const qint64 global = state().GenreIDGlobal;
    if (global <= 0)
        return;
    const int row = Globals::SelectListboxItemByID(lbContentGenre, global);
    if (row >= 0)
        selectGenreRow(row);
}

void ctGenre::populateLBGenre(bool filter)
{
    // The value is bound, so a value with a quote narrows like any other.
    const QueryResult r = filter ? Globals::db->select(
                                       QStringLiteral("SELECT * FROM ContentGenre WHERE value=? ORDER BY id ASC"),
                                       {m_valueSelected})
                                 : Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre ORDER BY id ASC"));
    ToolRecords::emptyList(lbContentGenre, [this] { lbContentGenre_SelectionChanged(); });
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    const qint64 global = state().GenreIDGlobal;
    for (int i = 0; i < r.size(); ++i) {
        const qint64 id = r.integer(i, QStringLiteral("id"));
        auto* item = new QTreeWidgetItem({r.text(i, QStringLiteral("caption")), r.text(i, QStringLiteral("category"))});
        item->setData(0, Qt::UserRole, id);
        item->setSizeHint(0, QSize(0, kRowHeight));
        {
            const QSignalBlocker quiet(lbContentGenre);
            lbContentGenre->addTopLevelItem(item);
        }
        if (misStartup && id == global)
            selectGenreRow(lbContentGenre->topLevelItemCount() - 1);
    }
    if (filter && lbContentGenre->topLevelItemCount() == 1) {
        selectGenreRow(0);
        m_idGenreSelected = Globals::RowTagValue(lbContentGenre->topLevelItem(0)->data(0, Qt::UserRole));
    }
    populateSubGenre();
}

void ctGenre::populateLBValue(bool filter)
{
    QueryResult r;
    if (filter) {
        const int row = selectedGenreRow();
        if (row < 0)
            return;
        r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre WHERE id = ?"),
                                {Globals::RowTagValue(lbContentGenre->topLevelItem(row)->data(0, Qt::UserRole))});
    } else {
        r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre GROUP BY value ORDER BY value ASC"));
    }
    ToolRecords::emptyList(lbCoreValue, [this] { lbCoreValue_SelectionChanged(); });
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    {
        const QSignalBlocker quiet(lbCoreValue);
        for (int i = 0; i < r.size(); ++i) {
            auto* item = new QListWidgetItem(r.text(i, QStringLiteral("value")), lbCoreValue);
            item->setSizeHint(QSize(0, kRowHeight));
        }
    }
    if (filter && lbCoreValue->count() == 1)
        lbCoreValue->setCurrentRow(0);
}

void ctGenre::populateSubGenre()
{
    GenreGlobalSub->display(QString());
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenreSub WHERE id=?"),
                                              {m_subGenreId});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        GenreGlobalSub->display(r.text(i, QStringLiteral("subgenre")));
}

template <typename T>
bool ctGenre::narrowFrom(const QString& list, const T& chosen, T& recorded, QAbstractItemView* view,
                         void (ctGenre::*populateOther)(bool))
{
    // The other list narrowed this one: its choice stands.
    if (!m_selectionLB.isEmpty() && m_selectionLB != list)
        return false;
    if (chosen != recorded) {
        m_selectionLB = list;
        recorded = chosen;
        (this->*populateOther)(true);
    } else {
        // The recorded choice chosen again lifts the narrowing.
        m_selectionLB.clear();
        recorded = T();
        view->clearSelection();
        (this->*populateOther)(false);
    }
    return true;
}

void ctGenre::lbCoreValue_SelectionChanged()
{
    const int row = selectedValueRow();
    if (row < 0) {
        btnContent->setEnabled(false);
        return;
    }
    narrowFrom(kCoreValue, lbCoreValue->item(row)->text(), m_valueSelected, lbCoreValue, &ctGenre::populateLBGenre);
    contentEnablingCheck();
}

void ctGenre::lbContentGenre_SelectionChanged()
{
    const int row = selectedGenreRow();
    btnSubGenre->setEnabled(row >= 0);
    if (row < 0) {
        btnContent->setEnabled(false);
        return;
    }
    GenreGlobalSub->display(QString());
    const qint64 id = Globals::RowTagValue(lbContentGenre->topLevelItem(row)->data(0, Qt::UserRole));
    if (!narrowFrom(kGenre, id, m_idGenreSelected, lbContentGenre, &ctGenre::populateLBValue))
        m_idGenreSelected = id;
    if (selectedGenreRow() >= 0)
        showSubGenreOf(id);
    contentEnablingCheck();
}

void ctGenre::showSubGenreOf(qint64 genre)
{
    // The sub-genre of a genre row: the one picked on screen when it belongs
    // to this genre, else the stored one when it does, else none. So a look
    // at another genre does not cost the stored genre its sub-genre.
    const auto nameIn = [genre](qint64 sub, QString& name) {
        if (sub <= 0)
            return false;
        const QueryResult r = Globals::db->select(
            QStringLiteral("SELECT ContentGenre_id, subgenre FROM ContentGenreSub WHERE id=?"), {sub});
        if (!r.ok) {
            Globals::ShowQueryError(r.error);
            return false;
        }
        if (r.isEmpty() || r.integer(0, QStringLiteral("ContentGenre_id")) != genre)
            return false;
        name = r.text(0, QStringLiteral("subgenre"));
        return true;
    };
    QString name;
    if (!nameIn(m_subGenreId, name)) {
        if (m_shown.GenreIDGlobalSub == m_subGenreId || !nameIn(m_shown.GenreIDGlobalSub, name))
            return;
        m_subGenreId = m_shown.GenreIDGlobalSub;
    }
    // The stored one reads as it was stored, so Set keeps it unchanged.
    const bool stored = m_subGenreId == m_shown.GenreIDGlobalSub && !m_shown.GenreCaptionGlobalSub.isEmpty();
    GenreGlobalSub->display(stored ? m_shown.GenreCaptionGlobalSub : name);
}

void ctGenre::contentEnablingCheck()
{
    const bool on = selectedGenreRow() >= 0 && selectedValueRow() >= 0 && projectId() > 0;
    btnContent->setEnabled(on);
    setHTMLCode(on ? HTMLGenreContent() : QString());
}

// ---------------------------------------------------------------------------
// Storing the content genre and the sub-genre

bool ctGenre::storeIdea(const QString& sql, const QVariantList& params)
{
    if (!projectToStoreIn(projectId()))
        return false;
    Database& db = *Globals::db;
    if (!db.exec(sql, params)) {
        Globals::ShowDBError(db.lastError());
        return false;
    }
    if (db.changes() == 0) {
        Globals::ShowDBError(QStringLiteral("the project is no longer in the database"));
        // The state object still names the project: read it anew, so that
        // this panel and every other window let go of it.
        Globals::ReloadVlm();
        return false;
    }
    return true;
}

void ctGenre::btnContent_Pressed()
{
    const int row = selectedGenreRow();
    if (row < 0)
        return;
    const QTreeWidgetItem* item = lbContentGenre->topLevelItem(row);
    const QString caption = item->text(0);
    const QString scope = item->text(1);
    int global = 0;
    QString column;
    qint64 ProjectState::*genreField = nullptr;
    if (scope == QLatin1String("External")) {
        global = 0;
        column = QStringLiteral("GenreIDExternal");
        genreField = &ProjectState::GenreIDExternal;
    } else if (scope == QLatin1String("Internal")) {
        global = 1;
        column = QStringLiteral("GenreIDInternal");
        genreField = &ProjectState::GenreIDInternal;
    } else {
        Globals::PlainBox(QStringLiteral("Ooops - I don't know this: ") + scope);
        return;
    }
    if (!projectToStoreIn(projectId()))
        return;

    // The sub-genre on screen goes with the genre only when it is one of
    // this genre's; a sub-genre kept from another genre is not stored.
    qint64 subId = 0;
    QString subText;
    if (m_subGenreId > 0 && !GenreGlobalSub->text().isEmpty()) {
        const QueryResult r = Globals::db->select(
            QStringLiteral("SELECT ContentGenre_id FROM ContentGenreSub WHERE id=?"), {m_subGenreId});
        if (!r.ok) {
            Globals::ShowQueryError(r.error);
            return;
        }
        if (!r.isEmpty() && r.integer(0, QStringLiteral("ContentGenre_id")) == m_idGenreSelected) {
            subId = m_subGenreId;
            subText = GenreGlobalSub->text();
        }
    }
    // The column comes from the two names above, never from data.
    if (!storeIdea(QStringLiteral("UPDATE Idea SET ") + column +
                       QStringLiteral("=?, GenreGlobal=?, ContentGenreSub_id = ?, GenreGlobalSub = ? WHERE id=?"),
                   {m_idGenreSelected, global, subId, subText, projectId()}))
        return;

    m_subGenreId = subId;
    GenreGlobalSub->display(subText);
    if (stateIsShown()) {
        // The state object takes the stored genre with everything derived
        // from it, so the scaffolds of other tools follow the new genre.
        ProjectState next = state();
        next.*genreField = m_idGenreSelected;
        next.GenreIDXGlobal = global;
        next.GenreIDGlobalSub = subId;
        next.GenreCaptionGlobalSub = subText;
        QStringList errors;
        next.ReadContentGenres(*Globals::db, &errors);
        for (const QString& e : std::as_const(errors))
            Globals::ShowQueryError(e);
        if (next.GenreValueGlobal.isEmpty() && selectedValueRow() >= 0)
            next.GenreValueGlobal = lbCoreValue->item(selectedValueRow())->text();
        m_shown.GenreIDGlobal = next.GenreIDGlobal;
        m_shown.GenreIDGlobalSub = subId;
        m_shown.GenreCaptionGlobalSub = subText;
        const QScopedValueRollback storing(m_storing, true);
        changeVlm(genreField, next.*genreField);
        changeVlm(&ProjectState::GenreIDXGlobal, next.GenreIDXGlobal);
        changeVlm(&ProjectState::GenreIDGlobal, next.GenreIDGlobal);
        changeVlm(&ProjectState::GenreValueGlobal, next.GenreValueGlobal);
        changeVlm(&ProjectState::GenreIDGlobalSub, next.GenreIDGlobalSub);
        changeVlm(&ProjectState::GenreCaptionGlobalSub, next.GenreCaptionGlobalSub);
        changeVlm(&ProjectState::GenreCaptionGlobal, next.GenreCaptionGlobal);
        changeVlm(&ProjectState::GenreNeedGlobal, next.GenreNeedGlobal);
        changeVlm(&ProjectState::GenreIDSupportive, next.GenreIDSupportive);
        changeVlm(&ProjectState::GenreCaptionSupportive, next.GenreCaptionSupportive);
        changeVlm(&ProjectState::GenreNeedSupportive, next.GenreNeedSupportive);
        changeVlm(&ProjectState::GenreValueSupportive, next.GenreValueSupportive);
    }
    Globals::PlainBox(QStringLiteral("Global Content Genre was updated to '") + caption + QStringLiteral("'"));
}

void ctGenre::btnSubGenre_Pressed()
{
    const int row = selectedGenreRow();
    if (row < 0)
        return;
    const QTreeWidgetItem* item = lbContentGenre->topLevelItem(row);
    dlgGenreSub dialog(this);
    dialog.lblCaption->setText(QStringLiteral("Sub genre for '") + item->text(0) + QStringLiteral("'"));
    dialog.idGenre = Globals::RowTagValue(item->data(0, Qt::UserRole));
    dialog.setIdSubGenre(m_subGenreId);
    RunDialog(dialog, [this](dlgGenreSub* d) { ahSubGenre(d); });
}

void ctGenre::ahSubGenre(dlgGenreSub* dialog)
{
    if (dialog->action != 1)
        return;
    // The placeholder row chooses no sub-genre; its words are no name.
    m_subGenreId = dialog->chosenSubGenre();
    GenreGlobalSub->display(m_subGenreId > 0 ? dialog->popSubGenre->currentText() : QString());
}

// ---------------------------------------------------------------------------
// Time, structure, style and reality

void ctGenre::rgTime_SelectionChanged()
{
    setHTMLCode(HTMLGenreTime());
    taTimeAvatar_TextChanged();
}

void ctGenre::taTimeAvatar_TextChanged()
{
    // Any character counts as a time frame, blanks and line ends included.
    btnTime->setEnabled(rgTime->SelectedIndex() >= 0 && !taTimeAvatar->toPlainText().isEmpty() && projectId() > 0);
}

void ctGenre::rgStructure_SelectionChanged()
{
    setHTMLCode(HTMLGenreStructure());
    btnStructure->setEnabled(rgStructure->SelectedIndex() >= 0 && projectId() > 0);
}

void ctGenre::styleSelectionChanged()
{
    setHTMLCode(HTMLGenreStyle());
    btnStyle->setEnabled(rgStyleCategory->SelectedIndex() >= 0 && selectedMediumRow() >= 0 && projectId() > 0);
}

void ctGenre::rgReality_SelectionChanged()
{
    setHTMLCode(HTMLGenreReality());
    btnReality->setEnabled(rgReality->SelectedIndex() >= 0 && projectId() > 0);
}

int ctGenre::selectedMediumRow() const
{
    return selectedRow(lbStyleMedium);
}

void ctGenre::lbStyleMedium_Opening()
{
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM StyleGenreMedium ORDER BY id"));
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return;
    }
    ToolRecords::emptyList(lbStyleMedium, [this] { styleSelectionChanged(); });
    const qint64 stored = state().GenreStyleMediumID;
    for (int i = 0; i < r.size(); ++i) {
        const qint64 id = r.integer(i, QStringLiteral("id"));
        {
            const QSignalBlocker quiet(lbStyleMedium);
            auto* item = new QListWidgetItem(r.text(i, QStringLiteral("caption")), lbStyleMedium);
            item->setData(Qt::UserRole, id);
            item->setSizeHint(QSize(0, kRowHeight));
        }
        if (id == stored)
            lbStyleMedium->setCurrentRow(lbStyleMedium->count() - 1);
    }
}

void ctGenre::selectMediumById(qint64 id)
{
    const int row = id > 0 ? Globals::SelectListboxItemByID(lbStyleMedium, id) : -1;
    if (row >= 0)
        lbStyleMedium->setCurrentRow(row);
    else
        lbStyleMedium->clearSelection();
}

bool ctGenre::storeGenre(const QString& sql, const QList<IdChoice>& ids, const QList<TextChoice>& texts,
                         const QString& caption)
{
    QVariantList values;
    for (const IdChoice& c : ids)
        values << c.value;
    for (const TextChoice& c : texts)
        values << c.value;
    if (!storeIdea(sql, values << projectId()))
        return false;
    for (const IdChoice& c : ids)
        m_shown.*c.field = c.value;
    for (const TextChoice& c : texts)
        m_shown.*c.field = c.value;
    if (stateIsShown()) {
        const QScopedValueRollback storing(m_storing, true);
        for (const IdChoice& c : ids)
            changeVlm(c.field, c.value);
        for (const TextChoice& c : texts)
            changeVlm(c.field, c.value);
    }
    Globals::PlainBox(caption);
    return true;
}

bool ctGenre::btnTime_Pressed()
{
    const int index = rgTime->SelectedIndex();
    if (index < 0)
        return false;
    // Every time item names its length in parentheses; the message names the form alone.
    const QString caption = rgTime->caption(index);
    if (!storeGenre(QStringLiteral("UPDATE Idea SET GenreTimeID=?, GenreTimeAvatar=? WHERE id=?"),
                    {{&ProjectState::GenreTimeID, index + 1}},
                    {{&ProjectState::GenreTimeAvatar, taTimeAvatar->toPlainText()}},
                    QStringLiteral("Time Genre was updated to '") +
                        caption.left(caption.indexOf(QStringLiteral(" ("))) + QStringLiteral("'")))
        return false;
    m_timeEdits->markStored();
    return true;
}

bool ctGenre::saveTimeFrame()
{
    // Set is disabled without a time genre or a Duration: the writer learns
    // which is missing, and the way out waits.
    if (rgTime->SelectedIndex() < 0) {
        Globals::MsgBox(QStringLiteral("No time genre is chosen."),
                        QStringLiteral("Choose one on the Time tab: the Duration is set together with it."));
        return false;
    }
    if (taTimeAvatar->toPlainText().isEmpty()) {
        Globals::MsgBox(QStringLiteral("The Duration is empty."),
                        QStringLiteral("Type the time for avatars in the story: it is set together with the time "
                                       "genre."));
        return false;
    }
    return btnTime_Pressed();
}

void ctGenre::showTimeFrame(const QString& text)
{
    FormParts::showText(taTimeAvatar, text);
    m_timeEdits->markStored();
}

void ctGenre::btnStructure_Pressed()
{
    const int index = rgStructure->SelectedIndex();
    if (index >= 0)
        storeGenre(QStringLiteral("UPDATE Idea SET GenreStructureID=? WHERE id=?"),
                   {{&ProjectState::GenreStructureID, index + 1}}, {},
                   QStringLiteral("Structure Genre was updated to '") + rgStructure->caption(index) +
                       QStringLiteral("'"));
}

void ctGenre::btnStyle_Pressed()
{
    const int index = rgStyleCategory->SelectedIndex();
    const int row = selectedMediumRow();
    if (index < 0 || row < 0)
        return;
    storeGenre(
        QStringLiteral("UPDATE Idea SET GenreStyleCategoryID=?, GenreStyleMediumID=? WHERE id=?"),
        {{&ProjectState::GenreStyleCategoryID, index + 1},
         {&ProjectState::GenreStyleMediumID, Globals::RowTagValue(lbStyleMedium->item(row)->data(Qt::UserRole))}},
        {},
        QStringLiteral("Style Genre was updated to '") + rgStyleCategory->caption(index) + QStringLiteral(" (") +
            lbStyleMedium->item(row)->text() + QStringLiteral(")") + QStringLiteral("'"));
}

void ctGenre::btnReality_Pressed()
{
    const int index = rgReality->SelectedIndex();
    if (index >= 0)
        storeGenre(QStringLiteral("UPDATE Idea SET GenreRealityID=? WHERE id=?"),
                   {{&ProjectState::GenreRealityID, index + 1}}, {},
                   QStringLiteral("Reality Genre was updated to '") + rgReality->caption(index) + QStringLiteral("'"));
}

// ---------------------------------------------------------------------------
// Pages

QString ctGenre::HTMLGenreContent() const
{
    return GenrePages::Content(m_idGenreSelected);
}

QString ctGenre::HTMLGenreTime() const
{
    return GenrePages::Time(rgTime->SelectedIndex());
}

QString ctGenre::HTMLGenreStructure() const
{
    return GenrePages::Structure(rgStructure->SelectedIndex());
}

QString ctGenre::HTMLGenreStyle() const
{
    const int index = rgStyleCategory->SelectedIndex();
    const int row = selectedMediumRow();
    std::optional<qint64> medium;
    if (row >= 0)
        medium = Globals::RowTagValue(lbStyleMedium->item(row)->data(Qt::UserRole));
    return GenrePages::Style(index, rgStyleCategory->caption(index), medium);
}

QString ctGenre::HTMLGenreReality() const
{
    return GenrePages::Reality(rgReality->SelectedIndex());
}

QString ctGenre::HTMLGenre()
{
    const ProjectState& s = state();
    // The Content tab goes back to the stored global genre, chosen as by a
    // first click; the sub-genre shown goes back to the stored one. Nothing
    // of it is written. The genre list drives only once the stored genre is
    // selected: with none stored, the value list must still narrow.
    m_idGenreSelected = 0;
    m_valueSelected.clear();
    m_selectionLB.clear();
    m_subGenreId = s.GenreIDGlobalSub;
    populateLBValue(false);
    populateLBGenre(false);
    selectStoredGenre();
    GenreGlobalSub->display(s.GenreCaptionGlobalSub);

    GenrePages::SummaryInput in;
    in.ideaChosen = ctChooseIdea1->popIdea->currentIndex() >= 0;
    if (in.ideaChosen) {
        in.idea = ctChooseIdea1->popIdea->currentText();
        in.whatif = ctChooseIdea1->taIdea->toPlainText();
    }
    in.projectId = projectId();
    in.stored = state();
    // The time frame as it stands, stored or not; the comment as written.
    in.timeFrame = taTimeAvatar->toPlainText();
    in.comment = GenreRealityComment->Value();
    return GenrePages::Summary(in);
}

void ctGenre::btnPrintFCL_Pressed()
{
    Globals::CallPrint(QStringLiteral("Print Genre Five Leaf Clover"), HTMLGenre());
}
