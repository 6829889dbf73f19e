// The Avatar Development window driven through its widgets over a fresh
// database: the record (add, update, delete, the missing-field message), the
// list, the valence score, the repeated-value check, the SAM line, two
// windows on two avatars, an avatar deleted elsewhere, the copy into another
// idea, the form locked without a project, the question about record edits
// before another avatar or tool takes over and on every way out of the window
// or the project, and the avatar page compared whole.

#include "appcore.h"
#include "ctavatar.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "database.h"
#include "dlgchooseidea.h"
#include "formstyle.h"
#include "globals.h"
#include "goldenpage.h"
#include "menubar.h"
#include "pages.h"
#include "popvalence.h"
#include "recordedits.h"
#include "registertools.h"
#include "registry.h"
#include "sessionend.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmlabel.h"
#include "vlmtextarea.h"
#include "wavatardevelopment.h"
#include "wayout.h"
#include "widea.h"
#include "wstart.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

using namespace fx;

namespace {

// Rows of a BeatsValenceItems popup: 0 "-- Select --", then -3 .. -1, 1 .. 3.
int rowOfPoints(int points)
{
    return points < 0 ? points + 4 : points + 3;
}

QStringList listRows(const ctAvatar* p)
{
    QStringList rows;
    for (int i = 0; i < p->ctAvatarList1->lbAvatar->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = p->ctAvatarList1->lbAvatar->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(QLatin1Char('|'));
    }
    return rows;
}

// Clicks a row of the avatar list, as the writer chooses an avatar.
void clickListRow(ctAvatar* p, int row)
{
    QTreeWidget* list = p->ctAvatarList1->lbAvatar;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
}

qint64 selectedListId(const ctAvatar* p)
{
    const QList<QTreeWidgetItem*> selected = p->ctAvatarList1->lbAvatar->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toLongLong();
}

void selectListRow(ctAvatar* p, int row)
{
    QTreeWidget* list = p->ctAvatarList1->lbAvatar;
    if (row < 0)
        list->clearSelection();
    else
        list->setCurrentItem(list->topLevelItem(row));
}

// The session manager's Die as the framework delivers it: a quit request
// sent to the application at once.
void deliverDie()
{
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
}

} // namespace

class TestAvatar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensEmptyInAddMode();
    void withoutProjectTheRecordIsLocked();
    void addUpdateDeleteThroughTheForm();
    void choosingAnotherAvatarAsksAboutEdits_data();
    void choosingAnotherAvatarAsksAboutEdits();
    void listKeepsAvatarsWithoutReferenceRows();
    void valenceScore_data();
    void valenceScore();
    void repeatedValueIsRefused();
    void samText_data();
    void samText();
    void quotedTextsShowOneWholeLine_data();
    void quotedTextsShowOneWholeLine();
    void twoWindowsWriteTheirOwnAvatar();
    void avatarDeletedElsewhere();
    void copyIntoAnotherIdea();
    void tabsHelpAndWarning();
    void popAndNarrativeDeviceButtons_data();
    void popAndNarrativeDeviceButtons();
    void everyWayOutAsksAboutEdits_data();
    void everyWayOutAsksAboutEdits();
    void quitAsksEveryWindowBeforeClosingAny_data();
    void quitAsksEveryWindowBeforeClosingAny();
    void closingTheStartWindowIsQuit_data();
    void closingTheStartWindowIsQuit();
    void saveRequestReachesItsHandler();
    void sessionEndAsksButClosesNothing_data();
    void sessionEndAsksButClosesNothing();
    void quitRequestFromOutsideEndsWithoutAQuestion_data();
    void quitRequestFromOutsideEndsWithoutAQuestion();
    void projectSwitchAsksEveryWindowFirst_data();
    void projectSwitchAsksEveryWindowFirst();
    void projectSwitchReloadsTheList();
    void pageMatchesGolden();

private:
    // The start window, then two avatar windows, each with an edit ("wings")
    // of an avatar of its own, in the order the program asks them.
    void openTwoEditedAvatars(QPointer<wStart>& start, QList<ctAvatar*>& panels, QList<QPointer<QWidget>>& shown);

    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 airship = 0;
    qint64 harbour = 0;
};

void TestAvatar::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    registerAllTools();
    airship = insertIdea(QStringLiteral("Airship"), QStringLiteral("an airship loses its captain"));
    harbour = insertIdea(QStringLiteral("Harbour"), QStringLiteral("the harbour freezes in June"));
    makeCurrent(airship);
}

void TestAvatar::cleanup()
{
    windows.closeAll();
    env.reset();
}

void TestAvatar::opensEmptyInAddMode()
{
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    QCOMPARE(p->window()->windowTitle(), QStringLiteral("Vellumory: Avatar Development"));
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add avatar!"));
    QVERIFY(!p->btnDelete->isEnabled());
    QVERIFY(!p->btnCopyAvatar->isEnabled());
    QVERIFY(!p->btnPrintAvatar->isEnabled());
    QCOMPARE(p->lblScoreValence->text(), QStringLiteral("Score: Enlivening 0 points, Depleting 0 points"));
    QCOMPARE(p->AvatarRole_id->currentText(), QStringLiteral("Protagonist"));
    QCOMPARE(p->AvatarSex_id->currentText(), QStringLiteral("Female"));
    // Without an avatar the bound controls take no input.
    QVERIFY(p->AvatarNotes->isReadOnly());
    QVERIFY(!p->ExternalSource[0]->isEnabled());
    QCOMPARE(p->tpAvatarDev->count(), 6);
    QCOMPARE(p->tpAvatarDev->tabText(4), QStringLiteral("Archetype"));
}

void TestAvatar::withoutProjectTheRecordIsLocked()
{
    makeCurrent(0);
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    // Nothing can be typed or stored that no project would take.
    for (QLineEdit* f : {p->AvatarName, p->AvatarAge, p->AvatarWant, p->AvatarNeed, p->AvatarDesire}) {
        type(f, QStringLiteral("x"));
        QCOMPARE(f->text(), QString());
    }
    QVERIFY(!p->AvatarRole_id->isEnabled() && !p->AvatarSex_id->isEnabled());
    QVERIFY(!p->btnAction->isEnabled());
    click(p->btnAction);
    QVERIFY(activate(p));
    QTest::keyClick(p->AvatarName, Qt::Key_Return);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), 0);
    QVERIFY(env->modal.messages().isEmpty());

    // A project chosen (here by another window) opens the form.
    makeCurrent(harbour);
    QVERIFY(!p->AvatarName->isReadOnly() && p->AvatarRole_id->isEnabled() && p->btnAction->isEnabled());
    type(p->AvatarName, QStringLiteral("Hob"));
    type(p->AvatarAge, QStringLiteral("9"));
    type(p->AvatarWant, QStringLiteral("ice"));
    click(p->btnAction);
    QCOMPARE(value(QStringLiteral("SELECT Idea_id FROM Avatar WHERE AvatarName='Hob'")).toLongLong(), harbour);
    QCOMPARE(listRows(p), QStringList{QStringLiteral("Hob|Female|Protagonist|ice")});
}

