/*
 * Shared record helpers for tool windows. They open the database and show an error box when it is
 * not open, and end transactions with a commit or a rollback that reports what failed. They read
 * one row by id, walk a query's rows, and find or select list rows by the id tagged in
 * Qt::UserRole of column 0. ToolExchange writes bytes to a file the writer picks, imports from
 * one, and turns each import outcome or status into a message box. Read failures go to
 * ShowQueryError and write failures to ShowDBError or RecordEditor::reportUnstored, so callers
 * only check the result.
 */
#include "toolrecords.h"

#include "database.h"
#include "globals.h"
#include "importfile.h"
#include "modal.h"
#include "myfunctions.h"
#include "recordeditor.h"

#include <QDir>
#include <QSaveFile>
#include <QTreeWidget>

namespace {

const QString kNotOpen = QStringLiteral("database is not open");
const QString kImportFailed = QStringLiteral("Error while importing");
const QString kNotFormat = QStringLiteral("Ooops - the format of the input file is not correct!");

} // namespace

namespace ToolRecords {

Database* dbToRead()
{
    Database* db = Globals::openDb();
    if (!db)
        Globals::ShowQueryError(kNotOpen);
    return db;
}

// This matches dbToRead, except that a missing database is reported as a write error.
Database* dbToWrite()
{
    Database* db = Globals::openDb();
    if (!db)
        Globals::ShowDBError(kNotOpen);
    return db;
}

namespace {
// The commit is tried only when every earlier step succeeded. If a step or the commit fails, it
// rolls back, passes the database's last error to report and returns false. For example, ok false
// skips the commit, rolls back and reports.
bool commitOr(Database& db, Transaction& tx, bool ok, void (*report)(const QString&))
{
    if (ok)
        ok = tx.commit();
    if (!ok) {
        // The rollback must not replace the message of what failed.
        const QString error = db.lastError();
        tx.rollback();
        report(error);
    }
    return ok;
}
} // namespace

// Failures are shown as a database error.
bool commit(Database& db, Transaction& tx, bool ok)
{
    return commitOr(db, tx, ok, &Globals::ShowDBError);
}

// Failures are reported as an unstored record.
bool commitStore(Database& db, Transaction& tx, bool ok)
{
    return commitOr(db, tx, ok, &RecordEditor::reportUnstored);
}

StoreOutcome store(Database& db, const RecordEditor& editor, const QString& insertSql, const QVariantList& insertValues,
                   const QString& updateSql, const QVariantList& updateValues)
{
    const StoreOutcome stored = editor.store(db, insertSql, insertValues, updateSql, updateValues);
    // The outcome is reported here and still returned, so callers only branch on it.
    stored.reportUnstored();
    return stored;
}

// There are three results. Failed means there is no database or the query erred, and that is
// already shown. Vanished means no row came back, nothing is shown and the caller decides. Done
// means fill ran with the non-empty result.
RowResult readRow(const QString& sql, qint64 id, const std::function<void(const QueryResult& row)>& fill)
{
    Database* db = dbToRead();
    if (!db)
        return RowResult::Failed;
    const QueryResult row = db->select(sql, {id});
    if (!row.ok) {
        Globals::ShowQueryError(row.error);
        return RowResult::Failed;
    }
    if (row.isEmpty())
        return RowResult::Vanished;
    fill(row);
    return RowResult::Done;
}

bool eachRow(const QString& sql, const QVariantList& params, const std::function<void(const Statement& st)>& row,
             QString* error)
{
    Database* db = Globals::openDb();
    if (!db)
        return true;
    Statement st(*db, sql);
    // A statement that failed to prepare or bind skips the loop, and st.ok() then decides the
    // result. The error goes to *error when the caller passed one, and otherwise to a query-error
    // box.
    if (st.isValid() && st.bind(params))
        while (st.next())
            row(st);
    if (st.ok())
        return true;
    if (error)
        *error = st.error();
    else
        Globals::ShowQueryError(st.error());
    return false;
}

QString text(const Statement& st, const char* column)
{
    const QVariant v = st.value(QString::fromLatin1(column));
    // A NULL column gives a null QString.
    return v.isNull() ? QString() : v.toString();
}

// Only the first selected row counts, and the result is 0 when none is selected.
qint64 selectedTag(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? 0 : Globals::RowTagValue(selected.first()->data(0, Qt::UserRole));
}

QTreeWidgetItem* rowOfTag(const QTreeWidget* list, qint64 id)
{
    // Ids of 0 or below are never looked up, and a negative row means no row is tagged with the
    // id, so nullptr is returned.
    const int row = id > 0 ? Globals::SelectListboxItemByID(list, id) : -1;
    return row >= 0 ? list->topLevelItem(row) : nullptr;
}

// The current item is set with the list's signals open, and the result tells whether the id was
// listed.
bool selectTagged(QTreeWidget* list, qint64 id)
{
    QTreeWidgetItem* row = rowOfTag(list, id);
    if (row)
        list->setCurrentItem(row);
    return row != nullptr;
}

// An id that is not listed, or is 0, clears both the selection and the current item, and every
// change is made with the list's signals blocked.
void selectQuietly(QTreeWidget* list, qint64 id)
{
    const QSignalBlocker quiet(list);
    if (QTreeWidgetItem* row = rowOfTag(list, id)) {
        list->setCurrentItem(row);
        row->setSelected(true);
    } else {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

bool confirmDelete(const QString& question, const QString& explanation)
{
    return Globals::Alert(question, explanation, QStringLiteral("Delete"));
}

// The message shows only when ok is false, and ok passes through so checks can be chained.
bool required(bool ok, const QString& message, const QString& explanation)
{
    if (!ok)
        Globals::MsgBox(message, explanation);
    return ok;
}

} // namespace ToolRecords

namespace ToolExchange {

bool save(QWidget* parent, const QString& proposedName, const QByteArray& bytes, const QString& failCaption)
{
    const QString path = modal().saveFileName(parent, QString(), MyFunctions::InDocuments(proposedName), QString());
    // An empty path means the writer cancelled, so it returns false with no message.
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    // QSaveFile writes aside and replaces the target only on commit, so a failed or short write
    // leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // Named as the writer knows it, and kept whole in the box.
        const QString shown = QDir::toNativeSeparators(path);
        Globals::MsgBox(failCaption,
                        QStringLiteral("The file %1 could not be written: %2.").arg(shown, file.errorString()),
                        {shown});
        return false;
    }
    return true;
}

// Returns true only when the import ran. Every other outcome except Cancelled shows its own
// message and returns false.
bool open(QWidget* parent, const QString& label,
          const std::function<void(Database& db, const QByteArray& bytes, WorkProgress& progress)>& import)
{
    const QString path = modal().openFileName(parent, QString(), QString());
    if (path.isEmpty())
        return false;
    QString unreadable;
    switch (ImportFile::run(parent, path, label, import, &unreadable)) {
    case ImportFile::Outcome::Ran:
        return true;
    case ImportFile::Outcome::NotAFile:
        // A folder, a device or a pipe is no exchange file.
        Globals::PlainBox(kNotFormat);
        return false;
    case ImportFile::Outcome::TooLarge: {
        const QString shown = QDir::toNativeSeparators(path);
        Globals::MsgBox(kImportFailed,
                        QStringLiteral("The file %1 is larger than %2, the most an exchange file can "
                                       "hold. Nothing was imported.")
                            .arg(shown, ImportFile::largestFileText()),
                        {shown});
        return false;
    }
    case ImportFile::Outcome::Unreadable: {
        const QString shown = QDir::toNativeSeparators(path);
        Globals::MsgBox(kImportFailed, QStringLiteral("The file %1 could not be read: %2.").arg(shown, unreadable),
                        {shown});
        return false;
    }
    case ImportFile::Outcome::Cancelled:
        return false;
    case ImportFile::Outcome::NoDatabase:
        Globals::ShowDBError(kNotOpen);
        return false;
    }
    // This is reached only by a value outside the listed outcomes.
    return false;
}

void reportImport(ImportStatus status, const QString& table, const QString& error)
{
    switch (status) {
    case ImportStatus::NotJson:
        Globals::PlainBox(kNotFormat);
        break;
    case ImportStatus::WrongInput:
    case ImportStatus::MemberMissing:
        Globals::PlainBox(QStringLiteral("Ooops - this seems not to be the correct input!"));
        break;
    // The database error is shown first, then a box naming the table whose import failed.
    case ImportStatus::TableFailed:
        Globals::ShowDBError(error);
        Globals::MsgBox(kImportFailed,
                        QStringLiteral("Import for table '") + table + QStringLiteral("' seems to be corrupt."));
        break;
    case ImportStatus::DatabaseFailed:
        Globals::ShowDBError(error);
        break;
    case ImportStatus::Imported:
    case ImportStatus::Cancelled:
        // Nothing went wrong, or the writer stopped it: that is no news.
        break;
    }
}

} // namespace ToolExchange
