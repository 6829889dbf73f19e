#pragma once
// Registers the windows and services of every subsystem above the shell.
void registerAllTools();
