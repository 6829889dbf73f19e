#include "ideaexchange.h"

#include "database.h"
#include "globals.h"
#include "insertscript.h"
#include "modal.h"
#include "myfunctions.h"
#include "toolrecords.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace IdeaExchange {

namespace {

const QString kExportFailed = QStringLiteral("Failure: Couldn't export idea!");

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
    // "u" and the code unit in four hex digits, after the backslash.
    const auto unicodeEscape = [&](char16_t unit) {
        p[at++] = 'u';
        for (int shift = 12; shift >= 0; shift -= 4)
            p[at++] = hex[(unit >> shift) & 0xf];
    };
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
            // Pairs of a character and the letter of its short escape.
            static const char shortEscapes[] = "\"\"\\\\\bb\ff\nn\rr\tt";
            const char* e = shortEscapes;
            while (*e && char16_t(*e) != u)
                e += 2;
            if (*e)
                p[at++] = e[1];
            else
                unicodeEscape(u);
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
            unicodeEscape(u);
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
    Database* db = ToolRecords::dbToRead();
    if (!db)
        return false;
    QString error;
    bool missing = false;
    const QByteArray bytes = BuildIdeaExchange(*db, ideaId, &error, &missing);
    if (bytes.isEmpty()) {
        // Half a file would import as a different idea: nothing is written.
        if (missing)
            Globals::MsgBox(kExportFailed, error);
        else
            Globals::ShowQueryError(error);
        return false;
    }
    if (!ToolExchange::save(parent, ProposedFileName(title, modal().now()), bytes, kExportFailed))
        return false;
    Globals::MsgBox(QStringLiteral("Success: Idea was exported"),
                    QStringLiteral("Your idea '") + title + QStringLiteral("' has been exported."));
    return true;
}

// ---- Import ---------------------------------------------------------------

qint64 ImportIdea(QWidget* parent)
{
    ImportResult r;
    if (!ToolExchange::open(parent, QStringLiteral("Importing the idea …"),
                            [&r](Database& db, const QByteArray& bytes, WorkProgress& progress) {
                                r = ImportIdeaExchange(db, bytes, &progress);
                            }))
        return 0;
    if (!r.ok()) {
        ToolExchange::reportImport(r.status, r.table, r.error);
        return 0;
    }
    Globals::IdeasChanged();
    Globals::PlainBox(QStringLiteral("Success: Idea was imported!"));
    return r.ideaId;
}

} // namespace IdeaExchange
