#pragma once
// The tropes panel: a library of example scenes taken from books and films,
// each with its ordered tropes. The library belongs to no project: the panel
// reads and writes only its own two tables (TropeScenes, TropeTropes) with
// statements of its own and never looks at the current project.
//
// Three states, chosen by the selected scene (id) and trope (idTrope):
// no scene (0, 0: the form takes a new scene, "Add!", "Import"), scene
// selected (id > 0: its form and its tropes, "Update!", "Export") and trope
// selected (idTrope > 0 as well: the trope form holds that trope).
//
// What the panel shows is what it writes: a scene or trope that is gone
// when the panel loads or stores it is reported and the panel drops it; a
// store that fails keeps what the writer typed.
//
// The scene form and the trope form store only on their buttons; their
// edits not yet stored are never dropped in silence. Closing the window
// (its cross, the keyboard, Quit), choosing another scene or none (both
// forms), a search that lets go of the scene shown (both forms), choosing
// another trope or none, a drop that reorders the tropes and an "Update!"
// of the scene (the trope form) ask first: save, discard, cancel. Cancel
// leaves everything as it was, the lists' selection on what the forms show.
// A stored trope's features store themselves as typed and are no edit of
// its form; a new trope's are, like its other fields, and go with it. The
// Delete buttons ask their own question. What no way out drops
// stays: storing or deleting a trope keeps the scene form as it is, an
// import keeps the new-scene form, and a new trope typed before its scene
// was added stays in the trope form once "Add!" adds the scene.

#include "anchors.h"
#include "recordeditor.h"
#include "toolpanel.h"
#include "toolrecords.h"
#include "unstoredvalue.h"

#include <memory>

class LinkLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class RadioGroup;
class RecordEdits;
class ReorderList;
class ctTextareaEnlarge;
class dlgGenTxtFld;

class ctTropes : public ToolPanel {
    Q_OBJECT
public:
    explicit ctTropes(QWidget* parent = nullptr);
    ~ctTropes() override;

    // The selected scene (a TropeScenes id), 0 for none. Setting it loads
    // the scene with its tropes, or clears the form for a new scene.
    qint64 id() const { return mid; }
    void setId(qint64 value);
    // The trope in the trope form (a TropeTropes id), 0 for none.
    qint64 idTrope() const { return midTrope; }
    void setIdTrope(qint64 value);
    // The row position of a drop whose order is not stored yet; -1 for none.
    int DragPosition = -1;

    QLineEdit* sfSearch = nullptr;
    QTreeWidget* lbScenes = nullptr;
    QGroupBox* gbScene = nullptr;
    QTabWidget* tpSceneTropes = nullptr;
    QPushButton* btnPrint = nullptr;

    // Page "Scene data".
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* scene = nullptr;
    RadioGroup* Sources_id = nullptr;
    QLineEdit* source = nullptr;
    QLabel* lblPlaceSource = nullptr;
    QLineEdit* place = nullptr;
    LinkLabel* lblLink = nullptr;
    QPushButton* btnLink = nullptr;
    QLineEdit* goal = nullptr;
    QLineEdit* tactic = nullptr;
    QPlainTextEdit* annotations = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAction = nullptr;

    // Page "Tropes".
    ReorderList* lbTropes = nullptr;
    QGroupBox* gbTrope = nullptr;
    QTabWidget* tpTrope = nullptr;
    QLineEdit* trope = nullptr;
    ctTextareaEnlarge* ctOutcome = nullptr;
    RadioGroup* outcomeybna = nullptr;
    QLineEdit* devfrom = nullptr;
    QLineEdit* devto = nullptr;
    ctTextareaEnlarge* ctFeatures = nullptr;
    QPushButton* btnDeleteTrope = nullptr;
    QPushButton* btnActionTrope = nullptr;

    // How a load of one row ended.
    using RowResult = ToolRecords::RowResult;

    // ---- Scenes -------------------------------------------------------------
    // Refills the scene list under the search text and selects the scene of
    // selectId (none for 0 or when it is not listed).
    void GetScenes(qint64 selectId);
    // Loads the scene id into the form and its tropes into the trope list.
    RowResult GetSceneSelected();
    // Empties the scene form for a new scene.
    void ClearFields();
    // Scene caption, source and place are all non-empty (blanks count).
    bool MandantoryScene() const;
    // Stores the form as a new scene (adding) or over the scene id
    // (updating). A failure shows "DB Error: " and the reason.
    StoreOutcome dbScene();
    // Deletes the scene id with its tropes, in one transaction.
    bool dbDelete();

    // ---- Tropes -------------------------------------------------------------
    // Refills the trope list of the scene id, selects the trope of select
    // (its row stays highlighted) and ends with no trope in the form.
    void GetTropes(qint64 select);
    RowResult GetTropeSelected();
    void ClearFieldsTrope();
    // Micro strategy and outcome non-empty and a yes-no choice made.
    bool MandantoryTrope() const;
    // Stores the trope form as a new trope of the scene id after its last
    // one (adding), or over the trope idTrope (updating, which keeps its
    // position). A failure shows "DB Error: " and the reason.
    StoreOutcome dbTrope();
    bool dbDeleteTrope();
    // Stores the list's order as positions 1 to n, in one transaction.
    bool OrderPositionAfterDrag();