void TestAvatar::addUpdateDeleteThroughTheForm()
{
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);

    // The mandatory fields first.
    type(p->AvatarName, QStringLiteral("Mara"));
    type(p->AvatarAge, QStringLiteral("34"));
    env->modal.expectBoxes(1);
    click(p->btnAction);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Ooops - missing data!")});
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), 0);
    env->modal.clear();

    type(p->AvatarWant, QStringLiteral("to fly again"));
    choose(p->AvatarRole_id, 1); // Antagonist
    choose(p->AvatarSex_id, 2);  // Non-binary
    click(p->btnAction);
    const qint64 id = value(QStringLiteral("SELECT MAX(id) FROM Avatar")).toLongLong();
    QVERIFY(id > 0);
    QCOMPARE(cell("Avatar", "idOrigin", id).toLongLong(), id);
    QCOMPARE(cell("Avatar", "Idea_id", id).toLongLong(), airship);
    QCOMPARE(cell("Avatar", "AvatarRole_id", id).toLongLong(), 2);
    QCOMPARE(cell("Avatar", "AvatarSex_id", id).toLongLong(), 3);
    QCOMPARE(cell("Avatar", "AvatarNeed", id).toString(), QString());
    // The new avatar is selected and shown.
    QCOMPARE(listRows(p), QStringList{QStringLiteral("Mara|Non-binary|Antagonist|to fly again")});
    QCOMPARE(p->AvatarID(), id);
    QCOMPARE(Globals::vlm->CurrentAvatarID, id);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Update avatar!"));
    QVERIFY(p->btnDelete->isEnabled() && p->btnCopyAvatar->isEnabled() && p->btnPrintAvatar->isEnabled());

    // Bound controls write the avatar shown.
    p->tpAvatarDev->setCurrentIndex(5);
    typeInto(p->AvatarNotes, QStringLiteral("keeps a logbook"));
    QCOMPARE(cell("Avatar", "AvatarNotes", id).toString(), QStringLiteral("keeps a logbook"));

    // Update stores the record and returns to add mode.
    p->tpAvatarDev->setCurrentIndex(0);
    retype(p->AvatarName, QStringLiteral("Mara Vell"));
    click(p->btnAction);
    QCOMPARE(cell("Avatar", "AvatarName", id).toString(), QStringLiteral("Mara Vell"));
    QCOMPARE(p->AvatarID(), 0);
    QCOMPARE(p->AvatarName->text(), QString());
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add avatar!"));
    QVERIFY(p->ctAvatarList1->lbAvatar->selectedItems().isEmpty());

    // Delete asks, then takes the archetype rows with it.
    QVERIFY(db().exec(QStringLiteral("INSERT INTO AvatarArchetype (Avatar_id, CharacterArchetype_id, category) "
                                     "VALUES (?, 101, 'Desire')"),
                      {id}));
    selectListRow(p, 0);
    QCOMPARE(p->AvatarID(), id);
    env->modal.answers << DialogButton::Cancel;
    click(p->btnDelete);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), 1);
    env->modal.answers << DialogButton::Action;
    click(p->btnDelete);
    QCOMPARE(env->modal.messages(), QStringList(2, QStringLiteral("Do you really want to delete the avatar?")));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM AvatarArchetype")).toInt(), 0);
    QCOMPARE(p->AvatarID(), 0);
    QVERIFY(listRows(p).isEmpty());
}

void TestAvatar::choosingAnotherAvatarAsksAboutEdits_data()
{
    QTest::addColumn<bool>("newAvatar"); // the edits are a new avatar typed, else Mara's record changed
    QTest::addColumn<QString>("want");   // the Want typed; empty leaves a new avatar incomplete
    QTest::addColumn<QString>("answer"); // "Save", "Discard" or "Cancel"
    QTest::addColumn<bool>("moved");     // Ned is shown afterwards, else the edits stay in the form
    QTest::addColumn<QString>("stored"); // the Want the edited record has in the database

    const QString sky = QStringLiteral("the sky");
    const QString snow = QStringLiteral("snow");
    const QString kept = QStringLiteral("Mara wants");
    const QString save = QStringLiteral("Save");
    const QString discard = QStringLiteral("Discard");
    QTest::newRow("edits saved") << false << sky << save << true << sky;
    QTest::newRow("edits discarded") << false << sky << discard << true << kept;
    QTest::newRow("choice taken back") << false << sky << QStringLiteral("Cancel") << false << kept;
    QTest::newRow("new avatar saved") << true << snow << save << true << snow;
    QTest::newRow("new avatar discarded") << true << snow << discard << true << QString();
    QTest::newRow("new avatar incomplete stays") << true << QString() << save << false << QString();
}

void TestAvatar::choosingAnotherAvatarAsksAboutEdits()
{
    QFETCH(bool, newAvatar);
    QFETCH(QString, want);
    QFETCH(QString, answer);
    QFETCH(bool, moved);
    QFETCH(QString, stored);
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"), 1);
    const qint64 ned = insertAvatar(airship, QStringLiteral("Ned"), 2);
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    if (newAvatar) {
        type(p->AvatarName, QStringLiteral("Ola"));
        type(p->AvatarAge, QStringLiteral("12"));
    } else {
        clickListRow(p, 0);
        QCOMPARE(p->AvatarID(), mara);
        // Edited back to what is stored: nothing to ask about.
        retype(p->AvatarName, QStringLiteral("Mar"));
        retype(p->AvatarName, QStringLiteral("Mara"));
        clickListRow(p, 1);
        QCOMPARE(p->AvatarID(), ned);
        QVERIFY(env->modal.messages().isEmpty());
        clickListRow(p, 0);
    }
    const qint64 before = p->AvatarID();
    retype(p->AvatarWant, want);
    env->modal.answers << answerNamed(answer);
    const bool incomplete = want.isEmpty();
    if (incomplete)
        env->modal.expectBoxes(1);
    clickListRow(p, 1);

    QCOMPARE(env->modal.dialogSpecs.value(0).message, QStringLiteral("Save the changes to this avatar?"));
    QCOMPARE(env->modal.dialogSpecs.value(0).actionCaption, QStringLiteral("Save"));
    QCOMPARE(env->modal.dialogSpecs.value(0).alternateCaption, QStringLiteral("Discard"));
    QVERIFY(env->modal.dialogSpecs.value(0).cancelVisible);
    if (incomplete)
        QCOMPARE(env->modal.messages().value(1), QStringLiteral("Ooops - missing data!"));
    QCoreApplication::processEvents(); // the list catches up with what was stored
    if (moved) {
        QCOMPARE(p->AvatarID(), ned);
        QCOMPARE(p->AvatarName->text(), QStringLiteral("Ned"));
        QCOMPARE(Globals::vlm->CurrentAvatarID, ned);
        QCOMPARE(selectedListId(p), ned);
    } else {
        QCOMPARE(p->AvatarID(), before);
        QCOMPARE(p->AvatarWant->text(), want);
        QCOMPARE(Globals::vlm->CurrentAvatarID, before);
        QCOMPARE(selectedListId(p), before);
        QCOMPARE(p->btnAction->text(), before ? QStringLiteral("Update avatar!") : QStringLiteral("Add avatar!"));
    }
    const QVariant edited = newAvatar ? value(QStringLiteral("SELECT AvatarWant FROM Avatar WHERE AvatarName='Ola'"))
                                      : cell("Avatar", "AvatarWant", mara);
    QCOMPARE(edited.toString(), stored);
    QCOMPARE(cell("Avatar", "AvatarWant", ned).toString(), QStringLiteral("Ned wants"));
    // What is stored is listed, under the current project.
    QCOMPARE(listRows(p).size(),
             value(QStringLiteral("SELECT COUNT(*) FROM Avatar WHERE Idea_id=?"), {airship}).toInt());
    QCOMPARE(listRows(p).size(), 2 + (newAvatar && !stored.isEmpty()));
    if (!newAvatar)
        QVERIFY(listRows(p).contains(QStringLiteral("Mara|Female|Protagonist|") + stored));
}

