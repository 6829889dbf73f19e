/*
 * Builds the Narrative Device panel: a header with an idea chooser, a three-page tab panel of
 * fields bound to columns of the Idea table, and a print button. Small local lambdas create each
 * page, text area and text field and place it in page coordinates. The header, the tab panel and
 * the print button follow the anchor list, which is applied at the end of the constructor and
 * again on every resize. When one of the two genre areas loads an empty value, it shows a
 * generated scaffold, and that text is remembered so that refreshScaffolds can redo it when the
 * global Vellumory object is replaced or changed. The constructor ends by opening the chooser;
 * when no project is current, it displays the fields itself.
 */
#include "ctnarrativedevice.h"

#include "ctchooseidea.h"
#include "enlargedtext.h"
#include "formparts.h"
#include "globals.h"
#include "narrativedevicepage.h"
#include "pages.h"
#include "vellumory.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Every bound control made below passes this table name beside its own column name, so all of them
// stand for columns of Idea rows.
const QString kTable = QStringLiteral("Idea");

// Where the tab panel stands in the panel's design.
constexpr int kTabsTop = 246;

// Wraps an example in the hint form, with the quotes kept: hint("Someone like Captain Ilsa
// Marrow.") gives e. g. "Someone like Captain Ilsa Marrow.". The example is read as UTF-8.
QString hint(const char* example)
{
    return QStringLiteral("e. g. \"") + QString::fromUtf8(example) + QLatin1Char('"');
}

// Lines 3 to 8 of both scaffolds but for the genre's name in line 4.
QString scaffold(const QString& first, const QString& second, const QString& genre)
{
    // The eight pieces are joined with line feeds, and three of them are empty. For genre
    // "Supportive Genre" the fourth line ends with "Core Need of the Supportive Genre:". The first
    // and second pieces carry the placeholders that the two callers fill.
    return QStringList{first,
                       second,
                       QString(),
                       QStringLiteral("Verbs of the Specific Problem (see POP) and resulting challenges for the Core "
                                      "Need of the ") +
                           genre + QLatin1Char(':'),
                       QString(),
                       QStringLiteral("[Fill in Verb 1]: [Describe the challenges for the Core Need]"),
                       QString(),
                       QStringLiteral("[Fill in Verb 2]: [Describe the challenges for the Core Need]")}
        .join(QLatin1Char('\n'));
}

} // namespace

