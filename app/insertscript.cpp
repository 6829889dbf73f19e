#include "insertscript.h"

#include <QLocale>

#include <cmath>

namespace InsertScript {

namespace {

bool isIdColumn(const QString& column)
{
    return column.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString quoted(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}


bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

class Reader {
public:
    Reader(const QString& text, const QString& table) : s(text), expected(table) {}

    Parsed run()
    {
        Parsed out;
        const qsizetype nul = s.indexOf(QChar(0));
        if (nul >= 0) {
            out.error = messageAt(nul, QStringLiteral("the script contains a NUL character"));
            return out;
        }
        while (pos < s.size()) {
            Row row;
            if (!statement(row)) {
                // A refused script gives no rows at all.
                out.rows.clear();
                out.error = error;
                return out;
            }
            out.rows << row;
        }
        out.ok = true;
        return out;
    }

private:
    const QString& s;
    const QString& expected;
    qsizetype pos = 0;
    QString error;

    QString messageAt(qsizetype at, const QString& what) const
    {
        const qsizetype line = s.left(at).count(QLatin1Char('\n')) + 1;
        return QStringLiteral("INSERT script refused at line %1: %2").arg(line).arg(what);
    }

    bool fail(const QString& what)
    {
        error = messageAt(pos, what);
        return false;
    }

    bool literal(QLatin1String word)
    {
        if (QStringView(s).mid(pos, word.size()) != word)
            return false;
        pos += word.size();
        return true;
    }

    // A name between double quotes; the writer never escapes inside it.
    bool name(QString& out)
    {
        if (!literal(QLatin1String("\"")))
            return false;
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
        for (;;) {
            QString column;
            if (!name(column))
                return fail(QStringLiteral("a column name must stand between double quotes"));
            for (const QString& c : std::as_const(row.columns))
                if (sameName(c, column))
                    return fail(QStringLiteral("the column \"%1\" is named twice").arg(column));
            row.columns << column;
            if (literal(QLatin1String(", ")))
                continue;
            if (literal(QLatin1String(") VALUES (")))
                break;
            return fail(QStringLiteral("expected \", \" or \") VALUES (\" after a column name"));
        }
        for (;;) {
            if (row.values.size() == row.columns.size())
                return fail(QStringLiteral("more values than columns"));
            const QString& column = row.columns.at(row.values.size());
            QVariant v;
            if (!value(v))
                return false;
            if (isIdColumn(column) && !v.isNull())
                return fail(QStringLiteral("the column \"%1\" must be NULL").arg(column));
            row.values << v;
            if (literal(QLatin1String(", ")))
                continue;
            if (literal(QLatin1String(");")))
                break;
            return fail(QStringLiteral("expected \", \" or \");\" after a value"));
        }
        if (row.values.size() != row.columns.size()) {
            pos = start;
            return fail(QStringLiteral("%1 columns but %2 values").arg(row.columns.size()).arg(row.values.size()));
        }
        if (pos == s.size() || literal(QLatin1String("\n")) || literal(QLatin1String("\r\n")))
            return true;
        return fail(QStringLiteral("a statement must end with \");\" and a line end"));
    }

    bool value(QVariant& out)
    {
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
            const qsizetype q = s.indexOf(QLatin1Char('\''), pos);
            if (q < 0) {
                pos = open;
                return fail(QStringLiteral("a text value is not closed"));
            }
            t += QStringView(s).mid(pos, q - pos);
            pos = q + 1;
            if (pos < s.size() && s.at(pos) == QLatin1Char('\'')) {
                t += QLatin1Char('\'');
                ++pos;
                continue;
            }
            break;
        }
        out = t;
        return true;
    }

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
        const QString lexeme = s.mid(start, pos - start);
        bool ok = false;
        if (!real) {
            const qlonglong n = lexeme.toLongLong(&ok);
            if (ok) {
                out = n;
                return true;
            }
        }
        // Whole numbers beyond 64 bits become reals, as the database reads them.
        const double d = lexeme.toDouble(&ok);
        if (!ok || !std::isfinite(d)) {
            pos = start;
            return fail(QStringLiteral("the number %1 is out of range").arg(lexeme.left(40)));
        }
        out = d;
        return true;
    }
};

} // namespace

QString lineEnd()
{
    return QStringLiteral("\n");
}

QString writeValue(const QString& column, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (isWholeNumber(value))
        return isIdColumn(column) ? QStringLiteral("NULL") : value.toString();
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (isIdColumn(column) || !std::isfinite(d))
            return QStringLiteral("NULL");
        // Shortest text that reads back as the same double, always in the C
        // locale; a point is added to whole values so they read back as reals.
        QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
            t += QStringLiteral(".0");
        return t;
    }
    return quoted(value.toString());
}

QString writeStatement(const ColumnValues& values, const QString& table)
{
    QString columns, list;
    for (const auto& [column, value] : values) {
        if (!columns.isEmpty())
            columns += QStringLiteral(", ");
        columns += QLatin1Char('"') + column + QLatin1Char('"');
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        list += writeValue(column, value);
    }
    return QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\" (") + columns + QStringLiteral(") VALUES (") +
           list + QStringLiteral(");") + lineEnd();
}

Parsed parse(const QString& script, const QString& expectedTable)
{
    return Reader(script, expectedTable).run();
}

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
