// Every registered tool: its tile opens it with its title, and every help
// key its panel can raise has a built-in explanation entry.

#include "database.h"
#include "globals.h"
#include "pictureview.h"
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
    QVERIFY(Registry::tool(QStringLiteral("wIdea")));

    wStart start;
    QSet<int> places;
    for (const ToolEntry& tool : Registry::tools()) {
        // No registered tool lacks its tile, and no two share a place.
        QVERIFY2(start.tileOf(tool.key), qPrintable(tool.key));
        QVERIFY2(!places.contains(tool.tile), qPrintable(tool.key));
        places << tool.tile;
        const QWidgetList before = QApplication::topLevelWidgets();
        QTest::mouseClick(start.tileOf(tool.key), Qt::LeftButton);
        ToolWindow* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && !opened)
                opened = qobject_cast<ToolWindow*>(w);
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
