#include "testenv.h"

#include "applog.h"
#include "database.h"
#include "globals.h"
#include "vellumory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

TestEnv::TestEnv()
{
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    setLogSink([this](const QString& line) { log << line; });
    resetGlobals();
}

TestEnv::~TestEnv()
{
    resetGlobals();
    setLogSink(nullptr);
    app.reset();
}

QString TestEnv::folder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("Vellumory"));
}

QString TestEnv::file(const QString& name) const
{
    return QDir(folder()).filePath(name);
}

bool TestEnv::start()
{
    resetGlobals();
    app = std::make_unique<App>();
    return app->Opening();
}

void TestEnv::resetGlobals()
{
    Globals::vlm.reset();
    Globals::dbu.reset();
    Globals::dbs.reset();
    Globals::db.reset();
    Globals::mf.reset();
    Globals::gStaging.clear();
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

namespace {
// The user and group "nobody" of Debian; any id but root's would do.
constexpr uid_t kPlainUser = 65534;
constexpr gid_t kPlainGroup = 65534;
} // namespace

AsPlainUser::AsPlainUser(const QString& home)
{
    if (::geteuid() != 0)
        return;
    m_ok = ::lchown(QFile::encodeName(home).constData(), kPlainUser, kPlainGroup) == 0;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (m_ok && it.hasNext())
        m_ok = ::lchown(QFile::encodeName(it.next()).constData(), kPlainUser, kPlainGroup) == 0;
    if (!m_ok)
        return;
    // The file-system ids are the thread's own: the group first, while the
    // thread may still change it. A change away from root drops the rights to
    // pass over file modes; the change back gives them back.
    ::setfsgid(kPlainGroup);
    ::setfsuid(kPlainUser);
    m_switched = true;
    m_ok = ::setfsuid(uid_t(-1)) == int(kPlainUser);
}

AsPlainUser::~AsPlainUser()
{
    if (!m_switched)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

ModeFor::ModeFor(const QString& path, unsigned mode) : m_path(path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        m_before = st.st_mode & 07777;
    VLM_CHECK(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

ModeFor::~ModeFor()
{
    ::chmod(QFile::encodeName(m_path).constData(), m_before);
}

int modeOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}
