#include "unstoredvalue.h"

#include "database.h"
#include "globals.h"
#include "modal.h"
#include "wayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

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

QList<UnstoredValue*>& instances()
{
    static QList<UnstoredValue*> all;
    return all;
}

// Another operation holds a transaction open on the main database: a value
// stored now would become part of it.
bool storeBusy()
{
    return Globals::db && Globals::db->inTransaction();
}

QString whyNotStored(const QString& error)
{
    if (error.isEmpty())
        return QStringLiteral("It could not be stored while another task was writing to the database.");
    if (Database::isDiskFull(error))
        return QStringLiteral("It could not be stored because the disk is full (%1).").arg(error);
    return QStringLiteral("It could not be stored (%1).").arg(error);
}

} // namespace

int UnstoredValue::retryIntervalMs = 2000;

UnstoredValue::UnstoredValue(QWidget* field, Store store, Dropped dropped)
    : m_field(field), m_store(std::move(store)), m_dropped(std::move(dropped))
{
    m_watcher = new HideWatcher(field, [this] { retry(); });
    field->installEventFilter(m_watcher);
    static bool guarded = false;
    if (!guarded && QCoreApplication::instance()) {
        guarded = true;
        WayOut::addGuard(QCoreApplication::instance(),
                         [](QWidget* window, WayOut::Answers& answers) { return mayClose(window, answers); });
    }
    instances().append(this);
}

UnstoredValue::~UnstoredValue()
{
    instances().removeOne(this);
    // The field outlives its owner's part by a little: nothing it does on
    // its way out may reach here.
    delete m_watcher;
    delete m_retry;
}

bool UnstoredValue::mayClose(QWidget* window, WayOut::Answers& answers)
{
    QList<UnstoredValue*> kept;
    for (UnstoredValue* v : instances())
        if (v->isKept() && WayOut::isInside(v->m_field, window))
            kept << v;
    // A last try: what is stored now needs no question.
    QString error;
    for (UnstoredValue* v : std::as_const(kept))
        if (instances().contains(v) && !v->retry() && error.isEmpty())
            error = v->m_lastError;
    kept.removeIf([](UnstoredValue* v) { return !instances().contains(v) || !v->isKept(); });
    if (kept.isEmpty())
        return true;
    // A way out that began while another asks keeps the window open.
    if (!WayOut::mayAsk())
        return false;
    MessageDialogSpec spec;
    spec.message = QStringLiteral("A text you typed is not stored yet.");
    spec.explanation = whyNotStored(error) +
                       QStringLiteral(" If you close anyway, the text is lost. If you cancel, the window stays open "
                                      "and the text is stored as soon as there is room.");
    spec.actionCaption = QStringLiteral("Close anyway");
    spec.cancelVisible = true;
    // Return never throws the text away.
    spec.cancelIsDefault = true;
    spec.parent = WayOut::showForQuestion(kept.first()->m_field);
    if (modal().messageDialog(spec) != DialogButton::Action)
        return false;
    // The writer lets it go once the window really closes: nothing of it is
    // written later. A later Cancel keeps it, to be stored when there is room.
    QList<std::pair<UnstoredValue*, QList<qint64>>> letGo;
    for (UnstoredValue* v : std::as_const(kept))
        letGo.append({v, v->m_kept.keys()});
    answers.onGo([letGo] {
        for (const auto& [v, rows] : letGo)
            if (instances().contains(v))
                for (const qint64 row : rows)
                    v->forget(row);
    });
    return true;
}

UnstoredValue::Outcome UnstoredValue::write(qint64 row, const QVariant& value)
{
    QString error;
    const bool busy = storeBusy();
    const Outcome outcome = busy ? Outcome::Failed : attempt(row, value, &error);
    if (outcome == Outcome::Stored)
        retry(); // values still kept for other rows
    if (outcome != Outcome::Failed)
        return outcome;
    // One box until a write succeeds again: every keystroke on a full disk
    // fails, and the box must not take the keys typed meanwhile. A value
    // that only waits for another operation's transaction says nothing.
    if (!busy && !m_told && !m_box) {
        m_told = true;
        m_box = Globals::ShowUnstoredError(error, kKeptNote);
    }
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

void UnstoredValue::retryAll()
{
    // A store may lead a field's owner to let go of another field.
    const QList<UnstoredValue*> all = instances();
    for (UnstoredValue* v : all)
        if (instances().contains(v))
            v->retry();
}

bool UnstoredValue::isKept(qint64 row) const
{
    return row == 0 ? !m_kept.isEmpty() : m_kept.contains(row);
}

bool UnstoredValue::anyKept()
{
    return std::any_of(instances().cbegin(), instances().cend(), [](const UnstoredValue* v) { return v->isKept(); });
}

void UnstoredValue::forget(qint64 row)
{
    m_kept.remove(row);
    if (!m_kept.isEmpty())
        return;
    if (m_retry)
        m_retry->stop();
    m_told = false; // the next failure is said again
}

UnstoredValue::Outcome UnstoredValue::attempt(qint64 row, const QVariant& value, QString* error)
{
    // Not inside another operation's transaction: tried again later.
    if (storeBusy())
        return Outcome::Failed;
    // Only the first store that meets another program's lock waits for it:
    // while a value is kept, a try that meets the lock fails at once and the
    // value waits for the next, so typing and every window go on.
    Outcome outcome;
    {
        const NoLockWait quick(anyKept() ? Globals::db : nullptr);
        outcome = m_store(row, value, error);
    }
    if (outcome == Outcome::Failed)
        m_lastError = *error;
    // A row's newer value, or its stored one, leaves nothing to wait.
    if (outcome != Outcome::Failed)
        forget(row);
    if (outcome == Outcome::Dropped && m_dropped)
        m_dropped(row, *error);
    return outcome;
}
