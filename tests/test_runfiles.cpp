// The run folders in the temporary folder: what a start clears, what it
// never touches in a temporary folder that all users share or on a mount
// inside a run folder, and a file system that gives no locks.

#include "runfiles.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the locks of this process do: a step run as each lock is taken, or
// an error each lock is refused with.
std::function<void()> beforeLock;
int refuseWith = 0;
int lockCalls = 0;

} // namespace

// Stands in for the C library's for the whole process, the program's code
// included.
extern "C" int flock(int fd, int operation) noexcept
{
    using Flock = int (*)(int, int);
    static const auto real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    ++lockCalls;
    if (beforeLock)
        beforeLock();
    if (refuseWith != 0) {
        errno = refuseWith;
        return -1;
    }
    return real(fd, operation);
}

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// A run folder as a run leaves it: its lock file and a page file.
QString makeRunFolder(const QString& in, const QString& name)
{
    const QString path = QDir(in).filePath(name);
    if (!QDir().mkpath(path))
        return {};
    writeFile(path + "/lock", {});
    writeFile(path + "/vellumory-a1b2c3.html", "<p>the page</p>");
    return path;
}

// Everything under a folder, links not followed: each file's bytes, each
// link's target.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        QByteArray what("(folder)");
        if (entry.isSymLink()) {
            what = "-> " + QFile::encodeName(entry.symLinkTarget());
        } else if (!entry.isDir()) {
            QFile file(entry.filePath());
            what = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        }
        contents.insert(QDir(folder).relativeFilePath(entry.filePath()), what);
    }
    return contents;
}

// Mounts made from here on stay inside this process: a mount namespace of
// its own, whose mounts do not reach the machine's. 0, or the error.
int privateMounts()
{
    static const int error = [] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errno;
        return 0;
    }();
    return error;
}

// A mount that goes at the end of the scope, whatever the test found.
struct Mount {
    QByteArray at;
    // 0, or the error of the mount.
    int make(const QByteArray& what, const QString& where, const char* type, unsigned long flags)
    {
        const QByteArray path = QFile::encodeName(where);
        if (::mount(what.constData(), path.constData(), type, flags, nullptr) != 0)
            return errno;
        at = path;
        return 0;
    }
    ~Mount()
    {
        if (!at.isEmpty())
            ::umount2(at.constData(), MNT_DETACH);
    }
};

QString noMounting(int error)
{
    return "Mounting is not allowed here: " + QString::fromLocal8Bit(strerror(error));
}

} // namespace

class TestRunFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void endedRunsAreClearedAndHeldOnesKept();
    void programFolderNotTheUsersOwnIsNotCleared_data();
    void programFolderNotTheUsersOwnIsNotCleared();
    void runFolderSwappedForALinkKeepsWhatItPointsAt_data();
    void runFolderSwappedForALinkKeepsWhatItPointsAt();
    void refusedLocksLeaveNothingBehind_data();
    void refusedLocksLeaveNothingBehind();
    void mountInARunFolderKeepsWhatIsOnIt_data();
    void mountInARunFolderKeepsWhatIsOnIt();

private:
    // The temporary folder the program sees, and a folder of the writer's
    // elsewhere, side by side.
    QString root() const { return m_root->path(); }
    QString temp() const { return root() + "/temp"; }
    QString writer() const { return root() + "/writer"; }
    QString programFolder() const { return temp() + "/vellumory-" + QString::number(::getuid()); }

    std::unique_ptr<QTemporaryDir> m_root;
    QByteArray m_tmpdir;
    bool m_hadTmpdir = false;
};

void TestRunFiles::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(temp()));
    QVERIFY(QDir().mkpath(writer()));
    writeFile(writer() + "/notes.txt", "chapter one");
    m_hadTmpdir = qEnvironmentVariableIsSet("TMPDIR");
    m_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp()));
    QCOMPARE(QDir::tempPath(), temp());
    lockCalls = 0;
}

void TestRunFiles::cleanup()
{
    beforeLock = nullptr;
    refuseWith = 0;
    RunFiles::removeOwn();
    if (m_hadTmpdir)
        qputenv("TMPDIR", m_tmpdir);
    else
        qunsetenv("TMPDIR");
    m_root.reset();
}

