#pragma once
// Bound radio group: stores the 0-based position of the selected button,
// -1 for none, and writes every selection of the writer at once.

#include "displaydataflag.h"

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class vlmRadioGroup : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
public:
    explicit vlmRadioGroup(QWidget* parent = nullptr);
    vlmRadioGroup(const QString& name, const QString& table, const QStringList& items,
                  Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    QString vlmIDFldName = QStringLiteral("id");
    QString vlmTable;
    // True while the host changes the selection by program: that change is not written.
    DisplayDataFlag displayData{[this] { hostRaisedFlag(); }};
    bool isDisplayData() const { return displayData; }
    void setDisplayData(bool on) { displayData = on; }

    // Replaces the buttons (none selected).
    void setItems(const QStringList& items, Qt::Orientation orientation = Qt::Vertical);
    int count() const;
    QRadioButton* button(int index) const;
    int SelectedIndex() const;
    // Selects the button at index; -1, or an index outside the buttons, selects none.
    void setSelectedIndex(int index);

    virtual void dbDisplayData();
    virtual void ClearField();
    qint64 boundRowId() const { return m_row; }

signals:
    void SelectionChanged(int index);
    void NoData();

protected:
    virtual bool CheckFld();
    void dbUpdate(int index);

private:
    void onToggled();
    void hostRaisedFlag();
    void followState();
    void Event_SelectionChanged(int index);

    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
    qint64 id = 0;
    qint64 m_row = 0;
    int m_shown = -1;   // the selection the handler last saw
    int m_own = 0;
};
