#pragma once
// A list of rows with columns whose rows the writer reorders by dragging
// them within the list. The list moves the row itself and then reports the
// move, so the owner stores the new order at the drop (a drop need not be
// followed by any change of the selection). Rows cannot be dropped onto
// other rows, nor into another list.

#include <QTreeWidget>

class ReorderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReorderList(QWidget* parent = nullptr);

    // Appends a row of cells whose tag (Qt::UserRole of column 0) names it.
    QTreeWidgetItem* addRow(const QStringList& cells, const QVariant& tag);

    // Moves the row at from so that it stands at to (both counted in the
    // list as it is before the move), keeping it selected, and reports it.
    // What a drop does; false when nothing moved.
    bool moveRow(int from, int to);

signals:
    // A row was moved from one position to another (0-based, after the move).
    void DragReorderRows(int from, int to);

protected:
    // The drag carries the selected row; when it ends, nothing is removed:
    // the drop has moved the row already.
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;
};