void TestRunFiles::endedRunsAreClearedAndHeldOnesKept()
{
    QVERIFY(QDir().mkpath(programFolder()));
    QVERIFY(QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // An ended run that left a folder and a link to the writer's folder.
    const QString ended = makeRunFolder(programFolder(), "run-ended1");
    QVERIFY(QDir().mkpath(ended + "/inner"));
    QVERIFY(QFile::link(writer(), ended + "/inner/writer"));
    // A run killed as it made its folder.
    QVERIFY(QDir().mkpath(programFolder() + "/run-killed"));
    // A copy that runs, holding the lock of its folder.
    const QString held = makeRunFolder(programFolder(), "run-held01");
    const int holding = ::open(QFile::encodeName(held + "/lock").constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(holding >= 0);
    QCOMPARE(::flock(holding, LOCK_EX | LOCK_NB), 0);
    // This run, with a page file shown.
    const QString own = RunFiles::folder();
    QCOMPARE(QFileInfo(own).absolutePath(), programFolder());
    writeFile(own + "/vellumory-d4e5f6.html", "<p>shown</p>");

    const QMap<QString, QByteArray> heldFiles = contentsOf(held), ownFiles = contentsOf(own),
                                    writers = contentsOf(writer());
    RunFiles::clearEnded();
    QVERIFY(!QFileInfo::exists(ended));
    QVERIFY(!QFileInfo::exists(programFolder() + "/run-killed"));
    QCOMPARE(contentsOf(held), heldFiles);
    QCOMPARE(contentsOf(own), ownFiles);
    QCOMPARE(contentsOf(writer()), writers);

    // This run ends, then the other copy; the next start clears what is left.
    RunFiles::removeOwn();
    QVERIFY(!QFileInfo::exists(own));
    ::close(holding);
    QVERIFY(QFileInfo::exists(held));
    RunFiles::clearEnded();
    QCOMPARE(contentsOf(temp()).keys(), QStringList());
}

void TestRunFiles::programFolderNotTheUsersOwnIsNotCleared_data()
{
    QTest::addColumn<QString>("taken");
    QTest::newRow("a link to another folder") << "link";
    QTest::newRow("a folder its group may write") << "0770";
    QTest::newRow("a folder anyone may write") << "0707";
    QTest::newRow("a folder of another user's") << "other user";
}

void TestRunFiles::programFolderNotTheUsersOwnIsNotCleared()
{
    QFETCH(QString, taken);
    // What another user made under the program's folder name before the
    // writer's first start, with folders that look like those of ended runs.
    const QString holding = taken == "link" ? writer() : programFolder();
    QVERIFY(!makeRunFolder(holding, "run-ended1").isEmpty());
    QVERIFY(QDir().mkpath(holding + "/run-killed"));
    const QByteArray name = QFile::encodeName(programFolder());
    if (taken == "link") {
        QVERIFY(QFile::link(writer(), programFolder()));
    } else if (taken == "other user") {
        QCOMPARE(::chmod(name.constData(), 0700), 0);
        if (::chown(name.constData(), 65534, 65534) != 0)
            QSKIP("Only root gives a folder to another user");
    } else {
        QCOMPARE(::chmod(name.constData(), taken.toUInt(nullptr, 8)), 0);
    }

    const QMap<QString, QByteArray> before = contentsOf(root());
    RunFiles::clearEnded();
    QCOMPARE(contentsOf(root()), before);
}

void TestRunFiles::runFolderSwappedForALinkKeepsWhatItPointsAt_data()
{
    QTest::addColumn<bool>("ownRun");
    QTest::newRow("an ended run's, as a start takes its lock") << false;
    QTest::newRow("this run's, as the run ends") << true;
}

void TestRunFiles::runFolderSwappedForALinkKeepsWhatItPointsAt()
{
    QFETCH(bool, ownRun);
    const auto swap = [this](const QString& run) {
        if (QFileInfo(run).isSymLink())
            return;
        QVERIFY(QFile::rename(run, root() + "/moved"));
        QVERIFY(QFile::link(writer(), run));
    };
    const QMap<QString, QByteArray> writers = contentsOf(writer());
    if (ownRun) {
        const QString run = RunFiles::folder();
        QVERIFY(run != temp());
        swap(run);
        RunFiles::removeOwn();
    } else {
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString run = makeRunFolder(programFolder(), "run-ended1");
        beforeLock = [&] { swap(run); };
        RunFiles::clearEnded();
        QVERIFY(lockCalls > 0);
    }
    QCOMPARE(contentsOf(writer()), writers);
}

void TestRunFiles::refusedLocksLeaveNothingBehind_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("triesAgain");
    QTest::newRow("no locks on this file system (NFS without its lock service)") << int(ENOLCK) << false;
    QTest::newRow("locks refused for another reason") << int(EINVAL) << false;
    QTest::newRow("each lock held by another copy at that moment") << int(EWOULDBLOCK) << true;
}

void TestRunFiles::refusedLocksLeaveNothingBehind()
{
    QFETCH(int, error);
    QFETCH(bool, triesAgain);
    refuseWith = error;
    // The page files go to the temporary folder itself, as before run
    // folders existed.
    QCOMPARE(RunFiles::folder(), temp());
    const int afterFirst = lockCalls;
    QVERIFY(afterFirst > 0);
    QCOMPARE(RunFiles::folder(), temp());
    QCOMPARE(RunFiles::folder(), temp());
    QCOMPARE(contentsOf(temp()).keys(), QStringList());
    // Where no lock can be had, each page file does not try again.
    QCOMPARE(lockCalls > afterFirst, triesAgain);

    RunFiles::removeOwn();
    RunFiles::clearEnded();
    QCOMPARE(contentsOf(temp()).keys(), QStringList());
}

void TestRunFiles::mountInARunFolderKeepsWhatIsOnIt_data()
{
    QTest::addColumn<bool>("ownRun");
    QTest::addColumn<bool>("onRunFolder");
    QTest::addColumn<bool>("otherFileSystem");
    QTest::newRow("an ended run's, a folder in it on another file system") << false << false << true;
    QTest::newRow("an ended run's, a folder in it bound from the same file system") << false << false << false;
    QTest::newRow("an ended run's, the run folder itself on another file system") << false << true << true;
    QTest::newRow("an ended run's, the run folder itself bound from the same file system") << false << true << false;
    QTest::newRow("this run's at its end, a folder in it on another file system") << true << false << true;
    QTest::newRow("this run's at its end, a folder in it bound from the same file system") << true << false << false;
    QTest::newRow("this run's at its end, the run folder itself on another file system") << true << true << true;
    QTest::newRow("this run's at its end, the run folder itself bound from the same file system")
        << true << true << false;
}

void TestRunFiles::mountInARunFolderKeepsWhatIsOnIt()
{
    QFETCH(bool, ownRun);
    QFETCH(bool, onRunFolder);
    QFETCH(bool, otherFileSystem);
    if (const int error = privateMounts())
        QSKIP(qPrintable(noMounting(error)));

    // The writer's folder, on a file system of its own or not, holding files
    // named as a run's besides the writer's own, so that a run folder
    // mounted from it looks like an ended run's.
    Mount writers;
    if (otherFileSystem) {
        const int error = writers.make("tmpfs", writer(), "tmpfs", 0);
        if (error == EPERM)
            QSKIP(qPrintable(noMounting(error)));
        QVERIFY2(error == 0, strerror(error));
        writeFile(writer() + "/notes.txt", "chapter one");
    }
    QVERIFY(!makeRunFolder(root(), "writer").isEmpty());

    QString run;
    if (ownRun) {
        run = RunFiles::folder();
        QVERIFY(run != temp());
    } else {
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        run = makeRunFolder(programFolder(), "run-ended1");
    }
    writeFile(run + "/vellumory-d4e5f6.html", "<p>shown</p>");
    const QString at = onRunFolder ? run : run + "/mounted";
    QVERIFY(QDir().mkpath(at));
    Mount bound;
    const int error = bound.make(QFile::encodeName(writer()), at, nullptr, MS_BIND);
    if (error == EPERM)
        QSKIP(qPrintable(noMounting(error)));
    QVERIFY2(error == 0, strerror(error));

    const QMap<QString, QByteArray> before = contentsOf(writer());
    if (ownRun)
        RunFiles::removeOwn();
    else
        RunFiles::clearEnded();
    QCOMPARE(contentsOf(writer()), before);
    QCOMPARE(contentsOf(at), before);
    // What lies beside the mount still goes.
    if (!onRunFolder)
        QCOMPARE(QDir(run).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList() << "mounted");
}

QTEST_GUILESS_MAIN(TestRunFiles)
#include "test_runfiles.moc"
