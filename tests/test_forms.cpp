// What every window and dialog of the program promises the writer, checked
// over all of them: each label has the room its text needs, every one-line
// field takes text of any length, so a long paste is stored whole, no text
// area or list cuts a line or a row, and each has a title.

#include "ctfoolscap.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "database.h"
#include "dictionaryitem.h"
#include "dlgchoosegenre.h"
#include "dlgchooseidea.h"
#include "dlgdictedit.h"
#include "dlggenresub.h"
#include "dlgtppc.h"
#include "enlargedtext.h"
#include "globals.h"
#include "printpreview.h"
#include "registertools.h"
#include "registry.h"
#include "relaywidgets.h"
#include "toolfixture.h"
#include "vlmtextfield.h"
#include "wfoolscap.h"
#include "widea.h"
#include "wsearch.h"
#include "wsearchresults.h"
#include "wstart.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Labels whose text does not fit them: "name 'text' needs WxH in WxH".
QStringList overflowingLabels(QWidget* root)
{
    QStringList out;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        // A wrapping label needs its lines' height at its own width; any
        // other needs its one line.
        const QSize need = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                             : label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height())
            out << QStringLiteral("%1 '%2' needs %3x%4 in %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(need.width())
                       .arg(need.height())
                       .arg(label->width())
                       .arg(label->height());
    }
    return out;
}

// One-line fields that would cut a longer text.
QStringList limitedFields(QWidget* root)
{
    QStringList out;
    for (QLineEdit* field : root->findChildren<QLineEdit*>())
        if (field->maxLength() < 1000000)
            out << field->objectName() + QLatin1Char('/') + QString::number(field->maxLength());
    return out;
}

// Lets the program finish laying out what it has just shown or resized.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QString pathOf(const QWidget* w)
{
    QStringList names;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(p->objectName());
    return names.join(QLatin1Char('/'));
}

// Shown text areas whose bottom edge cuts a line of the area's own layout.
QStringList cutLines(QWidget* root)
{
    QStringList out;
    for (QPlainTextEdit* area : root->findChildren<QPlainTextEdit*>()) {
        if (!area->isVisible() || area->window() != root->window())
            continue;
        const QString cut = fx::cutLine(area);
        if (!cut.isEmpty())
            out << QStringLiteral("%1 cuts the line %2").arg(pathOf(area), cut);
    }
    return out;
}

// Shown lists that cut a row, or show fewer than four while they hold four
// or more.
QStringList cutRows(QWidget* root)
{
    QStringList out;
    for (QAbstractItemView* list : root->findChildren<QAbstractItemView*>()) {
        if (!list->isVisible() || list->window() != root->window() || qobject_cast<QHeaderView*>(list))
            continue;
        const int rows = list->model()->rowCount(list->rootIndex());
        if (rows == 0)
            continue;
        const int row = list->sizeHintForRow(0);
        const int shown = list->viewport()->height();
        if (shown % row != 0 || (rows >= 4 && shown / row < 4))
            out << QStringLiteral("%1 shows %2 rows of %3 (of %4)")
                       .arg(pathOf(list))
                       .arg(double(shown) / row, 0, 'f', 2)
                       .arg(row)
                       .arg(rows);
    }
    return out;
}

// Gives every list at least five rows, copies of its first or plain ones,
// so that each shows what it does once it is full.
void fillLists(QWidget* root)
{
    for (QTreeWidget* tree : root->findChildren<QTreeWidget*>()) {
        const QSignalBlocker quiet(tree);
        while (tree->topLevelItemCount() < 5)
            tree->addTopLevelItem(tree->topLevelItemCount() ? tree->topLevelItem(0)->clone()
                                                            : new QTreeWidgetItem({QStringLiteral("row")}));
    }
    for (QListWidget* list : root->findChildren<QListWidget*>()) {
        const QSignalBlocker quiet(list);
        while (list->count() < 5)
            list->addItem(list->count() ? list->item(0)->clone() : new QListWidgetItem(QStringLiteral("row")));
    }
}

// Shows the tab page that holds the widget, in every tab panel around it.
void reveal(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(p);
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w)) {
                const QSignalBlocker quiet(tabs);
                tabs->setCurrentIndex(i);
            }
    }
}

