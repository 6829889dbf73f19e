// Fuzzes the whole import of a scene-with-tropes file into a real encrypted
// database: the JSON layer, the script reader, the checks against the tables,
// the tropes moved to the new scene and the transaction. Besides crashes and
// sanitizer findings it checks that a refused or stopped import leaves every
// row as it was, and that a file that is taken adds one scene and only its
// tropes.

#include "fuzzdatabase.h"
#include "tropesexchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzImport run(data, size);
    const TropesExchange::ImportResult r = TropesExchange::ImportSceneExchange(run.db(), run.file(), run.progress());
    if (!run.taken(r.ok(), r.sceneId, r.error))
        return 0;
    const qint64 sceneBound = run.bound(QStringLiteral("TropeScenes"));
    const qint64 tropeBound = run.bound(QStringLiteral("TropeTropes"));
    fuzzCheck(r.sceneId > sceneBound);
    fuzzCheck(run.count("SELECT count(*) FROM TropeScenes WHERE id>?", {sceneBound}) == 1);
    fuzzCheck(run.count("SELECT count(*) FROM TropeTropes WHERE id>?", {tropeBound}) == r.tropes);
    fuzzCheck(run.count("SELECT count(*) FROM TropeTropes WHERE id>? AND TropeScenes_id IS NOT ?",
                        {tropeBound, r.sceneId}) == 0);
    return 0;
}
