#pragma once

// Registers the Tropes tool with the start window.
void registerTropes();
