// The utility object: picture fitting, small routines, the network probes,
// the calendar export and the record-set export and list filling.

#include "apperror.h"
#include "buildsettings.h"
#include "database.h"
#include "myfunctions.h"
#include "testenv.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <ctime>

namespace {
// Reads a whole file as UTF-8. When the file cannot be opened it returns "<missing path>" instead
// of an empty string, so a comparison against expected content fails and names the path rather
// than matching an empty expectation.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(f.readAll());
}

// VLM_FIXTURES must be a string literal, because it is joined to "/" by literal concatenation at
// compile time.
QString fixture(const QString& name)
{
    return readFile(QStringLiteral(VLM_FIXTURES "/") + name);
}

// A small table with the values an export must keep in shape.
QueryResult sampleRows(Database& db)
{
    // The table t is created without IF NOT EXISTS, so this helper may run only once per database.
    VLM_CHECK(db.exec(QStringLiteral("CREATE TABLE t (caption TEXT, id INTEGER, note TEXT, amount REAL)")));
    // The three rows hold values an export must keep on one line and in one cell: padded text, a
    // tab, a line break, a backslash, non-ASCII text, and NULLs in a text column and a real
    // column.
    VLM_CHECK(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("  Opening  "), 1, QStringLiteral("tab\there"), 2.5}));
    VLM_CHECK(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("Line\nbreak"), 2, QVariant(), -1}));
    VLM_CHECK(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("C:\\path"), 3, QStringLiteral("Grüße"), QVariant()}));
    return db.select(QStringLiteral("SELECT caption, id, note, amount FROM t ORDER BY id"));
}

QueryResult idCaption(Database& db, const QList<std::pair<int, QString>>& rows)
{
    // Several tests reuse table p, so it is emptied first. extra is always the caption plus "!",
    // and ordering by rowid keeps insertion order, duplicate ids included.
    VLM_CHECK(db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS p (id INTEGER, caption TEXT, extra TEXT)")));
    VLM_CHECK(db.exec(QStringLiteral("DELETE FROM p")));
    for (const auto& [id, caption] : rows)
        VLM_CHECK(
            db.exec(QStringLiteral("INSERT INTO p VALUES (?, ?, ?)"), {id, caption, caption + QStringLiteral("!")}));
    return db.select(QStringLiteral("SELECT id, caption, extra FROM p ORDER BY rowid"));
}

// Describes a combo box as "text=data" entries so that each item's text and its attached data are
// checked together.
QStringList tags(const QComboBox& popup)
{
    QStringList out;
    for (int i = 0; i < popup.count(); ++i)
        out << popup.itemText(i) + QLatin1Char('=') + popup.itemData(i).toString();
    return out;
}
} // namespace

// Every test shares the utility object mf and the in-memory database mem. initTestCase opens mem,
// and the helpers above fill it with tables.
class TestMyFunctions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void imgScale_data();
    void imgScale();
    void arrDiscovery();
    void similarScore_data();
    void similarScore();
    void isDate_data();
    void isDate();
    void isNumber_data();
    void isNumber();
    void networkProbesUseHttpsOnly();
    void waitSleeps();

    void calendarFixture();
    void calendarModes();
    void calendarRefusesBadLines();
    void transformIcs_data();
    void transformIcs();
    void wordWrapIcs();
    void nthWeekday();
    void nthWeekdayKeepsTheTimeAcrossDaylightSaving();

    void tsvFixture();
    void tsvWithoutRowsAndCancelled();
    void exportTextdateiCancelled();
    void populatePopup();
    void populateListBox();
    void lookupPopup();
    void setCbState_data();
    void setCbState();
    void msgDlg();

private:
    MyFunctions mf;
    Database mem;
};

void TestMyFunctions::initTestCase()
{
    // TZ is set before tzset so that local time follows the Berlin rules. The daylight-saving test
    // checks offsets of 3600 and 7200 seconds that hold only under this zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // ":memory:" opens a private SQLite database that lives only as long as its connection.
    QVERIFY(mem.open(QStringLiteral(":memory:"), Database::OpenMode::CreateIfMissing));
}

