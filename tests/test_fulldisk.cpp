// A disk that runs out of room under the bound text controls and the record
// editors: the file layer fails the nth write (each write of the typing or
// the store in turn), once or until room is freed. One box says so and takes
// no keys, everything typed stays in the field, the first write that
// succeeds stores the whole text, the database checks clean and nothing
// stored before is lost.

#include "boundfield.h"
#include "ctfivecommandments.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "ctscenedata.h"
#include "ctscenes.h"
#include "cttropes.h"
#include "fulldisk.h"
#include "globals.h"
#include "modal.h"
#include "registertools.h"
#include "toolfixture.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wfivecommandments.h"
#include "widea.h"
#include "wtropes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(FullDisk::Mode)

namespace {

const QString kFull = QStringLiteral("DB Error: database or disk is full");
const QString kFieldNote = QStringLiteral("The text stays in the field and is stored as soon as there is room.");
const QString kEditorNote = QStringLiteral(
    "The text stays in the fields and is stored when you press the button again once there is room.");

QString integrity()
{
    return fx::value(QStringLiteral("PRAGMA integrity_check")).toString();
}

// Every row the tests write to or keep, in a fixed order.
QList<fx::Rows> everything()
{
    QList<fx::Rows> out;
    for (const char* table : {"Idea", "Scenes", "TPPC", "TropeScenes"})
        out << fx::rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
    return out;
}

QList<ModalRecord> boxes(const RecordingModal& modal)
{
    QList<ModalRecord> out;
    for (const ModalRecord& r : modal.records)
        if (r.kind == QLatin1String("notice") || r.kind == QLatin1String("plain") || r.kind == QLatin1String("caution"))
            out << r;
    return out;
}

QString textOf(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
}

void addModes(const char* name)
{
    QTest::newRow(qPrintable(QStringLiteral("%1, fails once").arg(QLatin1String(name))))
        << QString::fromLatin1(name) << FullDisk::Mode::Once;
    QTest::newRow(qPrintable(QStringLiteral("%1, full until freed").arg(QLatin1String(name))))
        << QString::fromLatin1(name) << FullDisk::Mode::UntilFreed;
}

// The fields of one record editor filled in, ready for its button.
struct Editor {
    QPushButton* button = nullptr;
    QList<QWidget*> fields; // the typed ones
    QStringList typed;
    std::function<bool()> stored; // the typed record is in the database
};

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boundTextKeepsEveryKey_data();
    void boundTextKeepsEveryKey();
    void anotherProjectWaitsForTheUnstoredText();
    void recordEditorKeepsItsFields_data();
    void recordEditorKeepsItsFields();
    void realBoxLeavesTheKeysToTheField();

private:
    void start();
    Editor openEditor(const QString& name);

    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 idea = 0, other = 0, scene = 0;
};

void TestFullDisk::initTestCase()
{
    FullDisk::install();
    registerAllTools();
    // A test waits for the retry, not a writer's couple of seconds.
    BoundField::retryIntervalMs = 20;
}

void TestFullDisk::start()
{
    windows.closeAll();
    env.reset();
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    idea = fx::addIdea(QStringLiteral("Harbour"), true, QStringLiteral("ships"));
    // A row nothing here writes to: it must come through every failure whole.
    other = fx::addIdea(QStringLiteral("Lighthouse"), false, QStringLiteral("a keeper"));
    scene = fx::addScene(idea, 1, 2, QStringLiteral("Arrival"), 0);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("title"), idea, QStringLiteral("before"));
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("storyPassion"), idea, QStringLiteral("before"));
    Globals::ReloadVlm();
    env->modal.allowAnyBoxes(true);
}

void TestFullDisk::init()
{
    start();
}

void TestFullDisk::cleanup()
{
    FullDisk::free();
    windows.closeAll();
    fx::closeShownWindows();
    env.reset();
}

void TestFullDisk::boundTextKeepsEveryKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FullDisk::Mode>("mode");
    addModes("text field");
    addModes("text area");
}

