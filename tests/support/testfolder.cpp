#include "testfolder.h"

#include <QTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Removes the folder `name` in the open folder `parent` with everything in it,
// following no link at any depth and staying on `device`. Calls only what a
// forked child of a process with threads may.
void removeFolderTree(int parent, const char* name, dev_t device)
{
    const int dir = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return;
    struct stat st;
    if (::fstat(dir, &st) == 0 && st.st_dev == device) {
        // Listed again until a pass removes nothing: removing entries while
        // listing may skip some.
        for (bool removed = true; removed;) {
            removed = false;
            ::lseek(dir, 0, SEEK_SET);
            alignas(dirent64) char buffer[4096];
            for (ssize_t n; (n = ::getdents64(dir, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < n;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                    at += entry->d_reclen;
                    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                        continue;
                    if (::unlinkat(dir, entry->d_name, 0) == 0) {
                        removed = true;
                    } else if (errno == EISDIR) {
                        removeFolderTree(dir, entry->d_name, device);
                        struct stat left;
                        removed = removed || ::fstatat(dir, entry->d_name, &left, AT_SYMLINK_NOFOLLOW) != 0;
                    }
                }
            }
        }
    }
    ::close(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The longest path of a folder that leaves room for the tests' socket folders
// and the program's socket in them (SocketFolder in testenv.cpp).
constexpr size_t kShortPath = 108 - 1 - 36 - 12;
// The runtime folder's name in the short folder.
constexpr const char* kRuntime = "runtime";

// Plain arrays: they are read at the program's end, after the destructors of
// objects with a life of their own may have run.
char g_folder[PATH_MAX];
char g_short[PATH_MAX]; // the same as g_folder where that is short
char g_runtime[PATH_MAX];
dev_t g_folderDevice = 0;
dev_t g_shortDevice = 0;
pid_t g_owner = -1;
int g_pipe = -1;
// A pipe that only the janitor holds open: its end comes with the
// janitor's.
int g_janitorEnded = -1;

bool inside(const std::string& path, const char* folder)
{
    const size_t n = std::strlen(folder);
    return path.compare(0, n, folder) == 0 && (path.size() == n || path[n] == '/');
}

// Whether a process runs with TMPDIR in one of the folders. The environment
// a process shows is the one it started with: a process the program started
// has the program's folder (or one the test made in it), the program itself
// and its janitor the folder the program was started in.
bool runsInTheFolders(const char* pid)
{
    const std::string path = std::string("/proc/") + pid + "/environ";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string environment;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        environment.append(buffer, size_t(n));
    ::close(fd);
    for (size_t at = 0; at < environment.size();) {
        const size_t end = std::min(environment.find('\0', at), environment.size());
        if (environment.compare(at, 7, "TMPDIR=") == 0) {
            const std::string value = environment.substr(at + 7, end - at - 7);
            return inside(value, g_folder) || inside(value, g_short);
        }
        at = end + 1;
    }
    return false;
}

// The name a janitor goes by, which another janitor sees.
constexpr const char* kJanitor = "vlm-janitor";

bool isAJanitor(const char* pid)
{
    char name[32] = {};
    const int fd = ::open((std::string("/proc/") + pid + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = ::read(fd, name, sizeof name - 1);
    ::close(fd);
    return n > 0 && std::strncmp(name, kJanitor, std::strlen(kJanitor)) == 0 && name[std::strlen(kJanitor)] == '\n';
}

// Kills every process that still runs in the folders; whether there was one
// (a killed process shows no environment once it has ended). The janitor of
// a test program that this one started is spared unless `janitorsToo`: it
// removes its program's folders once its program is gone, among them a
// short folder outside these.
bool killWhatRunsInTheFolders(bool janitorsToo)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == ::getpid() || !runsInTheFolders(entry->d_name))
            continue;
        if (janitorsToo || !isAJanitor(entry->d_name))
            ::kill(pid_t(pid), SIGKILL);
        found = true;
    }
    ::closedir(proc);
    return found;
}

void removeFolder(const char* path, dev_t device)
{
    std::string parent(path);
    const size_t slash = parent.rfind('/');
    const std::string name = parent.substr(slash + 1);
    parent.resize(slash == 0 ? 1 : slash);
    const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    removeFolderTree(dir, name.c_str(), device);
    ::close(dir);
}

bool makeFolder(char (&path)[PATH_MAX], const char* in, dev_t& device)
{
    struct stat st;
    const bool made = std::snprintf(path, PATH_MAX, "%s/vlm-%s-XXXXXX", in, program_invocation_short_name) < PATH_MAX &&
                      ::mkdtemp(path);
    if (made && ::stat(path, &st) == 0) {
        device = st.st_dev;
        return true;
    }
    if (made)
        ::rmdir(path);
    path[0] = '\0';
    return false;
}

// Removes what a set-up that failed half-way made.
void undoTheSetUp()
{
    ::rmdir(g_runtime);
    if (std::strcmp(g_short, g_folder) != 0)
        ::rmdir(g_short);
    ::rmdir(g_folder);
}

// Makes the folders; what the program then has not, or nullptr.
const char* makeTheFolders(const char* base)
{
    if (!makeFolder(g_folder, base, g_folderDevice))
        return "no temporary folder of its own";
    if (std::strlen(g_folder) <= kShortPath || !makeFolder(g_short, "/tmp", g_shortDevice)) {
        std::strcpy(g_short, g_folder);
        g_shortDevice = g_folderDevice;
    }
    if (std::snprintf(g_runtime, PATH_MAX, "%s/%s", g_short, kRuntime) >= PATH_MAX || ::mkdir(g_runtime, 0700) != 0 ||
        ::chmod(g_runtime, 0700) != 0)
        return "no runtime folder";
    return nullptr;
}

// What the janitor tells the program once it has made the folders, or why
// it could not.
struct MadeFolders {
    char failure[64]; // empty when all are made
    int error;
    char folder[PATH_MAX];
    char shortFolder[PATH_MAX];
    char runtime[PATH_MAX];
};

// The janitor's whole life: it makes the folders in `base` and says so on
// `report`, which it holds open until it ends; it then waits for the end of
// `pipe`, the program's end, ends what the program left running in its
// folders and removes them. Since it makes them, no end of the program
// leaves them, also one that comes while the program sets up.
[[noreturn]] void janitor(int pipe, int report, const char* base)
{
    ::prctl(PR_SET_NAME, kJanitor);
    // It keeps no terminal or output pipe of the program's, which whoever
    // started the program may wait on, and no stop signal ends it.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        ::sigaction(signal, &ignore, nullptr);
    if (const int null = ::open("/dev/null", O_RDWR); null >= 0)
        for (const int fd : {0, 1, 2})
            ::dup2(null, fd);
    MadeFolders made = {};
    const char* failure = makeTheFolders(base);
    if (failure) {
        made.error = errno;
        std::snprintf(made.failure, sizeof made.failure, "%s", failure);
        undoTheSetUp();
    } else {
        std::strcpy(made.folder, g_folder);
        std::strcpy(made.shortFolder, g_short);
        std::strcpy(made.runtime, g_runtime);
    }
    const char* bytes = reinterpret_cast<const char*>(&made);
    for (size_t at = 0; at < sizeof made;) {
        const ssize_t n = ::write(report, bytes + at, sizeof made - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        at += size_t(n);
    }
    if (failure)
        ::_exit(1);
    char said = 0;
    ssize_t n;
    do
        n = ::read(pipe, &said, 1);
    while (n > 0 || (n < 0 && errno == EINTR));
    // A process that cannot be killed (one stopped in the kernel) is given
    // ten seconds, and so is the janitor of a nested test program.
    for (int round = 0; round < 1000 && killWhatRunsInTheFolders(round == 999); ++round) {
        const timespec pause = {0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
    removeFolder(g_folder, g_folderDevice);
    if (std::strcmp(g_short, g_folder) != 0)
        removeFolder(g_short, g_shortDevice);
    ::_exit(0);
}

// What is in a folder, as "prefix/name" joined by ", ", one name left out.
void listIn(const char* folder, const char* prefix, const char* except, std::string& out)
{
    DIR* dir = ::opendir(folder);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0 ||
            (except && std::strcmp(entry->d_name, except) == 0))
            continue;
        out += out.empty() ? "" : ", ";
        out += prefix;
        out += entry->d_name;
    }
    ::closedir(dir);
}

// The framework's test function and data row that run, read without
// taking a lock or memory (QTest::currentTestFunction, currentDataTag).
const char* (*g_testFunction)() = nullptr;
const char* (*g_dataTag)() = nullptr;

// A stop (Ctrl+C, SIGTERM, a closed terminal) ends the program at once and
// says so, and where: it is no failed test, and no test runs after it. The
// janitor then ends what the program started and clears its folders. Calls
// only what a signal handler may: no process is started, no memory taken.
extern "C" void stopped(int signal)
{
    const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    const char* function = g_testFunction ? g_testFunction() : nullptr;
    const char* tag = function && g_dataTag ? g_dataTag() : nullptr;
    for (const char* part : {"STOPPED: ", static_cast<const char*>(program_invocation_short_name), " by ", name,
                             function ? " in " : "", function ? function : "", function ? "(" : "", tag ? tag : "",
                             function ? ")" : "", " (its tests did not run to their end)\n"})
        (void)!::write(STDERR_FILENO, part, std::strlen(part));
    ::_exit(128 + signal);
}

constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};

bool isAStop(int signal)
{
    return std::find(std::begin(kStops), std::end(kStops), signal) != std::end(kStops);
}

using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);
SigactionFunction g_sigaction = nullptr;
// Where the framework's test library lies in memory.
const void* g_testLibrary = nullptr;

bool inTheTestLibrary(const void* code)
{
    Dl_info info;
    return g_testLibrary && code && ::dladdr(code, &info) != 0 && info.dli_fbase == g_testLibrary;
}

// The program's normal end: what its tests left is a failure of the program.
void atTheEnd()
{
    if (::getpid() != g_owner)
        return;
    std::string left;
    listIn(g_folder, "", std::strcmp(g_short, g_folder) == 0 ? kRuntime : nullptr, left);
    if (std::strcmp(g_short, g_folder) != 0)
        listIn(g_short, "(socket folder) ", kRuntime, left);
    listIn(g_runtime, "(runtime folder) ", nullptr, left);
    if (!left.empty())
        std::fprintf(stderr, "FAIL!  : %s left in its temporary folder %s: %s\n", program_invocation_short_name,
                     g_folder, left.c_str());
    ::close(g_pipe);
    char none;
    while (::read(g_janitorEnded, &none, 1) < 0 && errno == EINTR) {
    }
    if (!left.empty()) {
        std::fflush(nullptr);
        ::_exit(1);
    }
}

__attribute__((constructor)) void setUpTheTestFolder()
{
    const char* temp = std::getenv("TMPDIR");
    if (!temp || !*temp)
        temp = "/tmp";
    // Without its folder and janitor the program would leave its files, and
    // the framework its runtime folder, wherever they fell: it runs no test.
    // The janitor has removed what it made.
    const auto failed = [temp](const char* what) {
        std::fprintf(stderr, "FAIL!  : %s has %s in %s (%s) and runs no test\n", program_invocation_short_name, what,
                     temp, std::strerror(errno));
        ::_exit(1);
    };
    char base[PATH_MAX];
    if (!::realpath(temp, base))
        return failed("no temporary folder of its own");
    int ends[2];
    int report[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return failed("no janitor for its temporary folder");
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return failed("no janitor for its temporary folder");
    }
    g_owner = ::getpid();
    // The janitor is no child of the program's and in no process group of
    // its: ctest kills a program at its time limit together with every
    // process it started, and a kill may reach the program's whole group.
    // It is the child of a child that ends at once, in a session of its own.
    const pid_t between = ::fork();
    if (between == 0) {
        ::close(ends[1]);
        ::close(report[0]);
        const pid_t started = ::setsid() < 0 ? -1 : ::fork();
        if (started != 0)
            ::_exit(started > 0 ? 0 : 1);
        janitor(ends[0], report[1], base);
    }
    ::close(ends[0]);
    ::close(report[1]);
    int status = 1;
    while (between > 0 && ::waitpid(between, &status, 0) < 0 && errno == EINTR) {
    }
    MadeFolders made = {};
    size_t got = 0;
    while (between > 0 && got < sizeof made) {
        const ssize_t n = ::read(report[0], reinterpret_cast<char*>(&made) + got, sizeof made - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    if (between < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got < sizeof made) {
        ::close(ends[1]);
        ::close(report[0]);
        return failed("no janitor for its temporary folder");
    }
    if (made.failure[0]) {
        ::close(ends[1]);
        ::close(report[0]);
        errno = made.error;
        return failed(made.failure);
    }
    std::strcpy(g_folder, made.folder);
    std::strcpy(g_short, made.shortFolder);
    std::strcpy(g_runtime, made.runtime);
    g_pipe = ends[1];
    g_janitorEnded = report[0];
    ::setenv("TMPDIR", g_folder, 1);
    ::setenv("XDG_RUNTIME_DIR", g_runtime, 1);
    ::setenv("VLM_TEST_SHORT_TMPDIR", g_short, 1);
    std::atexit(atTheEnd);
    // Also where they were ignored at the start (a background job of a
    // script): the program's children take them as they come, and a test
    // would misread such a child's end as its fault.
    struct sigaction stop = {};
    stop.sa_handler = stopped;
    for (const int signal : kStops)
        ::sigaction(signal, &stop, nullptr);
    Dl_info library;
    if (::dladdr(reinterpret_cast<const void*>(&QTest::qRun), &library) != 0)
        g_testLibrary = library.dli_fbase;
    g_testFunction = &QTest::currentTestFunction;
    g_dataTag = &QTest::currentDataTag;
}

} // namespace

// The framework's crash handler, which its tests install as they start,
// takes the stop signals too: it would start a debugger for a stack trace
// before the program ends, which takes seconds, and hangs where the signal
// came while the program held the allocator's lock, which the debugger's
// start needs. A stop is no crash: the framework's handler is kept from
// the stop signals and keeps every other. (The program's definition comes
// before the C library's for every library of the program.)
extern "C" int sigaction(int signal, const struct sigaction* action, struct sigaction* before) noexcept
{
    if (!g_sigaction)
        g_sigaction = reinterpret_cast<SigactionFunction>(::dlsym(RTLD_NEXT, "sigaction"));
    if (!g_sigaction) {
        errno = ENOSYS;
        return -1;
    }
    if (action && isAStop(signal) && action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN &&
        inTheTestLibrary(reinterpret_cast<const void*>(action->sa_handler)))
        return g_sigaction(signal, nullptr, before);
    return g_sigaction(signal, action, before);
}
