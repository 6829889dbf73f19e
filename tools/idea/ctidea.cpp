#include "ctidea.h"

#include "ctlbideas.h"
#include "database.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "ideaexchange.h"
#include "modal.h"
#include "recordedits.h"
#include "toolrecords.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "wayout.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <optional>

namespace {

const QString kImport = QStringLiteral("Import Idea");
const QString kExport = QStringLiteral("Export Idea");
const QString kNewIdea = QStringLiteral("New idea");

// Where the group box stands in the panel's design; the controls inside it
// are given in panel coordinates and keep their place in the box.
constexpr int kBoxTop = 284;

QLabel* makeLabel(QWidget* parent, const QString& text, bool multiLine)
{
    return FormParts::label(parent, QString(), text, QRect(), Qt::black, multiLine);
}

// What a failed Add! or Update! that switches the project leaves: a Save
// answered for another window or the idea's own store.
QString projectStaysNote()
{
    return Globals::CurrentProjectStays() + QStringLiteral(", and the text stays in the fields.");
}
const QString kStoredOnPress = QStringLiteral("It is stored when you press the button again once there is room.");

QString nowText()
{
    // The form SQLite's date and time functions read.
    return modal().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

ctIdea::ctIdea(QWidget* parent) : ToolPanel(QStringLiteral("ctIdea"), parent)
{
    FormParts::paintWhite(this, true);
    resize(764, 700);

    addHeader(Header(QStringLiteral("Your idea"),
                     QStringLiteral("You've got a sparkling fresh idea for a new story? Or you want to refine an "
                                    "older one? Here is the place to go!"))
                  .titleAt({112, 0, 215, 30})
                  .subtitleAt({112, 42, 624, 41})
                  .named("lblHeading", "lblIntro"),
              &m_anchors);

    sfSuche = new QLineEdit(this);
    sfSuche->setObjectName(QStringLiteral("sfSuche"));
    FormStyle::unlimitLength(sfSuche);
    sfSuche->setPlaceholderText(QStringLiteral("Search your ideas"));
    sfSuche->setClearButtonEnabled(true);
    // Return belongs to the search, not to the panel's default button.
    keepReturn(sfSuche);
    m_anchors.add(sfSuche, QRect(587, 0, 173, 22), Anchors::Left | Anchors::Top);

    ctLBIdeas1 = new ctLBIdeas(this);
    ctLBIdeas1->setObjectName(QStringLiteral("ctLBIdeas1"));
    m_anchors.add(ctLBIdeas1, QRect(0, 112, 760, 160), Anchors::Left | Anchors::Top | Anchors::Bottom);

    gbIdea = new QGroupBox(kNewIdea, this);
    gbIdea->setObjectName(QStringLiteral("gbIdea"));
    m_anchors.add(gbIdea, QRect(0, kBoxTop, 760, 414), Anchors::Left | Anchors::Bottom);

    tpIdea = new QTabWidget(gbIdea);
    tpIdea->setObjectName(QStringLiteral("tpIdea"));
    tpIdea->setGeometry(20, 308 - kBoxTop, 720, 338);

    lblLastModified = makeLabel(gbIdea, QString(), false);
    lblLastModified->setObjectName(QStringLiteral("lblLastModified"));
    FormParts::textColour(lblLastModified, QColor(0x92, 0x92, 0x92));
    lblLastModified->setGeometry(20, 658 - kBoxTop, 252, 20);

    const auto button = [this](const char* name, const QString& caption, int left, int width) {
        return FormParts::button(gbIdea, QString::fromLatin1(name), caption, QRect(left, 658 - kBoxTop, width, 20));
    };
    btnDelete = button("btnDelete", QStringLiteral("Delete"), 284, 100);
    btnCancel = button("btnCancel", QStringLiteral("Cancel"), 396, 100);
    btnImportExport = button("btnImportExport", kImport, 508, 120);
    btnAction = button("btnAction", QString(), 640, 100);
    m_editor.attach(btnAction);
    btnDelete->hide();
    btnCancel->hide();

    setDefaultButton(btnAction);

    // Page "Plot": plain controls, stored only by "Add!" and "Update!".
    QWidget* plot = addPage(QStringLiteral("Plot"));
    // Each area under its prompt, 30 below the prompt's top.
    const auto plotArea = [&](const char* name, const QString& prompt, const QRect& promptPlace) {
        placeOnPage(makeLabel(plot, prompt, false), promptPlace);
        auto* area = new QPlainTextEdit(plot);
        area->setObjectName(QString::fromLatin1(name));
        placeOnPage(area, QRect(40, promptPlace.top() + 30, 680, 32));
        return area;
    };
    IdeaWhatIf = plotArea("IdeaWhatIf", QStringLiteral("What if ..."), QRect(40, 344, 161, 20));
    IdeaIncitingIncident = plotArea("IdeaIncitingIncident",
                                    QStringLiteral("... and then this inciting incident is happening ..."),
                                    QRect(40, 418, 464, 20));
    IdeaProtagonist = plotArea("IdeaProtagonist",
                               QStringLiteral("... so that your protagonist tries to accomplish ..."),
                               QRect(40, 492, 464, 20));
    placeOnPage(makeLabel(plot, QStringLiteral("Give your idea a name:"), false), QRect(40, 566, 344, 20));
    IdeaWorkingTitle = new QLineEdit(plot);
    IdeaWorkingTitle->setObjectName(QStringLiteral("IdeaWorkingTitle"));
    FormStyle::unlimitLength(IdeaWorkingTitle);
    FormStyle::showStartWhenFilled(IdeaWorkingTitle);
    IdeaWorkingTitle->setPlaceholderText(QStringLiteral("(Working) Title"));
    placeOnPage(IdeaWorkingTitle, QRect(40, 598, 555, 22));
    IdeaCurrentProject = new QCheckBox(QStringLiteral("current project"), plot);
    IdeaCurrentProject->setObjectName(QStringLiteral("IdeaCurrentProject"));
    placeOnPage(IdeaCurrentProject, QRect(607, 598, 114, 22));

    // Pages "Story" and "Premise": bound to the row of the idea shown here.
    const auto rowShown = [this] { return idIdea; };
    const auto boundArea = [&](QWidget* page, const char* column, const QString& hint, const QRect& place) {
        auto* area = new vlmTextArea(QString::fromLatin1(column), QStringLiteral("Idea"), hint, page);
        area->vlmIDFldName = QStringLiteral("id");
        area->rowSource = rowShown;
        placeOnPage(area, place);
        return area;
    };
    QWidget* story = addPage(QStringLiteral("Story"));
    const struct {
        vlmTextArea* ctIdea::*area;
        const char* column;
        QString prompt;
        bool wrap;
        QRect promptPlace;
        QString hint;
        QRect place;
    } storyAreas[] = {
        {&ctIdea::storyPassion, "storyPassion",
         QStringLiteral("Passion: What do you feel passionate about? Why do you want to write the story, what is "
                        "important for you to tell the reader?"),
         true, QRect(40, 346, 680, 40), QStringLiteral("Your passion"), QRect(40, 398, 680, 46)},
        {&ctIdea::storyTheme, "storyTheme",
         QStringLiteral("Theme: What message do you want your readers to take away when they finish your story? "),
         false, QRect(40, 456, 680, 20), QStringLiteral("Your message to your SAM"), QRect(40, 488, 680, 46)},
        {&ctIdea::storyFlaw, "storyFlaw",
         QStringLiteral("Flaw: Your main avatar must have a flaw in order to change throughout the story."), false,
         QRect(40, 546, 680, 20),
         QStringLiteral("What flaw must your main avatar overcome in order to solve the problem?"),
         QRect(40, 578, 680, 47)},
    };
    for (const auto& a : storyAreas) {
        placeOnPage(makeLabel(story, a.prompt, a.wrap), a.promptPlace);
        this->*a.area = boundArea(story, a.column, a.hint, a.place);
    }

    QWidget* premisePage = addPage(QStringLiteral("Premise"));
    placeOnPage(makeLabel(premisePage,
                          QStringLiteral("To create a balanced novel, you can craft a premise to guide your writing. "
                                         "Combine story and plot with the following formula:"),
                          true),
                QRect(40, 351, 680, 40));
    QLabel* formula = makeLabel(premisePage,
                                QStringLiteral("\"What if a (flawed protagonist) (encountered some problem) and had "
                                               "to (overcome the flaw) to (solve the problem)?\""),
                                true);
    formula->setObjectName(QStringLiteral("lblFormula"));
    formula->setFont(FormStyle::font(font(), 0, false, true));
    placeOnPage(formula, QRect(40, 403, 680, 40));
    premise = boundArea(premisePage, "premise", QString(), QRect(40, 455, 680, 171));

    for (QPlainTextEdit* area : {IdeaWhatIf, IdeaIncitingIncident, IdeaProtagonist,
                                 static_cast<QPlainTextEdit*>(storyPassion), static_cast<QPlainTextEdit*>(storyTheme),
                                 static_cast<QPlainTextEdit*>(storyFlaw), static_cast<QPlainTextEdit*>(premise)})
        FormParts::setupTextArea(area);

    // The group box's caption is bold; what it holds is not.
    gbIdea->setFont(FormStyle::font(font(), 0, true));
    const QFont plain = FormStyle::font(font(), 0, false);
    for (QWidget* w :
         {static_cast<QWidget*>(tpIdea), static_cast<QWidget*>(lblLastModified), static_cast<QWidget*>(btnDelete),
          static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(btnImportExport), static_cast<QWidget*>(btnAction)})
        w->setFont(plain);
    formula->setFont(FormStyle::font(plain, 0, false, true));

    tpIdea->setCurrentIndex(0);
    helpOnTabs(tpIdea, {QStringLiteral("IdeaPlot"), QStringLiteral("IdeaStory"), QStringLiteral("IdeaPremise")});

    connect(btnAction, &QPushButton::clicked, this, &ctIdea::btnAction_Pressed);
    connect(btnDelete, &QPushButton::clicked, this, &ctIdea::btnDelete_Pressed);
    connect(btnCancel, &QPushButton::clicked, this, &ctIdea::btnCancel_Pressed);
    connect(btnImportExport, &QPushButton::clicked, this, &ctIdea::btnImportExport_Pressed);
    connect(tpIdea, &QTabWidget::currentChanged, this, &ctIdea::tpIdea_PanelChanged);
    connect(sfSuche, &QLineEdit::returnPressed, this, &ctIdea::sfSuche_Pressed);
    connect(ctLBIdeas1, &ctLBIdeas::SelChanged, this, &ctIdea::ctLBIdeas1_SelChanged);
    // The plot fields and the box store only on the button: their edits are
    // asked about on every way out. A switch of the current project leaves
    // this form alone (it shows the idea it shows), so a switch asks nothing.
    m_edits = new RecordEdits(this,
                              {QStringLiteral("idea"),
                               QStringLiteral("What-if, inciting incident, protagonist, title or current project"),
                               [this] { return formValues(); },
                               [this] { return saveForm(); },
                               [this] { showFormValues(m_edits->storedValues()); },
                               false,
                               {},
                               // Every field of the form lies on the plot's page.
                               [this](qsizetype) -> QWidget* { return IdeaWhatIf; }});

    setTabOrder(sfSuche, ctLBIdeas1->lbIdea);
    setTabOrder(ctLBIdeas1->lbIdea, tpIdea);
    setTabOrder(tpIdea, IdeaWhatIf);
    setTabOrder(IdeaWhatIf, IdeaIncitingIncident);
    setTabOrder(IdeaIncitingIncident, IdeaProtagonist);
    setTabOrder(IdeaProtagonist, IdeaWorkingTitle);
    setTabOrder(IdeaWorkingTitle, IdeaCurrentProject);

    m_anchors.apply(size());
    placePages();
}

QWidget* ctIdea::addPage(const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page") + caption);
    page->setAutoFillBackground(true);
    page->installEventFilter(this);
    tpIdea->addTab(page, caption);
    return page;
}

void ctIdea::placeOnPage(QWidget* widget, const QRect& designed)
{
    m_pageItems.append({widget, designed});
}

// The page's own origin depends on the style's tab bar; the controls keep
// their designed place in the panel.
void ctIdea::placePages()
{
    for (const PageItem& item : std::as_const(m_pageItems)) {
        QWidget* page = item.widget->parentWidget();
        const QPoint origin = page->mapTo(gbIdea, QPoint(0, 0)) + QPoint(0, kBoxTop);
        item.widget->setGeometry(item.designed.translated(-origin));
    }
}

void ctIdea::resizeEvent(QResizeEvent* event)
{
    ToolPanel::resizeEvent(event);
    m_anchors.apply(size());
}

bool ctIdea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tpIdea && watched != sfSuche && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placePages();
    return ToolPanel::eventFilter(watched, event);
}

// ---- Help keys ------------------------------------------------------------

void ctIdea::SelectHelptext()
{
    switch (tpIdea->currentIndex()) {
    case 0:
        setFld(QStringLiteral("IdeaPlot"));
        break;
    case 1:
        setFld(QStringLiteral("IdeaStory"));
        break;
    case 2:
        setFld(QStringLiteral("IdeaPremise"));
        break;
    default:
        break;
    }
}

void ctIdea::Opening()
{
    setFld(QStringLiteral("IdeaPlot"));
}

void ctIdea::tpIdea_PanelChanged(int index)
{
    // The page's help key went out first (helpOnTabs). A page turned for a
    // question warns of nothing: the question comes next.
    if (index > 0 && idIdea == 0 && !WayOut::isTurningForQuestion())
        Globals::MsgBox(QStringLiteral("Please add or select an idea before entering informations"),
                        QStringLiteral("If you enter data now, it will not be saved."));
}

// ---- Buttons and search ---------------------------------------------------

void ctIdea::btnAction_Pressed()
{
    saveForm();
}

bool ctIdea::storeForm()
{
    if (!CheckMandantory()) {
        Globals::MsgBox(QStringLiteral("Please complete data before saving!"),
                        QStringLiteral("At least the title and the what-if scenario are required."));
        return false;
    }
    // A failed save keeps what the writer typed, so it can be saved again.
    return m_editor.isAdding() ? dbAdd() : dbUpdate();
}

bool ctIdea::saveForm()
{
    if (!storeForm())
        return false;
    ClearFields();
    ctLBIdeas1->ShowIdeas();
    return true;
}

void ctIdea::btnDelete_Pressed()
{
    if (ToolRecords::confirmDelete(QStringLiteral("Do you really want to delete this idea?")))
        dbDelete();
}

void ctIdea::btnCancel_Pressed()
{
    // The writer's own choice to drop the form: nothing is asked.
    ClearFields();
    ctLBIdeas1->ShowIdeas();
    btnCancel->hide();
}

void ctIdea::btnImportExport_Pressed()
{
    // The idea shown is exported; without one an idea is imported.
    if (m_editor.isUpdating()) {
        if (idIdea > 0)
            IdeaExchange::ExportIdea(this, idIdea, IdeaWorkingTitle->text());
    } else if (IdeaExchange::ImportIdea(this) > 0) {
        ctLBIdeas1->ShowIdeas();
    }
}

void ctIdea::sfSuche_Pressed()
{
    // Only the list is refilled (raising nothing): the form keeps what it
    // shows, edits and all.
    ctLBIdeas1->SearchIdeas(sfSuche->text());
}

// ---- Records --------------------------------------------------------------

bool ctIdea::CheckMandantory() const
{
    if (IdeaWorkingTitle->text().isEmpty())
        return false;
    return !IdeaWhatIf->toPlainText().isEmpty();
}

void ctIdea::ctLBIdeas1_SelChanged(qint64 id)
{
    // The idea shown chosen again (a search or a reload left the list
    // without its row selected): the form keeps it as it is, edits and all.
    if ((id > 0 ? id : 0) == idIdea)
        return;
    // Saved here, the values are stored alone: the writer's choice is shown
    // next, and the list shows what was stored once its own selection
    // handling is over.
    if (!RecordEdits::settleChoice(
            this, {{m_edits, [this] { return storeForm(); }}}, [this] { keepListOnShown(); },
            [this] {
                ctLBIdeas1->ShowIdeas();
                keepListOnShown();
            }))
        return;
    if (id == -1)
        ClearFields();
    else
        loadIdea(id);
}

void ctIdea::keepListOnShown()
{
    ctLBIdeas1->selectQuietly(idIdea);
}

QVariantList ctIdea::formValues() const
{
    // What Add!/Update! stores: the plot's columns and the current-project mark.
    return plotValues() << IdeaCurrentProject->isChecked();
}

void ctIdea::showFormValues(const QVariantList& values)
{
    FormParts::showText(IdeaWhatIf, values.value(0).toString());
    FormParts::showText(IdeaIncitingIncident, values.value(1).toString());
    FormParts::showText(IdeaProtagonist, values.value(2).toString());
    IdeaWorkingTitle->setText(values.value(3).toString());
    IdeaCurrentProject->setChecked(values.value(4).toBool());
}

void ctIdea::formShown()
{
    if (m_edits)
        m_edits->markStored();
}

void ctIdea::loadIdea(qint64 id)
{
    idIdea = id;
    ToolRecords::eachRow(
        QStringLiteral("SELECT *, strftime('%d.%m.%Y %H:%M', modified) AS mModified FROM Idea WHERE id=?"), {id},
        [this, id](const Statement& st) {
            const auto text = [&st](const char* column) { return ToolRecords::text(st, column); };
            FormParts::showText(IdeaWhatIf, text("whatif"));
            FormParts::showText(IdeaIncitingIncident, text("incitingincident"));
            FormParts::showText(IdeaProtagonist, text("protagonist"));
            FormStyle::showLine(IdeaWorkingTitle, text("title"));
            gbIdea->setTitle(FormStyle::literalCaption(text("title")));
            IdeaCurrentProject->setChecked(st.value(QStringLiteral("currentproject")).toLongLong() == 1);
            lblLastModified->setText(QStringLiteral("ID: ") + QString::number(id) +
                                     QStringLiteral(", last modified: ") + text("mModified"));
        });
    DisplayVLMData();
    m_editor.setUpdating();
    btnDelete->show();
    btnCancel->show();
    btnImportExport->setText(kExport);
    formShown();
}

bool ctIdea::dbAdd()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db)
        return false;
    const QString now = nowText();
    const bool mark = IdeaCurrentProject->isChecked();
    // A new current project: the windows let go of the current one first,
    // once the idea and its mark are stored.
    std::optional<Globals::FailedStepNote> note;
    if (mark)
        note.emplace(projectStaysNote, kStoredOnPress);
    WayOut::Answers answers;
    if (mark && !Globals::MayLeaveProject(answers))
        return false;
    qint64 newId = 0;
    const auto store = [&] {
        Transaction tx(*db);
        const StoreOutcome stored = tx.ok()
                                        ? RecordEditor::insertRow(
                                              *db,
                                              QStringLiteral("INSERT INTO Idea (whatif, incitingincident, protagonist, "
                                                             "title, created, modified) VALUES (?, ?, ?, ?, ?, ?)"),
                                              plotValues() + QVariantList{now, now})
                                        : StoreOutcome{};
        bool ok = stored.stored();
        newId = stored.newId;
        if (ok && mark)
            ok = Vellumory::MarkCurrentProject(*db, newId);
        return ToolRecords::commitStore(*db, tx, ok);
    };
    if (!answers.carryOutAfter(store))
        return false;
    followCurrentProject(newId, mark, newId);
    Globals::IdeasChanged();
    return true;
}

