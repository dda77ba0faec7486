#include "platform/NoxDesktopView/NoxDesktopView.h"

#include <cstdio>

// No screen-view protocol is spoken by this build's clients yet, so no view can
// start; the console then tells the administrator it could not connect.
int StartDesktopView(HINSTANCE, const char* address, int port) {
  std::fprintf(stderr, "NoxDesktopView: no remote-desktop viewer for %s:%d in this build\n",
               address ? address : "(none)", port);
  return 0;
}

int NoxDesktopViewCount() {
  return 0;
}
int NoxDesktopViewPixel(int, int, int, unsigned*) {
  return 0;
}
int NoxDesktopViewEnded(int) {
  return 0;
}
void NoxDesktopViewCloseAll() {}
int NoxDesktopViewSave(int, const char*) {
  return 0;
}

void NoxDesktopViewSetPasswordAsker(NoxPasswordAsker) {}