void TestMyFunctions::imgScale_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("same");
    QTest::newRow("tool picture") << QSize(200, 200) << QSize(100, 100) << QSize(100, 100) << false;
    QTest::newRow("wide") << QSize(300, 200) << QSize(100, 100) << QSize(100, 66) << false;
    QTest::newRow("tall") << QSize(50, 200) << QSize(100, 100) << QSize(25, 100) << false;
    // A picture that touches the box, so the factor is 1, still yields a new image. Only one
    // strictly inside the box is returned as it is.
    QTest::newRow("touches the box: factor 1, new picture")
        << QSize(100, 50) << QSize(100, 100) << QSize(100, 50) << false;
    QTest::newRow("exactly the box: new picture") << QSize(100, 100) << QSize(100, 100) << QSize(100, 100) << false;
    QTest::newRow("strictly inside: the same picture") << QSize(99, 99) << QSize(100, 100) << QSize(99, 99) << true;
    QTest::newRow("thin line keeps a pixel") << QSize(1000, 1) << QSize(100, 100) << QSize(100, 1) << false;
}

void TestMyFunctions::imgScale()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QFETCH(bool, same);
    QImage source(picture, QImage::Format_RGB32);
    source.fill(Qt::red);
    const QImage out = mf.ImgScale(source, box.width(), box.height());
    QCOMPARE(out.size(), expected);
    // Equal cache keys mean ImgScale returned the source image itself rather than a scaled copy.
    QCOMPARE(out.cacheKey() == source.cacheKey(), same);
    // The centre pixel is still red, so scaling kept the picture's content.
    QCOMPARE(QColor(out.pixel(out.width() / 2, out.height() / 2)), QColor(Qt::red));
    QVERIFY(mf.ImgScale(QImage(), 100, 100).isNull());
}

// ArrDiscovery gives an empty map for an empty list. Otherwise it gives Min, Max, Sum and Mid, the
// mean: 3, 9 and 4 sum to 16, and 16/3 is the mean.
void TestMyFunctions::arrDiscovery()
{
    QVERIFY(mf.ArrDiscovery({}).isEmpty());
    const QVariantMap m = mf.ArrDiscovery({3, 9, 4});
    QCOMPARE(m.value("Min").toLongLong(), 3);
    QCOMPARE(m.value("Max").toLongLong(), 9);
    QCOMPARE(m.value("Sum").toLongLong(), 16);
    QCOMPARE(m.value("Mid").toDouble(), 16.0 / 3.0);
    // The maximum of negative numbers is the largest of them, not 0.
    const QVariantMap n = mf.ArrDiscovery({-5, -2});
    QCOMPARE(n.value("Min").toLongLong(), -5);
    QCOMPARE(n.value("Max").toLongLong(), -2);
    QCOMPARE(n.value("Sum").toLongLong(), -7);
    QCOMPARE(n.value("Mid").toDouble(), -3.5);
}

// Scores are percentages. QCOMPARE compares doubles with a fuzzy tolerance, so they need not match
// bit for bit. A second text that is empty, blank or only punctuation scores 0.
void TestMyFunctions::similarScore_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("score");
    QTest::newRow("example") << "The colour red"
                             << "colors" << 75.0;
    QTest::newRow("containment") << "Plot notes"
                                 << "note" << 100.0;
    QTest::newRow("containment, case ignored") << "PLOT NOTES"
                                               << "note" << 100.0;
    QTest::newRow("first word shorter") << "a bc"
                                        << "abcdef" << 0.0;
    QTest::newRow("punctuation removed") << "old-plot"
                                         << "plot.one" << 47.0;
    QTest::newRow("empty second text") << "anything"
                                       << "" << 0.0;
    QTest::newRow("only blanks") << "anything"
                                 << "   " << 0.0;
    QTest::newRow("word of punctuation only") << "a b"
                                              << "-./" << 0.0;
    QTest::newRow("both empty") << ""
                                << "" << 0.0;
}