ctNarrativeDevice::ctNarrativeDevice(QWidget* parent) : ToolPanel(QStringLiteral("ctNarrativeDevice"), parent)
{
    FormParts::paintWhite(this, true, true);
    // This is the design size, and every rectangle below is given for 764 by 700.
    // m_anchors.apply(size()) runs at the end of the constructor and in resizeEvent.
    resize(764, 700);

    // The chooser spans x 0 to 764 and y 112 to 234 and is anchored on all sides. The tab panel
    // starts 12 pixels below it, at kTabsTop 246.
    ctChooseIdea1 = addHeader(
        Header(QStringLiteral("The Narrative Device"),
               QStringLiteral("A meeting at a coffee table: How the Author tries to shed light on "
                              "the problem of the Single Audience Member SAM"))
            .chooserAt({0, 112, 764, 122}, Anchors::All),
        &m_anchors);

    tpNarrativeDevice = new QTabWidget(this);
    tpNarrativeDevice->setObjectName(QStringLiteral("tpNarrativeDevice"));
    // At 420 high from y 246, the tab panel ends at 666. That leaves room for the print button,
    // which spans y 678 to 698 inside the 700-high design.
    m_anchors.add(tpNarrativeDevice, QRect(0, kTabsTop, 764, 420), Anchors::Left | Anchors::Bottom);

    btnPrintND = FormParts::button(this, "btnPrintND", QStringLiteral("Print Narrative Device"));
    m_anchors.add(btnPrintND, QRect(584, 678, 180, 20), Anchors::Right | Anchors::Bottom);
    setDefaultButton(btnPrintND);

    // Each page's object name is "page" plus its caption without spaces or apostrophes, so "SAM's
    // problem" gives "pageSAMsproblem". Pages are added in call order, which makes Author tab 0.
    const auto page = [this](const QString& caption) {
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("page") + QString(caption).remove(QLatin1Char(' ')).remove(QLatin1Char('\'')));
        FormParts::paintWhite(p, true, true);
        tpNarrativeDevice->addTab(p, caption);
        return p;
    };
    // Controls are placed on their page: headings from x 20, groups 724 wide
    // at x 20, their inputs 684 wide at x 40 of the page.
    const auto area = [](QWidget* parent, const char* column, const QString& hintText, const QRect& place) {
        // The hint goes to the area's constructor, while the text fields below get their example
        // as a placeholder instead.
        auto* a = new vlmTextArea(QString::fromLatin1(column), kTable, hintText, parent);
        FormParts::setupTextArea(a);
        a->setGeometry(place);
        return a;
    };
    const auto field = [](QWidget* parent, const char* column, const QString& placeholder, const QRect& place) {
        auto* f = new vlmTextfield(QString::fromLatin1(column), kTable, parent);
        f->setPlaceholderText(placeholder);
        f->setGeometry(place);
        return f;
    };

    // Page "Author"
    QWidget* author = page(QStringLiteral("Author"));
    // A page opens with its question in bold and what it asks for below.
    const auto intro = [](QWidget* page, QLabel** question, const char* questionName, const QString& questionText,
                          QLabel** text, const char* textName, const QString& explanation, int textHeight) {
        *question = FormParts::bold(
            FormParts::label(page, QString::fromLatin1(questionName), questionText, QRect(20, 10, 724, 20)));
        *text = FormParts::label(page, QString::fromLatin1(textName), explanation, QRect(20, 34, 724, textHeight),
                                 Qt::black, true);
    };
    // The question sits at y 10 and the explanation starts at y 34; at 52 high the explanation
    // ends at 86, just above the Archetype group at y 90.
    intro(
        author, &Label3, "Label3", QStringLiteral("Who is the Author?"), &Label4, "Label4",
        QStringLiteral("The Author is someone who is capable of telling the POP as a story to shed light on SAM\u2019s "
                       "specific problem. To identify the author, ask yourself: Who is this person in the context of "
                       "the story and what kind of role does he or she play?"),
        52);
    GroupBox1 = FormParts::boldGroup(author, QStringLiteral("GroupBox1"), QStringLiteral("Archetype"),
                                     QRect(20, 90, 724, 100));
    // The three options are stacked vertically; their place, 66 high from y 26, fits inside the
    // 100-high group.
    ndAuthorRole = new vlmRadioGroup(
        QStringLiteral("ndAuthorRole"), kTable,
        {QStringLiteral("A Herald, who warns and helps SAM to identify the problem"),
         QStringLiteral("A Mentor who empowers and helps SAM to formulate and solve the problem"),
         QStringLiteral("A Threshold Guardian, who tests and illuminates the solution")},
        Qt::Vertical, GroupBox1);
    ndAuthorRole->setGeometry(20, 26, 684, 66);
    GroupBox2 = FormParts::boldGroup(author, QStringLiteral("GroupBox2"),
                                     QStringLiteral("Someone who does things as if ..."), QRect(20, 196, 724, 76));
    ndAuthorAsIf = area(GroupBox2, "ndAuthorAsIf",
                        hint("As if an etherealist channels energy and information from the ship's core crystal "
                             "and passes on the knowledge."),
                        QRect(20, 26, 684, 40));
    GroupBox3 = FormParts::boldGroup(author, QStringLiteral("GroupBox3"),
                                     QStringLiteral("Someone like an avatar in the story:"), QRect(20, 278, 724, 76));
    ndAuthorAvatar = area(GroupBox3, "ndAuthorAvatar", hint("Someone like Captain Ilsa Marrow."),
                          QRect(20, 26, 684, 40));

    // Page "SAM"
    QWidget* sam = page(QStringLiteral("SAM"));
    // With a 40-high explanation the text ends at 74, above the SAM group at y 80.
    intro(sam, &Label5, "Label5", QStringLiteral("Who is your Single Audience Member SAM?"), &Label6, "Label6",
          QStringLiteral("The Author needs to consider how much SAM knows, what SAM believes, what SAM's skills are so "
                         "that he can decide what SAM needs to identify, formulate, or solve the problem."),
          40);
    GroupBox4 = FormParts::boldGroup(sam, QStringLiteral("GroupBox4"), QStringLiteral("SAM is ..."),
                                     QRect(20, 80, 724, 84));
    ndSAMOrigin = new vlmRadioGroup(
        QStringLiteral("ndSAMOrigin"), kTable,
        {QStringLiteral("... a member of the pond ..."), QStringLiteral("... a fish out of water ...")}, Qt::Vertical,
        GroupBox4);
    // The radio group takes the left 205 pixels. The label and field start at x 237 and are 467
    // wide, so they end at 704, like the 684-wide inputs at x 20.
    ndSAMOrigin->setGeometry(20, 28, 205, 44);
    Label7 = FormParts::label(GroupBox4, QStringLiteral("Label7"), QStringLiteral("... who has been / tries to ..."),
                              QRect(237, 26, 467, 20));
    ndSAMSpecific = field(GroupBox4, "ndSAMSpecific", hint("... who has been a victim of covert action."),
                          QRect(237, 50, 467, 22));
    GroupBox5 = FormParts::boldGroup(sam, QStringLiteral("GroupBox5"),
                                     QStringLiteral("Connect SAM with the Protagonist of your story"),
                                     QRect(20, 170, 724, 100));
    Label8 = FormParts::label(
        GroupBox5, QStringLiteral("Label8"),
        QStringLiteral("Describe the status, orphanhood, and background of the protagonist whose actions "
                       "will help SAM with his problem:"),
        QRect(20, 24, 684, 38), Qt::black, true);
    ndSAMHow = field(GroupBox5, "ndSAMHow", hint("Leader disgraced by failure to play covert game."),
                     QRect(20, 66, 684, 22));
    GroupBox6 = FormParts::boldGroup(
        sam, QStringLiteral("GroupBox6"),
        QStringLiteral("What role does the protagonist play on the surface of your story?"), QRect(20, 276, 724, 62));
    ndSAMRole = field(GroupBox6, "ndSAMRole", hint("An aeronaut responsible for the lives of other people."),
                      QRect(20, 28, 684, 22));

    // Page "SAM's problem"
    QWidget* problem = page(QStringLiteral("SAM's problem"));
    // This page opens with one plain sentence rather than intro's bold question and explanation,
    // so the label is made directly.
    Label9 = FormParts::label(problem, QStringLiteral("Label9"),
                              QStringLiteral("SAM has the same problem like the protagonist of your story."),
                              QRect(20, 10, 724, 20));
    GroupBox7 = FormParts::boldGroup(
        problem, QStringLiteral("GroupBox7"),
        QStringLiteral("The specific problem of the protagonist that you developed in the POP:"),
        QRect(20, 36, 724, 62));
    popDFPQuestion = field(GroupBox7, "popDFPQuestion", hint("When is the right time to act / wait?"),
                           QRect(20, 28, 684, 22));
    // Each genre group holds a 642-wide text area from x 20 and a 30-wide button at x 674. The
    // area ends at 662 and the button at 704, with 12 pixels between them.
    const auto genreBox = [&](const char* name, const QString& caption, const char* column, const char* button, int top,
                              vlmTextArea** a, vlmButtonEnlargeTA** b) {
        QGroupBox* g = FormParts::boldGroup(problem, QString::fromLatin1(name), caption, QRect(20, top, 724, 108));
        *a = area(g, column, QString(), QRect(20, 28, 642, 68));
        *b = new vlmButtonEnlargeTA(g);
        (*b)->setObjectName(QString::fromLatin1(button));
        (*b)->setText(QStringLiteral("..."));
        (*b)->setAutoDefault(false);
        (*b)->setGeometry(674, 28, 30, 20);
        return g;
    };
    // Both groups are 108 high: the first spans y 104 to 212 and the second 218 to 326, below the
    // specific-problem group, which ends at 98.
    GroupBox8 = genreBox("GroupBox8", QStringLiteral("Implications for the Core Need of your Global Genre:"),
                         "ndDFPGlobalGenre", "Button1", 104, &ndDFPGlobalGenre, &Button1);
    GroupBox9 = genreBox("GroupBox9", QStringLiteral("Implications for the Core Need of your Supportive Genre"),
                         "ndDFPSupportiveGenre", "Button2", 218, &ndDFPSupportiveGenre, &Button2);

    // The pointer over the tabs and over the archetypes: their explanations.
    helpOn(tpNarrativeDevice, QStringLiteral("NarrativeDevice"));
    helpOn(GroupBox1, QStringLiteral("AuthorArchetypes"));

    // An empty loaded value raises NoData, and the handler puts the matching genre scaffold into
    // the field.
    connect(ndDFPGlobalGenre, &vlmTextArea::NoData, this, &ctNarrativeDevice::ndDFPGlobalGenre_NoData);
    connect(ndDFPSupportiveGenre, &vlmTextArea::NoData, this, &ctNarrativeDevice::ndDFPSupportiveGenre_NoData);
    connect(Button1, &QPushButton::clicked, this, &ctNarrativeDevice::Button1_Pressed);
    connect(Button2, &QPushButton::clicked, this, &ctNarrativeDevice::Button2_Pressed);
    connect(btnPrintND, &QPushButton::clicked, this, &ctNarrativeDevice::btnPrintND_Pressed);
    // Replacing the global Vellumory object and changing it both run the same check of the shown
    // scaffolds against the genres now held.
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &ctNarrativeDevice::refreshScaffolds);
    connect(Globals::events(), &GlobalsEvents::vlmChanged, this, &ctNarrativeDevice::refreshScaffolds);

    // Without a project the bound fields take no input by themselves; the
    // enlarged-text buttons would hand back a text nobody stores.
    lockWithoutProject({Button1, Button2});

    tpNarrativeDevice->setCurrentIndex(0);
    m_anchors.apply(size());
    // The chooser selects the current project, which loads every field.
    openChooser();
    // Without one the fields show their hints and take no input.
    if (projectId() == 0)
        DisplayVLMData();
}

