#pragma once
// Registers the Idea tool with the shell: the Idea window ("wIdea") and the
// target-idea dialog ("dlgChooseIdea"; its class is in dlgchooseidea.h for
// tools that link this library).
void registerIdea();