// With VLM_FORM_PICTURES set to a folder, each state checked is also saved
// there as a picture (name: the form, the page), to be looked at by eye.
void savePicture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VLM_FORM_PICTURES");
    if (folder.isEmpty())
        return;
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    w->grab().save(QDir(folder).filePath(file + QStringLiteral(".png")));
}

// Cut lines and rows of the window as it stands and on every page of every
// tab panel; the tab panels' own handlers stay out of it.
QStringList cutLinesAndRowsOnEveryPage(QWidget* w, const QString& name)
{
    QStringList out;
    const auto check = [&](const QString& where) {
        settle();
        for (const QString& fault : cutLines(w) + cutRows(w))
            out << where + fault;
        savePicture(w, name + QLatin1Char(' ') + where);
    };
    check(QString());
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        if (tabs->window() != w->window())
            continue;
        reveal(tabs);
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(i);
            check(QStringLiteral("page '%1': ").arg(tabs->tabText(i)));
        }
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(shown);
    }
    return out;
}

// The windows and dialogs of the program, each built and shown in the state
// that shows its longest texts.
struct Form {
    QString name;
    std::function<QWidget*()> open;
};

template <typename T> T* shown(T* w)
{
    w->show();
    return w;
}

// The sub-genre dialog as the Genre panel opens it, on the sub-genre whose
// explanation line is the longest, or under the longest genre caption.
QWidget* subGenreDialog(const QString& longest)
{
    const QVariantMap row = fx::db().selectRow(
        QStringLiteral("SELECT g.id AS genre, g.caption AS caption, s.id AS sub FROM ContentGenreSub s "
                       "JOIN ContentGenre g ON g.id = s.ContentGenre_id ORDER BY length(%1) DESC, s.id LIMIT 1")
            .arg(longest));
    if (row.isEmpty())
        return nullptr;
    auto* d = new dlgGenreSub;
    d->lblCaption->setText(QStringLiteral("Sub genre for '") + row.value(QStringLiteral("caption")).toString() +
                           QStringLiteral("'"));
    d->idGenre = row.value(QStringLiteral("genre")).toLongLong();
    d->setIdSubGenre(row.value(QStringLiteral("sub")).toLongLong());
    return shown(d);
}

QList<Form> everyForm(qint64 idea, qint64 tppc)
{
    QList<Form> forms = {
        {QStringLiteral("wStart"), [] { return shown(new wStart); }},
        {QStringLiteral("wStart searching"),
         [] {
             auto* w = shown(new wStart);
             // The drop-down list of hits under the search field.
             QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("sfDictionary")), QStringLiteral("e"));
             return static_cast<QWidget*>(w);
         }},
        {QStringLiteral("wIdea with an idea"),
         [idea] {
             auto* w = qobject_cast<wIdea*>(Registry::tool(QStringLiteral("wIdea"))->factory());
             w->show();
             QTreeWidget* list = w->ctIdea1->ctLBIdeas1->lbIdea;
             for (int i = 0; i < list->topLevelItemCount(); ++i)
                 if (list->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == idea)
                     list->setCurrentItem(list->topLevelItem(i));
             return static_cast<QWidget*>(w);
         }},
        {QStringLiteral("wSearch"),
         [] {
             const qint64 entry =
                 fx::value(QStringLiteral("SELECT id FROM Dictionary WHERE fldName='Q1FC'")).toLongLong();
             return static_cast<QWidget*>(Registry::dictionary()->openEntry(QStringLiteral("db@%1").arg(entry)));
         }},
        {QStringLiteral("wSearchResults"),
         [] { return Registry::dictionary()->showSearchResults(QStringLiteral("a")); }},
        {QStringLiteral("dlgDictEdit new entry"),
         [] {
             auto* d = new dlgDictEdit;
             d->setFld(dlgDictEdit::NewEntryKey());
             return shown(d);
         }},
        {QStringLiteral("dlgDictEdit built-in entry"),
         [] {
             auto* d = new dlgDictEdit;
             d->setFld(QStringLiteral("Q1FC"));
             return shown(d);
         }},
        {QStringLiteral("wPrint"), [] { return shown(new wPrint); }},
        {QStringLiteral("wPrintMac"), [] { return shown(new wPrintMac); }},
        {QStringLiteral("dlgChooseIdea"), [] { return shown(new dlgChooseIdea); }},
        {QStringLiteral("dlgGenTxtFld"), [] { return shown(new dlgGenTxtFld); }},
        {QStringLiteral("dlgTextareaEnlarged"), [] { return shown(new dlgTextareaEnlarged); }},
        {QStringLiteral("dlgGenreSub longest explanation"),
         [] {
             return subGenreDialog(QStringLiteral("IFNULL(s.category, '') || s.subgenre || IFNULL(s.alias, '') || "
                                                  "IFNULL(s.explanation, '') || IFNULL(s.example, '')"));
         }},
        {QStringLiteral("dlgGenreSub longest genre"), [] { return subGenreDialog(QStringLiteral("g.caption")); }},
        {QStringLiteral("dlgPC"), [tppc] { return shown(new dlgPC(tppc)); }},
        {QStringLiteral("dlgTP"), [tppc] { return shown(new dlgTP(tppc)); }},
    };
    for (int mode : {1, 2})
        forms << Form{QStringLiteral("dlgChooseGenre mode %1").arg(mode), [mode] {
                          auto* d = new dlgChooseGenre;
                          d->setWhat(mode);
                          return shown(d);
                      }};
    for (const ToolEntry& tool : Registry::tools())
        forms << Form{tool.key, [tool] { return shown(tool.factory()); }};
    return forms;
}

