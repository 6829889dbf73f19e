// Reading a scene-with-tropes file into a database: the JSON object, the
// checks of both scripts, the tropes moved to the new scene and the one
// transaction. Shows nothing and needs no widgets, so the whole import also
// builds for fuzzing.

#include "database.h"
#include "globals.h"
#include "insertscript.h"
#include "tropesexchange.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace TropesExchange {

namespace {

const QString kLinkColumn = QStringLiteral("TropeScenes_id");

using InsertScript::Row;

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
                      scene.rows.isEmpty()
                          ? QStringLiteral("the member holds no scene")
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

} // namespace TropesExchange