void TestMyFunctions::similarScore()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, score);
    QCOMPARE(mf.SimilarScore(first, second), score);
}

// IsDate checks only the shape of dd.mm.yyyy, with points at the third and sixth places. Letters
// pass, and a later third point is not looked at. The ISO form and a one-digit day fail.
void TestMyFunctions::isDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("date") << "02.03.2023" << true;
    QTest::newRow("shape only") << "ab.cd.efgh" << true;
    QTest::newRow("first two points only") << "02.03.20.3" << true;
    QTest::newRow("SQL form") << "2023-03-02" << false;
    QTest::newRow("short") << "2.3.2023" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMyFunctions::isDate()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(mf.IsDate(text), expected);
}

// A text counts as a number only in its plain form: leading zeros, trailing zeros after the point
// and "inf" all fail. A bool fails although QVariant can convert it to a number.
void TestMyFunctions::isNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("42") << QVariant("42") << true;
    QTest::newRow("-7") << QVariant("-7") << true;
    QTest::newRow("4.5") << QVariant("4.5") << true;
    QTest::newRow("042") << QVariant("042") << false;
    QTest::newRow("4.50") << QVariant("4.50") << false;
    QTest::newRow("text") << QVariant("abc") << false;
    QTest::newRow("infinity") << QVariant("inf") << false;
    QTest::newRow("int") << QVariant(42) << true;
    QTest::newRow("double") << QVariant(4.5) << true;
    QTest::newRow("bool") << QVariant(true) << false;
    QTest::newRow("nothing") << QVariant() << false;
}

void TestMyFunctions::isNumber()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(mf.IsNumber(value), expected);
}

// RecordingModal records each HTTP request and answers from httpAnswers in order. With no answer
// queued the connection probe fails; with a 200 answer it passes. Both probes asked the same https
// address, hence two entries.
void TestMyFunctions::networkProbesUseHttpsOnly()
{
    RecordingModal modal;
    QVERIFY(!mf.IsConnected());
    modal.httpAnswers = {HttpResponse{true, 200, "ok"}};
    QVERIFY(mf.IsConnected());
    QCOMPARE(modal.httpRequests, (QStringList{"https://" VLM_MAKER_HOST "/", "https://" VLM_MAKER_HOST "/"}));

    modal.httpRequests.clear();
    // A plain http address is refused before any request is made.
    QCOMPARE(mf.GetHTML(QStringLiteral("http://example.org/")), QString());
    QVERIFY(modal.httpRequests.isEmpty());
    // The first answer's body is decoded as UTF-8, and a 404 and an empty response each give an
    // empty string. Three requests were made, so the upper-case "HTTPS" scheme is accepted as
    // https.
    modal.httpAnswers = {HttpResponse{true, 200, QStringLiteral("Grüße").toUtf8()}, HttpResponse{true, 404, "gone"},
                         HttpResponse{}};
    QCOMPARE(mf.GetHTML(QStringLiteral("https://example.org/a")), QStringLiteral("Grüße"));
    QCOMPARE(mf.GetHTML(QStringLiteral("HTTPS://example.org/b")), QString());
    QCOMPARE(mf.GetHTML(QStringLiteral("https://example.org/c")), QString());
    QCOMPARE(modal.httpRequests.size(), 3);
}

// Zero and a negative value must return. Six units must take at least 100 ms, so each unit lasts
// at least a sixtieth of a second.
void TestMyFunctions::waitSleeps()
{
    QElapsedTimer t;
    t.start();
    mf.Wait(0);
    mf.Wait(-5);
    mf.Wait(6); // a tenth of a second
    QVERIFY(t.elapsed() >= 100);
}

