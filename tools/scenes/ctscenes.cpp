#include "ctscenes.h"

#include "database.h"
#include "globals.h"
#include "vellumory.h"
#include "wholelines.h"

#include <QGroupBox>
#include <QHeaderView>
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
    gbScenes->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));

    lbScenes = new QTreeWidget(gbScenes);
    lbScenes->setObjectName(QStringLiteral("lbScenes"));
    lbScenes->setStyleSheet(QStringLiteral("font-weight: normal;"));
    lbScenes->setColumnCount(3);
    lbScenes->setHeaderLabels({QStringLiteral("Q-Com"), QStringLiteral("Caption"), QStringLiteral("FC")});
    lbScenes->setRootIsDecorated(false);
    lbScenes->setItemsExpandable(false);
    lbScenes->setUniformRowHeights(true);
    WholeLines::setRowHeight(lbScenes, kRowHeight);
    lbScenes->setSortingEnabled(false);
    lbScenes->setSelectionMode(QAbstractItemView::SingleSelection);
    lbScenes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbScenes->setDragEnabled(false);
    lbScenes->setDragDropMode(QAbstractItemView::NoDragDrop);
    lbScenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbScenes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbScenes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* header = lbScenes->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    // "50,*,30": the caption takes what the other two leave.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(0, 50);
    header->resizeSection(2, 30);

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
    const QSignalBlocker quiet(lbScenes);
    if (st.isValid() && st.bind({project})) {
        const auto text = [&st](const char* column) {
            const QVariant v = st.value(QString::fromLatin1(column));
            return v.isNull() ? QString() : v.toString();
        };
        while (st.next()) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, text("qcom"));
            item->setText(1, text("caption"));
            item->setText(2, text("fc"));
            item->setData(0, Qt::UserRole, st.value(QStringLiteral("id")).toLongLong());
            item->setSizeHint(0, QSize(1, kRowHeight));
            // Rows read before a failure stay.
            lbScenes->addTopLevelItem(item);
        }
    }
    if (!st.ok())
        Globals::ShowQueryError(st.error());
}

qint64 ctScenes::SelectedSceneID() const
{
    const QList<QTreeWidgetItem*> selected = lbScenes->selectedItems();
    return selected.isEmpty() ? 0 : Globals::RowTagValue(selected.first()->data(0, Qt::UserRole));
}

bool ctScenes::SelectScene(qint64 sceneId)
{
    const int row = Globals::SelectListboxItemByID(lbScenes, sceneId);
    if (row < 0)
        return false;
    // The selection change runs the list's own handler, as a click does.
    lbScenes->setCurrentItem(lbScenes->topLevelItem(row));
    return true;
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
    Globals::SetCurrentScene(id);
    emit SceneSelected(id);
}
