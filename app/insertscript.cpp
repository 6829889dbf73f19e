/*
 * Writes rows of one table as INSERT statements and reads such scripts back into rows, strictly,
 * without handing any of the text to a database. Writer builds the text before the values once per
 * column list, and appendValue decides how each value is written. Reader takes pieces from a
 * Source, checks each new piece's characters, then parses one statement per call. Between calls it
 * keeps the piece in hand, its position and the column list of the statement before.
 * StatementReader and parse wrap it, and parse drops every row when a statement is refused.
 */
#include "insertscript.h"

#include "variantkind.h"
#include "workprogress.h"

#include <QLocale>

#include <cmath>

namespace InsertScript {

namespace {

bool isIdColumn(const QString& column)
{
    // The writer and the reader share this test. A column that the writer writes as NULL is
    // therefore the one the reader requires to be NULL.
    return column.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

// A text between single quotes, inner quotes doubled.
void appendQuoted(QString& out, const QString& text)
{
    out += QLatin1Char('\'');
    qsizetype from = 0;
    // Each quote is copied and then doubled. For example, it's becomes 'it''s': "it'" is copied, a
    // second quote is added, and the rest "s" follows the loop.
    for (qsizetype q = text.indexOf(QLatin1Char('\'')); q >= 0; q = text.indexOf(QLatin1Char('\''), from)) {
        out += QStringView(text).mid(from, q + 1 - from);
        out += QLatin1Char('\'');
        from = q + 1;
    }
    out += QStringView(text).mid(from);
    out += QLatin1Char('\'');
}

void appendValue(QString& out, bool idColumn, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        out += QLatin1String("NULL");
        return;
    }
    // Values that isWholeNumber accepts are written by toString(), which the reader reads back
    // through toLongLong.
    if (isWholeNumber(value)) {
        out += idColumn ? QStringLiteral("NULL") : value.toString();
        return;
    }
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Text such as inf or nan would not pass the reader's number rule, so such values become
        // NULL.
        if (idColumn || !std::isfinite(d)) {
            out += QLatin1String("NULL");
            return;
        }
        // Shortest text that reads back as the same double, always in the C
        // locale; a point is added to whole values so they read back as reals.
        const QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
        out += t;
        // For example, 3.0 gives "3" and is written as 3.0. 1e20 gives "1e+20", which already
        // reads back as a real because the reader treats any exponent as real.
        if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
            out += QLatin1String(".0");
        return;
    }
    // Any other type goes in as its toString() text, so the reader gets it back as a QString.
    appendQuoted(out, value.toString());
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// Reads the statements of a script piece by piece. Pieces end at line ends
// outside any quoted name or text, so no statement is ever cut; a statement
// that names the columns of the one before, letter for letter, shares its
// list.
class Reader {
public:
    // Only a reference to the source is kept, so the source must outlive the reader.
    Reader(Source& source, const QString& table, WorkProgress* progress)
        : m_source(source), expected(table), m_progress(progress)
    {
    }

    bool next(Row& row)
    {
        if (m_done)
            return false;
        // Empty pieces are skipped. Each new piece is checked whole once, before any statement in
        // it is parsed, and its line count is taken for messages.
        while (pos >= s.size()) {
            if (!m_source.next(s)) {
                m_done = true;
                return false;
            }
            m_lineBase = m_source.lineEndsBefore();
            pos = 0;
            if (!wellFormedText(error))
                return stop();
        }
        if (m_progress) {
            const qsizetype from = m_source.pieceStart(), to = m_source.pieceEnd();
            // Maps the character position linearly into the source's units. For example, a piece
            // spanning 1000 to 2000 units, read 250 of 500 characters, reports 1500. The
            // multiplication comes before the division so no precision is lost.
            if (!m_progress->at(from + (to - from) * pos / s.size(), m_source.size())) {
                error = QStringLiteral("the reading was stopped");
                return stop();
            }
        }
        // Cleared first so that nothing of the row before mixes into this one.
        row = Row();
        if (!statement(row))
            return stop();
        return true;
    }

    bool failed() const { return m_failed; }

