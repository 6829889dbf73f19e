#include "appcore.h"

#include "apperror.h"
#include "applog.h"
#include "buildsettings.h"
#include "database.h"
#include "dbmigrate.h"
#include "globals.h"
#include "instancelock.h"
#include "modal.h"
#include "myfunctions.h"
#include "paths.h"
#include "vellumory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {
App* g_app = nullptr;
const QString kMainFile = QStringLiteral("Vellumory.db");
constexpr int kCurrentSchema = 11;
// The mode of the database files the program makes: the owner's alone.
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString dictionaryDdl(bool user)
{
    QString ddl = QStringLiteral("CREATE TABLE \"Dictionary\" (\n"
                                 "\"id\" Integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
                                 "\"caption\" Text,\n"
                                 "\"content\" Text,\n"
                                 "\"fldName\" Text,\n");
    if (user)
        ddl += QStringLiteral("\"defContent\" Text,\n"
                              "\"defCaption\" Text,\n");
    ddl += QStringLiteral("CONSTRAINT \"unique_id\" UNIQUE ( \"id\" ),\n"
                          "CONSTRAINT \"unique_fldName\" UNIQUE ( \"fldName\" )\n"
                          ")");
    return ddl;
}

// Gives a finished file under a temporary name its real name, unless a file
// of that name exists already (never replaced). The temporary name is gone
// afterwards either way.
bool linkIntoPlace(const QString& temp, const QString& target)
{
    bool ok = ::link(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
    // File systems without hard links (FAT, some network shares): a
    // rename, which Qt refuses when the target exists.
    if (!ok && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS))
        ok = QFile::rename(temp, target);
    QFile::remove(temp);
    if (ok) {
        const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return ok;
}

// Removes what a start that was killed half-way may have left under a
// temporary name, journal included.
void removeLeftovers(const QString& temp)
{
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
}

// Copies a file under a temporary name and links it into place, so a copy
// that breaks off never leaves a half file under the real name, and an
// existing file is never replaced.
bool copyNoClobber(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    QFile out(temp);
    // The writer's database is for the writer alone.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile))
        return false;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok) {
        QFile::remove(temp);
        return false;
    }
    return linkIntoPlace(temp, target);
}

bool hasDictionaryTable(Database& db)
{
    return db.selectValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                         "lower(name)='dictionary'"))
               .toLongLong() > 0;
}
} // namespace

App::App() : WebText(QStringLiteral(VLM_MAKER_HOST))
{
    g_app = this;
}

App::~App()
{
    if (g_app == this)
        g_app = nullptr;
}

App* App::instance()
{
    return g_app;
}

QString App::mainDbPath()
{
    const QString folder = Paths::dataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kMainFile);
}

QString App::shippedDbPath()
{
    return QDir(Paths::resourcesFolder()).filePath(kMainFile);
}

QString App::supportAddress()
{
    return QStringLiteral(VLM_SUPPORT_EMAIL);
}

void App::tellFolderCannotBeWritten(const QString& folder, const QString& reason)
{
    const QString shown = QDir::toNativeSeparators(folder);
    Globals::MsgBox(QStringLiteral("Vellumory can't store anything in its data folder!"),
                    QStringLiteral("Nothing could be stored in %1 (%2). Please make the folder and the files in it "
                                   "writable for you, then start Vellumory again.")
                        .arg(shown, reason),
                    {shown});
}

bool App::Opening()
{
    Globals::mf = std::make_shared<MyFunctions>();
    Globals::gStaging = QStringLiteral("DEPLOYMENT");
    if (!dbConnect())
        return false;
    dbsConnect();
    dbuConnect();
    Globals::ReplaceVlm(std::make_shared<Vellumory>());
    return true;
}

bool App::OpeningBeforeWindow()
{
    Globals::mf = std::make_shared<MyFunctions>();
    Globals::gStaging = QStringLiteral("DEPLOYMENT");
    if (!dbConnect())
        return false;
    // The state object reads the main database only.
    Globals::ReplaceVlm(std::make_shared<Vellumory>());
    return true;
}

void App::OpeningDictionaries()
{
    dbsConnect();
    dbuConnect();
}

bool App::claimDataFolder()
{
    auto lock = std::make_unique<InstanceLock>();
    if (!lock->claim(Paths::dataFolder()))
        return false;
    m_lock = std::move(lock);
    return true;
}

void App::atClosing(std::function<void()> step)
{
    m_closingSteps.push_back(std::move(step));
}

void App::Closing()
{
    // A quit may end the process without unwinding: nothing of these is
    // left to a destructor.
    for (const auto& step : std::exchange(m_closingSteps, {}))
        step();
    for (const auto& db : {Globals::db, Globals::dbs, Globals::dbu})
        if (db)
            db->close();
    // Last: the data folder is free for another copy only once nothing of
    // this one has a database open.
    m_lock.reset();
}

bool App::UnhandledException(std::exception_ptr e)
{
    QString text = QStringLiteral("An error occurred. Stack: ");
    text += stackOf(e).join(QLatin1Char('\n'));
    Globals::PlainBox(text);
    Quit(1);
    return true;
}

