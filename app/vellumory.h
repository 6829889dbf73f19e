#pragma once
#include <QString>

class Database;

// What is current: the current project with the values of its Idea row that
// several tools need, and the current scene, turning point and avatar.
// Replaced (never reloaded) when the current project or its content genres
// change; see Globals::ReplaceVlm.
class Vellumory {
public:
    Vellumory();
    virtual ~Vellumory() = default;

    // Makes the Idea row with this id the only current project (none for id <= 0).
    // Both flag updates run in one transaction. Returns false on failure, after
    // the "DB Error: " box.
    virtual bool dbUdateCurrentProject(qint64 id);
    // The two flag statements alone, inside a transaction of the caller's.
    static bool MarkCurrentProject(Database& db, qint64 id);
    virtual void MsgPOPChanged(const QString& message, const QString& explanation, const QString& column);

    qint64 povIDViewpoint = 0;
    qint64 povIDTense = 0;
    qint64 povIDPerson = 0;
    qint64 povIDMode = 0;
    qint64 GenreIDExternal = 0;
    qint64 GenreIDInternal = 0;
    QString whatif;
    QString incitingincident;
    QString protagonist;
    qint64 GenreIDXGlobal = 0;
    QString GenreValueGlobal;
    qint64 GenreIDGlobal = 0;
    qint64 GenreTimeID = 0;
    QString GenreTimeAvatar;
    qint64 GenreStructureID = 0;
    qint64 GenreStyleCategoryID = 0;
    qint64 GenreStyleMediumID = 0;
    qint64 GenreRealityID = 0;
    qint64 CurrentProjectID = 0;
    QString GenreCaptionGlobal;
    QString GenreNeedGlobal;
    QString GenreCaptionSupportive;
    QString GenreNeedSupportive;
    QString GenreValueSupportive;
    qint64 GenreIDSupportive = 0;
    qint64 CurrentSceneID = 0;
    qint64 CurrentTPPCId = 0;
    QString VersionSystem;
    QString VersionDate;
    qint64 CurrentAvatarID = 0;
    qint64 GenreIDGlobalSub = 0;
    QString GenreCaptionGlobalSub;

    // The operating-system family named in a system description.
    static QString SystemFamily(const QString& description);

private:
    void Init();
};