    QString error;

private:
    Source& m_source;
    const QString expected;
    WorkProgress* const m_progress;
    QString s; // the piece in hand
    qsizetype pos = 0;
    qsizetype m_lineBase = 0; // line ends before the piece
    bool m_done = false;
    bool m_failed = false;
    QString m_lastColumnsText; // of the statement before
    QStringList m_lastColumns;

    // Sets both flags: a refusal or a stop ends the reading for good. A plain end of the script
    // sets only m_done.
    bool stop()
    {
        m_done = m_failed = true;
        return false;
    }

    // No NUL, which the database would cut a text at, and no surrogate
    // without its partner: such a text has no UTF-8 form and would be
    // stored with "?" in its place.
    bool wellFormedText(QString& error) const
    {
        const char16_t* const begin = QStringView(s).utf16();
        const char16_t* const end = begin + s.size();
        for (const char16_t* c = begin; c != end; ++c) {
            if (*c == 0) {
                error = messageAt(c - begin, QStringLiteral("the script contains a NUL character"));
                return false;
            }
            if (!QChar::isSurrogate(*c))
                continue;
            // A high half followed by a low half is one character, and the low half is skipped
            // with it.
            if (QChar::isHighSurrogate(*c) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
                ++c;
                continue;
            }
            error = messageAt(c - begin, QStringLiteral("the script contains the unpaired surrogate \\u%1")
                                             .arg(uint(*c), 4, 16, QLatin1Char('0')));
            return false;
        }
        return true;
    }

    QString messageAt(qsizetype at, const QString& what) const
    {
        const qsizetype line = m_lineBase + QStringView(s).left(at).count(QLatin1Char('\n')) + 1;
        return QStringLiteral("INSERT script refused at line %1: %2").arg(line).arg(what);
    }

    bool fail(const QString& what)
    {
        error = messageAt(pos, what);
        return false;
    }

    bool literal(QLatin1String word)
    {
        // mid() clips at the end of the piece, so a short remainder never matches. The position
        // moves only on a match.
        if (QStringView(s).mid(pos, word.size()) != word)
            return false;
        pos += word.size();
        return true;
    }

    // After one item of a list: ", " leads to the next item (more), the
    // closer ends the list (!more); anything else is refused.
    bool listGoesOn(QLatin1String closer, QLatin1String item, bool& more)
    {
        // ", " is tried before the closer, so a list goes on for as long as separators follow.
        more = literal(QLatin1String(", "));
        if (more || literal(closer))
            return true;
        return fail(QStringLiteral("expected \", \" or \"%1\" after %2").arg(closer, item));
    }

    // A name between double quotes; the writer never escapes inside it.
    bool name(QString& out)
    {
        if (!literal(QLatin1String("\"")))
            return false;
        // No escape is read: the first double quote after the opening one closes the name. Empty
        // names and control characters are refused.
        const qsizetype end = s.indexOf(QLatin1Char('"'), pos);
        if (end < 0)
            return false;
        out = s.mid(pos, end - pos);
        if (out.isEmpty())
            return false;
        for (QChar c : out)
            if (c.unicode() < 0x20)
                return false;
        pos = end + 1;
        return true;
    }

    // The column names up to and including ") VALUES (".
    bool columns(Row& row)
    {
        const qsizetype start = pos;
        for (bool more = true; more;) {
            QString column;
            if (!name(column))
                return fail(QStringLiteral("a column name must stand between double quotes"));
            // Names that differ only in ASCII letter case count as the same column here, as in the
            // table-name check.
            for (const QString& c : std::as_const(row.columns))
                if (sameName(c, column))
                    return fail(QStringLiteral("the column \"%1\" is named twice").arg(column));
            row.columns << column;
            if (!listGoesOn(QLatin1String(") VALUES ("), QLatin1String("a column name"), more))
                return false;
        }
        // Kept only after the whole list is accepted. The text runs from the first quote through
        // ") VALUES (", so a later match covers the complete list.
        m_lastColumnsText = s.mid(start, pos - start);
        m_lastColumns = row.columns;
        return true;
    }