// The save dialog's answer decides where the file goes. The suggested name and the returned name
// are the calendar name with everything but letters and digits removed: "Team (A/B) 2023/24" gives
// "TeamAB202324".
void TestMyFunctions::calendarFixture()
{
    RecordingModal modal;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("chosen.ics"));
    modal.fileAnswers = {target};
    // Each line is tab-separated. The first has seven fields, with a comma, a semicolon and a line
    // break in its text. The second has an empty second field, a fifth field of 100 characters to
    // force folding, and an eighth field that is ignored.
    const QStringList lines = {
        QStringLiteral(
            "2023-03-02 14:05:09\t2023-03-02 15:30:00\tRun\tPark, north gate; gate 2\tBring water\nand shoes\ttraining\tuid-1@vellumory"),
        QStringLiteral("2023-01-05\t\tWriters' day\tHome\t") + QStringLiteral("0123456789").repeated(10) +
            QStringLiteral("\tMeeting\tuid-2\textra field ignored")};
    QCOMPARE(mf.ExportICS(lines, QStringLiteral("Team (A/B) 2023/24"), QStringLiteral("export")),
             QStringLiteral("TeamAB202324"));
    QCOMPARE(modal.ofKind(QStringLiteral("save")).size(), 1);
    QCOMPARE(QFileInfo(modal.ofKind(QStringLiteral("save"))[0].explanation).fileName(),
             QStringLiteral("TeamAB202324.ics"));
    QVERIFY(modal.messages().isEmpty());

    QString written = readFile(target);
    static const QRegularExpression stamp(QStringLiteral("^DTSTAMP:\\d{8}T\\d{6}Z$"),
                                          QRegularExpression::MultilineOption);
    // DTSTAMP changes from run to run, so both stamps, one per event, are checked for shape and
    // then masked before the comparison with the fixture.
    QCOMPARE(written.count(stamp), 2);
    written.replace(stamp, QStringLiteral("DTSTAMP:STAMP"));
    QCOMPARE(
        written,
        fixture(QStringLiteral("calendar_team.ics")).replace(QStringLiteral("@HOST@"), QStringLiteral(VLM_MAKER_HOST)));
}

// With no lines, "Export" writes a calendar with only the header lines and END:VCALENDAR, joined
// by LF with no final line end. The mode is matched without regard to case, since "export" above
// also worked.
void TestMyFunctions::calendarModes()
{
    RecordingModal modal;
    QTemporaryDir dir;
    modal.fileAnswers = {dir.filePath(QStringLiteral("empty.ics"))};
    QCOMPARE(mf.ExportICS({}, QStringLiteral("Empty"), QStringLiteral("Export")), QStringLiteral("Empty"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("empty.ics"))),
             QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nX-WR-CALNAME:Empty\nPRODID:https://" VLM_MAKER_HOST
                            "/vellumory/\nMETHOD:PUBLISH\nEND:VCALENDAR"));

    modal.clear();
    // Three message boxes follow. "stream" is not yet written and "Print" is unknown; both return
    // an empty string. The third call has no file answer, counts as a cancelled save, and reports
    // that the file cannot be written.
    modal.expectBoxes(3);
    QCOMPARE(mf.ExportICS({}, QStringLiteral("Empty"), QStringLiteral("stream")), QString());
    QCOMPARE(mf.ExportICS({}, QStringLiteral("Empty"), QStringLiteral("Print")), QString());
    // A cancelled save dialog is reported and the name still comes back.
    QCOMPARE(mf.ExportICS({}, QStringLiteral("Empty"), QStringLiteral("Export")), QStringLiteral("Empty"));
    QCOMPARE(modal.messages(),
             (QStringList{"Hoppla - noch zu programmieren (Kalenderexport als Abo)",
                          "Ooops - diese Wahl kenne ich nicht: Print", "Fehler: Kann Datei nicht schreiben!"}));
}