void ctNarrativeDevice::Opening()
{
    // Uses the same key, "NarrativeDevice", as the tab panel's help above.
    setFld(QStringLiteral("NarrativeDevice"));
}

QString ctNarrativeDevice::GlobalScaffold(const QString& caption, const QString& need)
{
    // The first two lines carry @globalgenre and @ggCoreNeed, which are paired with caption and
    // need for Pages::FillOnce. The rest is scaffold's fixed text naming the Global Genre.
    return Pages::FillOnce(scaffold(QStringLiteral("Global Genre: @globalgenre"),
                                    QStringLiteral("Core Need: @ggCoreNeed"), QStringLiteral("Global Genre")),
                           {{QStringLiteral("@globalgenre"), caption}, {QStringLiteral("@ggCoreNeed"), need}});
}

QString ctNarrativeDevice::SupportiveScaffold(const QString& caption, const QString& need)
{
    // Built like GlobalScaffold, with @supportivegenre and @sgCoreNeed, and with the Supportive
    // Genre named in line four.
    return Pages::FillOnce(scaffold(QStringLiteral("Supportive Genre: @supportivegenre"),
                                    QStringLiteral("Core Need: @sgCoreNeed"), QStringLiteral("Supportive Genre")),
                           {{QStringLiteral("@supportivegenre"), caption}, {QStringLiteral("@sgCoreNeed"), need}});
}

