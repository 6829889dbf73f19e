#include "boundfield.h"

#include "boundsql.h"
#include "globals.h"

#include <QEvent>
#include <QWidget>

namespace {

// The binding is complete by the time a control is first shown: whether it
// takes input is settled then.
class PolishWatcher : public QObject {
public:
    PolishWatcher(QObject* parent, std::function<void()> onPolish) : QObject(parent), m_onPolish(std::move(onPolish)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Polish && watched == parent())
            m_onPolish();
        return false;
    }

private:
    std::function<void()> m_onPolish;
};

} // namespace

BoundField::BoundField(QWidget* self) : m_self(self)
{
    self->installEventFilter(new PolishWatcher(self, [this] { bindingReady(); }));
    // Every change of the state object, whole or in part, may move the row a
    // control shows.
    QObject::connect(Globals::events(), &GlobalsEvents::vlmReplaced, self, [this] { followState(); });
    QObject::connect(Globals::events(), &GlobalsEvents::vlmChanged, self, [this] { followState(); });
    // A value stored by another control (another window, another tool) for
    // the column this control shows: shown here too, so that the next change
    // here does not write the old text back over it.
    QObject::connect(Globals::events(), &GlobalsEvents::columnWritten, self,
                     [this](const QString& table, const QString& col, qint64 row, QObject* writer) {
                         followWrite(table, col, row, writer);
                     });
}

QString BoundField::column() const
{
    return m_self->objectName();
}

bool BoundField::hasBindableTable() const
{
    return !vlmIDFldName.isEmpty() && BoundSql::isBindableTable(vlmTable);
}

qint64 BoundField::currentRow() const
{
    return rowSource ? rowSource() : BoundSql::stateRowId(vlmTable);
}

bool BoundField::checkBinding()
{
    if (!BoundSql::checkBinding(vlmTable, vlmIDFldName, m_self->objectName(), id))
        return false;
    if (rowSource)
        id = rowSource();
    return true;
}

BoundField::Load BoundField::loadValue(QVariant* value)
{
    if (!checkBinding())
        return Load::BadBinding;
    if (id == 0)
        return Load::NoRow;
    const QString col = column();
    const QueryResult r = BoundSql::selectRow(vlmTable, vlmIDFldName, col, id);
    if (!r.ok) {
        bindRow(id);
        Globals::ShowQueryError(r.error);
        return Load::Failed;
    }
    // A row that is not there cannot take what the writer types.
    bindRow(r.isEmpty() ? 0 : id);
    if (r.isEmpty())
        return Load::Missing;
    // With several rows the last one stands; the key gives one or none.
    *value = r.value(r.size() - 1, col);
    return Load::Loaded;
}

bool BoundField::loadShown(const std::function<void(const QVariant&)>& show, const std::function<void()>& clear)
{
    const qint64 before = m_row;
    QVariant value;
    switch (loadValue(&value)) {
    case Load::BadBinding:
        return false;
    case Load::NoRow:
        if (before != 0 && hasBindableTable()) {
            ownChange(clear);
            bindRow(0);
        }
        return false;
    case Load::Loaded:
        ownChange([&] { show(value); });
        break;
    case Load::Missing:
        if (before != 0 && before != id)
            ownChange(clear);
        break;
    case Load::Failed:
        break;
    }
    return true;
}

bool BoundField::isWritersChange(bool keepFlag)
{
    if (m_own > 0) {
        if (!keepFlag)
            displayData = false;
        return false;
    }
    if (!checkBinding())
        return false;
    if (displayData) {
        if (!keepFlag)
            displayData = false;
        return false;
    }
    return true;
}

bool BoundField::writeValue(const QVariant& value)
{
    if (m_row == 0)
        return false;
    QString error;
    bool vanished = false;
    if (BoundSql::updateColumn(vlmTable, column(), vlmIDFldName, value, m_row, &error, &vanished)) {
        // Controls that reload on this news write nothing themselves; a
        // host that writes while one reloads does not start another round.
        static int announcing = 0;
        if (announcing == 0) {
            ++announcing;
            emit Globals::events()->columnWritten(vlmTable, column(), m_row, m_self);
            --announcing;
        }
        return true;
    }
    Globals::ShowDBError(error);
    if (vanished) {
        const qint64 gone = m_row;
        bindRow(0);
        emit Globals::events()->rowVanished(vlmTable, gone);
        ownChange([this] { showNoRow(); });
    }
    return false;
}

void BoundField::bindRow(qint64 row)
{
    m_row = row;
    if (hasBindableTable())
        setAcceptsInput(row != 0 || inputWithoutRow);
}

void BoundField::bindingReady()
{
    if (hasBindableTable())
        setAcceptsInput(m_row != 0 || inputWithoutRow);
}

void BoundField::hostRaisedFlag()
{
    if (m_own == 0 && hasBindableTable())
        bindRow(currentRow());
}

void BoundField::followWrite(const QString& table, const QString& col, qint64 row, QObject* writer)
{
    if (writer != m_self && m_row != 0 && row == m_row && !isOwnChange() && table == vlmTable && col == column())
        reload();
}

void BoundField::followState()
{
    if (m_row != 0 && hasBindableTable() && currentRow() != m_row)
        reload();
}