void TestAvatar::listKeepsAvatarsWithoutReferenceRows()
{
    insertAvatar(airship, QStringLiteral("Zed"), 3, 2);
    insertAvatar(airship, QStringLiteral("Imported"), 99, 77);
    insertAvatar(airship, QStringLiteral("Ada"), 1, 1);
    insertAvatar(harbour, QStringLiteral("Elsewhere"), 1, 1);
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    // Ordered by role; an unknown role or sex shows an empty caption.
    QCOMPARE(listRows(p), (QStringList{QStringLiteral("Ada|Female|Protagonist|Ada wants"),
                                       QStringLiteral("Zed|Male|Love interest|Zed wants"),
                                       QStringLiteral("Imported|||Imported wants")}));
    // Its role matches no row: none is selected, and update is refused.
    selectListRow(p, 2);
    QCOMPARE(p->AvatarRole_id->currentIndex(), -1);
    env->modal.expectBoxes(1);
    click(p->btnAction);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Ooops - missing data!")});
}

void TestAvatar::valenceScore_data()
{
    QTest::addColumn<QList<int>>("ext"); // points per member, 0: "-- Select --"
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QString>("score");
    QTest::newRow("nothing") << QList<int>{0, 0, 0} << QList<int>{0, 0, 0}
                             << QStringLiteral("Score: Enlivening 0 points, Depleting 0 points");
    QTest::newRow("enabling counts twice") << QList<int>{3, 0, 0} << QList<int>{0, 0, 0}
                                           << QStringLiteral("Score: Enlivening 6 points, Depleting 0 points");
    QTest::newRow("redirecting and defeating deplete")
        << QList<int>{0, 2, 1} << QList<int>{0, 3, 0}
        << QStringLiteral("Score: Enlivening 0 points, Depleting 6 points");
    QTest::newRow("negative points turn the side over")
        << QList<int>{-3, -2, 0} << QList<int>{-1, 0, -3}
        << QStringLiteral("Score: Enlivening 5 points, Depleting 8 points");
    QTest::newRow("all six") << QList<int>{3, 2, -3} << QList<int>{-1, 1, -2}
                             << QStringLiteral("Score: Enlivening 11 points, Depleting 5 points");
}

void TestAvatar::valenceScore()
{
    QFETCH(QList<int>, ext);
    QFETCH(QList<int>, in);
    QFETCH(QString, score);
    const qint64 id = insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    p->tpAvatarDev->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i) {
        pickRow(p->ExternalSource[i], rowOfPoints(ext[i]) * (ext[i] != 0));
        pickRow(p->InternalSource[i], rowOfPoints(in[i]) * (in[i] != 0));
    }
    QCOMPARE(p->lblScoreValence->text(), score);
    QCOMPARE(cell("Avatar", "ExternalSourceEnabling", id).toInt(), ext[0]);
    QCOMPARE(cell("Avatar", "InternalSourceParticipatory", id).toInt(), in[2]);
    // Shown again from the row, the score is the same; cleared, it is zero.
    selectListRow(p, -1);
    QCOMPARE(p->lblScoreValence->text(), QStringLiteral("Score: Enlivening 0 points, Depleting 0 points"));
    selectListRow(p, 0);
    QCOMPARE(p->lblScoreValence->text(), score);
    QVERIFY(env->modal.messages().isEmpty());
}

void TestAvatar::repeatedValueIsRefused()
{
    const qint64 id = insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    p->tpAvatarDev->setCurrentIndex(1);
    pickRow(p->ExternalSource[0], rowOfPoints(2));
    // The same value in another array is fine.
    pickRow(p->InternalSource[1], rowOfPoints(2));
    QVERIFY(env->modal.messages().isEmpty());
    env->modal.expectBoxes(1);
    pickRow(p->ExternalSource[2], rowOfPoints(2));
    QCOMPARE(env->modal.messages(),
             QStringList{QStringLiteral("This value is already in use. Please use another value.")});
    QCOMPARE(p->ExternalSource[2]->currentIndex(), 0);
    QCOMPARE(cell("Avatar", "ExternalSourceDefeating", id).toInt(), 0);
    QCOMPARE(cell("Avatar", "ExternalSourceEnabling", id).toInt(), 2);
    QCOMPARE(p->lblScoreValence->text(), QStringLiteral("Score: Enlivening 4 points, Depleting 2 points"));

    // A second window on another avatar does not count.
    insertAvatar(airship, QStringLiteral("Ned"), 2);
    ctAvatar* q = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(q);
    selectListRow(q, 1);
    pickRow(q->ExternalSource[1], rowOfPoints(2));
    QCOMPARE(env->modal.messages().size(), 1);
}

void TestAvatar::samText_data()
{
    QTest::addColumn<QVariant>("origin");
    QTest::addColumn<QString>("specific");
    QTest::addColumn<QString>("sam");
    QTest::addColumn<QString>("box");
    const QString none = QStringLiteral("No informations about SAM. Please visit Narrative Device.");
    QTest::newRow("pond") << QVariant(0) << QStringLiteral("a pilot") << QStringLiteral("Member of the pond a pilot")
                          << QString();
    QTest::newRow("fish") << QVariant(1) << QStringLiteral("a baker") << QStringLiteral("Fish out of water a baker")
                          << QString();
    QTest::newRow("no origin") << QVariant(-1) << QStringLiteral("a baker") << none << QString();
    QTest::newRow("no text") << QVariant(0) << QString() << none << QString();
    QTest::newRow("unknown origin") << QVariant(5) << QStringLiteral("a baker") << QStringLiteral("a baker")
                                    << QStringLiteral("Ooops - I dont know this: sWhat = 5");
}

void TestAvatar::samText()
{
    QFETCH(QVariant, origin);
    QFETCH(QString, specific);
    QFETCH(QString, sam);
    QFETCH(QString, box);
    QVERIFY(db().exec(QStringLiteral("UPDATE Idea SET ndSAMOrigin=?, ndSAMSpecific=? WHERE id=?"),
                      {origin, specific, airship}));
    insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    if (!box.isEmpty())
        env->modal.allowAnyBoxes(true);
    selectListRow(p, 0);
    p->tpAvatarDev->setCurrentIndex(3);
    QCOMPARE(p->lblSAM->text(), sam);
    QCOMPARE(p->fld(), QStringLiteral("AvatarSAMExperience"));
    if (!box.isEmpty())
        QVERIFY(env->modal.messages().contains(box));
    else
        QVERIFY(env->modal.messages().isEmpty());
}

