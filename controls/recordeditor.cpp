/*
 * Keeps an Add/Update state and shows it on the attached buttons, then runs the matching SQL and
 * sorts the result by exec's success and changes(). StoreOutcome carries the result, a new id and
 * the error. It reports a failure either as a database error or through reportUnstored's single
 * box.
 */
#include "recordeditor.h"

#include "database.h"
#include "globals.h"

#include <QPointer>
#include <QPushButton>

void StoreOutcome::reportFailure() const
{
    if (failed())
        Globals::ShowDBError(error);
}

void StoreOutcome::reportUnstored() const
{
    if (failed())
        RecordEditor::reportUnstored(error);
}

void RecordEditor::reportUnstored(const QString& error)
{
    // The QPointer turns null once the box is destroyed; until then, further failures add no box.
    static QPointer<QWidget> shown;
    if (!shown)
        // The way out a store was answered for says what became of it.
        shown = Globals::ShowFailedStep(
            error, QStringLiteral("The text stays in the fields and is stored when you press the button again once "
                                  "there is room."));
}

RecordEditor::RecordEditor(const QString& addCaption, const QString& updateCaption)
    : m_addCaption(addCaption), m_updateCaption(updateCaption)
{
}

void RecordEditor::attach(QPushButton* action, QPushButton* remove)
{
    m_action = action;
    m_remove = remove;
    // The buttons take the current state at once.
    show();
}

void RecordEditor::setState(State state)
{
    m_state = state;
    show();
}

void RecordEditor::show()
{
    // A button never attached or already destroyed is skipped.
    if (m_action)
        m_action->setText(isAdding() ? m_addCaption : m_updateCaption);
    if (m_remove)
        m_remove->setEnabled(isUpdating());
}

StoreOutcome RecordEditor::store(Database& db, const QString& insertSql, const QVariantList& insertValues,
                                 const QString& updateSql, const QVariantList& updateValues) const
{
    return isAdding() ? insertRow(db, insertSql, insertValues) : updateRow(db, updateSql, updateValues);
}

StoreOutcome RecordEditor::insertRow(Database& db, const QString& sql, const QVariantList& values)
{
    if (!db.exec(sql, values))
        return {StoreResult::Failed, 0, db.lastError()};
    // The statement ran but inserted nothing, as an INSERT ... SELECT whose parent row is gone;
    // Vanished, id 0.
    if (db.changes() == 0)
        return {StoreResult::Vanished, 0, {}};
    return {StoreResult::Stored, db.lastInsertRowId(), {}};
}

StoreOutcome RecordEditor::updateRow(Database& db, const QString& sql, const QVariantList& values)
{
    if (!db.exec(sql, values))
        return {StoreResult::Failed, 0, db.lastError()};
    // Updates leave newId at 0.
    return {db.changes() == 0 ? StoreResult::Vanished : StoreResult::Stored, 0, {}};
}
