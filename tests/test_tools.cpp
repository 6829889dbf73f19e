// Every registered tool: its tile opens it with its title, and every help
// key its panel can raise has a built-in explanation entry.

#include "database.h"
#include "globals.h"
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
