#include "importfile.h"

#include "database.h"
#include "globals.h"
#include "modal.h"
#include "workprogress.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImportFile {

namespace {

// The reading's share of the window's steps; the import takes the rest.
constexpr int kReadSteps = WorkProgress::kSteps / 20;
// Read a piece at a time, each followed by a report.
constexpr qint64 kPiece = qint64(4) * 1024 * 1024;

// Why a file is refused before it is read: it is no regular file, or too
// large a one. Nothing for a file that may be read.
std::optional<Outcome> refusal(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return Outcome::NotAFile;
    if (st.st_size > kLargestFile)
        return Outcome::TooLarge;
    return std::nullopt;
}

Outcome unreadable(QString* readError)
{
    if (readError)
        *readError = qt_error_string(errno);
    return Outcome::Unreadable;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

QString largestFileText()
{
    return QStringLiteral("%1 MB").arg(kLargestFile / (1024 * 1024));
}

Outcome read(const QString& path, WorkProgress& progress, QByteArray& bytes, QString* readError)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a pipe waits for a writer, and
    // a device such as /dev/zero never ends.
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return unreadable(readError);
    if (const std::optional<Outcome> refused = refusal(st))
        return *refused;
    // Opened without waiting, and looked at again, in case something else
    // took the name in between.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        return unreadable(readError);
    if (::fstat(file.fd(), &st) != 0)
        return unreadable(readError);
    if (const std::optional<Outcome> refused = refusal(st))
        return *refused;
    // The size is what the file held when it was opened; one byte more shows
    // a file that grew beyond the limit meanwhile.
    const qint64 size = st.st_size;
    bytes.resize(size + 1);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > kLargestFile) {
                bytes.clear();
                return Outcome::TooLarge;
            }
            bytes.resize(std::min(std::max(done * 2, done + kPiece), kLargestFile + 1));
        }
        const ssize_t n = ::read(file.fd(), bytes.data() + done, size_t(std::min(kPiece, bytes.size() - done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.clear();
            return unreadable(readError);
        }
        if (n == 0)
            break;
        done += n;
        if (!progress.at(done, std::max(size, done))) {
            bytes.clear();
            return Outcome::Cancelled;
        }
    }
    bytes.resize(done);
    return Outcome::Ran;
}

Outcome run(QWidget* parent, const QString& path, const QString& label,
            const std::function<void(Database& db, const QByteArray& bytes, WorkProgress& progress)>& import,
            QString* readError)
{
    const std::unique_ptr<ProgressWindow> window = modal().progressWindow(parent, label, WorkProgress::kSteps);
    // The reading, then the import, each over its own part of the steps.
    WorkProgress reading([&window](int steps) {
        window->setValue(int(qint64(steps) * kReadSteps / WorkProgress::kSteps));
        return !window->wasCanceled();
    });
    WorkProgress importing([&window](int steps) {
        window->setValue(kReadSteps + int(qint64(steps) * (WorkProgress::kSteps - kReadSteps) / WorkProgress::kSteps));
        return !window->wasCanceled();
    });
    // The window's clock starts here, before the file is looked at.
    if (!reading.begin(0, 1))
        return Outcome::Cancelled;
    QByteArray bytes;
    const Outcome outcome = read(path, reading, bytes, readError);
    if (outcome != Outcome::Ran)
        return outcome;
    if (!Globals::db || !Globals::db->isOpen())
        return Outcome::NoDatabase;
    import(*Globals::db, bytes, importing);
    return Outcome::Ran;
}

} // namespace ImportFile
