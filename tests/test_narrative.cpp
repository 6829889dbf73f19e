// The Narrative Device and Point of View windows driven through their
// widgets over a fresh database: help keys, the genre scaffolds, the radio
// codes as stored, shown and printed, the Author and SAM summary, windows
// following each other and the project, no input without a project, and
// both pages compared whole.

#include "clicklabel.h"
#include "ctchooseidea.h"
#include "cthtml.h"
#include "ctnarrativedevice.h"
#include "ctpointofview.h"
#include "database.h"
#include "enlargedtext.h"
#include "globals.h"
#include "goldenpage.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wnarrativedevice.h"
#include "wpointofview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace fx;

namespace {

const qint64 kAction = 1;  // External content genre "Action"
const qint64 kStatus = 13; // Internal content genre "Status"

// Narrows the fixture's cell writer to the Idea table. The body must call it as fx::setCell:
// unqualified lookup would find this three-argument overload first, stop there, and the
// four-argument call would not compile.
void setCell(const QString& column, qint64 id, const QVariant& value)
{
    fx::setCell(QStringLiteral("Idea"), column, id, value);
}

// Goes through QVariant::toString, so a NULL cell and an empty string both come back as an empty
// QString. Checks that must tell the two apart read cell() directly instead.
QString ideaText(const QString& column, qint64 id)
{
    return cell(QStringLiteral("Idea"), column, id).toString();
}

// The one page the button prints under the title; "(no page)" otherwise.
QString printedBy(QAbstractButton* button, const QString& title)
{
    // The test reads the titles and pages this object collected while the click below ran.
    Printed printed;
    click(button);
    // Exactly one print under the expected title counts. No print, several prints or a different
    // title all give the marker text, so a caller's contains() check fails and prints the marker.
    if (printed.titles != QStringList{title})
        return QStringLiteral("(no page)");
    return printed.pages.first();
}

QString printND(ctNarrativeDevice* nd)
{
    // btnPrintND is the Narrative Device window's print button.
    return printedBy(nd->btnPrintND, QStringLiteral("Print Narrative Device"));
}

QString printPOV(ctPointOfView* pov)
{
    // Button1 is the Point of View window's print button.
    return printedBy(pov->Button1, QStringLiteral("Print Point Of View"));
}

// The summary of an untouched project: the labels alone.
const QString kUntouchedSummary = QStringLiteral(
    "Your Author is: \n"
    "\n"
    "Archetype: \n"
    "Someone who does things as if: \n"
    "Someone like an avatar in the story: \n"
    "\n"
    "Your Single Audience Member SAM is: \n"
    "\n"
    "Origin: \n"
    "Who has been / tries to: \n"
    "Status, orphanhood, and background of the protagonist of the story (who is like SAM): \n"
    "Role of the protagonist (who is like SAM) on the surface of your story: \n");

} // namespace

// Qt Test runs init before each private slot and cleanup after it, so every test function starts
// on a fresh database with the Airship and Harbour ideas and Airship current.
class TestNarrative : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void helpKeysReachTheExplanation();
    void scaffoldIsShownAndStoredOnlyByAChange();
    void scaffoldWithoutGlobalGenreAndEnlargedEditing();
    void radioCodes_data();
    void radioCodes();
    void summaryWholeAndLookups();
    void windowsFollowEachOtherAndTheProject();
    void withoutProjectNothingTakesInput();
    void pagesMatchGolden();

private:
    // Held by pointer so cleanup can destroy it and the next init can build a new one.
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    // Idea ids filled in by init. They stay 0 until then; 0 is what makeCurrent receives when a
    // test wants no project at all.
    qint64 airship = 0;
    qint64 harbour = 0;
};

void TestNarrative::init()
{
    env = std::make_unique<TestEnv>();
    // A failed start aborts the test at this point instead of letting it run against a missing
    // database.
    QVERIFY(env->start());
    registerAllTools();
    airship = insertIdea(QStringLiteral("Airship"), QStringLiteral("an airship loses its captain"));
    // Harbour gets no genres. The scaffold test relies on this to see "[No data]" in both
    // scaffolds.
    harbour = insertIdea(QStringLiteral("Harbour"), QStringLiteral("the harbour freezes in June"));
    // Airship: Action global, Status supportive.
    setCell(QStringLiteral("GenreIDExternal"), airship, kAction);
    setCell(QStringLiteral("GenreIDInternal"), airship, kStatus);
    // With GenreGlobal 0 the external genre (Action) heads the global scaffold and the internal
    // one (Status) the supportive one. The test sets it to 1 later and the two swap.
    setCell(QStringLiteral("GenreGlobal"), airship, 0);
    // Windows opened by the tests load Airship. Harbour becomes current only through makeCurrent
    // or the chooser.
    makeCurrent(airship);
}

