/*
 * Names a radio group and each of its buttons after it (rgTime0, rgTime1, …), and maps stored ids
 * to item indexes.
 */
#include "choicegroup.h"

#include <QBoxLayout>
#include <QRadioButton>

ChoiceGroup::ChoiceGroup(const QString& name, const QStringList& items, Qt::Orientation orientation, QWidget* parent)
    : RadioGroup(items, orientation, parent)
{
    setObjectName(name);
    for (int i = 0; i < count(); ++i)
        button(i)->setObjectName(name + QString::number(i));
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        // Vertical buttons sit 2 px apart, pushed to the top by the stretch.
        box->setSpacing(orientation == Qt::Vertical ? 2 : 20);
        if (orientation == Qt::Vertical)
            box->addStretch();
    }
}

QString ChoiceGroup::caption(int index) const
{
    const QRadioButton* b = button(index);
    return b ? b->text() : QString();
}

int ChoiceGroup::IndexOfId(qint64 id, int count)
{
    // With 3 items, id 1 gives 0 and id 3 gives 2; id 0 or 4 gives -1.
    return id >= 1 && id <= count ? int(id - 1) : -1;
}
