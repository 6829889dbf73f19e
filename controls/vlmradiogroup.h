#pragma once
// Bound radio group: stores the 0-based position of the selected button,
// -1 for none, and writes every selection of the writer at once.

#include "boundfield.h"

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class vlmRadioGroup : public QWidget, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
public:
    explicit vlmRadioGroup(QWidget* parent = nullptr);
    vlmRadioGroup(const QString& name, const QString& table, const QStringList& items,
                  Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    // Replaces the buttons (none selected).
    void setItems(const QStringList& items, Qt::Orientation orientation = Qt::Vertical);
    int count() const;
    QRadioButton* button(int index) const;
    int SelectedIndex() const;
    // The button a stored value names: a whole number from 0; anything else
    // (NULL, an empty or other text, a negative number) names none (-1).
    static int StoredIndex(const QVariant& value);
    // Selects the button at index; -1, or an index outside the buttons, selects none.
    void setSelectedIndex(int index);

    virtual void dbDisplayData();
    virtual void ClearField();

signals:
    void SelectionChanged(int index);
    void NoData();

protected:
    virtual bool CheckFld();
    void dbUpdate(int index);
    void showNoRow() override;
    void setAcceptsInput(bool accepts) override;
    void reload() override { dbDisplayData(); }

private:
    void onToggled();
    void Event_SelectionChanged(int index);

    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
    int m_shown = -1;   // the selection the handler last saw
};
