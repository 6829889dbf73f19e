#pragma once
// The idea panel of the Idea window: the idea list with its search field, and
// an editor for one idea in three tab pages ("Plot", "Story", "Premise") with
// the buttons to add, update, delete, export and import ideas.
//
// The panel is in the new-idea state (idIdea 0: "Add!", "Import Idea") or in
// the selected-idea state (idIdea the shown idea's id: "Update!", "Export
// Idea"). The plot fields and the current-project box are plain controls that
// only "Add!" and "Update!" store. The Story and Premise fields are bound text
// areas that show and store the row of the idea the panel shows, as they are
// typed; in the new-idea state they show no row and store nothing.
//
// Marking an idea as the current project (the box, on add or update) leaves
// exactly one row marked, or none, and the state object follows the mark, so
// every other window turns to the new current project.
//
// The plot fields and the box as typed and not yet stored are never dropped
// in silence: closing the window (its cross, the keyboard, Quit) and choosing
// another idea in the list, or none, ask first (save, discard, cancel). The
// form's own "Cancel" and "Delete" are the writer's choice and ask nothing
// (Delete asks its own question). A switch of the current project leaves the
// form as it is, and so does a search (it refills only the list).

#include "anchors.h"
#include "recordeditor.h"
#include "toolpanel.h"

#include <QList>
#include <QRect>

class ctLBIdeas;
class RecordEdits;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class vlmTextArea;

class ctIdea : public ToolPanel {
    Q_OBJECT
    Q_PROPERTY(qint64 idIdea MEMBER idIdea)
public:
    explicit ctIdea(QWidget* parent = nullptr);

    // The Idea row shown in the editor; 0 for a new idea.
    qint64 idIdea = 0;

    QLineEdit* sfSuche = nullptr;
    ctLBIdeas* ctLBIdeas1 = nullptr;
    QGroupBox* gbIdea = nullptr;
    QTabWidget* tpIdea = nullptr;
    QLabel* lblLastModified = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnImportExport = nullptr;
    QPushButton* btnAction = nullptr;

    // Page "Plot".
    QPlainTextEdit* IdeaWhatIf = nullptr;
    QPlainTextEdit* IdeaIncitingIncident = nullptr;
    QPlainTextEdit* IdeaProtagonist = nullptr;
    QLineEdit* IdeaWorkingTitle = nullptr;
    QCheckBox* IdeaCurrentProject = nullptr;
    // Pages "Story" and "Premise".
    vlmTextArea* storyPassion = nullptr;
    vlmTextArea* storyTheme = nullptr;
    vlmTextArea* storyFlaw = nullptr;
    vlmTextArea* premise = nullptr;

    // The help key of the selected page: "IdeaPlot", "IdeaStory", "IdeaPremise".
    void SelectHelptext();
    // The tab panel's opening: the Plot key.
    void Opening() override;

    // Record operations.
    // Title and what-if both non-empty (blanks count as content).
    bool CheckMandantory() const;
    // Each saves in one transaction, mark included; on failure it shows
    // "DB Error: " and the database's message, changes nothing and returns false.
    // A mark that switches the project asks the open windows first; their
    // answers are carried out once the transaction is committed.
    bool dbAdd();
    bool dbUpdate();
    // The plot page's what-if, inciting incident, protagonist and title.
    QVariantList plotValues() const;
    // Back to the new-idea state (Cancel keeps its visibility).
    void ClearFields();
    // The plot page's edits not yet stored, asked about on every way out.
    RecordEdits* recordEdits() const { return m_edits; }
    // Deletes the shown idea with its scenes, turning points, avatars and
    // archetypes, then resets the editor and reloads the list.
    bool dbDelete();
    // Loads the idea the list selected; -1 resets the editor. The form's
    // edits are asked about first; kept (Cancel, or a save that stored
    // nothing), the list goes back to the idea shown.
    void ctLBIdeas1_SelChanged(qint64 id);

protected:
    // The idea shown was deleted in another window: back to a new idea.
    void RowVanished(const QString& table, qint64 id) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnAction_Pressed();
    // The button's store: the missing-field message, then the add or the
    // update; true when the values were stored. The form stays as it is.
    bool storeForm();
    // The button: stored, the form is cleared and the list reloaded.
    bool saveForm();
    // Shows the idea's row in the form (Update state).
    void loadIdea(qint64 id);
    // What the form's edits are: the plot fields and the box, as the button
    // would store them; and the same put back into the form.
    QVariantList formValues() const;
    void showFormValues(const QVariantList& values);
    // What the form shows now is what it shows as stored (or cleared).
    void formShown();
    // The list selects the idea shown again (none in the new-idea state),
    // saying nothing.
    void keepListOnShown();
    void btnDelete_Pressed();
    void btnCancel_Pressed();
    void btnImportExport_Pressed();
    void tpIdea_PanelChanged(int index);
    void sfSuche_Pressed();

    QWidget* addPage(const QString& caption);
    void placeOnPage(QWidget* widget, const QRect& designed);
    void placePages();
    // The update of the idea and its mark in one transaction, nothing else:
    // on failure shown and rolled back. *markChanged when the mark moved, to
    // *marked (0: no idea current).
    bool storeUpdate(Database& db, qint64 id, bool mark, bool* markChanged, qint64* marked);
    // After a save or delete: the state object follows the mark.
    void followCurrentProject(qint64 savedId, bool markChanged, qint64 markedId);

    // Adds a new idea or updates the one shown.
    RecordEditor m_editor{QStringLiteral("Add!"), QStringLiteral("Update!")};
    RecordEdits* m_edits = nullptr;
    Anchors m_anchors{QSize(764, 700)};
    struct PageItem {
        QWidget* widget;
        QRect designed; // in the panel's design coordinates
    };
    QList<PageItem> m_pageItems;
};
