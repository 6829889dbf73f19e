#pragma once

// Registers the POP window with the shell ("wPOP").
void registerPop();
