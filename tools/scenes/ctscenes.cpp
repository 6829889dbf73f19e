#include "ctscenes.h"

#include "database.h"
#include "formparts.h"
#include "globals.h"
#include "toolrecords.h"
#include "vellumory.h"
#include "wholelines.h"

#include <QGroupBox>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
constexpr int kRowHeight = 20;
// The list inside the group box: 20 from the left and right edges, and a few
// pixels inside the frame under the caption and at the bottom, so that the
// box's height goes to rows (four whole ones in the scene tools).
constexpr int kListLeft = 20;
constexpr int kListPadding = 4;

// Every list open now, so that a deletion reaches them all.
QList<ctScenes*>& openLists()
{
    static QList<ctScenes*> lists;
    return lists;
}
} // namespace

ctScenes::ctScenes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctScenes"));
    setFocusPolicy(Qt::NoFocus);
    resize(kDesignWidth, kDesignHeight);

    gbScenes = new QGroupBox(QStringLiteral("Scenes"), this);
    gbScenes->setObjectName(QStringLiteral("gbScenes"));
    FormParts::boldGroupCaptions(gbScenes);

    lbScenes = new QTreeWidget(gbScenes);
    lbScenes->setObjectName(QStringLiteral("lbScenes"));
    FormParts::setUpList(lbScenes, {QStringLiteral("Q-Com"), QStringLiteral("Caption"), QStringLiteral("FC")});
    WholeLines::setRowHeight(lbScenes, kRowHeight);
    // "50,*,30": the caption takes what the other two leave.
    FormParts::setColumnWidths(lbScenes, {50, 0, 30});

    connect(lbScenes, &QTreeWidget::itemSelectionChanged, this, &ctScenes::lbScenes_SelectionChanged);
    openLists().append(this);
    // A bound control that found its scene gone: no list offers it again.
    connect(Globals::events(), &GlobalsEvents::rowVanished, this, [this](const QString& table, qint64 id) {
        if (table.compare(QLatin1String("Scenes"), Qt::CaseInsensitive) == 0)
            dropScene(id);
    });

    // The list fills itself as it opens.
    ShowScenes();
}

ctScenes::~ctScenes()
{
    openLists().removeAll(this);
    // Taking the list down must not count as the writer's choice.
    lbScenes->disconnect(this);
    Globals::events()->disconnect(this);
}

QString ctScenes::SceneGoneText()
{
    return QStringLiteral("The scene is no longer in the database (it was deleted in another window).");
}

void ctScenes::SceneDeleted(qint64 sceneId)
{
    if (sceneId <= 0)
        return;
    // A host may close its window on the news: work on a copy.
    const QList<ctScenes*> lists = openLists();
    for (ctScenes* list : lists)
        if (openLists().contains(list))
            list->dropScene(sceneId);
}

void ctScenes::dropScene(qint64 sceneId)
{
    {
        // Losing a row is no choice of a scene.
        const QSignalBlocker quiet(lbScenes);
        for (int row = lbScenes->topLevelItemCount() - 1; row >= 0; --row)
            if (Globals::RowTagValue(lbScenes->topLevelItem(row)->data(0, Qt::UserRole)) == sceneId)
                delete lbScenes->takeTopLevelItem(row);
    }
    emit SceneGone(sceneId);
}

void ctScenes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both grow and shrink with the container.
    gbScenes->setGeometry(0, 0, width(), height());
    // The frame's inside, below the caption, as the style draws the box.
    const QRect inside = gbScenes->contentsRect().adjusted(0, kListPadding, 0, -kListPadding);
    lbScenes->setGeometry(kListLeft, inside.top(), qMax(0, width() - 2 * kListLeft), qMax(0, inside.height()));
}

void ctScenes::Clear()
{
    // Emptying the list is no choice of a scene: nothing is raised.
    const QSignalBlocker quiet(lbScenes);
    lbScenes->clear();
    m_projectId = 0;
}

void ctScenes::ShowScenes()
{
    Clear();
    const qint64 project = Globals::vlm ? Globals::vlm->CurrentProjectID : 0;
    if (project == 0) {
        Globals::MsgBox(QStringLiteral("Ooops - no current project id!"), QStringLiteral("Please select an idea!"));
        return;
    }
    m_projectId = project;
    if (!Globals::db || !Globals::db->isOpen())
        return;
    Statement st(*Globals::db,
                 QStringLiteral("SELECT Scenes.id, Scenes.caption, (CASE WHEN isFoolscap=1 Then '✓' Else '' END) AS "
                                "fc, (Scenes.Quadrants_id || '-' || Scenes.FiveCommandments_id) AS qcom FROM Scenes "
                                "WHERE ( Scenes.Idea_id = ? ) ORDER BY qcom, isFoolscap DESC, id"));
    // The columns of the query by their place: id, caption, fc, qcom.
    const auto text = [&st](int column) {
        const QVariant v = st.value(column);
        return v.isNull() ? QString() : v.toString();
    };
    // The rows go into the list in one batch: one insertion for the view
    // to lay out, however many scenes the project has.
    QList<QTreeWidgetItem*> rows;
    if (st.isValid() && st.bind({project})) {
        while (st.next()) {
            auto* item = new QTreeWidgetItem(QStringList{text(3), text(1), text(2)});
            item->setData(0, Qt::UserRole, st.value(0).toLongLong());
            item->setSizeHint(0, QSize(1, kRowHeight));
            rows << item;
        }
    }
    // Rows read before a failure stay.
    const QSignalBlocker quiet(lbScenes);
    lbScenes->addTopLevelItems(rows);
    if (!st.ok())
        Globals::ShowQueryError(st.error());
}

qint64 ctScenes::SelectedSceneID() const
{
    return ToolRecords::selectedTag(lbScenes);
}

bool ctScenes::SelectScene(qint64 sceneId)
{
    return ToolRecords::selectTagged(lbScenes, sceneId);
}

void ctScenes::selectQuietly(qint64 sceneId)
{
    ToolRecords::selectQuietly(lbScenes, sceneId);
}

void ctScenes::lbScenes_SelectionChanged()
{
    // A selection that goes away changes nothing and raises nothing.
    const qint64 id = SelectedSceneID();
    if (id == 0 && lbScenes->selectedItems().isEmpty())
        return;
    // A scene deleted where no news reached this list: never load it as if
    // it were there.
    if (Database* db = Globals::openDb()) {
        const QueryResult found = db->select(QStringLiteral("SELECT id FROM Scenes WHERE id=?"), {id});
        if (found.ok && found.isEmpty()) {
            Globals::MsgBox(SceneGoneText(), QStringLiteral("The list of scenes has been read anew."));
            SceneDeleted(id);
            ShowScenes();
            return;
        }
    }
    if (mayChoose && !mayChoose(id))
        return;
    Globals::SetCurrentScene(id);
    emit SceneSelected(id);
}
