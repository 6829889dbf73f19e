#pragma once
// The point of view page: the Author and SAM summary and the three choices
// as the panel shows them at the moment of printing. It reads neither the
// database nor the state object.

#include <QString>

class ctPointOfView;

namespace PointOfViewPage {

// The page for the panel as it shows now.
QString Build(const ctPointOfView& pov);

} // namespace PointOfViewPage