QVariantList ctIdea::plotValues() const
{
    // The columns whatif, incitingincident, protagonist and title, in turn.
    return RecordEdits::valuesOf({IdeaWhatIf, IdeaIncitingIncident, IdeaProtagonist, IdeaWorkingTitle});
}

bool ctIdea::dbUpdate()
{
    Database* db = ToolRecords::dbToWrite();
    // Nothing is written for no idea.
    if (!db || idIdea <= 0)
        return false;
    const qint64 id = idIdea;
    const bool mark = IdeaCurrentProject->isChecked();
    // Marking another idea, or unmarking the current one, switches the
    // project: the windows let go of the current one first, once the idea
    // and its mark are stored.
    const qint64 current = Globals::vlm ? Globals::vlm->CurrentProjectID : 0;
    const bool switches = mark ? id != current : id == current;
    std::optional<Globals::FailedStepNote> note;
    if (switches)
        note.emplace(projectStaysNote, kStoredOnPress);
    WayOut::Answers answers;
    if (switches && !Globals::MayLeaveProject(answers))
        return false;
    bool markChanged = false;
    qint64 marked = 0;
    if (!answers.carryOutAfter([&] { return storeUpdate(*db, id, mark, &markChanged, &marked); }))
        return false;
    followCurrentProject(id, markChanged, marked);
    Globals::IdeasChanged();
    return true;
}

