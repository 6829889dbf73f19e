#pragma once
// The file of an import, checked, read and imported on the main database
// under a progress window of the modal seam. Both exchange imports run this
// way.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

class Database;
class QWidget;
class WorkProgress;

namespace ImportFile {

// The largest file an import reads. The largest exchange file a writer makes
// is some tens of megabytes (an idea of a thousand scenes with long texts in
// every field, a scene with fifty thousand tropes); anything far beyond is
// no exchange file, and reading it would hold the whole of it in memory.
inline constexpr qint64 kLargestFile = qint64(256) * 1024 * 1024;
// kLargestFile as the writer reads it.
QString largestFileText();

enum class Outcome {
    Ran,        // the import ran (its own result says how it went)
    NotAFile,   // a folder, a device, a pipe or a socket: nothing was read
    TooLarge,   // larger than kLargestFile: nothing was imported
    Unreadable, // the file could not be read; see readError
    Cancelled,  // the writer stopped it while the file was read
    NoDatabase  // the main database is not open
};

// Reads the file at `path` and runs `import` on its bytes with a progress
// shown in a window labelled `label` over `parent`: the window appears only
// when the work takes a while, repaints while it runs, and its Cancel tells
// the progress to stop, from the reading of the file on. Anything but a
// regular file, and a file larger than kLargestFile, is refused before a byte
// is read. The window is gone when this returns, so that the caller's
// messages come after it.
Outcome run(QWidget* parent, const QString& path, const QString& label,
            const std::function<void(Database& db, const QByteArray& bytes, WorkProgress& progress)>& import,
            QString* readError);

// The reading alone: the file's bytes into `bytes` in pieces, each reported
// to `progress`, whose stop ends the reading (Cancelled). Ran when the whole
// file was read.
Outcome read(const QString& path, WorkProgress& progress, QByteArray& bytes, QString* readError);

} // namespace ImportFile
