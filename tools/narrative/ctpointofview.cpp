/*
 * Builds the point of view panel and keeps its summary current. The constructor places the project
 * chooser and a lower frame, GroupBox1, on the panel's anchors, and places everything inside that
 * frame on a second set of anchors sized to the frame. Each of the three choices is a radio group
 * bound to an Idea column. GetAuthorSam reads the project's Idea row and turns the two stored
 * radio positions into lookup texts through ndItem. The summary is filled after the chooser opens,
 * on each project change and on each global write to one of the summary's columns.
 */
#include "ctpointofview.h"

#include "ctchooseidea.h"
#include "database.h"
#include "formparts.h"
#include "globals.h"
#include "pointofviewpage.h"
#include "vlmradiogroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The one table the choices, the summary query and the write filter refer to.
const QString kTable = QStringLiteral("Idea");

// The narrative device columns the summary is made of.
const QStringList& summaryColumns()
{
    // Built once, on the first call; these seven columns are the ones that make columnWritten
    // rebuild the summary.
    static const QStringList c = {QStringLiteral("ndAuthorRole"),   QStringLiteral("ndAuthorAsIf"),
                                  QStringLiteral("ndAuthorAvatar"), QStringLiteral("ndSAMOrigin"),
                                  QStringLiteral("ndSAMSpecific"),  QStringLiteral("ndSAMHow"),
                                  QStringLiteral("ndSAMRole")};
    return c;
}

// The two lookups of the summary: the only tables and columns ndItem reads.
bool isLookup(const QString& table, const QString& column)
{
    // The table name goes into the SQL text in ndItem, so only these two exact table and column
    // pairs pass; for example, the table NDSAMOrigin with the column Archetype is refused.
    return (table == QLatin1String("NDAuthorArchetype") && column == QLatin1String("Archetype")) ||
           (table == QLatin1String("NDSAMOrigin") && column == QLatin1String("Origin"));
}

} // namespace