void TestNarrative::cleanup()
{
    // The windows close before the environment goes, so no window is left showing a database that
    // is being torn down.
    windows.closeAll();
    env.reset();
}

void TestNarrative::helpKeysReachTheExplanation()
{
    auto* nw = windows.open<wNarrativeDevice>();
    QVERIFY(nw);
    ctNarrativeDevice* nd = nw->ctNarrativeDevice1;
    // windows.open returns null when a window cannot be opened, which is why each open is checked
    // before its members are used.
    QCOMPARE(nw->windowTitle(), QStringLiteral("Vellumory: Narrative Device"));
    // Freshly opened, the help panel shows the window's general key.
    QCOMPARE(nw->ctHTML1->fld(), QStringLiteral("NarrativeDevice"));
    hover(nd->GroupBox1);
    // Hovering a group box switches the panel to that group's explanation.
    QCOMPARE(nw->ctHTML1->fld(), QStringLiteral("AuthorArchetypes"));
    // Changing the page is no help event; entering the tab panel is.
    showPage(nd->tpNarrativeDevice, 2);
    QCOMPARE(nw->ctHTML1->fld(), QStringLiteral("AuthorArchetypes"));
    QTest::mouseClick(nw->ctHTML1->lblClose, Qt::LeftButton);
    // Closing the help panel clears the key held by the control as well as the panel's own key.
    QCOMPARE(nd->fld(), QString());
    QCOMPARE(nw->ctHTML1->fld(), QString());
    hover(nd->tpNarrativeDevice);
    // Hovering the tab panel again brings back the general key, so the panel reopens after being
    // closed.
    QCOMPARE(nw->ctHTML1->fld(), QStringLiteral("NarrativeDevice"));

    auto* pw = windows.open<wPointOfView>();
    QVERIFY(pw);
    ctPointOfView* pov = pw->ctPointOfView1;
    QCOMPARE(pw->windowTitle(), QStringLiteral("Vellumory: Point of View"));
    QCOMPARE(pw->ctHTML1->fld(), QStringLiteral("POV"));
    // The three groups show their explanation and leave the panel's key empty.
    const QList<QPair<QGroupBox*, QString>> groups = {
        {pov->gbPerson, QStringLiteral("POVPerson")},
        {pov->GroupBox2, QStringLiteral("POVMode")},
        {pov->gbTime, QStringLiteral("POVTense")},
    };
    // Each group is hovered in turn. The panel must show that group's key while the control's own
    // key stays empty.
    for (const auto& [box, key] : groups) {
        hover(box);
        QCOMPARE(pw->ctHTML1->fld(), key);
        QCOMPARE(pov->fld(), QString());
    }
    QTest::mouseClick(pw->ctHTML1->lblClose, Qt::LeftButton);
    QCOMPARE(pw->ctHTML1->fld(), QString());
    // After the panel is closed, hovering a group opens it again with that group's key.
    hover(pov->gbTime);
    QCOMPARE(pw->ctHTML1->fld(), QStringLiteral("POVTense"));
}

