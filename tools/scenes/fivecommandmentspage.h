#pragma once
// The Five Commandments page of the scene a panel shows: a snapshot of what
// its controls hold, unsaved edits of the scene data panel included. Runs no
// SQL and writes nothing.

#include <QString>

class ctFiveCommandments;
class QTreeWidget;

namespace FiveCommandmentsPage {

const QString& Template();
// The turning points as printed: one line per list row, "Progressive
// Complication: " for a row whose kind column reads "PC", "Turning Point: "
// for any other, line ends as "<br>".
QString TPPCText(const QTreeWidget* list);
QString Build(const ctFiveCommandments& panel);

} // namespace FiveCommandmentsPage
