#pragma once
// Every test program works in a temporary folder of its own, which goes with
// the program however the program ends (testfolder.cpp, linked into each test
// program and into no program a test starts).
//
// Before main() the program has a folder made in the temporary folder
// ("vlm-<program>-XXXXXX", mode 0700), points TMPDIR at it and gives the
// framework a runtime folder of its own in it (XDG_RUNTIME_DIR; where that is
// unset the framework makes "runtime-root" beside and never removes it). Where
// the folder's path leaves no room for the name of a local socket, a second,
// short folder in /tmp holds the runtime folder and the tests' socket folders
// (VLM_TEST_SHORT_TMPDIR names it). A program that cannot make them fails at
// once, saying why, and runs no test.
//
// Its janitor, forked before the program has threads, makes those folders
// and then waits for the end of a pipe that only the program holds. It is
// no child of the program's and in a session of its own: ctest kills a
// program at its time limit together with every process the program
// started, and a kill may reach the program's whole process group. When the
// program ends, also by such a kill or a stop while it sets up, the janitor
// kills what still runs with TMPDIR in those folders (the program's
// children and theirs) and then removes the folders. The janitor of a test
// program that the program started is left to remove its own folders
// first, its short folder among them. At a normal end the program first
// says what its tests left in them and then fails.
//
// A stop (SIGINT, SIGTERM, SIGHUP) ends the program at once with the
// signal's status (128 + its number), saying "STOPPED: <program> by
// <signal> in <test function>(<data row>)", and starts nothing: the
// framework's crash handler, which starts a debugger for a stack trace, is
// kept from the stop signals. A crash keeps it.