void TestNarrative::scaffoldIsShownAndStoredOnlyByAChange()
{
    // The scaffold expected for Airship: Action is the global genre because GenreGlobal is 0.
    const QString global = QStringLiteral(
        "Global Genre: Action\n"
        "Core Need: Survival: the protagonist wants to stay alive and to keep others alive against a force that is "
        "stronger than they are.\n"
        "\n"
        "Verbs of the Specific Problem (see POP) and resulting challenges for the Core Need of the Global Genre:\n"
        "\n"
        "[Fill in Verb 1]: [Describe the challenges for the Core Need]\n"
        "\n"
        "[Fill in Verb 2]: [Describe the challenges for the Core Need]");
    {
        // Scoped and deleted by hand, so the second open below reads the database afresh and
        // proves the first window wrote nothing.
        auto* w = windows.open<wNarrativeDevice>();
        QVERIFY(w);
        ctNarrativeDevice* nd = w->ctNarrativeDevice1;
        // Page index 2 of the tab widget holds the two genre text areas.
        showPage(nd->tpNarrativeDevice, 2);
        QCOMPARE(nd->ndDFPGlobalGenre->toPlainText(), global);
        QVERIFY(nd->ndDFPSupportiveGenre->toPlainText().startsWith(
            QStringLiteral("Supportive Genre: Status\nCore Need: Self-respect: the protagonist needs to rise")));
        QVERIFY(nd->ndDFPSupportiveGenre->toPlainText().contains(
            QStringLiteral("\nVerbs of the Specific Problem (see POP) and resulting challenges for the Core Need of "
                           "the Supportive Genre:\n")));
        // Clicking into the area leaves the scaffold there.
        QTest::mouseClick(nd->ndDFPGlobalGenre->viewport(), Qt::LeftButton);
        // A click that only moves the cursor must neither clear the scaffold nor count as a
        // change.
        QCOMPARE(nd->ndDFPGlobalGenre->toPlainText(), global);
        delete w;
    }
    // Looking and closing stored nothing.
    QCOMPARE(ideaText(QStringLiteral("ndDFPGlobalGenre"), airship), QString());
    QCOMPARE(ideaText(QStringLiteral("ndDFPSupportiveGenre"), airship), QString());

    auto* w = windows.open<wNarrativeDevice>();
    QVERIFY(w);
    ctNarrativeDevice* nd = w->ctNarrativeDevice1;
    showPage(nd->tpNarrativeDevice, 2);
    // The typed character lands after the scaffold. From that change on, the whole scaffold plus
    // "!" is the stored text.
    typeInto(nd->ndDFPGlobalGenre, QStringLiteral("!"));
    QCOMPARE(ideaText(QStringLiteral("ndDFPGlobalGenre"), airship), global + QLatin1Char('!'));
    // Only the area that changed is written; the supportive scaffold stays unstored.
    QCOMPARE(ideaText(QStringLiteral("ndDFPSupportiveGenre"), airship), QString());

    // Deleting the whole text stores it empty; the next load shows the scaffold.
    retype(nd->ndDFPGlobalGenre, QString());
    // Compared as a QVariant, this shows the cell holds an empty string and not NULL.
    QCOMPARE(cell(QStringLiteral("Idea"), QStringLiteral("ndDFPGlobalGenre"), airship), QVariant(QString()));
    // Reloading treats the empty stored text like no text and shows the scaffold again.
    nd->DisplayVLMData();
    QCOMPARE(nd->ndDFPGlobalGenre->toPlainText(), global);

    // The project's global genre changes elsewhere: the unchanged scaffold
    // follows; a stored text would stay.
    setCell(QStringLiteral("GenreGlobal"), airship, 1);
    // Reloads the current project so the open windows pick up the changed GenreGlobal.
    Globals::ReloadVlm();
    QVERIFY(nd->ndDFPGlobalGenre->toPlainText().startsWith(QStringLiteral("Global Genre: Status\n")));
    QVERIFY(nd->ndDFPSupportiveGenre->toPlainText().startsWith(QStringLiteral("Supportive Genre: Action\n")));
    // The reload rebuilt the scaffold but stored nothing; the cell is still the empty string from
    // above.
    QCOMPARE(ideaText(QStringLiteral("ndDFPGlobalGenre"), airship), QString());
}

void TestNarrative::scaffoldWithoutGlobalGenreAndEnlargedEditing()
{
    // Harbour has no genres, so both scaffolds are built with "[No data]".
    makeCurrent(harbour);
    auto* w = windows.open<wNarrativeDevice>();
    QVERIFY(w);
    ctNarrativeDevice* nd = w->ctNarrativeDevice1;
    showPage(nd->tpNarrativeDevice, 2);
    // GlobalScaffold takes the genre name and its core need, as the expected first lines show.
    QCOMPARE(nd->ndDFPGlobalGenre->toPlainText(),
             ctNarrativeDevice::GlobalScaffold(QStringLiteral("[No data]"), QStringLiteral("[No data]")));
    QVERIFY(nd->ndDFPGlobalGenre->toPlainText().startsWith(
        QStringLiteral("Global Genre: [No data]\nCore Need: [No data]\n")));
    QVERIFY(nd->ndDFPSupportiveGenre->toPlainText().startsWith(
        QStringLiteral("Supportive Genre: [No data]\nCore Need: [No data]\n")));
    // With both values empty only the fixed wording is left. Pinning its length makes any change
    // to either template's wording fail here.
    QCOMPARE(ctNarrativeDevice::GlobalScaffold(QString(), QString()).size(), 280 - 23);
    QCOMPARE(ctNarrativeDevice::SupportiveScaffold(QString(), QString()).size(), 292 - 27);

    // The dialog gets the scaffold; closed unchanged, nothing comes back.
    QString opened;
    // Handed the dialog that Button2 opens. It records the text the dialog received and closes it
    // without editing.
    env->modal.dialogHandlers << [&opened](QDialog* d) {
        auto* dlg = qobject_cast<dlgTextareaEnlarged*>(d);
        if (dlg) {
            opened = dlg->taEnlarged->toPlainText();
            QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
        }
        return 0;
    };
    click(nd->Button2);
    // Button2 opens the enlarged editor on the supportive area, scaffold included.
    QCOMPARE(opened, nd->ndDFPSupportiveGenre->toPlainText());
    // A dialog closed unchanged writes nothing back, so the scaffold is still not stored.
    QCOMPARE(ideaText(QStringLiteral("ndDFPSupportiveGenre"), harbour), QString());

    // Changed, the text comes back into the supportive area and is stored.
    env->modal.dialogHandlers << [](QDialog* d) {
        auto* dlg = qobject_cast<dlgTextareaEnlarged*>(d);
        if (dlg) {
            // selectAll makes the typed text replace the whole scaffold rather than add to it.
            dlg->taEnlarged->selectAll();
            QTest::keyClicks(dlg->taEnlarged, QStringLiteral("Ice: the town must trust strangers"));
            QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
        }
        return 0;
    };
    click(nd->Button2);
    QCOMPARE(nd->ndDFPSupportiveGenre->toPlainText(), QStringLiteral("Ice: the town must trust strangers"));
    QCOMPARE(ideaText(QStringLiteral("ndDFPSupportiveGenre"), harbour),
             QStringLiteral("Ice: the town must trust strangers"));
    // Editing the supportive area through the dialog leaves the global column alone.
    QCOMPARE(ideaText(QStringLiteral("ndDFPGlobalGenre"), harbour), QString());
}

