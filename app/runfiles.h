#pragma once
// Where a run keeps its temporary files (the page files of the HTML view),
// so that a later run can clear what a run that was killed left behind.
//
// Each run has a folder of its own ("run-XXXXXX") inside a folder of the
// program's own in the temporary folder ("vellumory-<user id>", the user's
// alone). The run holds a kernel lock on a file in its folder; the lock ends
// with the process however the process ends. A folder whose lock can be
// taken therefore belongs to a run that no longer lives, whatever has become
// of its process id, and one whose lock is held belongs to a running copy
// (on any data folder), which is never touched.

#include <QString>

namespace RunFiles {

// This run's folder in the temporary folder, made at the first call (again
// where it has gone). The temporary folder itself where no folder of the
// program's own can be made there safely, or where its file system gives no
// locks (then for the rest of the run).
QString folder();

// Removes the folders of runs that no longer live, only inside a program's
// folder that is the user's own, following no link and entering no mount.
void clearEnded();

// Removes this run's folders with what is in them (as the program ends;
// also done at a normal exit of the process), entering no mount.
void removeOwn();

} // namespace RunFiles
