// Fuzzes the whole import of an idea exchange file into a real encrypted
// database: the JSON layer, the script reader, the checks against the tables,
// the re-linking and the transaction. Besides crashes and sanitizer findings
// it checks that a refused or stopped import leaves every row as it was, and
// that a file that is taken only adds rows, every new child under a new
// parent.

#include "fuzzdatabase.h"
#include "ideaexchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzImport run(data, size);
    const IdeaExchange::ImportResult r = IdeaExchange::ImportIdeaExchange(run.db(), run.file(), run.progress());
    if (!run.taken(r.ok(), r.ideaId, r.error))
        return 0;
    const qint64 idea = r.ideaId;
    const qint64 scenes = run.bound(QStringLiteral("Scenes")), avatars = run.bound(QStringLiteral("Avatar"));
    fuzzCheck(idea > run.bound(QStringLiteral("Idea")));
    fuzzCheck(run.count("SELECT count(*) FROM Idea WHERE id>?", {run.bound(QStringLiteral("Idea"))}) == 1);
    fuzzCheck(run.count("SELECT count(*) FROM Idea WHERE currentproject=1", {}) <= 1);
    // Every new scene and avatar belongs to the new idea, every new child to
    // a new parent; the counts are those the import gives.
    fuzzCheck(run.count("SELECT count(*) FROM Scenes WHERE id>? AND Idea_id IS NOT ?", {scenes, idea}) == 0);
    fuzzCheck(run.count("SELECT count(*) FROM Avatar WHERE id>? AND Idea_id IS NOT ?", {avatars, idea}) == 0);
    fuzzCheck(run.count("SELECT count(*) FROM TPPC WHERE id>? AND Scenes_id NOT IN (SELECT id FROM Scenes WHERE id>?)",
                        {run.bound(QStringLiteral("TPPC")), scenes}) == 0);
    fuzzCheck(run.count("SELECT count(*) FROM AvatarArchetype WHERE id>? AND Avatar_id NOT IN (SELECT id FROM Avatar "
                        "WHERE id>?)",
                        {run.bound(QStringLiteral("AvatarArchetype")), avatars}) == 0);
    const char* const tables[] = {"Idea", "Scenes", "TPPC", "Avatar", "AvatarArchetype"};
    for (int t = 0; t < 5; ++t) {
        const QString table = QString::fromLatin1(tables[t]);
        fuzzCheck(run.count(qPrintable(QStringLiteral("SELECT count(*) FROM %1 WHERE id>?").arg(table)),
                            {run.bound(table)}) == r.rows[t]);
    }
    return 0;
}
