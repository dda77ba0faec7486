#pragma once
// Starting another program, in place of WinExec and CreateProcess: through
// posix_spawn with an argument vector (never a shell or a command line), the
// standard streams on /dev/null and every other descriptor closed in the
// child, so that no socket or file of this program reaches it. The child is
// not waited for; a thread of its own reaps it.

#include <string>
#include <vector>

// argv[0] is the program (searched on PATH when it holds no '/'); 0 when the
// child was started, else the errno of the failure.
int SpawnDetached(const std::vector<std::string>& argv);
