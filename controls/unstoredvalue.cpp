#include "unstoredvalue.h"

#include "globals.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Said below "DB Error: " on a full disk.
const QString kKeptNote = QStringLiteral("The text stays in the field and is stored as soon as there is room.");

// A field that is hidden (its window closes) tries its kept values once more.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* field, std::function<void()> onHide) : QObject(field), m_onHide(std::move(onHide)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == parent() && e->type() == QEvent::Hide)
            m_onHide();
        return false;
    }

private:
    std::function<void()> m_onHide;
};

} // namespace

int UnstoredValue::retryIntervalMs = 2000;

UnstoredValue::UnstoredValue(QWidget* field, Store store, Dropped dropped)
    : m_field(field), m_store(std::move(store)), m_dropped(std::move(dropped))
{
    m_watcher = new HideWatcher(field, [this] { retry(); });
    field->installEventFilter(m_watcher);
}

UnstoredValue::~UnstoredValue()
{
    // The field outlives its owner's part by a little: nothing it does on
    // its way out may reach here.
    delete m_watcher;
    delete m_retry;
}

UnstoredValue::Outcome UnstoredValue::write(qint64 row, const QVariant& value)
{
    QString error;
    const Outcome outcome = attempt(row, value, &error);
    if (outcome == Outcome::Stored)
        retry(); // values still kept for other rows
    if (outcome != Outcome::Failed)
        return outcome;
    // One box until a write succeeds again: every keystroke on a full disk
    // fails, and the box must not take the keys typed meanwhile.
    if (m_kept.isEmpty() && !m_box)
        m_box = Globals::ShowUnstoredError(error, kKeptNote);
    m_kept.insert(row, value);
    if (!m_retry) {
        m_retry = new QTimer(m_field);
        QObject::connect(m_retry, &QTimer::timeout, m_field, [this] { retry(); });
    }
    m_retry->start(retryIntervalMs);
    return outcome;
}

bool UnstoredValue::retry()
{
    // A row's store may lead its owner to let go of another row's value.
    const QList<qint64> rows = m_kept.keys();
    for (const qint64 row : rows) {
        if (!m_kept.contains(row))
            continue;
        QString error;
        attempt(row, m_kept.value(row), &error);
    }
    return m_kept.isEmpty();
}

bool UnstoredValue::isKept(qint64 row) const
{
    return row == 0 ? !m_kept.isEmpty() : m_kept.contains(row);
}

bool UnstoredValue::drop(qint64 row)
{
    if (!m_kept.contains(row))
        return false;
    QString error;
    const bool stored = attempt(row, m_kept.value(row), &error) == Outcome::Stored;
    forget(row);
    return stored;
}

void UnstoredValue::forget(qint64 row)
{
    m_kept.remove(row);
    if (m_kept.isEmpty() && m_retry)
        m_retry->stop();
}

UnstoredValue::Outcome UnstoredValue::attempt(qint64 row, const QVariant& value, QString* error)
{
    const Outcome outcome = m_store(row, value, error);
    // A row's newer value, or its stored one, leaves nothing to wait.
    if (outcome != Outcome::Failed)
        forget(row);
    if (outcome == Outcome::Dropped && m_dropped)
        m_dropped(row, *error);
    return outcome;
}
