#include "ctscenedata.h"

#include "boundsql.h"
#include "ctscenes.h"
#include "database.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "recordedits.h"
#include "toolpanel.h"
#include "toolrecords.h"
#include "vellumory.h"
#include "wayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <limits>

namespace {

const QString kPleaseSelect = QStringLiteral("-- Please select --");

} // namespace

ctSceneData::ctSceneData(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctSceneData"));
    resize(kDesignWidth, kDesignHeight);

    Label10 = FormParts::label(this, "Label10", QStringLiteral("Caption / Bookmark of the scene"),
                               QRect(0, 0, 684, 20));
    caption = new QLineEdit(this);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setMaxLength(std::numeric_limits<int>::max());
    FormStyle::showStartWhenFilled(caption);
    caption->setGeometry(0, 24, 684, 22);

    Label11 = FormParts::label(this, "Label11", QStringLiteral("Quadrant"), QRect(0, 56, 253, 20));
    Label12 = FormParts::label(this, "Label12", QStringLiteral("Commandment"), QRect(265, 56, 419, 20));
    popQuadrant = FormParts::popup(this, "popQuadrant", QRect(0, 80, 253, 22));
    popCommandment = FormParts::popup(this, "popCommandment", QRect(265, 80, 419, 22));

    cbFoolscapScene = new QCheckBox(QStringLiteral("This is a scene in the Foolscap"), this);
    cbFoolscapScene->setObjectName(QStringLiteral("cbFoolscapScene"));
    cbFoolscapScene->setGeometry(0, 112, 400, 22);

    btnDelete = FormParts::button(this, "btnDelete", QStringLiteral("Delete"), QRect(492, 144, 80, 22));
    btnAction = FormParts::button(this, "btnAction", QString(), QRect(584, 144, 100, 22));
    btnAction->setToolTip(QStringLiteral("Only the data in this panel (Scene data) must be saved manually. The "
                                         "information in the other panels are saved automatically for the scene."));
    m_editor.attach(btnAction, btnDelete);
    // Return anywhere in the panel saves the scene.
    setReturnButton(this, btnAction);

    setTabOrder(caption, popQuadrant);
    setTabOrder(popQuadrant, popCommandment);
    setTabOrder(popCommandment, cbFoolscapScene);
    setTabOrder(cbFoolscapScene, btnAction);
    setTabOrder(btnAction, btnDelete);

    popQuadrant_Opening();
    popCommandment_Opening();

    // toggled also reports the program's own changes, as the question needs.
    connect(cbFoolscapScene, &QCheckBox::toggled, this, &ctSceneData::cbFoolscapScene_ValueChanged);
    connect(btnAction, &QPushButton::clicked, this, &ctSceneData::btnAction_Pressed);
    connect(btnDelete, &QPushButton::clicked, this, &ctSceneData::btnDelete_Pressed);

    // The fields store only on the button: their edits are asked about on
    // every way out, a switch of the current project included (it empties
    // the panel).
    m_edits = new RecordEdits(
        this, {QStringLiteral("scene"), QStringLiteral("Caption, Quadrant, Commandment or the Foolscap scene box"),
               [this] { return values(); }, [this] { return btnAction_Pressed(); }, [this] { discardEdits(); }, true});
}

QVariantList ctSceneData::values() const
{
    // The columns caption, Quadrants_id, FiveCommandments_id and isFoolscap.
    return {caption->text(), tag(popQuadrant), tag(popCommandment), cbFoolscapScene->isChecked() ? 1 : 0};
}

// ---- Pop-ups ----------------------------------------------------------------

void ctSceneData::fillPopup(QComboBox* popup, const QString& sql, const QString& column)
{
    // Filling is no choice: the placeholder row is selected at the end.
    const QSignalBlocker quiet(popup);
    popup->clear();
    if (Globals::db && Globals::db->isOpen()) {
        const QueryResult r = Globals::db->select(sql);
        for (int i = 0; i < r.size(); ++i)
            popup->addItem(r.text(i, column), QVariant(r.integer(i, QStringLiteral("id"))));
        if (!r.ok)
            Globals::ShowQueryError(r.error);
    }
    // Without a tag the placeholder reads 0: nothing chosen.
    popup->insertItem(0, kPleaseSelect);
    popup->setCurrentIndex(0);
}