void TestMyFunctions::calendarRefusesBadLines()
{
    RecordingModal modal;
    // Lines with six fields, a date not in the YYYY-MM-DD form, or a month 13 each throw AppError,
    // and no save dialog is recorded either.
    QVERIFY_THROWS_EXCEPTION(AppError, mf.ExportICS({QStringLiteral("2023-01-01\t\ta\tb\tc\td")}, "x", "Export"));
    QVERIFY_THROWS_EXCEPTION(AppError, mf.ExportICS({QStringLiteral("01.01.2023\t\ta\tb\tc\td\te")}, "x", "Export"));
    QVERIFY_THROWS_EXCEPTION(AppError,
                             mf.ExportICS({QStringLiteral("2023-01-01\t2023-13-01\ta\tb\tc\td\te")}, "x", "Export"));
    // Nothing is written when a line fails.
    QVERIFY(modal.records.isEmpty());
}

// SQL date texts become the iCalendar basic form, and a date alone gets T000000. 02:30 on 26
// March, a time the Berlin clocks skip, is kept as written rather than moved by an hour.
void TestMyFunctions::transformIcs_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("ics");
    QTest::newRow("date-time") << "2023-03-02 14:05:09"
                               << "20230302T140509";
    QTest::newRow("date") << "2023-03-02"
                          << "20230302T000000";
    QTest::newRow("hour skipped by the clock change") << "2023-03-26 02:30:00"
                                                      << "20230326T023000";
    QTest::newRow("early year") << "0800-12-25 10:00:00"
                                << "8001225T100000";
}

void TestMyFunctions::transformIcs()
{
    QFETCH(QString, sql);
    QFETCH(QString, ics);
    QCOMPARE(mf.TransformICS(sql), ics);
}

// Line breaks, LF or CRLF, become the two characters backslash and n. A line of 74 characters
// stays as it is; one of 75 gets "\n " after it even though nothing follows.
void TestMyFunctions::wordWrapIcs()
{
    QCOMPARE(mf.WordWrapICS(QStringLiteral("DESCRIPTION:a\nb")), QStringLiteral("DESCRIPTION:a\\nb"));
    QCOMPARE(mf.WordWrapICS(QStringLiteral("a\r\nb")), QStringLiteral("a\\nb"));
    const QString s74 = QString(74, QLatin1Char('x'));
    QCOMPARE(mf.WordWrapICS(s74), s74);
    const QString s75 = QString(75, QLatin1Char('x'));
    QCOMPARE(mf.WordWrapICS(s75), s75 + QStringLiteral("\n "));

    // 200 characters fold as 75, then a blank and 73, then a blank and the remaining 52. Removing
    // every "\n " gives the original text back.
    QString long200;
    for (int i = 0; i < 200; ++i)
        long200 += QChar(u'a' + i % 26);
    const QString folded = mf.WordWrapICS(long200);
    const QStringList lines = folded.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].size(), 75);
    QCOMPARE(lines[1].size(), 74); // a blank and 73 characters
    QVERIFY(lines[1].startsWith(QLatin1Char(' ')) && lines[2].startsWith(QLatin1Char(' ')));
    QCOMPARE(QString(folded).remove(QStringLiteral("\n ")), long200);

    // Characters, not UTF-16 units: a folded line never splits one.
    const QString masks = QStringLiteral("🎭").repeated(80);
    // 80 masks give 75 on the first line and 5 after the blank. They are counted per character,
    // though each takes two UTF-16 units.
    const QStringList m = mf.WordWrapICS(masks).split(QLatin1Char('\n'));
    QCOMPARE(m[0], QStringLiteral("🎭").repeated(75));
    QCOMPARE(m[1], QStringLiteral(" ") + QStringLiteral("🎭").repeated(5));
}

