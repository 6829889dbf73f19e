// A disk that runs out of room under the bound text controls, the record
// editors and the tools' own stores of a change (the Foolscap's plan cells,
// the Tropes' features): the file layer fails the nth write (each write of
// the typing or the store in turn), once or until room is freed. One box
// says so and takes no keys, everything typed stays in the field, the first
// write that succeeds stores the whole text, the database checks clean and
// nothing stored before is lost. Also a database that another program holds
// locked under the same fields: only the first store waits for the lock.

#include "boundfield.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctfoolscap.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "ctscenedata.h"
#include "ctscenes.h"
#include "cttropes.h"
#include "database.h"
#include "enlargedtext.h"
#include "fulldisk.h"
#include "globals.h"
#include "ideaexchange.h"
#include "menubar.h"
#include "modal.h"
#include "registertools.h"
#include "reorderlist.h"
#include "toolfixture.h"
#include "unstoredvalue.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wfivecommandments.h"
#include "wfoolscap.h"
#include "widea.h"
#include "workprogress.h"
#include "wstart.h"
#include "wtropes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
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

// Shows the control alone in a window of its own.
bool shownAlone(QWidget& host, QWidget* control)
{
    auto* box = new QVBoxLayout(&host);
    box->addWidget(control);
    host.show();
    return QTest::qWaitForWindowExposed(&host);
}

QString integrity()
{
    return fx::value(QStringLiteral("PRAGMA integrity_check")).toString();
}

