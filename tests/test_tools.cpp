// Every tool: each tile of the start window opens its registered tool with
// its title, every registered tool has a tile and opens as a tool window
// with its panel, and every help key its panel can raise has a built-in
// explanation entry.

#include "database.h"
#include "globals.h"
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
