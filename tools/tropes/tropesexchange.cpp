#include "tropesexchange.h"

#include "database.h"
#include "globals.h"
#include "insertscript.h"
#include "modal.h"
#include "myfunctions.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace TropesExchange {

namespace {

const QString kImportFailed = QStringLiteral("Error while importing");
const QString kLinkColumn = QStringLiteral("TropeScenes_id");

using InsertScript::Row;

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

void linkTo(Row& row, qint64 sceneId)
{
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        if (InsertScript::sameName(row.columns.at(i), kLinkColumn)) {
            row.values[i] = qlonglong(sceneId);
            return;
        }
    }
    row.columns << kLinkColumn;
    row.values << qlonglong(sceneId);
}

ImportResult failed(ImportResult::Status status, const QString& table, const QString& error)
{
    ImportResult r;
    r.status = status;
    r.table = table;
    r.error = error;
    return r;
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
    if (!scriptOf(db, QStringLiteral("SELECT * FROM TropeScenes WHERE id=?"), sceneId, scenes, &sceneScript,
                  &sceneRows, error))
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

ImportResult ImportSceneExchange(Database& db, const QByteArray& json)
{
    const QString scenes = QString::fromLatin1(kTropeScenes);
    const QString tropes = QString::fromLatin1(kTropeTropes);
    QByteArray text = json;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(ImportResult::Status::NotJson, QString(), parseError.errorString());
    if (!doc.isObject())
        return failed(ImportResult::Status::NotJson, QString(), QStringLiteral("the file holds no JSON object"));
    const QJsonObject file = doc.object();
    for (const QString& member : {scenes, tropes})
        if (file.contains(member) && !file.value(member).isString())
            return failed(ImportResult::Status::NotJson, member,
                          QStringLiteral("the member \"%1\" does not hold text").arg(member));
    for (const QString& member : {scenes, tropes})
        if (!file.contains(member))
            return failed(ImportResult::Status::MemberMissing, member,
                          QStringLiteral("the member \"%1\" is missing").arg(member));

    // Both scripts are read whole before anything is written.
    const InsertScript::Parsed scene = Globals::parseInsertScript(file.value(scenes).toString(), scenes);
    if (!scene.ok)
        return failed(ImportResult::Status::TableFailed, scenes, scene.error);
    if (scene.rows.size() != 1)
        return failed(ImportResult::Status::TableFailed, scenes,
                      scene.rows.isEmpty() ? QStringLiteral("the member holds no scene")
                                           : QStringLiteral("the member holds %1 scenes, not one").arg(scene.rows.size()));
    const QString tropeScript = file.value(tropes).toString();
    InsertScript::Parsed trope;
    if (tropeScript.trimmed().isEmpty()) {
        // A scene without tropes.
        trope.ok = true;
    } else {
        trope = Globals::parseInsertScript(tropeScript, tropes);
        if (!trope.ok)
            return failed(ImportResult::Status::TableFailed, tropes, trope.error);
    }

    Transaction tx(db);
    if (!tx.ok())
        return failed(ImportResult::Status::DatabaseFailed, QString(), db.lastError());
    QString error;
    QList<qint64> sceneIds;
    if (!Globals::insertRows(db, scenes, scene.rows, &error, &sceneIds)) {
        tx.rollback();
        return failed(ImportResult::Status::TableFailed, scenes, error);
    }
    const qint64 sceneId = sceneIds.value(0);
    // Every trope goes to the new scene, whatever key the file gives it.
    QList<Row> rows = trope.rows;
    for (Row& row : rows)
        linkTo(row, sceneId);
    if (!Globals::insertRows(db, tropes, rows, &error)) {
        tx.rollback();
        return failed(ImportResult::Status::TableFailed, tropes, error);
    }
    if (!tx.commit()) {
        const QString why = db.lastError();
        tx.rollback();
        return failed(ImportResult::Status::DatabaseFailed, QString(), why);
    }
    ImportResult r;
    r.status = ImportResult::Status::Imported;
    r.sceneId = sceneId;
    r.tropes = int(rows.size());
    return r;
}

bool ImportScene(QWidget* parent)
{
    const QString path = modal().openFileName(parent, QString(), QString());
    if (path.isEmpty())
        return false;
    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        Globals::MsgBox(kImportFailed, QStringLiteral("The file could not be read: ") + f.errorString());
        return false;
    }
    f.close();
    if (!Globals::db || !Globals::db->isOpen()) {
        Globals::ShowDBError(QStringLiteral("database is not open"));
        return false;
    }

    const ImportResult r = ImportSceneExchange(*Globals::db, bytes);
    switch (r.status) {
    case ImportResult::Status::Imported:
    case ImportResult::Status::MemberMissing:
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
    }
    return false;
}

} // namespace TropesExchange
