#pragma once

// Registers the Five Commandments tool with the start window.
void registerScenes();
