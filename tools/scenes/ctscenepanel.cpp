#include "ctscenepanel.h"

#include "boundfield.h"
#include "ctchooseidea.h"
#include "ctscenedata.h"
#include "ctscenes.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wayout.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace {
const char* const kSceneListKey = "SES_Scenes";
} // namespace

ctScenePanel::ctScenePanel(const QString& name, const QSize& designSize, QWidget* parent)
    : ToolPanel(name, parent), m_anchors(designSize)
{
    resize(designSize);
}

ctScenePanel::~ctScenePanel()
{
    // The children go after this part of the panel: a selection or page
    // change while they are taken down must not reach it.
    for (QObject* sender : std::initializer_list<QObject*>{m_tabs, ctScenes1, ctSceneData1})
        if (sender)
            sender->disconnect(this);
    // Nor may they ask it about the edits of the scene shown.
    if (ctScenes1)
        ctScenes1->mayChoose = nullptr;
    if (ctSceneData1)
        ctSceneData1->mayLeaveScene = nullptr;
}

// ---- Form -------------------------------------------------------------------

void ctScenePanel::setUpForm()
{
    FormParts::paintWhite(this, true);
    FormParts::boldGroupCaptions(this);
}

void ctScenePanel::buildHeader(const QString& title, const QString& subtitle)
{
    ctChooseIdea1 = addHeader(
        Header(title, subtitle).titleAt({112, 0, 590, 30}).subtitleAt({112, 42, 610, 58}).chooserAt({0, 112, 764, 117}),
        &m_anchors);
}

QTabWidget* ctScenePanel::buildSceneTabs(const QString& caption, const QRect& group, const QString& tabsName,
                                         const QString& printCaption, const QPoint& sceneDataPlace)
{
    GroupBox1 = FormParts::group(this, "GroupBox1", caption, group);
    m_anchors.add(GroupBox1, group, Anchors::Left | Anchors::Bottom);
    m_tabs = new QTabWidget(GroupBox1);
    m_tabs->setObjectName(tabsName);
    m_tabs->setGeometry(20, 31, 724, 224);
    bntPrintSES = FormParts::button(GroupBox1, "bntPrintSES", printCaption, QRect(537, 267, 207, 20));
    bntPrintSES->setEnabled(false);

    QWidget* page = FormParts::addPage(m_tabs, QStringLiteral("pageSceneData"), QStringLiteral("Scene data"));
    ctSceneData1 = new ctSceneData(page);
    ctSceneData1->setObjectName(QStringLiteral("ctSceneData1"));
    ctSceneData1->setGeometry(QRect(sceneDataPlace, QSize(ctSceneData::kDesignWidth, ctSceneData::kDesignHeight)));
    return m_tabs;
}

void ctScenePanel::bindToScene()
{
    const auto sceneRow = [this] { return mid; };
    for (QWidget* w : OwnControls(this)) {
        auto* bound = dynamic_cast<BoundField*>(w);
        if (bound && bound->vlmTable == QLatin1String("Scenes"))
            bound->rowSource = sceneRow;
    }
}

void ctScenePanel::buildSceneList(const QRect& designed)
{
    ctScenes1 = new ctScenes(this);
    ctScenes1->setObjectName(QStringLiteral("ctScenes1"));
    m_anchors.add(ctScenes1, designed, Anchors::Left | Anchors::Top | Anchors::Bottom);
}

vlmTextfield* ctScenePanel::makeField(QWidget* parent, const char* column, const QString& placeholder,
                                      const QRect& geometry, const QString& table)
{
    auto* field = new vlmTextfield(QString::fromLatin1(column), table, parent);
    field->setPlaceholderText(placeholder);
    field->setGeometry(geometry);
    FormParts::paintWhite(field);
    return field;
}

vlmTextArea* ctScenePanel::makeArea(QWidget* parent, const char* column, const QString& hint, const QRect& geometry)
{
    auto* area = new vlmTextArea(QString::fromLatin1(column), QStringLiteral("Scenes"), hint, parent);
    FormParts::setupTextArea(area);
    area->setGeometry(geometry);
    return area;
}

vlmPopup* ctScenePanel::makePopup(QWidget* parent, const char* column, const QStringList& rows, const QRect& geometry,
                                  const QString& table)
{
    auto* popup = new vlmPopup(QString::fromLatin1(column), table, rows, parent);
    popup->setGeometry(geometry);
    return popup;
}

void ctScenePanel::resizeEvent(QResizeEvent* event)
{
    ToolPanel::resizeEvent(event);
    m_anchors.apply(size());
}

// ---- Opening ----------------------------------------------------------------

