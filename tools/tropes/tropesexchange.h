#pragma once
// The scene-with-tropes file: one example scene of the tropes library with
// its tropes, carried from one main database into another.
//
// The file is UTF-8 text holding one compact JSON object followed by a line
// end. Its member "TropeScenes" holds the INSERT script (Globals::CreateINSERT)
// of the scene's row, "TropeTropes" that of its tropes in position order (the
// empty string when it has none). Every "id" is written NULL; the tropes keep
// the exporting database's scene key, which the import replaces by the new
// scene's key.
//
// The import never runs the file's text: the strict reader takes only the
// exporter's INSERT form for the member's own table, with the table's real
// columns and a NULL id, and the rows go in with bound values, all in one
// transaction. A file that fails at any point changes nothing.
//
// The tropes panel calls ExportScene / ImportScene, which do the dialogs and
// the messages; the lower-level functions show nothing.

#include "toolrecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

class Database;
class QWidget;
class WorkProgress;

namespace TropesExchange {

inline constexpr const char* kTropeScenes = "TropeScenes";
inline constexpr const char* kTropeTropes = "TropeTropes";

// ---- Export ---------------------------------------------------------------

// The bytes of the file of one scene: the compact JSON object and one line
// end. Reads only. On failure returns an empty array and sets error (the
// database's message of a failed query, or a note that the scene is gone, in
// which case *sceneMissing is set as well).
QByteArray BuildSceneExchange(Database& db, qint64 sceneId, QString* error, bool* sceneMissing = nullptr);

// The scene caption as the file names it: its first colon becomes a blank.
QString FileCaption(const QString& sceneCaption);

// "Vellumory Tropes '", the file caption, "' ", the locale's short date, " ",
// hour-minute-second without leading zeros, ".js"; characters a file name
// cannot hold become "-".
QString ProposedFileName(const QString& fileCaption, const QDateTime& when, const QLocale& locale = QLocale());

enum class ExportOutcome { Written, NotWritten, SceneGone };

// The whole export of the scene the panel shows, on the main database: the
// save dialog with the proposed name, the atomic write and the success
// message. sceneCaption is the text of the panel's caption field (it names the
// file and fills the message; the content comes from the stored rows). A
// failed query shows "Error: " and the database's message and writes nothing;
// a scene that is gone is reported (SceneGone) and nothing is written.
ExportOutcome ExportScene(QWidget* parent, qint64 sceneId, const QString& sceneCaption);

// ---- Import ---------------------------------------------------------------

// MemberMissing: "TropeScenes" or "TropeTropes" missing.
struct ImportResult : ToolExchange::ImportOutcome {
    qint64 sceneId = 0; // the new scene's id when imported
    int tropes = 0;     // tropes inserted (only when imported)
};

// Reads a file and adds its scene with its tropes as new rows, in one
// transaction on db; an import stopped through progress changes nothing.
// Shows nothing.
ImportResult ImportSceneExchange(Database& db, const QByteArray& json, WorkProgress* progress = nullptr);

// The whole import on the main database: the open dialog, then the file read
// and imported under a progress window whose Cancel stops it with nothing
// changed, and the messages of every failure (there is none after success or
// Cancel; a file that lacks a member gets "Ooops - this seems not to be the
// correct input!"). True when the scene list is to be reloaded: after an
// import and after a file that lacks a member.
bool ImportScene(QWidget* parent);

} // namespace TropesExchange