void TestFullDisk::boundTextKeepsEveryKey()
{
    QFETCH(QString, kind);
    QFETCH(FullDisk::Mode, mode);
    const bool area = kind == QLatin1String("text area");
    const QString column = area ? QStringLiteral("storyPassion") : QStringLiteral("title");
    QWidget host;
    auto* box = new QVBoxLayout(&host);
    vlmTextfield* field = area ? nullptr : new vlmTextfield(column, QStringLiteral("Idea"));
    vlmTextArea* text = area ? new vlmTextArea(column, QStringLiteral("Idea")) : nullptr;
    QWidget* w = area ? static_cast<QWidget*>(text) : field;
    BoundField* bound = area ? static_cast<BoundField*>(text) : field;
    box->addWidget(w);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Each write of the three keystrokes' UPDATEs fails in turn, until the
    // typing needs no more writes than those before the fault.
    for (int nth = 1;; ++nth) {
        fx::setCell(QStringLiteral("Idea"), column, idea, QStringLiteral("before"));
        area ? text->dbDisplayData() : field->dbDisplayData();
        QCOMPARE(textOf(w), QStringLiteral("before"));
        const QList<fx::Rows> before = everything();
        env->modal.clear();
        env->modal.allowAnyBoxes(true);
        w->setFocus();
        if (area)
            text->moveCursor(QTextCursor::End);
        else
            field->end(false);

        FullDisk::failAt(nth, mode);
        QTest::keyClicks(w, QStringLiteral(" XY"));
        const int failed = FullDisk::failures();
        // Every key reached the field.
        QCOMPARE(textOf(w), QStringLiteral("before XY"));
        if (failed == 0) {
            QVERIFY2(nth > 1, "no write failed at all");
            QCOMPARE(boxes(env->modal).size(), 0);
            QCOMPARE(fx::cell(QStringLiteral("Idea"), column, idea).toString(), QStringLiteral("before XY"));
            break;
        }
        // One box for the failing field, however many keystrokes failed.
        const QList<ModalRecord> shown = boxes(env->modal);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("notice"));
        QCOMPARE(shown[0].message, kFull);
        QCOMPARE(shown[0].explanation, kFieldNote);
        if (mode == FullDisk::Mode::UntilFreed) {
            QVERIFY(bound->hasUnstoredValue());
            QTest::qWait(5 * BoundField::retryIntervalMs);
            QVERIFY(bound->hasUnstoredValue());
            // A host's load does not replace the unstored text.
            area ? text->dbDisplayData() : field->dbDisplayData();
            QCOMPARE(textOf(w), QStringLiteral("before XY"));
            QCOMPARE(boxes(env->modal).size(), 1);
            FullDisk::free();
        }
        // Stored whole as soon as there is room, with nothing more typed.
        QTRY_VERIFY(!bound->hasUnstoredValue());
        QCOMPARE(fx::cell(QStringLiteral("Idea"), column, idea).toString(), QStringLiteral("before XY"));
        QCOMPARE(textOf(w), QStringLiteral("before XY"));
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QList<fx::Rows> expected = before;
        expected[0] = fx::rowsOf(QStringLiteral("SELECT * FROM Idea ORDER BY id"));
        QCOMPARE(everything(), expected);
        QCOMPARE(fx::ideaRows().size(), 2);
        QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("whatif"), other).toString(),
                 QStringLiteral("a keeper"));
        QCOMPARE(boxes(env->modal).size(), 1);
    }
}

void TestFullDisk::anotherProjectWaitsForTheUnstoredText()
{
    QWidget host;
    auto* box = new QVBoxLayout(&host);
    auto* field = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    box->addWidget(field);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    field->dbDisplayData();
    field->end(false);

    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    QTest::keyClicks(field, QStringLiteral(" XY"));
    // Another window makes the other idea current while the disk is full:
    // the field keeps the text and the row it belongs to.
    Globals::ChangeVlm(&ProjectState::CurrentProjectID, other);
    QCOMPARE(field->text(), QStringLiteral("before XY"));
    QCOMPARE(field->boundRowId(), idea);
    QCOMPARE(boxes(env->modal).size(), 1);

    // Once stored there, it shows the idea now current.
    FullDisk::free();
    QTRY_COMPARE(field->boundRowId(), other);
    QCOMPARE(field->text(), QStringLiteral("Lighthouse"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), idea).toString(), QStringLiteral("before XY"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), other).toString(), QStringLiteral("Lighthouse"));
    QCOMPARE(integrity(), QStringLiteral("ok"));
}

