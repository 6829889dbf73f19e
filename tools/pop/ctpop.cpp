/*
 * Builds the POP panel: a header, the idea chooser and a four-page tab widget whose text areas,
 * text field and radio group are each bound to a column of the Idea table. buildForm creates and
 * places every control, records their rectangles in two Anchors objects that resizeEvent applies,
 * sets the tab order and wires the signals. Five areas emit NoData when empty and get a text from
 * PopScaffold through showScaffold. The "..." buttons open their field enlarged, and Button1
 * prints the page that PopPage builds from the panel's controls.
 */
#include "ctpop.h"

#include "ctchooseidea.h"
#include "enlargedtext.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "poppage.h"
#include "popscaffold.h"
#include "projectstate.h"
#include "vellumory.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The table every bound control on this panel names: makeArea, the radio group and the question
// field all pass it.
const QString kIdea = QStringLiteral("Idea");

// The three goal questions keep their own colours whatever the system's appearance.
const QColor kWant(0x00, 0x9D, 0x00);
const QColor kNeed(0xFF, 0x26, 0x00);
const QColor kDesire(0x04, 0x33, 0xFF);

// Builds a wrapping text area bound to the given Idea column, with vlmIDFldName set to "id", no
// horizontal scroll bar, a white background and the given rectangle inside parent; hint stays
// empty unless a goal-state field passes one.
vlmTextArea* makeArea(QWidget* parent, const char* column, const QRect& place, const QString& hint = {})
{
    auto* area = new vlmTextArea(QLatin1String(column), kIdea, hint, parent);
    area->vlmIDFldName = QStringLiteral("id");
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Without this, Tab would type into the text, and the tab order set in buildForm could never
    // leave the field.
    area->setTabChangesFocus(true);
    FormParts::paintWhite(area, false, true);
    area->setGeometry(place);
    return area;
}

// The "..." button 12 to the right of its field, level with its top.
vlmButtonEnlargeTA* makeEnlarge(QWidget* parent, const char* name, const QWidget* field)
{
    auto* button = new vlmButtonEnlargeTA(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // right() is the last pixel column, so +1 is the field's edge; for popReality at x 20, width
    // 642, right() is 661 and the button sits at x 674, ending at 703 inside the 724-wide group
    // box.
    button->setGeometry(field->geometry().right() + 1 + 12, field->y(), 30, 20);
    return button;
}

} // namespace

// The form is built first so that the chooser's load finds every bound field already in place.
ctPOP::ctPOP(QWidget* parent) : ToolPanel(QStringLiteral("ctPOP"), parent)
{
    buildForm();
    // The only load at opening: the chooser selects the current project and
    // the panel loads its fields (nothing when there is none).
    openChooser();
}

