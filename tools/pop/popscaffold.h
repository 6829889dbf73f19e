#pragma once
// The scaffold texts that empty POP fields offer the writer: three fixed
// lists of prompts and two texts built from the project's content genres.
// A scaffold is shown, never stored by showing it.

#include <QString>

struct ProjectState;

namespace PopScaffold {

QString Reality();
QString Antagonism();
QString ProtagonistDescription();

// The core needs of the global and the supportive genre, looked up in
// ContentGenre by the ids the state holds. A slot whose lookup finds no row
// names the missing genre instead; a failed lookup shows "Error: " and the
// engine's message and the scaffold is built all the same.
QString CoreNeeds(const ProjectState& state);

// Both genres with their core needs and values as the state holds them
// (no lookup, no fallback of its own).
QString DoubleFactor(const ProjectState& state);

} // namespace PopScaffold
