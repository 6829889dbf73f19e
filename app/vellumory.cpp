#include "vellumory.h"

#include "appcore.h"
#include "database.h"
#include "globals.h"

#include <QSysInfo>

Vellumory::Vellumory()
{
    Init();
}

QString Vellumory::SystemFamily(const QString& description)
{
    for (const char* name : {"macOS", "Windows", "Linux"})
        if (description.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QLatin1String(name);
    return QStringLiteral("Undetected");
}

void Vellumory::Init()
{
    VersionDate = App::instance() ? App::instance()->Version : QString();
    VersionSystem = SystemFamily(QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType());

    Database& db = *Globals::db;
    const QueryResult idea = db.select(QStringLiteral("SELECT * FROM Idea WHERE currentproject=1"));
    if (!idea.ok)
        Globals::ShowQueryError(idea.error);
    for (int r = 0; r < idea.size(); ++r) {
        CurrentProjectID = idea.integer(r, QStringLiteral("id"));
        whatif = idea.text(r, QStringLiteral("whatif"));
        incitingincident = idea.text(r, QStringLiteral("incitingincident"));
        protagonist = idea.text(r, QStringLiteral("protagonist"));
        GenreIDExternal = idea.integer(r, QStringLiteral("GenreIDExternal"));
        GenreIDInternal = idea.integer(r, QStringLiteral("GenreIDInternal"));
        GenreIDXGlobal = idea.integer(r, QStringLiteral("GenreGlobal"));
        switch (GenreIDXGlobal) {
        case -1:
            GenreIDGlobal = 0;
            GenreIDSupportive = 0;
            break;
        case 0:
            GenreIDGlobal = GenreIDExternal;
            GenreIDSupportive = GenreIDInternal;
            break;
        case 1:
            GenreIDGlobal = GenreIDInternal;
            GenreIDSupportive = GenreIDExternal;
            break;
        default:
            break;
        }
        GenreIDGlobalSub = idea.integer(r, QStringLiteral("ContentGenreSub_id"));
        GenreCaptionGlobalSub = idea.text(r, QStringLiteral("GenreGlobalSub"));
        povIDMode = idea.integer(r, QStringLiteral("povIDMode"));
        povIDPerson = idea.integer(r, QStringLiteral("povIDPerson"));
        povIDTense = idea.integer(r, QStringLiteral("povIDTense"));
        povIDViewpoint = idea.integer(r, QStringLiteral("povIDViewpoint"));
        GenreTimeID = idea.integer(r, QStringLiteral("GenreTimeID"));
        GenreTimeAvatar = idea.text(r, QStringLiteral("GenreTimeAvatar"));
        GenreStructureID = idea.integer(r, QStringLiteral("GenreStructureID"));
        GenreStyleCategoryID = idea.integer(r, QStringLiteral("GenreStyleCategoryID"));
        GenreStyleMediumID = idea.integer(r, QStringLiteral("GenreStyleMediumID"));
        GenreRealityID = idea.integer(r, QStringLiteral("GenreRealityID"));
    }

    if (GenreIDXGlobal > -1) {
        const QString sql = QStringLiteral("SELECT * FROM ContentGenre WHERE id=?");
        const QueryResult global = db.select(sql, {GenreIDGlobal});
        if (!global.ok)
            Globals::ShowQueryError(global.error);
        for (int r = 0; r < global.size(); ++r) {
            GenreCaptionGlobal = global.text(r, QStringLiteral("caption"));
            GenreNeedGlobal = global.text(r, QStringLiteral("need"));
            GenreValueGlobal = global.text(r, QStringLiteral("value"));
        }
        const QueryResult supportive = db.select(sql, {GenreIDSupportive});
        if (!supportive.ok) {
            Globals::ShowQueryError(supportive.error);
            return;
        }
        for (int r = 0; r < supportive.size(); ++r) {
            GenreCaptionSupportive = supportive.text(r, QStringLiteral("caption"));
            GenreNeedSupportive = supportive.text(r, QStringLiteral("need"));
            GenreValueSupportive = supportive.text(r, QStringLiteral("value"));
        }
    } else {
        const QString none = QStringLiteral("[No data]");
        GenreCaptionGlobal = GenreNeedGlobal = GenreValueGlobal = none;
        GenreCaptionSupportive = GenreNeedSupportive = GenreValueSupportive = none;
    }
}

bool Vellumory::dbUdateCurrentProject(qint64 id)
{
    Database& db = *Globals::db;
    Transaction tx(db);
    bool ok = tx.ok() && MarkCurrentProject(db, id);
    if (ok)
        ok = tx.commit();
    if (!ok) {
        tx.rollback();
        Globals::ShowDBError(db.lastError());
    }
    return ok;
}

bool Vellumory::MarkCurrentProject(Database& db, qint64 id)
{
    if (!db.exec(QStringLiteral("UPDATE Idea SET currentproject=0")))
        return false;
    return id <= 0 || db.exec(QStringLiteral("UPDATE Idea SET currentproject=1 WHERE id=?"), {id});
}

void Vellumory::MsgPOPChanged(const QString& message, const QString& explanation, const QString& column)
{
    QString text;
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM Idea WHERE id=?"), {CurrentProjectID});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        text = r.text(i, column);
    if (!text.isEmpty())
        Globals::MsgBox(message, explanation);
}