void ctPOP::buildForm()
{
    // 764 × 680 is the design size m_anchors is constructed with, so every rectangle anchored
    // below is given in that frame.
    resize(764, 680);
    setAutoFillBackground(true);
    FormParts::paintWhite(this, false, true);
    FormParts::boldGroupCaptions(this);

    // Title and subtitle start 112 in from the left; the subtitle ends at y 100, above the chooser
    // at y 112.
    addHeader(Header(QStringLiteral("The Proposition of Possibilty"),
                     QStringLiteral("The alternate world in which your protagonist lives, who is disturbed by an "
                                    "inciting incident and therefore has certain goals that he wants to achieve"))
                  .titleAt({112, 0, 590, 30})
                  .subtitleAt({112, 42, 610, 58}),
              &m_anchors);

    tpPOP = new QTabWidget(this);
    tpPOP->setObjectName(QStringLiteral("tpPOP"));
    m_anchors.add(tpPOP, QRect(0, 268, 764, 378), Anchors::All);
    const auto addPage = [this](const QString& caption) {
        QWidget* page = FormParts::addPage(tpPOP, QString(), caption);
        FormParts::paintWhite(page, true, true);
        return page;
    };

    // The bound fields are created in the order in which they load.
    QWidget* world = addPage(QStringLiteral("Alternate World"));
    // The first page stacks Reality over Antagonism: 8 + 146 = 154, and the next group starts at
    // 164, 10 below.
    gbContext = FormParts::group(world, "gbContext", QStringLiteral("Reality"), QRect(20, 8, 724, 146));
    popReality = makeArea(gbContext, "popReality", QRect(20, 28, 642, 108));
    Button2 = makeEnlarge(gbContext, "Button2", popReality);
    GroupBox1 = FormParts::group(world, "GroupBox1", QStringLiteral("Antagonism"), QRect(20, 164, 724, 130));
    popAntagonism = makeArea(GroupBox1, "popAntagonism", QRect(20, 28, 642, 92));
    Button3 = makeEnlarge(GroupBox1, "Button3", popAntagonism);

    QWidget* inciting = addPage(QStringLiteral("Inciting Incident"));
    GroupBox2 = FormParts::group(inciting, "GroupBox2", QStringLiteral("What is inciting your protagonist?"),
                                 QRect(20, 8, 724, 168));
    FormParts::label(GroupBox2, "Label5", QStringLiteral("Inciting Incident from the Beginning Hook of your Foolscap:"),
                     QRect(20, 26, 684, 20));
    // The Foolscap line is 22 high and loses its vertical scroll bar just below, so it stays one
    // visible line.
    fcOrphanIncitingIncident = makeArea(GroupBox2, "fcOrphanIncitingIncident", QRect(20, 50, 684, 22));
    fcOrphanIncitingIncident->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FormParts::label(GroupBox2, "Label6", QStringLiteral("Refine and explain:"), QRect(20, 80, 684, 20));
    popIncitingIncidentExpl = makeArea(GroupBox2, "popIncitingIncidentExpl", QRect(20, 104, 642, 50));
    Button4 = makeEnlarge(GroupBox2, "Button4", popIncitingIncidentExpl);
    GroupBox3 = FormParts::group(inciting, "GroupBox3", QStringLiteral("Core Needs"), QRect(20, 186, 724, 128));
    FormParts::label(GroupBox3, "Label7",
                     QStringLiteral("How does the Inciting Incident determine the Core Needs of your chosen global and "
                                    "supportive genre?"),
                     QRect(20, 26, 684, 20));
    popCoreNeedsDetermined = makeArea(GroupBox3, "popCoreNeedsDetermined", QRect(20, 54, 642, 57));
    Button5 = makeEnlarge(GroupBox3, "Button5", popCoreNeedsDetermined);

    QWidget* protagonist = addPage(QStringLiteral("Protagonist"));
    GroupBox4 = FormParts::group(protagonist, "GroupBox4", QStringLiteral("Protagonist"), QRect(20, 8, 724, 150));
    // The two strings become button(0) and button(1), which the tab order below and PopPage read
    // by index.
    popProtagonistOrigin = new vlmRadioGroup(
        QStringLiteral("popProtagonistOrigin"), kIdea,
        {QStringLiteral("Fish out of native water incited to enter a novel context"),
         QStringLiteral("Indigenous member of the pond incited to get an intruder to conform to their world")},
        Qt::Vertical, GroupBox4);
    popProtagonistOrigin->vlmIDFldName = QStringLiteral("id");
    popProtagonistOrigin->setGeometry(20, 26, 684, 45);
    for (int i = 0; i < popProtagonistOrigin->count(); ++i)
        FormParts::paintWhite(popProtagonistOrigin->button(i), false, true);
    FormParts::label(GroupBox4, "Label8", QStringLiteral("Describe your Protagonist:"), QRect(20, 76, 684, 20));
    popProtagonistDescription = makeArea(GroupBox4, "popProtagonistDescription", QRect(20, 100, 642, 38));
    Button6 = makeEnlarge(GroupBox4, "Button6", popProtagonistDescription);
    GroupBox5 = FormParts::group(protagonist, "GroupBox5", QStringLiteral("Double Factor Problem"),
                                 QRect(20, 168, 724, 152));
    FormParts::label(GroupBox5, "Label9", QStringLiteral("Construct the Double Factor Problem:"),
                     QRect(20, 26, 684, 20));
    // label10 is kept in a local only so that m_pageAnchors can move it together with the question
    // field.
    QLabel* label10 = FormParts::label(GroupBox5, "Label10",
                                       QStringLiteral("The specific problem that the protagonist faces:"),
                                       QRect(20, 98, 684, 20));
    // The central question loads before the construction above it.
    popDFPQuestion = new vlmTextfield(QStringLiteral("popDFPQuestion"), kIdea, GroupBox5);
    popDFPQuestion->vlmIDFldName = QStringLiteral("id");
    popDFPQuestion->setPlaceholderText(QStringLiteral("e. g. \"When is the right time to intervene?\""));
    FormParts::paintWhite(popDFPQuestion, false, true);
    popDFPQuestion->setGeometry(20, 122, 684, 22);
    popDoubleFactorProblem = makeArea(GroupBox5, "popDoubleFactorProblem", QRect(20, 50, 642, 41));
    Button7 = makeEnlarge(GroupBox5, "Button7", popDoubleFactorProblem);

    QWidget* goals = addPage(QStringLiteral("Goal States"));
    Label11 = FormParts::label(goals, "Label11",
                               QStringLiteral("The goal of the protagonist is directly connected to the double-factor "
                                              "problem that arises from the inciting incident."),
                               QRect(20, 4, 724, 36), Qt::black, true);
    GroupBox6 = FormParts::group(goals, "GroupBox6", QStringLiteral("Goal States: Want, Need and Desire"),
                                 QRect(20, 44, 724, 262));
    // Each goal state: its question in its own colour, the field under it.
    const auto goalState = [&](QLabel** question, const char* name, const QString& text, int top, const QColor& colour,
                               const char* column, int height, const QString& hint) {
        *question = FormParts::label(GroupBox6, QString::fromLatin1(name), text, QRect(20, top, 684, 20), colour);
        // Each field starts 22 below its question's top, under the 20-high label; Want at 26 puts
        // its field at y 48, 48 high, ending at 96, and Need's question starts at 102.
        return makeArea(GroupBox6, column, QRect(20, top + 22, 684, height), hint);
    };
    popOTSWant = goalState(&Label12, "Label12", QStringLiteral("What is the On-the-surface Want of the protagonist?"),
                           26, kWant, "popOTSWant", 48,
                           QStringLiteral("What goal does your protagonist want to achieve? This is what SAM will "
                                          "read, the actions on the page describe how the protagonist struggles to "
                                          "achieve this goal."));
    popATSNeed = goalState(&Label13, "Label13",
                           QStringLiteral("What is the Above-the-surface Need of the protagonist?"), 102, kNeed,
                           "popATSNeed", 48,
                           QStringLiteral("What does your protagonist need internally, what motivates him at the "
                                          "core? In most cases, this will be something other than what he wants. And "
                                          "sometimes this Need will show your protagonist that he needs to change his "
                                          "OTS-Want in order to be successful. "));
    popBTSDesire = goalState(&Label14, "Label14",
                             QStringLiteral("What is the Beyond-the-surface Desire of the protagonist?"), 178, kDesire,
                             "popBTSDesire", 49,
                             QStringLiteral("What is the true belief of your protagonist? What does he desire, not "
                                            "only for himself, but for the general human condition? "));
    // The first page is current when the panel opens, not the last one added.
    tpPOP->setCurrentIndex(0);

    // Taller, each page gives its height to its last field: the group box
    // and the field grow, what lies under the field moves down.
    const int grow = Anchors::Left | Anchors::Top | Anchors::Bottom;
    const int follow = Anchors::Left | Anchors::Bottom;
    // For example, a tab panel 100 taller makes GroupBox1 and popAntagonism 100 taller, while
    // label10 and popDFPQuestion move 100 down under the grown construction field.
    const std::pair<QWidget*, int> onPages[] = {{GroupBox1, grow}, {popAntagonism, grow},
                                                {GroupBox3, grow}, {popCoreNeedsDetermined, grow},
                                                {GroupBox5, grow}, {popDoubleFactorProblem, grow},
                                                {label10, follow}, {popDFPQuestion, follow},
                                                {GroupBox6, grow}, {popBTSDesire, grow}};
    // Each widget's geometry as just set is the starting layout m_pageAnchors works from.
    for (const auto& [widget, sides] : onPages)
        m_pageAnchors.add(widget, widget->geometry(), sides);

    // The chooser fills the gap between header and tabs: 112 + 144 = 256, and the tabs start at
    // 268.
    ctChooseIdea1 = addChooser(QRect(0, 112, 764, 144));
    m_anchors.add(ctChooseIdea1, QRect(0, 112, 764, 144), Anchors::Left | Anchors::Top | Anchors::Right);

    Button1 = FormParts::button(this, "Button1", QStringLiteral("Print POP"));
    // 654 + 109 = 763 and 658 + 20 = 678, so in the design frame the button sits just inside the
    // lower right corner.
    m_anchors.add(Button1, QRect(654, 658, 109, 20), Anchors::Right | Anchors::Bottom);
    setDefaultButton(Button1);

    // The keyboard goes page by page from top to bottom, a field before its "..." button.
    const QList<QWidget*> focusOrder{popReality,
                                     Button2,
                                     popAntagonism,
                                     Button3,
                                     fcOrphanIncitingIncident,
                                     popIncitingIncidentExpl,
                                     Button4,
                                     popCoreNeedsDetermined,
                                     Button5,
                                     popProtagonistOrigin->button(0),
                                     popProtagonistOrigin->button(1),
                                     popProtagonistDescription,
                                     Button6,
                                     popDoubleFactorProblem,
                                     Button7,
                                     popDFPQuestion,
                                     popOTSWant,
                                     popATSNeed,
                                     popBTSDesire,
                                     Button1};
    // Starting at 1 chains each widget to the one before it, so the 20 widgets take 19 setTabOrder
    // calls.
    for (qsizetype i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);

    // Help keys: the whole tool over the tab panel, the three planes over
    // the first goal question.
    helpOn(tpPOP, QStringLiteral("POPDefinition"));
    helpOn(Label12, QStringLiteral("POPTrinityPlanes"));

    // These five are the only areas connected to a scaffold handler; the other fields stay empty
    // when they report NoData.
    connect(popReality, &vlmTextArea::NoData, this, &ctPOP::popReality_NoData);
    connect(popAntagonism, &vlmTextArea::NoData, this, &ctPOP::popAntagonism_NoData);
    connect(popCoreNeedsDetermined, &vlmTextArea::NoData, this, &ctPOP::popCoreNeedsDetermined_NoData);
    connect(popProtagonistDescription, &vlmTextArea::NoData, this, &ctPOP::popProtagonistDescription_NoData);
    connect(popDoubleFactorProblem, &vlmTextArea::NoData, this, &ctPOP::popDoubleFactorProblem_NoData);

    const std::pair<vlmButtonEnlargeTA*, vlmTextArea*> enlarged[] = {
        {Button2, popReality},
        {Button3, popAntagonism},
        {Button4, popIncitingIncidentExpl},
        {Button5, popCoreNeedsDetermined},
        {Button6, popProtagonistDescription},
        {Button7, popDoubleFactorProblem},
    };
    // Each lambda captures its own button and field pointers by value, so the connections do not
    // depend on the array, which ends with buildForm.
    for (const auto& [button, field] : enlarged)
        connect(button, &QPushButton::clicked, this, [button, field] { button->ShowDlgEnlargedTxt(field); });
    connect(Button1, &QPushButton::clicked, this, &ctPOP::Button1_Pressed);

    // The bound fields lock themselves without a row; the "..." buttons
    // would hand them a text that no row could take.
    lockWithoutProject({Button2, Button3, Button4, Button5, Button6, Button7});
}

