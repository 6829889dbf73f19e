#pragma once
// The Scene Event Synthesis panel: the current-project chooser, the scene
// list with the scene data panel, and five tabs that sum up the change of one
// scene (on, above and beyond the surface, the tradeoff and a formula) plus
// the printable page of that scene.
//
// The panel shows one scene at a time (id(); 0: the no-scene state). Every
// bound field writes to the scene the panel shows, never to one another
// window made current meanwhile; with no scene shown they take no input.
//
// Two formula models frame the "Formula" tab. The model a scene shows is
// stored with it and becomes the program's default (SysSettings
// "SES_Formula"), which a scene without a model (or with an unknown one)
// takes on when it is loaded.

#include "anchors.h"
#include "toolpanel.h"

class ctChooseIdea;
class ctSceneData;
class ctScenes;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class vlmPopup;
class vlmTextArea;
class vlmTextfield;

class ctSceneEventSynthesis : public ToolPanel {
    Q_OBJECT
public:
    explicit ctSceneEventSynthesis(QWidget* parent = nullptr);
    ~ctSceneEventSynthesis() override;

    // The scene shown; 0 in the no-scene state.
    qint64 id() const { return mid; }

    // A formula model: its question, its recipe, the recipe's height and the
    // formula field's, and its help key. Models are 1 and 2.
    struct FormulaModel {
        QString headline;
        QString recipe;
        int recipeHeight;
        int formulaHeight;
        QString helpKey;
    };
    // nullptr for anything but 1 and 2 (0 is the placeholder row: no model).
    static const FormulaModel* Model(qint64 code);
    // The default model: the stored setting, 0 (no model) when it names no
    // row of the popup or is missing.
    static qint64 SysFormulaModel();

    ctChooseIdea* ctChooseIdea1 = nullptr;
    ctScenes* ctScenes1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QTabWidget* tpSES = nullptr;
    QPushButton* bntPrintSES = nullptr;

    // Tab "Scene data".
    ctSceneData* ctSceneData1 = nullptr;
    // Tab "OTS On the surface".
    QLabel* Label3 = nullptr;
    QPushButton* btnCommandments = nullptr;
    vlmTextArea* otsaction = nullptr;
    // Tab "ATS Above the surface".
    QLabel* Label4 = nullptr;
    QGroupBox* gbProtagonist = nullptr;
    vlmTextArea* atstacticglobaprot = nullptr;
    vlmTextArea* atstacticsceneprot = nullptr;
    QGroupBox* gbAntagonist = nullptr;
    vlmTextArea* atstacticglobalant = nullptr;
    vlmTextArea* atstacticsceneant = nullptr;
    // Tab "BTS Beyond the surface".
    QLabel* Label5 = nullptr;
    vlmTextArea* btsvaluechange = nullptr;
    QLabel* Label8 = nullptr;
    vlmTextfield* btsvaluefrom = nullptr;
    QLabel* Label9 = nullptr;
    vlmTextfield* btsvalueto = nullptr;
    // Tab "Tradeoff".
    QLabel* Label13 = nullptr;
    vlmPopup* tooptions = nullptr;
    vlmTextArea* tooptionstxt = nullptr;
    QLabel* Label14 = nullptr;
    vlmPopup* toybna = nullptr;
    vlmTextArea* toybnatxt = nullptr;
    // Tab "Formula".
    vlmPopup* sesformulaid = nullptr;
    QLabel* lblFormulaHeadline = nullptr;
    QLabel* lblFormulaReceipt = nullptr;
    vlmTextArea* seformula = nullptr;

    // The help key of the selected tab (on "Formula" by the model shown).
    void SelectHelptext();
    // The help key of the model shown; none for the placeholder row.
    void GetFormulaHelp();

protected:
    void ProjectChanged() override;
    void RowVanished(const QString& table, qint64 id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void setId(qint64 v);
    void ctScenes1_SceneSelected(qint64 sceneId);
    void ctSceneData1_SetID(qint64 sceneId);
    void tpSES_PanelChanged(int index);
    void btnCommandments_Pressed();
    void sesformulaid_SelectionChanged(int index);
    void bntPrintSES_Pressed();
    // Shows a model without writing: the popup's row, the labels, the key.
    void showModel(qint64 code);
    // The layout of the "Formula" tab for the model shown.
    void layoutFormula();
    // The writes of a scene's display, in one transaction: the codes the
    // tradeoff pop-ups and the model show go into the scene, the model
    // becomes the default. False (and the reason shown) when nothing was
    // written; *vanished when the scene is gone.
    bool storeDisplayed(bool* vanished);
    void sceneVanished();
    void warnNoScene();

    qint64 mid = 0;
    // True while the program itself selects a model.
    int m_quiet = 0;
    Anchors m_anchors{QSize(764, 680)};
};
