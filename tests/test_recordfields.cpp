// Every field that a record form's Add!/Update! stores, typed alone, then
// every way out of the form: the Idea plot form, the scene data form (Five
// Commandments, and once in Scene Event Synthesis), the turning-point
// editor's Add state, the Tropes scene and trope forms, the avatar record
// and the avatar's archetype choice. A field that the form's edits leave out
// is never asked about; one that the button leaves out is asked about and
// not stored. For a stored record answered Save, exactly the field's column
// changes; for a new record answered Discard, nothing is stored and the form
// lets go of the text once the way out went ahead. Unchanged forms ask
// nothing on any way out.

#include "ctavatar.h"
#include "ctavatararchetypes.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "ctscenedata.h"
#include "ctsceneeventsynthesis.h"
#include "ctscenes.h"
#include "cttropes.h"
#include "database.h"
#include "enlargedtext.h"
#include "globals.h"
#include "radiogroup.h"
#include "recordedits.h"
#include "registertools.h"
#include "relaywidgets.h"
#include "reorderlist.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmtextfield.h"
#include "wavatardevelopment.h"
#include "wfivecommandments.h"
#include "widea.h"
#include "wsceneeventsynthesis.h"
#include "wtropes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace fx;

namespace {

const QString kClose = QStringLiteral("window closed");
const QString kChoice = QStringLiteral("another record chosen");
const QString kSwitch = QStringLiteral("project switched");
const QString kSwitched = QStringLiteral("Current project has been changed.");

// One field that a form's button stores.
struct Field {
    enum class For { Both, NewRecord, StoredRecord };

    QString name;
    QString column;
    // What the column holds once the field is stored.
    QVariant typed;
    // The writer's keys and clicks on the field's widget.
    std::function<void()> change;
    // The form shows what was typed.
    std::function<bool()> shows;
    For records = For::Both;
    // Written to its row as typed (a stored trope's features): no edit of
    // the form, nothing to ask about.
    bool writtenAsTyped = false;
};

Field lineField(const QString& name, const QString& column, const QString& typed,
                const std::function<QLineEdit*()>& widget)
{
    return {name, column, typed, [=] { retype(widget(), typed); }, [=] { return widget()->text() == typed; }};
}

Field textField(const QString& name, const QString& column, const QString& typed,
                const std::function<QPlainTextEdit*()>& widget)
{
    return {name, column, typed, [=] { retype(widget(), typed); }, [=] { return widget()->toPlainText() == typed; }};
}

// A popup's row picked with the mouse; the column holds the row's tag.
Field popupField(const QString& name, const QString& column, int row, qint64 tag,
                 const std::function<QComboBox*()>& widget)
{
    return {name, column, tag, [=] { pickRow(widget(), row); }, [=] { return widget()->currentIndex() == row; }};
}

Field radioField(const QString& name, const QString& column, int index, qint64 stored,
                 const std::function<RadioGroup*()>& widget)
{
    return {name, column, stored, [=] { clickRadio(widget()->button(index)); },
            [=] { return widget()->SelectedIndex() == index; }};
}

Field boxField(const QString& name, const QString& column, const std::function<QCheckBox*()>& widget)
{
    return {name, column, 1, [=] { clickBox(widget()); }, [=] { return widget()->isChecked(); }};
}

// A record form as the test drives it: its fixture rows and window, a
// stored record or the form for a new one, another record in its list.
class RecordForm {
public:
    virtual ~RecordForm() = default;
    // As the question names it: "Save the changes to this <record>?".
    virtual QString record() const = 0;
    virtual QString table() const = 0;
    // Columns the button sets by itself (a time stamp).
    virtual QStringList ownColumns() const { return {}; }
    virtual bool followsProject() const { return false; }
    virtual bool hasStoredRecord() const { return true; }
    virtual QList<Field> fields() = 0;
    // The fixture rows and the window; false when it did not open.
    virtual bool open(ToolWindowFixture& windows) = 0;
    // Each sets `another`, the record the form's list offers in its place.
    virtual void showStored() = 0;
    virtual void showNew() = 0;
    virtual RecordEdits* edits() const = 0;
    // The record the form shows; 0 for a new one.
    virtual qint64 shown() const = 0;
    // The table row that holds the record shown.
    virtual qint64 rowOf(qint64 record) const { return record; }
    virtual void chooseAnother() = 0;
    virtual ToolPanel* panel() const = 0;
    // The project chooser of the form's window picks the other project.
    void switchProject() const { pickRow(panel()->chooser()->popIdea, QStringLiteral("Beta")); }

