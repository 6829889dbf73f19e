#pragma once
#include <QString>

namespace Paths {
// The folder "Vellumory" in the application-data folder; empty when the
// platform gives no application-data folder.
QString dataFolder();
// Makes the data folder where it is missing, its parents included. The
// folder itself is made for its owner alone (0700); one that exists keeps
// what its owner set. False when it is not a folder afterwards.
bool makeDataFolder(const QString& folder);
// The folder the program's resources are read from.
QString resourcesFolder();
} // namespace Paths
