// Pages, the explanation panel, the HTML view and the print preview.

#include "appcore.h"
#include "cthtml.h"
#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "htmlview.h"
#include "modal.h"
#include "pagedprint.h"
#include "pages.h"
#include "paths.h"
#include "printpreview.h"
#include "registertools.h"
#include "testenv.h"
#include "vellumory.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {
using Ops = QList<QStringList>;

// The explanation page as the panel must build it, written out here so the
// template's text is checked too.
QString explanationPage(const QString& caption, const QString& content)
{
    // Builds the page by string concatenation in the template's order: the style block in place of
    // @css, then the caption and the content. Neither is escaped, so callers pass the markup
    // exactly as it must appear.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n") +
           Pages::StyleBlock() + QStringLiteral("\n</head>\n<body>\n<h1>") + caption + QStringLiteral("</h1>\n") +
           content + QStringLiteral("\n</body>\n</html>");
}

// The source column is written only when a valid QVariant is given. An empty QString is still
// valid, so dictionaryPrecedence's "" source gives the four-column insert with an empty source.
bool insertEntry(const std::shared_ptr<Database>& db, const QString& fld, const QVariant& caption,
                 const QVariant& content, const QVariant& source = QVariant())
{
    if (source.isValid())
        return db->exec(
            QStringLiteral("INSERT INTO Dictionary (fldName, caption, content, source) VALUES (?, ?, ?, ?)"),
            {fld, caption, content, source});
    return db->exec(QStringLiteral("INSERT INTO Dictionary (fldName, caption, content) VALUES (?, ?, ?)"),
                    {fld, caption, content});
}

// Visibility of the panel's three controls, taken with isHidden. That reflects explicit hiding
// even while the panel itself has never been shown.
struct Shown {
    bool edit, print, close;
};
Shown shown(const ctHTML& panel)
{
    return {!panel.btnDictEdit->isHidden(), !panel.btnPrint->isHidden(), !panel.lblClose->isHidden()};
}

// Makes a 4 by 3 red PNG in memory. It serves as the one HTTP answer, and its size proves that the
// fetched bytes were decoded.
QByteArray pngBytes()
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A refused or unreachable picture shows as the view's transparent point.
bool isNoPicture(const QVariant& resource)
{
    // Both refused and unreachable pictures must resolve to the one picture HtmlView::noPicture()
    // returns.
    return resource.value<QImage>() == HtmlView::noPicture();
}

// A page of many paragraphs: several printed pages.
QString longPage(int paragraphs)
{
    // Paragraphs are numbered from 1. longPage(150) is expected to fill at least three printed
    // pages, and the last paragraph's number lets the tests find the end in the text.
    QString page = QStringLiteral("<html><body><h1>Long page</h1>");
    for (int i = 1; i <= paragraphs; ++i)
        page += QStringLiteral("<p>Paragraph %1 of the long page, with words enough to fill a line.</p>").arg(i);
    return page + QStringLiteral("</body></html>");
}

// The pages of a PDF file as the framework writes it.
int pdfPages(const QString& path)
{
    // Returns -1 when the file cannot be opened, so a missing PDF fails any comparison with a real
    // page count.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Counts objects of type /Page. The negative lookahead skips "/Pages", the node that groups
    // pages. Latin-1 decoding maps each byte to one character, so binary streams do not stop the
    // match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// The text of a PDF file, laid out as on its pages when `layout`; empty
// when pdftotext is missing or fails.
QString pdfText(const QString& path, bool layout = false)
{
    // When pdftotext cannot be found, the result is empty, so callers can skip the text checks.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess p;
    p.start(pdftotext, layout ? QStringList{QStringLiteral("-layout"), path, QStringLiteral("-")}
                              : QStringList{path, QStringLiteral("-")});
    // When the process does not end as fx::waitForEnd requires, the result is fx::childReport's
    // account of the run instead of the PDF's text.
    return fx::waitForEnd(p) ? QString::fromUtf8(p.readAllStandardOutput()) : fx::childReport(p);
}

// A page like the tropes page: headed blocks with lists and paragraphs.
QString blockPage(int blocks)
{
    // Each block adds an h2 heading, two h3 headings, a two-item list, a paragraph with a <br> and
    // a rule. blockPage(60) must give at least 8 pages, and blockPage(500) at least
    // ctPrint::kLongPage characters.
    QString page = QStringLiteral("<html><body><h1>Blocks</h1><p>A page of many blocks.</p><hr>");
    for (int i = 1; i <= blocks; ++i)
        page += QStringLiteral("<h2>Block %1: a heading</h2><h3>Basic data</h3><ul><li>First item of block %1</li>"
                               "<li>Second item, with words enough to wrap onto a second line of the printed "
                               "page, or nearly so</li></ul><h3>Features:</h3><p>Line one<br>line two of %1</p><hr>")
                    .arg(i);
    return page + QStringLiteral("</body></html>");
}

// Prints a document to a PDF file with the recording seam.
PagedPrint::Outcome printTo(const QString& pdf, const QTextDocument& doc, ModalSeam& seam)
{
    // A high-resolution PDF printer, so the page layout matches that of a real printer, with the
    // seam given by the caller.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return PagedPrint::print(printer, doc, seam);
}

// Counts how often it is drawn.
class PaintCounter : public QWidget {
public:
    // Public, so the test can read the count before and after printing.
    int paints = 0;

protected:
    // Only counts, without drawing. Every update the timer asks for that reaches the event loop
    // adds one.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

QList<PrintPreviewWindow*> openPreviews()
{
    // Only visible previews are listed. A window closed but not yet deleted does not count as
    // open.
    QList<PrintPreviewWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PrintPreviewWindow*>(w); p && p->isVisible())
            out << p;
    return out;
}

void closePreviews()
{
    // Closing is followed by sending the posted DeferredDelete events, so previews that delete
    // themselves on close are gone before the next test.
    for (PrintPreviewWindow* p : openPreviews())
        p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// Tests build their own TestEnv where they need databases. Tests of the view, the page builder and
// printing run without one or with a recording modal alone.
class TestDictionary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void sharedTexts();
    void templateFilesAreWholePages();
    void missingTemplateIsLoggedAndEmpty();
    void fillRules_data();
    void fillRules();

    void dictionaryPrecedence_data();
    void dictionaryPrecedence();
    void failingMainQueryStillReadsDictionaryFiles();
    void failedLookupShowsOneBoxNotOnePerHover();

    void panelVisibility_data();
    void panelVisibility();
    void closeCrossRaisesCloseExplanation();

    void referenceRowPages_data();
    void referenceRowPages();
    void tableItemWithoutRowLeavesBlankPage();
    void tableNameOffTheListIsRefusedWithoutSql_data();
    void tableNameOffTheListIsRefusedWithoutSql();

    void editReRendersFromDatabases();

    void viewOpensOnlyWebLinks();
    void viewFetchesPicturesOnlyFromMakerOverHttps();
    void viewNeverReadsPicturesFromFiles();
    void viewRendersStyleBlockInPoints();
    void viewCopiesAndSelectsAllButStaysReadOnly();
    void viewShowsEachNewPageFromItsTop();
    void viewShowsTheSamePageAgainWithoutRebuildingIt();
    void pageFilesGoWithTheirViewAndAtTheEnd();

    void previewVariantFollowsVersionSystem_data();
    void previewVariantFollowsVersionSystem();
    void previewKeepsLayoutWhenResized();
    void printFromPanelToPdf();
    void printReportsEachPage();
    void cancelledPrintLeavesNoFile_data();
    void cancelledPrintLeavesNoFile();
    void printKeepsWindowsDrawn();
    void progressWindowAppearsOnlyForLongWork();
    void windowsDefersLoadingByOneSecond();

    void pageTallerThanTheLayoutReachPrintsWhole();
    void printInSlicesGivesThePagesOfTheWhole();
    void failedPrintSaysWhy_data();
    void failedPrintSaysWhy();
    void printedFileTakesTheWritersUmask_data();
    void printedFileTakesTheWritersUmask();
    void longPageIsPreparedUnderTheProgressWindow();
    void cancelledPreparationClosesThePreview();
    void pageMadeUnderTheProgressWindow_data();
    void pageMadeUnderTheProgressWindow();
};

void TestDictionary::initTestCase()
{
    // Runs once, before the first test function.
    registerAllTools();
}

void TestDictionary::cleanup()
{
    // Resets the shared state tests may change: open previews, the forced system version text and
    // the picture cache. A later test's fetch count then does not depend on an earlier one.
    closePreviews();
    Pages::SetSystemVersionTextForTesting(QString());
    HtmlView::clearPictureCache();
}

void TestDictionary::sharedTexts()
{
    // The style block must match character for character, tab indents and line ends included,
    // because every page embeds it.
    const QString style = QStringLiteral(
        "<style>\n"
        "body {\n\tfont-family:\"system-ui\";\n}\n"
        "h1 {\n\tcolor:#1A4770;\n\tfont-size:1.3em;\n\tfont-weight:bold;\n\tpadding-top:5px;\n\tpadding-bottom:5px;\n}\n"
        "h2 {\n\tcolor:#1A4770;\n\tfont-weight:bold;\n\tfont-size:1.1em;\n\tpadding-top:5px;\n\tpadding-bottom:5px;\n}\n"
        "h3 {\n\tcolor:black;\n\tfont-weight:bold;\n\tfont-size:1em;\n\tpadding-top:5px;\n\tpadding-bottom:5px;\n}\n"
        "p, ul, ol {\n\tcolor:black;\n\tfont-size:0.9em;\n\tline-height: 150%;\n}\n"
        ".left {\n\tfloat: left;\n\twidth: 80px;\n\tmargin-right: 10px;\n\tmargin-bottom: 5px;\n}\n"
        ".small {\n\tcolor:black;\n\tfont-size:0.8em;\n}\n"
        ".imgRight {\n\tfloat: right;\n\tborder: thin solid #666;\n\tmargin-top: 0px;\n\tmargin-right: 0px;\n"
        "\tmargin-bottom: 10px;\n\tmargin-left: 10px;\n}\n"
        "</style>");
    QCOMPARE(Pages::StyleBlock(), style);
    // The empty page is what the panel and the preview show when there is nothing to show.
    QCOMPARE(Pages::EmptyPage(), QStringLiteral("<html><head></head><body></body></html>"));
    QCOMPARE(Pages::ExplanationTemplate(),
             QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n@css\n</head>\n"
                            "<body>\n<h1>@caption</h1>\n@content\n</body>\n</html>"));
    QCOMPARE(Pages::NoData(), QStringLiteral("[No data]"));
    const QString footer = Pages::CreditFooter();
    // The credit footer is only partly checked, by its start, end and link text. It must stay on
    // one line.
    QVERIFY(footer.startsWith(QStringLiteral("<div class=\"small\"><center>")));
    QVERIFY(footer.endsWith(QStringLiteral("</center></div>")));
    QVERIFY(footer.contains(QStringLiteral(">Vellumory</a><br>")));
    QVERIFY(!footer.contains(QLatin1Char('\n')));
}

