#pragma once
// The POP summary page: what the panel's controls show at the moment of
// printing (scaffold texts and grey hints included), filled into the page
// template. It reads neither the database nor the state object.

#include <QString>

class ctPOP;

namespace PopPage {

// The page template (templates/pop.html).
const QString& Template();
// The page for the panel as it shows now.
QString Build(const ctPOP& panel);

} // namespace PopPage