    RecordingModal* modal = nullptr;
    qint64 another = 0;
    // The current project and the other one, for the forms that follow it.
    qint64 alpha = 0, beta = 0;

protected:
    // Two projects, the first current.
    void addProjects()
    {
        alpha = addIdea(QStringLiteral("Alpha"), true, QStringLiteral("what if Alpha"));
        beta = addIdea(QStringLiteral("Beta"), false, QStringLiteral("what if Beta"));
        renewState();
    }
};

// ---- Idea -------------------------------------------------------------------

class IdeaForm : public RecordForm {
public:
    QString record() const override { return QStringLiteral("idea"); }
    QString table() const override { return QStringLiteral("Idea"); }
    QStringList ownColumns() const override { return {QStringLiteral("modified")}; }
    QList<Field> fields() override
    {
        return {textField("what-if", "whatif", "a chain holds", [this] { return p->IdeaWhatIf; }),
                textField("inciting incident", "incitingincident", "a rogue wave",
                          [this] { return p->IdeaIncitingIncident; }),
                textField("protagonist", "protagonist", "to let go", [this] { return p->IdeaProtagonist; }),
                lineField("title", "title", "Anchorage", [this] { return p->IdeaWorkingTitle; }),
                boxField("current project", "currentproject", [this] { return p->IdeaCurrentProject; })};
    }
    bool open(ToolWindowFixture& windows) override
    {
        anchor = addIdea(QStringLiteral("Anchor"), false, QStringLiteral("a chain breaks"));
        beacon = addIdea(QStringLiteral("Beacon"), false, QStringLiteral("the light goes out"));
        p = windows.openPanel<wIdea, ctIdea>();
        return p;
    }
    void showStored() override
    {
        clickRow(list(), anchor);
        another = beacon;
    }
    void showNew() override { another = anchor; }
    RecordEdits* edits() const override { return p->recordEdits(); }
    qint64 shown() const override { return p->idIdea; }
    void chooseAnother() override { clickRow(list(), another); }
    ToolPanel* panel() const override { return p; }

private:
    QTreeWidget* list() const { return p->ctLBIdeas1->lbIdea; }

    ctIdea* p = nullptr;
    qint64 anchor = 0, beacon = 0;
};

// ---- Scenes -----------------------------------------------------------------

// Two projects; the first with a scene to show and another one, each alone
// in its plan cell.
class ScenesFixture : public RecordForm {
public:
    bool followsProject() const override { return true; }
    ToolPanel* panel() const override { return p; }

protected:
    bool openHost(ToolWindowFixture& windows, bool synthesis)
    {
        addProjects();
        hook = addScene(alpha, 1, 5, QStringLiteral("Hook climax"), 0);
        turn = addScene(alpha, 1, 2, QStringLiteral("Old turn"), 0);
        addScene(beta, 1, 2, QStringLiteral("Beta turn"), 1);
        if (synthesis)
            p = windows.openPanel<wSceneEventSynthesis, ctSceneEventSynthesis>();
        else
            p = windows.openPanel<wFiveCommandments, ctFiveCommandments>();
        return p;
    }
    QTreeWidget* scenes() const { return p->ctScenes1->lbScenes; }

