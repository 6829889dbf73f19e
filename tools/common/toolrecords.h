#pragma once
// What the tool panels do the same way around their own rows: take the main
// database for a read or a write, end a write of several statements, load
// the one row of an id, and save or open an exchange file.

#include <QSignalBlocker>
#include <QString>
#include <QVariantList>

#include <functional>

class Database;
class QByteArray;
class RecordEditor;
struct StoreOutcome;
class QTreeWidget;
class QTreeWidgetItem;
class Statement;
class QWidget;
class Transaction;
class WorkProgress;
struct QueryResult;

namespace ToolRecords {

// The main database; null once "Error: database is not open" (a read) or
// "DB Error: database is not open" (a write) was shown.
Database* dbToRead();
Database* dbToWrite();

// The end of a write of several statements: commits while ok holds, and
// otherwise, or when the commit fails, rolls back and shows "DB Error: " with
// the engine's message. True once committed.
bool commit(Database& db, Transaction& tx, bool ok);
// The same for the store of an editor whose fields keep what was typed: a
// failure is shown with RecordEditor::reportUnstored.
bool commitStore(Database& db, Transaction& tx, bool ok);

// The editor's INSERT (adding) or UPDATE (updating) on db, a failure shown
// with "DB Error: " (RecordEditor::reportUnstored: the fields keep the text).
StoreOutcome store(Database& db, const RecordEditor& editor, const QString& insertSql, const QVariantList& insertValues,
                   const QString& updateSql, const QVariantList& updateValues);

// How a load of one row ended.
enum class RowResult { Done, Failed, Vanished };

// Reads the row that sql (one `?` for the id) selects and hands it to fill
// (its values are those of row 0): Done then, Failed once "Error: " was
// shown, Vanished when no row is left.
RowResult readRow(const QString& sql, qint64 id, const std::function<void(const QueryResult& row)>& fill);

// Runs the query on the main database row by row (a cursor: the result is
// never read whole), handing each row to `row`. Nothing runs while the
// database is not open. A failure ends the rows (those handed on stay) and
// shows "Error: " with the engine's message, or leaves that message in
// *error for the caller to show once it has placed the rows. False then.
bool eachRow(const QString& sql, const QVariantList& params, const std::function<void(const Statement& st)>& row,
             QString* error = nullptr);

// The column of the statement's row at hand as text; NULL reads as the
// empty text.
QString text(const Statement& st, const char* column);

// The rows of a list are tagged with the id of their row in the database
// (the first column's user data).
// The tag of the selected row; 0 for none.
qint64 selectedTag(const QTreeWidget* list);
// The row tagged with id; null for none (and for an id of 0).
QTreeWidgetItem* rowOfTag(const QTreeWidget* list, qint64 id);
// Makes the row tagged with id current, which runs the list's handler as a
// click does; false when no row has that tag.
bool selectTagged(QTreeWidget* list, qint64 id);
// Selects the row tagged with id, or no row when none has that tag (or for
// an id of 0), raising nothing: a list put back on what its form shows.
void selectQuietly(QTreeWidget* list, qint64 id);

// Empties a list without a word, then runs its selection handler once when
// a row was selected: clearing says nothing by itself, and the handler must
// see the change to no selection.
template <typename List, typename Handler> void emptyList(List* list, Handler selectionChanged)
{
    const bool hadRow = !list->selectedItems().isEmpty();
    {
        const QSignalBlocker quiet(list);
        list->clear();
    }
    if (hadRow)
        selectionChanged();
}

// Asks the question with the explanation; true when the writer chose
// "Delete" (Cancel is the default).
bool confirmDelete(const QString& question, const QString& explanation = QStringLiteral("Deletion cannot be undone"));

// True when ok; otherwise shows the caution box that says why not, and
// the caller stops.
bool required(bool ok, const QString& message, const QString& explanation);

} // namespace ToolRecords

namespace ToolExchange {

// How the import of an exchange file ended.
enum class ImportStatus {
    Imported,
    NotJson,        // no JSON object, or a member that does not hold text
    WrongInput,     // not the members of this kind of file
    MemberMissing,  // a member the file must have is missing: nothing imported
    TableFailed,    // the rows of one table were refused; see its table and error
    DatabaseFailed, // the transaction could not begin or commit; see its error
    Cancelled       // the progress was told to stop
};

// What every exchange import reports; each kind of file adds its own.
struct ImportOutcome {
    using Status = ImportStatus;
    Status status = Status::NotJson;
    QString table; // the member whose step failed
    QString error; // why (reader, link or database message)

    bool ok() const { return status == Status::Imported; }
    // Ends it as stopped by the writer.
    void cancel()
    {
        status = Status::Cancelled;
        error = QStringLiteral("the import was cancelled");
    }
};

// The messages of an import that did not go through: "Ooops - ..." for a
// file of another form or kind; "DB Error: " and the error, and for a table
// refused "Import for table '<table>' seems to be corrupt." as well. None for
// an import the writer stopped, nor for one that went through.
void reportImport(ImportStatus status, const QString& table, const QString& error);

// The save dialog on the proposed name in the documents folder, then the
// file written beside its target and renamed over it, so that a failed write
// leaves an earlier file of that name as it was. A failure shows failCaption
// and the reason. True when the file was written.
bool save(QWidget* parent, const QString& proposedName, const QByteArray& bytes, const QString& failCaption);

// The open dialog, then the file read and imported by `import` under a
// progress window labelled `label`. False when nothing ran: no file chosen,
// a Cancel while the file was read (both without a word), or a file refused
// before its import (a folder, device or pipe: "Ooops - the format of the
// input file is not correct!"; a file beyond ImportFile::kLargestFile: a box
// that names the limit), one that could not be read, or no database.
bool open(QWidget* parent, const QString& label,
          const std::function<void(Database& db, const QByteArray& bytes, WorkProgress& progress)>& import);

} // namespace ToolExchange
