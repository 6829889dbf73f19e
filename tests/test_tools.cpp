// Every registered tool: its tile opens it with its title, its explanation
// panel opens on the tool's own first entry, and every help key its panel
// can raise has a built-in explanation entry.

#include "cthtml.h"
#include "database.h"
#include "globals.h"
#include "htmlview.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "toolpanel.h"
#include "toolwindow.h"
#include "wstart.h"

#include <QApplication>
#include <QtTest>

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTileOpensItsTool();
    void explanationAtOpening_data();
    void explanationAtOpening();
    void everyHelpKeyHasAnEntry();

private:
    TestEnv env;
};

void TestTools::initTestCase()
{
    registerAllTools();
    QVERIFY(env.start());
    ToolFixture::makeCurrent(ToolFixture::insertIdea(QStringLiteral("A story")));
}

void TestTools::everyTileOpensItsTool()
{
    QStringList keys;
    for (const ToolEntry& tool : Registry::tools())
        keys << tool.key;
    QVERIFY(keys.contains(QStringLiteral("wIdea")));

    wStart start;
    for (const wStart::Tile& tile : wStart::tiles()) {
        const ToolEntry* tool = Registry::tool(tile.windowClass);
        if (!tool)
            continue;
        keys.removeAll(tile.windowClass);
        QCOMPARE(tool->title, tile.title);
        const QWidgetList before = QApplication::topLevelWidgets();
        QTest::mouseClick(start.findChild<QWidget*>(tile.viewName), Qt::LeftButton);
        ToolWindow* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && !opened)
                opened = qobject_cast<ToolWindow*>(w);
        QVERIFY2(opened, qPrintable(tile.windowClass));
        QCOMPARE(opened->windowTitle(), tile.title);
        QVERIFY(opened->isVisible());
        QVERIFY(opened->panel());
        opened->close();
    }
    // No registered tool lacks its tile.
    QVERIFY2(keys.isEmpty(), qPrintable(keys.join(QLatin1Char(' '))));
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
                                    ->selectValue(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE fldName=?"), {key})
                                    .toInt();
            QVERIFY2(entries == 1, qPrintable(tool.key + QLatin1String(": ") + key));
        }
    }
}

QTEST_MAIN(TestTools)
#include "test_tools.moc"