void ctSceneData::popQuadrant_Opening()
{
    fillPopup(popQuadrant, QStringLiteral("SELECT * FROM Quadrants ORDER BY id"), QStringLiteral("quadrant"));
}

void ctSceneData::popCommandment_Opening()
{
    fillPopup(popCommandment, QStringLiteral("SELECT * FROM FiveCommandments ORDER BY id"),
              QStringLiteral("commandment"));
}

qint64 ctSceneData::tag(const QComboBox* popup) const
{
    const int i = popup->currentIndex();
    return i < 0 ? 0 : Globals::RowTagValue(popup->itemData(i));
}

// ---- Modes ------------------------------------------------------------------

bool ctSceneData::LoadScene(qint64 id)
{
    // The box is set while the flag is down, so loading never asks.
    isFoolscapScene = false;
    m_sceneId = id;
    m_editor.setUpdating();
    bool found = false;
    bool foolscap = false;
    if (Globals::db && Globals::db->isOpen()) {
        const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM Scenes WHERE id=?"), {id});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            found = true;
            FormStyle::showLine(caption, r.text(i, QStringLiteral("caption")));
            popQuadrant->setCurrentIndex(
                Globals::SelectPopupItemByID(popQuadrant, r.integer(i, QStringLiteral("Quadrants_id"))));
            popCommandment->setCurrentIndex(
                Globals::SelectPopupItemByID(popCommandment, r.integer(i, QStringLiteral("FiveCommandments_id"))));
            foolscap = r.integer(i, QStringLiteral("isFoolscap")) == 1;
            cbFoolscapScene->setChecked(foolscap);
        }
    }
    if (!found) {
        // Never offer the values of the scene shown before for this one.
        caption->clear();
        popQuadrant->setCurrentIndex(0);
        popCommandment->setCurrentIndex(0);
        cbFoolscapScene->setChecked(false);
    }
    isFoolscapScene = foolscap;
    m_edits->markStored();
    return found;
}

void ctSceneData::ShowNoScene()
{
    // Unticking the box below must not ask the removal question.
    isFoolscapScene = false;
    m_sceneId = 0;
    caption->clear();
    m_editor.setAdding();
    popQuadrant->setCurrentIndex(0);
    popCommandment->setCurrentIndex(0);
    cbFoolscapScene->setChecked(false);
    m_edits->markStored();
}

void ctSceneData::discardEdits()
{
    // Loading sets the box with the flag down: no removal question, nothing
    // written.
    if (m_editor.isUpdating() && m_sceneId > 0)
        LoadScene(m_sceneId);
    else
        ShowNoScene();
}

bool ctSceneData::storeForChoice()
{
    qint64 id = 0;
    switch (storeScene(&id)) {
    case Store::Stored:
        return true;
    case Store::Vanished:
        // Gone meanwhile (said): no scene is left to keep the edits for,
        // and every list lets go of it.
        ctScenes::SceneDeleted(m_sceneId);
        return true;
    case Store::Failed:
        break;
    }
    return false;
}

bool ctSceneData::CheckFields() const
{
    return !caption->text().isEmpty() && popQuadrant->currentIndex() > 0 && popCommandment->currentIndex() > 0;
}

void ctSceneData::SelectSceneFromID(ctScenes* list, qint64 id)
{
    if (list)
        list->SelectScene(id);
}

void ctSceneData::leaveScene(bool reloadFirst)
{
    if (reloadFirst && ctScenes1)
        ctScenes1->ShowScenes();
    isFoolscapScene = false;
    emit SetID(0);
    if (!reloadFirst && ctScenes1)
        ctScenes1->ShowScenes();
}

// ---- Foolscap box -----------------------------------------------------------

void ctSceneData::cbFoolscapScene_ValueChanged()
{
    if (!isFoolscapScene || cbFoolscapScene->isChecked())
        return;
    if (Globals::Alert(QStringLiteral("Do you really want to remove this scene from your foolscap?"),
                       QStringLiteral("You then should select another scene in this quadrant and commandment, so "
                                      "that your foolscap is complete."),
                       QStringLiteral("Remove"))) {
        // Stored with the next "Update!".
        isFoolscapScene = false;
        return;
    }
    cbFoolscapScene->setChecked(true);
}

