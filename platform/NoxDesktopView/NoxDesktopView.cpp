#include "platform/NoxDesktopView/NoxDesktopView.h"

#include "platform/NoxDesktopView/DesktopViewWindow.h"

#include <arpa/inet.h>

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<QPointer<CDesktopViewWindow>>& Views() {
  static std::vector<QPointer<CDesktopViewWindow>> views;
  std::erase_if(views, [](const QPointer<CDesktopViewWindow>& v) { return v.isNull(); });
  return views;
}

// Under ROOK_SANDBOX=1 the viewer, which opens its own sockets, reaches
// 127.0.0.0/8 only.
bool AddressAllowed(const char* address) {
  in_addr a{};
  if (inet_pton(AF_INET, address, &a) != 1)
    return false;
  const char* sandbox = std::getenv("ROOK_SANDBOX");
  if (!sandbox || std::strcmp(sandbox, "1") != 0)
    return true;
  return (ntohl(a.s_addr) >> 24) == 127;
}

CDesktopViewWindow* View(int index) {
  auto& views = Views();
  return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(index)].data() : nullptr;
}

}  // namespace

int StartDesktopView(HINSTANCE, const char* address, int port) {
  if (!address || port <= 0 || port > 65535 || !qApp)
    return 0;
  if (!AddressAllowed(address)) {
    std::fprintf(stderr, "NoxDesktopView: %s is no address this viewer may reach\n", address);
    return 0;
  }
  std::string why;
  CDesktopViewWindow* view = CDesktopViewWindow::Connect(address, port, &why);
  if (!view) {
    std::fprintf(stderr, "NoxDesktopView: no view of %s:%d: %s\n", address, port, why.c_str());
    return 0;
  }
  Views().push_back(view);
  view->show();
  return 1;
}

int NoxDesktopViewCount() {
  return static_cast<int>(Views().size());
}

int NoxDesktopViewPixel(int index, int x, int y, unsigned* rgb) {
  CDesktopViewWindow* v = View(index);
  return v && rgb && v->Pixel(x, y, rgb) ? 1 : 0;
}

int NoxDesktopViewEnded(int index) {
  CDesktopViewWindow* v = View(index);
  return v && v->Ended() ? 1 : 0;
}

void NoxDesktopViewCloseAll() {
  for (auto& v : Views())
    if (v)
      v->close();
}

int NoxDesktopViewSave(int index, const char* pngPath) {
  CDesktopViewWindow* v = View(index);
  return v && pngPath && v->Save(pngPath) ? 1 : 0;
}

void NoxDesktopViewSetPasswordAsker(NoxPasswordAsker asker) {
  CDesktopViewWindow::SetPasswordAsker(asker);
}
