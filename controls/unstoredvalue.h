#pragma once
// What a field that stores itself at every change keeps of a write that
// failed (a full disk): the value, for the row it was typed for, until a
// write stores it.
//
// The first failure shows "DB Error: " and the engine's message in a box
// that neither waits nor takes the keyboard, so the writer goes on typing;
// on a full disk it says that the text stays and is stored as soon as there
// is room. No other box follows until a write succeeds again. A kept value
// is tried again at the field's next change, every little while and when
// the field is hidden (its window closes), silently; the first write that
// succeeds stores it whole. While any field keeps a value, no try waits for
// a lock that another program holds on the database (only the first store
// that meets it waits briefly): the value stays kept, and the writer types
// on at full speed.
//
// Values are kept per row: a field that moves on to another row while one
// is kept leaves that value waiting for its own row, and never writes it to
// another.
//
// A kept value is never stored inside a transaction that another operation
// holds open (an import under its progress window): it would be counted as
// stored and then rolled back with that operation. It waits for the next try.
//
// Closing a window (or quitting) while a field in it keeps a value asks
// first: the value is lost if the window closes anyway, and kept when any
// later answer of the same way out is Cancel.

#include <QMap>
#include <QPointer>
#include <QVariant>
#include <functional>

class QObject;
class QTimer;
class QWidget;
namespace WayOut {
class Answers;
}

class UnstoredValue {
public:
    enum class Outcome {
        Stored,  // the value is in its row
        Failed,  // nothing was stored: the value is kept and tried again
        Dropped, // nothing was stored and nothing is to be tried again (the row is gone)
    };
    // Writes a value to its row; on failure sets error to the engine's message.
    using Store = std::function<Outcome(qint64 row, const QVariant& value, QString* error)>;
    // Told why after a value was let go on Dropped (it is no longer kept).
    using Dropped = std::function<void(qint64 row, const QString& error)>;

    UnstoredValue(QWidget* field, Store store, Dropped dropped);
    ~UnstoredValue();
    UnstoredValue(const UnstoredValue&) = delete;
    UnstoredValue& operator=(const UnstoredValue&) = delete;

    // The writer's change of the row's value: stored now (with the values
    // kept for other rows after it), or kept.
    Outcome write(qint64 row, const QVariant& value);
    // Tries every kept value again, silently; true when none is left.
    bool retry();
    // The same for every field's kept values (the last try as the program ends).
    static void retryAll();
    // True while a value waits, for the row or (row 0) for any.
    bool isKept(qint64 row = 0) const;
    // True while any field keeps a value.
    static bool anyKept();
    // The value that waits for the row (invalid when none does).
    QVariant kept(qint64 row) const { return m_kept.value(row); }
    // Lets the row's value go without a try.
    void forget(qint64 row);
    // The engine's message of the last failed write.
    QString lastError() const { return m_lastError; }

    // How long a kept value waits before it is tried again.
    static int retryIntervalMs;

private:
    Outcome attempt(qint64 row, const QVariant& value, QString* error);
    // Every kept value of the fields inside the window tried once more; what
    // is still kept is asked about. True when the window may close; letting
    // the values go is noted in the answers.
    static bool mayClose(QWidget* window, WayOut::Answers& answers);

    QWidget* const m_field;
    Store m_store;
    Dropped m_dropped;
    QMap<qint64, QVariant> m_kept;
    QString m_lastError;
    bool m_told = false;     // a failure was said and no write has succeeded since
    QPointer<QWidget> m_box; // the box that said so, while it is shown
    QPointer<QTimer> m_retry;
    QPointer<QObject> m_watcher;
};