void TestDictionary::templateFilesAreWholePages()
{
    // An editor that adds a final line end or CR LF would change every page.
    const QDir folder(Paths::resourcesFolder() + QStringLiteral("/templates"));
    // Every .html file in the templates folder is checked, and both templates that pages rely on
    // must be there.
    const QStringList names = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(names.contains(QStringLiteral("foolscap.html")));
    QVERIFY(names.contains(QStringLiteral("explanation.html")));
    for (const QString& name : names) {
        // chopped(5) removes ".html", five characters, so "foolscap.html" is loaded as the
        // template "foolscap".
        const QString text = Pages::Template(name.chopped(5));
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        QVERIFY2(!text.contains(QLatin1Char('\r')), qPrintable(name));
        QVERIFY2(!text.endsWith(QLatin1Char('\n')), qPrintable(name));
        // Only whole pages, those beginning with the doctype line, must end in "</html>" and carry
        // @css on a line of its own.
        if (!text.startsWith(QStringLiteral("<!DOCTYPE html>\n")))
            continue;
        QVERIFY2(text.endsWith(QStringLiteral("\n</html>")), qPrintable(name));
        QVERIFY2(text.split(QLatin1Char('\n')).contains(QStringLiteral("@css")), qPrintable(name));
    }
}

void TestDictionary::missingTemplateIsLoggedAndEmpty()
{
    TestEnv env;
    // A missing template gives empty text and exactly one log line, naming the file the loader
    // looked for.
    QVERIFY(Pages::Template(QStringLiteral("no-such-page")).isEmpty());
    QCOMPARE(env.log.size(), 1);
    QVERIFY(env.log.first().contains(QStringLiteral("no-such-page.html")));
    // The page builder copes with the empty text.
    QCOMPARE(Pages::PageBuilder(Pages::Template(QStringLiteral("no-such-page"))).footer().page(), QString());
}

void TestDictionary::fillRules_data()
{
    QTest::addColumn<QString>("pageTemplate");
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<QString>("expected");
    // The style block and footer are taken from Pages, so these rows test the filling rules and
    // not those two texts.
    const QString css = Pages::StyleBlock();
    const QString footer = Pages::CreditFooter();

    // @css is filled first and from the template only. An @css inside a value stays as text.
    QTest::newRow("css first, a value's @css stays text")
        << QStringLiteral("<head>\n@css\n</head>@a") << Ops{{"set", "@a", "x @css"}}
        << QStringLiteral("<head>\n") + css + QStringLiteral("\n</head>x @css");
    // set fills only the first occurrence: "@a|@a" gives "1|@a".
    QTest::newRow("only the first occurrence")
        << QStringLiteral("@a|@a") << Ops{{"set", "@a", "1"}} << QStringLiteral("1|@a");
    // In "@a @ab", setting @a fills the standalone token and not the start of "@ab", so the second
    // set still finds "@ab": "1 2".
    QTest::newRow("placeholder that begins a longer one")
        << QStringLiteral("@a @ab") << Ops{{"set", "@a", "1"}, {"set", "@ab", "2"}} << QStringLiteral("1 2");
    QTest::newRow("CR LF gives one <br> each")
        << QStringLiteral("@a") << Ops{{"text", "@a", "one\r\ntwo\r\nthree"}} << QStringLiteral("one<br>two<br>three");
    // CR, LF and CR LF each count as one line end: "a\rb\nc\r\n\r\nd" has four line ends and so
    // gives four <br> tags.
    QTest::newRow("CR, LF and CR LF mixed")
        << QStringLiteral("@a") << Ops{{"text", "@a", "a\rb\nc\r\n\r\nd"}} << QStringLiteral("a<br>b<br>c<br><br>d");
    // set inserts text unchanged, so its line end stays a newline.
    QTest::newRow("one-line value keeps its line end")
        << QStringLiteral("@a") << Ops{{"set", "@a", "a\nb"}} << QStringLiteral("a\nb");
    // setText escapes first and turns line ends into <br> afterwards, so the inserted <br> is not
    // escaped. An entity already in the text is escaped again: "&amp;" becomes "&amp;amp;".
    QTest::newRow("plain text escaped before its line ends turn")
        << QStringLiteral("@a") << Ops{{"text", "@a", "<b>bold</b> &amp;\n\"c\" 'd'"}}
        << QStringLiteral("&lt;b&gt;bold&lt;/b&gt; &amp;amp;<br>&quot;c&quot; &#39;d&#39;");
    // setHtml inserts its value verbatim, even an unclosed comment.
    QTest::newRow("html as it is") << QStringLiteral("@a") << Ops{{"html", "@a", "<b>bold</b> &amp; <!-- x"}}
                                   << QStringLiteral("<b>bold</b> &amp; <!-- x");
    // setOrNoData puts "[No data]" in place of an empty value and sets a non-empty one as it is.
    QTest::newRow("fallback for an empty value")
        << QStringLiteral("@a/@b") << Ops{{"nodata", "@a", ""}, {"nodata", "@b", "x"}} << QStringLiteral("[No data]/x");
    QTest::newRow("multi-line fallback") << QStringLiteral("@a/@b")
                                         << Ops{{"textnodata", "@a", ""}, {"textnodata", "@b", "x\ny"}}
                                         << QStringLiteral("[No data]/x<br>y");
    // setEverywhere is the call that fills every occurrence of a placeholder.
    QTest::newRow("the one placeholder that stands twice")
        << QStringLiteral("@name, @name") << Ops{{"every", "@name", "Ann"}} << QStringLiteral("Ann, Ann");
    QTest::newRow("writer's @copyright stays text, the template's gets the footer")
        << QStringLiteral("@a|@copyright") << Ops{{"set", "@a", "mine @copyright"}, {"footer", "", ""}}
        << QStringLiteral("mine @copyright|") + footer;
    QTest::newRow("a value is never scanned again")
        << QStringLiteral("@a|@b") << Ops{{"set", "@a", "bob@b.org"}, {"set", "@b", "x"}}
        << QStringLiteral("bob@b.org|x");
    // Placeholders are matched as whole tokens, so in "@ab @a" setting @a fills the second token:
    // "2 1".
    QTest::newRow("a shorter placeholder never takes a longer one's start")
        << QStringLiteral("@ab @a") << Ops{{"set", "@a", "1"}, {"set", "@ab", "2"}} << QStringLiteral("2 1");
    // A second set of the same placeholder fills its next unfilled occurrence: "1|2|@a".
    QTest::newRow("a placeholder set twice fills its next occurrence")
        << QStringLiteral("@a|@a|@a") << Ops{{"set", "@a", "1"}, {"set", "@a", "2"}} << QStringLiteral("1|2|@a");
    QTest::newRow("missing placeholder changes nothing")
        << QStringLiteral("plain") << Ops{{"set", "@a", "x"}, {"footer", "", ""}} << QStringLiteral("plain");
}

// Applies the row's operations in order, since order matters, as rows such as "@a|@a|@a" show.
void TestDictionary::fillRules()
{
    QFETCH(QString, pageTemplate);
    QFETCH(Ops, ops);
    QFETCH(QString, expected);
    Pages::PageBuilder page(pageTemplate);
    for (const QStringList& op : ops) {
        const QString& kind = op.at(0);
        if (kind == QLatin1String("set"))
            page.set(op.at(1), op.at(2));
        else if (kind == QLatin1String("text"))
            page.setText(op.at(1), op.at(2));
        else if (kind == QLatin1String("nodata"))
            page.setOrNoData(op.at(1), op.at(2));
        else if (kind == QLatin1String("textnodata"))
            page.setTextOrNoData(op.at(1), op.at(2));
        else if (kind == QLatin1String("every"))
            page.setEverywhere(op.at(1), op.at(2));
        else if (kind == QLatin1String("html"))
            page.setHtml(op.at(1), op.at(2));
        else if (kind == QLatin1String("footer"))
            page.footer();
    }
    QCOMPARE(page.page(), expected);
}

