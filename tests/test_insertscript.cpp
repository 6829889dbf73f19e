// INSERT scripts of the exchange files: the exact text of the writer, the round
// trip through the strict reader into the database, and scripts the reader
// must refuse without changing a byte of the database.

#include "database.h"
#include "globals.h"
#include "insertscript.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QtTest>

#include <clocale>
#include <limits>

using InsertScript::ColumnValues;
// Registers ColumnValues with Qt's meta-type system so that QTest::addColumn<ColumnValues> and
// QFETCH can carry whole rows of column names and values through the QVariant-based test data
// table.
Q_DECLARE_METATYPE(ColumnValues)

namespace {
// Counts the rows of a table through the global database and reads the result column aliased n
// from row 0. The table name is joined into the SQL text with arg() because SQL cannot bind a
// table name as a parameter, so callers pass only fixed names.
qint64 count(const QString& table)
{
    return Globals::db->select(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table))
        .integer(0, QStringLiteral("n"));
}

const QString kGood = QStringLiteral("INSERT INTO \"Scenes\" (\"id\", \"caption\") VALUES (NULL, 'fine');\n");
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without that suffix reads its rows with QFETCH, once per row.
class TestInsertScript : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void createInsert_data();
    void createInsert();
    void roundTripThroughReaderAndDatabase();
    void readerAcceptsWhatTheWriterWrites_data();
    void readerAcceptsWhatTheWriterWrites();
    void hostileScriptsAreRefused_data();
    void hostileScriptsAreRefused();
    void importersRunSeveralTablesInOneTransaction();
    void insertRowsGivesNewIdsAndIgnoresOldKeys();
};

// Runs once before every other test. German formats reals with a decimal comma, so a writer that
// used the process or Qt default locale would write 2.5 as "2,5" and break the row "reals in the C
// locale".
void TestInsertScript::initTestCase()
{
    // Numbers must come out in the C locale whatever the writer's locale is.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns a null pointer when the locale is not installed. Its result is not
    // checked, so on such a system only the Qt default locale is changed.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
}

