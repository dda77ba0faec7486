#include "platform/afx/AfxImages.h"

#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_bitmapsMu;
std::map<UINT, QImage> g_bitmaps;  // guarded by g_bitmapsMu

// Icons made at run time take resource ids from a range that no resource
// script uses, so that AfxIconOf finds them like any other icon.
UINT g_nextIconId = 0x7F000000u;

}  // namespace

void AfxRegisterBitmap(UINT nID, const QImage& image) {
  std::lock_guard<std::mutex> lock(g_bitmapsMu);
  g_bitmaps[nID] = image;
}

QImage AfxFindBitmap(UINT nID) {
  std::lock_guard<std::mutex> lock(g_bitmapsMu);
  auto it = g_bitmaps.find(nID);
  return it == g_bitmaps.end() ? QImage() : it->second;
}

BOOL AfxIsRegisteredBitmap(UINT nID) {
  std::lock_guard<std::mutex> lock(g_bitmapsMu);
  return g_bitmaps.count(nID) ? TRUE : FALSE;
}

HICON AfxCreateIcon(const QIcon& icon) {
  const UINT id = g_nextIconId++;
  AfxRegisterIcon(id, icon);
  return AfxLoadIcon(id);
}
