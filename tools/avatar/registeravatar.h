#pragma once

// Registers the Avatar Development window ("wAvatarDevelopment") with the shell.
void registerAvatar();
