#pragma once
// Registers the Scene Event Synthesis tool with the start window.
void registerSynthesis();
