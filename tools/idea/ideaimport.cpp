// Reading an idea exchange file into a database: the JSON object of texts,
// the checks of every script, the re-linking of the children and the one
// transaction, under a progress that can stop it. Shows nothing and needs no
// widgets, so the whole import also builds for fuzzing.

#include "database.h"
#include "exchangefile.h"
#include "ideaexchange.h"
#include "insertscript.h"
#include "rowinserter.h"
#include "workprogress.h"

#include <QHash>

#include <cmath>
#include <functional>

namespace IdeaExchange {

namespace {

using InsertScript::Row;
using InsertScript::sameName;

qsizetype columnIndex(const Row& row, const QString& column)
{
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        if (sameName(row.columns.at(i), column))
            return i;
    return -1;
}

void setColumn(Row& row, const QString& column, const QVariant& value)
{
    const qsizetype i = columnIndex(row, column);
    if (i < 0) {
        row.columns << column;
        row.values << value;
    } else {
        row.values[i] = value;
    }
}

// A link or origin value as the database would compare it with a key: a
// whole number, also when written as an integral real or as digits in quotes.
bool wholeNumber(const QVariant& v, qint64* out)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::LongLong) {
        *out = v.toLongLong();
        return true;
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
            return false;
        *out = qint64(d);
        return true;
    }
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    if (ok)
        *out = n;
    return ok;
}

// How the children find their parents.
//
// The file writes every "id" as NULL, so a child (a TPPC row, an
// AvatarArchetype row) can name its parent only by the key the parent had in
// the exporting database, kept in its link column (Scenes_id, Avatar_id). The
// parent's row carries that key nowhere but in idOrigin, and only if the
// export put it there: the stored idOrigin is the key the row had where it was
// first added, which for a row that itself came in by an import, a copied
// avatar or a plan scene is not its key in the exporting database. So the
// export writes each scene's and avatar's own key as its idOrigin, and the
// import then maps link -> parent through it:
//
//   1. The parents are inserted in file order; each new key is paired with
//      the parent's idOrigin from the file. Where two parents carry the same
//      origin (a file from elsewhere), the first one keeps it.
//   2. Each child's link is looked up in these pairs, before the child is
//      inserted, and replaced by its parent's new key. Every child is
//      therefore linked exactly once, from the value the file gave it, and
//      never by a later rewrite that could catch it again or catch an older
//      row of this database.
//   3. A child whose link names no parent of the file is refused with its
//      table: keeping the old number would hang it under whatever row of this
//      database happens to have that key.
//
// Scenes and avatars go to the new idea whatever idea id the file gives them.
// Nothing is rewritten after insertion, so older rows are never touched, and
// the whole import is one transaction.
class ParentMap {
public:
    void add(const Row& parent, qint64 newId)
    {
        const qsizetype i = columnIndex(parent, QStringLiteral("idOrigin"));
        qint64 origin = 0;
        // A row without a positive origin can be nobody's parent.
        if (i >= 0 && wholeNumber(parent.values.at(i), &origin) && origin > 0 && !m_newIds.contains(origin))
            m_newIds.insert(origin, newId);
    }

    // Replaces the child's link by its parent's new key; false when the file
    // holds no such parent.
    bool relink(Row& child, const QString& linkColumn, const QString& parentTable, qsizetype rowIndex,
                QString* error) const
    {
        const qsizetype i = columnIndex(child, linkColumn);
        qint64 old = 0;
        if (i >= 0 && wholeNumber(child.values.at(i), &old)) {
            const auto it = m_newIds.constFind(old);
            if (it != m_newIds.constEnd()) {
                child.values[i] = qlonglong(*it);
                return true;
            }
        }
        const QString shown = i < 0 ? QStringLiteral("nothing") : child.values.at(i).toString();
        *error = QStringLiteral("row %1 names %2 %3 in %4, which is no row of table %2 in the file")
                     .arg(rowIndex + 1)
                     .arg(parentTable, shown.isEmpty() ? QStringLiteral("NULL") : shown, linkColumn);
        return false;
    }

private:
    QHash<qint64, qint64> m_newIds; // origin id in the file -> new key
};

using ExchangeFile::Members;

// Reading the file's members comes first in the progress; each table then
// takes a share by the length of its script, read and inserted row by row.
constexpr double kReadShare = 0.02;

class Importer {
public:
    Importer(Database& db, const Members& file, ImportResult& result, WorkProgress* progress)
        : m_db(db), m_file(file), m_result(result), m_progress(progress)
    {
        qint64 total = 0;
        for (const char* table : kOrder)
            total += m_file.text.value(QString::fromLatin1(table)).size();
        double from = kReadShare;
        for (int i = 0; i < 5; ++i) {
            const qsizetype size = m_file.text.value(QString::fromLatin1(kOrder[i])).size();
            const double share = (1 - kReadShare) * (total > 0 ? double(size) / double(total) : 0.2);
            m_span[i] = {from, from + share};
            from += share;
        }
    }

