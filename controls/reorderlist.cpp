#include "reorderlist.h"

#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QSignalBlocker>

ReorderList::ReorderList(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    // Only between rows: a row dropped on another never becomes its child.
    invisibleRootItem()->setFlags(invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
}

QTreeWidgetItem* ReorderList::addRow(const QStringList& cells, const QVariant& tag)
{
    auto* item = new QTreeWidgetItem(cells);
    item->setData(0, Qt::UserRole, tag);
    // Draggable, but nothing can be dropped on it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    addTopLevelItem(item);
    return item;
}

bool ReorderList::moveRow(int from, int to)
{
    const int rows = topLevelItemCount();
    if (from < 0 || from >= rows || to < 0 || to > rows)
        return false;
    // to counts the gap before which the row goes; once the row is taken out,
    // the gaps after it move up by one.
    const int target = to > from ? to - 1 : to;
    if (target == from)
        return false;
    {
        // The row leaves and comes back: to the owner that is no change of
        // the selection.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietSelection(selectionModel());
        QTreeWidgetItem* item = takeTopLevelItem(from);
        insertTopLevelItem(target, item);
        setCurrentItem(item);
    }
    viewport()->update();
    emit DragReorderRows(from, target);
    return true;
}

void ReorderList::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* item = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty())
        item = selected.first();
    if (!item)
        return;
    QModelIndexList indexes;
    for (int c = 0; c < columnCount(); ++c)
        indexes << indexFromItem(item, c);
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(indexes));
    const QRect r = visualItemRect(item);
    drag->setPixmap(viewport()->grab(r));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - r.topLeft());
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void ReorderList::dropEvent(QDropEvent* event)
{
    if (event->source() && event->source() != this) {
        event->ignore();
        return;
    }
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* moving = selected.isEmpty() ? currentItem() : selected.first();
    if (!moving) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    int to = topLevelItemCount();
    if (QTreeWidgetItem* over = itemAt(at)) {
        const QRect r = visualItemRect(over);
        const int index = indexOfTopLevelItem(over);
        to = at.y() < r.center().y() ? index : index + 1;
    }
    moveRow(indexOfTopLevelItem(moving), to);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
}
