#pragma once

// Registers the Foolscap window with the shell ("wFoolscap").
void registerFoolscap();