void TestInsertScript::createInsert_data()
{
    // Each row gives the ordered column-value pairs, the table name, and the exact statement text
    // expected, line end included.
    QTest::addColumn<ColumnValues>("values");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");

    // Traced: the key "id" with 12 turns into NULL, Idea_id 3 and isFoolscap 1 stay bare numbers,
    // the apostrophe in "Tom's" is doubled, and the invalid QVariant for SES becomes NULL. The
    // columns keep the order of the pairs.
    QTest::newRow("worked example")
        << ColumnValues{{"id", qint64(12)},
                        {"Idea_id", qint64(3)},
                        {"isFoolscap", 1},
                        {"caption", "Tom's fall"},
                        {"SES", QVariant()}}
        << "Scenes"
        << "INSERT INTO \"Scenes\" (\"id\", \"Idea_id\", \"isFoolscap\", \"caption\", \"SES\") VALUES (NULL, 3, 1, 'Tom''s fall', NULL);\n";
    QTest::newRow("quotes doubled") << ColumnValues{{"caption", "O'Neil's"}} << "Scenes"
                                    << "INSERT INTO \"Scenes\" (\"caption\") VALUES ('O''Neil''s');\n";
    // A number in the key column, integer or double, is written as NULL so the database assigns a
    // fresh key on import. A text "7" in the same column is quoted and kept, so only numeric key
    // values are dropped.
    QTest::newRow("id number is NULL") << ColumnValues{{"id", 5}} << "T"
                                       << "INSERT INTO \"T\" (\"id\") VALUES (NULL);\n";
    QTest::newRow("id double is NULL") << ColumnValues{{"id", 5.0}} << "T"
                                       << "INSERT INTO \"T\" (\"id\") VALUES (NULL);\n";
    QTest::newRow("id text stays text") << ColumnValues{{"id", "7"}} << "T"
                                        << "INSERT INTO \"T\" (\"id\") VALUES ('7');\n";
    // The key column is recognised without regard to case: "ID" is treated like "id".
    QTest::newRow("ID in capitals is the key") << ColumnValues{{"ID", qint64(9)}} << "T"
                                               << "INSERT INTO \"T\" (\"ID\") VALUES (NULL);\n";
    // Integers of every shown width, signed and unsigned, are written bare. -9000000000 needs 64
    // bits and is written in full.
    QTest::newRow("numbers bare, negative signed")
        << ColumnValues{{"a", 3}, {"b", -1}, {"c", qint64(-9000000000)}, {"d", 0u}} << "T"
        << "INSERT INTO \"T\" (\"a\", \"b\", \"c\", \"d\") VALUES (3, -1, -9000000000, 0);\n";
    // A null QVariant that carries a type is written as NULL, just like an invalid one.
    QTest::newRow("nil is NULL everywhere")
        << ColumnValues{{"caption", QVariant()}, {"n", QVariant(QMetaType::fromType<qint64>())}} << "T"
        << "INSERT INTO \"T\" (\"caption\", \"n\") VALUES (NULL, NULL);\n";
    // Only the single quote is escaped in a text literal. CR and LF are written raw inside the
    // quotes, so one statement can span several physical lines.
    QTest::newRow("line ends kept") << ColumnValues{{"c", "a\nb\r\nc"}} << "T"
                                    << "INSERT INTO \"T\" (\"c\") VALUES ('a\nb\r\nc');\n";
    // SQL string literals have no backslash escapes, so backslashes and double quotes pass through
    // unchanged.
    QTest::newRow("double quotes and backslashes kept") << ColumnValues{{"c", "say \"hi\" \\n"}} << "T"
                                                        << "INSERT INTO \"T\" (\"c\") VALUES ('say \"hi\" \\n');\n";
    QTest::newRow("empty text") << ColumnValues{{"c", ""}} << "T"
                                << "INSERT INTO \"T\" (\"c\") VALUES ('');\n";
    // Reals are written in the C locale. 3.0 keeps ".0" so that it reads back as a real and not as
    // the integer 3, 1e20 comes out as 1e+20, and 0.1 is printed in its shortest form rather than
    // with binary rounding digits.
    QTest::newRow("reals in the C locale")
        << ColumnValues{{"a", 2.5}, {"b", -0.125}, {"c", 3.0}, {"d", 1e20}, {"e", 0.1}} << "T"
        << "INSERT INTO \"T\" (\"a\", \"b\", \"c\", \"d\", \"e\") VALUES (2.5, -0.125, 3.0, 1e+20, 0.1);\n";
    // Infinity and NaN have no SQL literal, so each is written as NULL.
    QTest::newRow("non-finite reals are NULL")
        << ColumnValues{{"a", std::numeric_limits<double>::infinity()},
                        {"b", -std::numeric_limits<double>::infinity()},
                        {"c", std::numeric_limits<double>::quiet_NaN()}}
        << "T"
        << "INSERT INTO \"T\" (\"a\", \"b\", \"c\") VALUES (NULL, NULL, NULL);\n";
    // Types other than integers, doubles, text and null are quoted as their string form. The float
    // 1.5f is quoted while a double would be bare, and the date is written as ISO text.
    QTest::newRow("other types quoted")
        << ColumnValues{{"b", true}, {"f", 1.5f}, {"d", QDate(2023, 3, 2)}} << "T"
        << "INSERT INTO \"T\" (\"b\", \"f\", \"d\") VALUES ('true', '1.5', '2023-03-02');\n";
    // Characters outside ASCII, including one that needs a UTF-16 surrogate pair, are written
    // unchanged.
    QTest::newRow("non-ASCII") << ColumnValues{{"c", QStringLiteral("Grüße – 日本 🎭")}} << "T"
                               << QStringLiteral("INSERT INTO \"T\" (\"c\") VALUES ('Grüße – 日本 🎭');\n");
}

// Checks the single-row writer against the expected text, then the many-row writer against the
// same text, so both must produce identical statements for one row.
void TestInsertScript::createInsert()
{
    QFETCH(ColumnValues, values);
    QFETCH(QString, table);
    QFETCH(QString, expected);
    QCOMPARE(Globals::CreateINSERT(values, table), expected);

    // The writer of many rows writes each row alike, after what is there.
    QStringList columns;
    // The pairs are split into parallel lists of names and values in their given order, the form
    // that the Writer and its append take.
    QVariantList row;
    for (const auto& [column, value] : values) {
        columns << column;
        row << value;
    }
    const InsertScript::Writer writer(table, columns);
    // The script starts with "-" so the comparison proves that append adds after existing text
    // rather than replacing it. Two appends give two identical statements in sequence.
    QString script = QStringLiteral("-");
    writer.append(script, row);
    writer.append(script, row);
    QCOMPARE(script, QStringLiteral("-") + expected + expected);
}

