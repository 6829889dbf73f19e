#pragma once
// Globals of the application shell, filled at start-up and kept for the run.

#include "projectstate.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace WayOut {
class Answers;
}

class Database;
class MyFunctions;
class Vellumory;
class QWidget;

// Tells open windows that the state object changed: replaced whole (the
// current project was switched or reread) or changed field by field.
class GlobalsEvents : public QObject {
    Q_OBJECT
signals:
    void vlmReplaced();
    // What changed: one field of the state object (&ProjectState::GenreTimeID, ...).
    void vlmChanged(StateField field);
    // A write found its row gone (deleted in another window).
    void rowVanished(const QString& table, qint64 id);
    // A bound control stored a value in one column of one row; every other
    // control showing that column of that row shows it anew.
    void columnWritten(const QString& table, const QString& column, qint64 id, QObject* writer);
    // An idea was added, changed (title or plot) or deleted: every list of
    // ideas reads them anew.
    void ideasChanged();
    // The current project is about to be switched (MayLeaveProject): a
    // window holding work on it that is not stored yet asks the writer and
    // notes what it would do in the answers, which it cancels when the
    // writer keeps the work. A receiver does nothing once they are cancelled;
    // the answers are carried out once every receiver has answered and the
    // switch is written.
    void leavingProject(WayOut::Answers* answers);
};

namespace Globals {

extern std::shared_ptr<MyFunctions> mf;
extern QString gStaging;
extern std::shared_ptr<Database> db;
extern std::shared_ptr<Database> dbs;
extern std::shared_ptr<Database> dbu;
extern std::shared_ptr<Vellumory> vlm;

// The main database when it is open, else null: what a panel checks before
// it reads or writes.
Database* openDb();

GlobalsEvents* events();
// Puts a new state object into vlm and notifies open windows. While the
// project stays the same, the current scene, turning point and avatar stay;
// only a project switch clears them.
void ReplaceVlm(std::shared_ptr<Vellumory> state);
// Rereads the current project from the database into a new state object.
void ReloadVlm();
// Sets one field of the state object in place and tells every open window
// that this field changed. Without a state object nothing happens.
void ChangeVlm(qint64 ProjectState::*field, qint64 value);
void ChangeVlm(QString ProjectState::*field, const QString& value);
// Asked before the current project is switched: every open window holding
// work on it notes in the answers what it would do. False when one keeps
// its work, and the switch must not happen. The caller carries the answers
// out once the switch is written (Answers::carryOutAfter), before the
// windows follow the new project.
bool MayLeaveProject(WayOut::Answers& answers);
// The three current rows below the project, each a field change of its own.
void SetCurrentScene(qint64 id);
void SetCurrentTPPC(qint64 id);
void SetCurrentAvatar(qint64 id);
// Tells every open window that the ideas were added to, changed or deleted.
void IdeasChanged();

// Caution box with one "OK" button. `paths`: the file and folder paths put
// into the texts, which the box keeps whole (MessageDialogSpec::paths).
void MsgBox(const QString& message, const QString& explanation, const QStringList& paths = {});
// Caution box with an action button and Cancel; true when the action was
// chosen. Cancel is the default button: Return never runs the action.
bool Alert(const QString& message, const QString& explanation, const QString& actionCaption);
// The plain message box with the text alone.
void PlainBox(const QString& text);
// "Error: " after a failed query, "DB Error: " after a failed insert, update or delete.
void ShowQueryError(const QString& engineMessage);
void ShowDBError(const QString& engineMessage);
// "DB Error: " after a failed write of what the writer typed, which stays in
// its fields: a box that neither waits nor takes the keyboard (a waiting box
// would take the keys typed meanwhile). On a full disk the box explains
// with keptNote what becomes of the text. The box while it is shown (null
// where the seam keeps none).
QWidget* ShowUnstoredError(const QString& engineMessage, const QString& keptNote);

// The box after a failed step that follows a way out says what became of the
// step and what the writer can do next; only the way out knows it (the
// writer chose a project or Quit, not the button of the form whose store
// failed). While one lives, the box after a failed store of a record form or
// a failed project switch (ShowFailedStep) explains with it. The first one
// made speaks for the whole way out: a step inside another (a Save answered
// at Quit that switches the project) leaves the outer one's words.
class FailedStepNote {
public:
    // `became`: what became of the step, said after any failure (made only
    // when a box shows); `onFullDisk`: what stores it once there is room,
    // said after it on a full disk.
    FailedStepNote(std::function<QString()> became, const QString& onFullDisk);
    ~FailedStepNote();
    FailedStepNote(const FailedStepNote&) = delete;
    FailedStepNote& operator=(const FailedStepNote&) = delete;

