// Keeps docs/adding-a-tool.md true: builds the small Notes tool exactly as
// the recipe there shows it (a window, a panel with one bound field, a page
// from its template, one help key with its explanation entry, the register
// call) and opens it from the registry as the start window does. The code
// blocks of the recipe must stand here word for word; when this test has to
// change, the recipe changes with it.
//
// The tool's resource files lie in tests/fixtures/recipe/ as they would lie
// in resources/: the template goes beside the program's templates, the entry
// into the database, as the build puts them.

#include "ctchooseidea.h"
#include "cthtml.h"
#include "database.h"
#include "formparts.h"
#include "globals.h"
#include "pages.h"
#include "paths.h"
#include "pictureview.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "toolpanel.h"
#include "toolwindow.h"
#include "vlmtextarea.h"
#include "wstart.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// ---- tools/notes/ as the recipe writes it -------------------------------------

class ctNotes;

// notespage.h/.cpp: the summary page.
namespace NotesPage {
QString Build(const ctNotes& notes);
}

// ctnotes.h/.cpp: the panel.
class ctNotes : public ToolPanel {
    Q_OBJECT
public:
    explicit ctNotes(QWidget* parent = nullptr) : ToolPanel(QStringLiteral("ctNotes"), parent)
    {
        FormParts::paintWhite(this, true, true);
        resize(764, 680);
        // The tool's icon, title and subtitle, and the current-project chooser below.
        ctChooseIdea1 = addHeader(Header(QStringLiteral("Notes"), QStringLiteral("What belongs to the project"))
                                      .chooserAt(QRect(0, 112, 764, 117)),
                                  nullptr);

        gbNotes = FormParts::group(this, QStringLiteral("gbNotes"), QStringLiteral("Notes"), QRect(0, 241, 764, 300));
        storyTheme = new vlmTextArea(QStringLiteral("storyTheme"), QStringLiteral("Idea"), QStringLiteral("Your notes"),
                                     gbNotes);
        FormParts::setupTextArea(storyTheme);
        storyTheme->setGeometry(20, 28, 724, 252);

        btnPrint = FormParts::button(this, QStringLiteral("btnPrint"), QStringLiteral("Print Notes"),
                                     QRect(584, 553, 180, 20));
        setDefaultButton(btnPrint);
        connect(btnPrint, &QPushButton::clicked, this,
                [this] { Globals::CallPrint(QStringLiteral("Print Notes"), NotesPage::Build(*this)); });

        helpOn(gbNotes, QStringLiteral("NotesTool"));
        lockWithoutProject({storyTheme, btnPrint});
        // Selects the current project, which loads the bound field.
        openChooser();
    }

    // The first load, which the window runs once it is built: the tool's
    // explanation from the start.
    void Opening() override { setFld(QStringLiteral("NotesTool")); }

    ctChooseIdea* ctChooseIdea1 = nullptr;
    QGroupBox* gbNotes = nullptr;
    vlmTextArea* storyTheme = nullptr;
    QPushButton* btnPrint = nullptr;
};

QString NotesPage::Build(const ctNotes& notes)
{
    return Pages::PageBuilder(Pages::Template(QStringLiteral("notes")))
        .setTextOrNoData(QStringLiteral("@notes"), notes.storyTheme->Value())
        .footer();
}

// wnotes.h/.cpp: the window.
class wNotes : public ToolWindow {
    Q_OBJECT
public:
    wNotes() : ToolWindow(QStringLiteral("wNotes")) // title and icon from the registration
    {
        ctNotes1 = new ctNotes(this);
        ctNotes1->setObjectName(QStringLiteral("ctNotes1"));
        setPanel(ctNotes1, QRect(20, 20, 764, 680)); // help keys wired both ways
        setExplanationIntro(QStringLiteral("For explanations move your mouse over the fields."));
        finish(); // lays out, centres, runs the panel's Opening()
    }

    ctNotes* ctNotes1 = nullptr;
};

// registernotes.h/.cpp: the call that tools/registertools.cpp makes.
void registerNotes()
{
    Registry::registerTool({.key = QStringLiteral("wNotes"),                // the window's object name
                            .title = QStringLiteral("Vellumory: Notes"),    // the window's title
                            .icon = QStringLiteral("Kachel_Notes_200x200"), // tile and header picture
                            .tile = 10, // place on the start window, row by row; -1: none
                            .factory = [] { return new wNotes; }});
}

// ---- The test -------------------------------------------------------------------

namespace {

const QString kRecipe = QStringLiteral(VLM_FIXTURES "/recipe");

// The build's resources folder with the tool's templates beside the
// program's own: every other entry is linked, so the program finds what it
// always finds.
bool addTemplates(const QString& folder)
{
    const QDir shipped(Paths::resourcesFolder());
    const QDir out(folder);
    for (const QFileInfo& entry : shipped.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry.fileName() != QLatin1String("templates") &&
            !QFile::link(entry.absoluteFilePath(), out.filePath(entry.fileName())))
            return false;
    if (!out.mkdir(QStringLiteral("templates")))
        return false;
    for (const QString& dir : {shipped.filePath(QStringLiteral("templates")), kRecipe + QStringLiteral("/templates")})
        for (const QFileInfo& page : QDir(dir).entryInfoList(QDir::Files))
            if (!QFile::link(page.absoluteFilePath(), out.filePath(QStringLiteral("templates/") + page.fileName())))
                return false;
    qputenv("VELLUMORY_RESOURCES", folder.toUtf8());
    return true;
}

} // namespace