    bool run()
    {
        // The idea's one row is read whole before anything is written.
        QList<Row> idea;
        const bool read = each(kIdea, [&](Row& row, qsizetype) {
            idea << std::move(row);
            return true;
        });
        if (!read)
            return false;
        if (idea.size() != 1)
            return fail(kIdea, idea.isEmpty() ? QStringLiteral("the member holds no idea")
                                              : QStringLiteral("the member holds %1 ideas, not one").arg(idea.size()));
        // Never a second current project: the imported idea is not current.
        setColumn(idea.first(), QStringLiteral("currentproject"), qlonglong(0));
        RowInserter inserter(m_db, QString::fromLatin1(kIdea));
        if (!inserter.insert(idea.first(), &m_result.ideaId))
            return fail(kIdea, inserter.error());
        m_result.rows[0] = 1;

        ParentMap scenes, avatars;
        return parents(kScenes, scenes) && children(kTPPC, QStringLiteral("Scenes_id"), kScenes, scenes) &&
               parents(kAvatar, avatars) && children(kAvatarArchetype, QStringLiteral("Avatar_id"), kAvatar, avatars);
    }

private:
    static constexpr const char* kOrder[] = {kIdea, kScenes, kTPPC, kAvatar, kAvatarArchetype};

    Database& m_db;
    const Members& m_file;
    ImportResult& m_result;
    WorkProgress* const m_progress;
    struct Span {
        double from = 0, to = 0;
    } m_span[5];

    bool fail(const char* table, const QString& error)
    {
        if (m_progress && m_progress->stopped()) {
            m_result.cancel();
            return false;
        }
        m_result.status = ImportResult::Status::TableFailed;
        m_result.table = QString::fromLatin1(table);
        m_result.error = error;
        return false;
    }

    static int index(const char* table)
    {
        for (int i = 0; i < 5; ++i)
            if (qstrcmp(kOrder[i], table) == 0)
                return i;
        return 0;
    }

    // Hands every row of the table's script, in turn, to `take` (with its
    // index), as the script is read; false, with the failure noted, when the
    // script is refused, when `take` fails, or when the work is to stop.
    // "Avatar" and "AvatarArchetype" may be left out: no rows.
    bool each(const char* table, const std::function<bool(Row&, qsizetype)>& take)
    {
        const QString name = QString::fromLatin1(table);
        if (!m_file.contains(name))
            return true;
        const auto member = m_file.text.constFind(name);
        if (member == m_file.text.constEnd())
            return fail(table, QStringLiteral("the member \"%1\" does not hold text").arg(name));
        if (m_progress)
            m_progress->begin(m_span[index(table)].from, m_span[index(table)].to);
        const std::unique_ptr<InsertScript::Source> source = member->script();
        InsertScript::StatementReader reader(*source, name, m_progress);
        Row row;
        for (qsizetype i = 0; reader.next(row); ++i)
            if (!take(row, i))
                return false;
        if (reader.failed())
            return fail(table, reader.error());
        return true;
    }

    bool parents(const char* table, ParentMap& map)
    {
        RowInserter inserter(m_db, QString::fromLatin1(table));
        int count = 0;
        const bool done = each(table, [&](Row& row, qsizetype) {
            setColumn(row, QStringLiteral("Idea_id"), qlonglong(m_result.ideaId));
            qint64 id = 0;
            if (!inserter.insert(row, &id))
                return fail(table, inserter.error());
            map.add(row, id);
            ++count;
            return true;
        });
        m_result.rows[index(table)] = count;
        return done;
    }

    bool children(const char* table, const QString& linkColumn, const char* parentTable, const ParentMap& map)
    {
        RowInserter inserter(m_db, QString::fromLatin1(table));
        int count = 0;
        const bool done = each(table, [&](Row& row, qsizetype i) {
            QString error;
            if (!map.relink(row, linkColumn, QString::fromLatin1(parentTable), i, &error))
                return fail(table, error);
            if (!inserter.insert(row))
                return fail(table, inserter.error());
            ++count;
            return true;
        });
        m_result.rows[index(table)] = count;
        return done;
    }
};

} // namespace

ImportResult ImportIdeaExchange(Database& db, const QByteArray& json, WorkProgress* progress)
{
    ImportResult result;
    auto cancelled = [&] {
        result.cancel();
        return result;
    };
    if (progress && !progress->begin(0, kReadShare))
        return cancelled();
    const ExchangeFile::Read read = ExchangeFile::read(json, progress);
    if (read.status == ExchangeFile::Read::Status::Stopped)
        return cancelled();
    if (read.status == ExchangeFile::Read::Status::NotJson) {
        result.status = ImportResult::Status::NotJson;
        result.error = read.error;
        return result;
    }
    const Members& file = read.members;
    for (const char* required : {kIdea, kScenes, kTPPC}) {
        if (read.status != ExchangeFile::Read::Status::Object || !file.contains(QString::fromLatin1(required))) {
            result.status = ImportResult::Status::WrongInput;
            result.error = QStringLiteral("the member \"%1\" is missing").arg(QString::fromLatin1(required));
            return result;
        }
    }

    // Nothing reaches the file before the commit (see KeepChangesInMemory).
    const KeepChangesInMemory inMemory(db);
    Transaction tx(db);
    if (!tx.ok()) {
        result.status = ImportResult::Status::DatabaseFailed;
        result.error = db.lastError();
        return result;
    }
    auto undo = [&] {
        tx.rollback();
        result.ideaId = 0;
        for (int& n : result.rows)
            n = 0;
        return result;
    };
    if (!Importer(db, file, result, progress).run())
        return undo();
    // The last moment to stop: nothing is kept until the commit.
    if (progress && !progress->finish()) {
        cancelled();
        return undo();
    }
    if (!tx.commit()) {
        result.status = ImportResult::Status::DatabaseFailed;
        result.error = db.lastError();
        return undo();
    }
    result.status = ImportResult::Status::Imported;
    return result;
}

} // namespace IdeaExchange