void ctPOP::resizeEvent(QResizeEvent* e)
{
    ToolPanel::resizeEvent(e);
    // m_anchors runs first because it resizes tpPOP, whose new size the page anchors read next.
    m_anchors.apply(size());
    // The fields grow, but never shrink below the size they are drawn with.
    m_pageAnchors.apply(tpPOP->size().expandedTo(QSize(764, 378)));
}

// Points the explanation at the POPDefinition key, the same help key the tab panel carries.
void ctPOP::Opening()
{
    setFld(QStringLiteral("POPDefinition"));
}

// ---------------------------------------------------------------------------
// Scaffold texts

void ctPOP::showScaffold(vlmTextArea* field, const QString& scaffold)
{
    // A field without a row takes no input, so it offers nothing to take up.
    if (field->boundRowId() == 0)
        return;
    // The flag marks the scaffold as the program's own text, so that showing it does not store it
    // as the writer's input.
    field->displayData = true;
    FormParts::showText(field, scaffold);
    // Where Qt reports no change the raised flag would swallow the writer's
    // first edit: it never outlives the program's own change.
    field->displayData = false;
}

// Each NoData handler hands its field the matching text from PopScaffold.
void ctPOP::popReality_NoData()
{
    showScaffold(popReality, PopScaffold::Reality());
}

