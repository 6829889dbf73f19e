#pragma once
// The editor of one record in a list of records: an action button that
// adds a new record or updates the one shown, and a delete button for the
// one shown. Its state is kept here; the button only shows it, each tool
// with captions of its own ("Add!"/"Update!", "Add avatar!"/"Update avatar!").
//
// A store ends one of three ways: stored, vanished (the row to update, or
// the row a new one hangs on, was deleted meanwhile: nothing matched) or
// failed (the engine's message is kept for the caller to show once any
// transaction around it is rolled back).

#include <QPointer>
#include <QString>
#include <QVariantList>

class Database;
class QPushButton;

enum class StoreResult { Stored, Vanished, Failed };

struct StoreOutcome {
    StoreResult result = StoreResult::Failed;
    // The new row's id after a stored insert; 0 otherwise.
    qint64 newId = 0;
    // The engine's message after a failure.
    QString error;

    bool stored() const { return result == StoreResult::Stored; }
    bool vanished() const { return result == StoreResult::Vanished; }
    bool failed() const { return result == StoreResult::Failed; }
    // Shows "DB Error: " and the message when the store failed.
    void reportFailure() const;
    // The same for an editor whose fields keep what was typed (see
    // RecordEditor::reportUnstored).
    void reportUnstored() const;
};

class RecordEditor {
public:
    RecordEditor(const QString& addCaption, const QString& updateCaption);

    // The buttons it drives, set to the current state. The delete button
    // (optional) is enabled exactly while a record is shown for update.
    void attach(QPushButton* action, QPushButton* remove = nullptr);

    bool isAdding() const { return m_state == State::Add; }
    bool isUpdating() const { return m_state == State::Update; }
    void setAdding() { setState(State::Add); }
    void setUpdating() { setState(State::Update); }

    // Runs the INSERT in the Add state, the UPDATE in the Update state, each
    // with its own `?` values.
    StoreOutcome store(Database& db, const QString& insertSql, const QVariantList& insertValues,
                       const QString& updateSql, const QVariantList& updateValues) const;

    // An INSERT of one row: stored with its id, failed, or vanished when it
    // inserted nothing (an INSERT ... SELECT whose parent row is gone).
    static StoreOutcome insertRow(Database& db, const QString& sql, const QVariantList& values);
    // An UPDATE of one row: vanished when it matched none.
    static StoreOutcome updateRow(Database& db, const QString& sql, const QVariantList& values);

    // "DB Error: " and the engine's message after a store that failed while
    // the editor's fields keep what was typed: a box that takes no keys, so
    // typing goes on into the fields, and on a full disk says that the text
    // stays (or what the way out the store was answered for says:
    // Globals::FailedStepNote). One at a time: a press while it is still
    // shown adds none.
    static void reportUnstored(const QString& error);

private:
    enum class State { Add, Update };

    void setState(State state);
    void show();

    QString m_addCaption;
    QString m_updateCaption;
    State m_state = State::Add;
    QPointer<QPushButton> m_action;
    QPointer<QPushButton> m_remove;
};