void TestAvatar::quotedTextsShowOneWholeLine_data()
{
    QTest::addColumn<QString>("label"); // its object name
    QTest::addColumn<QString>("dfp");
    QTest::addColumn<QString>("sam"); // the SAM's description
    QTest::addColumn<QString>("whole");
    QTest::addColumn<bool>("cut");

    const QString fourLines = QStringLiteral("Can she fly\nwithout fear\nof falling\nagain?");
    const QString long1 = QStringLiteral("When is the right time to intervene, and when to wait? ").repeated(6);
    QTest::newRow("double factor problem of four lines")
        << QStringLiteral("popDFPQuestion") << fourLines << QString() << fourLines << false;
    QTest::newRow("double factor problem longer than the line")
        << QStringLiteral("popDFPQuestion") << long1 << QString() << long1 << true;
    const QString sam = QStringLiteral("a baker\r\nwho ") + long1;
    QTest::newRow("SAM over lines and longer than the line")
        << QStringLiteral("lblSAM") << QString() << sam << QStringLiteral("Fish out of water ") + sam << true;
}

void TestAvatar::quotedTextsShowOneWholeLine()
{
    // A label of one line that quotes the writer's text shows one whole line,
    // never the parts of two cut at its top and bottom: the line breaks as
    // spaces, ended with "…" where the line is cut. Its tooltip holds the
    // whole text, and so does what a page prints.
    QFETCH(QString, label);
    QFETCH(QString, dfp);
    QFETCH(QString, sam);
    QFETCH(QString, whole);
    QFETCH(bool, cut);
    QVERIFY(db().exec(QStringLiteral("UPDATE Idea SET popDFPQuestion=?, ndSAMOrigin=1, ndSAMSpecific=? WHERE id=?"),
                      {dfp, sam, airship}));
    insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    p->tpAvatarDev->setCurrentIndex(3);
    auto* shown = p->findChild<QLabel*>(label);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->text(), whole);

    // Drawn as a plain label draws the one line.
    const QString line = shown->fontMetrics().elidedText(FormStyle::oneLine(whole), Qt::ElideRight,
                                                         shown->contentsRect().width());
    QCOMPARE(line.endsWith(QChar(0x2026)), cut);
    QLabel oneLine(line);
    oneLine.setTextFormat(Qt::PlainText);
    oneLine.setFont(shown->font());
    oneLine.setPalette(shown->palette());
    oneLine.setAlignment(shown->alignment());
    oneLine.resize(shown->size());
    const auto drawn = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QVERIFY(drawn(shown) == drawn(&oneLine));

    QHelpEvent hover(QEvent::ToolTip, shown->rect().center(), shown->mapToGlobal(shown->rect().center()));
    QCoreApplication::sendEvent(shown, &hover);
    QCOMPARE(QToolTip::text(), whole);
    QToolTip::hideText();
}

void TestAvatar::twoWindowsWriteTheirOwnAvatar()
{
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"), 1);
    const qint64 ned = insertAvatar(airship, QStringLiteral("Ned"), 2);
    ctAvatar* a = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    ctAvatar* b = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(a && b);
    selectListRow(a, 0);
    selectListRow(b, 1);
    QCOMPARE(Globals::vlm->CurrentAvatarID, ned);
    QCOMPARE(a->AvatarID(), mara);

    // Window a still writes Mara, although Ned is current now.
    QVERIFY(activate(a));
    a->tpAvatarDev->setCurrentIndex(5);
    typeInto(a->AvatarNotes, QStringLiteral("hums"));
    a->tpAvatarDev->setCurrentIndex(1);
    pickRow(a->ExternalSource[0], rowOfPoints(3));
    QCOMPARE(cell("Avatar", "AvatarNotes", mara).toString(), QStringLiteral("hums"));
    QCOMPARE(cell("Avatar", "ExternalSourceEnabling", mara).toInt(), 3);
    QCOMPARE(cell("Avatar", "AvatarNotes", ned).toString(), QString());
    QCOMPARE(cell("Avatar", "ExternalSourceEnabling", ned).toInt(), 0);

    a->tpAvatarDev->setCurrentIndex(0);
    retype(a->AvatarWant, QStringLiteral("the sky"));
    click(a->btnAction);
    QCOMPARE(cell("Avatar", "AvatarWant", mara).toString(), QStringLiteral("the sky"));
    QCOMPARE(cell("Avatar", "AvatarWant", ned).toString(), QStringLiteral("Ned wants"));
    QCOMPARE(b->AvatarID(), ned);
    QVERIFY(env->modal.messages().isEmpty());
}

void TestAvatar::avatarDeletedElsewhere()
{
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    QVERIFY(db().exec(QStringLiteral("DELETE FROM Avatar WHERE id=?"), {mara}));
    env->modal.expectBoxes(1);
    click(p->btnAction);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("The avatar no longer exists.")});
    QCOMPARE(p->AvatarID(), 0);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add avatar!"));
    QVERIFY(listRows(p).isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), 0);

    // Chosen in the list after it went: said once, and the list catches up.
    const qint64 ned = insertAvatar(airship, QStringLiteral("Ned"));
    insertAvatar(airship, QStringLiteral("Ola"), 2);
    makeCurrent(harbour);
    makeCurrent(airship);
    QCOMPARE(listRows(p).size(), 2);
    QVERIFY(db().exec(QStringLiteral("DELETE FROM Avatar WHERE id=?"), {ned}));
    env->modal.clear();
    env->modal.expectBoxes(1);
    selectListRow(p, 0);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("The avatar no longer exists.")});
    QCOMPARE(p->AvatarID(), 0);
    QCoreApplication::processEvents(); // the queued reload
    QCOMPARE(listRows(p), QStringList{QStringLiteral("Ola|Female|Antagonist|Ola wants")});
    QCOMPARE(env->modal.messages().size(), 1);
}

