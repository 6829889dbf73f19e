#pragma once
// The file of an import, read and imported on the main database under a
// progress window of the modal seam. Both exchange imports run this way.

#include <QByteArray>
#include <QString>

#include <functional>

class Database;
class QWidget;
class WorkProgress;

namespace ImportFile {

enum class Outcome {
    Ran,        // the import ran (its own result says how it went)
    Unreadable, // the file could not be read; see readError
    NoDatabase  // the main database is not open
};

// Reads the file at `path` and runs `import` on its bytes with a progress
// shown in a window labelled `label` over `parent`: the window appears only
// when the work takes a while, repaints while it runs, and its Cancel tells
// the progress to stop. The window is gone when this returns, so that the
// caller's messages come after it.
Outcome run(QWidget* parent, const QString& path, const QString& label,
            const std::function<void(Database& db, const QByteArray& bytes, WorkProgress& progress)>& import,
            QString* readError);

} // namespace ImportFile