    ctScenePanel* p = nullptr;
    qint64 hook = 0, turn = 0;
};

class SceneDataForm : public ScenesFixture {
public:
    explicit SceneDataForm(bool synthesis) : m_synthesis(synthesis) {}
    QString record() const override { return QStringLiteral("scene"); }
    QString table() const override { return QStringLiteral("Scenes"); }
    // The Scene Event Synthesis stores the formula model it shows for every
    // scene it loads.
    QStringList ownColumns() const override
    {
        return m_synthesis ? QStringList{QStringLiteral("sesformulaid")} : QStringList{};
    }
    QList<Field> fields() override
    {
        QList<Field> out{
            lineField("caption", "caption", "Storm hook", [this] { return data()->caption; }),
            popupField("quadrant", "Quadrants_id", 3, 3, [this] { return data()->popQuadrant; }),
            popupField("commandment", "FiveCommandments_id", 3, 3, [this] { return data()->popCommandment; }),
            boxField("Foolscap scene", "isFoolscap", [this] { return data()->cbFoolscapScene; })};
        if (!m_synthesis)
            return out;
        // The other host shares the form: one field is enough to show it.
        out = out.mid(0, 1);
        out[0].records = Field::For::StoredRecord;
        return out;
    }
    bool open(ToolWindowFixture& windows) override { return openHost(windows, m_synthesis); }
    void showStored() override
    {
        clickRow(scenes(), hook);
        another = turn;
    }
    void showNew() override { another = turn; }
    RecordEdits* edits() const override { return data()->recordEdits(); }
    qint64 shown() const override { return p->id(); }
    void chooseAnother() override { clickRow(scenes(), another); }

private:
    ctSceneData* data() const { return p->ctSceneData1; }

    bool m_synthesis;
};

// The turning-point editor asks only in its Add state: a new record alone.
class TurningPointForm : public ScenesFixture {
public:
    QString record() const override { return QStringLiteral("turning point"); }
    QString table() const override { return QStringLiteral("TPPC"); }
    bool hasStoredRecord() const override { return false; }
    QList<Field> fields() override
    {
        Field event = lineField("event", "tppcevent", "Flood", [this] { return fc()->tppcevent; });
        Field category = popupField("category", "tppccategory", 2, 2, [this] { return fc()->tppccategory; });
        event.records = category.records = Field::For::NewRecord;
        return {event, category};
    }
    bool open(ToolWindowFixture& windows) override
    {
        if (!openHost(windows, false))
            return false;
        // The row chosen in the list shows another event and category than
        // the ones typed.
        run(QStringLiteral("INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory) VALUES (?, 'Storm', 1)"), {hook});
        storm = db().lastInsertRowId();
        run(QStringLiteral("INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory) VALUES (?, 'Rescue', 2)"), {hook});
        return true;
    }
    void showStored() override {}
    void showNew() override
    {
        clickRow(scenes(), hook);
        showPage(fc()->tpFiveC, 2);
        another = storm;
    }
    RecordEdits* edits() const override { return fc()->tppcEdits(); }
    qint64 shown() const override { return fc()->currentTPPCId(); }
    void chooseAnother() override { clickRow(fc()->lbTPPC, another); }

private:
    ctFiveCommandments* fc() const { return qobject_cast<ctFiveCommandments*>(p); }

    qint64 storm = 0;
};

// ---- Tropes -----------------------------------------------------------------

// Two scenes from books, the first with two tropes.
class TropesFixture : public RecordForm {
public:
    ToolPanel* panel() const override { return p; }
    bool open(ToolWindowFixture& windows) override
    {
        alphaScene = addTropeScene(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("p. 1"),
                                   QStringLiteral("goal A"));
        betaScene = addTropeScene(QStringLiteral("Beta"), QStringLiteral("B"), QStringLiteral("p. 2"),
                                  QStringLiteral("goal B"));
        feints = addTrope(1, QStringLiteral("Feints"), QStringLiteral("turns"), 0);
        runs = addTrope(2, QStringLiteral("Runs"), QStringLiteral("caught"), 1);
        p = windows.openPanel<wTropes, ctTropes>();
        return p;
    }

protected:
    qint64 addTropeScene(const QString& caption, const QString& source, const QString& place, const QString& goal)
    {
        run(QStringLiteral("INSERT INTO TropeScenes (scene, source, Sources_id, place, goal, tactic, annotations, "
                           "link) VALUES (?, ?, 1, ?, ?, 'wait', 'seen', 'https://example.org/old')"),
            {caption, source, place, goal});
        return db().lastInsertRowId();
    }
    qint64 addTrope(int nr, const QString& trope, const QString& outcome, int ybna)
    {
        run(QStringLiteral("INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, outcomeybna, devfrom, "
                           "devto, features) VALUES (?, ?, ?, ?, ?, 'low', 'high', 'plain')"),
            {alphaScene, nr, trope, outcome, ybna});
        return db().lastInsertRowId();
    }