ctPointOfView::ctPointOfView(QWidget* parent) : ToolPanel(QStringLiteral("ctPointOfView"), parent)
{
    FormParts::paintWhite(this, true, true);
    resize(764, 616);

    ctChooseIdea1 = addHeader(Header(QStringLiteral("Point Of View"),
                                     QStringLiteral("From where does the narrator see and speak? What can the narrator "
                                                    "know? What is the best POV for the Author to shed light on SAM's "
                                                    "problem?"))
                                  .chooserAt({0, 112, 764, 144}, Anchors::Left | Anchors::Top | Anchors::Right),
                              &m_anchors);

    // The lower frame grows with the panel: the summary takes the height, the
    // three choices stay at its foot.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The frame stretches with the panel on every side; its children are placed on m_frame, in
    // coordinates inside the frame.
    m_anchors.add(GroupBox1, QRect(0, 268, 764, 317), Anchors::All);

    Label3 = FormParts::bold(
        FormParts::label(GroupBox1, QStringLiteral("Label3"),
                         QStringLiteral("Who is your Author and who is your Single Audience Member SAM?")));
    m_frame.add(Label3, QRect(20, 12, 724, 20), Anchors::Left | Anchors::Top | Anchors::Right);
    taAuthorSam = new QPlainTextEdit(GroupBox1);
    taAuthorSam->setObjectName(QStringLiteral("taAuthorSam"));
    // The summary comes from the narrative device columns, so it is only shown here.
    taAuthorSam->setReadOnly(true);
    FormParts::setupTextArea(taAuthorSam);
    taAuthorSam->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Anchored on every side inside the frame, so it takes the height the frame gains, while
    // Label4 and the choice boxes keep to the frame's foot.
    m_frame.add(taAuthorSam, QRect(20, 36, 724, 49), Anchors::All);
    Label4 = FormParts::bold(FormParts::label(
        GroupBox1, QStringLiteral("Label4"),
        QStringLiteral("Choose Person, Tense and Mode depending on how the Author can best shed light on "
                       "SAM's problem")));
    m_frame.add(Label4, QRect(20, 97, 724, 20), Anchors::Left | Anchors::Right | Anchors::Bottom);

    // Each box is 165 high at y 129 and holds to the left and bottom; its radio group is 22 pixels
    // per item and 32 narrower than the box. For example, Person's five items give 110 pixels in a
    // group 202 wide.
    const auto choice = [&](const char* box, const QString& caption, const char* column, const QStringList& items,
                            int left, int width, vlmRadioGroup** group) {
        QGroupBox* g = FormParts::boldGroup(GroupBox1, QString::fromLatin1(box), caption);
        m_frame.add(g, QRect(left, 129, width, 165), Anchors::Left | Anchors::Bottom);
        *group = new vlmRadioGroup(QString::fromLatin1(column), kTable, items, Qt::Vertical, g);
        (*group)->setGeometry(16, 28, width - 32, 22 * int(items.size()));
        return g;
    };
    // Three boxes side by side with 12-pixel gaps: 20 + 234 = 254, then Tense at 266; 266 + 233 =
    // 499, then Mode at 511; 511 + 233 = 744, leaving the same 20-pixel margin as the labels in
    // the 764-wide frame.
    gbPerson = choice("gbPerson", QStringLiteral("Person"), "povPerson",
                      {QStringLiteral("First Person"), QStringLiteral("Second Person"),
                       QStringLiteral("Third Person Omniscient"), QStringLiteral("Third Person Limited"),
                       QStringLiteral("Third Person Objective")},
                      20, 234, &povPerson);
    gbTime = choice("gbTime", QStringLiteral("Tense"), "povTense",
                    {QStringLiteral("Present Tense"), QStringLiteral("Past Tense"), QStringLiteral("Future Tense")},
                    266, 233, &povTense);
    GroupBox2 = choice("GroupBox2", QStringLiteral("Mode"), "povMode",
                       {QStringLiteral("Showing"), QStringLiteral("Telling")}, 511, 233, &povMode);

    Button1 = FormParts::button(this, "Button1", QStringLiteral("Print Point Of View"));
    // The button spans 583 to 763 and keeps to the panel's lower right corner.
    m_anchors.add(Button1, QRect(583, 594, 180, 20), Anchors::Right | Anchors::Bottom);
    setDefaultButton(Button1);

    // The pointer over a choice shows its explanation; the panel's own key
    // stays as it is.
    raiseHelpOn(gbPerson, QStringLiteral("POVPerson"));
    raiseHelpOn(gbTime, QStringLiteral("POVTense"));
    raiseHelpOn(GroupBox2, QStringLiteral("POVMode"));
    // The window opens on this one.
    declareHelpKeys({QStringLiteral("POV")});

    connect(Button1, &QPushButton::clicked, this, &ctPointOfView::Button1_Pressed);
    // Every stored column from any window arrives here; the filtering is done in columnWritten,
    // and the sender object is ignored.
    connect(
        Globals::events(), &GlobalsEvents::columnWritten, this,
        [this](const QString& table, const QString& column, qint64 id, QObject*) { columnWritten(table, column, id); });

    // The panel's anchors go first, so GroupBox1 has its final size before m_frame lays out its
    // contents from that size.
    m_anchors.apply(size());
    m_frame.apply(GroupBox1->size());
    // The chooser selects the current project, which loads the choices and
    // the summary; the summary area's own opening reads it as well.
    openChooser();
    taAuthorSam_Opening();
}

void ctPointOfView::ProjectChanged()
{
    // The bound choices are shown for the new project before the summary is rebuilt from its Idea
    // row.
    DisplayVLMData();
    FormParts::showText(taAuthorSam, GetAuthorSam());
}

void ctPointOfView::Opening()
{
    // Asks for the explanation under the key declared in the constructor.
    emit GetHelp(QStringLiteral("POV"));
}

