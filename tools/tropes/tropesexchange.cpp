/*
 * Builds and reads the scene-with-tropes exchange file. Export runs scriptOf twice, for the
 * scene's row by id and then its tropes ordered by nr, turns each result into INSERT script text
 * for its table, and puts both scripts into one compact JSON object followed by a line end.
 * ExportScene adds the database, the error or gone-scene message, the save dialog with the
 * proposed name, and the success message. ImportScene hands the opened file's bytes to
 * ImportSceneExchange and reports the outcome.
 */
#include "tropesexchange.h"

#include "database.h"
#include "globals.h"
#include "insertscript.h"
#include "modal.h"
#include "myfunctions.h"
#include "toolrecords.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace TropesExchange {

namespace {

// One query's rows as INSERT statements of the table, columns in the
// table's order.
bool scriptOf(Database& db, const QString& sql, qint64 sceneId, const QString& table, QString* script, int* rows,
              QString* error)
{
    // The one parameter is the scene id, in both queries; a statement that fails to prepare or
    // bind returns its error with nothing appended.
    Statement st(db, sql);
    if (!st.isValid() || !st.bind({sceneId})) {
        *error = st.error();
        return false;
    }
    // Column names come from the result, so SELECT * gives the table's columns in the table's
    // order and the writer uses them as they are.
    const int columns = st.columnCount();
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << st.columnName(c);
    const InsertScript::Writer writer(table, names);
    QVariantList row;
    row.reserve(columns);
    while (st.next()) {
        row.clear();
        for (int c = 0; c < columns; ++c)
            row.append(st.value(c));
        writer.append(*script, row);
        // rows is added to, not set, so callers start it at 0.
        ++*rows;
    }
    // Checked after the loop: next() returning false may mean the end of the rows or a failed
    // step, and only ok() tells them apart.
    if (!st.ok()) {
        *error = st.error();
        return false;
    }
    return true;
}

} // namespace

// ---- Export ---------------------------------------------------------------

QByteArray BuildSceneExchange(Database& db, qint64 sceneId, QString* error, bool* sceneMissing)
{
    // error may be null; scratch lets every failure below write its message without a check.
    QString scratch;
    if (!error)
        error = &scratch;
    if (sceneMissing)
        *sceneMissing = false;
    const QString scenes = QString::fromLatin1(kTropeScenes);
    const QString tropes = QString::fromLatin1(kTropeTropes);
    QString sceneScript, tropeScript;
    int sceneRows = 0, tropeRows = 0;
    if (!scriptOf(db, QStringLiteral("SELECT * FROM TropeScenes WHERE id=?"), sceneId, scenes, &sceneScript, &sceneRows,
                  error))
        return {};
    // Zero rows means there is no scene with that id; its tropes are then not read at all.
    if (sceneRows != 1) {
        // A file without its scene would bring nothing in.
        *error = QStringLiteral("The scene no longer exists.");
        if (sceneMissing)
            *sceneMissing = true;
        return {};
    }
    if (!scriptOf(db, QStringLiteral("SELECT * FROM TropeTropes WHERE TropeScenes_id=? ORDER BY nr"), sceneId, tropes,
                  &tropeScript, &tropeRows, error))
        return {};
    QJsonObject file;
    file.insert(scenes, sceneScript);
    file.insert(tropes, tropeScript);
    return QJsonDocument(file).toJson(QJsonDocument::Compact) + InsertScript::lineEnd().toUtf8();
}

QString FileCaption(const QString& sceneCaption)
{
    QString caption = sceneCaption;
    // Only the first colon changes: "Act: 1: Fall" becomes "Act  1: Fall".
    const qsizetype colon = caption.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        caption[colon] = QLatin1Char(' ');
    return caption;
}

QString ProposedFileName(const QString& fileCaption, const QDateTime& when, const QLocale& locale)
{
    return MyFunctions::ExchangeFileName(QStringLiteral("Vellumory Tropes '"), fileCaption, when, locale);
}

ExportOutcome ExportScene(QWidget* parent, qint64 sceneId, const QString& sceneCaption)
{
    Database* db = ToolRecords::dbToRead();
    if (!db)
        return ExportOutcome::NotWritten;
    QString error;
    bool missing = false;
    const QByteArray bytes = BuildSceneExchange(*db, sceneId, &error, &missing);
    // A built file always holds at least the JSON braces and a line end, so an empty array means a
    // failure.
    if (bytes.isEmpty()) {
        if (missing) {
            Globals::PlainBox(error);
            return ExportOutcome::SceneGone;
        }
        Globals::ShowQueryError(error);
        return ExportOutcome::NotWritten;
    }
    const QString caption = FileCaption(sceneCaption);
    if (!ToolExchange::save(parent, ProposedFileName(caption, modal().now()), bytes,
                            QStringLiteral("Error while exporting")))
        return ExportOutcome::NotWritten;
    Globals::MsgBox(QStringLiteral("Success: Scene with tropes was exported"),
                    QStringLiteral("'") + caption + QStringLiteral("' has been exported."));
    return ExportOutcome::Written;
}

// ---- Import ---------------------------------------------------------------

bool ImportScene(QWidget* parent)
{
    ImportResult r;
    // r is set inside the work callback; when open returns false, r stays unset, nothing is
    // reported and the scene list is not reloaded.
    if (!ToolExchange::open(parent, QStringLiteral("Importing the scene with its tropes …"),
                            [&r](Database& db, const QByteArray& bytes, WorkProgress& progress) {
                                r = ImportSceneExchange(db, bytes, &progress);
                            }))
        return false;
    // The tropes' message names the table as it always has.
    ToolExchange::reportImport(
        r.status, r.table == QLatin1String(kTropeScenes) ? QStringLiteral("TropeScenes") : QStringLiteral("TropTropes"),
        r.error);
    // A file that lacks a member is most likely another kind of file: nothing
    // came in, and the list is read again as after an import.
    return r.ok() || r.status == ImportResult::Status::MemberMissing;
}

} // namespace TropesExchange
