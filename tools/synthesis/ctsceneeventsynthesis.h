#pragma once
// The Scene Event Synthesis panel: the current-project chooser, the scene
// list with the scene data panel, and five tabs that sum up the change of one
// scene (on, above and beyond the surface, the tradeoff and a formula) plus
// the printable page of that scene.
//
// The scene state is the scene panel's (ctscenepanel.h).
//
// Two formula models frame the "Formula" tab. The model a scene shows is
// stored with it and becomes the program's default (SysSettings
// "SES_Formula"), which a scene without a model (or with an unknown one)
// takes on when it is loaded.

#include "ctscenepanel.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class vlmPopup;
class vlmTextArea;
class vlmTextfield;

class ctSceneEventSynthesis : public ctScenePanel {
    Q_OBJECT
public:
    explicit ctSceneEventSynthesis(QWidget* parent = nullptr);
    ~ctSceneEventSynthesis() override;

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

    QTabWidget* tpSES = nullptr;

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
    void SelectHelptext() override;
    // The help key of the model shown; none for the placeholder row.
    void GetFormulaHelp();

protected:
    void showNoScene() override;
    void loadScene() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void btnCommandments_Pressed();
    void sesformulaid_SelectionChanged(int index);
    void bntPrintSES_Pressed();
    // Shows a model without writing: the popup's row, the labels, the key.
    void showModel(qint64 code);
    // The layout of the "Formula" tab for the model shown.
    void layoutFormula();
    // The writes of a scene's display, in one transaction: the codes the
    // tradeoff pop-ups and the model show go into the scene, the model
    // becomes the default; nothing is written when both hold them already.
    // False (and the reason shown) when a needed write failed; *vanished
    // when the scene is gone.
    bool storeDisplayed(bool* vanished);

    // True while the program itself selects a model.
    int m_quiet = 0;
    // True while the program fills the model popup and shows the model
    // right after (showModel): the popup's change waits for that, so the
    // model's labels and help key are set once.
    int m_modelFollows = 0;
};
