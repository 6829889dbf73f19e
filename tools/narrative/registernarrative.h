#pragma once

// Registers the Narrative Device ("wNarrativeDevice") and Point of View
// ("wPointOfView") windows with the shell.
void registerNarrative();