    ctTropes* p = nullptr;
    qint64 alphaScene = 0, betaScene = 0, feints = 0, runs = 0;
};

class TropeSceneForm : public TropesFixture {
public:
    QString record() const override { return QStringLiteral("scene"); }
    QString table() const override { return QStringLiteral("TropeScenes"); }
    QList<Field> fields() override
    {
        const QString link = QStringLiteral("https://example.org/alpha");
        // The link is typed into its dialog, taken by its button.
        const Field linkField{QStringLiteral("link"), QStringLiteral("link"), link,
                              [this, link] {
                                  modal->dialogHandlers << [link](QDialog* d) {
                                      auto* dialog = qobject_cast<dlgGenTxtFld*>(d);
                                      retype(dialog->txtInput, link);
                                      click(dialog->btnAction);
                                      return dialog->result();
                                  };
                                  click(p->btnLink);
                              },
                              [this, link] { return p->lblLink->URL == link; }};
        return {lineField("caption", "scene", "Alpha again", [this] { return p->scene; }),
                radioField("source kind", "Sources_id", 1, 2, [this] { return p->Sources_id; }),
                lineField("source", "source", "A, revised", [this] { return p->source; }),
                lineField("place", "place", "p. 9", [this] { return p->place; }),
                linkField,
                lineField("goal", "goal", "new goal", [this] { return p->goal; }),
                lineField("tactic", "tactic", "a feint", [this] { return p->tactic; }),
                textField("annotations", "annotations", "noted\ntwice", [this] { return p->annotations; })};
    }
    void showStored() override
    {
        clickRow(p->lbScenes, alphaScene);
        another = betaScene;
    }
    void showNew() override { another = alphaScene; }
    RecordEdits* edits() const override { return p->sceneEdits(); }
    qint64 shown() const override { return p->id(); }
    void chooseAnother() override { clickRow(p->lbScenes, another); }
};

class TropeForm : public TropesFixture {
public:
    QString record() const override { return QStringLiteral("trope"); }
    QString table() const override { return QStringLiteral("TropeTropes"); }
    QList<Field> fields() override
    {
        Field features = textField("essential features", "features", "quick\nfeet",
                                   [this] { return p->ctFeatures->ta; });
        const auto typeFeatures = features.change;
        features.change = [this, typeFeatures] {
            showPage(p->tpTrope, 1);
            typeFeatures();
        };
        // A stored trope's features are written as typed; only a new
        // trope's wait for Add!.
        Field storedFeatures = features;
        features.records = Field::For::NewRecord;
        storedFeatures.records = Field::For::StoredRecord;
        storedFeatures.writtenAsTyped = true;
        return {lineField("micro strategy", "trope", "Feints twice", [this] { return p->trope; }),
                textField("outcome", "outcome", "turns twice", [this] { return p->ctOutcome->ta; }),
                radioField("yes-no", "outcomeybna", 2, 2, [this] { return p->outcomeybna; }),
                lineField("value shift from", "devfrom", "calm", [this] { return p->devfrom; }),
                lineField("value shift to", "devto", "fear", [this] { return p->devto; }),
                features,
                storedFeatures};
    }
    void showStored() override
    {
        showScene();
        clickRow(p->lbTropes, feints);
        another = runs;
    }
    void showNew() override
    {
        showScene();
        another = feints;
    }
    RecordEdits* edits() const override { return p->tropeEdits(); }
    qint64 shown() const override { return p->idTrope(); }
    void chooseAnother() override { clickRow(p->lbTropes, another); }

private:
    void showScene()
    {
        clickRow(p->lbScenes, alphaScene);
        showPage(p->tpSceneTropes, 1);
    }
};

// ---- Avatar -----------------------------------------------------------------

// Two projects; two avatars of the first, one of the second.
class AvatarFixture : public RecordForm {
public:
    bool followsProject() const override { return true; }
    ToolPanel* panel() const override { return p; }
    bool open(ToolWindowFixture& windows) override
    {
        addProjects();
        mara = insertAvatar(alpha, QStringLiteral("Mara"));
        ned = insertAvatar(alpha, QStringLiteral("Ned"));
        insertAvatar(beta, QStringLiteral("Hob"));
        run(QStringLiteral("INSERT INTO AvatarArchetype (Avatar_id, CharacterArchetype_id, category) VALUES "
                           "(?, 101, 'Desire'), (?, 201, 'Gift')"),
            {mara, mara});
        p = windows.openPanel<wAvatarDevelopment, ctAvatar>();
        return p;
    }

protected:
    QTreeWidget* avatars() const { return p->ctAvatarList1->lbAvatar; }