void ctNarrativeDevice::showScaffold(vlmTextArea* area, const QString& text, QString* shown)
{
    // Only a field that loaded an empty value of a row gets the scaffold;
    // without a project nothing is shown.
    if (area->boundRowId() == 0 || projectId() == 0) {
        // With the remembered text cleared, refreshScaffolds leaves this field alone until a
        // scaffold is shown again.
        shown->clear();
        return;
    }
    // Shown by program: the text change writes nothing.
    area->displayData = true;
    FormParts::showText(area, text);
    // The flag is reset right after the text is shown, so the writer's own edits are stored again.
    // The shown text is then remembered so that refreshScaffolds can compare against it.
    area->displayData = false;
    *shown = text;
}

void ctNarrativeDevice::ndDFPGlobalGenre_NoData()
{
    // Without a global Vellumory object, the placeholders are paired with empty text.
    const Vellumory* v = Globals::vlm.get();
    showScaffold(ndDFPGlobalGenre,
                 GlobalScaffold(v ? v->GenreCaptionGlobal : QString(), v ? v->GenreNeedGlobal : QString()),
                 &m_globalScaffold);
}

void ctNarrativeDevice::ndDFPSupportiveGenre_NoData()
{
    const Vellumory* v = Globals::vlm.get();
    showScaffold(ndDFPSupportiveGenre,
                 SupportiveScaffold(v ? v->GenreCaptionSupportive : QString(), v ? v->GenreNeedSupportive : QString()),
                 &m_supportiveScaffold);
}

