#pragma once
// Registers the Idea tool with the shell: the Idea window ("wIdea").
void registerIdea();