void TestNarrative::radioCodes_data()
{
    // The stored value, the button shown, the page's words and, for the
    // narrative device's two, the summary line.
    QTest::addColumn<QString>("column");
    // The value written to the column before any window opens, as a QVariant so NULL, an empty
    // string, text and integers can all be tried.
    QTest::addColumn<QVariant>("stored");
    // The SelectedIndex expected after loading; -1 means no button is checked.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("printed");
    // Used only for the two narrative device columns; the Point of View rows leave it empty.
    QTest::addColumn<QString>("summary");
    const QString none = QStringLiteral("[Not selected]");
    const QString role = QStringLiteral("ndAuthorRole");
    // NULL, an empty string and "-1" stored in the role column all show no selection and print
    // "[Not selected]".
    QTest::newRow("role NULL") << role << QVariant() << -1 << none << QStringLiteral("Archetype: \n");
    QTest::newRow("role empty") << role << QVariant(QString()) << -1 << none << QStringLiteral("Archetype: \n");
    QTest::newRow("role -1") << role << QVariant(QStringLiteral("-1")) << -1 << none << QStringLiteral("Archetype: \n");
    QTest::newRow("role herald") << role << QVariant(QStringLiteral("0")) << 0
                                 << QStringLiteral("A Herald, who warns and helps SAM to identify the problem")
                                 << QStringLiteral("Archetype: Herald: warns SAM and helps to name the problem\n");
    QTest::newRow("role mentor") << role << QVariant(QStringLiteral("1")) << 1
                                 << QStringLiteral(
                                        "A Mentor who empowers and helps SAM to formulate and solve the problem")
                                 << QStringLiteral("Archetype: Mentor: gives SAM the strength to put the problem "
                                                   "into words and to solve it\n");
    // "7" matches no button. The group shows nothing, the page prints "[Not selected]" and the
    // summary line stays empty.
    QTest::newRow("role beyond the rows")
        << role << QVariant(QStringLiteral("7")) << -1 << none << QStringLiteral("Archetype: \n");
    const QString origin = QStringLiteral("ndSAMOrigin");
    // The origin's printed line ends with a space after its value, so its row is matched without
    // the closing </p>.
    QTest::newRow("origin empty") << origin << QVariant(QString()) << -1 << QStringLiteral("SAM is [Not selected] ")
                                  << QStringLiteral("Origin: \n");
    QTest::newRow("origin none") << origin << QVariant(-1) << -1 << QStringLiteral("SAM is [Not selected] ")
                                 << QStringLiteral("Origin: \n");
    QTest::newRow("origin pond") << origin << QVariant(0) << 0 << QStringLiteral("SAM is Member of the pond ")
                                 << QStringLiteral("Origin: Member of the pond: SAM knows the world of the problem "
                                                   "from the inside\n");
    QTest::newRow("origin fish") << origin << QVariant(1) << 1 << QStringLiteral("SAM is Fish out of water ")
                                 << QStringLiteral("Origin: Fish out of water: SAM meets the world of the problem as "
                                                   "a stranger\n");
    // Person stores 3 for Third Person Limited, so this group has buttons up to at least index 3.
    QTest::newRow("person NULL") << QStringLiteral("povPerson") << QVariant() << -1 << none << QString();
    QTest::newRow("person limited") << QStringLiteral("povPerson") << QVariant(3) << 3
                                    << QStringLiteral("Third Person Limited") << QString();
    QTest::newRow("tense empty") << QStringLiteral("povTense") << QVariant(QString()) << -1 << none << QString();
    QTest::newRow("tense past") << QStringLiteral("povTense") << QVariant(1) << 1 << QStringLiteral("Past Tense")
                                << QString();
    QTest::newRow("mode telling") << QStringLiteral("povMode") << QVariant(1) << 1 << QStringLiteral("Telling")
                                  << QString();
    // 2 matches no mode button and is shown as no selection.
    QTest::newRow("mode beyond") << QStringLiteral("povMode") << QVariant(2) << -1 << none << QString();
}

