/*
 * Builds the record of what is current. The constructor notes the version date from the App
 * instance and the system family, then reads the project state from Globals::db when there is one,
 * showing each read error. dbUdateCurrentProject moves the current-project flag inside a
 * transaction, and MsgPOPChanged shows a box when a column of the current project's row holds
 * text.
 */
#include "vellumory.h"

#include "appcore.h"
#include "database.h"
#include "globals.h"

#include <QStringList>
#include <QSysInfo>

Vellumory::Vellumory()
{
    Init();
}

QString Vellumory::SystemFamily(const QString& description)
{
    // The first family in this order that the description contains wins.
    for (const char* name : {"macOS", "Windows", "Linux"})
        if (description.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QLatin1String(name);
    return QStringLiteral("Undetected");
}

void Vellumory::Init()
{
    VersionDate = App::instance() ? App::instance()->Version : QString();
    // The kernel type is added so a Linux distribution whose product name lacks the word "Linux"
    // is still found.
    VersionSystem = SystemFamily(QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType());

    QStringList errors;
    if (Globals::db)
        Read(*Globals::db, &errors);
    for (const QString& e : std::as_const(errors))
        Globals::ShowQueryError(e);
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
        // Explained by the way out that asked for the switch, if any.
        Globals::ShowFailedStep(db.lastError(), QString());
    }
    return ok;
}

bool Vellumory::MarkCurrentProject(Database& db, qint64 id)
{
    // Clearing every flag first leaves at most the row with this id flagged afterwards.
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
    // With a unique id at most one row comes back; the last row read decides the text.
    for (int i = 0; i < r.size(); ++i)
        text = r.text(i, column);
    if (!text.isEmpty())
        Globals::MsgBox(message, explanation);
}