// ---- Add!, Update!, Delete --------------------------------------------------

bool ctSceneData::CheckQComFC(Database& db, qint64 scene, qint64 project, bool* replaced, QString* error,
                              bool* queryFailed) const
{
    *replaced = false;
    *queryFailed = false;
    if (!cbFoolscapScene->isChecked())
        return true;
    const qint64 q = tag(popQuadrant);
    const qint64 c = tag(popCommandment);
    const QueryResult found = db.select(
        QStringLiteral("SELECT * FROM Scenes WHERE Quadrants_id = ? AND FiveCommandments_id = ? AND id <> "
                       "? AND isFoolscap = 1  AND Idea_id = ?"),
        {q, c, scene, project});
    if (!found.ok) {
        *queryFailed = true;
        *error = found.error;
        return false;
    }
    if (found.isEmpty())
        return true;
    if (!db.exec(QStringLiteral("UPDATE Scenes SET isFoolscap=0 WHERE Quadrants_id = ? AND FiveCommandments_id = ? "
                                "AND id <> ? AND isFoolscap = 1 AND Idea_id = ?"),
                 {q, c, scene, project})) {
        *error = db.lastError();
        return false;
    }
    *replaced = true;
    return true;
}

namespace {

// A transaction that could not begin is shown. The fields keep what was
// typed after every failure of a store.
bool began(Database& db, const Transaction& tx)
{
    if (!tx.ok())
        RecordEditor::reportUnstored(db.lastError());
    return tx.ok();
}

// Rolls back and shows the reason of a failed step.
void fail(Transaction& tx, const QString& error, bool queryFailed)
{
    tx.rollback();
    if (queryFailed)
        Globals::ShowQueryError(error);
    else
        RecordEditor::reportUnstored(error);
}

} // namespace

void ctSceneData::showReplaced()
{
    Globals::MsgBox(QStringLiteral("Foolscap scene was replaced."),
                    QStringLiteral("The existing foolscap scene for the selected quadrant and commandment has been "
                                   "replaced. Please view the Foolscap to check the scenes."));
}

bool ctSceneData::AddScene(qint64 project, qint64* newId, bool* replaced)
{
    Database& db = *Globals::db;
    // The row, its origin and the Foolscap rule stand or fall together.
    Transaction tx(db);
    if (!began(db, tx))
        return false;
    const StoreOutcome row = RecordEditor::insertRow(
        db,
        QStringLiteral("INSERT INTO Scenes (Idea_id, caption, Quadrants_id, FiveCommandments_id, isFoolscap) "
                       "VALUES (?, ?, ?, ?, ?)"),
        QVariantList{project} + values());
    if (!row.stored()) {
        fail(tx, row.error, false);
        return false;
    }
    const qint64 id = row.newId;
    if (!db.exec(QStringLiteral("UPDATE Scenes SET idOrigin=? WHERE id=?"), {id, id})) {
        fail(tx, db.lastError(), false);
        return false;
    }
    if (!finishStore(db, tx, id, project, replaced))
        return false;
    *newId = id;
    return true;
}

bool ctSceneData::UpdateScene(qint64 project, bool* replaced, bool* vanished)
{
    *vanished = false;
    Database& db = *Globals::db;
    Transaction tx(db);
    if (!began(db, tx))
        return false;
    const StoreOutcome row = RecordEditor::updateRow(
        db,
        QStringLiteral("UPDATE Scenes SET caption=?, Quadrants_id=?, FiveCommandments_id=?, isFoolscap=? WHERE id=?"),
        values() + QVariantList{m_sceneId});
    if (row.vanished()) {
        // Deleted in another window: saying nothing would lose the edit.
        *vanished = true;
        fail(tx, BoundSql::rowVanishedText(), false);
        return false;
    }
    if (!row.stored()) {
        fail(tx, row.error, false);
        return false;
    }
    return finishStore(db, tx, m_sceneId, project, replaced);
}

bool ctSceneData::finishStore(Database& db, Transaction& tx, qint64 scene, qint64 project, bool* replaced)
{
    QString error;
    bool queryFailed = false;
    if (!CheckQComFC(db, scene, project, replaced, &error, &queryFailed)) {
        fail(tx, error, queryFailed);
        return false;
    }
    return ToolRecords::commitStore(db, tx, true);
}

