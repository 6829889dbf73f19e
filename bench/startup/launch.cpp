// The launcher of the start-up benchmark. Starts each program in turn, `runs`
// times, and takes for every run:
//
//   shown    from just before the process is started until its first frame
//            has been drawn, as the program reports it (firstframe.h: one line
//            on the descriptor named by VELLUMORY_SHOWN_FD, read off the same
//            monotonic clock);
//   process  from the same moment until the process has ended;
//   RSS      the program's resident set size when its frame was drawn;
//   to exit  from the reported moment until the process has ended (for a
//            program that reports something else than its first frame: the
//            moment the writer closed its window).
//
// Prints, per program, the median with the range of each, and the ratios of
// the first program's medians to each other program's.
//
//   vlm_bench_launch RUNS -- LABEL PROGRAM [ARG...] [-- LABEL PROGRAM [ARG...]]...
//
// Plain C++ without Qt: the launcher's own start-up never enters a figure.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kReportFd = 9;

struct Program {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> shownMs, processMs, rssMiB, exitMs;
};

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "vlm_bench_launch: %s\n", what.c_str());
    std::exit(1);
}

// One run: false when the program did not report its frame or failed.
void runOnce(Program& p, int devNull)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0 || fds[1] == kReportFd)
        die("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
    std::vector<char*> args;
    for (std::string& a : p.argv)
        args.push_back(a.data());
    args.push_back(nullptr);

    const long long start = nowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0)
        die("cannot start " + p.argv[0] + ": " + std::strerror(rc));
    std::string report;
    char buf[256];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0)
            report.append(buf, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const long long end = nowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die(p.label + " failed (status " + std::to_string(status) + ")");
    long long shown = 0, rssKiB = 0;
    if (std::sscanf(report.c_str(), "%lld %lld", &shown, &rssKiB) != 2 || shown < start)
        die(p.label + " reported no drawn frame; is VELLUMORY_EXIT_WHEN_SHOWN set?");
    p.shownMs.push_back((shown - start) / 1e6);
    p.processMs.push_back((end - start) / 1e6);
    p.rssMiB.push_back(rssKiB / 1024.0);
    p.exitMs.push_back((end - shown) / 1e6);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printStats(const char* what, const std::vector<double>& v, const char* unit)
{
    std::printf("  %-8s median %8.2f %s   range %8.2f .. %8.2f\n", what, median(v), unit,
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || std::strcmp(argv[2], "--") != 0)
        die("usage: vlm_bench_launch RUNS -- LABEL PROGRAM [ARG...] [-- LABEL PROGRAM [ARG...]]...");
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 2 >= argc)
                die("a program needs a label and a path");
            programs.push_back({argv[i + 1], {}, {}, {}, {}, {}});
            i += 1;
            continue;
        }
        programs.back().argv.push_back(argv[i]);
    }
    setenv("VELLUMORY_SHOWN_FD", std::to_string(kReportFd).c_str(), 1);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        die("cannot open /dev/null");

    // The programs take turns, so that a change in the machine's load falls
    // on all of them alike.
    for (int r = 0; r < runs; ++r)
        for (Program& p : programs)
            runOnce(p, devNull);

    std::printf("runs: %d each, interleaved\n", runs);
    for (const Program& p : programs) {
        std::printf("%s\n", p.label.c_str());
        printStats("shown", p.shownMs, "ms");
        printStats("process", p.processMs, "ms");
        printStats("RSS", p.rssMiB, "MiB");
        printStats("to exit", p.exitMs, "ms");
    }
    const Program& first = programs.front();
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program& other = programs[i];
        std::printf("%s / %s: shown %.2f, process %.2f, RSS %.2f\n", first.label.c_str(), other.label.c_str(),
                    median(first.shownMs) / median(other.shownMs), median(first.processMs) / median(other.processMs),
                    median(first.rssMiB) / median(other.rssMiB));
    }
    return 0;
}