void TestDictionary::dictionaryPrecedence_data()
{
    // Rows per database as {caption, content[, source]}; empty list: no row.
    QTest::addColumn<QStringList>("builtIn");
    QTest::addColumn<QStringList>("edited");
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QString>("expected"); // empty: the empty page, controls hidden

    // A non-empty source is added after the content, behind a horizontal rule.
    QTest::newRow("built-in with source")
        << QStringList{"Plot", "<p>The plot.</p>", "A book, p. 3"} << QStringList() << QStringList()
        << explanationPage("Plot", "<p>The plot.</p><hr>A book, p. 3");
    QTest::newRow("built-in without source") << QStringList{"Plot", "<p>The plot.</p>", ""} << QStringList()
                                             << QStringList() << explanationPage("Plot", "<p>The plot.</p>");
    // The edited copy supplies caption and content, but the source still comes from the built-in
    // row.
    QTest::newRow("edited copy wins, source from the built-in entry")
        << QStringList{"Plot", "<p>The plot.</p>", "Src"} << QStringList{"My plot", "<p>Mine.</p>"} << QStringList()
        << explanationPage("My plot", "<p>Mine.</p><hr>Src");
    // A user entry has no source, so no rule is added.
    QTest::newRow("user entry only: no rule")
        << QStringList() << QStringList() << QStringList{"Own", "<p>Own text.</p>"}
        << explanationPage("Own", "<p>Own text.</p>");
    // Built-in content that is empty gives way to the user entry. The built-in source is still
    // added after it.
    QTest::newRow("empty built-in content gives way to the user entry")
        << QStringList{"Plot", "", "Src"} << QStringList() << QStringList{"Own", "own"}
        << explanationPage("Own", "own<hr>Src");
    // Built-in content is shown and the user entry is ignored, even though it exists.
    QTest::newRow("built-in content hides the user entry")
        << QStringList{"Plot", "built", ""} << QStringList() << QStringList{"Own", "own"}
        << explanationPage("Plot", "built");
    // A copy emptied in both columns gives way to the user entry. The built-in source is empty, so
    // no rule follows.
    QTest::newRow("emptied copy gives way to the user entry")
        << QStringList{"Plot", "built", ""} << QStringList{"", ""} << QStringList{"Own", "own"}
        << explanationPage("Own", "own");
    // The caption and content go into the page unescaped.
    QTest::newRow("markup and NULL-free caption go in unescaped")
        << QStringList{"<i>Plot</i> &amp; more", "<b>x</b>", ""} << QStringList() << QStringList()
        << explanationPage("<i>Plot</i> &amp; more", "<b>x</b>");
    // A source alone, with no content anywhere, is not enough to build a page.
    QTest::newRow("a source without content anywhere")
        << QStringList{"Plot", "", "Src"} << QStringList() << QStringList() << QString();
    QTest::newRow("no entry at all") << QStringList() << QStringList() << QStringList() << QString();
}

void TestDictionary::dictionaryPrecedence()
{
    QFETCH(QStringList, builtIn);
    QFETCH(QStringList, edited);
    QFETCH(QStringList, own);
    QFETCH(QString, expected);
    TestEnv env;
    QVERIFY(env.start());
    const QString key = QStringLiteral("TestKeyPlot");
    if (!builtIn.isEmpty())
        QVERIFY(insertEntry(Globals::db, key, builtIn[0], builtIn[1], builtIn[2]));
    if (!edited.isEmpty())
        QVERIFY(insertEntry(Globals::dbs, key, edited[0], edited[1]));
    if (!own.isEmpty())
        QVERIFY(insertEntry(Globals::dbu, key, own[0], own[1]));

    ctHTML panel;
    panel.setFld(key);
    const Shown s = shown(panel);
    // With no page to show, the panel shows the empty page and hides all three controls. Otherwise
    // it shows the built page and all three controls.
    if (expected.isEmpty()) {
        QCOMPARE(panel.html->pageText(), Pages::EmptyPage());
        QVERIFY(!s.edit && !s.print && !s.close);
    } else {
        QCOMPARE(panel.html->pageText(), expected);
        // The code kept for printing must equal the page on screen.
        QCOMPARE(panel.htmlCode(), expected);
        QVERIFY(s.edit && s.print && s.close);
    }
    // None of these lookups may raise a box.
    QCOMPARE(env.modal.records.size(), 0);
}

void TestDictionary::failingMainQueryStillReadsDictionaryFiles()
{
    TestEnv env;
    QVERIFY(env.start());
    // Only the main table goes, so the panel must still read the system dictionary.
    QVERIFY(Globals::db->exec(QStringLiteral("ALTER TABLE Dictionary RENAME TO DictionaryGone")));
    QVERIFY(insertEntry(Globals::dbs, QStringLiteral("K"), QStringLiteral("Copy"), QStringLiteral("copy")));
    ctHTML panel;
    env.modal.expectBoxes(1);
    panel.setFld(QStringLiteral("K"));
    // The message carries the database engine's own text after "Error: ".
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Error: no such table: dictionary")});
    QCOMPARE(panel.html->pageText(), explanationPage("Copy", "copy"));

    // After clearing, a second key gives one more box and, with no entry found, the empty page.
    env.modal.clear();
    env.modal.expectBoxes(1);
    panel.setFld(QStringLiteral("NotThere"));
    QCOMPARE(env.modal.messages().size(), 1);
    QCOMPARE(panel.html->pageText(), Pages::EmptyPage());
}

void TestDictionary::failedLookupShowsOneBoxNotOnePerHover()
{
    TestEnv env;
    QVERIFY(env.start());
    // The Dictionary table is renamed in all three databases, so every query of a lookup fails.
    for (const auto& db : {Globals::db, Globals::dbs, Globals::dbu})
        QVERIFY(db->exec(QStringLiteral("ALTER TABLE Dictionary RENAME TO DictionaryGone")));
    ctHTML panel;
    // Three failed queries of one look-up: one box.
    env.modal.expectBoxes(1);
    // Three failing queries in one lookup raise one box, not three.
    panel.setFld(QStringLiteral("K"));
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Error: no such table: dictionary")});
    // The pointer comes back over the field (the box's OK click): no new box.
    for (int hover = 0; hover < 3; ++hover)
        panel.setFld(QStringLiteral("K"));
    // Looking up the same key again while it still fails raises no further box.
    QCOMPARE(env.modal.records.size(), 1);
    QCOMPARE(panel.html->pageText(), Pages::EmptyPage());

    // Once the key has been looked up without failure, a new failure is told again.
    for (const auto& db : {Globals::db, Globals::dbs, Globals::dbu})
        QVERIFY(db->exec(QStringLiteral("ALTER TABLE DictionaryGone RENAME TO Dictionary")));
    // With the tables back, a successful lookup of the key clears the memory of its failure
    // without raising a box.
    panel.setFld(QStringLiteral("K"));
    QCOMPARE(env.modal.records.size(), 1);
    // Breaking one database again makes the next failure of the same key show a box once more: 2
    // in all.
    QVERIFY(Globals::dbs->exec(QStringLiteral("ALTER TABLE Dictionary RENAME TO DictionaryGone")));
    env.modal.expectBoxes(1);
    panel.setFld(QStringLiteral("K"));
    QCOMPARE(env.modal.records.size(), 2);
}

void TestDictionary::panelVisibility_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("closeAllowed");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("close");
    // "*" means the test checks only that a built page, beginning with the doctype line, is shown.
    QTest::addColumn<QString>("page"); // "*": a built page, not checked whole

    // An inline page containing "||", to show that the "html||" prefix passes the rest verbatim.
    const QString inline_ = QStringLiteral("<html><body><p>a||b</p></body></html>");
    QTest::newRow("empty key") << QString() << true << false << false << false << Pages::EmptyPage();
    // ExplanationPanel is a shipped dictionary entry, so edit, print and the close cross all show.
    QTest::newRow("dictionary key (shipped entry)")
        << QStringLiteral("ExplanationPanel") << true << true << true << true << QStringLiteral("*");
    // With the close cross disallowed, only the cross is hidden.
    QTest::newRow("dictionary key without cross")
        << QStringLiteral("ExplanationPanel") << false << true << true << false << QStringLiteral("*");
    QTest::newRow("dictionary key without content")
        << QStringLiteral("NoSuchEntry") << true << false << false << false << Pages::EmptyPage();
    // A table item has no dictionary row to edit, so only print and close show.
    QTest::newRow("table item key") << QStringLiteral("7||CharacterMethodology") << true << false << true << true
                                    << QStringLiteral("*");
    QTest::newRow("table item key without cross")
        << QStringLiteral("7||CharacterMethodology") << false << false << true << false << QStringLiteral("*");
    QTest::newRow("inline page key holding ||")
        << QStringLiteral("html||") + inline_ << true << false << true << true << inline_;
    // A key holding "||" that does not start with "html" is read as id and table. "Name" is no
    // known table, so the page is empty text and one box is raised.
    QTest::newRow("field name holding || reads as a table item")
        << QStringLiteral("Odd||Name") << true << false << true << true << QString();
}

void TestDictionary::panelVisibility()
{
    QFETCH(QString, key);
    QFETCH(bool, closeAllowed);
    QFETCH(bool, edit);
    QFETCH(bool, print);
    QFETCH(bool, close);
    QFETCH(QString, page);
    TestEnv env;
    QVERIFY(env.start());
    // Row 7 is added so that the table item key finds a row.
    QVERIFY(Globals::db->exec(QStringLiteral(
        "INSERT INTO CharacterMethodology (id, caption, description, source) VALUES (7, 'Jungian', 'd', 's')")));

    ctHTML panel;
    panel.setShowCloseButton(closeAllowed);
    // An inline page first shows every control, so a later hidden control proves that setFld hid
    // it.
    panel.setFld(QStringLiteral("html||<p>before</p>")); // every control shown before
    // The table item naming no known table says so.
    env.modal.expectBoxes(key == QLatin1String("Odd||Name") ? 1 : 0);
    panel.setFld(key);
    // The panel keeps the key exactly as given, whatever it shows.
    QCOMPARE(panel.fld(), key);
    const Shown s = shown(panel);
    QCOMPARE(s.edit, edit);
    QCOMPARE(s.print, print);
    QCOMPARE(s.close, close);
    if (page == QLatin1String("*"))
        QVERIFY(panel.html->pageText().startsWith(QStringLiteral("<!DOCTYPE html>")));
    else
        QCOMPARE(panel.html->pageText(), page);
}

