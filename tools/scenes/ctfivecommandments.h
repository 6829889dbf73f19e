#pragma once
// The Five Commandments panel: the current-project chooser, the scene list
// with the scene data panel, and six tabs of one scene (scene data, inciting
// incident, turning points and progressive complications, crisis, climax,
// resolution) plus the printable page of that scene.
//
// The scene state is the scene panel's (ctscenepanel.h); the TPPC editor
// writes to the row selected in its list, never to a row that another
// window made current meanwhile, and is off while no scene is shown.
//
// In its "Add" state (no row selected) the editor's event and category are
// the writer's edits until "Add" stores them (recordedits.h): every way
// that would drop them asks first, "Save the changes to this turning
// point?" (the window closed, Quit, a project switch, another row chosen in
// its list, another scene chosen, "Update!" of the scene data). In its
// "Update" state every change is stored at once: nothing to ask about.

#include "ctscenepanel.h"
#include "recordeditor.h"

class dlgTPPCDetails;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class RecordEdits;
class vlmPopup;
class vlmRadioGroup;
class vlmTextArea;
class vlmTextfield;

class ctFiveCommandments : public ctScenePanel {
    Q_OBJECT
public:
    explicit ctFiveCommandments(QWidget* parent = nullptr);
    ~ctFiveCommandments() override;

    // The TPPC row the editor shows; 0 in its "Add" state.
    qint64 currentTPPCId() const { return m_tppcId; }
    // The kind the last closed detail dialog showed.
    int tppcCategoryId() const { return TPPCCategoryID; }

    QTabWidget* tpFiveC = nullptr;
    // Opens the other detail dialog once, 100 ms after a category switch.
    QTimer* TPPCTimer = nullptr;

    // Tab "Inciting Incident".
    QLabel* Label3 = nullptr;
    vlmTextfield* fcincitingincident = nullptr;
    QLabel* Label15 = nullptr;
    vlmPopup* fcincitingincidentcategory = nullptr;
    QLabel* Label16 = nullptr;
    vlmPopup* fcincitingincidentappearance = nullptr;
    QLabel* Label17 = nullptr;
    vlmTextfield* fcincitingincidentgoal = nullptr;
    // Tab "TPPC".
    QTreeWidget* lbTPPC = nullptr; // row tag: the row's id; column 1's tag: its category
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label18 = nullptr;
    vlmTextfield* tppcevent = nullptr;
    QLabel* Label19 = nullptr;
    vlmPopup* tppccategory = nullptr;
    QPushButton* btnTPPCAction = nullptr;
    QPushButton* btnTPPCDelete = nullptr;
    QPushButton* btnTPPCDetails = nullptr;
    // Tab "Crisis".
    vlmRadioGroup* fccrisisbbcig = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    vlmTextfield* fccrisisoption1 = nullptr;
    vlmTextfield* fccrisisoption2 = nullptr;
    vlmTextArea* fccrisistake1 = nullptr;
    vlmTextArea* fccrisistake2 = nullptr;
    // Tab "Climax".
    QLabel* Label20 = nullptr;
    vlmPopup* fcclimax = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    vlmRadioGroup* fcclimaxtype = nullptr;
    vlmTextfield* fcclimaxtypehow = nullptr;
    vlmTextArea* fcclimaxcharacter = nullptr;
    // Tab "Resolution".
    QLabel* Label21 = nullptr;
    vlmTextArea* fcresolution = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    vlmRadioGroup* fcresolutionvalence = nullptr;
    vlmTextfield* fcresolutionvalencehow = nullptr;

    // The help key of the selected tab (on "TPPC" by the editor's category).
    void SelectHelptext() override;
    // The editor holds an event (blanks count) and a category.
    bool CheckFields() const;
    // Lists the turning points and progressive complications of the scene.
    void ShowTPPC();
    // The editor's "Add" state, with no row.
    void ClearFieldsTPPC();
    // The edits of the editor's "Add" state not stored yet.
    RecordEdits* tppcEdits() const { return m_tppcEdits; }
    // Rebuilds the climax pop-up from the scene's two crisis options and
    // selects the stored decision; writes nothing.
    void GetCrisisOptions();
    // The closing handlers of the detail dialogs.
    void CloseDlgPC(dlgTPPCDetails* dialog);
    void CloseDlgTP(dlgTPPCDetails* dialog);
    // The timer's single run: the dialog of the kind chosen last, on the row
    // the switch started from.
    void TPPCTimer_Action();

protected:
    void showNoScene() override;
    void loadScene() override;
    void enableForScene(bool on) override;
    void tabChanged(int index) override;
    void RowVanished(const QString& table, qint64 id) override;
    QList<RecordEdits::Part> sceneEditParts() const override;
    // What the editor's button stores, and so what its edits are.
    QVariantList tppcValues() const;

private:
    void buildForm();
    void Event_Opening();
    void lbTPPC_SelectionChanged();
    // "Add" or "Update", as the button does: true when the row was stored.
    bool btnTPPCAction_Pressed();
    void btnTPPCDelete_Pressed();
    void btnTPPCDetails_Pressed();
    void bntPrintSES_Pressed();
    // Writes the editor's event and category into a new row of the scene
    // ("Add") or into the row shown ("Update"); false when nothing was
    // stored (the reason has been shown).
    bool AddUpdateTPPC();
    // A scene shown and the editor's fields complete, saying what is not.
    bool tppcComplete() const;
    void openDetails(int kind, qint64 tppcId);
    // A value written through (by the editor, a detail dialog or another
    // window) shows in its list row, so that selecting the row again,
    // "Update" and the printed page never bring back the text it replaced.
    void tppcWritten(const QString& table, const QString& column, qint64 row);
    // Selects the list row of a TPPC row as a click does.
    bool selectTPPC(qint64 tppcId);

    // "Add" for a new row, "Update" for the row selected; Delete only then.
    RecordEditor m_tppcEditor{QStringLiteral("Add"), QStringLiteral("Update")};
    qint64 m_tppcId = 0;
    RecordEdits* m_tppcEdits = nullptr;
    int TPPCCategoryID = 0;
    qint64 m_reopenTPPCId = 0;
    int m_detailsKind = 0; // the kind the open detail dialog was opened as
    qint64 m_lastInsertedTPPC = 0;
};
