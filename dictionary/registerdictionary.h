#pragma once
// Registers the dictionary's windows and the print preview with the shell.
void registerDictionary();
