// Every summary page shows the writer's text exactly as typed: a value with
// markup characters, a comment opener or another placeholder's word neither
// loses text nor takes the place of the credit footer.

#include "avatarpage.h"
#include "ctavatar.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctfoolscap.h"
#include "ctgenre.h"
#include "ctnarrativedevice.h"
#include "ctpointofview.h"
#include "ctpop.h"
#include "ctsceneeventsynthesis.h"
#include "cttropes.h"
#include "database.h"
#include "fivecommandmentspage.h"
#include "foolscappage.h"
#include "globals.h"
#include "narrativedevicepage.h"
#include "pages.h"
#include "pointofviewpage.h"
#include "poppage.h"
#include "registertools.h"
#include "relaywidgets.h"
#include "synthesispage.h"
#include "toolfixture.h"
#include "tropespage.h"
#include "wavatardevelopment.h"
#include "wfivecommandments.h"
#include "wfoolscap.h"
#include "wgenre.h"
#include "wnarrativedevice.h"
#include "wpointofview.h"
#include "wpop.h"
#include "wsceneeventsynthesis.h"
#include "wtropes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>

namespace {

// The value mixes markup characters, both quote kinds, two placeholder words and an unclosed
// comment opener. Each case passes only if its rendered page contains the value unchanged, so a
// lost character, a substituted placeholder or a swallowed tail all fail the same contains check.
const QString kHostile = QStringLiteral("a<b & \"c\" 'd' @copyright @question <!-- x");

// A page of a tool: the window its tile opens and how the page is built
// once the hostile text stands in one of the fields that reach it.
struct PageCase {
    // Registry key of the tool window; it also names the data row.
    const char* key;
    // Receives the opened window, casts it to its concrete type and returns the page HTML;
    // returning an empty string makes the row fail, since the hostile text is then missing.
    std::function<QString(ToolWindow*)> build;
};

// Built once as a function-local static, so the data function and the test body index the same
// list and a row's int refers to the same case in both.
const QList<PageCase>& cases()
{
    static const QList<PageCase> all = {
        {"wFoolscap",
         [](ToolWindow* w) {
             // Cases that set no field rely on the idea inserted in initTestCase, whose title
             // carries the hostile text.
             return FoolscapPage::Build(*qobject_cast<wFoolscap*>(w)->fc, QDateTime::currentDateTime());
         }},
        {"wGenre", [](ToolWindow* w) { return qobject_cast<wGenre*>(w)->ctGenre1->HTMLGenre(); }},
        {"wPOP", [](ToolWindow* w) { return PopPage::Build(*qobject_cast<wPOP*>(w)->ctPOP1); }},
        {"wFiveCommandments",
         [](ToolWindow* w) {
             return FiveCommandmentsPage::Build(*qobject_cast<wFiveCommandments*>(w)->ctFiveCommandments1);
         }},
        {"wSceneEventSynthesis",
         [](ToolWindow* w) {
             return SynthesisPage::Build(*qobject_cast<wSceneEventSynthesis*>(w)->ctSceneEventSynthesis1);
         }},
        {"wNarrativeDevice",
         [](ToolWindow* w) {
             return NarrativeDevicePage::Build(*qobject_cast<wNarrativeDevice*>(w)->ctNarrativeDevice1);
         }},
        {"wPointOfView",
         [](ToolWindow* w) {
             ctPointOfView* pov = qobject_cast<wPointOfView*>(w)->ctPointOfView1;
             // Here the hostile text is put into a field of the panel itself before the page is
             // built from that panel.
             pov->taAuthorSam->setPlainText(kHostile);
             return PointOfViewPage::Build(*pov);
         }},
        {"wAvatarDevelopment",
         [](ToolWindow* w) {
             ctAvatar* avatar = qobject_cast<wAvatarDevelopment*>(w)->ctAvatar1;
             avatar->AvatarName->setText(kHostile);
             return AvatarPages::HTMLAvatar(*avatar);
         }},
        {"wTropes",
         [](ToolWindow* w) {
             ctTropes* tropes = qobject_cast<wTropes*>(w)->ctTropes1;
             tropes->scene->setText(kHostile);
             // A quote in the writer's link stays inside the link.
             tropes->lblLink->URL = QStringLiteral("https://x.example/?q='onclick='x");
             const QString page = TropesPage::Build(*tropes);
             // An unescaped or differently escaped link returns an empty page, which fails the
             // later contains check for this row.
             if (!page.contains(QStringLiteral("<a href='https://x.example/?q=&#39;onclick=&#39;x'>")))
                 return QString();
             return page;
         }},
    };
    return all;
}

} // namespace

class TestPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Closes the windows a row showed, so the next row starts without windows left over.
    void cleanup() { fx::closeShownWindows(); }
    void writersTextAsTyped_data();
    void writersTextAsTyped();
    void archetypePageTextAsStored();

private:
    // Started once for the whole test case; start must succeed before tools are registered and the
    // idea is inserted.
    TestEnv m_env;
};

void TestPages::initTestCase()
{
    QVERIFY(m_env.start());
    registerAllTools();
    // The idea's title reaches every page that names the project.
    fx::makeCurrent(fx::insertIdea(kHostile, kHostile));
}

void TestPages::writersTextAsTyped_data()
{
    QTest::addColumn<int>("index");
    // One row per case, named by its key; the int column is the index into cases().
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).key) << i;
}

void TestPages::writersTextAsTyped()
{
    QFETCH(int, index);
    const PageCase& c = cases().at(index);
    ToolWindowFixture window(QString::fromLatin1(c.key));
    QVERIFY(window.window());
    const QString page = c.build(window.window());
    // Checks run on the rendered text, not the HTML, so an escaped character counts as the
    // character the writer typed.
    const QString text = fx::rendered(page);
    QVERIFY2(text.contains(kHostile), qPrintable(text));
    // The footer is the template's, at the page's end, and only there.
    const QString footer = fx::rendered(Pages::CreditFooter()).trimmed();
    // A non-empty footer is required, otherwise the endsWith and count checks would pass on any
    // page.
    QVERIFY(!footer.isEmpty());
    QVERIFY2(text.trimmed().endsWith(footer), qPrintable(text));
    // Exactly one footer: a value whose placeholder word got replaced by the footer would make the
    // count two.
    QCOMPARE(text.count(footer), 1);
    QVERIFY(!text.contains(Pages::NoData() + QStringLiteral(".org")));
}

void TestPages::archetypePageTextAsStored()
{
    // Row 900 gets the hostile text in all three text columns and points at the smallest
    // CharacterGoal id, so the goal reference resolves without a fixed id.
    QVERIFY(fx::db().exec(QStringLiteral("INSERT INTO CharacterArchetype (id, CharacterGoal_id, caption, "
                                         "captionalternate, examples) VALUES (900, (SELECT min(id) FROM "
                                         "CharacterGoal), ?, ?, ?)"),
                          {kHostile, kHostile, kHostile}));
    const QString text = fx::rendered(AvatarPages::HTMLArchetype(900));
    // Three matches mean caption, alternate caption and examples each appear once, unchanged; a
    // dropped or doubled value changes the count.
    QCOMPARE(text.count(kHostile), 3);
    QVERIFY(text.trimmed().endsWith(fx::rendered(Pages::CreditFooter()).trimmed()));
}

QTEST_MAIN(TestPages)
#include "test_pages.moc"