// Pastes a text into a one-line field with the writer's keys.
void paste(QLineEdit* field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void labelsHaveRoomForTheirText();
    void textAreasAndListsShowWholeLines();
    void everyWindowHasATitle();
    void oneLineFieldsTakeAnyLength();
    void pasteIsStoredWhole_data();
    void pasteIsStoredWhole();
    void filledFieldsShowTheStart_data();
    void filledFieldsShowTheStart();

private:
    std::unique_ptr<TestEnv> env;
    qint64 idea = 0;
    qint64 tppc = 0; // a turning point of a scene of the idea
};

void TestForms::initTestCase()
{
    registerAllTools();
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    idea = fx::insertIdea(QStringLiteral("A story"));
    fx::makeCurrent(idea);
    const qint64 scene = fx::addScene(idea, 1, 1, QStringLiteral("A scene"), 0);
    tppc = fx::addRow(QStringLiteral("TPPC"), QStringLiteral("Scenes_id"), scene);
}

void TestForms::cleanup()
{
    env->modal.clear();
}

void TestForms::labelsHaveRoomForTheirText()
{
    QStringList faults;
    for (const Form& form : everyForm(idea, tppc)) {
        const std::unique_ptr<QWidget> w(form.open());
        QVERIFY2(w, qPrintable(form.name));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (const QString& fault : overflowingLabels(w.get()))
            faults << form.name + QStringLiteral(": ") + fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestForms::textAreasAndListsShowWholeLines()
{
    // Lists with rows: scenes with turning points, example scenes with
    // tropes, avatars.
    for (int i = 0; i < 6; ++i) {
        VLM_CHECK(fx::db().exec(QStringLiteral("INSERT INTO Scenes (Idea_id, caption, Quadrants_id, "
                                               "FiveCommandments_id) VALUES (?, ?, 1, ?)"),
                                {idea, QStringLiteral("Scene %1").arg(i), i % 5 + 1}));
        VLM_CHECK(fx::db().exec(QStringLiteral("INSERT INTO TropeScenes (scene, source) VALUES (?, 'A book')"),
                                {QStringLiteral("Example %1").arg(i)}));
        VLM_CHECK(fx::db().exec(QStringLiteral("INSERT INTO Avatar (Idea_id, AvatarName) VALUES (?, ?)"),
                                {idea, QStringLiteral("Avatar %1").arg(i)}));
    }
    // A what-if in a script that another font draws in taller lines, where
    // one is installed: the idea's summary shows whole lines of it too.
    const QString taller = fx::tallerScript(QPlainTextEdit().document()->defaultFont());
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("whatif"), idea,
                QStringLiteral("What if %1 met %1 and %1 after %1 in %1 on %1?").arg(taller));
    fx::renewState();
    const qint64 scene = fx::value(QStringLiteral("SELECT MIN(id) FROM Scenes")).toLongLong();
    const qint64 example = fx::value(QStringLiteral("SELECT MIN(id) FROM TropeScenes")).toLongLong();
    for (int i = 1; i <= 6; ++i) {
        VLM_CHECK(
            fx::db().exec(QStringLiteral("INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory) VALUES (?, ?, 1)"),
                          {scene, QStringLiteral("Event %1").arg(i)}));
        VLM_CHECK(fx::db().exec(QStringLiteral("INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, "
                                               "outcomeybna) VALUES (?, ?, ?, 'it works', 0)"),
                                {example, i, QStringLiteral("Trope %1").arg(i)}));
    }

    QStringList faults;
    for (const Form& form : everyForm(idea, tppc)) {
        const std::unique_ptr<QWidget> w(form.open());
        QVERIFY2(w, qPrintable(form.name));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A chosen scene or avatar fills the lists of its parts.
        for (QTreeWidget* list : w->findChildren<QTreeWidget*>())
            if ((list->objectName() == QLatin1String("lbScenes") || list->objectName() == QLatin1String("lbAvatar")) &&
                list->topLevelItemCount() > 0)
                list->setCurrentItem(list->topLevelItem(0));
        fillLists(w.get());
        for (const QString& fault : cutLinesAndRowsOnEveryPage(w.get(), form.name))
            faults << form.name + QStringLiteral(": ") + fault;
        // Enlarged by the writer, by odd amounts.
        w->resize(w->width() + 157, w->height() + 231);
        for (const QString& fault : cutLinesAndRowsOnEveryPage(w.get(), form.name + QStringLiteral(" enlarged")))
            faults << form.name + QStringLiteral(" enlarged: ") + fault;
    }
    env->modal.clear();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestForms::everyWindowHasATitle()
{
    QStringList untitled;
    for (const Form& form : everyForm(idea, tppc)) {
        const std::unique_ptr<QWidget> w(form.open());
        QVERIFY2(w, qPrintable(form.name));
        const QString title = w->windowTitle();
        if (title.trimmed().isEmpty() || title == QLatin1String("Untitled"))
            untitled << form.name;
    }
    QVERIFY2(untitled.isEmpty(), qPrintable(untitled.join(QLatin1Char(' '))));
}

void TestForms::oneLineFieldsTakeAnyLength()
{
    QStringList faults;
    for (const Form& form : everyForm(idea, tppc)) {
        const std::unique_ptr<QWidget> w(form.open());
        QVERIFY2(w, qPrintable(form.name));
        for (const QString& fault : limitedFields(w.get()))
            faults << form.name + QStringLiteral(": ") + fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestForms::pasteIsStoredWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("Idea title") << QStringLiteral("IdeaWorkingTitle");
    QTest::newRow("Foolscap plan caption") << QStringLiteral("FCFC7");
    QTest::newRow("bound one-line field") << QStringLiteral("vlmTextfield");
    QTest::newRow("dictionary entry caption") << QStringLiteral("txtCaption");
    QTest::newRow("text-entry dialog") << QStringLiteral("txtInput");
}

void TestForms::pasteIsStoredWhole()
{
    QFETCH(QString, field);
    // Far beyond Qt's default limit of 32,767 characters, and no round number of it.
    QString text;
    for (int i = 0; text.size() < 100000; ++i)
        text += QStringLiteral("Line %1 of a long pasted chapter. ").arg(i);
    text.truncate(100000);

    if (field == QLatin1String("IdeaWorkingTitle")) {
        ToolWindowFixture w(QStringLiteral("wIdea"));
        ctIdea* p = w.as<wIdea>()->ctIdea1;
        fx::retype(p->IdeaWhatIf, QStringLiteral("a long title"));
        paste(p->IdeaWorkingTitle, text);
        fx::click(p->btnAction);
        QCOMPARE(fx::value(QStringLiteral("SELECT title FROM Idea WHERE whatif='a long title'")).toString(), text);
    } else if (field == QLatin1String("FCFC7")) {
        ToolWindowFixture w(QStringLiteral("wFoolscap"));
        paste(w.as<wFoolscap>()->fc->FCFC[7], text);
        QCOMPARE(fx::value(QStringLiteral("SELECT caption FROM Scenes WHERE Idea_id=? AND Quadrants_id=2 AND "
                                          "FiveCommandments_id=3 AND isFoolscap=1"),
                           {idea})
                     .toString(),
                 text);
    } else if (field == QLatin1String("vlmTextfield")) {
        vlmTextfield bound(QStringLiteral("storyTheme"), QStringLiteral("Idea"));
        bound.vlmIDFldName = QStringLiteral("id");
        bound.show();
        bound.dbDisplayData();
        paste(&bound, text);
        QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("storyTheme"), idea).toString(), text);
    } else if (field == QLatin1String("txtCaption")) {
        dlgDictEdit editor;
        editor.setFld(dlgDictEdit::NewEntryKey());
        editor.show();
        QTest::keyClicks(editor.txtFldName, QStringLiteral("LongEntry"));
        QTest::keyClicks(editor.taContent, QStringLiteral("<p>long</p>"));
        paste(editor.txtCaption, text);
        fx::click(editor.btnDBAction);
        const QueryResult r = Globals::dbu->select(QStringLiteral("SELECT caption FROM Dictionary WHERE fldName=?"),
                                                   {QStringLiteral("LongEntry")});
        QCOMPARE(r.text(0, QStringLiteral("caption")), text);
    } else {
        dlgGenTxtFld dialog;
        dialog.show();
        paste(dialog.txtInput, text);
        QCOMPARE(dialog.txtInput->text(), text);
    }
    QVERIFY2(env->modal.messages().isEmpty(), qPrintable(env->modal.messages().join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestForms)
#include "test_forms.moc"

void TestForms::filledFieldsShowTheStart_data()
{
    // A window, a one-line field in it, and the statement that gives the
    // field's row a long text (parameters: the text, the idea).
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("fill");
    QTest::newRow("idea title") << "wIdea with an idea"
                                << "IdeaWorkingTitle"
                                << "UPDATE Idea SET title=? WHERE id=?";
    QTest::newRow("bound field of a scene") << "wFiveCommandments"
                                            << "fcincitingincident"
                                            << "UPDATE Scenes SET fcincitingincident=? WHERE Idea_id=?";
    QTest::newRow("foolscap plan cell")
        << "wFoolscap"
        << "FCFC0"
        << "INSERT INTO Scenes (caption, Idea_id, Quadrants_id, FiveCommandments_id, isFoolscap) VALUES (?, ?, 1, 1, 1)";
    QTest::newRow("tropes scene") << "wTropes"
                                  << "scene"
                                  << "INSERT INTO TropeScenes (scene, source, Sources_id, place) SELECT ?, 'A book', "
                                     "1, 'ch. 1' FROM Idea WHERE id=?";
    QTest::newRow("avatar name") << "wAvatarDevelopment"
                                 << "AvatarName"
                                 << "INSERT INTO Avatar (AvatarName, Idea_id) VALUES (?, ?)";
}

void TestForms::filledFieldsShowTheStart()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, fill);
    // First in every list that sorts by it.
    QString text = QStringLiteral("A beginning the writer reads first,");
    while (text.size() < 400)
        text += QStringLiteral(" and then more of it");
    VLM_CHECK(fx::db().exec(fill, {text, idea}));

    for (const Form& f : everyForm(idea, tppc)) {
        if (f.name != form)
            continue;
        const std::unique_ptr<QWidget> w(f.open());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A chosen scene or avatar fills the fields of its row: the row that
        // shows the text, else the first.
        for (QTreeWidget* list : w->findChildren<QTreeWidget*>()) {
            if ((list->objectName() != QLatin1String("lbScenes") && list->objectName() != QLatin1String("lbAvatar")) ||
                list->topLevelItemCount() == 0)
                continue;
            const QList<QTreeWidgetItem*> showing = list->findItems(text, Qt::MatchExactly);
            list->setCurrentItem(showing.isEmpty() ? list->topLevelItem(0) : showing.first());
        }
        settle();
        auto* shown = w->findChild<QLineEdit*>(field);
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
        QCOMPARE(shown->cursorPosition(), 0);
        env->modal.clear();
        return;
    }
    QFAIL("no such form");
}
