#pragma once
// The POP panel: twelve fields of the current project's Idea row on four
// tabs (alternate world, inciting incident, protagonist, goal states), each
// written at once by its bound control. Five empty fields show a scaffold of
// prompts that becomes the writer's text at the first change; "..." opens a
// field in the enlarged-text dialog; "Print POP" prints the page.
//
// The panel shows and writes the project it loaded and reloads whenever the
// current project changes, here or in another window. Without a current
// project its fields take no input.

#include "anchors.h"
#include "toolpanel.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class vlmButtonEnlargeTA;
class vlmRadioGroup;
class vlmTextArea;
class vlmTextfield;

class ctPOP : public ToolPanel {
    Q_OBJECT
public:
    explicit ctPOP(QWidget* parent = nullptr);

    // The panel's own opening: the explanation of the whole tool.
    void Opening() override;

    // The controls, for the page and for tests.
    ctChooseIdea* ctChooseIdea1 = nullptr;
    QTabWidget* tpPOP = nullptr;
    QPushButton* Button1 = nullptr;

    QGroupBox* gbContext = nullptr;
    vlmTextArea* popReality = nullptr;
    vlmButtonEnlargeTA* Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    vlmTextArea* popAntagonism = nullptr;
    vlmButtonEnlargeTA* Button3 = nullptr;

    QGroupBox* GroupBox2 = nullptr;
    vlmTextArea* fcOrphanIncitingIncident = nullptr;
    vlmTextArea* popIncitingIncidentExpl = nullptr;
    vlmButtonEnlargeTA* Button4 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    vlmTextArea* popCoreNeedsDetermined = nullptr;
    vlmButtonEnlargeTA* Button5 = nullptr;

    QGroupBox* GroupBox4 = nullptr;
    vlmRadioGroup* popProtagonistOrigin = nullptr;
    vlmTextArea* popProtagonistDescription = nullptr;
    vlmButtonEnlargeTA* Button6 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    vlmTextfield* popDFPQuestion = nullptr;
    vlmTextArea* popDoubleFactorProblem = nullptr;
    vlmButtonEnlargeTA* Button7 = nullptr;

    QLabel* Label11 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    vlmTextArea* popOTSWant = nullptr;
    vlmTextArea* popATSNeed = nullptr;
    vlmTextArea* popBTSDesire = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildForm();

    void popReality_NoData();
    void popAntagonism_NoData();
    void popCoreNeedsDetermined_NoData();
    void popProtagonistDescription_NoData();
    void popDoubleFactorProblem_NoData();
    // Puts a scaffold into an empty field without storing it.
    void showScaffold(vlmTextArea* field, const QString& scaffold);
    void Button1_Pressed();

    Anchors m_anchors{QSize(764, 680)};
    // The last field of each page grows with the tab panel's height.
    Anchors m_pageAnchors{QSize(764, 378)};
};
