// Reading an idea exchange file into a database: the JSON object of texts,
// the checks of every script, the re-linking of the children and the one
// transaction. Shows nothing and needs no widgets, so the whole import also
// builds for fuzzing.

#include "database.h"
#include "globals.h"
#include "ideaexchange.h"
#include "insertscript.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <optional>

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

// The members of the file: those that hold text, and the names of the others.
struct Members {
    QHash<QString, QString> text;
    QSet<QString> other;
    bool contains(const QString& name) const { return text.contains(name) || other.contains(name); }
};

// One JSON string at `at` (on its opening quote), decoded into `out` as UTF-8;
// `at` ends after the closing quote. False for anything this reader leaves to
// the framework's parser: a lone surrogate, or no valid string at all.
bool readJsonString(QByteArrayView text, qsizetype& at, QByteArray& out)
{
    if (at >= text.size() || text[at] != '"')
        return false;
    ++at;
    auto hex4 = [&](qsizetype from, char32_t& v) {
        if (from + 4 > text.size())
            return false;
        v = 0;
        for (qsizetype i = from; i < from + 4; ++i) {
            const char c = text[i];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return false;
            v = v * 16 + char32_t(d);
        }
        return true;
    };
    qsizetype run = at;
    while (at < text.size()) {
        const uchar c = uchar(text[at]);
        if (c != '"' && c != '\\' && c >= 0x20) {
            ++at;
            continue;
        }
        out.append(text.sliced(run, at - run));
        if (c == '"') {
            ++at;
            return true;
        }
        if (c < 0x20 || at + 1 >= text.size())
            return false;
        const char e = text[at + 1];
        at += 2;
        switch (e) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            char32_t u = 0;
            if (!hex4(at, u))
                return false;
            at += 4;
            if (QChar::isSurrogate(u)) {
                char32_t low = 0;
                if (!QChar::isHighSurrogate(u) || at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u' ||
                    !hex4(at + 2, low) || !QChar::isLowSurrogate(low))
                    return false;
                at += 6;
                u = QChar::surrogateToUcs4(char16_t(u), char16_t(low));
            }
            if (u < 0x80) {
                out += char(u);
            } else if (u < 0x800) {
                out += char(0xc0 | (u >> 6));
                out += char(0x80 | (u & 0x3f));
            } else if (u < 0x10000) {
                out += char(0xe0 | (u >> 12));
                out += char(0x80 | ((u >> 6) & 0x3f));
                out += char(0x80 | (u & 0x3f));
            } else {
                out += char(0xf0 | (u >> 18));
                out += char(0x80 | ((u >> 12) & 0x3f));
                out += char(0x80 | ((u >> 6) & 0x3f));
                out += char(0x80 | (u & 0x3f));
            }
            break;
        }
        default:
            return false;
        }
        run = at;
    }
    return false;
}

// The members of a file that is one JSON object of texts, as the exporter
// writes it, read straight into texts. Empty for anything else (not JSON, not
// an object, a value that is no text, a name twice, bytes that are no UTF-8):
// the framework's parser then reads the file and says what is wrong with it,
// as it always has.
std::optional<Members> readTextMembers(QByteArrayView text)
{
    if (!text.isValidUtf8())
        return std::nullopt;
    qsizetype at = 0;
    auto blank = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    };
    Members members;
    blank();
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    ++at;
    blank();
    if (at < text.size() && text[at] == '}') {
        ++at;
    } else {
        QByteArray name, value;
        for (;;) {
            name.clear();
            value.clear();
            if (!readJsonString(text, at, name))
                return std::nullopt;
            blank();
            if (at >= text.size() || text[at] != ':')
                return std::nullopt;
            ++at;
            blank();
            if (!readJsonString(text, at, value))
                return std::nullopt;
            const QString key = QString::fromUtf8(name);
            if (members.text.contains(key))
                return std::nullopt;
            members.text.insert(key, QString::fromUtf8(value));
            blank();
            if (at < text.size() && text[at] == ',') {
                ++at;
                blank();
                continue;
            }
            if (at < text.size() && text[at] == '}') {
                ++at;
                break;
            }
            return std::nullopt;
        }
    }
    blank();
    return at == text.size() ? std::optional<Members>(std::move(members)) : std::nullopt;
}

class Importer {
public:
    Importer(Database& db, const Members& file, ImportResult& result) : m_db(db), m_file(file), m_result(result) {}