void App::Quit(int code)
{
    m_ended = true;
    modal().quitApplication(code);
}

bool App::dbConnect()
{
    // Installing runs at most once per start: a second pass that would have
    // to install again ends the start-up instead of copying without end.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool again = false;
        if (connectMainOnce(again))
            return true;
        if (!again || m_ended)
            return false;
    }
    Globals::MsgBox(QStringLiteral("Fresh install: Couldn't copy db-file!"),
                    QStringLiteral("Please contact ") + supportAddress());
    Quit(1);
    return false;
}

// One pass of the main database set-up. Sets `again` when a fresh copy was
// installed and the routine must run once more.
bool App::connectMainOnce(bool& again)
{
    again = false;
    Globals::db = std::make_shared<Database>();
    systemLog(QStringLiteral("Staging-Mode: ") + Globals::gStaging);
    const QByteArray key = Globals::gStaging == QLatin1String("DEPLOYMENT") ? Globals::DatabaseKey() : QByteArray();
    systemLog(QStringLiteral("Try to open db-file"));
    const QString path = mainDbPath();
    // No file to open: the shipped one is copied in and the pass runs again;
    // where the copy fails the program quits. Always false (nothing is open).
    const auto installShipped = [&](const QString& copied, const QString& notCopied, const QString& message) {
        if (dbCopy()) {
            systemLog(copied);
            again = true;
            return false;
        }
        systemLog(notCopied);
        Globals::MsgBox(message, QStringLiteral("Please contact ") + supportAddress());
        Quit(1);
        return false;
    };
    if (path.isEmpty()) {
        systemLog(QStringLiteral("db-file is NIL, so try to copy db as failsave"));
        return installShipped(QStringLiteral("db was copied, trying to reconnect"),
                              QStringLiteral("db couldn't be copied: QUIT"),
                              QStringLiteral("Couldn't find and copy db-file!"));
    }
    if (!QFileInfo::exists(path)) {
        systemLog(QStringLiteral("db-file doesn't exist, so fresh copy"));
        return installShipped(QStringLiteral("Fresh install of db successful, trying to reconnect"),
                              QStringLiteral("Fresh install: db couldn't be copied: QUIT"),
                              QStringLiteral("Fresh install: Couldn't copy db-file!"));
    }
    systemLog(QStringLiteral("db-file exists"));
    systemLog(QStringLiteral("Try to connect to db-file"));
    // A file of no bytes opens as a database without tables; it is built up
    // below like an old schema, and the writer is told so.
    const bool wasEmpty = QFileInfo(path).size() == 0;
    if (!Globals::db->open(path, Database::OpenMode::ExistingOnly, key)) {
        // Never touch a file that does not open with the key: it may be the
        // writer's only copy of years of work.
        Globals::PlainBox(QStringLiteral("Kann Datenbank nicht öffnen!"));
        Quit(1);
        return false;
    }
    systemLog(QStringLiteral("db is connected"));
    // A file or folder that takes no write is said now, before the writer
    // types into fields that would store nothing; the file stays untouched.
    if (!Globals::db->canWrite()) {
        systemLog(QStringLiteral("db-file or its folder can't be written: QUIT"));
        tellFolderCannotBeWritten(Paths::dataFolder(), kMainFile + QStringLiteral(": ") + Globals::db->lastError());
        Globals::db->close();
        Quit(1);
        return false;
    }
    const bool schemaIsOld = dbUpdate();
    if (schemaIsOld || mustUpgrade()) {
        systemLog(QStringLiteral("db must be updated"));
        QString error;
        if (!upgradeMainDatabase(*Globals::db, shippedDbPath(), key, &error)) {
            systemLog(QStringLiteral("db couldn't be updated"));
            Globals::MsgBox(QStringLiteral("Couldn't bring the database up to date!"),
                            error + QStringLiteral("\nYour data has not been changed. Please contact ") +
                                supportAddress());
            Globals::db->close();
            Quit(1);
            return false;
        }
        systemLog(QStringLiteral("db was updated"));
        if (schemaIsOld)
            CurrentUserVersion = kCurrentSchema;
        if (wasEmpty)
            Globals::MsgBox(QStringLiteral("The database was empty and has been set up anew."),
                            QStringLiteral("The file ") + path +
                                QStringLiteral(" held no data, so Vellumory has made a fresh database in it. "
                                               "If you have exported ideas, you can import them again."),
                            {path});
    }
    (void)Globals::db->exec(QStringLiteral("PRAGMA FOREIGN_KEYS = OFF;"));
    return true;
}