// Every row the tests write to or keep, in a fixed order; rows of table that
// meet the condition `written` (the row a test writes to) left out.
QList<fx::Rows> everything(const QString& table = {}, const QString& written = {}, const QVariantList& params = {})
{
    QList<fx::Rows> out;
    for (const char* name : {"Idea", "Scenes", "TPPC", "TropeScenes", "TropeTropes"}) {
        const QString t = QLatin1String(name);
        const bool skip = t == table;
        out << fx::rowsOf(QStringLiteral("SELECT * FROM %1%2 ORDER BY id")
                              .arg(t, skip ? QStringLiteral(" WHERE NOT (%1)").arg(written) : QString()),
                          skip ? params : QVariantList{});
    }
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

// Every box shown as its kind, message and explanation.
QStringList boxTexts(const RecordingModal& modal)
{
    QStringList out;
    for (const ModalRecord& r : boxes(modal))
        out << r.kind + QLatin1Char('|') + r.message + QLatin1Char('|') + r.explanation;
    return out;
}

// The one box a full disk shows, with the note below it.
QStringList fullDiskNotice(const QString& note)
{
    return {QStringLiteral("notice|") + kFull + QLatin1Char('|') + note};
}

QString textOf(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
}

// A table of the names in the column, each once with either mode.
void byMode(const char* column, std::initializer_list<const char*> names)
{
    QTest::addColumn<QString>(column);
    QTest::addColumn<FullDisk::Mode>("mode");
    for (const char* name : names) {
        QTest::newRow(qPrintable(QStringLiteral("%1, fails once").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << FullDisk::Mode::Once;
        QTest::newRow(qPrintable(QStringLiteral("%1, full until freed").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << FullDisk::Mode::UntilFreed;
    }
}

// The plan row of the cell the Foolscap tests type in (quadrant 2,
// commandment 3), of the idea given as the one parameter.
const QString kPlanCell = QStringLiteral("Idea_id=? AND Quadrants_id=2 AND FiveCommandments_id=3 AND isFoolscap=1");

// A tool's field that stores itself at every change, outside the bound
// controls, with the row it writes.
struct ToolText {
    QWidget* field = nullptr;
    QString start;              // its text before the typing
    std::function<void()> show; // the field and its row hold start again
    QString table;
    QString written; // the condition that picks its row(s) in table
    QVariantList params;
    // The row(s) the field writes, as a test compares them: the text, and
    // for a plan cell whether it is its own origin.
    fx::Rows rows() const
    {
        const QString columns = table == QLatin1String("Scenes") ? QStringLiteral("caption, idOrigin = id")
                                                                 : QStringLiteral("features");
        return fx::rowsOf(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY id").arg(columns, table, written),
                          params);
    }
    fx::Rows holding(const QString& text) const
    {
        return table == QLatin1String("Scenes") ? fx::Rows{{text, 1}} : fx::Rows{{text}};
    }
};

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
    void toolTextKeepsEveryKey_data();
    void toolTextKeepsEveryKey();
    void toolTextWaitsForItsOwnRow_data();
    void toolTextWaitsForItsOwnRow();
    void recordEditorKeepsItsFields_data();
    void recordEditorKeepsItsFields();
    void realBoxLeavesTheKeysToTheField();
    void keptTextWaitsForItsOwnRow_data();
    void keptTextWaitsForItsOwnRow();
    void closingWithAKeptTextAsks_data();
    void closingWithAKeptTextAsks();
    void keptTextStaysOutOfAnotherTransaction_data();
    void keptTextStaysOutOfAnotherTransaction();
    void answersWaitForTheWholeWayOut_data();
    void answersWaitForTheWholeWayOut();
    void lockedDatabaseHoldsUpNoKey_data();
    void lockedDatabaseHoldsUpNoKey();

private:
    void start();
    Editor openEditor(const QString& name);
    ToolText openToolText(const QString& name);
    // The Tropes panel on a new scene of `count` tropes, its "Tropes" page shown.
    ctTropes* openTropes(int count, QList<qint64>* tropes);

    // The Five Commandments on the scene, its inciting incident holding " XY"
    // typed on a full disk (full until freed).
    ctFiveCommandments* incidentTypedOnAFullDisk();

    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 idea = 0, other = 0, scene = 0;
};

void TestFullDisk::initTestCase()
{
    FullDisk::install();
    registerAllTools();
    // A test waits for the retry, not a writer's couple of seconds.
    UnstoredValue::retryIntervalMs = 20;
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
    byMode("kind", {"text field", "text area"});
}

void TestFullDisk::boundTextKeepsEveryKey()
{
    QFETCH(QString, kind);
    QFETCH(FullDisk::Mode, mode);
    const bool area = kind == QLatin1String("text area");
    const QString column = area ? QStringLiteral("storyPassion") : QStringLiteral("title");
    QWidget host;
    vlmTextfield* field = area ? nullptr : new vlmTextfield(column, QStringLiteral("Idea"));
    vlmTextArea* text = area ? new vlmTextArea(column, QStringLiteral("Idea")) : nullptr;
    QWidget* w = area ? static_cast<QWidget*>(text) : field;
    BoundField* bound = area ? static_cast<BoundField*>(text) : field;
    QVERIFY(shownAlone(host, w));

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
        QCOMPARE(boxTexts(env->modal), fullDiskNotice(kFieldNote));
        if (mode == FullDisk::Mode::UntilFreed) {
            QVERIFY(bound->hasUnstoredValue());
            QTest::qWait(5 * UnstoredValue::retryIntervalMs);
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
    auto* field = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    QVERIFY(shownAlone(host, field));
    field->dbDisplayData();
    field->end(false);

    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    QTest::keyClicks(field, QStringLiteral(" XY"));
    // Another window makes the other idea current while the disk is full:
    // the field shows that idea, and the text waits for the row it was
    // typed for.
    Globals::ChangeVlm(&ProjectState::CurrentProjectID, other);
    QCOMPARE(field->boundRowId(), other);
    QCOMPARE(field->text(), QStringLiteral("Lighthouse"));
    QVERIFY(field->hasUnstoredValue());
    QCOMPARE(boxes(env->modal).size(), 1);

    // Once there is room it is stored there, and nowhere else.
    FullDisk::free();
    QTRY_VERIFY(!field->hasUnstoredValue());
    QCOMPARE(field->text(), QStringLiteral("Lighthouse"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), idea).toString(), QStringLiteral("before XY"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), other).toString(), QStringLiteral("Lighthouse"));
    QCOMPARE(integrity(), QStringLiteral("ok"));
}

ctTropes* TestFullDisk::openTropes(int count, QList<qint64>* tropes)
{
    ctTropes* p = windows.openPanel<wTropes, ctTropes>();
    if (!p)
        return nullptr;
    fx::run(QStringLiteral("INSERT INTO TropeScenes (scene, source, Sources_id, place) VALUES ('The duel', 'Swords', "
                           "1, 'p. 12')"));
    const qint64 tropeScene = fx::db().lastInsertRowId();
    for (int nr = 1; nr <= count; ++nr) {
        fx::run(QStringLiteral("INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, outcomeybna) VALUES (?, "
                               "?, 'Feints', 'turns', 0)"),
                {tropeScene, nr});
        *tropes << fx::db().lastInsertRowId();
    }
    p->GetScenes(tropeScene);
    fx::showPage(p->tpSceneTropes, 1);
    return p;
}

ToolText TestFullDisk::openToolText(const QString& name)
{
    ToolText t;
    // A plan cell's new row: the cell has none yet, and the first write that
    // succeeds inserts it.
    t.start = name.endsWith(QLatin1String("new row")) ? QString() : QStringLiteral("before");
    if (name.startsWith(QLatin1String("Tropes"))) {
        QList<qint64> tropes;
        ctTropes* p = openTropes(1, &tropes);
        const qint64 trope = tropes.value(0);
        if (!p || !fx::clickRow(p->lbTropes, trope))
            return t;
        fx::showPage(p->tpTrope, 1);
        t.field = p->ctFeatures->ta;
        t.table = QStringLiteral("TropeTropes");
        t.written = QStringLiteral("id=?");
        t.params = {trope};
        t.show = [p, trope, start = t.start] {
            fx::setCell(QStringLiteral("TropeTropes"), QStringLiteral("features"), trope, start);
            p->setIdTrope(trope);
        };
        return t;
    }
    auto* w = windows.open<wFoolscap>();
    FoolscapField* field = w ? w->fc->FCFC[ctFoolscap::CellIndex(2, 3)] : nullptr;
    t.field = field;
    t.table = QStringLiteral("Scenes");
    t.written = kPlanCell;
    t.params = {idea};
    if (t.start.isEmpty()) {
        t.show = [field, idea = idea] {
            field->clear();
            fx::run(QStringLiteral("DELETE FROM Scenes WHERE Idea_id=? AND isFoolscap=1"), {idea});
        };
    } else {
        const qint64 row = fx::addScene(idea, 2, 3, t.start, 1);
        t.show = [field, row, start = t.start] {
            fx::setScene(row, QStringLiteral("caption"), start);
            field->setText(start);
        };
    }
    return t;
}

void TestFullDisk::toolTextKeepsEveryKey_data()
{
    byMode("place", {"Foolscap cell, new row", "Foolscap cell, stored row", "Tropes features"});
}

void TestFullDisk::toolTextKeepsEveryKey()
{
    QFETCH(QString, place);
    QFETCH(FullDisk::Mode, mode);
    const ToolText t = openToolText(place);
    QVERIFY(t.field);
    const QString typed = t.start + QStringLiteral(" XY");
    const auto toEnd = [&t] {
        if (auto* line = qobject_cast<QLineEdit*>(t.field))
            line->end(false);
        else
            qobject_cast<QPlainTextEdit*>(t.field)->moveCursor(QTextCursor::End);
    };

    // The writes of the first keystroke's store (a plan cell's first one
    // inserts its row).
    t.show();
    toEnd();
    FullDisk::failAt(0, mode);
    QTest::keyClick(t.field, ' ');
    const int firstStore = FullDisk::writes();
    QVERIFY(firstStore > 0);

    // Each of them fails in turn: once, so that the next keystroke stores
    // the whole text, or for every store after it until room is freed, so
    // that the retry does.
    for (int nth = 1; nth <= firstStore; ++nth) {
        t.show();
        QCOMPARE(textOf(t.field), t.start);
        const QList<fx::Rows> before = everything(t.table, t.written, t.params);
        env->modal.clear();
        env->modal.allowAnyBoxes(true);
        toEnd();

        FullDisk::failAt(nth, mode);
        QTest::keyClicks(t.field, QStringLiteral(" XY"));
        QVERIFY(FullDisk::failures() > 0);
        // Every key reached the field.
        QCOMPARE(textOf(t.field), typed);
        // One box for the failing field, however many keystrokes failed.
        QCOMPARE(boxTexts(env->modal), fullDiskNotice(kFieldNote));
        if (mode == FullDisk::Mode::UntilFreed) {
            // Tried again and again while the disk stays full, silently.
            QTest::qWait(3 * UnstoredValue::retryIntervalMs);
            QVERIFY(t.rows() != t.holding(typed));
            QCOMPARE(textOf(t.field), typed);
            QCOMPARE(boxes(env->modal).size(), 1);
            FullDisk::free();
        }
        // Stored whole as soon as there is room, with nothing more typed: in
        // one row, a plan cell's row inserted once.
        QTRY_COMPARE(t.rows(), t.holding(typed));
        QVERIFY(!Globals::db->inTransaction());
        QCOMPARE(textOf(t.field), typed);
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QCOMPARE(everything(t.table, t.written, t.params), before);
        QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("whatif"), other).toString(),
                 QStringLiteral("a keeper"));
        QCOMPARE(boxes(env->modal).size(), 1);
    }
}

void TestFullDisk::toolTextWaitsForItsOwnRow_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("Foolscap cell, another project") << QStringLiteral("Foolscap");
    QTest::newRow("Tropes features, another trope") << QStringLiteral("Tropes");
}