// Writes three identical rows, parses them with the type-preserving reader, then imports them and
// reads one back from the database. Each value must survive both steps.
void TestInsertScript::roundTripThroughReaderAndDatabase()
{
    TestEnv env;
    QVERIFY(env.start());
    // Text that would end the literal and start a DROP TABLE if quotes were not doubled. The last
    // checks find it stored verbatim and the Idea table still present.
    const QString hostile = QStringLiteral("x'); DROP TABLE \"Idea\"; --");
    // Each column covers one case: a key to be dropped, a negative integer, quotes and comment
    // marks, mixed line ends, an empty text beside a null value, and a negative real.
    // 9007199254740993 is 2^53+1, which has no exact double, so it must travel as an integer.
    const ColumnValues row{{"id", qint64(77)},
                           {"Idea_id", qint64(-42)},
                           {"caption", QStringLiteral("O'Neil's \"plan\" \\ ; -- /*")},
                           {"SES", QStringLiteral("one\ntwo\r\nthree")},
                           {"fcincitingincident", QString()},
                           {"fcincitingincidentgoal", QVariant()},
                           {"Quadrants_id", -0.125},
                           {"FiveCommandments_id", qint64(9007199254740993)},
                           {"otsaction", QStringLiteral("Grüße – 日本 🎭")},
                           {"seformula", hostile}};
    QString script;
    for (int i = 0; i < 3; ++i)
        script += Globals::CreateINSERT(row, QStringLiteral("Scenes"));

    const InsertScript::Parsed parsed = Globals::parseInsertScript(script, QStringLiteral("Scenes"));
    QVERIFY2(parsed.ok, qPrintable(parsed.error));
    QCOMPARE(parsed.rows.size(), 3);
    const InsertScript::Row& r = parsed.rows.first();
    QCOMPARE(r.columns.size(), row.size());
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(r.columns[i], row[i].first);
        // Index 0 is the key, written as NULL, and index 5 is the invalid QVariant; both come back
        // null. Every other value must return with the same type: whole numbers as qint64, reals
        // as double, and the empty text at index 4 as a QString.
        if (i == 0 || i == 5) {
            QVERIFY2(r.values[i].isNull(), qPrintable(row[i].first));
        } else {
            QCOMPARE(r.values[i].typeId(), row[i].second.typeId());
            QCOMPARE(r.values[i], row[i].second);
        }
    }

    // The count before the import makes the later check relative to whatever rows the test
    // environment starts with.
    const qint64 before = count(QStringLiteral("Scenes"));
    QList<qint64> ids;
    // ImportSQL fills ids with the keys it assigned. No message box may be recorded on success.
    QVERIFY(Globals::ImportSQL(script, QStringLiteral("Scenes"), &ids));
    QCOMPARE(env.modal.records.size(), 0);
    QCOMPARE(ids.size(), 3);
    QCOMPARE(count(QStringLiteral("Scenes")), before + 3);
    // The script carried NULL for the key, so none of the new rows took the old key 77.
    QVERIFY(!ids.contains(77));
    const QueryResult stored = Globals::db->select(
        QStringLiteral("SELECT Idea_id, caption, SES, fcincitingincident, fcincitingincidentgoal, Quadrants_id, "
                       "FiveCommandments_id, otsaction, seformula FROM Scenes WHERE id=?"),
        {ids.last()});
    QVERIFY(stored.ok);
    QCOMPARE(stored.value(0, "Idea_id"), QVariant(qlonglong(-42)));
    QCOMPARE(stored.text(0, "caption"), row[2].second.toString());
    QCOMPARE(stored.text(0, "SES"), QStringLiteral("one\ntwo\r\nthree"));
    // The empty text is stored as an empty string, not as NULL, while the next column was null
    // from the start.
    QCOMPARE(stored.value(0, "fcincitingincident"), QVariant(QString()));
    QVERIFY(stored.value(0, "fcincitingincidentgoal").isNull());
    QCOMPARE(stored.value(0, "Quadrants_id"), QVariant(-0.125));
    // The 2^53+1 value comes back exact, which it could not if it had passed through a double.
    QCOMPARE(stored.value(0, "FiveCommandments_id"), QVariant(qlonglong(9007199254740993)));
    QCOMPARE(stored.text(0, "otsaction"), QStringLiteral("Grüße – 日本 🎭"));
    QCOMPARE(stored.text(0, "seformula"), hostile);
    // The Idea table still answers a query, so the hostile text did not run as SQL.
    QVERIFY(Globals::db->select(QStringLiteral("SELECT count(*) FROM Idea")).ok);
}