    ctAvatar* p = nullptr;
    qint64 mara = 0, ned = 0;
};

class AvatarForm : public AvatarFixture {
public:
    QString record() const override { return QStringLiteral("avatar"); }
    QString table() const override { return QStringLiteral("Avatar"); }
    QList<Field> fields() override
    {
        return {lineField("name", "AvatarName", "Mara Vell", [this] { return p->AvatarName; }),
                popupField("role", "AvatarRole_id", 1, 2, [this] { return p->AvatarRole_id; }),
                popupField("sex", "AvatarSex_id", 2, 3, [this] { return p->AvatarSex_id; }),
                lineField("age", "AvatarAge", "41", [this] { return p->AvatarAge; }),
                lineField("want", "AvatarWant", "wings", [this] { return p->AvatarWant; }),
                lineField("need", "AvatarNeed", "rest", [this] { return p->AvatarNeed; }),
                lineField("desire", "AvatarDesire", "home", [this] { return p->AvatarDesire; })};
    }
    void showStored() override
    {
        clickRow(avatars(), mara);
        another = ned;
    }
    void showNew() override { another = mara; }
    RecordEdits* edits() const override { return p->recordEdits(); }
    qint64 shown() const override { return p->AvatarID(); }
    void chooseAnother() override { clickRow(avatars(), another); }
};

// The archetype choice of the avatar shown. Its button stores the archetype
// chosen and the category it was chosen under; a new choice takes the
// core desire and category first.
class ArchetypeForm : public AvatarFixture {
public:
    QString record() const override { return QStringLiteral("archetype"); }
    QString table() const override { return QStringLiteral("AvatarArchetype"); }
    QList<Field> fields() override
    {
        // The second characteristic of the first core desire under Desire;
        // for a new choice the core desire and the category come first.
        const Field characteristic{QStringLiteral("characteristic"), QStringLiteral("CharacterArchetype_id"), 102,
                                   [this] {
                                       if (!m_stored)
                                           pickChain(1);
                                       pickRow(a()->popCharacteristic, 2);
                                   },
                                   [this] { return a()->popCharacteristic->currentData().toLongLong() == 102; }};
        // The same archetype under Gift.
        const Field category{QStringLiteral("category"), QStringLiteral("category"), QStringLiteral("Gift"),
                             [this] {
                                 if (m_stored) {
                                     pickRow(a()->popCategory, 2);
                                     pickRow(a()->popCharacteristic, 1);
                                 } else {
                                     pickChain(2);
                                     pickRow(a()->popCharacteristic, 2);
                                 }
                             },
                             [this] { return a()->popCategory->currentText() == QLatin1String("Gift"); }};
        return {characteristic, category};
    }
    void showStored() override
    {
        showTab();
        clickRow(a()->lbArchetypes, 101);
        m_stored = true;
        another = 201;
    }
    void showNew() override
    {
        showTab();
        m_stored = false;
        another = 101;
    }
    RecordEdits* edits() const override { return a()->edits(); }
    qint64 shown() const override
    {
        const QList<QTreeWidgetItem*> selected = a()->lbArchetypes->selectedItems();
        return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toLongLong();
    }
    void chooseAnother() override { clickRow(a()->lbArchetypes, another); }
    qint64 rowOf(qint64 record) const override
    {
        return value(QStringLiteral("SELECT id FROM AvatarArchetype WHERE Avatar_id=? AND CharacterArchetype_id=?"),
                     {mara, record})
            .toLongLong();
    }

private:
    ctAvatarArchetypes* a() const { return p->Archetypes; }
    void showTab()
    {
        clickRow(avatars(), mara);
        showPage(p->tpAvatarDev, 4);
    }
    void pickChain(int categoryRow)
    {
        pickRow(a()->popCoreDesire, 1);
        pickRow(a()->popCategory, categoryRow);
    }