void TestFullDisk::toolTextWaitsForItsOwnRow()
{
    QFETCH(QString, place);
    // Only what the test does tries the kept text again.
    const int interval = UnstoredValue::retryIntervalMs;
    UnstoredValue::retryIntervalMs = 60000;
    const auto restore = qScopeGuard([interval] { UnstoredValue::retryIntervalMs = interval; });

    // The field and the two rows it shows in turn: a plan cell of two
    // projects, the features of two tropes.
    QWidget* field = nullptr;
    std::function<void(int)> select;
    std::function<fx::Rows(int)> stored;
    if (place == QLatin1String("Foolscap")) {
        auto* w = windows.open<wFoolscap>();
        QVERIFY(w);
        field = w->fc->FCFC[ctFoolscap::CellIndex(2, 3)];
        const qint64 ideas[2] = {idea, other};
        const QString titles[2] = {fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), idea).toString(),
                                   fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), other).toString()};
        select = [w, titles](int which) { fx::pickRow(w->fc->ctChooseIdea1->popIdea, titles[which]); };
        stored = [ideas](int which) {
            return fx::rowsOf(QStringLiteral("SELECT caption FROM Scenes WHERE ") + kPlanCell, {ideas[which]});
        };
    } else {
        QList<qint64> tropes;
        ctTropes* p = openTropes(2, &tropes);
        QVERIFY(p);
        field = p->ctFeatures->ta;
        select = [p, tropes](int which) {
            QVERIFY(fx::clickRow(p->lbTropes, tropes[which]));
            fx::showPage(p->tpTrope, 1);
        };
        stored = [tropes](int which) {
            return fx::rowsOf(QStringLiteral("SELECT features FROM TropeTropes WHERE id=? AND features<>''"),
                              {tropes[which]});
        };
    }
    select(0);
    QCOMPARE(textOf(field), QString());

    // The last key of the first row's text fails; the disk has room again
    // at once.
    QTest::keyClicks(field, QStringLiteral("firs"));
    FullDisk::failAt(1, FullDisk::Mode::Once);
    QTest::keyClick(field, 't');
    QCOMPARE(FullDisk::failures(), 1);
    QCOMPARE(stored(0), fx::Rows({{QStringLiteral("firs")}}));

    // The field shows another row and back: the kept text comes back with
    // its row, never goes to the other one.
    select(1);
    QCOMPARE(textOf(field), QString());
    select(0);
    QCOMPARE(textOf(field), QStringLiteral("first"));
    select(1);
    QCOMPARE(stored(1), fx::Rows());

    // A change of the other row stores it, and the kept text in its own row.
    QTest::keyClicks(field, QStringLiteral("second"));
    QCOMPARE(stored(1), fx::Rows({{QStringLiteral("second")}}));
    QCOMPARE(stored(0), fx::Rows({{QStringLiteral("first")}}));
    QCOMPARE(integrity(), QStringLiteral("ok"));
    QCOMPARE(env->modal.ofKind(QStringLiteral("notice")).size(), 1);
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
    // Each shows its failure its own way: the transaction's commit, the
    // editor's own steps, and the shared store of the tool panels.
    byMode("editor", {"idea Add!", "idea Update!", "scene Add!", "scene Update!", "trope scene Add!"});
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
        QCOMPARE(boxTexts(env->modal), fullDiskNotice(kEditorNote));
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
    auto* field = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    QVERIFY(shownAlone(host, field));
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

