#pragma once
// The Scene Event Synthesis page of the scene a panel shows: a snapshot of
// what its controls hold, unsaved edits of the scene data panel included.
// Runs no SQL and writes nothing.

#include <QString>

class ctSceneEventSynthesis;

namespace SynthesisPage {

QString Build(const ctSceneEventSynthesis& panel);

} // namespace SynthesisPage
