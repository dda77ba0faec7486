#pragma once
// The remote-desktop viewer library: the console calls only StartDesktopView
// and relies on a nonzero result when a view started. The view is a window of
// its own that shows the machine's screen live over RFB (VNC), read-only: no
// key or pointer event is sent. It lives until it is closed.

#include "platform/win/WinTypes.h"

#if defined(NOXDESKTOPVIEW_BUILDING)
#define NOXDESKTOPVIEW_API __attribute__((visibility("default")))
#else
#define NOXDESKTOPVIEW_API
#endif

extern "C" {
// Opens a view of the machine's screen at the dotted address and port; 0 when no
// view could be started (no connection, a refused or broken handshake, a screen
// size out of bounds, or an address outside 127.0.0.0/8 under ROOK_SANDBOX=1).
NOXDESKTOPVIEW_API int StartDesktopView(HINSTANCE instance, const char* address, int port);

// For tests: the views open now; the colour 0x00RRGGBB of one pixel of a view's
// screen (0 when there is no such pixel); whether a view has ended (its link
// closed or broke; it then shows why); closing every view.
NOXDESKTOPVIEW_API int NoxDesktopViewCount();
NOXDESKTOPVIEW_API int NoxDesktopViewPixel(int view, int x, int y, unsigned* rgb);
NOXDESKTOPVIEW_API int NoxDesktopViewEnded(int view);
NOXDESKTOPVIEW_API void NoxDesktopViewCloseAll();
// A PNG picture of a view's window; 0 when it could not be saved.
NOXDESKTOPVIEW_API int NoxDesktopViewSave(int view, const char* pngPath);

// A server that asks for a password gets it from the asker: the address, a
// buffer and its size; 0 when the user cancelled. Without one (nullptr) a
// dialog asks. The terminal is never read.
typedef int (*NoxPasswordAsker)(const char* address, char* out, int size);
NOXDESKTOPVIEW_API void NoxDesktopViewSetPasswordAsker(NoxPasswordAsker asker);
}
