#pragma once
// The narrative device panel: who tells the story (the Author), to whom (the
// single audience member SAM) and SAM's problem, all bound to the current
// project's Idea row and written as the writer types. The two implication
// areas start from a scaffold built from the project's content genres; the
// scaffold is shown, never stored, until the writer changes it.

#include "anchors.h"
#include "toolpanel.h"

class ctChooseIdea;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class vlmButtonEnlargeTA;
class vlmRadioGroup;
class vlmTextArea;
class vlmTextfield;

class ctNarrativeDevice : public ToolPanel {
    Q_OBJECT
public:
    explicit ctNarrativeDevice(QWidget* parent = nullptr);

    // The opening step of the panel: the explanation of the tool.
    void Opening() override;

    // The scaffold texts for the genre captions and core needs given.
    static QString GlobalScaffold(const QString& caption, const QString& need);
    static QString SupportiveScaffold(const QString& caption, const QString& need);

    ctChooseIdea* ctChooseIdea1 = nullptr;
    QTabWidget* tpNarrativeDevice = nullptr;
    QPushButton* btnPrintND = nullptr;

    // Page "Author"
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    vlmRadioGroup* ndAuthorRole = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    vlmTextArea* ndAuthorAsIf = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    vlmTextArea* ndAuthorAvatar = nullptr;

    // Page "SAM"
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    vlmRadioGroup* ndSAMOrigin = nullptr;
    QLabel* Label7 = nullptr;
    vlmTextfield* ndSAMSpecific = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel* Label8 = nullptr;
    vlmTextfield* ndSAMHow = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    vlmTextfield* ndSAMRole = nullptr;

    // Page "SAM's problem"
    QLabel* Label9 = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    vlmTextfield* popDFPQuestion = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    vlmTextArea* ndDFPGlobalGenre = nullptr;
    vlmButtonEnlargeTA* Button1 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    vlmTextArea* ndDFPSupportiveGenre = nullptr;
    vlmButtonEnlargeTA* Button2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ndDFPGlobalGenre_NoData();
    void ndDFPSupportiveGenre_NoData();
    void Button1_Pressed();
    void Button2_Pressed();
    void btnPrintND_Pressed();

    void showScaffold(vlmTextArea* area, const QString& scaffold, QString* shown);
    // The genres of the project changed in place: a scaffold still shown
    // unchanged is built anew from them.
    void refreshScaffolds();

    QString m_globalScaffold; // the scaffold each area shows, as shown
    QString m_supportiveScaffold;
    Anchors m_anchors{QSize(764, 700)};
};