    bool run()
    {
        QList<Row> idea;
        if (!read(kIdea, idea))
            return false;
        if (idea.size() != 1)
            return fail(kIdea, idea.isEmpty() ? QStringLiteral("the member holds no idea")
                                              : QStringLiteral("the member holds %1 ideas, not one").arg(idea.size()));
        // Never a second current project: the imported idea is not current.
        setColumn(idea.first(), QStringLiteral("currentproject"), qlonglong(0));
        QList<qint64> ideaIds;
        if (!insert(kIdea, idea, &ideaIds))
            return false;
        m_result.ideaId = ideaIds.first();

        ParentMap scenes, avatars;
        return parents(kScenes, scenes) && children(kTPPC, QStringLiteral("Scenes_id"), kScenes, scenes) &&
               parents(kAvatar, avatars) && children(kAvatarArchetype, QStringLiteral("Avatar_id"), kAvatar, avatars);
    }

private:
    Database& m_db;
    const Members& m_file;
    ImportResult& m_result;

    bool fail(const char* table, const QString& error)
    {
        m_result.status = ImportResult::Status::TableFailed;
        m_result.table = QString::fromLatin1(table);
        m_result.error = error;
        return false;
    }

    bool read(const char* table, QList<Row>& rows)
    {
        const QString name = QString::fromLatin1(table);
        // "Avatar" and "AvatarArchetype" may be left out: no rows.
        if (!m_file.contains(name))
            return true;
        const auto member = m_file.text.constFind(name);
        if (member == m_file.text.constEnd())
            return fail(table, QStringLiteral("the member \"%1\" does not hold text").arg(name));
        const InsertScript::Parsed parsed = Globals::parseInsertScript(*member, name);
        if (!parsed.ok)
            return fail(table, parsed.error);
        rows = parsed.rows;
        return true;
    }

    bool insert(const char* table, const QList<Row>& rows, QList<qint64>* newIds)
    {
        QString error;
        if (!Globals::insertRows(m_db, QString::fromLatin1(table), rows, &error, newIds))
            return fail(table, error);
        m_result.rows[index(table)] = int(rows.size());
        return true;
    }

    static int index(const char* table)
    {
        const char* order[] = {kIdea, kScenes, kTPPC, kAvatar, kAvatarArchetype};
        for (int i = 0; i < 5; ++i)
            if (qstrcmp(order[i], table) == 0)
                return i;
        return 0;
    }

    bool parents(const char* table, ParentMap& map)
    {
        QList<Row> rows;
        if (!read(table, rows))
            return false;
        for (Row& row : rows)
            setColumn(row, QStringLiteral("Idea_id"), qlonglong(m_result.ideaId));
        QList<qint64> ids;
        if (!insert(table, rows, &ids))
            return false;
        for (qsizetype i = 0; i < rows.size(); ++i)
            map.add(rows.at(i), ids.at(i));
        return true;
    }

    bool children(const char* table, const QString& linkColumn, const char* parentTable, const ParentMap& map)
    {
        QList<Row> rows;
        if (!read(table, rows))
            return false;
        QString error;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (!map.relink(rows[i], linkColumn, QString::fromLatin1(parentTable), i, &error))
                return fail(table, error);
        return insert(table, rows, nullptr);
    }
};

} // namespace

ImportResult ImportIdeaExchange(Database& db, const QByteArray& json)
{
    ImportResult result;
    QByteArray text = json;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    std::optional<Members> members = readTextMembers(text);
    bool isObject = true;
    if (!members) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            result.status = ImportResult::Status::NotJson;
            result.error = parseError.errorString();
            return result;
        }
        isObject = doc.isObject();
        const QJsonObject object = doc.object();
        members.emplace();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isString())
                members->text.insert(it.key(), it.value().toString());
            else
                members->other.insert(it.key());
        }
    }
    const Members& file = *members;
    for (const char* required : {kIdea, kScenes, kTPPC}) {
        if (!isObject || !file.contains(QString::fromLatin1(required))) {
            result.status = ImportResult::Status::WrongInput;
            result.error = QStringLiteral("the member \"%1\" is missing").arg(QString::fromLatin1(required));
            return result;
        }
    }

    Transaction tx(db);
    if (!tx.ok()) {
        result.status = ImportResult::Status::DatabaseFailed;
        result.error = db.lastError();
        return result;
    }
    if (!Importer(db, file, result).run()) {
        tx.rollback();
        result.ideaId = 0;
        for (int& n : result.rows)
            n = 0;
        return result;
    }
    if (!tx.commit()) {
        result.status = ImportResult::Status::DatabaseFailed;
        result.error = db.lastError();
        result.ideaId = 0;
        for (int& n : result.rows)
            n = 0;
        return result;
    }
    result.status = ImportResult::Status::Imported;
    return result;
}

} // namespace IdeaExchange