void TestDictionary::closeCrossRaisesCloseExplanation()
{
    TestEnv env;
    QVERIFY(env.start());
    ctHTML panel;
    panel.show();
    // Only the signal is counted. The panel itself must not change its key on the click.
    QSignalSpy spy(&panel, &ctHTML::CloseExplanation);
    panel.setFld(QStringLiteral("ExplanationPanel"));
    // isVisible needs the panel shown, which is why show() precedes the click.
    QVERIFY(panel.lblClose->isVisible());
    QTest::mouseClick(panel.lblClose, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The panel changes nothing itself; the window answers with the empty key.
    QCOMPARE(panel.fld(), QStringLiteral("ExplanationPanel"));
    // Stands in for the window's answer to CloseExplanation, which is setting the empty key.
    panel.setFld(QString());
    QVERIFY(!panel.lblClose->isVisible() && !panel.btnPrint->isVisible());
    QCOMPARE(panel.html->pageText(), Pages::EmptyPage());
    // The page of the last non-empty key is kept for nothing but printing.
    QVERIFY(panel.htmlCode().contains(QStringLiteral("<h1>Explanations</h1>")));
}

void TestDictionary::referenceRowPages_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The description's CR LF becomes <br>, but level1's LF stays a newline. The Examples HTML
    // goes in as it is, and the caption gets " archetype".
    QTest::newRow("archetype without alternate caption")
        << QStringLiteral("11||CharacterArchetype")
        << explanationPage("Hero archetype",
                           "<p>Sets out.<br>Returns.</p><p>Inciting Incident: Call<br>Level 1: L1\nnext<br>Level 2: L2"
                           "<br>Level 3: L3<br>Shadow: Tyrant</p><p>Examples: <i>Odyssey</i></p>");
    // A non-empty alternate caption goes in parentheses. Fields never set show as empty text after
    // their labels.
    QTest::newRow("archetype with alternate caption")
        << QStringLiteral("12||CharacterArchetype")
        << explanationPage("Sage archetype (Mentor)",
                           "<p>Knows.</p><p>Inciting Incident: <br>Level 1: <br>Level 2: <br>Level 3: <br>Shadow: </p>"
                           "<p>Examples: </p>");
    // For a methodology the source follows the description paragraph directly, unescaped and with
    // no rule.
    QTest::newRow("methodology: source right after the description")
        << QStringLiteral("21||CharacterMethodology")
        << explanationPage("Jungian archetype", "<p>Twelve types.</p><a href=\"https://example.org\">Jung</a>");
    // A goal shows only its description, with line ends turned into <br>.
    QTest::newRow("goal: description only")
        << QStringLiteral("31||CharacterGoal") << explanationPage("Freedom archetype", "<p>Be free<br>now.</p>");
    // A third "||" field is ignored, so the page is that of "31||CharacterGoal".
    QTest::newRow("only the first two fields count")
        << QStringLiteral("31||CharacterGoal||extra") << explanationPage("Freedom archetype", "<p>Be free<br>now.</p>");
}

void TestDictionary::referenceRowPages()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TestEnv env;
    QVERIFY(env.start());
    // One script inserts rows into three reference tables, so each data row finds its record.
    QVERIFY(Globals::db->execScript(QStringLiteral(
        "INSERT INTO CharacterArchetype (id, caption, captionalternate, description, incitingincident, level1, level2,"
        " level3, shadow, examples) VALUES (11, 'Hero', '', 'Sets out.\r\nReturns.', 'Call', 'L1\nnext', 'L2', 'L3',"
        " 'Tyrant', '<i>Odyssey</i>');"
        "INSERT INTO CharacterArchetype (id, caption, captionalternate, description) VALUES (12, 'Sage', 'Mentor', 'Knows.');"
        "INSERT INTO CharacterMethodology (id, caption, description, source) VALUES (21, 'Jungian', 'Twelve types.',"
        " '<a href=\"https://example.org\">Jung</a>');"
        "INSERT INTO CharacterGoal (id, caption, description) VALUES (31, 'Freedom', 'Be free\nnow.');")));
    ctHTML panel;
    panel.setFld(key);
    QCOMPARE(panel.html->pageText(), expected);
    QCOMPARE(env.modal.records.size(), 0);
}

void TestDictionary::tableItemWithoutRowLeavesBlankPage()
{
    TestEnv env;
    QVERIFY(env.start());
    ctHTML panel;
    // Id 999 names a known table but no row. This is not an error: no box is raised.
    panel.setFld(QStringLiteral("999||CharacterMethodology"));
    QCOMPARE(env.modal.records.size(), 0);
    // The page is empty text, not Pages::EmptyPage(), and print and close stay visible.
    QCOMPARE(panel.html->pageText(), QString());
    QVERIFY(panel.btnDictEdit->isHidden());
    QVERIFY(!panel.btnPrint->isHidden() && !panel.lblClose->isHidden());

    // "Print!" hands on the empty text under the panel's caption.
    panel.btnPrint->click();
    const QList<PrintPreviewWindow*> previews = openPreviews();
    QCOMPARE(previews.size(), 1);
    // The panel opens the preview under its own caption, "Print preview".
    QCOMPARE(previews.first()->lblPrintCaption->text(), QStringLiteral("Print preview"));
    QCOMPARE(previews.first()->ctPrint1->html(), QString());
    // The preview holds the empty text, yet its view shows the empty page instead of nothing.
    QCOMPARE(previews.first()->ctPrint1->htmlPrint->pageText(), Pages::EmptyPage());
}

void TestDictionary::tableNameOffTheListIsRefusedWithoutSql_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    // A table of the main database, one it lacks (the engine would say
    // "no such table"), and SQL text.
    QTest::newRow("writer table") << QStringLiteral("1||Idea") << QStringLiteral("Idea");
    // A table the main database lacks is refused by the list, before the database engine could
    // report it.
    QTest::newRow("unknown table") << QStringLiteral("1||NoSuchTable") << QStringLiteral("NoSuchTable");
    // SQL text in the table field is refused as a name, and the Idea count later proves that no
    // statement ran.
    QTest::newRow("sql text") << QStringLiteral("1||Idea; DELETE FROM Idea")
                              << QStringLiteral("Idea; DELETE FROM Idea");
    // The list of tables is matched case-sensitively, so "charactergoal" is refused.
    QTest::newRow("case differs") << QStringLiteral("1||charactergoal") << QStringLiteral("charactergoal");
    // With nothing after "||", the message ends with its colon and a blank.
    QTest::newRow("no table") << QStringLiteral("1||") << QString();
}

void TestDictionary::tableNameOffTheListIsRefusedWithoutSql()
{
    QFETCH(QString, key);
    QFETCH(QString, table);
    TestEnv env;
    QVERIFY(env.start());
    // One Idea row, so that a statement run by mistake would change the count checked at the end.
    QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Idea (id, title) VALUES (1, 'Kept')")));
    ctHTML panel;
    env.modal.expectBoxes(1);
    panel.setFld(key);
    // The refused name appears exactly as given, after the fixed message.
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("Ooops - I don't know this: ") + table});
    QCOMPARE(panel.html->pageText(), QString());
    QCOMPARE(Globals::db->select(QStringLiteral("SELECT count(*) AS n FROM Idea")).integer(0, QStringLiteral("n")), 1);
}

void TestDictionary::editReRendersFromDatabases()
{
    TestEnv env;
    QVERIFY(env.start());
    ctHTML panel;
    panel.setFld(QStringLiteral("ExplanationPanel"));
    QVERIFY(panel.html->pageText().contains(QStringLiteral("<h1>Explanations</h1>")));

    // While the editor is open the writer stores an edited copy.
    QString shownKey;
    // The handler stands in for the editor: it stores an edited copy, as a save would, and
    // accepts.
    env.modal.dialogHandlers << [&](QDialog* dlg) {
        shownKey = dlg->property("fld").toString();
        insertEntry(Globals::dbs, QStringLiteral("ExplanationPanel"), QStringLiteral("Mine"),
                    QStringLiteral("<p>m</p>"));
        return int(QDialog::Accepted);
    };
    panel.btnDictEdit->click();
    // Exactly one modal dialog is recorded, and its recorded message is the editor's title.
    QCOMPARE(env.modal.ofKind(QStringLiteral("dialog")).size(), 1);
    QCOMPARE(env.modal.ofKind(QStringLiteral("dialog")).first().message, QStringLiteral("Edit Dictionary"));
    // The test requires only that the editor's "fld" property end with the key.
    QVERIFY(shownKey.endsWith(QStringLiteral("ExplanationPanel")));
    // After the editor closes, the panel renders again from the databases and shows the copy.
    QCOMPARE(panel.html->pageText(), explanationPage("Mine", "<p>m</p>"));

    // Closed without a change: the stored state again.
    panel.btnDictEdit->click();
    // A second opening and closing without a change shows the same stored state.
    QCOMPARE(panel.html->pageText(), explanationPage("Mine", "<p>m</p>"));
    QCOMPARE(env.modal.ofKind(QStringLiteral("dialog")).size(), 2);
}

void TestDictionary::viewOpensOnlyWebLinks()
{
    // RecordingModal records the URLs that would be opened outside the program.
    RecordingModal rec;
    HtmlView view;
    view.loadPage(QStringLiteral("<a href=\"https://example.org/a\">a</a>"));
    const QUrl before = view.source();
    // Six links are clicked: https, http, file, javascript, mailto and a relative one.
    for (const char* url : {"https://example.org/a", "http://example.org/b", "file:///etc/passwd",
                            "javascript:alert(1)", "mailto:a@b.example", "relative.html"})
        emit view.anchorClicked(QUrl(QString::fromLatin1(url)));
    // Only the https and http links go out, in the order clicked.
    QCOMPARE(rec.openedUrls, (QList<QUrl>{QUrl("https://example.org/a"), QUrl("http://example.org/b")}));
    // Nothing is followed inside the view.
    QCOMPARE(view.source(), before);
    // No click changes the view's source or page.
    QCOMPARE(view.pageText(), QStringLiteral("<a href=\"https://example.org/a\">a</a>"));
}