Editor TestFullDisk::openEditor(const QString& name)
{
    Editor e;
    if (name.startsWith(QLatin1String("idea"))) {
        auto* w = windows.open<wIdea>();
        if (!w)
            return e;
        ctIdea* p = w->ctIdea1;
        const bool update = name.endsWith(QLatin1String("Update!"));
        if (update && !fx::clickRow(p->ctLBIdeas1->lbIdea, other))
            return e;
        fx::retype(p->IdeaWorkingTitle, QStringLiteral("Quay"));
        fx::retype(p->IdeaWhatIf, QStringLiteral("what if the tide turns"));
        e.button = p->btnAction;
        e.fields = {p->IdeaWorkingTitle, p->IdeaWhatIf};
        e.typed = {QStringLiteral("Quay"), QStringLiteral("what if the tide turns")};
        const qint64 row = update ? other : 0;
        e.stored = [row] {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM Idea WHERE title='Quay' AND "
                                               "whatif='what if the tide turns'");
            return fx::value(row ? sql + QStringLiteral(" AND id=?") : sql, row ? QVariantList{row} : QVariantList{})
                       .toInt() == 1;
        };
        return e;
    }
    if (name.startsWith(QLatin1String("scene"))) {
        auto* w = windows.open<wFiveCommandments>();
        if (!w)
            return e;
        ctFiveCommandments* p = w->ctFiveCommandments1;
        ctSceneData* sd = p->ctSceneData1;
        const bool update = name.endsWith(QLatin1String("Update!"));
        if (update && !fx::clickRow(p->ctScenes1->lbScenes, scene))
            return e;
        fx::retype(sd->caption, QStringLiteral("The bridge"));
        fx::choose(sd->popQuadrant, 3);
        fx::choose(sd->popCommandment, 4);
        e.button = sd->btnAction;
        e.fields = {sd->caption};
        e.typed = {QStringLiteral("The bridge")};
        const qint64 row = update ? scene : 0;
        e.stored = [row] {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE caption='The bridge' AND "
                                               "Quadrants_id=3 AND FiveCommandments_id=4");
            return fx::value(row ? sql + QStringLiteral(" AND id=?") : sql, row ? QVariantList{row} : QVariantList{})
                       .toInt() == 1;
        };
        return e;
    }
    ctTropes* p = windows.openPanel<wTropes, ctTropes>();
    if (!p)
        return e;
    fx::type(p->scene, QStringLiteral("The duel"));
    fx::type(p->source, QStringLiteral("Swords"));
    fx::type(p->place, QStringLiteral("p. 12"));
    e.button = p->btnAction;
    e.fields = {p->scene, p->source, p->place};
    e.typed = {QStringLiteral("The duel"), QStringLiteral("Swords"), QStringLiteral("p. 12")};
    e.stored = [] {
        return fx::value(QStringLiteral("SELECT COUNT(*) FROM TropeScenes WHERE scene='The duel' AND "
                                        "source='Swords' AND place='p. 12'"))
                   .toInt() == 1;
    };
    return e;
}

void TestFullDisk::recordEditorKeepsItsFields_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<FullDisk::Mode>("mode");
    // Each shows its failure its own way: the transaction's commit, the
    // editor's own steps, and the shared store of the tool panels.
    addModes("idea Add!");
    addModes("idea Update!");
    addModes("scene Add!");
    addModes("scene Update!");
    addModes("trope scene Add!");
}

void TestFullDisk::recordEditorKeepsItsFields()
{
    QFETCH(QString, editor);
    QFETCH(FullDisk::Mode, mode);
    for (int nth = 1;; ++nth) {
        start();
        const Editor e = openEditor(editor);
        QVERIFY(e.button);
        const QList<fx::Rows> before = everything();
        env->modal.clear();
        env->modal.allowAnyBoxes(true);

        FullDisk::failAt(nth, mode);
        fx::click(e.button);
        if (FullDisk::failures() == 0) {
            QVERIFY2(nth > 1, "no write failed at all");
            QCOMPARE(boxes(env->modal).size(), 0);
            QVERIFY(e.stored());
            break;
        }
        const QList<ModalRecord> shown = boxes(env->modal);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("notice"));
        QCOMPARE(shown[0].message, kFull);
        QCOMPARE(shown[0].explanation, kEditorNote);
        FullDisk::free();

        // Nothing of the failed store, nothing stored before lost, and the
        // fields still hold what was typed.
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QCOMPARE(everything(), before);
        for (int i = 0; i < e.fields.size(); ++i)
            QCOMPARE(textOf(e.fields[i]), e.typed[i]);

        // With room again the same press stores it all.
        env->modal.clear();
        env->modal.allowAnyBoxes(true);
        fx::click(e.button);
        QCOMPARE(boxes(env->modal).size(), 0);
        QVERIFY(e.stored());
        QCOMPARE(integrity(), QStringLiteral("ok"));
    }
}

void TestFullDisk::realBoxLeavesTheKeysToTheField()
{
    // The real box, as the writer meets it: typing goes on while it is up.
    QWidget host;
    auto* box = new QVBoxLayout(&host);
    auto* field = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    box->addWidget(field);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(fx::activate(field));
    field->dbDisplayData();
    field->setFocus();
    field->end(false);

    RealModal real;
    setModal(&real);
    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    // The keys after the first arrive while its box is up; a box that waits
    // is closed once they are typed, so that the test goes on.
    bool waited = false;
    QTimer::singleShot(0, this, [&waited] {
        for (const char key : {'X', 'Y'})
            QTest::keyClick(QGuiApplication::focusWindow(), key);
        if (QWidget* modalBox = QApplication::activeModalWidget()) {
            waited = true;
            modalBox->close();
        }
    });
    QTest::keyClick(host.windowHandle(), ' ');
    QTest::qWait(50);
    setModal(&env->modal);

    QVERIFY(!waited);
    QCOMPARE(field->text(), QStringLiteral("before XY"));
    QList<QMessageBox*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            shown << b;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0]->text(), kFull);
    QCOMPARE(shown[0]->informativeText(), kFieldNote);
    QVERIFY(!shown[0]->isModal());

    FullDisk::free();
    QTRY_COMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), idea).toString(),
                 QStringLiteral("before XY"));
    shown[0]->close();
}

QTEST_MAIN(TestFullDisk)
#include "test_fulldisk.moc"