bool App::dbCopy()
{
    const QString shipped = shippedDbPath();
    const QString folder = Paths::dataFolder();
    if (folder.isEmpty())
        return false;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists() || !folderInfo.isDir()) {
        systemLog(QStringLiteral("Create folder in ApplicationData"));
        if (!Paths::makeDataFolder(folder)) {
            systemLog(QStringLiteral("Couldn't copy db-file"));
            return false;
        }
    }
    const QString target = QDir(folder).filePath(kMainFile);
    systemLog(QStringLiteral("Try to remove db-file so that copy doesn't run into an error"));
    if (Globals::db)
        Globals::db->close();
    // An existing database file is never removed; the copy below refuses to
    // replace one.
    if (!QFileInfo::exists(target))
        systemLog(QStringLiteral("While copying db-file, couldn't remove the db-file. Perhaps fresh install?"));
    systemLog(QStringLiteral("Finally trying to copy the db-file"));
    if (!QFileInfo::exists(shipped) || !copyNoClobber(shipped, target)) {
        systemLog(QStringLiteral("Couldn't copy db-file"));
        return false;
    }
    return true;
}

bool App::dbUpdate()
{
    const QueryResult r = Globals::db->select(QStringLiteral("PRAGMA user_Version"));
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return true;
    }
    CurrentUserVersion = r.integer(0, QStringLiteral("user_version"));
    return CurrentUserVersion < kCurrentSchema;
}

bool App::referenceIsOld()
{
    const qint64 recorded = ReferenceContent::recordedVersion(*Globals::db);
    const qint64 own = ReferenceContent::programVersion();
    if (recorded > own)
        systemLog(QStringLiteral("db holds reference content %1, newer than this program's %2: used as it is")
                      .arg(recorded)
                      .arg(own));
    return recorded < own;
}

bool App::mustUpgrade()
{
    const bool referenceOld = referenceIsOld();
    if (CurrentUserVersion > kCurrentSchema) {
        systemLog(QStringLiteral("db has schema version %1, newer than this program's %2: used as it is")
                      .arg(CurrentUserVersion)
                      .arg(kCurrentSchema));
        return false;
    }
    return referenceOld;
}

void App::dbsConnect()
{
    connectDictionary(true);
}

void App::dbuConnect()
{
    connectDictionary(false);
}

void App::connectDictionary(bool system)
{
    const QString tag = system ? QStringLiteral("dbs") : QStringLiteral("dbu");
    auto conn = std::make_shared<Database>();
    (system ? Globals::dbs : Globals::dbu) = conn;
    systemLog(QStringLiteral("Staging-Mode: ") + Globals::gStaging);
    QByteArray key;
    if (system && Globals::gStaging == QLatin1String("DEPLOYMENT"))
        key = Globals::DatabaseKey();
    systemLog(QStringLiteral("Try to open %1-file on disk").arg(tag));
    const QString folder = Paths::dataFolder();
    if (folder.isEmpty()) {
        systemLog(QStringLiteral("%1-file is NIL!").arg(tag));
        return;
    }
    const QString path = QDir(folder).filePath(system ? QStringLiteral("SystemDictionaryVLM.db")
                                                      : QStringLiteral("UserDictionaryVLM.db"));
    const QString tableError = QStringLiteral("DB Error while creating table Dictionary in %1: ").arg(tag);
    if (QFileInfo::exists(path)) {
        systemLog(QStringLiteral("%1-file exists").arg(tag));
        systemLog(QStringLiteral("Try to connect to existing %1-file").arg(tag));
        if (!conn->open(path, Database::OpenMode::ExistingOnly, key)) {
            Globals::PlainBox(QStringLiteral("Can't connect to existing ") + tag);
            return;
        }
        // A file that an earlier program left without its table (killed while
        // creating it) would fail every look-up: give it the table.
        if (!hasDictionaryTable(*conn)) {
            systemLog(QStringLiteral("%1-file has no table Dictionary, so create it").arg(tag));
            if (!conn->exec(dictionaryDdl(!system))) {
                Globals::PlainBox(tableError + conn->lastError());
                return;
            }
        }
    } else {
        systemLog(QStringLiteral("%1-file doesn't exist, so fresh copy").arg(tag));
        // Made complete under a temporary name and then linked into place, so
        // a start that is killed half-way never leaves a file without its table.
        const QString temp = path + QStringLiteral(".part");
        removeLeftovers(temp);
        // A file that cannot even be created is no failure of this routine to
        // report: it ends the start-up through the report of uncaught errors.
        QFile created(temp);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile))
            throw AppError(QStringLiteral("Can't create %1-file %2: %3")
                               .arg(tag, QDir::toNativeSeparators(path), created.errorString())
                               .toStdString());
        created.close();
        systemLog(QStringLiteral("Try to connect to %1-file after creating fresh install").arg(tag));
        if (!conn->open(temp, Database::OpenMode::CreateIfMissing, key)) {
            systemLog(QStringLiteral("Can't connect to %1-file after creating fresh install").arg(tag));
            removeLeftovers(temp);
            return;
        }
        if (!conn->exec(dictionaryDdl(!system))) {
            Globals::PlainBox(tableError + conn->lastError());
            conn->close();
            removeLeftovers(temp);
            return;
        }
        conn->close();
        if (!linkIntoPlace(temp, path) || !conn->open(path, Database::OpenMode::ExistingOnly, key)) {
            systemLog(QStringLiteral("Can't connect to %1-file after creating fresh install").arg(tag));
            return;
        }
    }
    (void)conn->exec(QStringLiteral("PRAGMA FOREIGN_KEYS = OFF;"));
}