bool ctIdea::storeUpdate(Database& db, qint64 id, bool mark, bool* markChanged, qint64* marked)
{
    Transaction tx(db);
    const StoreOutcome stored = tx.ok() ? RecordEditor::updateRow(
                                              db,
                                              QStringLiteral("UPDATE Idea SET whatif=?, incitingincident=?, "
                                                             "protagonist=?, title=?, modified=? WHERE id=?"),
                                              plotValues() + QVariantList{nowText(), id})
                                        : StoreOutcome{StoreResult::Failed, 0, db.lastError()};
    bool ok = stored.stored();
    QString error = stored.error;
    if (stored.vanished()) {
        // Deleted in another window: saying nothing would lose the text.
        error = QStringLiteral("The idea is no longer in the database.");
    }
    if (ok) {
        if (mark) {
            *marked = id;
            *markChanged = true;
        } else {
            const QueryResult r = db.select(QStringLiteral("SELECT currentproject FROM Idea WHERE id=?"), {id});
            ok = r.ok;
            // Unticked on the current project: afterwards no idea is current.
            *markChanged = ok && r.integer(0, QStringLiteral("currentproject")) == 1;
        }
        if (ok && *markChanged)
            ok = Vellumory::MarkCurrentProject(db, *marked);
        if (!ok)
            error = db.lastError();
    }
    if (ok && !tx.commit()) {
        ok = false;
        error = db.lastError();
    }
    if (!ok) {
        tx.rollback();
        RecordEditor::reportUnstored(error);
        return false;
    }
    return true;
}

