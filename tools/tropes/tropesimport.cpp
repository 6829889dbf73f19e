// Reading a scene-with-tropes file into a database: the JSON object, the
// checks of both scripts, the tropes moved to the new scene and the one
// transaction, under a progress that can stop it. Shows nothing and needs no
// widgets, so the whole import also builds for fuzzing.

#include "database.h"
#include "exchangefile.h"
#include "insertscript.h"
#include "rowinserter.h"
#include "tropesexchange.h"
#include "workprogress.h"

namespace TropesExchange {

namespace {

const QString kLinkColumn = QStringLiteral("TropeScenes_id");

using InsertScript::Row;

// Sets the link column of a row, adding it where the row lacks it. Rows that
// name the columns of the row before share its place of the link.
class Linker {
public:
    explicit Linker(qint64 sceneId) : m_link(qlonglong(sceneId)) {}
    void link(Row& row)
    {
        if (!m_known || row.columns != m_columns) {
            m_columns = row.columns;
            m_known = true;
            m_at = -1;
            for (qsizetype i = 0; i < row.columns.size() && m_at < 0; ++i)
                if (InsertScript::sameName(row.columns.at(i), kLinkColumn))
                    m_at = i;
        }
        if (m_at >= 0) {
            row.values[m_at] = m_link;
        } else {
            row.columns << kLinkColumn;
            row.values << m_link;
        }
    }

private:
    QVariant m_link;
    QStringList m_columns;
    qsizetype m_at = -1;
    bool m_known = false;
};

// Shares of the whole import for the progress: reading the file's members,
// then the scripts and the rows.
constexpr double kReadShare = 0.02;

ImportResult cancelled()
{
    ImportResult r;
    r.cancel();
    return r;
}

ImportResult failed(ImportResult::Status status, const QString& table, const QString& error)
{
    ImportResult r;
    r.status = status;
    r.table = table;
    r.error = error;
    return r;
}

} // namespace

ImportResult ImportSceneExchange(Database& db, const QByteArray& json, WorkProgress* progress)
{
    const QString scenes = QString::fromLatin1(kTropeScenes);
    const QString tropes = QString::fromLatin1(kTropeTropes);
    if (progress && !progress->begin(0, kReadShare))
        return cancelled();
    const ExchangeFile::Read read = ExchangeFile::read(json, progress);
    if (read.status == ExchangeFile::Read::Status::Stopped)
        return cancelled();
    if (read.status == ExchangeFile::Read::Status::NotJson)
        return failed(ImportResult::Status::NotJson, QString(), read.error);
    if (read.status == ExchangeFile::Read::Status::NotObject)
        return failed(ImportResult::Status::NotJson, QString(), QStringLiteral("the file holds no JSON object"));
    const ExchangeFile::Members& file = read.members;
    for (const QString& member : {scenes, tropes})
        if (file.other.contains(member))
            return failed(ImportResult::Status::NotJson, member,
                          QStringLiteral("the member \"%1\" does not hold text").arg(member));
    for (const QString& member : {scenes, tropes})
        if (!file.contains(member))
            return failed(ImportResult::Status::MemberMissing, member,
                          QStringLiteral("the member \"%1\" is missing").arg(member));

    // The scene's one row is read whole before anything is written; the
    // tropes then go in as they are read.
    const std::unique_ptr<InsertScript::Source> sceneScript = file.text.value(scenes).script();
    const InsertScript::Parsed scene = InsertScript::parse(*sceneScript, scenes);
    if (!scene.ok)
        return failed(ImportResult::Status::TableFailed, scenes, scene.error);
    if (scene.rows.size() != 1)
        return failed(ImportResult::Status::TableFailed, scenes,
                      scene.rows.isEmpty()
                          ? QStringLiteral("the member holds no scene")
                          : QStringLiteral("the member holds %1 scenes, not one").arg(scene.rows.size()));
    const ExchangeFile::Text tropeText = file.text.value(tropes);

    // Nothing reaches the file before the commit (see KeepChangesInMemory).
    const KeepChangesInMemory inMemory(db);
    Transaction tx(db);
    if (!tx.ok())
        return failed(ImportResult::Status::DatabaseFailed, QString(), db.lastError());
    auto undo = [&](ImportResult::Status status, const QString& table, const QString& error) {
        tx.rollback();
        if (progress && progress->stopped())
            return cancelled();
        return failed(status, table, error);
    };
    qint64 sceneId = 0;
    {
        RowInserter inserter(db, scenes);
        if (!inserter.insert(scene.rows.first(), &sceneId))
            return undo(ImportResult::Status::TableFailed, scenes, inserter.error());
    }
    int count = 0;
    // A script of nothing but blanks: a scene without tropes.
    if (!tropeText.isBlank()) {
        if (progress)
            progress->begin(kReadShare, 1);
        const std::unique_ptr<InsertScript::Source> source = tropeText.script();
        InsertScript::StatementReader reader(*source, tropes, progress);
        RowInserter inserter(db, tropes);
        // Every trope goes to the new scene, whatever key the file gives it.
        Linker linker(sceneId);
        Row row;
        while (reader.next(row)) {
            linker.link(row);
            if (!inserter.insert(row))
                return undo(ImportResult::Status::TableFailed, tropes, inserter.error());
            ++count;
        }
        if (reader.failed())
            return undo(ImportResult::Status::TableFailed, tropes, reader.error());
    }
    // The last moment to stop: nothing is kept until the commit.
    if (progress && !progress->finish())
        return undo(ImportResult::Status::Cancelled, QString(), QString());
    if (!tx.commit()) {
        const QString why = db.lastError();
        tx.rollback();
        return failed(ImportResult::Status::DatabaseFailed, QString(), why);
    }
    ImportResult r;
    r.status = ImportResult::Status::Imported;
    r.sceneId = sceneId;
    r.tropes = count;
    return r;
}

} // namespace TropesExchange