    bool statement(Row& row)
    {
        const qsizetype start = pos;
        if (!literal(QLatin1String("INSERT INTO ")))
            return fail(QStringLiteral("a statement must begin with \"INSERT INTO \""));
        QString table;
        if (!name(table))
            return fail(QStringLiteral("the table name must stand between double quotes"));
        if (!sameName(table, expected))
            return fail(QStringLiteral("the statement is for table \"%1\", not \"%2\"").arg(table, expected));
        if (!literal(QLatin1String(" (")))
            return fail(QStringLiteral("expected \" (\" after the table name"));
        // A statement that names the columns of the one before, letter for
        // letter, reads as it did: it shares that statement's list.
        if (!m_lastColumnsText.isEmpty() && QStringView(s).mid(pos, m_lastColumnsText.size()) == m_lastColumnsText) {
            pos += m_lastColumnsText.size();
            row.columns = m_lastColumns;
        } else if (!columns(row)) {
            return false;
        }
        row.values.reserve(row.columns.size());
        for (bool more = true; more;) {
            // Tested before each value is read, so a surplus value is refused at its own position.
            if (row.values.size() == row.columns.size())
                return fail(QStringLiteral("more values than columns"));
            const QString& column = row.columns.at(row.values.size());
            QVariant v;
            if (!value(v))
                return false;
            // An invalid QVariant counts as null, so only the literal NULL passes here.
            if (isIdColumn(column) && !v.isNull())
                return fail(QStringLiteral("the column \"%1\" must be NULL").arg(column));
            row.values << v;
            if (!listGoesOn(QLatin1String(");"), QLatin1String("a value"), more))
                return false;
        }
        // Too few values. The position goes back to the statement's start so the message names the
        // line the statement begins on, since texts may hold line ends.
        if (row.values.size() != row.columns.size()) {
            pos = start;
            return fail(QStringLiteral("%1 columns but %2 values").arg(row.columns.size()).arg(row.values.size()));
        }
        // The end of the piece also ends a statement, which lets the last statement of a script
        // lack its line end.
        if (pos == s.size() || literal(QLatin1String("\n")) || literal(QLatin1String("\r\n")))
            return true;
        return fail(QStringLiteral("a statement must end with \");\" and a line end"));
    }

    bool value(QVariant& out)
    {
        // Only upper-case NULL is accepted.
        if (literal(QLatin1String("NULL"))) {
            out = QVariant();
            return true;
        }
        if (pos < s.size() && s.at(pos) == QLatin1Char('\''))
            return text(out);
        if (pos < s.size() && (s.at(pos) == QLatin1Char('-') || isDigit(s.at(pos))))
            return number(out);
        return fail(QStringLiteral("a value must be NULL, a number or a text in single quotes"));
    }

    bool text(QVariant& out)
    {
        const qsizetype open = pos;
        ++pos;
        QString t;
        for (;;) {
            // A text may span line ends. For example, 'a''b' gives run "a", doubled, so t is "a'";
            // then run "b", not doubled, so t is "a'b".
            const qsizetype q = s.indexOf(QLatin1Char('\''), pos);
            if (q < 0) {
                pos = open;
                return fail(QStringLiteral("a text value is not closed"));
            }
            const QStringView run = QStringView(s).mid(pos, q - pos);
            pos = q + 1;
            const bool doubled = pos < s.size() && s.at(pos) == QLatin1Char('\'');
            // Most texts hold no quote: made at once in their size.
            if (!doubled && t.isNull()) {
                t = run.toString();
                break;
            }
            t += run;
            if (!doubled)
                break;
            t += QLatin1Char('\'');
            ++pos;
        }
        out = std::move(t);
        return true;
    }

