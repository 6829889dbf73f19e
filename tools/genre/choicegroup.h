#pragma once
// The genre panel's radio groups: an unbound radio group whose buttons carry
// names, and whose items stand for reference rows counted from id 1.

#include "radiogroup.h"

class ChoiceGroup : public RadioGroup {
    Q_OBJECT
public:
    ChoiceGroup(const QString& name, const QStringList& items, Qt::Orientation orientation, QWidget* parent);

    // The caption of an item as shown; empty for an index outside the items.
    QString caption(int index) const;

    // The item that stands for a stored id (items count from id 1); -1 for
    // 0 and for an id without an item.
    static int IndexOfId(qint64 id, int count);
};
