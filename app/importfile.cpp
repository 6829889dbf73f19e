#include "importfile.h"

#include "database.h"
#include "globals.h"
#include "modal.h"
#include "workprogress.h"

#include <QFile>

namespace ImportFile {

Outcome run(QWidget* parent, const QString& path, const QString& label,
            const std::function<void(Database& db, const QByteArray& bytes, WorkProgress& progress)>& import,
            QString* readError)
{
    const std::unique_ptr<ProgressWindow> window = modal().progressWindow(parent, label, WorkProgress::kSteps);
    WorkProgress progress([&window](int steps) {
        window->setValue(steps);
        return !window->wasCanceled();
    });
    // The window's clock starts here, before the file is read.
    progress.begin(0, 0);
    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (readError)
            *readError = f.errorString();
        return Outcome::Unreadable;
    }
    f.close();
    if (!Globals::db || !Globals::db->isOpen())
        return Outcome::NoDatabase;
    import(*Globals::db, bytes, progress);
    return Outcome::Ran;
}

} // namespace ImportFile
