#include "tropesexchange.h"

#include "database.h"
#include "globals.h"
#include "importfile.h"
#include "insertscript.h"
#include "modal.h"
#include "myfunctions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace TropesExchange {

namespace {

const QString kImportFailed = QStringLiteral("Error while importing");

// One query's rows as INSERT statements of the table, columns in the
// table's order.
bool scriptOf(Database& db, const QString& sql, qint64 sceneId, const QString& table, QString* script, int* rows,
              QString* error)
{
    Statement st(db, sql);
    if (!st.isValid() || !st.bind({sceneId})) {
        *error = st.error();
        return false;
    }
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
        ++*rows;
    }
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
    if (!Globals::db || !Globals::db->isOpen()) {
        Globals::ShowQueryError(QStringLiteral("database is not open"));
        return ExportOutcome::NotWritten;
    }
    QString error;
    bool missing = false;
    const QByteArray bytes = BuildSceneExchange(*Globals::db, sceneId, &error, &missing);
    if (bytes.isEmpty()) {
        if (missing) {
            Globals::PlainBox(error);
            return ExportOutcome::SceneGone;
        }
        Globals::ShowQueryError(error);
        return ExportOutcome::NotWritten;
    }
    const QString caption = FileCaption(sceneCaption);
    const QString name = ProposedFileName(caption, modal().now());
    const QString path = modal().saveFileName(parent, QString(), MyFunctions::InDocuments(name), QString());
    if (path.isEmpty())
        return ExportOutcome::NotWritten;
    // Written beside the target and renamed over it: a failed write leaves
    // any earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Globals::MsgBox(QStringLiteral("Error while exporting"),
                        QStringLiteral("The file could not be written: ") + file.errorString());
        return ExportOutcome::NotWritten;
    }
    Globals::MsgBox(QStringLiteral("Success: Scene with tropes was exported"),
                    QStringLiteral("'") + caption + QStringLiteral("' has been exported."));
    return ExportOutcome::Written;
}

// ---- Import ---------------------------------------------------------------

bool ImportScene(QWidget* parent)
{
    const QString path = modal().openFileName(parent, QString(), QString());
    if (path.isEmpty())
        return false;
    ImportResult r;
    QString unreadable;
    switch (ImportFile::run(
        parent, path, QStringLiteral("Importing the scene with its tropes …"),
        [&r](Database& db, const QByteArray& bytes, WorkProgress& progress) {
            r = ImportSceneExchange(db, bytes, &progress);
        },
        &unreadable)) {
    case ImportFile::Outcome::Ran:
        break;
    case ImportFile::Outcome::Unreadable:
        Globals::MsgBox(kImportFailed, QStringLiteral("The file could not be read: ") + unreadable);
        return false;
    case ImportFile::Outcome::NoDatabase:
        Globals::ShowDBError(QStringLiteral("database is not open"));
        return false;
    }
    switch (r.status) {
    case ImportResult::Status::Imported:
        return true;
    case ImportResult::Status::MemberMissing:
        // Most likely another kind of file was picked: nothing came in, and
        // the writer is told so rather than left guessing.
        Globals::PlainBox(QStringLiteral("Ooops - this seems not to be the correct input!"));
        return true;
    case ImportResult::Status::NotJson:
        Globals::PlainBox(QStringLiteral("Ooops - the format of the input file is not correct!"));
        return false;
    case ImportResult::Status::TableFailed:
        Globals::ShowDBError(r.error);
        // The tropes' message names the table as it always has.
        Globals::MsgBox(kImportFailed, r.table == QLatin1String(kTropeScenes)
                                           ? QStringLiteral("Import for table 'TropeScenes' seems to be corrupt.")
                                           : QStringLiteral("Import for table 'TropTropes' seems to be corrupt."));
        return false;
    case ImportResult::Status::DatabaseFailed:
        Globals::ShowDBError(r.error);
        return false;
    case ImportResult::Status::Cancelled:
        // The writer stopped it: nothing came in, and that is no news.
        return false;
    }
    return false;
}

} // namespace TropesExchange
