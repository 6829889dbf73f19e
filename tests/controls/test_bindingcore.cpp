// The binding core that every bound kind shares: load, write, write failure,
// a row that is gone, no row (no input), a change by program, following the
// state object, and other controls of the same column following a write.
// One table of cases runs over the four kinds that write.

#include "boundsql.h"
#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "testenv.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {

// One bound kind: how it is made, how the writer changes it, what it shows,
// whether it takes input, and a value the program puts in.
struct Kind {
    QString column;
    std::function<QWidget*(QWidget*)> make;
    std::function<void(QWidget*)> edit; // the writer's change
    QVariant edited;                    // what that change stores (for a row holding `stored`)
    std::function<QVariant(QWidget*)> shown;
    std::function<bool(QWidget*)> takesInput;
    std::function<void(QWidget*)> setByProgram;
};

QVariant textOf(QWidget* w)
{
    if (auto* f = qobject_cast<vlmTextfield*>(w))
        return f->text();
    return qobject_cast<vlmTextArea*>(w)->Value();
}

Kind kind(const QString& name)
{
    if (name == QLatin1String("text field"))
        return {QStringLiteral("title"),
                [](QWidget* p) { return new vlmTextfield(QStringLiteral("title"), QStringLiteral("Idea"), p); },
                [](QWidget* w) {
                    auto* f = qobject_cast<QLineEdit*>(w);
                    f->setFocus();
                    f->end(false);
                    QTest::keyClicks(f, QStringLiteral("!"));
                },
                QStringLiteral("stored!"),
                textOf,
                [](QWidget* w) { return !qobject_cast<QLineEdit*>(w)->isReadOnly(); },
                [](QWidget* w) {
                    auto* f = qobject_cast<vlmTextfield*>(w);
                    f->displayData = true;
                    f->setText(QStringLiteral("by program"));
                }};
    if (name == QLatin1String("text area"))
        return {QStringLiteral("storyPassion"),
                [](QWidget* p) {
                    return new vlmTextArea(QStringLiteral("storyPassion"), QStringLiteral("Idea"),
                                           QStringLiteral("hint"), p);
                },
                [](QWidget* w) {
                    auto* a = qobject_cast<vlmTextArea*>(w);
                    a->setFocus();
                    a->moveCursor(QTextCursor::End);
                    QTest::keyClicks(a, QStringLiteral("!"));
                },
                QStringLiteral("stored!"),
                textOf,
                [](QWidget* w) { return !qobject_cast<QPlainTextEdit*>(w)->isReadOnly(); },
                [](QWidget* w) {
                    auto* a = qobject_cast<vlmTextArea*>(w);
                    a->displayData = true;
                    a->setPlainText(QStringLiteral("by program"));
                }};
    if (name == QLatin1String("radio group"))
        return {QStringLiteral("popProtagonistOrigin"),
                [](QWidget* p) {
                    return new vlmRadioGroup(QStringLiteral("popProtagonistOrigin"), QStringLiteral("Idea"),
                                             {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")},
                                             Qt::Vertical, p);
                },
                [](QWidget* w) { fx::clickRadio(qobject_cast<vlmRadioGroup*>(w)->button(2)); },
                2,
                [](QWidget* w) { return QVariant(qobject_cast<vlmRadioGroup*>(w)->SelectedIndex()); },
                [](QWidget* w) { return w->isEnabled(); },
                [](QWidget* w) {
                    auto* g = qobject_cast<vlmRadioGroup*>(w);
                    g->displayData = true;
                    g->setSelectedIndex(0);
                }};
    return {QStringLiteral("povIDPerson"),
            [](QWidget* p) {
                auto* pop = new vlmPopup(
                    QStringLiteral("povIDPerson"), QStringLiteral("Idea"),
                    {QStringLiteral("-- Please select --"), QStringLiteral("one"), QStringLiteral("two")}, p);
                pop->Event_Opening();
                return pop;
            },
            [](QWidget* w) {
                auto* pop = qobject_cast<QComboBox*>(w);
                pop->setFocus();
                QTest::keyClick(pop, pop->currentIndex() == 2 ? Qt::Key_Up : Qt::Key_Down);
            },
            2,
            [](QWidget* w) {
                return QVariant(qobject_cast<vlmPopup*>(w)->RowTag(qobject_cast<vlmPopup*>(w)->currentIndex()));
            },
            [](QWidget* w) { return w->isEnabled(); },
            [](QWidget* w) {
                auto* pop = qobject_cast<vlmPopup*>(w);
                pop->displayData = true;
                pop->setCurrentIndex(0);
                pop->displayData = false;
            }};
}

void load(QWidget* w)
{
    if (auto* f = qobject_cast<vlmTextfield*>(w))
        f->dbDisplayData();
    else if (auto* a = qobject_cast<vlmTextArea*>(w))
        a->dbDisplayData();
    else if (auto* g = qobject_cast<vlmRadioGroup*>(w))
        g->dbDisplayData();
    else if (auto* p = qobject_cast<vlmPopup*>(w))
        p->dbDisplayData();
}

} // namespace

