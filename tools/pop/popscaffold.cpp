/*
 * Builds the texts that empty POP fields show: three fixed prompt lists, and two texts filled from
 * the project's genres. CoreNeeds looks up the global and the supportive genre in ContentGenre
 * through lookUp, which falls back to a bracketed note when no row is read. DoubleFactor only
 * fills its template with the captions, needs and values the ProjectState already holds. Both fill
 * their placeholders with Pages::FillOnce.
 */
#include "popscaffold.h"

#include "database.h"
#include "globals.h"
#include "pages.h"
#include "projectstate.h"

namespace PopScaffold {

namespace {

// CoreNeeds replaces the four @ placeholders; the bracketed lines stay for the writer to
// overwrite.
const char* const kCoreNeedsTemplate = "Core Need of your Global Genre \"@genreglobal\": @CoreNeedGlobal\n"
                                       "[Your explanation here]\n"
                                       "\n"
                                       "Core Need of your Supportive Genre \"@genresupportive\": @CoreNeedSupportive\n"
                                       "[Your explanation here]";

// Its six placeholders match the six ProjectState fields DoubleFactor reads; the parenthesised
// prompts and the empty b) and c) answers are left for the writer.
const char* const kDoubleFactorTemplate =
    "1. Global Genre: @globalgenre\n"
    "Core Need: @ggNeed\n"
    "Core Value: @ggValue\n"
    "\n"
    "2. Supportive Genre: @supportivegenre\n"
    "Core Need: @sgNeed\n"
    "Core Value: @sgValue\n"
    "\n"
    "Factor 1: Global Genre\n"
    "a) Choice of the protagonist: If the protagonist chooses (Core Need of Global Genre) he/she will not be able "
    "to (Core Need of Supportive Genre).\n"
    "b) Effect on the Core Value of the Supportive Genre: \n"
    "c) Verb that fits best for the decision of the protagonist: \n"
    "\n"
    "Factor 2: Supportive Genre\n"
    "a) Choice of the protagonist: If the protagonist chooses (Core Need of Supportive Genre) he/she will not be "
    "able to (Core Need of Global Genre).\n"
    "b) Effect on the Core Value of the Global Genre: \n"
    "c) Verb that fits best for the decision of the protagonist: \n"
    "\n"
    "Fill in the verbs - this is your Double Factor Problem:\n"
    "\n"
    "\"When is the right time to (verb 1) / (verb 2)?\"";

struct GenreSlot {
    QString genre;
    QString need;
};

// One genre's name with its category and its core need. The fallback
// depends only on whether a row was read: a row with an empty need gives
// an empty need.
GenreSlot lookUp(qint64 genreId, const QString& missingGenre)
{
    GenreSlot slot;
    bool found = false;
    // Without a database no query runs, found stays false and the slot takes the fallback.
    if (Globals::db) {
        const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM ContentGenre WHERE id=?"), {genreId});
        // Rows read before a failure still count; the last one stands.
        for (int i = 0; i < r.size(); ++i) {
            // A row with caption "Crime" and category "External" gives "Crime (External)".
            slot.genre = r.text(i, QStringLiteral("caption")) + QStringLiteral(" (") +
                         r.text(i, QStringLiteral("category")) + QStringLiteral(")");
            slot.need = r.text(i, QStringLiteral("need"));
            found = true;
        }
        // The error is shown, yet the slot keeps what was read, so the scaffold is still built.
        if (!r.ok)
            Globals::ShowQueryError(r.error);
    }
    if (!found) {
        slot.genre = missingGenre;
        slot.need = QStringLiteral("[No Data]");
    }
    return slot;
}

} // namespace

// The blank lines between prompts leave room for the writer's answer under each.
QString Reality()
{
    return QStringLiteral("Place: \n\nTime: \n\nPower hierarchies:\n\nGrowth hierarchies: \n\nBig social problem:");
}

QString Antagonism()
{
    return QStringLiteral(
        "Describe, who or what the antagonist is:\n\nLevels (hierarchy) of antagonism:\n\nTactics of the antagonist:");
}

QString ProtagonistDescription()
{
    return QStringLiteral("How is the protagonist an \"orphan\" in some kind of way?\n\n"
                          "How is the protagonist conflicted by the big social problem?\n\n"
                          "Which skills does the protagonist have that nobody else has?\n\n"
                          "How is the protagonist flawed?");
}

QString CoreNeeds(const ProjectState& state)
{
    const QString text = QString::fromUtf8(kCoreNeedsTemplate);

    const GenreSlot global = lookUp(state.GenreIDGlobal,
                                    QStringLiteral("[No Global Genre selected! Use GENRE or FOOLSCAP to select it.]"));

    // The supportive genre is the content genre that is not the global one;
    // without a global genre there is none, so the global one never shows twice.
    qint64 supportiveId = 0;
    // GenreIDXGlobal picks which content genre is the global one: 0 makes the internal one
    // supportive, 1 the external one; any other value keeps supportiveId at 0.
    if (state.GenreIDXGlobal == 0)
        supportiveId = state.GenreIDInternal;
    else if (state.GenreIDXGlobal == 1)
        supportiveId = state.GenreIDExternal;
    const GenreSlot supportive = lookUp(supportiveId,
                                        QStringLiteral("[No Supportive Genre selected! Use FOOLSCAP to select it.]"));
    return Pages::FillOnce(text, {{QStringLiteral("@genreglobal"), global.genre},
                                  {QStringLiteral("@CoreNeedGlobal"), global.need},
                                  {QStringLiteral("@genresupportive"), supportive.genre},
                                  {QStringLiteral("@CoreNeedSupportive"), supportive.need}});
}

QString DoubleFactor(const ProjectState& state)
{
    QList<Pages::Fill> fills;
    const std::pair<const char*, const QString*> values[] = {
        {"@globalgenre", &state.GenreCaptionGlobal}, {"@ggNeed", &state.GenreNeedGlobal},
        {"@ggValue", &state.GenreValueGlobal},       {"@supportivegenre", &state.GenreCaptionSupportive},
        {"@sgNeed", &state.GenreNeedSupportive},     {"@sgValue", &state.GenreValueSupportive},
    };
    // The state's values are used as they stand; an empty one leaves an empty answer, with no
    // bracketed note as in CoreNeeds.
    for (const auto& [placeholder, value] : values)
        fills.append({QLatin1String(placeholder), *value});
    return Pages::FillOnce(QString::fromUtf8(kDoubleFactorTemplate), fills);
}

} // namespace PopScaffold
