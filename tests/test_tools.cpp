// Every tool: each tile of the start window opens its registered tool with
// its title, every registered tool has a tile and opens as a tool window
// with its panel, and every help key its panel can raise has a built-in
// explanation entry.

#include "database.h"
#include "globals.h"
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
    void everyHelpKeyHasAnEntry();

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
    QStringList keys;
    for (const ToolEntry& tool : Registry::tools())
        keys << tool.key;
    QVERIFY(keys.contains(QStringLiteral("wIdea")));

    wStart start;
    ToolWindowFixture windows;
    for (const wStart::Tile& tile : wStart::tiles()) {
        // A tile without a tool would open an empty window.
        const ToolEntry* tool = Registry::tool(tile.windowClass);
        QVERIFY2(tool, qPrintable(tile.viewName + QLatin1String(": no tool ") + tile.windowClass));
        keys.removeAll(tile.windowClass);
        QCOMPARE(tool->title, tile.title);
        ToolWindow* opened = windows.openByTile<ToolWindow>(start, tile.viewName);
        QVERIFY2(opened, qPrintable(tile.windowClass));
        QCOMPARE(opened->windowTitle(), tile.title);
        QVERIFY(opened->isVisible());
        QVERIFY(opened->panel());
        opened->close();
    }
    // No registered tool lacks its tile.
    QVERIFY2(keys.isEmpty(), qPrintable(keys.join(QLatin1Char(' '))));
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
