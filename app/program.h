#pragma once
// The program from its start to its end, as main() runs it.

#include <functional>

namespace Program {

// Runs the program and returns its exit code. `shown`, where given, runs
// once the start window's first frame is drawn and the start-up has ended
// (programs that drive the whole program in tests).
int run(int argc, char** argv, const std::function<void()>& shown = {});

} // namespace Program