// Scripts the strict reader must accept, each with the number of rows it yields. An empty script
// is a valid script of zero rows.
void TestInsertScript::readerAcceptsWhatTheWriterWrites_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("rows");
    QTest::newRow("empty script") << QString() << 0;
    QTest::newRow("last line end missing") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a');") << 1;
    QTest::newRow("CR LF line ends") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a');\r\n"
                                                       "INSERT INTO \"Scenes\" (\"caption\") VALUES ('b');\r\n")
                                     << 2;
    // The table name is matched without regard to case.
    QTest::newRow("table name in other case")
        << QStringLiteral("INSERT INTO \"scenes\" (\"caption\") VALUES ('a');\n") << 1;
    // A semicolon and a doubled quote inside a text literal end neither the text nor the
    // statement.
    QTest::newRow("semicolon and quotes in text")
        << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a''); DELETE FROM Idea; --');\n") << 1;
    QTest::newRow("exponent") << QStringLiteral("INSERT INTO \"Scenes\" (\"Quadrants_id\") VALUES (1.5e-07);\n") << 1;
    // The lowest 64-bit value has a magnitude one beyond the highest, so the reader must read the
    // sign and the digits together to accept -9223372036854775808.
    QTest::newRow("64-bit extremes and a large real")
        << QStringLiteral("INSERT INTO \"Scenes\" (\"Idea_id\", \"Quadrants_id\", \"FiveCommandments_id\") VALUES "
                          "(9223372036854775807, -9223372036854775808, 1e+26);\n")
        << 1;
    // The mask character is one code point stored as a surrogate pair. A complete pair passes
    // here, while lone halves are refused among the hostile scripts.
    QTest::newRow("surrogate pair") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('\U0001F3AD');\n")
                                    << 1;
}

// Calls the reader directly: a row passes when the script parses and yields the given number of
// rows.
void TestInsertScript::readerAcceptsWhatTheWriterWrites()
{
    QFETCH(QString, script);
    QFETCH(int, rows);
    const InsertScript::Parsed p = InsertScript::parse(script, QStringLiteral("Scenes"));
    QVERIFY2(p.ok, qPrintable(p.error));
    QCOMPARE(p.rows.size(), rows);
}

