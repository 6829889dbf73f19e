/*
 * Fills a bound popup once, on its first show or first load, from the table named in
 * TableItemValues, with the "-- Select --" placeholder (tag 0) on top, and adds it to one shared
 * list of opened popups. A selection change binds, writes, then runs CheckValues. CheckValues
 * compares the chosen text with other listed popups of the same object name, another Index and the
 * same panel. For the points table a match resets this popup to the placeholder and writes again.
 * Description comes from the BeatsItems row whose fldName is column().
 */
#include "popvalence.h"

#include "boundsql.h"
#include "database.h"
#include "globals.h"
#include "vlmcontainer.h"

#include <QSignalBlocker>

namespace {

// Compared case-insensitively; only this table tags rows with their points and takes part in the
// duplicate check.
bool isPointsTable(const QString& table)
{
    return table.compare(QLatin1String("BeatsValenceItems"), Qt::CaseInsensitive) == 0;
}

// The panel a member belongs to: its nearest bound container, else its window.
const QWidget* panelOf(const QWidget* w)
{
    // Starts at the parent and takes the first vlmContainer above; with none, the top-level window
    // groups the members.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const vlmContainer*>(p))
            return p;
    return w->window();
}

} // namespace

popValence::popValence(QWidget* parent, int index) : vlmPopup(parent), Index(index)
{
}

QList<QPointer<popValence>>& popValence::pop()
{
    // One function-local list shared by every popup; its QPointer entries turn null when their
    // popup is destroyed.
    static QList<QPointer<popValence>> list;
    return list;
}

void popValence::showEvent(QShowEvent* e)
{
    Event_Opening();
    vlmPopup::showEvent(e);
}

void popValence::Event_Opening()
{
    // Both showEvent and dbDisplayData call this each time; the flag lets the list fill only once.
    if (m_opened)
        return;
    m_opened = true;
    tagRows(); // the base step: the list has no rows of its form

    ownChange([this] {
        auto& all = pop();
        // Null entries of destroyed popups are dropped first; m_opened keeps this popup from being
        // appended twice.
        all.removeAll(QPointer<popValence>());
        all.append(this);

        {
            // Filling emits no selection signals while this blocker lives.
            const QSignalBlocker quiet(this);
            if (!BoundSql::hasTable(TableItemValues)) {
                Globals::ShowQueryError(QStringLiteral("no such table: ") + TableItemValues);
            } else {
                const QueryResult r = Globals::db->select(
                    QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(quoteIdentifier(TableItemValues)));
                if (!r.ok)
                    Globals::ShowQueryError(r.error);
                // For example, a BeatsValenceItems row with points 3 gets tag 3, while a row with
                // id 7 in another table gets tag 7.
                const QString tagColumn = isPointsTable(TableItemValues) ? QStringLiteral("points")
                                                                         : QStringLiteral("id");
                for (int i = 0; i < r.size(); ++i)
                    AddRow(r.text(i, QStringLiteral("caption")), r.integer(i, tagColumn));
            }
            insertItem(0, QStringLiteral("-- Select --"), QVariant(qint64(0)));
            // Setting -1 first makes the later setCurrentIndex(0), outside the blocker, a real
            // change that emits.
            setCurrentIndex(-1);
        }
        // Selecting the placeholder runs the selection handling with displayData
        // up: nothing is written or checked, the host hears of it.
        setCurrentIndex(0);
    });
    GetDescription();
    emit Opening();
}

void popValence::GetDescription()
{
    if (!Globals::db)
        return;
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM BeatsItems WHERE fldName=?"), {column()});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    // With several matching rows the last description wins; with none, Description keeps its
    // value.
    for (int i = 0; i < r.size(); ++i)
        Description = r.text(i, QStringLiteral("description"));
}

void popValence::dbDisplayData()
{
    // A load before the first show fills the rows first, so the stored value can be found among
    // them.
    Event_Opening();
    vlmPopup::dbDisplayData();
}

void popValence::Event_SelectionChanged(int index)
{
    // A duplicate is written first and then replaced by 0 inside CheckValues.
    bindProgramChange();
    dbUpdate();
    CheckValues();
    emit SelectionChanged(index);
}

void popValence::CheckValues()
{
    // Skipped while displayData is set, so showing stored rows never prompts.
    if (!isPointsTable(TableItemValues) || displayData)
        return;
    const QString chosen = currentText();
    const QWidget* panel = panelOf(this);
    const QList<QPointer<popValence>> members = pop(); // a copy: the list may grow meanwhile
    for (const QPointer<popValence>& other : members) {
        // Same control array: the same objectName and a different Index.
        if (!other || other == this || other->objectName() != objectName() || other->Index == Index)
            continue;
        // An index of 0 (placeholder) or -1 (none) holds no value to clash with.
        if (panelOf(other) != panel || other->currentIndex() <= 0)
            continue;
        if (other->currentText().compare(chosen, Qt::CaseInsensitive) != 0)
            continue;
        Globals::PlainBox(QStringLiteral("This value is already in use. Please use another value."));
        // Back to the placeholder; the nested selection handling writes 0.
        setCurrentIndex(0);
        dbUpdate();
        return;
    }
}
