#include "ctchooseidea.h"

#include "database.h"
#include "elidingcombobox.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "wayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

ctChooseIdea::ctChooseIdea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctChooseIdea1"));
    resize(400, 144);
    FormStyle::fillWhite(this);
    setFocusPolicy(Qt::NoFocus);

    GroupBox1 = new QGroupBox(QStringLiteral("Idea / Project"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FormParts::boldGroupCaptions(GroupBox1);
    GroupBox1->setGeometry(0, 0, 400, 144);

    popIdea = new ElidingComboBox(GroupBox1);
    popIdea->setObjectName(QStringLiteral("popIdea"));
    popIdea->setGeometry(20, 29, 360, 20);

    taIdea = new QPlainTextEdit(GroupBox1);
    taIdea->setObjectName(QStringLiteral("taIdea"));
    taIdea->setGeometry(20, 58, 360, 77);
    taIdea->setReadOnly(true);
    taIdea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Grey on white in every appearance and state.
    QPalette grey = taIdea->palette();
    grey.setColor(QPalette::Text, QColor(0x79, 0x79, 0x79));
    grey.setColor(QPalette::Base, Qt::white);
    grey.setColor(QPalette::Window, Qt::white);
    taIdea->setPalette(grey);
    FormParts::showText(taIdea, noIdeaText());
    setTabOrder(popIdea, taIdea);

    connect(popIdea, &QComboBox::currentIndexChanged, this, &ctChooseIdea::popIdea_SelectionChanged);
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &ctChooseIdea::followState);
    connect(Globals::events(), &GlobalsEvents::ideasChanged, this, &ctChooseIdea::refreshList);
}

QString ctChooseIdea::noIdeaText()
{
    return QStringLiteral("No What-If-Scenario yet. You can set it in 'Idea'.");
}

void ctChooseIdea::showEvent(QShowEvent* e)
{
    popIdea_Opening();
    QWidget::showEvent(e);
}

void ctChooseIdea::resizeEvent(QResizeEvent* e)
{
    // Anchors of the form: the group box on all sides, the list left, top and
    // right, the summary on all sides.
    const int w = width(), h = height();
    GroupBox1->setGeometry(0, 0, w, h);
    popIdea->setGeometry(20, 29, qMax(0, w - 40), 20);
    taIdea->setGeometry(20, 58, qMax(0, w - 40), qMax(0, h - 67));
    QWidget::resizeEvent(e);
}

void ctChooseIdea::fillList()
{
    const QSignalBlocker quiet(popIdea);
    popIdea->clear();
    if (!Globals::db)
        return;
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM IDEA ORDER BY title ASC"));
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        popIdea->addItem(FormStyle::oneLine(r.text(i, QStringLiteral("title"))),
                         QVariant(r.integer(i, QStringLiteral("id"))));
    popIdea->setCurrentIndex(-1);
}

void ctChooseIdea::selectQuietly(int index)
{
    const QSignalBlocker quiet(popIdea);
    popIdea->setCurrentIndex(index);
}

qint64 ctChooseIdea::selectedTag() const
{
    const int i = popIdea->currentIndex();
    return i < 0 ? 0 : popIdea->itemData(i).toLongLong();
}

void ctChooseIdea::popIdea_Opening()
{
    if (m_opened)
        return;
    m_opened = true;
    fillList();
    // Filling never switches the project: the row shown is the one the state
    // object names, and the handler below finds nothing to switch.
    const qint64 current = Globals::vlm ? Globals::vlm->CurrentProjectID : 0;
    const int row = current > 0 ? vlmPopup::FindRowByTag(popIdea, current) : -1;
    if (row >= 0) {
        selectQuietly(row);
        popIdea_SelectionChanged(row);
    }
}

void ctChooseIdea::writeSummary()
{
    const Vellumory* v = Globals::vlm.get();
    if (!v)
        return;
    FormParts::showText(taIdea, QStringLiteral("What if: ") + v->whatif + QLatin1Char('\n') +
                                    QStringLiteral("Inciting Incident: ") + v->incitingincident + QLatin1Char('\n') +
                                    QStringLiteral("Protagonist: ") + v->protagonist);
}

void ctChooseIdea::popIdea_SelectionChanged(int index)
{
    if (index < 0 || !Globals::vlm || !Globals::db)
        return;
    const qint64 tag = popIdea->itemData(index).toLongLong();
    if (tag != Globals::vlm->CurrentProjectID) {
        const qint64 previous = Globals::vlm->CurrentProjectID;
        auto back = [&] { selectQuietly(previous > 0 ? vlmPopup::FindRowByTag(popIdea, previous) : -1); };
        // An idea deleted since the list was filled cannot become current:
        // the list is read anew and the current project stays.
        const QueryResult exists = Globals::db->select(QStringLiteral("SELECT id FROM Idea WHERE id=?"), {tag});
        if (!exists.ok) {
            Globals::ShowQueryError(exists.error);
            back();
            return;
        }
        if (exists.isEmpty()) {
            fillList();
            back();
            return;
        }
        // A Save answered below or the switch itself that fails leaves the
        // project and every window as they were.
        const Globals::FailedStepNote note(
            [] { return Globals::CurrentProjectStays() + QStringLiteral(", and what you typed stays in the fields."); },
            QStringLiteral("Choose '") + popIdea->itemText(index) + QStringLiteral("' again once there is room."));
        // A window that keeps work on the current project keeps the project.
        WayOut::Answers answers;
        if (!Globals::MayLeaveProject(answers)) {
            back();
            return;
        }
        // Both flag updates run in one transaction; on failure the box
        // "DB Error: " has been shown with the note above and nothing
        // changed: the windows' answers wait for a switch that is written.
        if (!answers.carryOutAfter([tag] { return Globals::vlm->dbUdateCurrentProject(tag); })) {
            back();
            return;
        }
        Globals::ReplaceVlm(std::make_shared<Vellumory>());
        Globals::MsgBox(QStringLiteral("Current project has been changed."),
                        QStringLiteral("The current project is now '") + popIdea->itemText(index) +
                            QStringLiteral("'"));
    }
    writeSummary();
    emit SelectionChanged(index);
}

void ctChooseIdea::refreshList()
{
    if (!m_opened)
        return;
    // The list changes, the choice does not: the row shown stays selected
    // under its (possibly new) title, and nothing is switched or raised.
    const qint64 shown = selectedTag();
    fillList();
    const int row = shown > 0 ? vlmPopup::FindRowByTag(popIdea, shown) : -1;
    selectQuietly(row);
    const qint64 current = Globals::vlm ? Globals::vlm->CurrentProjectID : 0;
    if (row >= 0 && shown == current)
        writeSummary();
}

void ctChooseIdea::followState()
{
    if (!m_opened)
        return;
    const qint64 current = Globals::vlm ? Globals::vlm->CurrentProjectID : 0;
    if (current == selectedTag()) {
        if (current > 0)
            writeSummary();
        return;
    }
    if (current <= 0) {
        selectQuietly(-1);
        FormParts::showText(taIdea, noIdeaText());
        return;
    }
    int row = vlmPopup::FindRowByTag(popIdea, current);
    if (row < 0) {
        fillList();
        row = vlmPopup::FindRowByTag(popIdea, current);
    }
    selectQuietly(row);
    if (row < 0)
        return;
    writeSummary();
    emit SelectionChanged(row);
}