void TestNarrative::radioCodes()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QFETCH(QString, printed);
    QFETCH(QString, summary);
    // Written before any window opens, so the first load reads exactly this value.
    setCell(column, airship, stored);

    vlmRadioGroup* group = nullptr;
    QString page;
    QString summaryText;
    auto* pw = windows.open<wPointOfView>();
    QVERIFY(pw);
    ctPointOfView* pov = pw->ctPointOfView1;
    // The summary lives in the Point of View window even for the narrative device columns, so it
    // is read there in every row.
    summaryText = pov->taAuthorSam->toPlainText();
    if (column.startsWith(QLatin1String("pov"))) {
        // The radio groups carry the column name as their object name, so findChild finds each
        // group by it.
        group = pov->findChild<vlmRadioGroup*>(column);
        page = printPOV(pov);
        QVERIFY2(page.contains(QStringLiteral("<p>") + printed + QStringLiteral("</p>")), qPrintable(page));
    } else {
        auto* nw = windows.open<wNarrativeDevice>();
        QVERIFY(nw);
        group = nw->ctNarrativeDevice1->findChild<vlmRadioGroup*>(column);
        page = printND(nw->ctNarrativeDevice1);
        // Origin rows match only the start of the paragraph; every other row matches the whole <p>
        // element.
        QVERIFY2(page.contains(column == QLatin1String("ndSAMOrigin")
                                   ? QStringLiteral("<p>") + printed
                                   : QStringLiteral("<p>") + printed + QStringLiteral("</p>")),
                 qPrintable(page));
        // The summary's line (the whole summary is compared elsewhere).
        QVERIFY2(summaryText.contains(QLatin1Char('\n') + summary), qPrintable(summaryText));
    }
    QVERIFY(group);
    QCOMPARE(group->SelectedIndex(), shown);
    // Loading wrote nothing back.
    QCOMPARE(cell(QStringLiteral("Idea"), column, airship), stored);

    // The writer's choice is stored as its position.
    const int pick = shown == 0 ? 1 : 0;
    clickRadio(group->button(pick));
    // The click stores the button's position, read back here with toInt.
    QCOMPARE(cell(QStringLiteral("Idea"), column, airship).toInt(), pick);
    // Harbour still reads -1, the value an idea that was never set carries here, so the write went
    // only to the current project.
    QCOMPARE(cell(QStringLiteral("Idea"), column, harbour).toInt(), -1);
}

