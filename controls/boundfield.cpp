#include "boundfield.h"

#include "boundsql.h"
#include "globals.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

// The binding is complete by the time a control is first shown: whether it
// takes input is settled then. A text kind that turns read-only or editable
// changes its look with it.
class FieldWatcher : public QObject {
public:
    FieldWatcher(QObject* parent, std::function<void()> onPolish, std::function<void()> onReadOnly)
        : QObject(parent), m_onPolish(std::move(onPolish)), m_onReadOnly(std::move(onReadOnly))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == parent()) {
            if (e->type() == QEvent::Polish)
                m_onPolish();
            else if (e->type() == QEvent::ReadOnlyChange)
                m_onReadOnly();
        }
        return false;
    }

private:
    std::function<void()> m_onPolish;
    std::function<void()> m_onReadOnly;
};

// The system's colour for a field that takes no input. The forms keep black
// text on white in every appearance, so a dark appearance's colour (or one
// that looks like an editable field) gives way to a light grey.
QColor readOnlyBase()
{
    const QColor system = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Base);
    if (system.lightness() < 160 || system == QColor(Qt::white))
        return QColor(0xF0, 0xF0, 0xF0);
    return system;
}

constexpr QPalette::ColorGroup kShownGroups[] = {QPalette::Active, QPalette::Inactive};

} // namespace

BoundField::BoundField(QWidget* self)
    : m_self(self),
      m_unstored(
          self, [this](qint64 row, const QVariant& value, QString* error) { return store(row, value, error); },
          [this](qint64 row, const QString& error) {
              // Nowhere left to store it: said as for a change. A row the
              // control no longer shows is nothing to let go of here.
              Globals::ShowDBError(error);
              if (row == m_row)
                  rowGone();
          })
{
    self->installEventFilter(new FieldWatcher(
        self, [this] { bindingReady(); }, [this] { showReadOnly(m_self->property("readOnly").toBool()); }));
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

void BoundField::setBinding(const QString& name, const QString& table)
{
    m_self->setObjectName(name);
    vlmTable = table;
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
    // Values kept for any row are tried again on the way.
    if (m_unstored.isKept())
        m_unstored.retry();
    if (id == 0)
        return Load::NoRow;
    // What the writer typed for this row and a full disk refused is shown
    // until it is stored, never the text it replaces.
    if (m_unstored.isKept(id)) {
        bindRow(id);
        *value = m_unstored.kept(id);
        return Load::Loaded;
    }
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

bool BoundField::loadText(const std::function<void(const QString&)>& setText)
{
    return loadShown([&](const QVariant& v) { setText(v.isNull() ? QString() : v.toString()); },
                     [&] { setText(QString()); });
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
    return m_unstored.write(m_row, value) == UnstoredValue::Outcome::Stored;
}

UnstoredValue::Outcome BoundField::store(qint64 row, const QVariant& value, QString* error)
{
    if (!Globals::openDb()) {
        *error = QStringLiteral("database is not open");
        return UnstoredValue::Outcome::Failed;
    }
    bool vanished = false;
    if (!BoundSql::updateColumn(vlmTable, column(), vlmIDFldName, value, row, error, &vanished))
        return vanished ? UnstoredValue::Outcome::Dropped : UnstoredValue::Outcome::Failed;
    // Controls that reload on this news write nothing themselves; a
    // host that writes while one reloads does not start another round.
    static int announcing = 0;
    if (announcing == 0) {
        ++announcing;
        emit Globals::events()->columnWritten(vlmTable, column(), row, m_self);
        --announcing;
    }
    return UnstoredValue::Outcome::Stored;
}

void BoundField::rowGone()
{
    const qint64 gone = m_row;
    bindRow(0);
    emit Globals::events()->rowVanished(vlmTable, gone);
    ownChange([this] { showNoRow(); });
}

void BoundField::bindRow(qint64 row)
{
    // A value kept for the row shown before waits for that row.
    m_row = row;
    if (hasBindableTable())
        setAcceptsInput(row != 0 || inputWithoutRow);
}

void BoundField::showReadOnly(bool readOnly)
{
    if (readOnly == m_readOnlyLook)
        return;
    m_readOnlyLook = readOnly;
    QPalette p = m_self->palette();
    if (readOnly) {
        // The field's own colours come back with input; inherited ones stay inherited.
        m_ownBase.clear();
        if (p.isBrushSet(QPalette::Active, QPalette::Base))
            for (const QPalette::ColorGroup g : kShownGroups)
                m_ownBase << p.brush(g, QPalette::Base);
        for (const QPalette::ColorGroup g : kShownGroups)
            p.setColor(g, QPalette::Base, readOnlyBase());
    } else if (m_ownBase.size() == 2) {
        for (int i = 0; i < 2; ++i)
            p.setBrush(kShownGroups[i], QPalette::Base, m_ownBase[i]);
    } else {
        // A palette holding every role the field set but the shown Base:
        // the field takes the panel's Base again, now and after.
        QPalette kept;
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                if (role == QPalette::NoRole || (role == QPalette::Base && group != QPalette::Disabled))
                    continue;
                if (p.isBrushSet(group, role))
                    kept.setBrush(group, role, p.brush(group, role));
            }
        }
        p = kept;
    }
    m_self->setPalette(p);
}

void BoundField::bindingReady()
{
    if (hasBindableTable())
        setAcceptsInput(m_row != 0 || inputWithoutRow);
}

void BoundField::hostRaisedFlag()
{
    if (m_own == 0 && hasBindableTable()) {
        bindRow(currentRow());
        // The host fills in the row's value as it knows it; a value the
        // writer typed for that row and a full disk refused stands over it,
        // shown again once the host is done.
        if (m_unstored.isKept(m_row))
            QMetaObject::invokeMethod(
                m_self, [this] { reload(); }, Qt::QueuedConnection);
    }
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