    bool m_stored = false;
};

// ---- The table --------------------------------------------------------------

const QStringList& formNames()
{
    static const QStringList names{QStringLiteral("Idea"),
                                   QStringLiteral("scene data"),
                                   QStringLiteral("scene data in Scene Event Synthesis"),
                                   QStringLiteral("turning point"),
                                   QStringLiteral("Tropes scene"),
                                   QStringLiteral("trope"),
                                   QStringLiteral("avatar"),
                                   QStringLiteral("archetype")};
    return names;
}

std::unique_ptr<RecordForm> makeForm(const QString& name, RecordingModal* modal)
{
    std::unique_ptr<RecordForm> form;
    if (name == QLatin1String("Idea"))
        form = std::make_unique<IdeaForm>();
    else if (name == QLatin1String("scene data"))
        form = std::make_unique<SceneDataForm>(false);
    else if (name == QLatin1String("scene data in Scene Event Synthesis"))
        form = std::make_unique<SceneDataForm>(true);
    else if (name == QLatin1String("turning point"))
        form = std::make_unique<TurningPointForm>();
    else if (name == QLatin1String("Tropes scene"))
        form = std::make_unique<TropeSceneForm>();
    else if (name == QLatin1String("trope"))
        form = std::make_unique<TropeForm>();
    else if (name == QLatin1String("avatar"))
        form = std::make_unique<AvatarForm>();
    else if (name == QLatin1String("archetype"))
        form = std::make_unique<ArchetypeForm>();
    if (form)
        form->modal = modal;
    return form;
}

// Every row of a table as "column=value|…" (NULL as NULL), leaving out the
// columns given.
using Table = QList<QMap<QString, QString>>;

Table tableOf(const QString& table, const QStringList& leaveOut)
{
    const QueryResult r = db().select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    Table out;
    for (const QVariantList& row : r.rows) {
        QMap<QString, QString> cells;
        for (qsizetype c = 0; c < r.columns.size(); ++c)
            if (!leaveOut.contains(r.columns.at(c)))
                cells.insert(r.columns.at(c), row.at(c).isNull() ? QStringLiteral("NULL") : row.at(c).toString());
        out << cells;
    }
    return out;
}

// What changed from one reading of a table to the next, cell by cell.
QStringList changes(const Table& before, const Table& after)
{
    QMap<QString, QMap<QString, QString>> was, is;
    for (const auto& row : before)
        was.insert(row.value(QStringLiteral("id")), row);
    for (const auto& row : after)
        is.insert(row.value(QStringLiteral("id")), row);
    QStringList out;
    for (auto it = was.cbegin(); it != was.cend(); ++it) {
        if (!is.contains(it.key())) {
            out << QStringLiteral("row %1 removed").arg(it.key());
            continue;
        }
        const auto& now = is[it.key()];
        for (auto cell = it.value().cbegin(); cell != it.value().cend(); ++cell)
            if (now.value(cell.key()) != cell.value())
                out << QStringLiteral("row %1: %2 %3 -> %4")
                           .arg(it.key(), cell.key(), cell.value(), now.value(cell.key()));
    }
    for (auto it = is.cbegin(); it != is.cend(); ++it)
        if (!was.contains(it.key()))
            out << QStringLiteral("row %1 added").arg(it.key());
    return out;
}

// The table with one cell of one row set.
Table withCell(Table table, qint64 id, const QString& column, const QVariant& value)
{
    for (auto& row : table)
        if (row.value(QStringLiteral("id")) == QString::number(id))
            row.insert(column, value.toString());
    return table;
}

} // namespace

class TestRecordFields : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyFieldOnEveryWayOut_data();
    void everyFieldOnEveryWayOut();

private:
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
};

void TestRecordFields::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    registerAllTools();
}

void TestRecordFields::cleanup()
{
    windows.closeAll();
    env.reset();
}

