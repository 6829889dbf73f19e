#pragma once
#include <QString>

namespace Paths {
// The folder "Vellumory" in the application-data folder; empty when the
// platform gives no application-data folder.
QString dataFolder();
// The folder the program's resources are read from.
QString resourcesFolder();
} // namespace Paths