// Each row gives a script, the table it is imported into, and a piece of text the refusal message
// must contain. The "line N" parts show that the reader names the line of the first error.
void TestInsertScript::hostileScriptsAreRefused_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("reason");

    const QString S = QStringLiteral("Scenes");
    // After one good statement, any statement that does not start with the INSERT prefix is
    // refused on its own line.
    QTest::newRow("second statement kind") << kGood + "DELETE FROM \"Scenes\";\n"
                                           << S << "line 2: a statement must begin with";
    QTest::newRow("update") << QStringLiteral("UPDATE \"Scenes\" SET caption='x';\n") << S
                            << "must begin with \"INSERT INTO \"";
    // The table in every statement must be the one being imported. The schema table and a
    // schema-qualified name fail this same check.
    QTest::newRow("another table") << QStringLiteral("INSERT INTO \"Idea\" (\"title\") VALUES ('x');\n") << S
                                   << "the statement is for table \"Idea\", not \"Scenes\"";
    QTest::newRow("schema table") << QStringLiteral("INSERT INTO \"sqlite_master\" (\"sql\") VALUES ('x');\n") << S
                                  << "not \"Scenes\"";
    QTest::newRow("qualified name") << QStringLiteral("INSERT INTO \"main\".\"Scenes\" (\"caption\") VALUES ('x');\n")
                                    << S << "not \"Scenes\"";
    QTest::newRow("attach") << QStringLiteral("ATTACH DATABASE '/tmp/x.db' AS x;\n") << S << "must begin with";
    QTest::newRow("pragma") << kGood + "PRAGMA writable_schema = 1;\n" << S << "line 2";
    QTest::newRow("trigger") << QStringLiteral("CREATE TRIGGER t AFTER INSERT ON Scenes BEGIN DELETE FROM Idea; END;\n")
                             << S << "must begin with";
    // A statement must end in ");" followed directly by the line end, which rules out trailing
    // comments and a second statement on the same line.
    QTest::newRow("comment after statement")
        << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a'); -- x\n") << S
        << "must end with \");\" and a line end";
    QTest::newRow("comment hides a statement")
        << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a');--\nDROP TABLE \"Idea\";\n") << S
        << "must end with";
    // Between the table name and the column list only the exact text " (" is allowed, so no
    // comment can be placed there.
    QTest::newRow("block comment inside") << QStringLiteral("INSERT INTO \"Scenes\" /**/ (\"caption\") VALUES ('a');\n")
                                          << S << "expected \" (\" after the table name";
    QTest::newRow("two statements on one line")
        << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a'); "
                          "INSERT INTO \"Scenes\" (\"caption\") VALUES ('b');\n")
        << S << "must end with";
    QTest::newRow("unterminated string") << kGood + "INSERT INTO \"Scenes\" (\"caption\") VALUES ('abc);\n"
                                         << S << "line 2: a text value is not closed";
    QTest::newRow("NUL") << kGood + QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a") + QChar(0) +
                                QStringLiteral("b');\n")
                         << S << "line 2: the script contains a NUL character";
    // The reader accepts unknown columns. This message is the database's own, raised when the
    // insert runs, and the import must still leave the file unchanged.
    QTest::newRow("unknown column") << QStringLiteral("INSERT INTO \"Scenes\" (\"nosuch\") VALUES ('a');\n") << S
                                    << "table Scenes has no column named nosuch";
    // The reader refuses a non-NULL key, numeric or text, even though insertRows would replace it
    // with a new one.
    QTest::newRow("explicit id") << QStringLiteral("INSERT INTO \"Scenes\" (\"id\", \"caption\") VALUES (7, 'a');\n")
                                 << S << "the column \"id\" must be NULL";
    QTest::newRow("explicit ID as text") << QStringLiteral("INSERT INTO \"Scenes\" (\"ID\") VALUES ('7');\n") << S
                                         << "the column \"ID\" must be NULL";
    // Only three value forms exist: NULL, a number and a single-quoted text. Subqueries, function
    // calls and blob literals are refused.
    QTest::newRow("subquery value") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ((SELECT 1));\n")
                                    << S << "a value must be NULL, a number or a text in single quotes";
    QTest::newRow("function value") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES (randomblob(9));\n")
                                    << S << "a value must be NULL";
    QTest::newRow("blob literal") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES (x'00');\n") << S
                                  << "a value must be NULL";
    // After a value only ", " or ");" may follow, so no expression can be built from numbers.
    QTest::newRow("expression after number") << QStringLiteral("INSERT INTO \"Scenes\" (\"Idea_id\") VALUES (1+1);\n")
                                             << S << "expected \", \" or \");\" after a value";
    // The prefix is matched exactly and in capitals, so INSERT OR REPLACE and lower-case keywords
    // fail.
    QTest::newRow("insert or replace") << QStringLiteral(
                                              "INSERT OR REPLACE INTO \"Scenes\" (\"caption\") VALUES ('a');\n")
                                       << S << "must begin with";
    QTest::newRow("lower-case keywords") << QStringLiteral("insert into \"Scenes\" (\"caption\") values ('a');\n") << S
                                         << "must begin with";
    // The number of values must equal the number of columns in both directions.
    QTest::newRow("fewer values") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\", \"SES\") VALUES ('a');\n")
                                  << S << "2 columns but 1 values";
    QTest::newRow("more values") << QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a', 'b');\n") << S
                                 << "more values than columns";
    // A statement that repeats the column list of the one before is held to
    // the same rules.
    QTest::newRow("explicit id in a repeated column list")
        << kGood + QStringLiteral("INSERT INTO \"Scenes\" (\"id\", \"caption\") VALUES (3, 'x');\n") << S
        << "line 2: the column \"id\" must be NULL";
    QTest::newRow("too few values for a repeated column list")
        << kGood + QStringLiteral("INSERT INTO \"Scenes\" (\"id\", \"caption\") VALUES (NULL);\n") << S
        << "line 2: 2 columns but 1 values";
    // Column names are compared without regard to case, so "caption" and "CAPTION" count as one
    // column named twice.
    QTest::newRow("column twice") << QStringLiteral(
                                         "INSERT INTO \"Scenes\" (\"caption\", \"CAPTION\") VALUES ('a', 'b');\n")
                                  << S << "is named twice";
    // 1e999 exceeds the range of a double and is refused instead of being read as infinity.
    QTest::newRow("number out of range") << QStringLiteral("INSERT INTO \"Scenes\" (\"Idea_id\") VALUES (1e999);\n")
                                         << S << "out of range";
    // A whole number is never rounded into a real on its way in.
    QTest::newRow("whole number beyond 64 bits")
        << kGood + QStringLiteral("INSERT INTO \"Scenes\" (\"Idea_id\") VALUES (99999999999999999999999999);\n") << S
        << "line 2: the whole number 99999999999999999999999999 does not fit 64 bits";
    QTest::newRow("negative whole number beyond 64 bits")
        << QStringLiteral("INSERT INTO \"Scenes\" (\"Idea_id\") VALUES (-9223372036854775809);\n") << S
        << "-9223372036854775809 does not fit 64 bits";
    // A surrogate without its partner has no UTF-8 form; stored, it would
    // come back as "?".
    const QString text = QStringLiteral("INSERT INTO \"Scenes\" (\"caption\") VALUES ('a%1b');\n");
    // Surrogates are checked as a sequence. A low one before a high one is unpaired, and so is a
    // high one that ends the script.
    QTest::newRow("lone high surrogate") << kGood + text.arg(QChar(0xD800)) << S
                                         << "line 2: the script contains the unpaired surrogate \\ud800";
    QTest::newRow("lone low surrogate") << text.arg(QChar(0xDC00)) << S << "the unpaired surrogate \\udc00";
    QTest::newRow("surrogates in the wrong order")
        << text.arg(QString(QChar(0xDC00)) + QChar(0xD800)) << S << "the unpaired surrogate \\udc00";
    QTest::newRow("high surrogate at the end")
        << kGood + QChar(0xDBFF) << S << "line 2: the script contains the unpaired surrogate \\udbff";
    QTest::newRow("leading blank line") << QStringLiteral("\n") + kGood << S << "line 1: a statement must begin with";
    QTest::newRow("good rows then garbage") << kGood + kGood + QStringLiteral("garbage") << S << "line 3";
    // A script that reads well but whose third row breaks a constraint of the
    // table leaves nothing behind either.
    QTest::newRow("third row breaks a constraint")
        << QStringLiteral(
               "INSERT INTO \"Idea\" (\"id\", \"title\") VALUES (NULL, 'one');\n"
               "INSERT INTO \"Idea\" (\"id\", \"title\") VALUES (NULL, 'two');\n"
               "INSERT INTO \"Idea\" (\"id\", \"title\", \"popProtagonistOrigin\") VALUES (NULL, 'three', NULL);\n")
        << "Idea"
        << "NOT NULL constraint failed";
}

