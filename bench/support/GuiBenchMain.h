// The main of a benchmark that needs the windows: a Qt application (offscreen
// unless a platform is set), the afx GUI thread, and the program folder in a
// temporary directory of its own (the list view keeps its icon cache under it),
// removed when the benchmarks are done.
#pragma once

#include <functional>

// `name` names the temporary folder (/tmp/rook-<name>-bench-XXXXXX). `ready`
// runs once the GUI thread is up, `done` before it ends. Returns the exit status.
int RunGuiBenchmarks(int argc, char** argv, const char* name, const std::function<void()>& ready = {},
                     const std::function<void()>& done = {});