void TestAvatar::copyIntoAnotherIdea()
{
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    QVERIFY(db().exec(QStringLiteral("UPDATE Avatar SET AvatarNotes='it''s late', DegreeMeta=2 WHERE id=?"), {mara}));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);

    const auto pick = [this](const QString& title) {
        env->modal.dialogHandlers << [title](QDialog* d) {
            auto* dialog = qobject_cast<dlgChooseIdea*>(d);
            const int row = dialog->popIdea->findText(title);
            dialog->popIdea->setCurrentIndex(row < 0 ? 0 : row);
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            return dialog->result();
        };
    };
    // Nothing chosen: nothing copied, nothing said.
    pick(QString());
    click(p->btnCopyAvatar);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), 1);
    QVERIFY(env->modal.messages().isEmpty());

    pick(QStringLiteral("Harbour"));
    env->modal.expectBoxes(1);
    click(p->btnCopyAvatar);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("The avatar was successfully copied to 'Harbour'.")});
    const qint64 copy = value(QStringLiteral("SELECT id FROM Avatar WHERE Idea_id=?"), {harbour}).toLongLong();
    QVERIFY(copy > mara);
    QCOMPARE(cell("Avatar", "idOrigin", copy).toLongLong(), mara);
    QCOMPARE(cell("Avatar", "AvatarNotes", copy).toString(), QStringLiteral("it's late"));
    QCOMPARE(cell("Avatar", "DegreeMeta", copy).toInt(), 2);
    QCOMPARE(cell("Avatar", "AvatarName", copy).toString(), QStringLiteral("Mara"));
    QCOMPARE(p->AvatarID(), mara);
    QCOMPARE(listRows(p).size(), 1);

    // Into the project shown: the list shows the copy at once.
    env->modal.clear();
    pick(QStringLiteral("Airship"));
    env->modal.expectBoxes(1);
    click(p->btnCopyAvatar);
    QCOMPARE(listRows(p).size(), 2);
    QCOMPARE(p->AvatarID(), mara);

    // A source gone meanwhile: no insert, no success.
    env->modal.clear();
    QVERIFY(db().exec(QStringLiteral("DELETE FROM Avatar WHERE id=?"), {mara}));
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt();
    pick(QStringLiteral("Harbour"));
    env->modal.expectBoxes(1);
    click(p->btnCopyAvatar);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("The avatar no longer exists.")});
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Avatar")).toInt(), before);
}

void TestAvatar::tabsHelpAndWarning()
{
    insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    // Without an avatar, another tab warns (and still opens).
    env->modal.expectBoxes(1);
    showPage(p->tpAvatarDev, 2);
    QCOMPARE(env->modal.messages(),
             QStringList{QStringLiteral("Please add or select an avatar before entering informations")});
    QCOMPARE(p->tpAvatarDev->currentIndex(), 2);
    QCOMPARE(p->fld(), QStringLiteral("BreakDown"));
    env->modal.clear();

    selectListRow(p, 0);
    const QList<QPair<int, QString>> tabs{{0, QStringLiteral("AvatarData")},
                                          {1, QStringLiteral("BuildUpValence")},
                                          {3, QStringLiteral("AvatarSAMExperience")},
                                          {5, QStringLiteral("AvatarNotes")}};
    for (const auto& [index, key] : tabs) {
        showPage(p->tpAvatarDev, index);
        QCOMPARE(p->fld(), key);
    }
    showPage(p->tpAvatarDev, 1);
    showPage(p->tpBuildUp, 3);
    QCOMPARE(p->fld(), QStringLiteral("BuildUpTime"));
    QVERIFY(env->modal.messages().isEmpty());
}

void TestAvatar::popAndNarrativeDeviceButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("want");   // typed over the Want before leaving; empty: no edit
    QTest::addColumn<QString>("answer"); // to the question about the edit
    QTest::addColumn<QString>("stored"); // the Want stored afterwards
    const QString kept = QStringLiteral("Mara wants");
    QTest::newRow("POP") << QStringLiteral("Button1") << QStringLiteral("wPOP") << QString() << QString() << kept;
    QTest::newRow("Narrative Device") << QStringLiteral("Button2") << QStringLiteral("wNarrativeDevice") << QString()
                                      << QString() << kept;
    const QString wings = QStringLiteral("wings");
    QTest::newRow("POP, edit saved") << QStringLiteral("Button1") << QStringLiteral("wPOP") << wings
                                     << QStringLiteral("Save") << wings;
    QTest::newRow("Narrative Device, edit discarded") << QStringLiteral("Button2") << QStringLiteral("wNarrativeDevice")
                                                      << wings << QStringLiteral("Discard") << kept;
    QTest::newRow("POP, cancelled") << QStringLiteral("Button1") << QString() << wings << QStringLiteral("Cancel")
                                    << kept;
}

void TestAvatar::popAndNarrativeDeviceButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, opened);
    QFETCH(QString, want);
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    if (!want.isEmpty()) {
        retype(p->AvatarWant, want);
        env->modal.answers << answerNamed(answer);
    }
    showPage(p->tpAvatarDev, 3);
    QPointer<QWidget> avatarWindow = p->window();
    const QWidgetList shown = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(shown.cbegin(), shown.cend());
    click(p->findChild<QPushButton*>(button));
    QCOMPARE(cell("Avatar", "AvatarWant", mara).toString(), stored);
    if (!want.isEmpty())
        QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Save the changes to this avatar?")});
    QWidget* tool = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible())
            tool = w;
    if (opened.isEmpty()) {
        // Cancel: no tool, and the window stays with the edit.
        QVERIFY(!tool);
        QVERIFY(avatarWindow && avatarWindow->isVisible());
        QCOMPARE(p->AvatarWant->text(), want);
        return;
    }
    QVERIFY(tool);
    QCOMPARE(tool->objectName(), opened);
    windows.keep(tool);
    QVERIFY(tool->isVisible());
    QVERIFY(!avatarWindow || !avatarWindow->isVisible());
}

void TestAvatar::everyWayOutAsksAboutEdits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    // The close cross and the platform's close keys reach the window alike,
    // as the window system's request to close.
    const QStringList ways{
        QStringLiteral("close cross"), QStringLiteral("closed by the program"),  QStringLiteral("Quit"),
        QStringLiteral("own chooser"), QStringLiteral("other window's chooser"), QStringLiteral("idea marked current")};
    for (const QString& way : ways)
        for (const QString& answer : {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")})
            QTest::addRow("%s, %s", qPrintable(way), qPrintable(answer)) << way << answer;
}

void TestAvatar::everyWayOutAsksAboutEdits()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    insertAvatar(harbour, QStringLiteral("Hob"));
    const bool closing = !way.contains(QLatin1String("chooser")) && !way.contains(QLatin1String("idea"));
    const bool leaves = answer != QLatin1String("Cancel");
    // The start window holds the menu bar; a refused quit leaves it open.
    QPointer<wStart> start;
    if (way == QLatin1String("Quit"))
        QVERIFY(start = windows.openStart());
    ctAvatar* other = way == QLatin1String("other window's chooser") ? windows.openPanel<wAvatarDevelopment, ctAvatar>()
                                                                     : nullptr;
    wIdea* idea = way == QLatin1String("idea marked current") ? windows.open<wIdea>() : nullptr;
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    QPointer<QWidget> avatarWindow = p->window();
    selectListRow(p, 0);
    QCOMPARE(p->AvatarID(), mara);
    retype(p->AvatarWant, QStringLiteral("wings"));
    env->modal.answers << answerNamed(answer);
    // A switch that goes ahead is announced by the chooser.
    if (!closing && leaves && way != QLatin1String("idea marked current"))
        env->modal.expectBoxes(1);

    if (way == QLatin1String("close cross")) {
        avatarWindow->windowHandle()->close();
    } else if (way == QLatin1String("closed by the program")) {
        avatarWindow->close();
    } else if (way == QLatin1String("Quit")) {
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    } else if (way == QLatin1String("own chooser")) {
        pickRow(p->chooser()->popIdea, QStringLiteral("Harbour"));
    } else if (other) {
        pickRow(other->chooser()->popIdea, QStringLiteral("Harbour"));
    } else {
        QVERIFY(idea);
        ctIdea* ip = idea->ctIdea1;
        QVERIFY(clickRow(ip->ctLBIdeas1->lbIdea, harbour));
        click(ip->IdeaCurrentProject);
        click(ip->btnAction);
    }
    QCoreApplication::processEvents(); // the list catches up with what was stored

    // Asked once, whatever the answer.
    QCOMPARE(env->modal.messages().value(0), QStringLiteral("Save the changes to this avatar?"));
    QCOMPARE(env->modal.messages().count(QStringLiteral("Save the changes to this avatar?")), 1);
    QCOMPARE(env->modal.dialogSpecs.value(0).actionCaption, QStringLiteral("Save"));
    QCOMPARE(env->modal.dialogSpecs.value(0).alternateCaption, QStringLiteral("Discard"));
    QCOMPARE(cell("Avatar", "AvatarWant", mara).toString(),
             answer == QLatin1String("Save") ? QStringLiteral("wings") : QStringLiteral("Mara wants"));
    QCOMPARE(env->modal.quitCount, way == QLatin1String("Quit") && leaves ? 1 : 0);
    const qint64 project = leaves && !closing ? harbour : airship;
    QCOMPARE(Globals::vlm->CurrentProjectID, project);
    QCOMPARE(value(QStringLiteral("SELECT id FROM Idea WHERE currentproject=1")).toLongLong(), project);
    if (!leaves) {
        // Cancel: the window stays as it was, edit and all.
        QVERIFY(avatarWindow && avatarWindow->isVisible());
        QCOMPARE(p->AvatarID(), mara);
        QCOMPARE(p->AvatarWant->text(), QStringLiteral("wings"));
        QCOMPARE(p->btnAction->text(), QStringLiteral("Update avatar!"));
        QCOMPARE(selectedListId(p), mara);
        QCOMPARE(p->chooser()->popIdea->currentText(), QStringLiteral("Airship"));
        if (other)
            QCOMPARE(other->chooser()->popIdea->currentText(), QStringLiteral("Airship"));
        if (start)
            QVERIFY(start->isVisible());
    } else if (closing) {
        QVERIFY(!avatarWindow || !avatarWindow->isVisible());
    } else {
        QVERIFY(avatarWindow && avatarWindow->isVisible());
        QCOMPARE(p->AvatarID(), 0);
        QCOMPARE(listRows(p), QStringList{QStringLiteral("Hob|Female|Protagonist|Hob wants")});
    }
}