namespace {

qint64 addTPPC(qint64 scene, const QString& event)
{
    fx::run(QStringLiteral("INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory) VALUES (?, ?, 2)"), {scene, event});
    return fx::db().lastInsertRowId();
}

// Another project made current as the state object sees it: a switch by the
// writer would have to store the mark, which a full disk refuses.
void switchProject(qint64 project)
{
    auto state = std::make_shared<Vellumory>();
    state->CurrentProjectID = project;
    Globals::ReplaceVlm(state);
}

} // namespace

ctFiveCommandments* TestFullDisk::incidentTypedOnAFullDisk()
{
    auto* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w ? w->ctFiveCommandments1 : nullptr;
    if (!p || !fx::clickRow(p->ctScenes1->lbScenes, scene))
        return nullptr;
    fx::showPage(p->tpFiveC, 1);
    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    fx::typeAtEnd(p->fcincitingincident, QStringLiteral(" XY"));
    return FullDisk::failures() > 0 ? p : nullptr;
}

void TestFullDisk::keptTextWaitsForItsOwnRow_data()
{
    QTest::addColumn<QString>("way");
    // The host fills the field in for the row it moves to (a turning point
    // chosen in the list); the field loads another row itself (another
    // scene, another project).
    QTest::newRow("another turning point") << QStringLiteral("turning point");
    QTest::newRow("another scene") << QStringLiteral("scene");
    QTest::newRow("another project") << QStringLiteral("project");
}

