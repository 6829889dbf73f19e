#pragma once
#include "projectstate.h"

#include <QString>

class Database;

// What is current: the current project with the values of its Idea row that
// several tools need, and the current scene, turning point and avatar.
// Replaced when the current project or its content genres change (see
// Globals::ReplaceVlm), changed field by field otherwise (Globals::ChangeVlm).
class Vellumory : public ProjectState {
public:
    Vellumory();
    virtual ~Vellumory() = default;

    // Makes the Idea row with this id the only current project (none for id <= 0).
    // Both flag updates run in one transaction. Returns false on failure, after
    // the "DB Error: " box (Globals::ShowFailedStep).
    virtual bool dbUdateCurrentProject(qint64 id);
    // The two flag statements alone, inside a transaction of the caller's.
    static bool MarkCurrentProject(Database& db, qint64 id);
    virtual void MsgPOPChanged(const QString& message, const QString& explanation, const QString& column);

    QString VersionSystem;
    QString VersionDate;

    // The operating-system family named in a system description.
    static QString SystemFamily(const QString& description);

private:
    void Init();
};
