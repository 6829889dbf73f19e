#include "ideaexchange.h"

#include "database.h"
#include "globals.h"
#include "insertscript.h"
#include "modal.h"
#include "myfunctions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <optional>

namespace IdeaExchange {

namespace {

const QString kExportFailed = QStringLiteral("Failure: Couldn't export idea!");
const QString kImportFailed = QStringLiteral("Error while importing");

using InsertScript::sameName;

// ---- Export ---------------------------------------------------------------

struct ExportQuery {
    const char* table;
    const char* sql;
    // Scenes and avatars: the row's own key is written as its origin id.
    bool keyIsOrigin;
};

// In member order; the statements read only rows of the one idea.
const ExportQuery kExportQueries[] = {
    {kIdea, "SELECT * FROM Idea WHERE id=?", false},
    {kScenes, "SELECT * FROM Scenes WHERE Idea_id=? ORDER BY Quadrants_id, FiveCommandments_id, id", true},
    {kTPPC,
     "SELECT TPPC.* FROM Scenes INNER JOIN TPPC ON Scenes.id = TPPC.Scenes_id INNER JOIN Idea ON Idea.id = "
     "Scenes.Idea_id WHERE ( Idea.id = ? )",
     false},
    {kAvatar, "SELECT Avatar.* FROM Idea INNER JOIN Avatar ON Idea.id = Avatar.Idea_id WHERE ( Idea.id = ? )", true},
    {kAvatarArchetype,
     "SELECT AvatarArchetype.* FROM Avatar INNER JOIN AvatarArchetype ON Avatar.id = AvatarArchetype.Avatar_id "
     "INNER JOIN Idea ON Idea.id = Avatar.Idea_id WHERE ( Idea.id = ? )",
     false},
};

// The inside of a JSON string as QJsonDocument's compact form writes it,
// appended in UTF-8: quotes, backslashes and control characters escaped,
// everything else as it is; a lone surrogate, which has no UTF-8 form, as
// \uXXXX.
void appendJsonText(QByteArray& out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    qsizetype at = out.size();
    // Room for the text as it mostly is; grown below when escapes need more.
    if (out.capacity() < at + text.size())
        out.reserve(std::max(out.capacity() * 3 / 2, at + text.size() + 64));
    out.resize(at + text.size());
    auto room = [&](qsizetype need) {
        if (at + need > out.size())
            out.resize(std::max(out.size() * 3 / 2, at + need + 64));
    };
    char* p = out.data();
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    while (c != end) {
        const char16_t u = *c++;
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
            if (at + 1 > out.size()) {
                room(1);
                p = out.data();
            }
            p[at++] = char(u);
            continue;
        }
        room(12);
        p = out.data();
        if (u < 0x80) {
            p[at++] = '\\';
            switch (u) {
            case '"': p[at++] = '"'; break;
            case '\\': p[at++] = '\\'; break;
            case '\b': p[at++] = 'b'; break;
            case '\f': p[at++] = 'f'; break;
            case '\n': p[at++] = 'n'; break;
            case '\r': p[at++] = 'r'; break;
            case '\t': p[at++] = 't'; break;
            default:
                p[at++] = 'u';
                p[at++] = '0';
                p[at++] = '0';
                p[at++] = hex[u >> 4];
                p[at++] = hex[u & 0xf];
            }
        } else if (u < 0x800) {
            p[at++] = char(0xc0 | (u >> 6));
            p[at++] = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && c != end && QChar::isLowSurrogate(*c)) {
            const char32_t cp = QChar::surrogateToUcs4(u, *c++);
            p[at++] = char(0xf0 | (cp >> 18));
            p[at++] = char(0x80 | ((cp >> 12) & 0x3f));
            p[at++] = char(0x80 | ((cp >> 6) & 0x3f));
            p[at++] = char(0x80 | (cp & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            p[at++] = '\\';
            p[at++] = 'u';
            p[at++] = hex[(u >> 12) & 0xf];
            p[at++] = hex[(u >> 8) & 0xf];
            p[at++] = hex[(u >> 4) & 0xf];
            p[at++] = hex[u & 0xf];
        } else {
            p[at++] = char(0xe0 | (u >> 12));
            p[at++] = char(0x80 | ((u >> 6) & 0x3f));
            p[at++] = char(0x80 | (u & 0x3f));
        }
    }
    out.truncate(at);
}

void appendJsonString(QByteArray& out, QStringView text)
{
    out += '"';
    appendJsonText(out, text);
    out += '"';
}

// ---- Import ---------------------------------------------------------------

using InsertScript::Row;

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
    QHash<qint64, qint64> m_newIds;   // origin id in the file -> new key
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
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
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
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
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
               parents(kAvatar, avatars) &&
               children(kAvatarArchetype, QStringLiteral("Avatar_id"), kAvatar, avatars);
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

// ---- Export ---------------------------------------------------------------

QByteArray BuildIdeaExchange(Database& db, qint64 ideaId, QString* error, bool* ideaMissing)
{
    QString scratch;
    if (!error)
        error = &scratch;
    if (ideaMissing)
        *ideaMissing = false;
    // The JSON object is written straight into one buffer, as QJsonDocument's
    // compact form would write it: members in the order of their names, so
    // the tables are read in that order.
    QList<const ExportQuery*> order;
    for (const ExportQuery& q : kExportQueries)
        order << &q;
    std::sort(order.begin(), order.end(), [](const ExportQuery* a, const ExportQuery* b) {
        return QString::fromLatin1(a->table) < QString::fromLatin1(b->table);
    });
    QByteArray bytes;
    bytes += '{';
    QString statement;
    for (const ExportQuery* q : std::as_const(order)) {
        Statement st(db, QString::fromLatin1(q->sql));
        if (!st.isValid() || !st.bind({ideaId})) {
            *error = st.error();
            return {};
        }
        const int columns = st.columnCount();
        QStringList names;
        qsizetype idColumn = -1, originColumn = -1;
        for (int c = 0; c < columns; ++c) {
            names << st.columnName(c);
            if (sameName(names.last(), QStringLiteral("id")))
                idColumn = c;
            else if (sameName(names.last(), QStringLiteral("idOrigin")))
                originColumn = c;
        }
        // See ParentMap: the children's links name this key.
        const bool keyAsOrigin = q->keyIsOrigin && idColumn >= 0;
        if (keyAsOrigin && originColumn < 0)
            names << QStringLiteral("idOrigin");
        const QString table = QString::fromLatin1(q->table);
        if (bytes.size() > 1)
            bytes += ',';
        appendJsonString(bytes, table);
        bytes += ":\"";
        // The column list is written once per table; every row only adds its
        // values, and its statement goes into the file as it is made.
        const InsertScript::Writer writer(table, names);
        int rows = 0;
        QVariantList row;
        row.reserve(names.size());
        while (st.next()) {
            row.clear();
            for (int c = 0; c < columns; ++c)
                row.append(st.value(c));
            if (keyAsOrigin) {
                if (originColumn >= 0)
                    row[originColumn] = row.at(idColumn);
                else
                    row.append(row.at(idColumn));
            }
            statement.truncate(0);
            writer.append(statement, row);
            appendJsonText(bytes, statement);
            ++rows;
        }
        if (!st.ok()) {
            *error = st.error();
            return {};
        }
        if (qstrcmp(q->table, kIdea) == 0 && rows != 1) {
            *error = QStringLiteral("The idea is no longer in the database.");
            if (ideaMissing)
                *ideaMissing = true;
            return {};
        }
        bytes += '"';
    }
    bytes += '}';
    return bytes + InsertScript::lineEnd().toUtf8();
}

QString ProposedFileName(const QString& title, const QDateTime& when, const QLocale& locale)
{
    return MyFunctions::ExchangeFileName(QStringLiteral("Vellumory '"), title, when, locale);
}

bool ExportIdea(QWidget* parent, qint64 ideaId, const QString& title)
{
    if (title.isEmpty()) {
        Globals::MsgBox(kExportFailed, QStringLiteral("Please enter a (working) title"));
        return false;
    }
    if (!Globals::db || !Globals::db->isOpen()) {
        Globals::ShowQueryError(QStringLiteral("database is not open"));
        return false;
    }
    QString error;
    bool missing = false;
    const QByteArray bytes = BuildIdeaExchange(*Globals::db, ideaId, &error, &missing);
    if (bytes.isEmpty()) {
        // Half a file would import as a different idea: nothing is written.
        if (missing)
            Globals::MsgBox(kExportFailed, error);
        else
            Globals::ShowQueryError(error);
        return false;
    }
    const QString name = ProposedFileName(title, modal().now());
    const QString path = modal().saveFileName(parent, QString(), MyFunctions::InDocuments(name), QString());
    if (path.isEmpty())
        return false;
    // Written beside the target and renamed over it: a failed write leaves
    // any earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Globals::MsgBox(kExportFailed, QStringLiteral("The file could not be written: ") + file.errorString());
        return false;
    }
    Globals::MsgBox(QStringLiteral("Success: Idea was exported"),
                    QStringLiteral("Your idea '") + title + QStringLiteral("' has been exported."));
    return true;
}

// ---- Import ---------------------------------------------------------------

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

qint64 ImportIdea(QWidget* parent)
{
    const QString path = modal().openFileName(parent, QString(), QString());
    if (path.isEmpty())
        return 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Globals::MsgBox(kImportFailed, QStringLiteral("The file could not be read: ") + f.errorString());
        return 0;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        Globals::MsgBox(kImportFailed, QStringLiteral("The file could not be read: ") + f.errorString());
        return 0;
    }
    f.close();
    if (!Globals::db || !Globals::db->isOpen()) {
        Globals::ShowDBError(QStringLiteral("database is not open"));
        return 0;
    }

    const ImportResult r = ImportIdeaExchange(*Globals::db, bytes);
    switch (r.status) {
    case ImportResult::Status::Imported:
        Globals::IdeasChanged();
        Globals::PlainBox(QStringLiteral("Success: Idea was imported!"));
        return r.ideaId;
    case ImportResult::Status::NotJson:
        Globals::PlainBox(QStringLiteral("Ooops - the format of the input file is not correct!"));
        return 0;
    case ImportResult::Status::WrongInput:
        Globals::PlainBox(QStringLiteral("Ooops - this seems not to be the correct input!"));
        return 0;
    case ImportResult::Status::TableFailed:
        Globals::ShowDBError(r.error);
        Globals::MsgBox(kImportFailed,
                        QStringLiteral("Import for table '") + r.table + QStringLiteral("' seems to be corrupt."));
        return 0;
    case ImportResult::Status::DatabaseFailed:
        Globals::ShowDBError(r.error);
        return 0;
    }
    return 0;
}

} // namespace IdeaExchange