void TestFullDisk::keptTextWaitsForItsOwnRow()
{
    QFETCH(QString, way);
    const bool tppc = way == QLatin1String("turning point");
    const qint64 second = fx::addScene(idea, 1, 3, QStringLiteral("Departure"), 0);
    fx::setScene(scene, QStringLiteral("fcincitingincident"), QStringLiteral("Storm"));
    fx::setScene(second, QStringLiteral("fcincitingincident"), QStringLiteral("Calm"));
    const qint64 storm = addTPPC(scene, QStringLiteral("Storm"));
    const qint64 flood = addTPPC(scene, QStringLiteral("Flood"));
    // The row the text was typed for, and the one the field moves to.
    const QString table = tppc ? QStringLiteral("TPPC") : QStringLiteral("Scenes");
    const QString column = tppc ? QStringLiteral("tppcevent") : QStringLiteral("fcincitingincident");
    const qint64 own = tppc ? storm : scene;
    const qint64 next = tppc ? flood : second;
    const QString shownNext = way == QLatin1String("project") ? QString()
                              : tppc                          ? QStringLiteral("Flood")
                                                              : QStringLiteral("Calm");
    if (way == QLatin1String("project"))
        fx::addScene(other, 1, 2, QStringLiteral("Elsewhere"), 0);

    auto* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    QVERIFY(fx::clickRow(p->ctScenes1->lbScenes, scene));
    fx::showPage(p->tpFiveC, tppc ? 2 : 1);
    if (tppc)
        QVERIFY(fx::clickRow(p->lbTPPC, storm));
    QLineEdit* field = tppc ? static_cast<QLineEdit*>(p->tppcevent) : p->fcincitingincident;
    const auto moveOn = [&] {
        if (tppc)
            fx::clickRow(p->lbTPPC, flood);
        else if (way == QLatin1String("scene"))
            fx::clickRow(p->ctScenes1->lbScenes, second);
        else
            switchProject(other);
    };
    const auto moveBack = [&] {
        if (way == QLatin1String("project"))
            switchProject(idea);
        if (tppc)
            fx::clickRow(p->lbTPPC, storm);
        else
            fx::clickRow(p->ctScenes1->lbScenes, scene);
    };
    const fx::Rows nextRow = fx::rowsOf(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {next});

    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    fx::typeAtEnd(field, QStringLiteral(" XY"));
    QVERIFY(FullDisk::failures() > 0);
    QCOMPARE(field->text(), QStringLiteral("Storm XY"));

    // The field shows the row it moved to; the text waits for its own.
    moveOn();
    QCOMPARE(field->text(), shownNext);
    QTest::qWait(3 * UnstoredValue::retryIntervalMs);
    QCOMPARE(field->text(), shownNext);
    // Back on its row, the field shows the text typed there, not the one
    // it replaces.
    moveBack();
    QTRY_COMPARE(field->text(), QStringLiteral("Storm XY"));
    moveOn();
    QCOMPARE(field->text(), shownNext);

    FullDisk::free();
    QTRY_COMPARE(fx::cell(table, column, own).toString(), QStringLiteral("Storm XY"));
    QCOMPARE(field->text(), shownNext);
    QCOMPARE(fx::rowsOf(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {next}), nextRow);
    if (tppc)
        QCOMPARE(fx::cell(QStringLiteral("Scenes"), QStringLiteral("fcincitingincident"), scene).toString(),
                 QStringLiteral("Storm"));
    else
        QCOMPARE(fx::cell(QStringLiteral("TPPC"), QStringLiteral("tppcevent"), storm).toString(),
                 QStringLiteral("Storm"));
    QCOMPARE(integrity(), QStringLiteral("ok"));
}

void TestFullDisk::closingWithAKeptTextAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("closeAnyway");
    for (const char* way : {"close cross", "closed by the program", "Quit", "detail dialog closed"}) {
        QTest::addRow("%s, Close anyway", way) << QString::fromLatin1(way) << true;
        QTest::addRow("%s, Cancel", way) << QString::fromLatin1(way) << false;
    }
}

void TestFullDisk::closingWithAKeptTextAsks()
{
    QFETCH(QString, way);
    QFETCH(bool, closeAnyway);
    const bool dialog = way == QLatin1String("detail dialog closed");
    const bool quit = way == QLatin1String("Quit");
    const qint64 storm = addTPPC(scene, QStringLiteral("Storm"));
    fx::setScene(scene, QStringLiteral("fcincitingincident"), QStringLiteral("Storm"));
    QPointer<wStart> start;
    if (quit)
        QVERIFY(start = windows.openStart());
    QPointer<QWidget> window;
    QString table = QStringLiteral("Scenes");
    QString column = QStringLiteral("fcincitingincident");
    qint64 row = scene;
    const QList<fx::Rows> before = everything();
    if (dialog) {
        // The turning point's details: a dialog whose fields store as typed.
        auto* w = windows.open<wFiveCommandments>();
        ctFiveCommandments* p = w->ctFiveCommandments1;
        QVERIFY(fx::clickRow(p->ctScenes1->lbScenes, scene));
        fx::showPage(p->tpFiveC, 2);
        QVERIFY(fx::clickRow(p->lbTPPC, storm));
        table = QStringLiteral("TPPC");
        column = QStringLiteral("tppcevent");
        row = storm;
        bool asked = false;
        bool storedWhileOpen = false;
        env->modal.dialogHandlers << [&](QDialog* d) -> int {
            auto* event = d->findChild<QLineEdit*>(QStringLiteral("tppcevent"));
            FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
            fx::typeAtEnd(event, QStringLiteral(" XY"));
            env->modal.answers << (closeAnyway ? DialogButton::Action : DialogButton::Cancel);
            d->reject();
            asked = env->modal.dialogSpecs.size() == 1;
            // Still open after Cancel: the writer closes it once there is room.
            if (d->isVisible()) {
                FullDisk::free();
                storedWhileOpen = QTest::qWaitFor(
                    [&] { return fx::cell(table, column, row).toString() == QLatin1String("Storm XY"); });
                d->reject();
            }
            return 0;
        };
        fx::click(p->btnTPPCDetails);
        QVERIFY(asked);
        QCOMPARE(storedWhileOpen, !closeAnyway);
        window = w;
    } else {
        ctFiveCommandments* p = incidentTypedOnAFullDisk();
        QVERIFY(p);
        window = p->window();
        env->modal.answers << (closeAnyway ? DialogButton::Action : DialogButton::Cancel);
        if (quit)
            MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
        else if (way == QLatin1String("close cross"))
            window->windowHandle()->close();
        else
            window->close();
    }

    // Asked once, with the engine's reason.
    QCOMPARE(env->modal.dialogSpecs.size(), 1);
    const MessageDialogSpec& asked = env->modal.dialogSpecs.first();
    QCOMPARE(asked.message, QStringLiteral("A text you typed is not stored yet."));
    QVERIFY2(asked.explanation.contains(QLatin1String("the disk is full (database or disk is full)")),
             qPrintable(asked.explanation));
    QCOMPARE(asked.actionCaption, QStringLiteral("Close anyway"));
    QVERIFY(asked.cancelVisible && asked.cancelIsDefault);
    if (dialog) {
        QCOMPARE(fx::cell(table, column, row).toString(),
                 closeAnyway ? QStringLiteral("Storm") : QStringLiteral("Storm XY"));
    } else if (closeAnyway) {
        // Gone with the window, and written nowhere once there is room.
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(env->modal.quitCount, quit ? 1 : 0);
        FullDisk::free();
        QTest::qWait(5 * UnstoredValue::retryIntervalMs);
        QCOMPARE(fx::cell(table, column, row).toString(), QStringLiteral("Storm"));
    } else {
        // Every window stays, the text with it, and it is stored once there is room.
        QVERIFY(window && window->isVisible());
        QVERIFY(!start || start->isVisible());
        QCOMPARE(env->modal.quitCount, 0);
        FullDisk::free();
        QTRY_COMPARE(fx::cell(table, column, row).toString(), QStringLiteral("Storm XY"));
    }
    QList<fx::Rows> expected = before;
    const int index = table == QLatin1String("TPPC") ? 2 : 1;
    expected[index] = fx::rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    QCOMPARE(everything(), expected);
    QCOMPARE(integrity(), QStringLiteral("ok"));
}

