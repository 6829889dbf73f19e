// Fuzzes the whole import of a scene-with-tropes file into a real encrypted
// database: the JSON layer, the script reader, the checks against the tables,
// the tropes moved to the new scene and the transaction. Besides crashes and
// sanitizer findings it checks that a refused or stopped import leaves every
// row as it was, and that a file that is taken adds one scene and only its
// tropes.

#include "fuzzdatabase.h"
#include "tropesexchange.h"
#include "workprogress.h"

#include <cstdint>

namespace {

qint64 countOf(Database& db, const char* sql, const QVariantList& params)
{
    bool ok = false;
    const qint64 n = db.selectValue(QString::fromLatin1(sql), params, &ok).toLongLong();
    fuzzCheck(ok);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDatabase& fdb = FuzzDatabase::instance();
    Database& db = fdb.db();
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

    // One input in four is stopped at a report chosen by its length: a
    // stopped import, wherever it stops, changes nothing either.
    const int stopAt = size % 4 == 0 ? int(size / 4 % 16) + 1 : 0;
    int reports = 0;
    WorkProgress progress([&](int) { return ++reports < stopAt; }, 0);
    const TropesExchange::ImportResult r = TropesExchange::ImportSceneExchange(db, file, stopAt ? &progress : nullptr);

    fuzzCheck(!db.inTransaction());
    if (!r.ok()) {
        fuzzCheck(r.sceneId == 0 && !r.error.isEmpty());
        fuzzCheck(fdb.unchanged());
        return 0;
    }
    fuzzCheck(fdb.onlyAdded());
    const qint64 sceneBound = fdb.bound(QStringLiteral("TropeScenes"));
    const qint64 tropeBound = fdb.bound(QStringLiteral("TropeTropes"));
    fuzzCheck(r.sceneId > sceneBound);
    fuzzCheck(countOf(db, "SELECT count(*) FROM TropeScenes WHERE id>?", {sceneBound}) == 1);
    fuzzCheck(countOf(db, "SELECT count(*) FROM TropeTropes WHERE id>?", {tropeBound}) == r.tropes);
    fuzzCheck(countOf(db, "SELECT count(*) FROM TropeTropes WHERE id>? AND TropeScenes_id IS NOT ?",
                      {tropeBound, r.sceneId}) == 0);
    fdb.restore();
    return 0;
}