void TestMyFunctions::nthWeekday()
{
    // January 2023 begins on a Sunday.
    QCOMPARE(mf.GetNthWeekOfMonth(QDateTime(QDate(2023, 1, 1), QTime(9, 0))), 1);
    QCOMPARE(mf.GetNthWeekOfMonth(QDateTime(QDate(2023, 1, 8), QTime(9, 0))), 2);
    QCOMPARE(mf.GetNthWeekOfMonth(QDateTime(QDate(2023, 1, 7), QTime(9, 0))), 1);
    QCOMPARE(mf.GetNthWeekOfMonth(QDateTime(QDate(2023, 1, 29), QTime(9, 0))), 5);

    // The third Tuesday of March gives the third Tuesday of June, at the target's time.
    const QDateTime target(QDate(2023, 6, 10), QTime(9, 15));
    // 21 March is a third Tuesday, since (21-1)/7+1 = 3. June 2023 has Tuesdays on 6, 13 and 20,
    // so the answer is 20 June at 9:15.
    QCOMPARE(mf.GetNthWeekdayOfMonth(QDateTime(QDate(2023, 3, 21), QTime(18, 0)), target),
             QDateTime(QDate(2023, 6, 20), QTime(9, 15)));
    // The target passed in is left unchanged.
    QCOMPARE(target, QDateTime(QDate(2023, 6, 10), QTime(9, 15)));
    // A fifth Tuesday into a month with four lands in the month after.
    QCOMPARE(
        mf.GetNthWeekdayOfMonth(QDateTime(QDate(2023, 1, 31), QTime(0, 0)), QDateTime(QDate(2023, 2, 14), QTime(8, 0))),
        QDateTime(QDate(2023, 3, 7), QTime(8, 0)));
}

void TestMyFunctions::nthWeekdayKeepsTheTimeAcrossDaylightSaving()
{
    // Europe/Berlin moves its clocks on 26 March and 29 October 2023.
    QCOMPARE(QDateTime(QDate(2023, 3, 7), QTime(12, 0)).offsetFromUtc(), 3600);
    QCOMPARE(QDateTime(QDate(2023, 3, 28), QTime(12, 0)).offsetFromUtc(), 7200);
    // 28 February is the fourth Tuesday. In March that is the 28th, after the clocks went forward,
    // and 12:00 stays 12:00 rather than moving an hour.
    QCOMPARE(mf.GetNthWeekdayOfMonth(QDateTime(QDate(2023, 2, 28), QTime(7, 0)),
                                     QDateTime(QDate(2023, 3, 15), QTime(12, 0))),
             QDateTime(QDate(2023, 3, 28), QTime(12, 0)));
    // 30 January is the fifth Monday. October 2023 has Mondays on 2, 9, 16, 23 and 30, the last
    // after the clocks went back, and 00:30 is kept.
    const QDateTime autumn = mf.GetNthWeekdayOfMonth(QDateTime(QDate(2023, 1, 30), QTime(7, 0)),
                                                     QDateTime(QDate(2023, 10, 10), QTime(0, 30)));
    QCOMPARE(autumn.date(), QDate(2023, 10, 30));
    QCOMPARE(autumn.time(), QTime(0, 30));
}

// The suggested file name is "TP " plus the title with "/" turned into "-", while the file itself
// goes where the dialog answer points. The first three lines are title, blank and header, so
// indexes 3 to 5 hold the three rows, each with exactly three tabs despite the tab and line break
// in the data.
void TestMyFunctions::tsvFixture()
{
    RecordingModal modal;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("whatever I chose.txt"));
    modal.fileAnswers = {target};
    mf.ExportRS2CSV(sampleRows(mem), QStringLiteral("Act 1/2"));
    const QList<ModalRecord> saves = modal.ofKind(QStringLiteral("save"));
    QCOMPARE(saves.size(), 1);
    QCOMPARE(QFileInfo(saves[0].explanation).fileName(), QStringLiteral("TP Act 1-2.txt"));
    QCOMPARE(readFile(target), fixture(QStringLiteral("export_act.txt")));
    // Every exported row is one line with one cell per column.
    const QStringList lines = readFile(target).split(QLatin1Char('\n'));
    for (int i = 3; i < 6; ++i)
        QCOMPARE(lines[i].count(QLatin1Char('\t')), 3);
    QVERIFY(modal.messages().isEmpty());
}