void TestFullDisk::keptTextStaysOutOfAnotherTransaction_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("import cancelled") << true;
    QTest::newRow("import stored") << false;
}

void TestFullDisk::keptTextStaysOutOfAnotherTransaction()
{
    QFETCH(bool, cancelled);
    QWidget host;
    auto* field = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    QVERIFY(shownAlone(host, field));
    field->dbDisplayData();
    field->end(false);
    QString error;
    const QByteArray file = IdeaExchange::BuildIdeaExchange(*Globals::db, other, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("idea.js")));
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    out.close();
    const int ideas = int(fx::ideaRows().size());

    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    QTest::keyClicks(field, QStringLiteral(" XY"));
    QVERIFY(field->hasUnstoredValue());

    // While the import holds its transaction there is room again and the
    // field's retry comes round several times: the text is not stored in
    // the import's transaction.
    bool looked = false;
    bool keptMeanwhile = false;
    env->modal.onProgress = [&](int) {
        if (looked || !Globals::db->inTransaction())
            return;
        looked = true;
        FullDisk::free();
        QTest::qWait(5 * UnstoredValue::retryIntervalMs);
        keptMeanwhile = field->hasUnstoredValue();
    };
    env->modal.fileAnswers << out.fileName();
    if (cancelled)
        env->modal.cancelProgressAt = WorkProgress::kSteps;
    IdeaExchange::ImportIdea(nullptr);
    QVERIFY(looked);
    QVERIFY(keptMeanwhile);
    QVERIFY(!Globals::db->inTransaction());

    // Stored on its own once the import is over, whichever way it ended.
    QTRY_VERIFY(!field->hasUnstoredValue());
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), idea).toString(), QStringLiteral("before XY"));
    QCOMPARE(fx::ideaRows().size(), ideas + (cancelled ? 0 : 1));
    QCOMPARE(integrity(), QStringLiteral("ok"));
}

void TestFullDisk::lockedDatabaseHoldsUpNoKey_data()
{
    QTest::addColumn<QString>("place");
    // How the other program holds the database: for its writes, or (as it
    // commits) against every read as well.
    QTest::addColumn<QString>("lock");
    for (const char* lock : {"IMMEDIATE", "EXCLUSIVE"}) {
        QTest::newRow(qPrintable(QStringLiteral("bound text area, %1").arg(QLatin1String(lock))))
            << QStringLiteral("bound text area") << QString::fromLatin1(lock);
        // A store of its own, with a lookup before its write.
        QTest::newRow(qPrintable(QStringLiteral("Foolscap cell, %1").arg(QLatin1String(lock))))
            << QStringLiteral("Foolscap cell, stored row") << QString::fromLatin1(lock);
    }
}