void TestNarrative::summaryWholeAndLookups()
{
    auto* pw = windows.open<wPointOfView>();
    QVERIFY(pw);
    ctPointOfView* pov = pw->ctPointOfView1;
    QCOMPARE(pov->taAuthorSam->toPlainText(), kUntouchedSummary);
    // The summary is output only; the writer edits its parts in the narrative device window.
    QVERIFY(pov->taAuthorSam->isReadOnly());

    // Role "2" looks up the Threshold Guardian line shown below.
    setCell(QStringLiteral("ndAuthorRole"), airship, QStringLiteral("2"));
    setCell(QStringLiteral("ndAuthorAsIf"), airship, QStringLiteral("As if a pilot\nreads the clouds"));
    setCell(QStringLiteral("ndAuthorAvatar"), airship, QStringLiteral("Someone like the ship's cook"));
    setCell(QStringLiteral("ndSAMOrigin"), airship, 1);
    // Leading and trailing spaces are kept, giving the double space after the colon in the
    // expected text.
    setCell(QStringLiteral("ndSAMSpecific"), airship, QStringLiteral(" who lost a crew "));
    // Markup characters go into the plain summary as they are, unescaped.
    setCell(QStringLiteral("ndSAMHow"), airship, QStringLiteral("A disgraced <b>captain</b> & heir"));
    setCell(QStringLiteral("ndSAMRole"), airship, QStringLiteral("An aeronaut"));
    QCOMPARE(pov->GetAuthorSam(),
             QStringLiteral("Your Author is: \n"
                            "\n"
                            "Archetype: Threshold Guardian: puts the solution to the test and shows where it holds\n"
                            "Someone who does things as if: As if a pilot\n"
                            "reads the clouds\n"
                            "Someone like an avatar in the story: Someone like the ship's cook\n"
                            "\n"
                            "Your Single Audience Member SAM is: \n"
                            "\n"
                            "Origin: Fish out of water: SAM meets the world of the problem as a stranger\n"
                            "Who has been / tries to:  who lost a crew \n"
                            "Status, orphanhood, and background of the protagonist of the story (who is like SAM): "
                            "A disgraced <b>captain</b> & heir\n"
                            "Role of the protagonist (who is like SAM) on the surface of your story: An aeronaut\n"));

    // Only the program's two lookups are read, and nothing chosen reads nothing.
    QCOMPARE(ctPointOfView::ndItem(0, QStringLiteral("NDSAMOrigin"), QStringLiteral("Origin")),
             QStringLiteral("Member of the pond: SAM knows the world of the problem from the inside"));
    // A table that is not one of the two lookups yields an empty string even though it exists.
    QCOMPARE(ctPointOfView::ndItem(0, QStringLiteral("Idea"), QStringLiteral("title")), QString());
    // A name that begins like an allowed table but carries more text is not accepted and gives an
    // empty string.
    QCOMPARE(ctPointOfView::ndItem(0, QStringLiteral("NDSAMOrigin\" WHERE 1=1 --"), QStringLiteral("Origin")),
             QString());
    QCOMPARE(ctPointOfView::ndItem(-1, QStringLiteral("NDAuthorArchetype"), QStringLiteral("Archetype")), QString());
    // Positions outside the lookup's rows, like -1 and 3, give an empty string.
    QCOMPARE(ctPointOfView::ndItem(3, QStringLiteral("NDAuthorArchetype"), QStringLiteral("Archetype")), QString());
    // None of these lookups raised a dialog.
    QVERIFY(env->modal.records.isEmpty());
}

