// Finding the row of a popup or list box by the code it carries as its tag.

#include "globals.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace Globals {

qint64 RowTagValue(const QVariant& tag)
{
    bool ok = false;
    const qint64 v = tag.toLongLong(&ok);
    return ok ? v : 0;
}

int SelectPopupItemByID(const QComboBox* popup, qint64 id)
{
    for (int i = 0; i < popup->count(); ++i)
        if (RowTagValue(popup->itemData(i)) == id)
            return i;
    return -1;
}

int SelectListboxItemByID(const QListWidget* listBox, qint64 id)
{
    for (int i = 0; i < listBox->count(); ++i)
        if (RowTagValue(listBox->item(i)->data(Qt::UserRole)) == id)
            return i;
    return -1;
}

int SelectListboxItemByID(const QTreeWidget* listBox, qint64 id)
{
    for (int i = 0; i < listBox->topLevelItemCount(); ++i)
        if (RowTagValue(listBox->topLevelItem(i)->data(0, Qt::UserRole)) == id)
            return i;
    return -1;
}

} // namespace Globals
