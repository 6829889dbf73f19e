// Every registered tool: its tile opens it with its title and its header
// picture, it opens as a tool window with its panel, its explanation panel
// opens on the tool's own first entry, and every help key its panel can
// raise has a built-in explanation entry, and the entries of behaviours that
// changed say what the program does now.

#include "cthtml.h"
#include "database.h"
#include "globals.h"
#include "htmlview.h"
#include "pictureview.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "toolpanel.h"
#include "toolwindow.h"
#include "wstart.h"

#include <QtTest>

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTileOpensItsTool();
    void everyRegisteredToolOpens();
    void explanationAtOpening_data();
    void explanationAtOpening();
    void everyHelpKeyHasAnEntry();
    void explanationsSayWhatTheProgramDoes_data();
    void explanationsSayWhatTheProgramDoes();

private:
    TestEnv env;
};

void TestTools::initTestCase()
{
    registerAllTools();
    QVERIFY(env.start());
    fx::makeCurrent(fx::insertIdea(QStringLiteral("A story")));
}

void TestTools::everyTileOpensItsTool()
{
    QVERIFY(Registry::tool(QStringLiteral("wIdea")));

    wStart start;
    ToolWindowFixture windows;
    QSet<int> places;
    for (const ToolEntry& tool : Registry::tools()) {
        // No registered tool lacks its tile, and no two share a place.
        PictureView* tile = start.tileOf(tool.key);
        QVERIFY2(tile, qPrintable(tool.key));
        QVERIFY2(!places.contains(tool.tile), qPrintable(tool.key));
        places << tool.tile;
        ToolWindow* opened = windows.openByTile<ToolWindow>(start, tile->objectName());
        QVERIFY2(opened, qPrintable(tool.key));
        QCOMPARE(opened->objectName(), tool.key);
        QCOMPARE(opened->windowTitle(), tool.title);
        QVERIFY(opened->isVisible());
        QVERIFY(opened->panel());
        // The panel's header shows the tool's picture, not an empty box.
        auto* icon = opened->panel()->findChild<QWidget*>(QStringLiteral("cnvIcon"));
        QVERIFY2(icon, qPrintable(tool.key));
        const QImage shown = icon->grab().toImage();
        bool drawn = false;
        for (int y = 0; y < shown.height() && !drawn; ++y)
            for (int x = 0; x < shown.width() && !drawn; ++x)
                drawn = shown.pixel(x, y) != shown.pixel(0, 0);
        QVERIFY2(drawn, qPrintable(tool.key));
        opened->close();
    }
}

void TestTools::everyRegisteredToolOpens()
{
    for (const ToolEntry& tool : Registry::tools()) {
        ToolWindowFixture fixture(tool.key);
        ToolWindow* w = fixture.window();
        QVERIFY2(w, qPrintable(tool.key));
        QCOMPARE(w->objectName(), tool.key);
        QCOMPARE(w->windowTitle(), tool.title);
        QVERIFY(w->isVisible());
        QVERIFY2(w->panel() && w->panel()->isVisible(), qPrintable(tool.key));
    }
}

void TestTools::explanationAtOpening_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("key");
    QTest::newRow("Idea") << QStringLiteral("wIdea") << QStringLiteral("IdeaPlot");
    QTest::newRow("Foolscap: the first section of the page")
        << QStringLiteral("wFoolscap") << QStringLiteral("ContentGenre");
    QTest::newRow("Genre") << QStringLiteral("wGenre") << QStringLiteral("ContentGenre");
    QTest::newRow("POP") << QStringLiteral("wPOP") << QStringLiteral("POPDefinition");
    QTest::newRow("Five Commandments") << QStringLiteral("wFiveCommandments") << QStringLiteral("FiveCommandments");
    QTest::newRow("Scene Event Synthesis: the tab shown")
        << QStringLiteral("wSceneEventSynthesis") << QStringLiteral("SES_SceneData");
    QTest::newRow("Narrative Device") << QStringLiteral("wNarrativeDevice") << QStringLiteral("NarrativeDevice");
    QTest::newRow("Point of View") << QStringLiteral("wPointOfView") << QStringLiteral("POV");
    QTest::newRow("Tropes: no scene chosen") << QStringLiteral("wTropes") << QStringLiteral("TropesDef");
}

void TestTools::explanationAtOpening()
{
    QFETCH(QString, tool);
    QFETCH(QString, key);
    ToolWindowFixture fixture(tool);
    QVERIFY(fixture.window());
    QCOMPARE(fixture.window()->ctHTML1->fld(), key);
    // The entry itself is on show, not the empty page.
    const QString caption =
        Globals::db->selectValue(QStringLiteral("SELECT caption FROM Dictionary WHERE fldName=?"), {key}).toString();
    QVERIFY(!caption.isEmpty());
    QVERIFY2(fixture.window()->ctHTML1->html->pageText().contains(caption.toHtmlEscaped()), qPrintable(caption));
}

void TestTools::everyHelpKeyHasAnEntry()
{
    for (const ToolEntry& tool : Registry::tools()) {
        ToolWindowFixture fixture(tool.key);
        QVERIFY(fixture.window() && fixture.window()->panel());
        const QStringList keys = fixture.window()->panel()->HelpKeys();
        QVERIFY2(!keys.isEmpty(), qPrintable(tool.key));
        for (const QString& key : keys) {
            const int entries = Globals::db
                                    ->selectValue(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE fldName=?"),
                                                  {key})
                                    .toInt();
            QVERIFY2(entries == 1, qPrintable(tool.key + QLatin1String(": ") + key));
        }
    }
}

void TestTools::explanationsSayWhatTheProgramDoes_data()
{
    // An entry, what it must tell the writer and what it must no longer.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QString>("never");
    QTest::newRow("Avatar: edits not stored are asked about")
        << "AvatarData" << QStringList{"asks first whether to save them"} << "drops your changes";
    QTest::newRow("Tropes: an added scene stays open")
        << "TropesSceneData" << QStringList{"keeps it open"} << QString();
    QTest::newRow("Tropes: an added trope stays loaded")
        << "TropesData" << QStringList{"keeps it loaded", "instead of adding it twice"} << QString();
    QTest::newRow("Tropes: what an import refuses")
        << "TropesDef" << QStringList{"can be cancelled", "too large", "not an ordinary file", "adds nothing"}
        << QString();
    QTest::newRow("Foolscap: loading skeleton scenes")
        << "FiveCommandments" << QStringList{"choose its genre in the dialog", "when there is none yet", "asks first"}
        << "overwrites the twenty captions";
    QTest::newRow("Genre: printing shows what is stored")
        << "FCFCoreValue" << QStringList{"Printing the clover shows what is stored", "stored genre"} << QString();
}

void TestTools::explanationsSayWhatTheProgramDoes()
{
    QFETCH(QString, key);
    QFETCH(QStringList, says);
    QFETCH(QString, never);
    const QVariantMap entry = Globals::db->selectRow(
        QStringLiteral("SELECT content, defContent FROM Dictionary WHERE fldName=?"), {key});
    const QString content = entry.value(QStringLiteral("content")).toString();
    for (const QString& text : says)
        QVERIFY2(content.contains(text), qPrintable(text));
    QVERIFY(never.isEmpty() || !content.contains(never));
    // The shipped text is also the one the editor puts back.
    QCOMPARE(entry.value(QStringLiteral("defContent")).toString(), content);
}

QTEST_MAIN(TestTools)
#include "test_tools.moc"