void ctPOP::popAntagonism_NoData()
{
    showScaffold(popAntagonism, PopScaffold::Antagonism());
}

void ctPOP::popCoreNeedsDetermined_NoData()
{
    // This check comes before the scaffold is built because CoreNeeds queries the database;
    // without it a field with no row would still run both lookups.
    if (popCoreNeedsDetermined->boundRowId() == 0)
        return;
    // Without Globals::vlm, a default ProjectState stands in; it lives until this handler returns,
    // past the call that uses it.
    const ProjectState none;
    showScaffold(popCoreNeedsDetermined,
                 PopScaffold::CoreNeeds(Globals::vlm ? static_cast<const ProjectState&>(*Globals::vlm) : none));
}

void ctPOP::popProtagonistDescription_NoData()
{
    showScaffold(popProtagonistDescription, PopScaffold::ProtagonistDescription());
}

// No early row check here: DoubleFactor only reads the state, and showScaffold still skips a field
// without a row.
void ctPOP::popDoubleFactorProblem_NoData()
{
    const ProjectState none;
    showScaffold(popDoubleFactorProblem,
                 PopScaffold::DoubleFactor(Globals::vlm ? static_cast<const ProjectState&>(*Globals::vlm) : none));
}

// ---------------------------------------------------------------------------
// Printing

void ctPOP::Button1_Pressed()
{
    // The print title and the page PopPage builds from the controls as they show now go to
    // Globals::CallPrint together.
    Globals::CallPrint(QStringLiteral("Print Proposition Of Possibilty POP"), PopPage::Build(*this));
}