void TestAvatar::openTwoEditedAvatars(QPointer<wStart>& start, QList<ctAvatar*>& panels,
                                      QList<QPointer<QWidget>>& shown)
{
    start = windows.openStart();
    QVERIFY(start);
    for (const QString& name : {QStringLiteral("Mara"), QStringLiteral("Jon")}) {
        const qint64 avatar = insertAvatar(airship, name);
        ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        QVERIFY(p);
        QVERIFY(clickRow(p->ctAvatarList1->lbAvatar, avatar));
        QCOMPARE(p->AvatarID(), avatar);
        retype(p->AvatarWant, QStringLiteral("wings"));
        panels << p;
        shown << p->window();
    }
    // The windows are asked in the order the program lists them.
    const QList<QWidget*> order = WayOut::shownWindows();
    if (order.indexOf(shown[1]) < order.indexOf(shown[0])) {
        std::swap(panels[0], panels[1]);
        std::swap(shown[0], shown[1]);
    }
}

void TestAvatar::quitAsksEveryWindowBeforeClosingAny_data()
{
    QTest::addColumn<QString>("first");  // the answer for the first window asked
    QTest::addColumn<QString>("second"); // for the second
    QTest::newRow("saved, then cancelled") << QStringLiteral("Save") << QStringLiteral("Cancel");
    QTest::newRow("discarded, then cancelled") << QStringLiteral("Discard") << QStringLiteral("Cancel");
    QTest::newRow("cancelled at once") << QStringLiteral("Cancel") << QString();
    QTest::newRow("saved, then discarded") << QStringLiteral("Save") << QStringLiteral("Discard");
}

void TestAvatar::quitAsksEveryWindowBeforeClosingAny()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QPointer<wStart> start;
    QList<ctAvatar*> panels;
    QList<QPointer<QWidget>> shown;
    openTwoEditedAvatars(start, panels, shown);
    if (QTest::currentTestFailed())
        return;
    for (const QString& answer : {first, second})
        if (!answer.isEmpty())
            env->modal.answers << answerNamed(answer);
    const qint64 askedFirst = panels[0]->AvatarID();
    const qint64 askedSecond = panels[1]->AvatarID();

    MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();

    const bool quits = first != QLatin1String("Cancel") && second != QLatin1String("Cancel");
    QCOMPARE(env->modal.messages(),
             QStringList(second.isEmpty() ? 1 : 2, QStringLiteral("Save the changes to this avatar?")));
    QCOMPARE(env->modal.quitCount, quits ? 1 : 0);
    // A save stands, whatever the later answers.
    const auto stored = [](const QString& answer, qint64 avatar) {
        return answer == QLatin1String("Save")
                   ? QStringLiteral("wings")
                   : cell("Avatar", "AvatarName", avatar).toString() + QStringLiteral(" wants");
    };
    QCOMPARE(cell("Avatar", "AvatarWant", askedFirst).toString(), stored(first, askedFirst));
    QCOMPARE(cell("Avatar", "AvatarWant", askedSecond).toString(), stored(second, askedSecond));
    if (quits)
        return;
    // Nothing closed and nothing discarded: every window is open and every
    // form not saved shows its edit; a saved one shows what its button left.
    QVERIFY(start && start->isVisible());
    for (const QPointer<QWidget>& w : shown)
        QVERIFY(w && w->isVisible());
    for (int i = 0; i < 2; ++i) {
        const bool saved = (i == 0 ? first : second) == QLatin1String("Save");
        QCOMPARE(panels[i]->recordEdits()->edited(), !saved);
        if (!saved)
            QCOMPARE(panels[i]->AvatarWant->text(), QStringLiteral("wings"));
    }
}

void TestAvatar::closingTheStartWindowIsQuit_data()
{
    QTest::addColumn<QString>("answer");    // for the edited form; none: nothing edited
    QTest::addColumn<QString>("alongside"); // a second way out in the same turn of the event loop
    QTest::newRow("nothing edited") << QString() << QString();
    QTest::newRow("Save") << QStringLiteral("Save") << QString();
    QTest::newRow("Discard") << QStringLiteral("Discard") << QString();
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << QString();
    // The program busy while the writer closes the window and presses Quit's
    // keys (or closes the avatar window): one question all the same.
    for (const char* answer : {"Cancel", "Discard"}) {
        QTest::addRow("%s, Ctrl+Q in the same turn", answer) << QString::fromLatin1(answer) << QStringLiteral("Ctrl+Q");
        QTest::addRow("%s, Ctrl+Q first in the same turn", answer)
            << QString::fromLatin1(answer) << QStringLiteral("Ctrl+Q first");
        QTest::addRow("%s, the avatar window closed in the same turn", answer)
            << QString::fromLatin1(answer) << QStringLiteral("avatar window");
        QTest::addRow("%s, the avatar window closed first in the same turn", answer)
            << QString::fromLatin1(answer) << QStringLiteral("avatar window first");
    }
}

