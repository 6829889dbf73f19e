#pragma once
// What every bound control shares, written once: the binding (table, key
// column, column), the row it loaded or a row source given by the host, the
// guard for the program's own changes, following the state object, loading
// one value and the one write that reports success or failure.
//
// A control shows and writes the row it loaded, never a row that another
// window made current meanwhile: when the state object moves on, a control
// whose row is no longer current loads again. A control without a row takes
// no input (read-only, showing its hint; a text kind is drawn in the
// system's read-only colour), so nothing typed is dropped in silence; a
// write that matches no row says so and the control goes to its no-row
// state. A value that another control stores for the same column of the
// same row is shown here at once.
//
// A write that fails (a full disk) leaves the value in the control,
// unstored: one box says so, without taking the keyboard, and no other
// until a write of the control succeeds again. The writer goes on typing;
// the value is tried again at every change, every little while and when
// the control is hidden, and the first write that succeeds stores it
// whole. Until then it waits for its own row: the control may show another
// row meanwhile, and shows the kept value again whenever it shows that row.

#include "displaydataflag.h"
#include "unstoredvalue.h"

#include <QBrush>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

class BoundField {
public:
    BoundField(const BoundField&) = delete;
    BoundField& operator=(const BoundField&) = delete;

    QString vlmTable;
    QString vlmIDFldName = QStringLiteral("id");
    // Where set, the control shows and writes the row this names instead of
    // the state object's row: for a panel that shows a row of its own
    // choosing (0: no row, nothing is shown or written).
    std::function<qint64()> rowSource;
    // Where set, the control takes input also while it shows no row: an
    // editor whose host reads the typed value itself (an "Add" that inserts
    // it). Nothing is written until the control is bound to a row.
    bool inputWithoutRow = false;
    // True while the host changes the value by program: that change is not
    // written. Raising it binds the control to the row now current, so the
    // writer's next changes go to the row whose value is shown.
    DisplayDataFlag displayData{[this] { hostRaisedFlag(); }};
    bool isDisplayData() const { return displayData; }
    void setDisplayData(bool on) { displayData = on; }

    // The binding a form gives: the control's name (its column) and the table.
    void setBinding(const QString& name, const QString& table);

    // Reloads the control (its kind's dbDisplayData).
    virtual void reload() = 0;

    // The row this control shows and writes; 0 when it shows none.
    qint64 boundRowId() const { return m_row; }
    // The bound column: the control's name unless a kind names another.
    virtual QString column() const;

    // True while the control holds a value that a failed write left unstored.
    bool hasUnstoredValue() const { return m_unstored.isKept(); }

protected:
    explicit BoundField(QWidget* self);
    virtual ~BoundField() = default;

    enum class Load {
        Loaded,     // the row was read; value holds the column
        Missing,    // the query ran and found no row: the control has none now
        Failed,     // the query failed; "Error: " was shown
        NoRow,      // no row is current (id 0): nothing was read
        BadBinding, // incomplete binding or another table: the message was shown
    };

    // The binding check of every kind: an incomplete binding or a table other
    // than the four shows its message with the control's name and gives
    // false; otherwise id takes the row now current (host's row source first).
    bool checkBinding();
    // True when the binding is complete and a row is current.
    virtual bool CheckFld() { return checkBinding() && id != 0; }
    // The row the control would load now.
    qint64 currentRow() const;
    // Loads the bound column of the row now current and binds the control to
    // that row. The caller applies the value under ownChange.
    Load loadValue(QVariant* value);
    // The load of the kinds that show one value: applies the row's value
    // (show) or empties the control (clear) as its own change. A control
    // that showed a row and finds none now shows nothing, so that it never
    // offers one row's value for another. False when the kind's end step
    // must not run (bad binding, or no row current).
    bool loadShown(const std::function<void(const QVariant&)>& show, const std::function<void()>& clear);
    // loadShown for the kinds that show the column as text (NULL as the empty text).
    bool loadText(const std::function<void(const QString&)>& setText);
    // The gate of every change notification: false when the change is the
    // program's own or the binding is bad. A raised displayData flag is
    // cleared on the way unless keepFlag is set.
    bool isWritersChange(bool keepFlag = false);
    // Writes the value to the row the control shows; false when nothing was
    // stored. A failure shows "DB Error: " and the reason, once until a write
    // succeeds again, and keeps the value to be tried again; a row that is
    // gone also puts the control into its no-row state.
    bool writeValue(const QVariant& value);

    // Runs f as a change of the control's own (load, hint, clearing): the
    // change notifications it causes write nothing.
    template <typename F> void ownChange(F f)
    {
        ++m_own;
        displayData = true;
        f();
        displayData = false;
        --m_own;
    }
    bool isOwnChange() const { return m_own > 0; }

    // Binds the control to a row (0: none) and takes or refuses input accordingly.
    void bindRow(qint64 row);
    bool hasBindableTable() const;

    // What each kind does when its row vanished: show nothing, without writing.
    virtual void showNoRow() = 0;
    // Read-only or disabled while the control has no row to write to.
    virtual void setAcceptsInput(bool accepts) = 0;

    // Call at the end of the kind's constructor, once the binding is set.
    void bindingReady();

    qint64 id = 0; // the row id the last binding check took
    QWidget* const m_self;

private:
    void hostRaisedFlag();
    // A read-only text kind is drawn on the read-only colour, an editable
    // one on its own or its panel's again.
    void showReadOnly(bool readOnly);
    void followState();
    void followWrite(const QString& table, const QString& col, qint64 row, QObject* writer);
    // The UPDATE of a value to the row, for every write and every retry of
    // an unstored value.
    UnstoredValue::Outcome store(qint64 row, const QVariant& value, QString* error);
    void rowGone();

    qint64 m_row = 0;
    int m_own = 0;
    bool m_readOnlyLook = false;
    UnstoredValue m_unstored;
    QList<QBrush> m_ownBase; // the field's own Base while the read-only one is shown
};
