#pragma once
// The idea exchange file: one idea with its scenes, turning points and
// progressive complications, avatars and archetypes, carried from one main
// database into another.
//
// The file is UTF-8 text holding one compact JSON object followed by a line
// end. Its members "Idea", "Scenes", "TPPC", "Avatar" and "AvatarArchetype"
// each hold the INSERT script (Globals::CreateINSERT) of that table's rows,
// the empty string when there are none. Every "id" is written NULL; the link
// columns keep the exporting database's keys and are re-linked on import.
//
// The idea panel calls ExportIdea / ImportIdea; they do the dialogs and the
// messages. The lower-level functions show nothing and serve tests, the
// benchmark and fuzzing (the import needs no widgets: ideaimport.cpp).

#include "toolrecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

class Database;
class QWidget;
class WorkProgress;

namespace IdeaExchange {

// Member names, in the order in which the import runs them.
inline constexpr const char* kIdea = "Idea";
inline constexpr const char* kScenes = "Scenes";
inline constexpr const char* kTPPC = "TPPC";
inline constexpr const char* kAvatar = "Avatar";
inline constexpr const char* kAvatarArchetype = "AvatarArchetype";

// ---- Export ---------------------------------------------------------------

// The bytes of the exchange file of one idea: the compact JSON object and one
// line end. Reads only. On failure returns an empty array and sets error (the
// database's message of a failed query, or a note that the idea is gone; in
// the latter case *ideaMissing is set as well).
QByteArray BuildIdeaExchange(Database& db, qint64 ideaId, QString* error, bool* ideaMissing = nullptr);

// The proposed file name: "Vellumory '", the title, "' ", the locale's short
// date, " ", hour-minute-second without leading zeros, ".js"; characters a
// file name cannot hold (path separators among them, which short dates often
// contain) replaced by "-", and the title shortened so the name stays within
// 255 bytes.
QString ProposedFileName(const QString& title, const QDateTime& when, const QLocale& locale = QLocale());

// The whole export of the idea shown in the panel, on the main database:
// the title check ("Failure: Couldn't export idea!"), the save dialog with the
// proposed name, the atomic write and "Success: Idea was exported". title is
// the text of the panel's title field at this moment (it names the file and
// fills the messages; the content comes from the stored rows). Returns true
// when a file was written. A failed query shows "Error: " and the database's
// message and writes nothing.
bool ExportIdea(QWidget* parent, qint64 ideaId, const QString& title);

// ---- Import ---------------------------------------------------------------

// WrongInput: not an object, or "Idea", "Scenes" or "TPPC" missing.
struct ImportResult : ToolExchange::ImportOutcome {
    qint64 ideaId = 0; // the new idea's id when imported
    // Rows inserted per table, in member order (only when imported).
    int rows[5] = {0, 0, 0, 0, 0};
};

// Reads an exchange file and adds its idea as new rows, all in one
// transaction on db: a file that fails at any table, or an import stopped
// through progress, changes nothing. Shows nothing.
ImportResult ImportIdeaExchange(Database& db, const QByteArray& json, WorkProgress* progress = nullptr);

// The whole import on the main database: the open dialog, then the file read
// and imported under a progress window whose Cancel stops it with nothing
// changed, and the messages of every outcome ("Success: Idea was imported!"
// at the end; none after Cancel). Returns the new idea's id, or 0 when
// nothing was imported (cancelled or failed); the panel then reloads its idea
// list.
qint64 ImportIdea(QWidget* parent);

} // namespace IdeaExchange