void TestMyFunctions::tsvWithoutRowsAndCancelled()
{
    RecordingModal modal;
    QTemporaryDir dir;
    modal.fileAnswers = {dir.filePath(QStringLiteral("e.txt"))};
    // A query without rows still writes the title line, a blank line, and the header, where each
    // column name begins with a capital.
    mf.ExportRS2CSV(mem.select(QStringLiteral("SELECT 1 AS caption, 2 AS x WHERE 0")), QStringLiteral("Empty"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("e.txt"))), QStringLiteral("TP Empty.txt\n\nCaption\tX\n"));
    // Cancelled: nothing written, nothing said.
    mf.ExportRS2CSV(mem.select(QStringLiteral("SELECT 1 AS a")), QStringLiteral("Other"));
    QVERIFY(modal.messages().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"e.txt"});
}

// Without a file answer the save fails with a message box. With one, the text is written exactly,
// with no line end added.
void TestMyFunctions::exportTextdateiCancelled()
{
    RecordingModal modal;
    modal.expectBoxes(1);
    mf.ExportTextdatei(QStringLiteral("text"), QStringLiteral("a.txt"));
    QCOMPARE(modal.messages(), QStringList{"Fehler: Kann Datei nicht schreiben!"});
    QTemporaryDir dir;
    modal.fileAnswers = {dir.filePath(QStringLiteral("a.txt"))};
    mf.ExportTextdatei(QStringLiteral("no line end added"), QStringLiteral("a.txt"));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("a.txt"))), QStringLiteral("no line end added"));
}

// Fixed entries come from the text split at "#", and here both carry -1 as data. They come ahead
// of the rows' captions with their ids.
void TestMyFunctions::populatePopup()
{
    RecordingModal modal;
    QComboBox popup;
    QSignalSpy changes(&popup, &QComboBox::currentIndexChanged);
    const QueryResult three = idCaption(mem, {{4, "Drama"}, {7, "Comedy"}, {9, "Horror"}});
    mf.PopulatePopup(&popup, &three, -1, QStringLiteral("All#None"));
    QCOMPARE(tags(popup), (QStringList{"All=-1", "None=-1", "Drama=4", "Comedy=7", "Horror=9"}));
    QCOMPARE(popup.currentIndex(), 0);

    // An id that matches no row leaves nothing selected.
    mf.PopulatePopup(&popup, &three, 99, QString());
    QCOMPARE(popup.count(), 3);
    QCOMPARE(popup.currentIndex(), -1);

    const QueryResult twice = idCaption(mem, {{1, "a"}, {2, "b"}, {2, "c"}});
    // With ids 1, 2 and 2 behind one fixed entry, both id 2 rows match, and the later one, at
    // index 3, is chosen.
    mf.PopulatePopup(&popup, &twice, 2, QStringLiteral("-- Select --"));
    QCOMPARE(popup.currentIndex(), 3); // the last matching row, counting the fixed row
    // The index moved three times but no change signal was caught, so filling holds the popup's
    // signals back.
    QCOMPARE(changes.count(), 0);
    QVERIFY(modal.messages().isEmpty());

    modal.expectBoxes(1);
    // A null result empties the popup and warns that the record set could not be loaded.
    mf.PopulatePopup(&popup, nullptr, 1, QStringLiteral("All#None"));
    QCOMPARE(popup.count(), 0);
    QCOMPARE(modal.messages(), QStringList{"Achtung: Recordset konnte nicht geladen werden!"});
}