class TestRecipe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void opensFromTheRegistryWithItsExplanation();
    void boundFieldWritesTheProjectShown();
    void pageShowsTheFieldAsTyped();
    void recipeShowsThisCode();

private:
    QTemporaryDir resources;
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 story = 0;
    qint64 other = 0;
};

void TestRecipe::initTestCase()
{
    QVERIFY(resources.isValid());
    QVERIFY(addTemplates(resources.path()));
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    const QDir entries(kRecipe + QStringLiteral("/db/reference"));
    for (const QString& name : entries.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        QVERIFY2(fx::db().execScript(QString::fromUtf8(fx::readFile(entries.filePath(name)))),
                 qPrintable(name + QStringLiteral(": ") + fx::db().lastError()));
    registerAllTools();
    registerNotes();
    story = fx::insertIdea(QStringLiteral("A story"));
    other = fx::insertIdea(QStringLiteral("Another story"));
    fx::makeCurrent(story);
}

void TestRecipe::cleanup()
{
    windows.closeAll();
    fx::makeCurrent(story);
}

void TestRecipe::opensFromTheRegistryWithItsExplanation()
{
    wNotes* w = windows.open<wNotes>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Notes"));
    QVERIFY(w->panel() == w->ctNotes1);
    QCOMPARE(w->ctNotes1->projectId(), story);

    // The first load shows the tool's entry; the pointer over the notes shows
    // it again after the cross emptied it.
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("NotesTool"));
    QVERIFY(w->ctHTML1->htmlCode().contains(QStringLiteral("Notes: whatever the project needs to keep")));
    w->ctHTML1->setFld(QString());
    fx::hover(w->ctNotes1->gbNotes);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("NotesTool"));

    // The header under the tool's title.
    auto* title = w->ctNotes1->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(title && title->text() == QLatin1String("Notes"));

    QCOMPARE(w->ctNotes1->HelpKeys(), QStringList{QStringLiteral("NotesTool")});
    QCOMPARE(fx::value(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE fldName='NotesTool'")).toInt(), 1);

    // The start window builds the tool's tile at its place, which opens it.
    wStart start;
    PictureView* tile = start.tileOf(QStringLiteral("wNotes"));
    QVERIFY(tile);
    QCOMPARE(tile->objectName(), QStringLiteral("ImageViewer12"));
    QVERIFY(windows.openByTile<wNotes>(start, tile->objectName()));
}

void TestRecipe::boundFieldWritesTheProjectShown()
{
    ctNotes* notes = windows.openPanel<wNotes, ctNotes>();
    QVERIFY(notes);
    QVERIFY(notes->storyTheme->isShowingHint());
    fx::typeInto(notes->storyTheme, QStringLiteral("the lamp\ngoes out"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("storyTheme"), story).toString(),
             QStringLiteral("the lamp\ngoes out"));

    // Another project: the field shows that one's notes and writes there.
    fx::makeCurrent(other);
    QVERIFY(notes->storyTheme->isShowingHint());
    fx::typeInto(notes->storyTheme, QStringLiteral("x"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("storyTheme"), other).toString(), QStringLiteral("x"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("storyTheme"), story).toString(),
             QStringLiteral("the lamp\ngoes out"));

    // Without a project nothing takes input.
    fx::makeCurrent(0);
    QVERIFY(notes->storyTheme->isReadOnly());
    QVERIFY(!notes->btnPrint->isEnabled());
}

void TestRecipe::pageShowsTheFieldAsTyped()
{
    ctNotes* notes = windows.openPanel<wNotes, ctNotes>();
    QVERIFY(notes);
    const QString typed = QStringLiteral("a<b & \"c\" @copyright");
    fx::typeInto(notes->storyTheme, typed);

    fx::Printed printed;
    fx::click(notes->btnPrint);
    QCOMPARE(printed.titles, QStringList{QStringLiteral("Print Notes")});
    const QString text = fx::rendered(printed.pages.value(0));
    QVERIFY2(text.contains(QStringLiteral("Notes\n")), qPrintable(text));
    QVERIFY2(text.contains(typed), qPrintable(text));
    const QString footer = fx::rendered(Pages::CreditFooter()).trimmed();
    QVERIFY(text.trimmed().endsWith(footer));
    QCOMPARE(text.count(footer), 1);
}

void TestRecipe::recipeShowsThisCode()
{
    const QString recipe = QString::fromUtf8(fx::readFile(QStringLiteral(VLM_SOURCE_DIR "/docs/adding-a-tool.md")));
    const QString code = QString::fromUtf8(fx::readFile(QStringLiteral(VLM_SOURCE_DIR "/tests/test_recipe.cpp")));
    const QString entries = QString::fromUtf8(
        fx::readFile(kRecipe + QStringLiteral("/db/reference/200_dictionary_notes.sql")));
    QVERIFY(!recipe.isEmpty() && !code.isEmpty() && !entries.isEmpty());
    // The example of a tool's own test at the end is no part of the tool.
    const QString tool = recipe.left(recipe.indexOf(QStringLiteral("\n## Tests")));
    const QRegularExpression block(QStringLiteral("```(cpp|sql)\n(.*?)```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    int blocks = 0;
    for (const QRegularExpressionMatch& m : block.globalMatch(tool)) {
        const QString shown = m.captured(2);
        QVERIFY2((m.captured(1) == QLatin1String("cpp") ? code : entries).contains(shown), qPrintable(shown));
        ++blocks;
    }
    QVERIFY(blocks > 0);
}

QTEST_MAIN(TestRecipe)
#include "test_recipe.moc"