void TestDictionary::viewFetchesPicturesOnlyFromMakerOverHttps()
{
    RecordingModal rec;
    // One HTTP answer is queued. A second request would find none and fail.
    rec.httpAnswers << HttpResponse{true, 200, pngBytes()};
    const QString host = QStringLiteral("https://vellumory.example");
    QVERIFY(HtmlView::isAllowedPictureUrl(QUrl(host + "/vellumory/pictures/a.png")));

    HtmlView view;
    view.loadPage(QStringLiteral("<p>x</p>"));
    QTextDocument* doc = view.document();
    // Refused URLs: plain http, another host, a host that only starts with the allowed one, user
    // info, an explicit port, a local file and a relative path.
    const QStringList refused{"http://vellumory.example/vellumory/pictures/a.png",
                              "https://other.example/vellumory/pictures/a.png",
                              "https://vellumory.example.evil.example/a.png",
                              "https://user@vellumory.example/a.png",
                              "https://vellumory.example:8443/a.png",
                              "file:///etc/hosts",
                              "pictures/a.png"};
    for (const QString& url : refused)
        QVERIFY2(isNoPicture(doc->resource(QTextDocument::ImageResource, QUrl(url))), qPrintable(url));
    // None of the refused URLs led to a request.
    QVERIFY(rec.httpRequests.isEmpty());

    const QUrl good(host + "/vellumory/pictures/a.png");
    const QVariant picture = doc->resource(QTextDocument::ImageResource, good);
    // The allowed URL is fetched once and decoded to the 4 by 3 image.
    QCOMPARE(picture.value<QImage>().size(), QSize(4, 3));
    QCOMPARE(rec.httpRequests, QStringList{good.toString()});

    // A second view asks the cache; a failed fetch is not repeated either.
    HtmlView other;
    other.loadPage(QStringLiteral("<p>y</p>"));
    // The second view gets the picture from the cache without a request.
    QVERIFY(!other.document()->resource(QTextDocument::ImageResource, good).isNull());
    const QUrl missing(host + "/vellumory/pictures/missing.png");
    // The missing picture has no queued answer, so its fetch fails and gives the no-picture point.
    QVERIFY(isNoPicture(other.document()->resource(QTextDocument::ImageResource, missing)));
    HtmlView third;
    third.loadPage(QStringLiteral("<p>z</p>"));
    // A third view asking for the failed picture makes no new request: two requests in all.
    QVERIFY(isNoPicture(third.document()->resource(QTextDocument::ImageResource, missing)));
    QCOMPARE(rec.httpRequests.size(), 2);
    // Style sheets are never fetched.
    QVERIFY(doc->resource(QTextDocument::StyleSheetResource, QUrl(host + "/s.css")).isNull());
    QCOMPARE(rec.httpRequests.size(), 2);
}

void TestDictionary::viewNeverReadsPicturesFromFiles()
{
    // A page names pictures on this machine in every form a writer's or an
    // imported text could carry; none of them may be read, neither on screen
    // nor in the copy of the document that printing lays out.
    RecordingModal rec;
    QTemporaryDir dir;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("red.png"));
    QVERIFY(red.save(file));
    // The same file is named by absolute path, by file URL and by a path relative to the working
    // directory.
    const QString relative = QDir::current().relativeFilePath(file);
    const QString page =
        QStringLiteral(
            "<html><body><p>a<img src=\"%1\"></p><p>b<img src=\"%2\"></p>"
            "<p>c<img src=\"%3\"></p><table background=\"%1\" width=\"200\" height=\"60\"><tr><td>x</td></tr></table>"
            "<p style=\"background-image: url(%1)\">dddddddddddddddd</p></body></html>")
            .arg(file, QUrl::fromLocalFile(file).toString(), relative);
    // Counts pixels exactly red. Any part of the 40 by 30 red picture drawn would add to the
    // count.
    const auto redPixels = [](const QImage& shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };

    HtmlView view;
    view.resize(400, 300);
    view.loadPage(page);
    view.show();
    // grab() renders the shown view. Not one pixel may be red.
    QCOMPARE(redPixels(view.grab().toImage()), 0);

    // A clone stands in for the copy that printing lays out. It is drawn on a white sheet and must
    // show no red either.
    std::unique_ptr<QTextDocument> printed(view.document()->clone(view.document()));
    QImage sheet(400, 300, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        printed->drawContents(&painter);
    }
    QCOMPARE(redPixels(sheet), 0);
    QVERIFY(rec.httpRequests.isEmpty());
}

void TestDictionary::viewRendersStyleBlockInPoints()
{
    HtmlView view;
    const QString page = explanationPage("Head", "<h2>Sub</h2><p>Para</p><div class=\"small\">foot</div>");
    view.loadPage(page);
    QCOMPARE(view.pageText(), page);
    // The page is loaded from a temporary file, so the base location is a file URL.
    QCOMPARE(view.baseLocation().scheme(), QStringLiteral("file"));
    QMap<QString, qreal> sizes;
    QMap<QString, qreal> topMargins;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
        // Keyed by block text, with the point size of the block's first fragment and the block's
        // top margin.
        sizes[b.text()] = b.begin().fragment().charFormat().fontPointSize();
        topMargins[b.text()] = b.blockFormat().topMargin();
    }
    // Each size is the style block's em factor times 12 points: 1.3×12=15.6, 1.1×12=13.2,
    // 0.9×12=10.8 and 0.8×12=9.6.
    QCOMPARE(sizes.value("Head"), 15.6);
    QCOMPARE(sizes.value("Sub"), 13.2);
    QCOMPARE(sizes.value("Para"), 10.8);
    QCOMPARE(sizes.value("foot"), 9.6);
    QVERIFY(topMargins.value("Head") >= 19);
    QCOMPARE(view.document()->documentMargin(), 8.0);
    // A new temporary file for every new page.
    const QUrl firstBase = view.baseLocation();
    view.loadPage(page + QStringLiteral("<p>more</p>"));
    // A different page gets a new temporary file and so a new base location.
    QVERIFY(view.baseLocation() != firstBase);
}

