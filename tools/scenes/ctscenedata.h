#pragma once
// The scene data panel: the scene row itself, its caption, its plan cell
// (quadrant and commandment) and whether it is the Foolscap scene of that
// cell. Its fields are plain controls stored only by its action button:
// "Add!" inserts a new scene into the project of the scene list beside it,
// "Update!" rewrites the scene it shows. "Delete" removes that scene with its
// turning points and progressive complications.
//
// The panel keeps the rule of the Foolscap plan: a cell of a project has at
// most one Foolscap scene (the one the Foolscap shows in that cell). Saving a
// scene with the box ticked takes the mark from every other scene of its
// project and cell.
//
// How a host embeds it (the Five Commandments and the Scene Event Synthesis
// panels do): set ctScenes1 to the host's scene list; on the list's
// SceneSelected(id) call LoadScene(id) (the "Update!" mode) and load the
// host's own fields of that scene; on SetID(0) go to the host's no-scene
// state and call ShowNoScene() (the "Add!" mode); on a project switch do
// the same and reload the list. Every write goes to the scene the panel
// shows (sceneId()), never to one another window made current meanwhile.
//
// What the fields hold until the button is pressed are the writer's edits
// (recordedits.h): every way that would drop them asks first, "Save the
// changes to this scene?". Closing the window and Quit ask by themselves,
// and so does a switch of the current project (it empties the panel); the
// host asks with its edits and storeForChoice() before it shows another
// scene, and gives
// mayLeaveScene for the edits of its own that "Update!" (which leaves the
// scene) would drop. Delete asks its own question and nothing more.

#include "recordeditor.h"

#include <QVariantList>
#include <QWidget>
#include <functional>

class ctScenes;
class Database;
class Transaction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordEdits;
namespace WayOut {
class Answers;
}

class ctSceneData : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isFoolscapScene MEMBER isFoolscapScene)
public:
    static constexpr int kDesignWidth = 684;
    static constexpr int kDesignHeight = 166;

    explicit ctSceneData(QWidget* parent = nullptr);

    // The host's scene list, reloaded after "Add!", "Update!" and "Delete";
    // "Add!" inserts into its project and selects the new scene in it.
    ctScenes* ctScenes1 = nullptr;
    // True while the scene shown is stored as the Foolscap scene of its cell
    // and the writer has not confirmed its removal from the Foolscap.
    bool isFoolscapScene = false;

    QLabel* Label10 = nullptr;
    QLineEdit* caption = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    // Row 0 "-- Please select --" reads 0; the others carry their
    // reference row's id (Qt::UserRole).
    QComboBox* popQuadrant = nullptr;
    QComboBox* popCommandment = nullptr;
    QCheckBox* cbFoolscapScene = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnAction = nullptr;

    // The scene the panel shows and writes; 0 in the "Add!" mode.
    qint64 sceneId() const { return m_sceneId; }
    // Shows the scene for editing ("Update!"); false when it has no row
    // (the panel then shows empty fields).
    bool LoadScene(qint64 id);
    // Empties the panel for a new scene ("Add!").
    void ShowNoScene();

    // A caption (blanks count), a quadrant and a commandment are chosen.
    bool CheckFields() const;

    // The edits of the fields not stored yet.
    RecordEdits* recordEdits() const { return m_edits; }
    // The save when the host shows another scene (or none) in place of the
    // one shown: the scene is stored alone and stays shown, and the host
    // loads the other scene and reads its list anew. True when stored (or
    // found gone, which is said).
    bool storeForChoice();
    // Asked before "Update!" stores the scene and lets go of it: the host's
    // own edits that go with the scene shown, what they would do noted in
    // the answers, which are carried out once the scene is stored; false
    // keeps the scene, and nothing is stored.
    std::function<bool(WayOut::Answers& answers)> mayLeaveScene;
    // Selects the scene's row in the list as a click does; nothing when
    // the list has none.
    static void SelectSceneFromID(ctScenes* list, qint64 id);

signals:
    // 0 asks the host for its no-scene state (after "Update!" and "Delete").
    void SetID(qint64 id);

private:
    void popQuadrant_Opening();
    void popCommandment_Opening();
    void cbFoolscapScene_ValueChanged();
    // "Add!" or "Update!", as the button does: true when the scene was stored.
    bool btnAction_Pressed();
    void btnDelete_Pressed();

    // Each runs in one transaction with the Foolscap rule: on failure
    // nothing is written, the reason has been shown and the result is false.
    bool AddScene(qint64 project, qint64* newId, bool* replaced);
    bool UpdateScene(qint64 project, bool* replaced, bool* vanished);
    // The one-Foolscap-scene rule for the scene (inside the caller's
    // transaction): true when it ran; *replaced when another scene lost
    // its mark. On failure *error holds the reason, *queryFailed tells
    // "Error: " from "DB Error: ".
    bool CheckQComFC(Database& db, qint64 scene, qint64 project, bool* replaced, QString* error,
                     bool* queryFailed) const;
    // The rule for the scene just stored, then the commit; a failure rolls
    // back and is shown.
    bool finishStore(Database& db, Transaction& tx, qint64 scene, qint64 project, bool* replaced);
    // "Foolscap scene was replaced." after a store that took the mark.
    static void showReplaced();
    // The fields into the database, as "Add!" or "Update!" (every message
    // shown), and nothing else: the list is the caller's. *newId is the
    // scene added.
    enum class Store { Stored, Failed, Vanished };
    Store storeScene(qint64* newId);
    // The values the button would store: caption, quadrant, commandment, box.
    QVariantList values() const;
    // The scene shown as loaded again (its box set without the removal
    // question), or the empty "Add!" form.
    void discardEdits();
    qint64 tag(const QComboBox* popup) const;
    void fillPopup(QComboBox* popup, const QString& sql, const QString& column);
    // Back to "Add!" in the host, the list read anew.
    void leaveScene(bool reloadFirst);

    qint64 m_sceneId = 0;
    RecordEdits* m_edits = nullptr;
    // "Add!" for a new scene, "Update!" for the one shown; Delete only then.
    RecordEditor m_editor{QStringLiteral("Add!"), QStringLiteral("Update!")};
};
