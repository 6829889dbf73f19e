#pragma once
// The avatar panel: the current-project chooser, the list of the project's
// avatars and six tabs on the avatar the panel shows: its record (name,
// role, sex, age, want, need, desire, stored by "Add avatar!" / "Update
// avatar!"), its default build-up and break-down modes with the valence
// score, what SAM learns from it, its archetypes and notes.
//
// The panel acts on the avatar it shows (AvatarID; 0: none, add mode):
// update, delete, copy and every bound control write that avatar's row,
// never the one another window made current meanwhile. While no avatar is
// shown the bound controls take no input; while no project is shown the
// record takes none either (an avatar belongs to a project).
//
// Record edits not yet stored are never dropped in silence: choosing another
// avatar, leaving for POP or the narrative device, closing the window (its
// cross, the keyboard, Quit) and switching the current project ask first
// (save, discard, cancel).

#include "anchors.h"
#include "recordeditor.h"
#include "toolpanel.h"

#include <QList>
#include <QVariant>

class ctAvatarArchetypes;
class ctAvatarList;
class dlgChooseIdea;
class QComboBox;
class RecordEdits;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class popValence;
class vlmButtonEnlargeTA;
class vlmLabel;
class vlmTextArea;

class ctAvatar : public ToolPanel {
    Q_OBJECT
public:
    explicit ctAvatar(QWidget* parent = nullptr);
    ~ctAvatar() override;

    // The avatar shown, 0 for none. Setting it clears the panel and shows
    // that avatar (update mode), or leaves the panel in add mode.
    qint64 AvatarID() const { return mAvatarID; }
    void setAvatarID(qint64 v);

    ctAvatarList* ctAvatarList1 = nullptr;
    QTabWidget* tpAvatarDev = nullptr;
    QPushButton* btnPrintAvatar = nullptr;

    // Tab "Avatar".
    QGroupBox* gbAvatarData = nullptr;
    QLineEdit* AvatarName = nullptr;
    QComboBox* AvatarRole_id = nullptr; // row tag: AvatarRole.id, no placeholder
    QComboBox* AvatarSex_id = nullptr;  // row tag: AvatarSex.id, no placeholder
    QLineEdit* AvatarAge = nullptr;
    QLineEdit* AvatarWant = nullptr;
    QLineEdit* AvatarNeed = nullptr;
    QLineEdit* AvatarDesire = nullptr;
    QPushButton* btnCopyAvatar = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAction = nullptr;

    // Tabs "Build Up" and "Break Down": the eight arrays of three members.
    QTabWidget* tpBuildUp = nullptr;
    QList<popValence*> ExternalSource;
    QList<popValence*> InternalSource;
    QList<popValence*> popExtSubSource;
    QList<popValence*> popIntSubSource;
    QList<popValence*> popTime;
    QList<popValence*> popDegree;
    QList<popValence*> BreakDownRT;
    QList<popValence*> BreakDownDT;
    QLabel* lblScoreValence = nullptr;

    // Tab "SAM's learnings".
    QPushButton* Button1 = nullptr; // "POP"
    vlmLabel* popDFPQuestion = nullptr;
    QPushButton* Button2 = nullptr; // "Narrative Device"
    QLabel* lblSAM = nullptr;
    vlmTextArea* SAMExperience = nullptr;
    vlmButtonEnlargeTA* Button3 = nullptr;

    // Tab "Archetype": the list and the four popups of its own part.
    QWidget* pageArchetype = nullptr;
    ctAvatarArchetypes* Archetypes = nullptr;

    // Tab "Notes".
    vlmTextArea* AvatarNotes = nullptr;

    // Every array in page order (the page's sentences follow it).
    QList<QList<popValence*>> arrays() const;

    // Name, role, sex, age and want filled (blanks count).
    bool CheckFields() const;
    // The record's edits not yet stored, asked about on every way out.
    RecordEdits* recordEdits() const { return m_edits; }
    bool dbAddAvatar();
    bool dbUpdateAvatar();
    bool dbDeleteAvatar();
    void dbCopyAvatar(dlgChooseIdea* dialog);
    // "Score: Enlivening @enl points, Depleting @depl points" from the six valence members.
    void CalcValence();
    // The SAM text of the project shown, put into lblSAM.
    QString GetSam();
    void SelectHelptext();
    // The avatar page of the avatar shown.
    QString AvatarPage();

signals:
    // "POP" or "ND": the host opens that tool and closes the window; a
    // window left open tells that the tool did not open.
    void CallWindow(const QString& item);

protected:
    void ProjectChanged() override;
    void RowVanished(const QString& table, qint64 id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void ClearFields();
    void ShowAvatar();
    // The no-avatar state after the shown avatar was found gone.
    void avatarVanished();
    // Refills the list, selecting select. Its report of the selection is the
    // panel's own doing, never a choice of the writer that needs asking.
    void reloadList(qint64 select);
    void ctAvatarList1_AvatarSelected(qint64 id);
    // The list shows the avatar the panel shows again, saying nothing.
    // The record stored alone, for the choice of another avatar.
    bool storeForChoice();
    void keepListOnShown();
    // Store the record fields and nothing else: the list and the panel's
    // state are the caller's to set. A failure is shown.
    StoreOutcome insertRecord();
    StoreOutcome updateRecord();
    // As the editor's state says: a new avatar or the one shown.
    StoreOutcome storeRecord();
    // CheckFields, saying what is missing when it fails.
    bool fieldsComplete() const;
    void tpAvatarDev_PanelChanged(int index);
    void btnAction_Pressed();
    void btnDelete_Pressed();
    void btnCopyAvatar_Pressed();
    void btnPrintAvatar_Pressed();

    qint64 mAvatarID = 0;
    RecordEditor m_editor{QStringLiteral("Add avatar!"), QStringLiteral("Update avatar!")};
    bool m_opening = true;
    bool m_listReload = false;
    RecordEdits* m_edits = nullptr;
    Anchors m_anchors{QSize(764, 680)};
};
