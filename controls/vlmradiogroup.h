#pragma once
// Bound radio group: stores the 0-based position of the selected button,
// -1 for none, and writes every selection of the writer at once.

#include "boundfield.h"
#include "radiogroup.h"

class vlmRadioGroup : public RadioGroup, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
public:
    explicit vlmRadioGroup(QWidget* parent = nullptr);
    vlmRadioGroup(const QString& name, const QString& table, const QStringList& items,
                  Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    // Replaces the buttons (none selected).
    using RadioGroup::setItems;
    // The button a stored value names: a whole number from 0; anything else
    // (NULL, an empty or other text, a negative number) names none (-1).
    static int StoredIndex(const QVariant& value);

    virtual void dbDisplayData();
    virtual void ClearField();

signals:
    void NoData();

protected:
    // The writer's choice is written before SelectionChanged goes out.
    void Event_SelectionChanged(int index) override;
    void dbUpdate(int index);
    void showNoRow() override;
    void setAcceptsInput(bool accepts) override;
    void reload() override { dbDisplayData(); }
};
