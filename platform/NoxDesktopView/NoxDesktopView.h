#pragma once
// Stand-in for the remote-desktop viewer library: the console calls only
// StartDesktopView and relies on a nonzero result when a view started.

#include "platform/win/WinTypes.h"

#if defined(NOXDESKTOPVIEW_BUILDING)
#define NOXDESKTOPVIEW_API __attribute__((visibility("default")))
#else
#define NOXDESKTOPVIEW_API
#endif

extern "C" {
// Opens a view of the machine's screen at the dotted address and port; 0 when no
// view could be started.
NOXDESKTOPVIEW_API int StartDesktopView(HINSTANCE instance, const char* address, int port);
}