    // The help key of the tab shown; on "Tropes" without a scene a warning first.
    void GetHelptext();

    // The edits of each form not yet stored, asked about on every way out.
    RecordEdits* sceneEdits() const { return m_sceneEdits; }
    RecordEdits* tropeEdits() const { return m_tropeEdits; }

protected:
    // The first load: with no scene chosen, what the tool is for.
    void Opening() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lbScenes_SelectionChanged();
    void sfSearch_Pressed();
    // Both forms' edits settled, as one way out, before the scene shown is
    // let go of: false on Cancel (the list back on the scene shown) or a
    // save that did not store.
    bool settleForAnotherScene();
    // Both lists read again under the forms as they are.
    void relistLists();
    // After a store on a way out of the window (true): the lists read again
    // once its handling is over, should the window stay after all.
    bool relistAfter(bool stored);
    // The scene list read again under the search text, the scene shown
    // selected in it and the forms kept as they are.
    void relistScenes();
    // The trope list read again, the trope shown selected and the forms kept.
    void relistTropes();
    // The trope list refilled silently; the row of select (0: none) is returned.
    QTreeWidgetItem* fillTropes(qint64 select);
    // The trope list selects the trope shown again, saying nothing.
    void keepTropesOnShown();
    // The form values as "Add!"/"Update!" store them, and showing such
    // values again (an invalid features value leaves the features as they are).
    QVariantList sceneValues() const;
    void showSceneValues(const QVariantList& values);
    QVariantList tropeValues() const;
    void showTropeValues(const QVariantList& values);
    // The trope form's edits: its values, but for a stored trope's features.
    QVariantList tropeEditValues() const;
    // The form shows what is stored (a row loaded or stored, the form cleared).
    void sceneShown();
    void tropeShown();
    // The buttons' work, the stores below and what each button leaves after
    // them: true when the values were stored (or their row was found gone,
    // which is said).
    bool storeSceneForm();
    bool storeTropeForm();
    // The form's values stored alone, for a way out (the window closed, Quit,
    // another scene or trope chosen) and for the buttons: the form then
    // shows what it stored, the other form and the lists stay as they are
    // (the caller reads the lists again).
    // The store's outcome is told when asked for.
    bool storeSceneAlone(StoreOutcome* outcome = nullptr);
    bool storeTropeAlone(StoreOutcome* outcome = nullptr);
    // The required fields filled; otherwise the message, and false.
    bool sceneComplete() const;
    bool tropeComplete() const;
    void tpSceneTropes_PanelChanged();
    void Sources_id_SelectionChanged(int index);
    // "Place in book" or "Place in movie" and the place's hint, for the
    // source at the index (none: as they are).
    void showPlaceHint(int index);
    void btnLink_Pressed();
    void ahGetSource(dlgGenTxtFld* dialog);
    void btnAction_Pressed();
    void btnDelete_Pressed();
    void btnImport_Pressed();
    void lbTropes_SelectionChanged();
    void lbTropes_DragReorderRows(int from, int to);
    void ctFeatures_TextChanged();
    UnstoredValue::Outcome storeFeatures(qint64 trope, const QString& text, QString* error);
    void featuresTropeGone(qint64 trope);
    void btnActionTrope_Pressed();
    void btnDeleteTrope_Pressed();
    void btnPrint_Pressed();

    // The form's state once the scene or trope it showed is gone or unreadable.
    void dropScene(RowResult why);
    void dropTrope(RowResult why);
    // True when the row was loaded; otherwise drop lets go of it.
    bool loaded(RowResult result, void (ctTropes::*drop)(RowResult));
    void layOut();

    qint64 mid = 0;
    qint64 midTrope = 0;
    RecordEditor m_sceneEditor{QStringLiteral("Add!"), QStringLiteral("Update!")};
    RecordEditor m_tropeEditor{QStringLiteral("Add!"), QStringLiteral("Update!")};
    // True while the trope form is filled from its row: nothing is stored then.
    bool m_loadingTrope = false;
    // True while the panel itself refills or clears a list: what the list
    // then reports is no choice of the writer and asks nothing.
    bool m_sceneListReload = false;
    bool m_tropeListReload = false;
    // True while a list is read again under forms that stay as they are.
    bool m_keepForms = false;
    RecordEdits* m_sceneEdits = nullptr;
    RecordEdits* m_tropeEdits = nullptr;
    // The features a failed store left, for the trope they were typed for.
    std::unique_ptr<UnstoredValue> m_features;

    Anchors m_anchors{QSize(764, 700)};
    bool m_layingOut = false;
    // The boxes and tab pages whose place the style settles.
    QList<QObject*> m_layoutHosts;
};