class TestBindingCore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kinds_data();
    void kinds();

private:
    std::unique_ptr<TestEnv> env;
    qint64 a = 0, b = 0;
};

void TestBindingCore::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    a = fx::addIdea(QStringLiteral("A"), true);
    b = fx::addIdea(QStringLiteral("B"));
    // Each row holds the value the writer's change leads from.
    for (const qint64 id : {a, b}) {
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("title"), id, QStringLiteral("stored"));
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("storyPassion"), id, QStringLiteral("stored"));
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("popProtagonistOrigin"), id, 1);
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("povIDPerson"), id, 1);
    }
    fx::renewState();
    env->modal.clear();
}

void TestBindingCore::cleanup()
{
    env.reset();
}

void TestBindingCore::kinds_data()
{
    QTest::addColumn<QString>("name");
    for (const char* k : {"text field", "text area", "radio group", "popup"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TestBindingCore::kinds()
{
    QFETCH(QString, name);
    const Kind k = kind(name);
    const QString table = QStringLiteral("Idea");
    QWidget host;
    auto* box = new QVBoxLayout(&host);
    QWidget* w = k.make(&host);
    box->addWidget(w);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* bound = dynamic_cast<BoundField*>(w);
    QVERIFY(bound);

    // Load: the row's value, nothing written, input taken.
    fx::Writes writes;
    load(w);
    QCOMPARE(bound->boundRowId(), a);
    QVERIFY(k.takesInput(w));
    QCOMPARE(writes.count(), 0u);

    // Another control showing the same column of the same row (another
    // window) and one showing the other row.
    QWidget* twin = k.make(&host);
    QWidget* other = k.make(&host);
    dynamic_cast<BoundField*>(other)->rowSource = [this] { return b; };
    load(twin);
    load(other);
    const QVariant otherShown = k.shown(other);

    // The writer's change goes to the loaded row, once.
    k.edit(w);
    QCOMPARE(writes.count(), 1u);
    QCOMPARE(fx::cell(table, k.column, a), k.edited);
    // The twin shows the stored value at once and wrote nothing; the other row's control stays.
    QCOMPARE(k.shown(twin), k.edited);
    QCOMPARE(k.shown(other), otherShown);
    delete twin;
    delete other;
    fx::setCell(table, k.column, a, fx::cell(table, k.column, b));
    load(w);

    // A change by program is not written.
    const quint64 before = writes.count();
    k.setByProgram(w);
    QCOMPARE(writes.count(), before);

    // Another window makes B current: the control follows and writes B.
    load(w);
    const QVariant aBefore = fx::cell(table, k.column, a);
    QVERIFY(Globals::vlm->dbUdateCurrentProject(b));
    Globals::ReloadVlm();
    QCOMPARE(bound->boundRowId(), b);
    k.edit(w);
    QCOMPARE(fx::cell(table, k.column, b), k.edited);
    QCOMPARE(fx::cell(table, k.column, a), aBefore);

    // A failed write says so with the engine's reason; the control stays bound.
    fx::setCell(table, k.column, b, fx::cell(table, k.column, a));
    load(w);
    fx::blockUpdates(table);
    env->modal.expectBoxes(1);
    k.edit(w);
    fx::unblockUpdates(table);
    QVERIFY(env->modal.messages().contains(QStringLiteral("DB Error: blocked")));
    QCOMPARE(bound->boundRowId(), b);
    env->modal.clear();
    // The change left unstored is stored before a load could replace it.
    load(w);
    QCOMPARE(fx::cell(table, k.column, b), k.edited);

    // The row is deleted elsewhere: the next change says so once, and the
    // control takes no more input.
    fx::setCell(table, k.column, b, fx::cell(table, k.column, a));
    load(w);
    QSignalSpy vanished(Globals::events(), &GlobalsEvents::rowVanished);
    QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM Idea WHERE id=?"), {b}));
    env->modal.expectBoxes(1);
    k.edit(w);
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("DB Error: ") + BoundSql::rowVanishedText()});
    QCOMPARE(vanished.count(), 1);
    QCOMPARE(bound->boundRowId(), 0);
    QVERIFY(!k.takesInput(w));
    const quint64 afterGone = writes.count();
    k.edit(w);
    QCOMPARE(writes.count(), afterGone);
    QCOMPARE(env->modal.messages().size(), 1);

    // No current project: nothing loaded, no input.
    QVERIFY(Globals::vlm->dbUdateCurrentProject(0));
    Globals::ReloadVlm();
    load(w);
    QVERIFY(!k.takesInput(w));
    k.edit(w);
    QCOMPARE(writes.count(), afterGone);
}

QTEST_MAIN(TestBindingCore)
#include "test_bindingcore.moc"