void ctScenePanel::openScenePanel()
{
    m_anchors.apply(size());
    // The scene data panel works on this panel's list.
    ctSceneData1->ctScenes1 = ctScenes1;
    connect(m_tabs, &QTabWidget::currentChanged, this, &ctScenePanel::tabChanged);
    connect(ctSceneData1, &ctSceneData::SetID, this, &ctScenePanel::setId);
    connect(ctScenes1, &ctScenes::SceneSelected, this, &ctScenePanel::ctScenes1_SceneSelected);
    ctScenes1->mayChoose = [this](qint64 sceneId) { return mayChooseScene(sceneId); };
    ctSceneData1->mayLeaveScene = [this](WayOut::Answers& answers) {
        return RecordEdits::askAll(sceneEditParts(), answers);
    };
    connect(ctScenes1, &ctScenes::SceneGone, this, [this](qint64 sceneId) {
        if (sceneId == mid && mid != 0)
            sceneVanished();
    });
    m_tabs->installEventFilter(this);
    ctScenes1->installEventFilter(this);
    declareHelpKeys({QLatin1String(kSceneListKey)});

    // The list has filled itself for the current project as it opened; the
    // chooser's report of that project needs no second fill.
    m_opening = true;
    setId(0);
    openChooser();
    m_opening = false;
}

// ---- Help keys --------------------------------------------------------------

bool ctScenePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == m_tabs)
            SelectHelptext();
        else if (watched == ctScenes1)
            // The list's key goes out alone; the panel's own key stays.
            emit GetHelp(QLatin1String(kSceneListKey));
    }
    return ToolPanel::eventFilter(watched, event);
}

void ctScenePanel::tabChanged(int index)
{
    SelectHelptext();
    // A tab turned for a question warns of nothing: the question comes next.
    if (index > 0 && mid == 0 && !WayOut::isTurningForQuestion())
        warnNoScene();
}

void ctScenePanel::warnNoScene()
{
    Globals::MsgBox(QStringLiteral("Please add or select a scene before entering informations"),
                    QStringLiteral("If you enter data now, it will not be saved."));
}

// ---- Scene state ------------------------------------------------------------

void ctScenePanel::setId(qint64 v)
{
    // The state object first: the fields follow the panel's own scene, so
    // they load once, from the host, not on the notification.
    if (v > 0)
        Globals::SetCurrentScene(v);
    mid = v;
    if (v == 0)
        showNoScene();
    enableForScene(v > 0);
}

void ctScenePanel::clearSceneFields()
{
    ctSceneData1->ShowNoScene();
    ClearVLMFields();
}

void ctScenePanel::enableForScene(bool on)
{
    // The scene data panel's Delete follows its own Add!/Update! state.
    bntPrintSES->setEnabled(on);
}

bool ctScenePanel::mayChooseScene(qint64 sceneId)
{
    // The scene shown chosen again (its row was lost in a refill): it stays
    // as it is, edits and all.
    if (sceneId == mid && mid != 0)
        return true;
    // The scene data panel's edits first, then the host's; saved here, the
    // list shows what was stored once its own selection handling is over,
    // on the scene shown then.
    return RecordEdits::settleChoice(
        this,
        QList<RecordEdits::Part>{{ctSceneData1->recordEdits(), [this] { return ctSceneData1->storeForChoice(); }}} +
            sceneEditParts(),
        [this] { ctScenes1->selectQuietly(mid); },
        [this] {
            if (ctScenes1->projectId() == 0)
                return;
            ctScenes1->ShowScenes();
            ctScenes1->selectQuietly(mid);
        });
}

void ctScenePanel::ctScenes1_SceneSelected(qint64 sceneId)
{
    // Already shown: loading it again would drop what the writer typed.
    if (sceneId == mid && mid != 0)
        return;
    setId(sceneId);
    if (!ctSceneData1->LoadScene(sceneId)) {
        // Gone since the list was read: no empty scene to "update".
        sceneVanished();
        return;
    }
    loadScene();
}

void ctScenePanel::ProjectChanged()
{
    ctSceneData1->isFoolscapScene = false;
    setId(0);
    if (projectId() == 0)
        ctScenes1->Clear();
    else if (!m_opening || ctScenes1->projectId() != projectId())
        ctScenes1->ShowScenes();
}

void ctScenePanel::sceneVanished()
{
    ctSceneData1->isFoolscapScene = false;
    setId(0);
    ctScenes1->ShowScenes();
}

void ctScenePanel::RowVanished(const QString& table, qint64 id)
{
    if (table.compare(QLatin1String("Scenes"), Qt::CaseInsensitive) == 0 && id == mid && mid != 0)
        sceneVanished();
}
