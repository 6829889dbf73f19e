// Fuzzes the whole import of an idea exchange file into a real encrypted
// database: the JSON layer, the script reader, the checks against the tables,
// the re-linking and the transaction. Besides crashes and sanitizer findings
// it checks that a refused or stopped import leaves every row as it was, and
// that a file that is taken only adds rows, every new child under a new
// parent.

#include "fuzzdatabase.h"
#include "ideaexchange.h"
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
    const IdeaExchange::ImportResult r = IdeaExchange::ImportIdeaExchange(db, file, stopAt ? &progress : nullptr);

    fuzzCheck(!db.inTransaction());
    if (!r.ok()) {
        fuzzCheck(r.ideaId == 0 && !r.error.isEmpty());
        fuzzCheck(fdb.unchanged());
        return 0;
    }
    fuzzCheck(fdb.onlyAdded());
    const qint64 idea = r.ideaId;
    const qint64 scenes = fdb.bound(QStringLiteral("Scenes")), avatars = fdb.bound(QStringLiteral("Avatar"));
    fuzzCheck(idea > fdb.bound(QStringLiteral("Idea")));
    fuzzCheck(countOf(db, "SELECT count(*) FROM Idea WHERE id>?", {fdb.bound(QStringLiteral("Idea"))}) == 1);
    fuzzCheck(countOf(db, "SELECT count(*) FROM Idea WHERE currentproject=1", {}) <= 1);
    // Every new scene and avatar belongs to the new idea, every new child to
    // a new parent; the counts are those the import gives.
    fuzzCheck(countOf(db, "SELECT count(*) FROM Scenes WHERE id>? AND Idea_id IS NOT ?", {scenes, idea}) == 0);
    fuzzCheck(countOf(db, "SELECT count(*) FROM Avatar WHERE id>? AND Idea_id IS NOT ?", {avatars, idea}) == 0);
    fuzzCheck(countOf(db,
                      "SELECT count(*) FROM TPPC WHERE id>? AND Scenes_id NOT IN (SELECT id FROM Scenes WHERE id>?)",
                      {fdb.bound(QStringLiteral("TPPC")), scenes}) == 0);
    fuzzCheck(countOf(db,
                      "SELECT count(*) FROM AvatarArchetype WHERE id>? AND Avatar_id NOT IN (SELECT id FROM Avatar "
                      "WHERE id>?)",
                      {fdb.bound(QStringLiteral("AvatarArchetype")), avatars}) == 0);
    const char* const tables[] = {"Idea", "Scenes", "TPPC", "Avatar", "AvatarArchetype"};
    for (int t = 0; t < 5; ++t) {
        const QString table = QString::fromLatin1(tables[t]);
        fuzzCheck(countOf(db, qPrintable(QStringLiteral("SELECT count(*) FROM %1 WHERE id>?").arg(table)),
                          {fdb.bound(table)}) == r.rows[t]);
    }
    fdb.restore();
    return 0;
}
