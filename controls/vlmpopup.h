#pragma once
// Bound popup: stores the row tag (an integer code) of the chosen row in one
// integer column of one row. Tags live in the rows' Qt::UserRole data; a
// placeholder row ("-- Please select --") carries 0, meaning nothing chosen.
//
// Adding rows never changes the selection and never writes: a popup that was
// empty stays without a selection until the program or the writer picks a row.

#include "boundfield.h"
#include "elidingcombobox.h"

class vlmPopup : public ElidingComboBox, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
    Q_PROPERTY(QString vlmFldName MEMBER vlmFldName)
public:
    explicit vlmPopup(QWidget* parent = nullptr);
    // Binding and the rows as a form gives them; call Event_Opening() once the
    // host is connected.
    vlmPopup(const QString& name, const QString& table, const QStringList& rows = {}, QWidget* parent = nullptr);

    // displayData: the popup clears it only around its own changes; a host
    // that sets it clears it again itself.
    // The bound column when not empty; else the control's name.
    QString vlmFldName;

    // The opening step: tags the rows present by position (from 0 when the
    // first row is a placeholder, else from 1), then raises Opening(). Runs once.
    virtual void Event_Opening();
    virtual void dbDisplayData();
    virtual void dbUpdate();
    // Selects the row at index without writing.
    virtual void ClearField(int index);

    void AddRow(const QString& text);
    void AddRow(const QString& text, qint64 tag);
    qint64 RowTag(int row) const;
    void SetRowTag(int row, qint64 tag);
    // The first row whose tag equals tag, -1 when none.
    static int FindRowByTag(const QComboBox* popup, qint64 tag);

    QString column() const override;
    bool isOpened() const { return m_opened; }

signals:
    void SelectionChanged(int index);
    void Opening();
    void NoData();

protected:
    virtual void Event_SelectionChanged(int index);
    // The writer's ways of choosing: keys and the wheel on the closed popup,
    // a pick from its open list.
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void hidePopup() override;
    // True while a change comes from the writer. A choice of the writer goes
    // to the row the popup shows; a selection the program makes puts a value
    // of the row now current into the popup and binds it to that row.
    bool writerChoosing() const { return m_input > 0 || m_picking; }
    // Run first by every selection change.
    void bindProgramChange();
    // Tags the rows present; the first step of every opening.
    void tagRows();
    void showNoRow() override;
    void setAcceptsInput(bool accepts) override;
    void reload() override { dbDisplayData(); }
    bool m_opened = false;

private:
    int offset = 0;
    int m_input = 0;
    bool m_picking = false;
    bool m_wasBlocked = false;
    bool m_wasEmpty = false;
};