void ctIdea::followCurrentProject(qint64 savedId, bool markChanged, qint64 markedId)
{
    Vellumory* state = Globals::vlm.get();
    if (markChanged && (!state || state->CurrentProjectID != markedId)) {
        // Every window works on the project the database marks.
        Globals::ReloadVlm();
        return;
    }
    if (state && savedId > 0 && state->CurrentProjectID == savedId) {
        // The state object's copies of the current project's plot.
        const QString whatif = IdeaWhatIf->toPlainText();
        const QString inciting = IdeaIncitingIncident->toPlainText();
        const QString protagonist = IdeaProtagonist->toPlainText();
        Globals::ChangeVlm(&ProjectState::whatif, whatif);
        Globals::ChangeVlm(&ProjectState::incitingincident, inciting);
        Globals::ChangeVlm(&ProjectState::protagonist, protagonist);
    }
}

void ctIdea::ClearFields()
{
    IdeaWhatIf->clear();
    IdeaIncitingIncident->clear();
    IdeaProtagonist->clear();
    IdeaWorkingTitle->clear();
    gbIdea->setTitle(kNewIdea);
    IdeaCurrentProject->setChecked(false);
    ClearVLMFields();
    lblLastModified->clear();
    btnDelete->hide();
    btnImportExport->setText(kImport);
    m_editor.setAdding();
    idIdea = 0;
    formShown();
}

