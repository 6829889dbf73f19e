#pragma once

// Registers the Genre tool with the start window.
void registerGenre();