// Each refusal must show exactly one plain box that begins with "DB Error: " and contains the
// reason. It must leave the row count and the file's hash as they were, and leave no transaction
// open.
void TestInsertScript::hostileScriptsAreRefused()
{
    QFETCH(QString, script);
    QFETCH(QString, table);
    QFETCH(QString, reason);
    TestEnv env;
    QVERIFY(env.start());
    // The hash of the database file is compared after the import so that any write, not only an
    // added row, would be seen.
    const QString file = Globals::db->path();
    const QByteArray before = fileHash(file);
    const qint64 rowsBefore = count(table);
    env.modal.expectBoxes(1);

    QVERIFY(!Globals::ImportSQL(script, table));

    QCOMPARE(env.modal.records.size(), 1);
    QCOMPARE(env.modal.records[0].kind, QStringLiteral("plain"));
    const QString shown = env.modal.records[0].message;
    QVERIFY2(shown.startsWith(QStringLiteral("DB Error: ")), qPrintable(shown));
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    QCOMPARE(count(table), rowsBefore);
    // A failed import must end the transaction it opened rather than leave it open.
    QVERIFY(!Globals::db->inTransaction());
    QCOMPARE(fileHash(file), before);
}

// Two tables are imported inside one outer Transaction: the Idea rows go in and the Scenes rows
// fail. After the block both counts are back at their start, so the inserted Idea row did not
// outlive the Transaction object.
void TestInsertScript::importersRunSeveralTablesInOneTransaction()
{
    TestEnv env;
    QVERIFY(env.start());
    const qint64 ideas = count(QStringLiteral("Idea")), scenes = count(QStringLiteral("Scenes"));
    // The writer turns the key 1 into NULL, so the parsed Idea row asks for a new key.
    const auto idea = Globals::parseInsertScript(
        Globals::CreateINSERT({{"id", 1}, {"title", "Imported"}}, QStringLiteral("Idea")), QStringLiteral("Idea"));
    const auto bad = Globals::parseInsertScript(QStringLiteral("INSERT INTO \"Scenes\" (\"nosuch\") VALUES (1);\n"),
                                                QStringLiteral("Scenes"));
    QVERIFY(idea.ok);
    QVERIFY(bad.ok); // reads well; the column is checked against the table

    {
        Transaction tx(*Globals::db);
        QVERIFY(tx.ok());
        QString error;
        QVERIFY(Globals::insertRows(*Globals::db, QStringLiteral("Idea"), idea.rows, &error));
        QCOMPARE(count(QStringLiteral("Idea")), ideas + 1);
        // The failure comes back only through the return value and the error string, and the
        // enclosing transaction stays open.
        QVERIFY(!Globals::insertRows(*Globals::db, QStringLiteral("Scenes"), bad.rows, &error));
        QCOMPARE(error, QStringLiteral("table Scenes has no column named nosuch"));
        // The enclosing transaction is still open; the importer rolls it back.
        QVERIFY(Globals::db->inTransaction());
    }
    QCOMPARE(count(QStringLiteral("Idea")), ideas);
    QCOMPARE(count(QStringLiteral("Scenes")), scenes);
    // insertRows showed no message box; its error reached the caller only through the string.
    QCOMPARE(env.modal.records.size(), 0);
}