void TestNarrative::windowsFollowEachOtherAndTheProject()
{
    auto* pw = windows.open<wPointOfView>();
    // Two windows of each kind, so the test can check that a change made in one shows in its twin.
    auto* pw2 = windows.open<wPointOfView>();
    auto* nw = windows.open<wNarrativeDevice>();
    auto* nw2 = windows.open<wNarrativeDevice>();
    QVERIFY(pw && pw2 && nw && nw2);
    ctPointOfView* pov = pw->ctPointOfView1;
    ctNarrativeDevice* nd = nw->ctNarrativeDevice1;
    ctNarrativeDevice* nd2 = nw2->ctNarrativeDevice1;

    // A choice in one point of view window shows in the other.
    clickRadio(pov->povTense->button(1));
    QCOMPARE(pw2->ctPointOfView1->povTense->SelectedIndex(), 1);
    QCOMPARE(cell(QStringLiteral("Idea"), QStringLiteral("povTense"), airship).toInt(), 1);

    // The narrative device typed in its window: the summary follows.
    showPage(nd->tpNarrativeDevice, 1);
    type(nd->ndSAMSpecific, QStringLiteral("a deserter"));
    clickRadio(nd->ndSAMOrigin->button(0));
    // The Point of View summary updates while the narrative device is being edited, without a
    // reload.
    QVERIFY(pov->taAuthorSam->toPlainText().contains(QStringLiteral("\nWho has been / tries to: a deserter\n")));
    QVERIFY(pov->taAuthorSam->toPlainText().contains(QStringLiteral("\nOrigin: Member of the pond")));
    // The other narrative device window shows it, and its next keystroke
    // adds to it rather than writing its old text back.
    QCOMPARE(nd2->ndSAMSpecific->text(), QStringLiteral("a deserter"));
    QCOMPARE(nd2->ndSAMOrigin->SelectedIndex(), 0);
    // Puts the cursor at the end without selecting, so the typed text is appended.
    nd2->ndSAMSpecific->end(false);
    type(nd2->ndSAMSpecific, QStringLiteral(" twice"));
    // The second window's keystroke starts from the text the first window wrote, so both parts are
    // stored.
    QCOMPARE(ideaText(QStringLiteral("ndSAMSpecific"), airship), QStringLiteral("a deserter twice"));
    QCOMPARE(nd->ndSAMSpecific->text(), QStringLiteral("a deserter twice"));

    // The question shared with the POP, written elsewhere while shown here.
    showPage(nd->tpNarrativeDevice, 2);
    // popDFPQuestion is the same Idea column the POP uses. Typing it here also refreshes the twin
    // window.
    type(nd->popDFPQuestion, QStringLiteral("Act or wait?"));
    QCOMPARE(nd2->popDFPQuestion->text(), QStringLiteral("Act or wait?"));

    // Another project chosen in one point of view window: every window shows
    // it and writes there.
    setCell(QStringLiteral("povTense"), harbour, 2);
    // Harbour gets its own values before the switch, so every window can be checked for showing
    // Harbour's data.
    setCell(QStringLiteral("ndSAMSpecific"), harbour, QStringLiteral("a stowaway"));
    // The queued answer confirms the project change asked for by the chooser.
    env->modal.answers << DialogButton::Action;
    choose(pov->ctChooseIdea1->popIdea, pov->ctChooseIdea1->popIdea->findText(QStringLiteral("Harbour")));
    // Exactly one message was shown, the confirmation of the change.
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Current project has been changed.")});
    QCOMPARE(Globals::vlm->CurrentProjectID, harbour);
    for (ctPointOfView* p : {pov, pw2->ctPointOfView1}) {
        QCOMPARE(p->povTense->SelectedIndex(), 2);
        QVERIFY(p->taAuthorSam->toPlainText().contains(QStringLiteral("\nWho has been / tries to: a stowaway\n")));
    }
    QCOMPARE(nd->ndSAMSpecific->text(), QStringLiteral("a stowaway"));
    // Harbour's origin was never set, so nothing is selected.
    QCOMPARE(nd->ndSAMOrigin->SelectedIndex(), -1);
    QCOMPARE(nd->popDFPQuestion->text(), QString());
    // Line ends in the printed page are <br>, so the SAM line is followed by one.
    QVERIFY(printPOV(pw2->ctPointOfView1).contains(QStringLiteral("Who has been / tries to: a stowaway<br>")));
    clickRadio(pw2->ctPointOfView1->povMode->button(0));
    nd->ndSAMSpecific->end(false);
    type(nd->ndSAMSpecific, QStringLiteral("!"));
    QCOMPARE(cell(QStringLiteral("Idea"), QStringLiteral("povMode"), harbour).toInt(), 0);
    // The mode click went to Harbour only; Airship keeps the -1 it never left.
    QCOMPARE(cell(QStringLiteral("Idea"), QStringLiteral("povMode"), airship).toInt(), -1);
    QCOMPARE(ideaText(QStringLiteral("ndSAMSpecific"), harbour), QStringLiteral("a stowaway!"));
    // The appended "!" reached Harbour's row; Airship keeps the text typed before the switch.
    QCOMPARE(ideaText(QStringLiteral("ndSAMSpecific"), airship), QStringLiteral("a deserter twice"));
}

void TestNarrative::withoutProjectNothingTakesInput()
{
    // 0 is no project. The windows open in the state without one.
    makeCurrent(0);
    auto* nw = windows.open<wNarrativeDevice>();
    auto* pw = windows.open<wPointOfView>();
    QVERIFY(nw && pw);
    ctNarrativeDevice* nd = nw->ctNarrativeDevice1;
    ctPointOfView* pov = pw->ctPointOfView1;
    // With no project the summary is just "[No data]", not the labelled form.
    QCOMPARE(pov->taAuthorSam->toPlainText(), QStringLiteral("[No data]"));
    // Radio groups are disabled, while text fields and areas are made read-only instead.
    for (vlmRadioGroup* g : {pov->povPerson, pov->povTense, pov->povMode, nd->ndAuthorRole, nd->ndSAMOrigin})
        QVERIFY2(!g->isEnabled(), qPrintable(g->objectName()));
    for (vlmTextfield* f : {nd->ndSAMSpecific, nd->ndSAMHow, nd->ndSAMRole, nd->popDFPQuestion})
        QVERIFY2(f->isReadOnly(), qPrintable(f->objectName()));
    for (vlmTextArea* a : {nd->ndAuthorAsIf, nd->ndAuthorAvatar, nd->ndDFPGlobalGenre, nd->ndDFPSupportiveGenre})
        QVERIFY2(a->isReadOnly(), qPrintable(a->objectName()));
    // Both buttons for the enlarged editors are disabled as well.
    QVERIFY(!nd->Button1->isEnabled() && !nd->Button2->isEnabled());
    // No scaffold without a project; the hints stand in the text areas.
    QCOMPARE(nd->ndDFPGlobalGenre->toPlainText(), QString());
    QVERIFY(nd->ndAuthorAsIf->isShowingHint());
    // The pages are built all the same.
    const QString page = printPOV(pov);
    // One "[Not selected]" for each of the three Point of View radio groups.
    QCOMPARE(page.count(QStringLiteral("<p>[Not selected]</p>")), 3);
    QVERIFY(page.contains(QStringLiteral("<p>[No data]</p>")));
    QVERIFY(printND(nd).contains(QStringLiteral("<p>[No data]</p>")));

    // A project chosen in the chooser opens everything for input.
    env->modal.answers << DialogButton::Action;
    // Choosing Airship in the chooser makes it current and enables input in both windows, not only
    // the one that chose.
    choose(pov->ctChooseIdea1->popIdea, pov->ctChooseIdea1->popIdea->findText(QStringLiteral("Airship")));
    QVERIFY(pov->povPerson->isEnabled());
    QVERIFY(!nd->ndSAMSpecific->isReadOnly());
    QVERIFY(nd->Button1->isEnabled());
    QCOMPARE(pov->taAuthorSam->toPlainText(), kUntouchedSummary);
    // The scaffold appears as soon as there is a project with a genre.
    QVERIFY(nd->ndDFPGlobalGenre->toPlainText().startsWith(QStringLiteral("Global Genre: Action\n")));
}