// With 1 as the last argument, the first column, id, becomes item data under Qt::UserRole and the
// other columns are shown. With 0, every column is shown and no data is set. A null result empties
// the list.
void TestMyFunctions::populateListBox()
{
    QTreeWidget list;
    list.setColumnCount(2);
    const QueryResult rows = idCaption(mem, {{4, "Drama"}, {7, "Comedy"}});
    mf.PopulateListBox(&list, &rows, 1);
    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(list.topLevelItem(1)->data(0, Qt::UserRole).toInt(), 7);
    QCOMPARE(list.topLevelItem(1)->text(0), QStringLiteral("Comedy"));
    QCOMPARE(list.topLevelItem(1)->text(1), QStringLiteral("Comedy!"));

    mf.PopulateListBox(&list, &rows, 0);
    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("4"));
    QCOMPARE(list.topLevelItem(0)->text(1), QStringLiteral("Drama"));
    QVERIFY(!list.topLevelItem(0)->data(0, Qt::UserRole).isValid());

    mf.PopulateListBox(&list, nullptr, 1);
    QCOMPARE(list.topLevelItemCount(), 0);
}

// Lookup is by text without regard to case and returns the first match: "drama" finds "Drama" at 1
// before "drama" at 2. No match, or an empty popup, gives -1.
void TestMyFunctions::lookupPopup()
{
    QComboBox popup;
    QCOMPARE(mf.LookupPopup(&popup, QStringLiteral("x")), -1);
    popup.addItems({QStringLiteral("Comedy"), QStringLiteral("Drama"), QStringLiteral("drama")});
    QCOMPARE(mf.LookupPopup(&popup, QStringLiteral("drama")), 1);
    QCOMPARE(mf.LookupPopup(&popup, QStringLiteral("Horror")), -1);
}

// Flags are a string of '0' and '1', with positions counted from 1. Position 0 changes nothing,
// and a position past the end adds one flag at the end.
void TestMyFunctions::setCbState_data()
{
    QTest::addColumn<bool>("state");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("expected");
    QTest::newRow("middle") << true << 2 << "000"
                            << "010";
    QTest::newRow("last") << false << 3 << "111"
                          << "110";
    QTest::newRow("past the end appends") << true << 5 << "000"
                                          << "0001";
    QTest::newRow("first of empty") << true << 1 << ""
                                    << "1";
    QTest::newRow("first") << false << 1 << "11"
                           << "01";
    QTest::newRow("before the first") << true << 0 << "000"
                                      << "000";
}

void TestMyFunctions::setCbState()
{
    QFETCH(bool, state);
    QFETCH(int, position);
    QFETCH(QString, flags);
    QFETCH(QString, expected);
    QCOMPARE(mf.SetCBState(state, position, flags), expected);
}

// The recorded answers come back in order. Without an alternate caption the dialog is a caution
// dialog with cancel visible. With one, cancel is hidden, and the caption, message and explanation
// are passed on.
void TestMyFunctions::msgDlg()
{
    RecordingModal modal;
    modal.answers = {DialogButton::Cancel, DialogButton::Alternate};
    QCOMPARE(mf.MsgDlg(QStringLiteral("Save"), QString(), QStringLiteral("m"), QStringLiteral("e")),
             DialogButton::Cancel);
    QCOMPARE(mf.MsgDlg(QStringLiteral("Save"), QStringLiteral("Don't save"), QStringLiteral("m"), QStringLiteral("e")),
             DialogButton::Alternate);
    QCOMPARE(modal.dialogSpecs.size(), 2);
    QVERIFY(modal.dialogSpecs[0].caution && modal.dialogSpecs[0].cancelVisible);
    QVERIFY(modal.dialogSpecs[0].alternateCaption.isEmpty());
    QCOMPARE(modal.dialogSpecs[0].actionCaption, QStringLiteral("Save"));
    QVERIFY(!modal.dialogSpecs[1].cancelVisible);
    QCOMPARE(modal.dialogSpecs[1].alternateCaption, QStringLiteral("Don't save"));
    QCOMPARE(modal.dialogSpecs[1].message, QStringLiteral("m"));
    QCOMPARE(modal.dialogSpecs[1].explanation, QStringLiteral("e"));
}

// QTEST_MAIN generates main(), creating the application object that the combo boxes and tree
// widgets need, and runs initTestCase before the other private slots.
QTEST_MAIN(TestMyFunctions)
#include "test_myfunctions.moc"
