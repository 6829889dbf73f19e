#include "testenv.h"

#include "applog.h"
#include "database.h"
#include "globals.h"
#include "vellumory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
QString socketFolderTemplate()
{
    // The longest socket name the program gives ("vellumory-" and 24 hex
    // digits) after the folder's own name.
    constexpr qsizetype kRoom = 108 - 1 - 36 - 12;
    // Where the temporary folder is too long, the short folder of the test
    // program's own (testfolder.h) where there is one, which goes with the
    // program however it ends.
    const QString temp = QDir::tempPath();
    const QString own = qEnvironmentVariable("VLM_TEST_SHORT_TMPDIR");
    const QString base = QFile::encodeName(temp).size() <= kRoom ? temp : !own.isEmpty() ? own : QStringLiteral("/tmp");
    return base + QStringLiteral("/vlm-XXXXXX");
}
} // namespace

SocketFolder::SocketFolder() : QTemporaryDir(socketFolderTemplate())
{
}

namespace {
// The rights by which root passes over file modes: without them root's file
// checks are those of the files' owner, as a writer's are.
constexpr unsigned kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// The calling thread's capabilities (the system call acts on the thread).
bool threadCapabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3], bool set)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}
} // namespace

AsPlainUser::AsPlainUser()
{
    if (::geteuid() != 0)
        return;
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
    m_ok = threadCapabilities(caps, false);
    if (!m_ok)
        return;
    for (const unsigned cap : kOverrides)
        caps[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
    m_ok = threadCapabilities(caps, true);
    m_switched = m_ok;
}

AsPlainUser::~AsPlainUser()
{
    if (!m_switched)
        return;
    // Back to what the thread may use: the permitted set still holds them.
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
    if (!threadCapabilities(caps, false))
        return;
    for (const unsigned cap : kOverrides)
        caps[CAP_TO_INDEX(cap)].effective |= caps[CAP_TO_INDEX(cap)].permitted & CAP_TO_MASK(cap);
    threadCapabilities(caps, true);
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