void TestNarrative::pagesMatchGolden()
{
    // Markup characters, an ampersand, a reference beginning with @ and a CRLF all go into the
    // golden pages, so the fixture files pin how each is printed.
    setCell(QStringLiteral("title"), airship, QStringLiteral("Airship <Aurora>"));
    setCell(QStringLiteral("incitingincident"), airship, QStringLiteral("the captain vanishes"));
    setCell(QStringLiteral("protagonist"), airship, QStringLiteral("the first mate"));
    setCell(QStringLiteral("ndAuthorRole"), airship, QStringLiteral("1"));
    setCell(QStringLiteral("ndSAMOrigin"), airship, 1);
    setCell(QStringLiteral("ndSAMHow"), airship, QStringLiteral("A disgraced officer & heir, see @ProtagonistOTS"));
    setCell(QStringLiteral("popDFPQuestion"), airship, QStringLiteral("When is the right time to act / wait?"));
    setCell(QStringLiteral("ndDFPSupportiveGenre"), airship, QStringLiteral("Status:\r\nrespect is earned"));
    setCell(QStringLiteral("povPerson"), airship, 3);
    setCell(QStringLiteral("povTense"), airship, 1);
    // Made current again after the direct writes above, before any window opens.
    makeCurrent(airship);

    auto* nw = windows.open<wNarrativeDevice>();
    QVERIFY(nw);
    ctNarrativeDevice* nd = nw->ctNarrativeDevice1;
    // Typed: Return in a text area is a line end, not a print.
    {
        // Only prints made while this object exists are collected, so the Return typed into the
        // text area is checked on its own.
        Printed printed;
        typeInto(nd->ndAuthorAsIf, QStringLiteral("As if a pilot\nreads the clouds"));
        QVERIFY(printed.pages.isEmpty());
    }
    QCOMPARE(ideaText(QStringLiteral("ndAuthorAsIf"), airship), QStringLiteral("As if a pilot\nreads the clouds"));
    showPage(nd->tpNarrativeDevice, 1);
    type(nd->ndSAMSpecific, QStringLiteral("who has been <i>left behind</i>"));
    {
        // Return in a text field presses the print button.
        Printed printed;
        QTest::keyClick(nd->ndSAMSpecific, Qt::Key_Return);
        // Return in a single-line field triggers one print with the narrative device title.
        QCOMPARE(printed.titles, QStringList{QStringLiteral("Print Narrative Device")});
    }
    // The page is printed after the typing, so it holds the text area and field just entered.
    const QString ndPage = printND(nd);
    // The avatar area still shows its hint: the fallback with its capital D.
    QVERIFY(nd->ndAuthorAvatar->isShowingHint());
    const GoldenStandIns standIns = {{QStringLiteral("@css"), Pages::StyleBlock()},
                                     {QStringLiteral("@copyright"), Pages::CreditFooter()}};
    VLM_COMPARE_GOLDEN(ndPage, QStringLiteral(VLM_FIXTURES "/narrative_device_page.html"), standIns);

    auto* pw = windows.open<wPointOfView>();
    QVERIFY(pw);
    VLM_COMPARE_GOLDEN(printPOV(pw->ctPointOfView1), QStringLiteral(VLM_FIXTURES "/point_of_view_page.html"), standIns);
}

// Builds the application and runs every private slot in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNarrative)
#include "test_narrative.moc"