void TestFullDisk::lockedDatabaseHoldsUpNoKey()
{
    QFETCH(QString, place);
    QFETCH(QString, lock);
    // Another field, loaded before the lock.
    QWidget otherHost;
    auto* title = new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"));
    QVERIFY(shownAlone(otherHost, title));
    title->dbDisplayData();
    title->end(false);
    QWidget host;
    QWidget* field = nullptr;
    // The row the field writes.
    QString sql;
    QVariantList params;
    if (place == QLatin1String("bound text area")) {
        auto* area = new vlmTextArea(QStringLiteral("storyPassion"), QStringLiteral("Idea"));
        QVERIFY(shownAlone(host, area));
        area->dbDisplayData();
        area->moveCursor(QTextCursor::End);
        field = area;
        sql = QStringLiteral("SELECT storyPassion FROM Idea WHERE id=?");
        params = {idea};
    } else {
        const ToolText t = openToolText(place);
        QVERIFY(t.field);
        t.show();
        qobject_cast<QLineEdit*>(t.field)->end(false);
        field = t.field;
        sql = QStringLiteral("SELECT caption FROM Scenes WHERE ") + t.written;
        params = t.params;
    }
    field->setFocus();
    const QString typed = textOf(field) + QStringLiteral("abcdefghij");
    const fx::Rows before = fx::rowsOf(sql, params);

    // Another program holds the lock, as the engine's shell does after
    // BEGIN IMMEDIATE or EXCLUSIVE.
    Database holder;
    QVERIFY2(holder.open(Globals::db->path(), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()),
             qPrintable(holder.lastError()));
    QVERIFY2(holder.exec(QStringLiteral("BEGIN ") + lock), qPrintable(holder.lastError()));
    // What the field's row holds, as the holder reads it.
    const auto stored = [&] { return holder.select(sql, params).rows; };

    // Every wait for the lock is counted on the test's clock, which moves a
    // tenth of a second at each reading.
    qint64 waitedMs = 0;
    const auto realClock = qScopeGuard([] { Database::busyClock = nullptr; });
    Database::busyClock = [&waitedMs] { return waitedMs += 100; };

    // The first key's store waits briefly for the lock, then says so once.
    const QString lockedBox = QStringLiteral("notice|DB Error: database is locked|");
    QTest::keyClick(field, 'a');
    QVERIFY(waitedMs >= 2000);
    QCOMPARE(boxTexts(env->modal), QStringList{lockedBox});
    const qint64 firstWait = waitedMs;
    // The nine keys after it wait for nothing, and every one reaches the field.
    QTest::keyClicks(field, QStringLiteral("bcdefghij"));
    QCOMPARE(textOf(field), typed);
    QCOMPARE(waitedMs, firstWait);
    // Nor does a store of another field while this text is kept: it keeps
    // its own, with a box of its own.
    QTest::keyClick(title, '!');
    QCOMPARE(waitedMs, firstWait);
    QVERIFY(title->hasUnstoredValue());

    // Its retries come round again and again while the events go on, and
    // none of them waits either.
    const QList<QTimer*> timers = field->findChildren<QTimer*>();
    QTimer* retry = nullptr;
    for (QTimer* timer : timers)
        if (timer->isActive() && timer->interval() == UnstoredValue::retryIntervalMs)
            retry = timer;
    QVERIFY(retry);
    for (int round = 0; round < 3; ++round)
        QVERIFY(fx::waitForTimeout(retry));
    QCOMPARE(waitedMs, firstWait);
    QCOMPARE(stored(), before);
    QCOMPARE(boxTexts(env->modal), QStringList(2, lockedBox));

    // Once the lock goes, the next retry stores the whole text.
    QVERIFY2(holder.commit(), qPrintable(holder.lastError()));
    QVERIFY(fx::waitForTimeout(retry));
    QCOMPARE(stored(), fx::Rows{{typed}});
    QCOMPARE(textOf(field), typed);
    QVERIFY(fx::waitFor("the other field's store", [title] { return !title->hasUnstoredValue(); }));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("title"), idea).toString(), QStringLiteral("before!"));
    QCOMPARE(waitedMs, firstWait);
    QCOMPARE(boxes(env->modal).size(), 2);
    QCOMPARE(integrity(), QStringLiteral("ok"));
}

QTEST_MAIN(TestFullDisk)
#include "test_fulldisk.moc"

void TestFullDisk::answersWaitForTheWholeWayOut_data()
{
    // The Five Commandments hold an edit of the scene's caption (stored only
    // by Update!) and a text kept on a full disk; with "idea", the Idea tool,
    // opened first, holds an edit of the idea's what-if. The answers are
    // given in the order the questions come: the Idea window's, then the
    // kept text's, then the scene's. (A Save would meet the full disk; a
    // Save before a Cancel is tried where the disk has room, with the
    // record forms' own tests.)
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("idea");
    QTest::addColumn<QStringList>("answers");
    const auto row = [](const char* name, const char* way, bool idea, const QStringList& answers) {
        QTest::newRow(name) << QString::fromLatin1(way) << idea << answers;
    };
    row("close: Close anyway, then Cancel", "close", false, {"Close anyway", "Cancel"});
    row("close: Close anyway, then Discard", "close", false, {"Close anyway", "Discard"});
    row("close: Cancel at the kept text", "close", false, {"Cancel"});
    row("Quit: Discard, Close anyway, then Cancel", "Quit", true, {"Discard", "Close anyway", "Cancel"});
    row("Quit: Discard, then Cancel at the kept text", "Quit", true, {"Discard", "Cancel"});
    row("Quit: Discard, Close anyway, then Discard", "Quit", true, {"Discard", "Close anyway", "Discard"});
}

