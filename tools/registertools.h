#pragma once
// Registers the windows and services of every subsystem above the shell.
void registerAllTools();
// Registers the tools alone (no dictionary, no print preview).
void registerToolWindows();
