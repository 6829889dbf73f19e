#pragma once
// A radio group that is bound to nothing: the panel reads its choice and
// stores it with a button of its own. It has a real "nothing chosen" state,
// and it raises SelectionChanged once per change of the selected index,
// whether the writer or the program made it.

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class ChoiceGroup : public QWidget {
    Q_OBJECT
public:
    ChoiceGroup(const QString& name, const QStringList& items, Qt::Orientation orientation, QWidget* parent);

    int count() const;
    QRadioButton* button(int index) const;
    // The caption of an item as shown; empty for an index outside the items.
    QString caption(int index) const;
    // -1 when nothing is chosen.
    int SelectedIndex() const;
    // Chooses the item at index; -1, or an index outside the items, chooses none.
    void setSelectedIndex(int index);

    // The item that stands for a stored id (items count from id 1); -1 for
    // 0 and for an id without an item.
    static int IndexOfId(qint64 id, int count);

signals:
    void SelectionChanged(int index);

private:
    void onToggled();

    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
    int m_shown = -1;
};
