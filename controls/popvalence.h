#pragma once
// Value-list popup: a bound popup filled from a value table under the
// placeholder "-- Select --" (tag 0). Rows of "BeatsValenceItems" carry their
// points as tag, rows of the other value tables their id. Within one control
// array (members of one name and different Index in one panel) a value from
// "BeatsValenceItems" may be chosen only once.

#include "vlmpopup.h"

#include <QList>
#include <QPointer>

class popValence : public vlmPopup {
    Q_OBJECT
    Q_PROPERTY(int Factor MEMBER Factor)
    Q_PROPERTY(QString Description MEMBER Description)
    Q_PROPERTY(QString TableItemValues MEMBER TableItemValues)
    Q_PROPERTY(int Index MEMBER Index)
public:
    // index: the member's index in its control array, -1 outside one.
    explicit popValence(QWidget* parent = nullptr, int index = -1);

    int Factor = 0;
    QString Description;
    QString TableItemValues = QStringLiteral("BeatsValenceItems");
    int Index = -1;

    // Every value-list popup that has opened and is still alive, in the order
    // of opening. Closed panels drop out by themselves.
    static QList<QPointer<popValence>>& pop();

    // Fills the list from TableItemValues and fetches Description. Runs once;
    // a load before it runs it first.
    void Event_Opening() override;
    void dbDisplayData() override;
    void CheckValues();
    void GetDescription();

protected:
    void Event_SelectionChanged(int index) override;
    void showEvent(QShowEvent* e) override;
};