void TestFullDisk::answersWaitForTheWholeWayOut()
{
    QFETCH(QString, way);
    QFETCH(bool, idea);
    QFETCH(QStringList, answers);
    const bool quit = way == QLatin1String("Quit");
    const bool goes = !answers.contains(QStringLiteral("Cancel"));
    fx::setScene(scene, QStringLiteral("fcincitingincident"), QStringLiteral("Storm"));
    QPointer<wStart> start;
    if (quit)
        QVERIFY(start = windows.openStart());
    ctIdea* ideaPanel = nullptr;
    if (idea) {
        ideaPanel = windows.openPanel<wIdea, ctIdea>();
        QVERIFY(ideaPanel);
        QVERIFY(fx::clickRow(ideaPanel->ctLBIdeas1->lbIdea, other));
        fx::retype(ideaPanel->IdeaWhatIf, QStringLiteral("a keeper who sleeps"));
    }
    auto* w = windows.open<wFiveCommandments>();
    QVERIFY(w);
    ctFiveCommandments* p = w->ctFiveCommandments1;
    QVERIFY(fx::clickRow(p->ctScenes1->lbScenes, scene));
    fx::retype(p->ctSceneData1->caption, QStringLiteral("Landfall"));
    fx::showPage(p->tpFiveC, 1);
    FullDisk::failAt(1, FullDisk::Mode::UntilFreed);
    fx::typeAtEnd(p->fcincitingincident, QStringLiteral(" XY"));
    QVERIFY(FullDisk::failures() > 0);
    env->modal.clear();
    env->modal.allowAnyBoxes(true);
    for (const QString& answer : answers)
        env->modal.answers << (answer == QLatin1String("Close anyway") ? DialogButton::Action
                                                                       : fx::answerNamed(answer));
    QPointer<QWidget> window = w;
    QPointer<QWidget> ideaWindow = ideaPanel ? ideaPanel->window() : nullptr;

    if (quit)
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else
        window->close();

    // Asked in turn, each once; the first Cancel ends the questions.
    QStringList expected;
    if (idea)
        expected << QStringLiteral("Save the changes to this idea?");
    expected << QStringLiteral("A text you typed is not stored yet.")
             << QStringLiteral("Save the changes to this scene?");
    QCOMPARE(env->modal.messages(), expected.mid(0, answers.size()));
    const bool ideaSaved = answers.value(0) == QLatin1String("Save") && idea;
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("whatif"), other).toString(),
             ideaSaved ? QStringLiteral("a keeper who sleeps") : QStringLiteral("a keeper"));
    QCOMPARE(env->modal.quitCount, quit && goes ? 1 : 0);
    if (goes) {
        QVERIFY(!window || !window->isVisible());
        QCOMPARE(fx::cell(QStringLiteral("Scenes"), QStringLiteral("caption"), scene).toString(),
                 QStringLiteral("Arrival"));
        FullDisk::free();
        QTest::qWait(5 * UnstoredValue::retryIntervalMs);
        QCOMPARE(fx::cell(QStringLiteral("Scenes"), QStringLiteral("fcincitingincident"), scene).toString(),
                 QStringLiteral("Storm"));
        return;
    }
    // A Cancel anywhere: nothing of an earlier Discard or Close anyway has
    // happened. Every window stays, every form shows what it showed.
    QVERIFY(window && window->isVisible());
    QVERIFY(!start || start->isVisible());
    if (ideaPanel) {
        QVERIFY(ideaWindow && ideaWindow->isVisible());
        QCOMPARE(ideaPanel->IdeaWhatIf->toPlainText(), QStringLiteral("a keeper who sleeps"));
        QCOMPARE(ideaPanel->recordEdits()->edited(), !ideaSaved);
    }
    QCOMPARE(p->ctSceneData1->caption->text(), QStringLiteral("Landfall"));
    QVERIFY(p->ctSceneData1->recordEdits()->edited());
    QCOMPARE(p->fcincitingincident->text(), QStringLiteral("Storm XY"));
    QCOMPARE(fx::cell(QStringLiteral("Scenes"), QStringLiteral("caption"), scene).toString(),
             QStringLiteral("Arrival"));
    // The kept text is still kept: stored once there is room, and then
    // the next close asks only about the scene.
    FullDisk::free();
    QTRY_COMPARE(fx::cell(QStringLiteral("Scenes"), QStringLiteral("fcincitingincident"), scene).toString(),
                 QStringLiteral("Storm XY"));
    env->modal.clear();
    env->modal.answers << fx::answerNamed(QStringLiteral("Discard"));
    QVERIFY(window->close());
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Save the changes to this scene?")});
    QCOMPARE(integrity(), QStringLiteral("ok"));
}
