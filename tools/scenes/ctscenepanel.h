#pragma once
// The base of the scene tools' panels (Five Commandments, Scene Event
// Synthesis): the header with the current-project chooser, the scene list,
// the tab group whose first tab is the scene data panel, the print button,
// and the scene state they share.
//
// The panel shows one scene at a time (id(); 0: the no-scene state). Every
// bound field of the tabs writes to the scene the panel shows, never to one
// another window made current meanwhile; while no scene is shown the fields
// take no input. Picking a scene in the list loads it (loadScene()); a
// project switch, "Update!", "Delete" and a scene deleted elsewhere return
// to the no-scene state (showNoScene()).
//
// Edits that the scene data panel and the host hold for the scene shown,
// and have not stored, are asked about before another scene chosen in the
// list takes its place (the scene data panel's first, then the host's,
// sceneEditParts(), as one way out); on Cancel, or a save that did not
// store, the list's selection goes back to the scene shown and nothing else
// changes.
//
// A host builds its form from the pieces below in this order (the order of
// creation is the order of the Tab key): setUpForm, buildHeader,
// buildSceneTabs, its own tabs, bindToScene, buildSceneList; then it wires
// its own controls and calls openScenePanel().

#include "anchors.h"
#include "recordedits.h"
#include "toolpanel.h"

class ctChooseIdea;
class ctSceneData;
class ctScenes;
class QGroupBox;
class QPushButton;
class QTabWidget;
class vlmPopup;
class vlmTextArea;
class vlmTextfield;

class ctScenePanel : public ToolPanel {
    Q_OBJECT
public:
    ~ctScenePanel() override;

    // The scene shown; 0 in the no-scene state.
    qint64 id() const { return mid; }

    ctChooseIdea* ctChooseIdea1 = nullptr;
    ctScenes* ctScenes1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* bntPrintSES = nullptr;
    // Tab "Scene data".
    ctSceneData* ctSceneData1 = nullptr;

    // The help key of the selected tab.
    virtual void SelectHelptext() = 0;
    // The first load: the entry of the tab shown.
    void Opening() override { SelectHelptext(); }

protected:
    ctScenePanel(const QString& name, const QSize& designSize, QWidget* parent);

    // White, bold group captions.
    void setUpForm();
    // Tool icon, title, subtitle and the current-project chooser.
    void buildHeader(const QString& title, const QString& subtitle);
    // The group with the tabs and the print button, anchored to the bottom;
    // the first tab holds the scene data panel at its place on the page.
    QTabWidget* buildSceneTabs(const QString& caption, const QRect& group, const QString& tabsName,
                               const QString& printCaption, const QPoint& sceneDataPlace);
    // Every field of the tabs bound to table "Scenes" writes to the scene shown.
    void bindToScene();
    // The scene list takes the height the window gives beyond the design.
    void buildSceneList(const QRect& designed);
    // Wires the scene list, the scene data panel and the tabs, and opens the
    // panel: the no-scene state, then the chooser's selection of the current
    // project lists its scenes.
    void openScenePanel();

    // The bound fields of the tabs on table "Scenes" unless named otherwise.
    static vlmTextfield* makeField(QWidget* parent, const char* column, const QString& placeholder,
                                   const QRect& geometry, const QString& table = QStringLiteral("Scenes"));
    static vlmTextArea* makeArea(QWidget* parent, const char* column, const QString& hint, const QRect& geometry);
    static vlmPopup* makePopup(QWidget* parent, const char* column, const QStringList& rows, const QRect& geometry,
                               const QString& table = QStringLiteral("Scenes"));

    // The scene state: 0 is the no-scene state.
    void setId(qint64 v);
    // The scene shown is gone: no scene, the list read anew.
    void sceneVanished();
    // "Please add or select a scene" when the writer turns to a tab or a
    // button that needs one.
    void warnNoScene();

    // The host's part of the no-scene state; it empties the scene data
    // panel and the bound fields with clearSceneFields() where its order
    // needs it.
    virtual void showNoScene() = 0;
    void clearSceneFields();
    // The host loads its fields of the scene just loaded into the scene
    // data panel (id() is that scene).
    virtual void loadScene() = 0;
    // What takes input only while a scene is shown.
    virtual void enableForScene(bool on);
    // The host's own edits that go with the scene shown, asked about before
    // another scene (or none, after "Update!") takes its place.
    virtual QList<RecordEdits::Part> sceneEditParts() const { return {}; }
    // The tab shown changed.
    virtual void tabChanged(int index);

    void ProjectChanged() override;
    void RowVanished(const QString& table, qint64 id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ctScenes1_SceneSelected(qint64 sceneId);
    // Asked before a scene chosen in the list is shown: every edit of the
    // scene shown settled, else the list back on it.
    bool mayChooseScene(qint64 sceneId);

    Anchors m_anchors;
    qint64 mid = 0;
    QTabWidget* m_tabs = nullptr;
    // True while the panel opens: the list has just been filled for the
    // project the chooser then reports.
    bool m_opening = false;
};