// A row built by hand with an existing key is inserted twice and gets two new ascending keys,
// while the existing row keeps its title. A missing table is reported with the database's message.
void TestInsertScript::insertRowsGivesNewIdsAndIgnoresOldKeys()
{
    TestEnv env;
    QVERIFY(env.start());
    QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Idea (title) VALUES ('existing')")));
    const qint64 existing = Globals::db->lastInsertRowId();
    // A row built by hand with an old key gets a new one all the same.
    InsertScript::Row row{{QStringLiteral("id"), QStringLiteral("title")}, {existing, QStringLiteral("copy")}};
    QList<qint64> ids;
    QString error;
    QVERIFY2(Globals::insertRows(*Globals::db, QStringLiteral("Idea"), {row, row}, &error, &ids), qPrintable(error));
    QCOMPARE(ids.size(), 2);
    // The new keys lie above the existing one and rise in insertion order.
    QVERIFY(ids[0] > existing && ids[1] > ids[0]);
    QCOMPARE(Globals::db->select(QStringLiteral("SELECT title FROM Idea WHERE id=?"), {existing}).text(0, "title"),
             QStringLiteral("existing"));
    QVERIFY(!Globals::insertRows(*Globals::db, QStringLiteral("NoSuchTable"), {row}, &error));
    QCOMPARE(error, QStringLiteral("no such table: NoSuchTable"));
}

// QTEST_MAIN generates main(), which creates the application object and runs initTestCase first,
// then the other private slots in declaration order.
QTEST_MAIN(TestInsertScript)
#include "test_insertscript.moc"
