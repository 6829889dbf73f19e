#pragma once
// The values of the current project that several tools need, read from its
// Idea row and the content genres it names. Shows nothing: the state object
// (Vellumory) reports what goes wrong.

#include <QString>

class Database;

struct ProjectState {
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
    qint64 CurrentAvatarID = 0;
    qint64 GenreIDGlobalSub = 0;
    QString GenreCaptionGlobalSub;

    // Reads the project marked current. Every query is tried; errors holds
    // the engine's message of each one that failed (empty: all went well).
    void Read(Database& db, QStringList* errors);
    // Derives the global and the supportive content genre from the external
    // and internal ids and GenreIDXGlobal, and reads their captions, needs
    // and values anew (all "[No data]" without a global genre). Read ends
    // with it; a store of content genres renews the state object with it.
    void ReadContentGenres(Database& db, QStringList* errors);
};

// One field of the state object, known by its member (&ProjectState::GenreTimeID):
// what a field-by-field change names, so a listener compares members, not
// spellings of their names.
class StateField {
public:
    StateField() = default;
    template <typename T> StateField(T ProjectState::*member) : m_at(&(probe().*member)) {}

    bool operator==(const StateField&) const = default;

private:
    // Each member lies at its own address within one object.
    static const ProjectState& probe();

    const void* m_at = nullptr;
};
