#pragma once
// The narrative device page: what the panel and its current-project chooser
// show at the moment of printing, filled into the page template. It reads
// neither the database nor the state object.

#include <QString>

class ctNarrativeDevice;

namespace NarrativeDevicePage {

// The page for the panel as it shows now.
QString Build(const ctNarrativeDevice& nd);

} // namespace NarrativeDevicePage