void TestAvatar::closingTheStartWindowIsQuit()
{
    // The tool windows have no menu bar of their own: closing the window
    // that holds it is the writer's Quit, questions and all. The writer's
    // closes and keys go the window system's way: what comes while the
    // question's box stands meets a window the box blocks and is dropped.
    QFETCH(QString, answer);
    QFETCH(QString, alongside);
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    QPointer<wStart> start = windows.openStart();
    QVERIFY(start);
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    QPointer<QWidget> avatarWindow = p->window();
    if (!answer.isEmpty()) {
        QVERIFY(clickRow(p->ctAvatarList1->lbAvatar, mara));
        retype(p->AvatarWant, QStringLiteral("wings"));
        env->modal.answers << answerNamed(answer);
    }

    // As the close button or the window system's close keys ask it.
    const auto closeStart = [this, &start] { env->modal.closeFromWindowSystem(start); };
    if (alongside.isEmpty()) {
        closeStart();
        QCOMPARE(env->modal.messages(), QStringList());
    } else {
        // Both come in one turn of the event loop, as they do while the
        // program is busy.
        QVERIFY(activate(avatarWindow));
        const auto quitKeys = [&avatarWindow] {
            QTest::keyClick(avatarWindow->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        };
        const auto closeAvatar = [this, &avatarWindow] { env->modal.closeFromWindowSystem(avatarWindow); };
        QList<std::function<void()>> turn{closeStart, alongside.startsWith(QLatin1String("Ctrl+Q"))
                                                          ? std::function<void()>(quitKeys)
                                                          : std::function<void()>(closeAvatar)};
        if (alongside.endsWith(QLatin1String(" first")))
            turn.swapItemsAt(0, 1);
        for (const std::function<void()>& step : std::as_const(turn))
            QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
    }
    QCoreApplication::sendPostedEvents();
    // What was queued meanwhile runs on the next turn: it asks nothing again.
    QCoreApplication::sendPostedEvents();

    const QStringList question = answer.isEmpty() ? QStringList()
                                                  : QStringList{QStringLiteral("Save the changes to this avatar?")};
    // The avatar window's own close, alone: its answer is carried out, and
    // the Start window stays.
    const bool avatarAlone = alongside == QLatin1String("avatar window first");
    const bool quits = answer != QLatin1String("Cancel") && !avatarAlone;
    QCOMPARE(env->modal.messages(), question);
    if (!answer.isEmpty())
        QCOMPARE(env->modal.dialogSpecs.value(0).parent, avatarWindow.data());
    QCOMPARE(env->modal.quitCount, quits ? 1 : 0);
    if (quits)
        QCOMPARE(env->modal.lastQuitCode, 0);
    QCOMPARE(cell("Avatar", "AvatarWant", mara).toString(),
             answer == QLatin1String("Save") ? QStringLiteral("wings") : QStringLiteral("Mara wants"));
    QCOMPARE(bool(start && start->isVisible()), !quits);
    if (quits) {
        QVERIFY(!avatarWindow || !avatarWindow->isVisible());
        return;
    }
    if (answer == QLatin1String("Cancel")) {
        // Every window stays with what it showed.
        QVERIFY(avatarWindow && avatarWindow->isVisible());
        QCOMPARE(p->AvatarWant->text(), QStringLiteral("wings"));
        QVERIFY(p->recordEdits()->edited());
        env->modal.answers << answerNamed(QStringLiteral("Discard"));
    } else {
        // The Discard was carried out with the avatar window's close; the
        // Start window's close, which came while the box stood, was dropped.
        QVERIFY(!avatarWindow || !avatarWindow->isVisible());
    }
    // Still the writer's Quit, the next time as the first; a Discard already
    // carried out asks nothing again.
    closeStart();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(env->modal.messages(), answer == QLatin1String("Cancel") ? question + question : question);
    QCOMPARE(env->modal.quitCount, 1);
    QVERIFY(!start || !start->isVisible());
    QVERIFY(!avatarWindow || !avatarWindow->isVisible());
}

void TestAvatar::saveRequestReachesItsHandler()
{
    // The framework's own session manager never lets the program ask, so
    // the one way to see that the desktop's save request would ask is that
    // the application hands it to the handler.
    SessionEnd session([] {});
    QVERIFY(QObject::disconnect(qApp, &QGuiApplication::commitDataRequest, &session, &SessionEnd::commitDataRequested));
}

void TestAvatar::sessionEndAsksButClosesNothing_data()
{
    QTest::addColumn<QString>("first");  // the answer for the first window asked
    QTest::addColumn<QString>("second"); // for the second
    QTest::newRow("saved, then discarded") << QStringLiteral("Save") << QStringLiteral("Discard");
    QTest::newRow("discarded both") << QStringLiteral("Discard") << QStringLiteral("Discard");
    QTest::newRow("saved, then cancelled") << QStringLiteral("Save") << QStringLiteral("Cancel");
    QTest::newRow("cancelled at once") << QStringLiteral("Cancel") << QString();
}

void TestAvatar::sessionEndAsksButClosesNothing()
{
    // The session manager asks before the session ends; another program may
    // still cancel the end, so the answers are given but no window closes
    // and no edit goes: the program ends when the session does.
    QFETCH(QString, first);
    QFETCH(QString, second);
    QPointer<wStart> start;
    QList<ctAvatar*> panels;
    QList<QPointer<QWidget>> shown;
    openTwoEditedAvatars(start, panels, shown);
    if (QTest::currentTestFailed())
        return;
    const QList<qint64> edited{panels[0]->AvatarID(), panels[1]->AvatarID()};
    const QStringList answers{first, second};
    for (const QString& answer : answers)
        if (!answer.isEmpty())
            env->modal.answers << answerNamed(answer);

    SessionEnd session([] { App::instance()->Quit(0); });
    // The framework's own session manager lets nobody ask here: its request
    // asks nothing and closes nothing.
    auto* framework = qApp->findChild<QSessionManager*>();
    QVERIFY(framework);
    if (!framework->allowsInteraction())
        emit qApp->commitDataRequest(*framework);
    QCOMPARE(env->modal.messages(), QStringList());

    SessionManagerStub manager;
    SessionEnd::saveRequested(manager);

    QCOMPARE(manager.released, 1);
    QCOMPARE(manager.cancelled, answers.contains(QStringLiteral("Cancel")) ? 1 : 0);
    QCOMPARE(env->modal.messages(),
             QStringList(second.isEmpty() ? 1 : 2, QStringLiteral("Save the changes to this avatar?")));
    QCOMPARE(env->modal.quitCount, 0);
    QVERIFY(start && start->isVisible());
    for (const QPointer<QWidget>& w : shown)
        QVERIFY(w && w->isVisible());
    for (int i = 0; i < 2; ++i) {
        const bool saved = answers[i] == QLatin1String("Save");
        const qint64 avatar = edited[i];
        QCOMPARE(cell("Avatar", "AvatarWant", avatar).toString(),
                 saved ? QStringLiteral("wings") : cell("Avatar", "AvatarName", avatar).toString() + " wants");
        // A form not saved still holds its edit, to be asked about again.
        QCOMPARE(panels[i]->recordEdits()->edited(), !saved);
        if (!saved)
            QCOMPARE(panels[i]->AvatarWant->text(), QStringLiteral("wings"));
    }
}

void TestAvatar::quitRequestFromOutsideEndsWithoutAQuestion_data()
{
    QTest::addColumn<QStringList>("saveRequest"); // the answers to a save request first; none: no request
    QTest::addColumn<bool>("framework");          // the framework's own quit() instead of the Die
    QTest::newRow("Die after Save, Discard") << QStringList{"Save", "Discard"} << false;
    QTest::newRow("Die after Discard, Discard") << QStringList{"Discard", "Discard"} << false;
    QTest::newRow("Die with no save request") << QStringList() << false;
    QTest::newRow("the framework's quit") << QStringList() << true;
}

void TestAvatar::quitRequestFromOutsideEndsWithoutAQuestion()
{
    // Once the session's end is decided nobody is there to answer: the Die
    // ends the program as a signal does, without closing the windows one by
    // one (each would ask again, and a Cancel would leave a window open
    // without the start window and its Quit).
    QFETCH(QStringList, saveRequest);
    QFETCH(bool, framework);
    QPointer<wStart> start;
    QList<ctAvatar*> panels;
    QList<QPointer<QWidget>> shown;
    openTwoEditedAvatars(start, panels, shown);
    if (QTest::currentTestFailed())
        return;
    SessionEnd session([] { App::instance()->Quit(0); });
    if (!saveRequest.isEmpty()) {
        for (const QString& answer : saveRequest)
            env->modal.answers << answerNamed(answer);
        SessionManagerStub manager;
        SessionEnd::saveRequested(manager);
        QCOMPARE(manager.cancelled, 0);
    }
    const QStringList asked = env->modal.messages();

    if (framework) {
        // It asks only a running event loop to quit; the loop is left at
        // once after it, whatever became of the request.
        QTimer::singleShot(0, qApp, [] {
            QCoreApplication::quit();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
    } else
        deliverDie();
    QCOMPARE(env->modal.quitCount, 1);
    // A second request is the same end.
    deliverDie();

    QCOMPARE(env->modal.messages(), asked);
    QCOMPARE(env->modal.quitCount, 1);
    QCOMPARE(env->modal.lastQuitCode, 0);
    QVERIFY(start && start->isVisible());
    for (const QPointer<QWidget>& w : shown)
        QVERIFY(w && w->isVisible());
}

void TestAvatar::projectSwitchAsksEveryWindowFirst_data()
{
    QTest::addColumn<QString>("first");  // the answer for the window opened first
    QTest::addColumn<QString>("second"); // for the other
    QTest::newRow("discarded, then cancelled") << QStringLiteral("Discard") << QStringLiteral("Cancel");
    QTest::newRow("saved, then cancelled") << QStringLiteral("Save") << QStringLiteral("Cancel");
    QTest::newRow("discarded, then discarded") << QStringLiteral("Discard") << QStringLiteral("Discard");
}

void TestAvatar::projectSwitchAsksEveryWindowFirst()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"));
    const qint64 jon = insertAvatar(airship, QStringLiteral("Jon"));
    QList<ctAvatar*> panels;
    for (const qint64 avatar : {mara, jon}) {
        ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        QVERIFY(p);
        QVERIFY(clickRow(p->ctAvatarList1->lbAvatar, avatar));
        retype(p->AvatarWant, QStringLiteral("wings"));
        panels << p;
    }
    env->modal.answers << answerNamed(first) << answerNamed(second);
    const bool switches = second != QLatin1String("Cancel");
    if (switches)
        env->modal.expectBoxes(1); // the chooser announces the switch

    pickRow(panels[1]->chooser()->popIdea, QStringLiteral("Harbour"));
    QCoreApplication::processEvents();

    QCOMPARE(env->modal.messages().mid(0, 2), QStringList(2, QStringLiteral("Save the changes to this avatar?")));
    QCOMPARE(cell("Avatar", "AvatarWant", mara).toString(),
             first == QLatin1String("Save") ? QStringLiteral("wings") : QStringLiteral("Mara wants"));
    QCOMPARE(cell("Avatar", "AvatarWant", jon).toString(), QStringLiteral("Jon wants"));
    QCOMPARE(Globals::vlm->CurrentProjectID, switches ? harbour : airship);
    if (switches)
        return;
    // Kept by the second window: the first one's Discard has done nothing.
    const qint64 shown[] = {mara, jon};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(panels[i]->chooser()->popIdea->currentText(), QStringLiteral("Airship"));
        // A saved form shows what its button left.
        const bool saved = i == 0 && first == QLatin1String("Save");
        QCOMPARE(panels[i]->recordEdits()->edited(), !saved);
        if (saved)
            continue;
        QCOMPARE(panels[i]->AvatarID(), shown[i]);
        QCOMPARE(panels[i]->AvatarWant->text(), QStringLiteral("wings"));
    }
}

void TestAvatar::projectSwitchReloadsTheList()
{
    insertAvatar(airship, QStringLiteral("Mara"));
    insertAvatar(harbour, QStringLiteral("Hob"));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    QVERIFY(p->AvatarID() > 0);
    makeCurrent(harbour);
    QCOMPARE(listRows(p), QStringList{QStringLiteral("Hob|Female|Protagonist|Hob wants")});
    QCOMPARE(p->AvatarID(), 0);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add avatar!"));
}

void TestAvatar::pageMatchesGolden()
{
    QVERIFY(db().exec(QStringLiteral("UPDATE Idea SET ndSAMOrigin=1, ndSAMSpecific='a baker', "
                                     "popDFPQuestion='Can she fly\nwithout fear?' WHERE id=?"),
                      {airship}));
    const qint64 mara = insertAvatar(airship, QStringLiteral("Mara"), 2, 1);
    QVERIFY(db().exec(QStringLiteral("UPDATE Avatar SET AvatarNeed='trust', AvatarDesire='<b>home</b>', "
                                     "AvatarNotes='line one\nline two', SAMExperience='SAM learns', "
                                     "ExternalSourceEnabling=3, InternalSourcePerspectival=-1, "
                                     "TimeActuality=2, BDRTNovFreeze=4, BDDTFlightFight=1 WHERE id=?"),
                      {mara}));
    ctAvatar* p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
    QVERIFY(p);
    selectListRow(p, 0);
    // Printed before the SAM tab was opened: the SAM line is right all the same.
    QCOMPARE(p->lblSAM->text(), QStringLiteral("Fish out of water a baker"));
    Printed printed;
    click(p->btnPrintAvatar);
    QCOMPARE(printed.titles, QStringList{QStringLiteral("Print Avatar Development")});
    const GoldenStandIns standIns = {{QStringLiteral("@css"), Pages::StyleBlock()},
                                     {QStringLiteral("@copyright"), Pages::CreditFooter()}};
    VLM_COMPARE_GOLDEN(printed.pages.value(0), QStringLiteral(VLM_FIXTURES "/avatar_page.html"), standIns);
}

QTEST_MAIN(TestAvatar)
#include "test_avatar.moc"
