#pragma once
// INSERT scripts of the exchange files: the writer of one statement and the
// strict reader that turns a script back into rows. Qt Core only, so the
// reader builds on its own for fuzzing.
//
// The reader never hands script text to the database. It accepts exactly the
// form the writer produces, one statement after another:
//
//   INSERT INTO "T" ("c1", "c2") VALUES (v1, v2);<line end>
//
// where every value is NULL, a decimal number (a whole one within 64 bits),
// or a text in single quotes with inner quotes doubled. The line end is LF or
// CR LF; the last one may be missing. The script holds no NUL and no
// unpaired surrogate. Anything else is refused with a message naming the line.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class WorkProgress;

namespace InsertScript {

// One row: column names in order, and their values.
using ColumnValues = QList<QPair<QString, QVariant>>;

// The statement for one row, line end included. Whole numbers and finite
// doubles are written as C-locale decimal text (NULL in the column "id");
// a double that is not finite and a missing value as NULL; every other value
// as its text between single quotes with inner quotes doubled.
QString writeStatement(const ColumnValues& values, const QString& table);
// One value as the statement writes it.
QString writeValue(const QString& column, const QVariant& value);

// The line end the writer puts after every statement.
QString lineEnd();

// The statements of many rows of one table with one column list, as
// writeStatement() writes them. The text before the values is built once, and
// every row is appended to the caller's text in place.
class Writer {
public:
    Writer(const QString& table, const QStringList& columns);
    // Appends the statement of one row, line end included: one value per
    // column, in the order of the columns.
    void append(QString& out, const QVariantList& values) const;

private:
    QString m_head;     // INSERT INTO "T" ("c1", ...) VALUES (
    QList<bool> m_isId; // per column: written as NULL when a number
};

struct Row {
    QStringList columns;
    QVariantList values; // NULL as an invalid QVariant, numbers as qlonglong or double, texts as QString
};

struct Parsed {
    bool ok = false;
    QString error; // what was wrong, where; empty when ok
    QList<Row> rows;
};

// Where the text of a script comes from, piece by piece. Every piece but the
// last ends with a line end that stands outside any quoted name or text, so
// that no statement is cut. Sizes are in the source's own units (characters,
// or bytes of a file) and serve a progress.
class Source {
public:
    virtual ~Source() = default;
    // The next piece into `piece`, replacing what it held; false when there
    // is none left.
    virtual bool next(QString& piece) = 0;
    // The line ends of the pieces before the last one given.
    virtual qsizetype lineEndsBefore() const = 0;
    // Where the last piece given begins and ends, and the whole size.
    virtual qsizetype pieceStart() const = 0;
    virtual qsizetype pieceEnd() const = 0;
    virtual qsizetype size() const = 0;
};

// A script given whole, as one piece.
class WholeScript : public Source {
public:
    explicit WholeScript(const QString& script);
    bool next(QString& piece) override;
    qsizetype lineEndsBefore() const override { return 0; }
    qsizetype pieceStart() const override { return 0; }
    qsizetype pieceEnd() const override { return m_script.size(); }
    qsizetype size() const override { return m_script.size(); }

private:
    QString m_script;
    bool m_given = false;
};

class Reader;

// Reads a script one statement at a time, by the rules of parse(), so that
// rows can go into the database as they are read. With a progress, the
// source's units are its units, and a stop ends the reading as a refusal
// does.
class StatementReader {
public:
    StatementReader(Source& source, const QString& expectedTable, WorkProgress* progress = nullptr);
    ~StatementReader();
    // The next row; false at the end of the script, or when a statement is
    // refused (failed(), error() says why and where).
    bool next(Row& row);
    bool failed() const;
    const QString& error() const;

private:
    std::unique_ptr<Reader> m_reader;
};

// Reads a whole script whose statements must all name expectedTable (letter
// case ignored, as the database does). The column "id" must be NULL in every
// statement. An empty script gives no rows. A refused script gives none
// either.
Parsed parse(const QString& script, const QString& expectedTable);
Parsed parse(Source& source, const QString& expectedTable);

// Table and column names compared as the database compares them: ASCII
// letters without regard to case, everything else exactly.
bool sameName(const QString& a, const QString& b);

} // namespace InsertScript
