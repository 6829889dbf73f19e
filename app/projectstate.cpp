/*
 * Fills the project state from the Idea row marked current, then derives the global and supportive
 * content genres and reads their texts from ContentGenre. Both readers share one rule for queries:
 * each one runs even after an earlier one failed, and its message is appended to errors when a
 * list is given. Read copies the columns of every returned row, so with several current rows the
 * last one wins, and with none every field keeps its earlier value, which ReadContentGenres then
 * works from.
 */
#include "projectstate.h"

#include "database.h"

#include <QStringList>

// One default-made object that lives as long as the program: StateField takes a member's address
// inside it, so each member maps to its own fixed address.
const ProjectState& StateField::probe()
{
    static const ProjectState p;
    return p;
}

void ProjectState::Read(Database& db, QStringList* errors)
{
    // Returns true on failure; the Idea query's result is not checked, so a failed read still goes
    // on to the content genres.
    const auto failed = [errors](const QueryResult& r) {
        if (!r.ok && errors)
            *errors << r.error;
        return !r.ok;
    };
    const QueryResult idea = db.select(QStringLiteral("SELECT * FROM Idea WHERE currentproject=1"));
    failed(idea);
    for (int r = 0; r < idea.size(); ++r) {
        CurrentProjectID = idea.integer(r, QStringLiteral("id"));
        whatif = idea.text(r, QStringLiteral("whatif"));
        incitingincident = idea.text(r, QStringLiteral("incitingincident"));
        protagonist = idea.text(r, QStringLiteral("protagonist"));
        GenreIDExternal = idea.integer(r, QStringLiteral("GenreIDExternal"));
        GenreIDInternal = idea.integer(r, QStringLiteral("GenreIDInternal"));
        // The column names differ from the fields here: GenreIDXGlobal comes from GenreGlobal and
        // GenreIDGlobalSub from ContentGenreSub_id.
        GenreIDXGlobal = idea.integer(r, QStringLiteral("GenreGlobal"));
        GenreIDGlobalSub = idea.integer(r, QStringLiteral("ContentGenreSub_id"));
        GenreCaptionGlobalSub = idea.text(r, QStringLiteral("GenreGlobalSub"));
        povIDMode = idea.integer(r, QStringLiteral("povIDMode"));
        povIDPerson = idea.integer(r, QStringLiteral("povIDPerson"));
        povIDTense = idea.integer(r, QStringLiteral("povIDTense"));
        povIDViewpoint = idea.integer(r, QStringLiteral("povIDViewpoint"));
        GenreTimeID = idea.integer(r, QStringLiteral("GenreTimeID"));
        GenreTimeAvatar = idea.text(r, QStringLiteral("GenreTimeAvatar"));
        GenreStructureID = idea.integer(r, QStringLiteral("GenreStructureID"));
        GenreStyleCategoryID = idea.integer(r, QStringLiteral("GenreStyleCategoryID"));
        GenreStyleMediumID = idea.integer(r, QStringLiteral("GenreStyleMediumID"));
        GenreRealityID = idea.integer(r, QStringLiteral("GenreRealityID"));
    }

    ReadContentGenres(db, errors);
}

void ProjectState::ReadContentGenres(Database& db, QStringList* errors)
{
    const auto failed = [errors](const QueryResult& r) {
        if (!r.ok && errors)
            *errors << r.error;
        return !r.ok;
    };
    // GenreIDXGlobal says which of the two ids is the global one; for example 1 with External 4
    // and Internal 9 gives Global 9 and Supportive 4.
    switch (GenreIDXGlobal) {
    case 0:
        GenreIDGlobal = GenreIDExternal;
        GenreIDSupportive = GenreIDInternal;
        break;
    case 1:
        GenreIDGlobal = GenreIDInternal;
        GenreIDSupportive = GenreIDExternal;
        break;
    default:
        GenreIDGlobal = 0;
        GenreIDSupportive = 0;
        break;
    }
    // Cleared first, so a genre whose query fails or finds no row ends with empty texts rather
    // than those of the last read.
    GenreCaptionGlobal.clear();
    GenreNeedGlobal.clear();
    GenreValueGlobal.clear();
    GenreCaptionSupportive.clear();
    GenreNeedSupportive.clear();
    GenreValueSupportive.clear();

    // Only a negative GenreIDXGlobal gives "[No data]"; any other value queries both ids.
    if (GenreIDXGlobal > -1) {
        const QString sql = QStringLiteral("SELECT * FROM ContentGenre WHERE id=?");
        const QueryResult global = db.select(sql, {GenreIDGlobal});
        // A failed global query is recorded but the supportive one still runs; its failure ends
        // the method, which has nothing after it.
        failed(global);
        for (int r = 0; r < global.size(); ++r) {
            GenreCaptionGlobal = global.text(r, QStringLiteral("caption"));
            GenreNeedGlobal = global.text(r, QStringLiteral("need"));
            GenreValueGlobal = global.text(r, QStringLiteral("value"));
        }
        const QueryResult supportive = db.select(sql, {GenreIDSupportive});
        if (failed(supportive))
            return;
        for (int r = 0; r < supportive.size(); ++r) {
            GenreCaptionSupportive = supportive.text(r, QStringLiteral("caption"));
            GenreNeedSupportive = supportive.text(r, QStringLiteral("need"));
            GenreValueSupportive = supportive.text(r, QStringLiteral("value"));
        }
    } else {
        const QString none = QStringLiteral("[No data]");
        GenreCaptionGlobal = GenreNeedGlobal = GenreValueGlobal = none;
        GenreCaptionSupportive = GenreNeedSupportive = GenreValueSupportive = none;
    }
}