ctSceneData::Store ctSceneData::storeScene(qint64* newId)
{
    if (!CheckFields()) {
        Globals::MsgBox(QStringLiteral("Something is missing!"),
                        QStringLiteral("Please enter the caption of the scene and select quadrant and commandment."));
        return Store::Failed;
    }
    if (!Globals::db || !Globals::db->isOpen())
        return Store::Failed;
    const qint64 project = ctScenes1 ? ctScenes1->projectId() : 0;
    bool replaced = false;
    if (m_editor.isAdding()) {
        // A scene of no project would never be listed anywhere.
        if (project == 0) {
            Globals::MsgBox(QStringLiteral("Ooops - no current project id!"), QStringLiteral("Please select an idea!"));
            return Store::Failed;
        }
        if (!AddScene(project, newId, &replaced))
            return Store::Failed;
    } else {
        if (m_sceneId <= 0)
            return Store::Failed;
        bool vanished = false;
        if (!UpdateScene(project, &replaced, &vanished))
            return vanished ? Store::Vanished : Store::Failed;
    }
    // What the fields show is stored: nothing is left to ask about.
    m_edits->markStored();
    if (replaced)
        showReplaced();
    return Store::Stored;
}

bool ctSceneData::btnAction_Pressed()
{
    // "Update!" lets go of the scene: what the host holds for it is asked
    // about first (once the fields are complete), and what was answered
    // takes effect once the scene is stored.
    WayOut::Answers answers;
    if (m_editor.isUpdating() && m_sceneId > 0 && CheckFields() && mayLeaveScene && !mayLeaveScene(answers))
        return false;
    const bool adding = m_editor.isAdding();
    qint64 id = 0;
    Store stored = Store::Failed;
    answers.carryOutAfter([&] {
        stored = storeScene(&id);
        return stored == Store::Stored;
    });
    switch (stored) {
    case Store::Failed:
        return false;
    case Store::Vanished: {
        const qint64 gone = m_sceneId;
        leaveScene(true);
        ctScenes::SceneDeleted(gone);
        return false;
    }
    case Store::Stored:
        break;
    }
    if (adding) {
        ctScenes1->ShowScenes();
        // The host loads the new scene through the list's selection.
        SelectSceneFromID(ctScenes1, id);
    } else {
        leaveScene(true);
    }
    return true;
}

void ctSceneData::btnDelete_Pressed()
{
    if (!ToolRecords::confirmDelete(QStringLiteral("Do you really want to delete the scene?"),
                                    QStringLiteral("This can't be made undone.")))
        return;
    if (m_sceneId <= 0 || !Globals::db || !Globals::db->isOpen())
        return;
    const qint64 id = m_sceneId;
    Database& db = *Globals::db;
    // The turning points go with their scene in the same transaction, so
    // none is left behind whatever the foreign-key setting.
    Transaction tx(db);
    bool vanished = false;
    bool ok = tx.ok() && db.exec(QStringLiteral("DELETE FROM TPPC WHERE Scenes_id=?"), {id}) &&
              db.exec(QStringLiteral("DELETE FROM Scenes WHERE id=?"), {id});
    if (ok && db.changes() == 0) {
        vanished = true;
        ok = false;
    }
    if (ok)
        ok = tx.commit();
    if (!ok) {
        const QString error = vanished ? ctScenes::SceneGoneText() : db.lastError();
        tx.rollback();
        Globals::ShowDBError(error);
        // A scene that is gone cannot stay shown; after any other failure
        // the scene, the panel and the list stay as they were.
        if (vanished) {
            leaveScene(false);
            ctScenes::SceneDeleted(id);
        }
        return;
    }
    // The state object names no row that is gone.
    if (Globals::vlm && Globals::vlm->CurrentSceneID == id)
        Globals::SetCurrentScene(0);
    if (Globals::vlm && Globals::vlm->CurrentTPPCId != 0 &&
        db.select(QStringLiteral("SELECT id FROM TPPC WHERE id=?"), {Globals::vlm->CurrentTPPCId}).isEmpty())
        Globals::SetCurrentTPPC(0);
    leaveScene(false);
    // Every other open list lets go of it, and so does a panel showing it.
    ctScenes::SceneDeleted(id);
}