bool ctIdea::dbDelete()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db || idIdea <= 0)
        return false;
    const qint64 id = idIdea;
    // Enforcement on for this one delete: the idea's scenes with their turning
    // points and its avatars with their archetypes go with it.
    bool ok = false;
    {
        const CascadeGuard cascade(*db);
        ok = cascade.ok() && db->exec(QStringLiteral("DELETE FROM Idea WHERE id=?"), {id});
    }
    if (!ok) {
        Globals::ShowDBError(db->lastError());
        return false;
    }
    if (Globals::vlm && Globals::vlm->CurrentProjectID == id)
        // No current project now; every window follows.
        Globals::ReloadVlm();
    Globals::IdeasChanged();
    ClearFields();
    ctLBIdeas1->ShowIdeas();
    return true;
}

void ctIdea::RowVanished(const QString& table, qint64 id)
{
    if (table.compare(QLatin1String("Idea"), Qt::CaseInsensitive) != 0 || id != idIdea)
        return;
    // The plot fields' edits not yet stored stay in the form, as a new idea:
    // "Add!" stores them, and they are asked about like any new idea's.
    const bool keep = m_edits->edited();
    const QVariantList typed = formValues();
    ClearFields();
    if (keep)
        showFormValues(typed);
    ctLBIdeas1->ShowIdeas();
}