void TestDictionary::viewCopiesAndSelectsAllButStaysReadOnly()
{
    HtmlView view;
    view.loadPage(QStringLiteral("<p>Alpha <b>beta</b></p>"));
    view.show();
    view.setFocus();
    QApplication::clipboard()->clear();
    // Select-all and copy reach the clipboard as plain text without markup.
    QTest::keySequence(&view, QKeySequence::SelectAll);
    QTest::keySequence(&view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Alpha beta"));
    // The slots an Edit menu reaches: copy and select-all work, editing does nothing.
    view.moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    view.selectAll();
    // cut, paste and Delete leave the text unchanged. Only copying and selecting work in the
    // read-only view.
    view.cut();
    view.paste();
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(view.toPlainText(), QStringLiteral("Alpha beta"));
    view.copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Alpha beta"));
}

void TestDictionary::viewShowsEachNewPageFromItsTop()
{
    QString longPage = QStringLiteral("<h1>Top</h1>");
    for (int i = 0; i < 80; ++i)
        longPage += QStringLiteral("<p>Line %1 of a long explanation.</p>").arg(i);
    // As in a tool window: the first page arrives before the window shows.
    HtmlView view;
    // The page is loaded before the window shows, as in a tool window.
    view.loadPage(longPage);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    // Scrolled to the end, a new page must still open at scroll value 0.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.loadPage(longPage + QStringLiteral("<p>more</p>"));
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void TestDictionary::pageFilesGoWithTheirViewAndAtTheEnd()
{
    QTemporaryDir tmp;
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    // TMPDIR is redirected to a fresh folder, so only this test's page files are found there.
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // The guard restores TMPDIR, or unsets it if it was unset, when the test returns.
    const auto restore = qScopeGuard(
        [&tmpBefore] { tmpBefore.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpBefore); });
    // Page files lie in a folder of the run's own inside the temporary folder.
    const auto files = [&tmp] {
        QStringList found;
        // Subfolders are searched and hidden files included, since page files lie in a folder of
        // the run.
        QDirIterator it(tmp.path(), {QStringLiteral("vellumory-*.html")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    };
    TestEnv env;
    QVERIFY(env.start());

    // A view's page file goes with the view (its window closed)...
    auto* closed = new HtmlView;
    closed->loadPage(QStringLiteral("<p>one</p>"));
    QCOMPARE(files().size(), 1);
    delete closed;
    // Deleting the view removes its page file.
    QCOMPARE(files(), QStringList());
    // ... and one whose view is still there when the program ends goes then:
    // a quit does not wait for the views to be deleted.
    HtmlView open;
    open.loadPage(QStringLiteral("<p>two</p>"));
    open.loadPage(QStringLiteral("<p>three</p>"));
    // Two loads in one view leave one file, so a new page replaces the file of the previous one.
    QCOMPARE(files().size(), 1);
    // Closing the program removes the remaining page file while its view still exists.
    env.app->Closing();
    QCOMPARE(files(), QStringList());
    // The run's folder goes with them.
    QCOMPARE(QDir(tmp.path())
                 .entryList({QStringLiteral("vellumory-*")},
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

void TestDictionary::viewShowsTheSamePageAgainWithoutRebuildingIt()
{
    QString longPage = QStringLiteral("<h1>Top</h1>");
    for (int i = 0; i < 80; ++i)
        longPage += QStringLiteral("<p>Line %1 of a long explanation.</p>").arg(i);
    HtmlView view;
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadPage(longPage);
    QCoreApplication::processEvents();
    const QString text = view.toPlainText();
    const QUrl base = view.baseLocation();
    const QTextDocument* document = view.document();
    int edits = 0;
    // Counts document changes, so that showing the same page again can be shown not to rebuild it.
    connect(document, &QTextDocument::contentsChanged, this, [&edits] { ++edits; });

    // Read halfway down, a word selected: the same page again shows the
    // same text from its top, without a selection, and is not built again.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    // The view is scrolled both ways and a word in block 30 is selected, so the reset can be seen
    // in each.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QTextCursor word(view.document()->findBlockByNumber(30));
    word.select(QTextCursor::WordUnderCursor);
    view.setTextCursor(word);
    QVERIFY(view.verticalScrollBar()->value() > 0);
    view.loadPage(longPage);
    QCoreApplication::processEvents();
    QCOMPARE(view.toPlainText(), text);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QCOMPARE(view.textCursor().position(), 0);
    QVERIFY(!view.textCursor().hasSelection());
    QCOMPARE(view.pageText(), longPage);
    QCOMPARE(view.baseLocation(), base);
    // No change reached the document, so the same page was shown again from its top without being
    // read again.
    QCOMPARE(edits, 0);

    // A different page is loaded, and the first one again after it.
    view.loadPage(QStringLiteral("<p>Other</p>"));
    QCOMPARE(view.toPlainText(), QStringLiteral("Other"));
    // A different page gets a new base location, and the first one can then be loaded again.
    QVERIFY(view.baseLocation() != base);
    view.loadPage(longPage);
    QCOMPARE(view.toPlainText(), text);

    // Text put in by other means is no page: the page asked for replaces it.
    view.setPlainText(QStringLiteral("typed over"));
    // setPlainText replaced the document, so loading the page again must rebuild it, even though
    // it is the same page.
    view.loadPage(longPage);
    QCOMPARE(view.toPlainText(), text);
}

void TestDictionary::previewVariantFollowsVersionSystem_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("containerHeight");
    // Only macOS gets the wPrintMac variant, with a container one pixel shorter: 500 instead of
    // 501.
    QTest::newRow("macOS") << QStringLiteral("macOS") << QStringLiteral("wPrintMac") << 500;
    QTest::newRow("Windows") << QStringLiteral("Windows") << QStringLiteral("wPrint") << 501;
    QTest::newRow("Linux") << QStringLiteral("Linux") << QStringLiteral("wPrint") << 501;
    QTest::newRow("Undetected") << QStringLiteral("Undetected") << QStringLiteral("wPrint") << 501;
}

void TestDictionary::previewVariantFollowsVersionSystem()
{
    QFETCH(QString, system);
    QFETCH(QString, className);
    QFETCH(int, containerHeight);
    TestEnv env;
    QVERIFY(env.start());
    // Set after start, so the next preview is chosen for this system.
    Globals::vlm->VersionSystem = system;
    const QString page = QStringLiteral("<html><body><p>Foolscap</p></body></html>");
    PrintPreviewWindow* w = OpenPrintPreview(QStringLiteral("Print <b>Foolscap</b>"), page);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Print preview"));
    QCOMPARE(w->lblPrintCaption->text(), QStringLiteral("Print <b>Foolscap</b>"));
    // The caption is plain text, so "<b>" shows as written.
    QCOMPARE(w->lblPrintCaption->textFormat(), Qt::PlainText);
    QCOMPARE(w->ctPrint1->html(), page);
    QCOMPARE(w->ctPrint1->htmlPrint->pageText(), page);
    QCOMPARE(w->size(), QSize(798, 605));
    QCOMPARE(w->ctPrint1->geometry(), QRect(20, 52, 758, containerHeight));
    QVERIFY(w->Button1->isDefault());

    // Each call opens another window.
    OpenPrintPreview(QStringLiteral("Second"), page);
    // Each call opens another window: two are open now.
    QCOMPARE(openPreviews().size(), 2);

    // The cross closes at the mouse-down; the window goes with it.
    QPointer<PrintPreviewWindow> guard(w);
    // A mouse press on the cross closes the window. Sending the DeferredDelete events then
    // destroys it, which the QPointer shows.
    QTest::mousePress(w->lblClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestDictionary::previewKeepsLayoutWhenResized()
{
    TestEnv env;
    QVERIFY(env.start());
    // An empty page given to the preview shows as the empty page.
    PrintPreviewWindow* w = OpenPrintPreview(QStringLiteral("Caption"), QString());
    QCOMPARE(w->ctPrint1->htmlPrint->pageText(), Pages::EmptyPage());
    w->resize(1000, 700);
    // At 1000 by 700 the cross ends at 950+30=980 and the button at 900+80=980, both 20 from the
    // right. The button's bottom is 680=700-20, and the container fills 960=1000-40 by 596 down to
    // 648.
    QCOMPARE(w->lblClose->geometry(), QRect(950, 10, 30, 30));
    QCOMPARE(w->lblPrintCaption->geometry(), QRect(20, 20, 716, 20));
    QCOMPARE(w->Button1->geometry(), QRect(900, 660, 80, 20));
    QCOMPARE(w->ctPrint1->geometry(), QRect(20, 52, 960, 596));
    QCOMPARE(w->ctPrint1->htmlPrint->geometry(), QRect(0, 0, 960, 596));
}

void TestDictionary::printFromPanelToPdf()
{
    TestEnv env;
    QVERIFY(env.start());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("page.pdf"));
    // Printing is sent to this PDF file instead of a printer dialog.
    env.modal.printToPdf = pdf;

    ctHTML panel;
    // PrintPreview is a shipped entry, the one the PDF text is later searched for.
    panel.setFld(QStringLiteral("PrintPreview"));
    panel.btnPrint->click();
    QCOMPARE(openPreviews().size(), 1);
    PrintPreviewWindow* w = openPreviews().first();
    // The preview receives the panel's kept page code.
    QCOMPARE(w->ctPrint1->html(), panel.htmlCode());

    w->Button1->click();
    QCOMPARE(env.modal.ofKind(QStringLiteral("print")).size(), 1);
    // After printing the preview stays open, so it can print again.
    QVERIFY(w->isVisible()); // stays open to print again
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Return prints as the button does.
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(env.modal.ofKind(QStringLiteral("print")).size(), 2);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess p;
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY2(fx::waitForEnd(p), qPrintable(fx::childReport(p)));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(QStringLiteral("Printing a page")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("The print preview shows the page exactly as it will be printed")),
             qPrintable(text));
}

void TestDictionary::printReportsEachPage()
{
    TestEnv env;
    QVERIFY(env.start());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("long.pdf"));
    env.modal.printToPdf = pdf;
    PrintPreviewWindow* w = OpenPrintPreview(QStringLiteral("Print Tropes"), longPage(150));
    w->Button1->click();

    // The recorded outcome must be Printed, not Cancelled or Failed.
    QCOMPARE(env.modal.printOutcome, int(PagedPrint::Outcome::Printed));
    const int pages = pdfPages(pdf);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // One progress window, set once before the first page and after each.
    QCOMPARE(env.modal.ofKind(QStringLiteral("progress")).size(), 1);
    // The expected steps are 0 and then each page number. For 3 pages this is 0, 1, 2, 3.
    QList<int> steps{0};
    for (int i = 1; i <= pages; ++i)
        steps << i;
    QCOMPARE(env.modal.progressValues, steps);
    // arg fills both %1 markers: "Printing page 3 of 3 …" for 3 pages.
    QCOMPARE(env.modal.progressLabels.last(), QStringLiteral("Printing page %1 of %1 …").arg(pages));
    // Nothing is left beside the file.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("long.pdf")});

    // The pages are those the framework's own print makes of the page.
    const QString framework = out.filePath(QStringLiteral("framework.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(framework);
    // The framework's own print of the same document gives the reference page count and text.
    w->ctPrint1->htmlPrint->document()->print(&printer);
    QCOMPARE(pages, pdfPages(framework));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    const QString ours = pdfText(pdf, true);
    QVERIFY(ours.contains(QStringLiteral("Paragraph 150 of the long page")));
    // With -layout both texts must match line for line, so the page breaks agree as well as the
    // words.
    QCOMPARE(ours, pdfText(framework, true));
}

void TestDictionary::cancelledPrintLeavesNoFile_data()
{
    QTest::addColumn<QByteArray>("before"); // what the file held; empty: no file
    QTest::addColumn<int>("cancelAt");
    // Cancelled at value 0, before the first page. At 2, after two pages.
    QTest::newRow("new file, cancelled before the first page") << QByteArray() << 0;
    QTest::newRow("new file, cancelled after two pages") << QByteArray() << 2;
    // An existing target file must keep its bytes after a cancelled print.
    QTest::newRow("existing file stays as it was") << QByteArray("the writer's earlier print") << 1;
}

void TestDictionary::cancelledPrintLeavesNoFile()
{
    QFETCH(QByteArray, before);
    QFETCH(int, cancelAt);
    TestEnv env;
    QVERIFY(env.start());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("page.pdf"));
    if (!before.isEmpty()) {
        QFile file(pdf);
        // Writes the earlier print that must survive the cancel.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    env.modal.printToPdf = pdf;
    env.modal.cancelProgressAt = cancelAt;
    PrintPreviewWindow* w = OpenPrintPreview(QStringLiteral("Print"), longPage(150));
    w->Button1->click();

    QCOMPARE(env.modal.printOutcome, int(PagedPrint::Outcome::Cancelled));
    // No page was drawn after the cancel.
    QCOMPARE(env.modal.progressValues.last(), cancelAt);
    const QStringList left = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    // With no earlier file, the folder must be left empty. With one, page.pdf alone must remain,
    // holding the earlier bytes.
    if (before.isEmpty()) {
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    } else {
        QCOMPARE(left, QStringList{QStringLiteral("page.pdf")});
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
    QVERIFY(w->isVisible()); // the preview stays, to print again
    // -1 turns the cancel off, so the second print must finish with at least 3 pages.
    env.modal.cancelProgressAt = -1;
    w->Button1->click();
    QCOMPARE(env.modal.printOutcome, int(PagedPrint::Outcome::Printed));
    QVERIFY(pdfPages(pdf) >= 3);
}

void TestDictionary::printKeepsWindowsDrawn()
{
    // A window that asks to be drawn again and again is drawn while the
    // pages are printed, under the program's real progress window.
    RealModal real;
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A zero-interval timer asks for a repaint at every pass of the event loop.
    QTimer again;
    connect(&again, &QTimer::timeout, &window, [&window] { window.update(); });
    again.start(0);
    // Waiting first lets the window be drawn before the count is taken.
    QTest::qWait(20);

    HtmlView view;
    view.loadPage(longPage(150));
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("page.pdf")));
    const int before = window.paints;
    // The window is handed to the print, so it keeps being drawn while the pages print, under the
    // real progress window.
    QCOMPARE(PagedPrint::print(printer, *view.document(), real, &window), PagedPrint::Outcome::Printed);
    // At least 3 more paints during printing show that the event loop ran between pages.
    QVERIFY2(window.paints >= before + 3, qPrintable(QString::number(window.paints - before)));
    QVERIFY(pdfPages(out.filePath(QStringLiteral("page.pdf"))) >= 3);
}

void TestDictionary::progressWindowAppearsOnlyForLongWork()
{
    // The window's delay passes on the test's clock, when the test moves it.
    qint64 now = 1000;
    RealModal real;
    // The progress window reads the time from this clock, so the delay depends only on values the
    // test sets.
    real.progressClock = [&now] { return now; };
    QWidget parent;
    parent.show();
    // A progress window for 10 steps, parented to a shown widget so findChild can reach the
    // dialog.
    std::unique_ptr<ProgressWindow> progress = real.progressWindow(&parent, QStringLiteral("Printing"), 10);
    auto* dialog = parent.findChild<QProgressDialog*>();
    QVERIFY(dialog);
    // Quick work shows nothing, however long the machine takes between its
    // steps ...
    progress->setValue(0);
    // 399 ms after the first step the dialog is still hidden, however long the machine itself
    // took.
    now += 399;
    progress->setValue(1);
    QCoreApplication::processEvents();
    QVERIFY(!dialog->isVisible());
    // ... work that goes on shows the window at its next step, and the
    // window's Cancel stops it.
    now += 1;
    // At 400 ms the next step shows the dialog, modal and holding value 2.
    progress->setValue(2);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->value(), 2);
    QVERIFY(!progress->wasCanceled());
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The dialog's Cancel button sets wasCanceled.
    QVERIFY(progress->wasCanceled());
    // Destroying the progress window removes its dialog.
    progress.reset();
    QVERIFY(!parent.findChild<QProgressDialog*>());
}

void TestDictionary::windowsDefersLoadingByOneSecond()
{
    TestEnv env;
    QVERIFY(env.start());
    // A Windows version text makes the views load their pages through a one-second timer.
    Pages::SetSystemVersionTextForTesting(QStringLiteral("Windows 11 Version 23H2"));

    // Holder: two pages within the second show only the second, when the
    // second is over on the timer's clock (whose length a slow machine
    // cannot change).
    ctPrint holder;
    QCOMPARE(holder.htmlPrint->pageText(), QString());
    holder.setHtml(QStringLiteral("<p>one</p>"));
    holder.setHtml(QStringLiteral("<p>two</p>"));
    // Two pages set within the second show nothing yet.
    QCOMPARE(holder.htmlPrint->pageText(), QString());
    QVERIFY(holder.Timer1->isActive() && holder.Timer1->isSingleShot());
    QCOMPARE(holder.Timer1->interval(), 1000);
    // After the single-shot one-second timer, only the last page shows.
    QVERIFY(fx::waitForTimeout(holder.Timer1));
    QCOMPARE(holder.htmlPrint->pageText(), QStringLiteral("<p>two</p>"));

    // Panel: the empty key leaves the previous page for the second; a key
    // arriving meanwhile shows at once and is loaded again by the timer,
    // which shows it from its top.
    ctHTML panel;
    panel.setFld(QStringLiteral("html||<p>first</p>"));
    QCOMPARE(panel.html->pageText(), QStringLiteral("<p>first</p>"));
    // The empty key leaves the previous page for the second but hides print at once. The timer
    // then shows the empty page.
    panel.setFld(QString());
    QCOMPARE(panel.html->pageText(), QStringLiteral("<p>first</p>"));
    QVERIFY(panel.btnPrint->isHidden());
    QVERIFY(panel.Timer1->isActive() && panel.Timer1->isSingleShot());
    QCOMPARE(panel.Timer1->interval(), 1000);
    QVERIFY(fx::waitForTimeout(panel.Timer1));
    QCOMPARE(panel.html->pageText(), Pages::EmptyPage());

    QString second = QStringLiteral("<p>second</p>");
    for (int i = 0; i < 80; ++i)
        second += QStringLiteral("<p>Line %1</p>").arg(i);
    panel.resize(400, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The empty key starts the timer, and the key arriving meanwhile is shown at once.
    panel.setFld(QString());
    panel.setFld(QStringLiteral("html||") + second);
    QCOMPARE(panel.html->pageText(), second);
    QCoreApplication::processEvents();
    QScrollBar* scroll = panel.html->verticalScrollBar();
    // Scrolled to the end before the timer fires, the reload must bring the page back to its top.
    scroll->setValue(scroll->maximum());
    QVERIFY(scroll->value() > 0);
    QVERIFY(fx::waitForTimeout(panel.Timer1));
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(panel.html->pageText(), second);
}

void TestDictionary::pageTallerThanTheLayoutReachPrintsWhole()
{
    // The layout's positions overflow past 2^25 device units (some 2,400
    // pages at printer resolution): a page of that height printed as one
    // empty page. Paragraphs spaced far apart make that height from little
    // text, on tall paper so that it takes few pages.
    TestEnv env;
    QVERIFY(env.start());
    QString page = QStringLiteral("<html><body>");
    // 2000 paragraphs, each followed by a 2000 pixel margin, make about 4,000,000 pixels of height
    // from little text.
    const int entries = 2000;
    for (int i = 1; i <= entries; ++i)
        page += QStringLiteral("<p style='margin-bottom: 2000px'>Entry %1 of the tall page</p>").arg(i);
    HtmlView view;
    view.loadPage(page + QStringLiteral("</body></html>"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("tall.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Paper 200 by 2500 millimetres, so the tall page fits in a few hundred pages.
    printer.setPageSize(QPageSize(QSizeF(200, 2500), QPageSize::Millimeter, QStringLiteral("tall")));
    QCOMPARE(PagedPrint::print(printer, *view.document(), env.modal), PagedPrint::Outcome::Printed);
    // The tall page prints without any box.
    QCOMPARE(env.modal.messages(), QStringList());

    const int pages = pdfPages(pdf);
    // More than 250 pages are expected from the tall page.
    QVERIFY2(pages > 250, qPrintable(QString::number(pages)));
    const QString text = pdfText(pdf);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    // Every entry once, in order, and the pages numbered through.
    qsizetype at = -1;
    for (int i = 1; i <= entries; ++i) {
        const QString entry = QStringLiteral("Entry %1 of the tall page").arg(i);
        QCOMPARE(text.count(entry), 1);
        const qsizetype found = text.indexOf(entry);
        QVERIFY2(found > at, qPrintable(entry));
        at = found;
    }
    // The page count standing alone on a line shows that the last page is numbered with it.
    QVERIFY(text.contains(QStringLiteral("\n%1\n").arg(pages)));
}

void TestDictionary::printInSlicesGivesThePagesOfTheWhole()
{
    // A long page is laid out slice by slice; each slice begins where a page
    // of the whole begins, so the pages are those of the page laid out whole.
    TestEnv env;
    QVERIFY(env.start());
    HtmlView view;
    view.loadPage(blockPage(60));
    QTemporaryDir out;
    const QString whole = out.filePath(QStringLiteral("whole.pdf"));
    const QString sliced = out.filePath(QStringLiteral("sliced.pdf"));
    // 1<<30 is far past the page's size, so the document is laid out as one slice.
    PagedPrint::SetSliceSizeForTesting(1 << 30);
    QCOMPARE(printTo(whole, *view.document(), env.modal), PagedPrint::Outcome::Printed);
    // 1500 forces many slices for the same document.
    PagedPrint::SetSliceSizeForTesting(1500);
    const PagedPrint::Outcome outcome = printTo(sliced, *view.document(), env.modal);
    // 0 is set again so that later tests do not print with the 1500 slice size.
    PagedPrint::SetSliceSizeForTesting(0);
    QCOMPARE(outcome, PagedPrint::Outcome::Printed);

    const int pages = pdfPages(whole);
    // At least 8 pages, so the sliced print crosses many slice boundaries.
    QVERIFY2(pages >= 8, qPrintable(QString::number(pages)));
    QCOMPARE(pdfPages(sliced), pages);
    const QString text = pdfText(whole, true);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.contains(QStringLiteral("Block 60: a heading")));
    // The sliced PDF must match the whole one in pages and in laid-out text.
    QCOMPARE(pdfText(sliced, true), text);
    // The label counts the pages; before the last slice it says "about".
    QCOMPARE(env.modal.progressLabels.last(), QStringLiteral("Printing page %1 of %1 …").arg(pages));
}

void TestDictionary::failedPrintSaysWhy_data()
{
    QTest::addColumn<QString>("target"); // under the temporary folder
    QTest::addColumn<QString>("why");    // the start of the explanation
    QTest::addColumn<QString>("path");   // the path it names, under the temporary folder
    // A target in a folder that does not exist fails while the file is written.
    QTest::newRow("folder missing") << QStringLiteral("missing/page.pdf")
                                    << QStringLiteral("The file could not be written in ") << QStringLiteral("missing");
    // A target that is an existing folder fails when the finished file is saved under its name.
    QTest::newRow("a folder of that name")
        << QStringLiteral("taken") << QStringLiteral("The finished file could not be saved as ")
        << QStringLiteral("taken");
}

void TestDictionary::failedPrintSaysWhy()
{
    QFETCH(QString, target);
    QFETCH(QString, why);
    QFETCH(QString, path);
    TestEnv env;
    QVERIFY(env.start());
    QTemporaryDir out;
    // The "taken" folder exists in every row, so the second row's target is a folder.
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken")));
    env.modal.printToPdf = out.filePath(target);
    // The answer is queued for the caution box that reports the failure.
    env.modal.answers << DialogButton::Action;
    PrintPreviewWindow* w = OpenPrintPreview(QStringLiteral("Print"), longPage(20));
    w->Button1->click();

    QCOMPARE(env.modal.printOutcome, int(PagedPrint::Outcome::Failed));
    // One fixed message, then a caution box whose explanation begins with the reason.
    QCOMPARE(env.modal.messages(), QStringList{QStringLiteral("The page could not be printed.")});
    const QList<ModalRecord> boxes = env.modal.ofKind(QStringLiteral("caution"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].explanation.startsWith(why), qPrintable(boxes[0].explanation));
    // The box keeps the path it names whole.
    const QString named = QDir::toNativeSeparators(out.filePath(path));
    QVERIFY2(boxes[0].explanation.startsWith(why + named), qPrintable(boxes[0].explanation));
    // The same path, whole, is recorded with the box's dialog data.
    QCOMPARE(env.modal.dialogSpecs.last().paths, QStringList{named});
    // Nothing is left behind, the folder stays a folder.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // No file is left in the folder, and "taken" is still a folder.
    QVERIFY(QFileInfo(out.filePath(QStringLiteral("taken"))).isDir());
    QVERIFY(w->isVisible());
}

void TestDictionary::printedFileTakesTheWritersUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    // Expected modes are 0666 with the mask's bits removed: 0666 & ~0022 = 0644, 0666 & ~0002 =
    // 0664 and 0666 & ~0077 = 0600.
    QTest::newRow("022") << 0022 << 0644;
    QTest::newRow("002") << 0002 << 0664;
    QTest::newRow("077") << 0077 << 0600;
}

void TestDictionary::printedFileTakesTheWritersUmask()
{
    // A printed file is the writer's like any other new file: readable by
    // others where the writer's umask lets it be.
    QFETCH(int, mask);
    QFETCH(int, mode);
    TestEnv env;
    QVERIFY(env.start());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("page.pdf"));
    HtmlView view;
    view.loadPage(longPage(10));
    // The umask is set only around the print and restored at once, so other tests keep theirs.
    const mode_t before = ::umask(mode_t(mask));
    const PagedPrint::Outcome outcome = printTo(pdf, *view.document(), env.modal);
    ::umask(before);
    QCOMPARE(outcome, PagedPrint::Outcome::Printed);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &st), 0);
    // 07777 keeps the permission bits and the set-id and sticky bits, dropping the file type.
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TestDictionary::longPageIsPreparedUnderTheProgressWindow()
{
    // A long page is read on a thread of its own: the preview shows it all
    // the same, the progress window is kept up to date meanwhile, and the
    // pages print from it.
    TestEnv env;
    QVERIFY(env.start());
    const QString page = blockPage(500);
    // The page must be at least ctPrint::kLongPage characters to take the threaded path.
    QVERIFY(page.size() >= ctPrint::kLongPage);
    PrintPreviewWindow* w = OpenPrintPreview(QStringLiteral("Print Tropes"), page);
    QCOMPARE(openPreviews(), QList<PrintPreviewWindow*>{w});
    const QList<ModalRecord> windows = env.modal.ofKind(QStringLiteral("progress"));
    QCOMPARE(windows.size(), 1);
    // One progress window, labelled as preparing the preview, is kept up to date while the page is
    // read.
    QCOMPARE(windows[0].message, QStringLiteral("Preparing the preview …"));
    QVERIFY(!env.modal.progressValues.isEmpty());
    HtmlView* view = w->ctPrint1->htmlPrint;
    QCOMPARE(view->pageText(), page);
    // Once read, the document belongs to the main thread and to the view.
    QCOMPARE(view->document()->thread(), QThread::currentThread());
    QCOMPARE(view->document()->parent(), view);
    QVERIFY(view->document()->toPlainText().contains(QStringLiteral("Block 500: a heading")));
    // Read as the short way reads it.
    HtmlView shortWay;
    shortWay.loadPage(page);
    // Read on a thread, the document must match, in toHtml, the one loadPage builds directly.
    QCOMPARE(view->document()->toHtml(), shortWay.document()->toHtml());
    // Laid out whole, the scroll bar reaching the end of the page.
    QTRY_VERIFY(view->verticalScrollBar()->maximum() > 100 * view->viewport()->height());
    // Range plus one viewport equals the rounded-up document height, so the scroll bar reaches the
    // very end.
    QCOMPARE(view->verticalScrollBar()->maximum() + view->viewport()->height(),
             qCeil(view->document()->size().height()));
    // Asked for again, it is shown from its top without being read again.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QTextDocument* doc = view->document();
    // Asked for again, the same document object is shown from its top.
    w->ctPrint1->LoadHTML();
    QCOMPARE(view->document(), doc);
    QCOMPARE(view->verticalScrollBar()->value(), 0);

    QTemporaryDir out;
    env.modal.printToPdf = out.filePath(QStringLiteral("long.pdf"));
    w->Button1->click();
    QCOMPARE(env.modal.printOutcome, int(PagedPrint::Outcome::Printed));
    const QString text = pdfText(env.modal.printToPdf);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    // All 500 block headings reach the PDF.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("Block \\d+: a heading"))), 500);
}

void TestDictionary::pageMadeUnderTheProgressWindow_data()
{
    // 2 cancels while the page is being made. 6 cancels while it is read, after all 5 making
    // steps.
    QTest::addColumn<int>("cancelAt"); // the progress value at which Cancel is pressed; -1: never
    QTest::addColumn<int>("blocks");   // of the page made
    QTest::newRow("long page") << -1 << 500;
    QTest::newRow("short page") << -1 << 3;
    QTest::newRow("cancelled while it is made") << 2 << 500;
    QTest::newRow("cancelled while it is read") << 6 << 500;
}

void TestDictionary::pageMadeUnderTheProgressWindow()
{
    // A page that takes long to make is made in steps under the preview's
    // progress window, which is there before the first step; one window
    // serves the making and the reading, and Cancel closes the preview.
    QFETCH(int, cancelAt);
    QFETCH(int, blocks);
    TestEnv env;
    QVERIFY(env.start());
    env.modal.cancelProgressAt = cancelAt;
    int made = 0;
    bool windowFirst = false;
    // The page maker reports 5 steps and stops at the first one after which Cancel shows.
    const PageMaker make = [&](ProgressWindow& progress, QString* page) {
        // The progress window and the preview must both exist before the first making step.
        windowFirst = env.modal.ofKind(QStringLiteral("progress")).size() == 1 && !openPreviews().isEmpty();
        for (int step = 1; step <= 5; ++step) {
            // The step is reported before the check, so a cancel at value 2 leaves one finished
            // step.
            progress.setValue(step);
            if (progress.wasCanceled())
                return false;
            ++made;
        }
        // Cancel while it is read: at the reading's first report, however
        // quickly the reading thread gets on.
        if (cancelAt > 5)
            env.modal.cancelProgressAt = 0;
        *page = blockPage(blocks);
        return true;
    };
    QPointer<PrintPreviewWindow> w = OpenPrintPreview(QStringLiteral("Print Tropes"), make);
    QVERIFY(windowFirst);
    const QList<ModalRecord> windows = env.modal.ofKind(QStringLiteral("progress"));
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0].message, QStringLiteral("Preparing the preview …"));
    // Expected steps made: cancel at 2 gives 2-1=1, while no cancel or a cancel at 6 gives all 5.
    QCOMPARE(made, cancelAt < 0 || cancelAt > 5 ? 5 : cancelAt - 1);
    if (cancelAt >= 0) {
        QVERIFY(openPreviews().isEmpty());
        // A cancelled preview closes and is destroyed once the DeferredDelete events are sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        return;
    }
    // Without a cancel, the single open preview shows the page made, under its caption.
    QCOMPARE(openPreviews(), QList<PrintPreviewWindow*>{w.data()});
    QCOMPARE(w->lblPrintCaption->text(), QStringLiteral("Print Tropes"));
    QCOMPARE(w->ctPrint1->htmlPrint->pageText(), blockPage(blocks));
    QVERIFY(
        w->ctPrint1->htmlPrint->document()->toPlainText().contains(QStringLiteral("Block %1: a heading").arg(blocks)));
}

void TestDictionary::cancelledPreparationClosesThePreview()
{
    TestEnv env;
    QVERIFY(env.start());
    // Cancel at the first progress report, while the long page is still being read.
    env.modal.cancelProgressAt = 0;
    QPointer<PrintPreviewWindow> w = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(500));
    QCOMPARE(env.modal.ofKind(QStringLiteral("progress")).size(), 1);
    QVERIFY(openPreviews().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    // The page read on meanwhile is let go of; the next preview opens.
    env.modal.cancelProgressAt = -1;
    // After the cancelled reading is let go, a new preview of the same page opens and shows it
    // whole.
    PrintPreviewWindow* again = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(500));
    QCOMPARE(openPreviews(), QList<PrintPreviewWindow*>{again});
    QVERIFY(again->ctPrint1->htmlPrint->document()->toPlainText().contains(QStringLiteral("Block 500: a heading")));
}

QTEST_MAIN(TestDictionary)
#include "test_dictionary.moc"