void TestRecordFields::everyFieldOnEveryWayOut_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field"); // empty: nothing changed
    QTest::addColumn<bool>("stored");   // a stored record shown, else the form for a new one
    QTest::addColumn<QString>("way");
    for (const QString& name : formNames()) {
        const std::unique_ptr<RecordForm> form = makeForm(name, nullptr);
        QStringList ways{kClose, kChoice};
        if (form->followsProject())
            ways << kSwitch;
        for (const Field& field : form->fields())
            for (const bool stored : {true, false}) {
                if (stored ? !form->hasStoredRecord() || field.records == Field::For::NewRecord
                           : field.records == Field::For::StoredRecord)
                    continue;
                for (const QString& way : ways)
                    QTest::addRow("%s, %s, %s, %s", qPrintable(name), qPrintable(field.name), stored ? "stored" : "new",
                                  qPrintable(way))
                        << name << field.name << stored << way;
            }
        // The other host of the scene data form shows the same form.
        if (name.contains(QLatin1String("Synthesis")))
            continue;
        for (const QString& way : ways)
            QTest::addRow("%s, nothing changed, %s", qPrintable(name), qPrintable(way))
                << name << QString() << form->hasStoredRecord() << way;
    }
}

void TestRecordFields::everyFieldOnEveryWayOut()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(bool, stored);
    QFETCH(QString, way);
    const std::unique_ptr<RecordForm> f = makeForm(form, &env->modal);
    QVERIFY(f);
    QVERIFY(f->open(windows));
    QPointer<QWidget> window = f->panel()->window();
    if (stored)
        f->showStored();
    else
        f->showNew();
    const qint64 shown = f->shown();
    QCOMPARE(shown > 0, stored);
    QPointer<RecordEdits> edits = f->edits();
    QVERIFY(edits && !edits->edited());

    const QList<Field> fields = f->fields();
    const Field* changed = nullptr;
    for (const Field& candidate : fields)
        if (candidate.name == field && candidate.records != (stored ? Field::For::NewRecord : Field::For::StoredRecord))
            changed = &candidate;
    QVERIFY(field.isEmpty() || changed);
    const Table before = tableOf(f->table(), f->ownColumns());
    const qint64 row = f->rowOf(shown);

    // The field alone, as the writer changes it.
    if (changed) {
        changed->change();
        QVERIFY(changed->shows());
    }
    QVERIFY(env->modal.messages().isEmpty());
    const bool asks = changed && !changed->writtenAsTyped;
    QCOMPARE(edits->edited(), asks);
    Table expected = before;
    if (changed && changed->writtenAsTyped)
        expected = withCell(expected, row, changed->column, changed->typed);
    QCOMPARE(changes(before, tableOf(f->table(), f->ownColumns())).join(QStringLiteral("; ")),
             changes(before, expected).join(QStringLiteral("; ")));

    // A stored record's edits are saved; a new record's, which the field
    // alone seldom completes, discarded.
    if (asks)
        env->modal.answers << answerNamed(stored ? QStringLiteral("Save") : QStringLiteral("Discard"));
    if (way == kSwitch)
        env->modal.expectBoxes(1);
    if (way == kClose)
        window->close();
    else if (way == kChoice)
        f->chooseAnother();
    else
        f->switchProject();
    QCoreApplication::processEvents(); // the lists catch up with what was stored

    // Asked once, and nothing else but the switch's own notice.
    QStringList messages;
    if (asks)
        messages << QStringLiteral("Save the changes to this %1?").arg(f->record());
    if (way == kSwitch)
        messages << kSwitched;
    QCOMPARE(env->modal.messages(), messages);
    // Saved: the field's column holds what was typed, and nothing else
    // changed. Discarded: nothing was stored.
    if (asks && stored)
        expected = withCell(expected, row, changed->column, changed->typed);
    QCOMPARE(changes(before, tableOf(f->table(), f->ownColumns())).join(QStringLiteral("; ")),
             changes(before, expected).join(QStringLiteral("; ")));

    // The way out went ahead, and the form holds nothing left to ask about.
    if (way == kClose) {
        QVERIFY(!window || !window->isVisible());
    } else {
        QVERIFY(window && window->isVisible());
        QCOMPARE(f->shown(), way == kChoice ? f->another : 0);
    }
    if (way == kSwitch)
        QCOMPARE(Globals::vlm->CurrentProjectID, f->beta);
    if (edits)
        QVERIFY(!edits->edited());
    // The new record's text is gone from the form.
    if (asks && !stored && window)
        QVERIFY(!changed->shows());
}

QTEST_MAIN(TestRecordFields)
#include "test_recordfields.moc"