    // Accepted form: an optional '-', digits, then optionally '.' with digits, then optionally e
    // or E with an optional sign and digits. ".5", "1." and "+1" are refused.
    bool number(QVariant& out)
    {
        const qsizetype start = pos;
        if (s.at(pos) == QLatin1Char('-'))
            ++pos;
        auto digits = [this] {
            const qsizetype from = pos;
            while (pos < s.size() && isDigit(s.at(pos)))
                ++pos;
            return pos > from;
        };
        if (!digits())
            return fail(QStringLiteral("a number must have digits"));
        bool real = false;
        if (pos < s.size() && s.at(pos) == QLatin1Char('.')) {
            ++pos;
            real = true;
            if (!digits())
                return fail(QStringLiteral("a number must have digits after its point"));
        }
        if (pos < s.size() && (s.at(pos) == QLatin1Char('e') || s.at(pos) == QLatin1Char('E'))) {
            ++pos;
            real = true;
            if (pos < s.size() && (s.at(pos) == QLatin1Char('+') || s.at(pos) == QLatin1Char('-')))
                ++pos;
            if (!digits())
                return fail(QStringLiteral("a number must have digits in its exponent"));
        }
        const QStringView lexeme = QStringView(s).mid(start, pos - start);
        bool ok = false;
        if (!real) {
            // The writer writes whole numbers only from 64-bit integers; a
            // longer one would reach the database as a rounded real.
            const qlonglong n = lexeme.toLongLong(&ok);
            if (!ok) {
                pos = start;
                return fail(QStringLiteral("the whole number %1 does not fit 64 bits").arg(lexeme.left(40)));
            }
            out = n;
            return true;
        }
        const double d = lexeme.toDouble(&ok);
        if (!ok || !std::isfinite(d)) {
            pos = start;
            return fail(QStringLiteral("the number %1 is out of range").arg(lexeme.left(40)));
        }
        out = d;
        return true;
    }
};

QString lineEnd()
{
    return QStringLiteral("\n");
}

// Applies the same id rule as a statement, keyed on the column name.
QString writeValue(const QString& column, const QVariant& value)
{
    QString out;
    appendValue(out, isIdColumn(column), value);
    return out;
}

Writer::Writer(const QString& table, const QStringList& columns)
{
    // Names go in between double quotes as given, with no escaping, which matches how the reader
    // reads them.
    m_head = QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\" (");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            m_head += QStringLiteral(", ");
        m_head += QLatin1Char('"') + columns.at(i) + QLatin1Char('"');
        m_isId << isIdColumn(columns.at(i));
    }
    m_head += QStringLiteral(") VALUES (");
}

void Writer::append(QString& out, const QVariantList& values) const
{
    out += m_head;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            out += QLatin1String(", ");
        // value() gives false beyond the known columns, so extra values are written without the id
        // rule.
        appendValue(out, m_isId.value(i), values.at(i));
    }
    out += QLatin1String(");");
    out += lineEnd();
}

// Splits the pairs into parallel column and value lists and writes one statement through a
// throwaway Writer.
QString writeStatement(const ColumnValues& values, const QString& table)
{
    QStringList columns;
    QVariantList row;
    columns.reserve(values.size());
    row.reserve(values.size());
    for (const auto& [column, value] : values) {
        columns << column;
        row << value;
    }
    QString out;
    Writer(table, columns).append(out, row);
    return out;
}

WholeScript::WholeScript(const QString& script) : m_script(script)
{
}

// The script is handed over once. An empty script gives no piece, so reading ends at once with no
// rows and no error.
bool WholeScript::next(QString& piece)
{
    if (m_given)
        return false;
    m_given = true;
    piece = m_script;
    return !piece.isEmpty();
}

StatementReader::StatementReader(Source& source, const QString& expectedTable, WorkProgress* progress)
    : m_reader(std::make_unique<Reader>(source, expectedTable, progress))
{
}

StatementReader::~StatementReader() = default;

bool StatementReader::next(Row& row)
{
    return m_reader->next(row);
}

bool StatementReader::failed() const
{
    return m_reader->failed();
}

const QString& StatementReader::error() const
{
    return m_reader->error;
}

Parsed parse(const QString& script, const QString& expectedTable)
{
    WholeScript whole(script);
    return parse(whole, expectedTable);
}

// Runs without a progress, so it never stops early except on a refusal.
Parsed parse(Source& source, const QString& expectedTable)
{
    Parsed out;
    StatementReader reader(source, expectedTable);
    Row row;
    while (reader.next(row))
        out.rows << std::move(row);
    if (reader.failed()) {
        // A refused script gives no rows at all.
        out.rows.clear();
        out.error = reader.error();
        return out;
    }
    out.ok = true;
    return out;
}

// Folds only A to Z. For example, "Id" and "iD" match, while "É" and "é" do not.
bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= 'A' && x <= 'Z')
            x = char16_t(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace InsertScript