void ctPointOfView::taAuthorSam_Opening()
{
    FormParts::showText(taAuthorSam, GetAuthorSam());
}

// The id of 0 is refused first: with no project shown, projectId() is 0 as well and would
// otherwise match.
void ctPointOfView::columnWritten(const QString& table, const QString& column, qint64 id)
{
    // The narrative device of the project shown was changed (in its own
    // window): the summary follows, so that what is printed is current.
    // The writer's place in it stays.
    if (table == kTable && id != 0 && id == projectId() && summaryColumns().contains(column))
        FormParts::refreshText(taAuthorSam, GetAuthorSam());
}

QString ctPointOfView::GetAuthorSam()
{
    const QString none = QStringLiteral("[No data]");
    // Without a database or a project, no query is made.
    if (!Globals::db || projectId() == 0)
        return none;
    // The row is looked up by its id. When no row comes back, the text stays empty and the result
    // becomes "[No data]".
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM Idea WHERE id=?"), {projectId()});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return none;
    }
    QString text;
    // The text is assigned on each row, not appended, so if several rows came back the last one
    // would make up the summary.
    for (int row = 0; row < r.size(); ++row) {
        // An empty label with no value gives a blank line; the eight labelled lines and the four
        // blank lines make the twelve lines of the summary.
        const auto line = [&](const QString& label, const QString& value = {}) { return label + value + u'\n'; };
        text = line(QStringLiteral("Your Author is: ")) + line(QString()) +
               line(QStringLiteral("Archetype: "),
                    ndItem(vlmRadioGroup::StoredIndex(r.value(row, QStringLiteral("ndAuthorRole"))),
                           QStringLiteral("NDAuthorArchetype"), QStringLiteral("Archetype"))) +
               line(QStringLiteral("Someone who does things as if: "), r.text(row, QStringLiteral("ndAuthorAsIf"))) +
               line(QStringLiteral("Someone like an avatar in the story: "),
                    r.text(row, QStringLiteral("ndAuthorAvatar"))) +
               line(QString()) + line(QStringLiteral("Your Single Audience Member SAM is: ")) + line(QString()) +
               line(QStringLiteral("Origin: "),
                    ndItem(vlmRadioGroup::StoredIndex(r.value(row, QStringLiteral("ndSAMOrigin"))),
                           QStringLiteral("NDSAMOrigin"), QStringLiteral("Origin"))) +
               line(QStringLiteral("Who has been / tries to: "), r.text(row, QStringLiteral("ndSAMSpecific"))) +
               line(QStringLiteral("Status, orphanhood, and background of the protagonist of the story (who is like "
                                   "SAM): "),
                    r.text(row, QStringLiteral("ndSAMHow"))) +
               line(QStringLiteral("Role of the protagonist (who is like SAM) on the surface of your story: "),
                    r.text(row, QStringLiteral("ndSAMRole")));
    }
    return text.isEmpty() ? none : text;
}

QString ctPointOfView::ndItem(qint64 index, const QString& table, const QString& column)
{
    // Nothing chosen (NULL and empty values read as such): no query.
    if (index < 0 || !isLookup(table, column) || !Globals::db)
        return {};
    // Only a pair that passed isLookup reaches this query. The row id is the position plus one:
    // stored position 0 reads the row with id 1.
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(quoteIdentifier(table)),
                                              {index + 1});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return {};
    }
    // A position beyond the lookup's rows names nothing.
    return r.isEmpty() ? QString() : r.text(r.size() - 1, column);
}

void ctPointOfView::Button1_Pressed()
{
    // The page is built from what the panel shows, so the summary is printed as it was last read.
    Globals::CallPrint(QStringLiteral("Print Point Of View"), PointOfViewPage::Build(*this));
}

void ctPointOfView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, then the two sets of anchors are applied in the same
    // order as in the constructor.
    ToolPanel::resizeEvent(event);
    m_anchors.apply(size());
    m_frame.apply(GroupBox1->size());
}