void ctNarrativeDevice::refreshScaffolds()
{
    // A scaffold still shown unchanged whose genres changed meanwhile: the
    // field reads its value again, and an empty one gets the scaffold of the
    // genres now held (a stored text stays as it is).
    const Vellumory* v = Globals::vlm.get();
    // Without a Vellumory object there are no genres to build a current scaffold from, so no field
    // is re-read.
    if (!v)
        return;
    const auto refresh = [](vlmTextArea* area, const QString& shown, const QString& now) {
        // A field is re-read only when all of these hold: it still contains exactly the scaffold
        // that was shown, that scaffold differs from the one built now, and the field is bound to
        // a row. For example, a scaffold built from caption "A" is re-read once the caption is
        // "B". A text the writer edited stays as it is, and so does a scaffold whose genres are
        // unchanged.
        if (!shown.isEmpty() && shown != now && area->boundRowId() != 0 && area->Value() == shown)
            area->dbDisplayData();
    };
    refresh(ndDFPGlobalGenre, m_globalScaffold, GlobalScaffold(v->GenreCaptionGlobal, v->GenreNeedGlobal));
    refresh(ndDFPSupportiveGenre, m_supportiveScaffold,
            SupportiveScaffold(v->GenreCaptionSupportive, v->GenreNeedSupportive));
}

void ctNarrativeDevice::Button1_Pressed()
{
    // Opens the enlarged-text dialog on the global genre area.
    Button1->ShowDlgEnlargedTxt(ndDFPGlobalGenre);
}

void ctNarrativeDevice::Button2_Pressed()
{
    // Opens the enlarged-text dialog on the supportive genre area.
    Button2->ShowDlgEnlargedTxt(ndDFPSupportiveGenre);
}

void ctNarrativeDevice::btnPrintND_Pressed()
{
    // The page to print is built from this panel by NarrativeDevicePage::Build.
    Globals::CallPrint(QStringLiteral("Print Narrative Device"), NarrativeDevicePage::Build(*this));
}

void ctNarrativeDevice::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; then the anchors lay out the header, the tab panel and the
    // print button for the new size.
    ToolPanel::resizeEvent(event);
    m_anchors.apply(size());
}