    QString explanation(bool diskFull) const;

private:
    std::function<QString()> m_became;
    QString m_onFullDisk;
};
// "DB Error: " after a failed store of a record form or a failed project
// switch, as ShowUnstoredError shows it: explained by the way out's note
// while one lives, else with keptNote on a full disk.
QWidget* ShowFailedStep(const QString& engineMessage, const QString& keptNote);
// "The current project stays '<title>'" (or that there still is none): what
// a project switch that failed left current.
QString CurrentProjectStays();

// Key of the encrypted databases as handed to the cipher, derived from the
// scrambled build setting.
QByteArray DatabaseKey();

} // namespace Globals

// ---------------------------------------------------------------------------
// Dictionary search, INSERT scripts, backup, row-tag lookups and print dispatch.

#include "insertscript.h"
#include "pagemaker.h"

#include <QList>
#include <QVariant>

class QComboBox;
class QListWidget;
class QTreeWidget;

// One hit of the dictionary search: the entry's caption and its dictionary
// item id ("db" or "dbu", "@", the row id).
struct ItemID {
    QVariant item;
    QVariant id;
};

namespace Globals {

// Entries of the main and the user dictionary that contain the text, in
// ascending order of score (caption hits weigh ten times content hits); the
// best hit is the last one.
QList<ItemID> SearchDictionary(const QString& text);

// One row as an INSERT statement of the exchange files, line end included.
QString CreateINSERT(const InsertScript::ColumnValues& values, const QString& table);
// The strict reader of such scripts (it never runs their text).
InsertScript::Parsed parseInsertScript(const QString& script, const QString& expectedTable);
// Inserts parsed rows into one table with bound values. Every column must be
// a column of that table; the key column always gets NULL, so every row gets a
// new id (listed in newIds, in row order). All or nothing: inside a caller's
// transaction a savepoint, else a transaction of its own. On failure
// nothing of these rows stays, an enclosing transaction goes on, and error
// holds the reason. Shows nothing.
bool insertRows(Database& db, const QString& table, const QList<InsertScript::Row>& rows, QString* error,
                QList<qint64>* newIds = nullptr);
// Reads a script for one table and inserts its rows into the main database,
// all or nothing. On any failure shows "DB Error: " with the reason and
// returns false.
bool ImportSQL(const QString& script, const QString& table, QList<qint64>* newIds = nullptr);

// Copies the main database and the system dictionary each into a file chosen
// in a save dialog (encrypted copies keep their key).
void BackupSQLiteDB();
// The proposed name of a copy: the file name up to its first ".", "_v", the
// non-release version number and ".db".
QString BackupFileName(const QString& sourcePath, int nonReleaseVersion);

// Row tags live in Qt::UserRole of a row (of column 0 in a tree). The index of
// the first row whose tag reads as id, or -1.
int SelectPopupItemByID(const QComboBox* popup, qint64 id);
int SelectListboxItemByID(const QListWidget* listBox, qint64 id);
int SelectListboxItemByID(const QTreeWidget* listBox, qint64 id);
// The integer a row tag reads as: a whole number, or 0 for anything else.
qint64 RowTagValue(const QVariant& tag);

// Opens the print preview of a page and returns at once.
void CallPrint(const QString& caption, const QString& html);
// The same for a page that is made in steps under the preview's progress
// window (Cancel closes the preview).
void CallPrint(const QString& caption, const PageMaker& make);

} // namespace Globals
