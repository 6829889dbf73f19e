#pragma once
// A radio group of the panel's own, bound to no column: the panel reads and
// sets the selected position itself. It can show "nothing chosen" (-1) and
// reports each change of the selection once, whether the writer or the
// program made it. The bound radio group (vlmRadioGroup) is built on it.

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    // A horizontal row keeps its buttons at their own width, at the left.
    RadioGroup(const QStringList& items, Qt::Orientation orientation, QWidget* parent = nullptr);

    int count() const;
    QRadioButton* button(int index) const;
    // The 0-based position of the chosen button, -1 for none.
    int SelectedIndex() const;
    // Chooses the button at index; -1, or an index outside the buttons, chooses none.
    void setSelectedIndex(int index);
    // The caption of the chosen button; empty for none.
    QString SelectedCaption() const;

signals:
    void SelectionChanged(int index);

protected:
    // Without buttons until setItems().
    explicit RadioGroup(QWidget* parent);
    // Replaces the buttons (none chosen), spread over the group's length.
    void setItems(const QStringList& items, Qt::Orientation orientation = Qt::Vertical);
    // The selection changed: by default reported as SelectionChanged.
    virtual void Event_SelectionChanged(int index);

private:
    void onToggled();

    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
    int m_shown = -1; // the selection last reported
};
