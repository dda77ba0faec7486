/*
 * Keeps the program's strings and icons in global tables keyed by resource id. Strings are read
 * and written under a mutex, so other threads may load them; the icon tables have no lock. An icon
 * handle is the address of its slot, which AfxLoadIcon hands out and AfxIconOf looks up again.
 */
#include "platform/afx/AfxResources.h"

#include "platform/afx/AfxQt.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

#include <deque>
#include <map>
#include <mutex>

namespace {

std::mutex g_stringsMu;
std::map<UINT, std::string> g_strings;  // guarded by g_stringsMu

// Icons are used on the GUI thread only. Each id keeps one slot for the life of
// the program; its address is the handle.
struct IconSlot {
  UINT id;
  QIcon icon;
  bool registered;
};
// A deque leaves its elements in place when it grows at the end; in a vector, growth would
// invalidate the handles and the pointers in g_iconById.
std::deque<IconSlot> g_iconSlots;
std::map<UINT, IconSlot*> g_iconById;

IconSlot* SlotFor(UINT id) {
  auto it = g_iconById.find(id);
  if (it != g_iconById.end())
    return it->second;
  g_iconSlots.push_back(IconSlot{id, QIcon(), false});
  IconSlot* s = &g_iconSlots.back();
  g_iconById[id] = s;
  return s;
}

QIcon StandIn(UINT id) {
  QStyle* style = QApplication::style();
  if (!style)
    return QIcon();
  switch (id) {
    case IDI_HAND:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case IDI_QUESTION:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case IDI_EXCLAMATION:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case IDI_ASTERISK:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
      return style->standardIcon(QStyle::SP_FileIcon);
  }
}

}  // namespace

void AfxRegisterString(UINT nID, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_stringsMu);
  g_strings[nID] = text;
}

void AfxRegisterStrings(std::initializer_list<std::pair<UINT, const char*>> table) {
  std::lock_guard<std::mutex> lock(g_stringsMu);
  // A later entry replaces an earlier one with the same id. A null text is stored as empty, so
  // AfxHasString still reports the id.
  for (const auto& [id, text] : table)
    g_strings[id] = text ? text : "";
}

std::string AfxLoadString(UINT nID) {
  std::lock_guard<std::mutex> lock(g_stringsMu);
  auto it = g_strings.find(nID);
  return it == g_strings.end() ? std::string() : it->second;
}

BOOL AfxHasString(UINT nID) {
  std::lock_guard<std::mutex> lock(g_stringsMu);
  return g_strings.count(nID) ? TRUE : FALSE;
}

void AfxRegisterIcon(UINT nID, const QIcon& icon) {
  IconSlot* s = SlotFor(nID);
  s->icon = icon;
  // The slot is reused, so handles given out earlier show the new picture. Registering a null icon
  // makes the id count as unregistered.
  s->registered = !icon.isNull();
}

BOOL AfxRegisterIconFile(UINT nID, const std::string& path) {
  // Checked separately because QIcon loads lazily and need not be null for a missing file.
  if (!QFileInfo::exists(AfxQ(path)))
    return FALSE;
  QIcon icon(AfxQ(path));
  if (icon.isNull())
    return FALSE;
  AfxRegisterIcon(nID, icon);
  return TRUE;
}

HICON AfxLoadIcon(UINT nID) {
  IconSlot* s = SlotFor(nID);
  if (s->icon.isNull())
    s->icon = StandIn(nID);
  return reinterpret_cast<HICON>(s);
}

BOOL AfxIsRegisteredIcon(UINT nID) {
  auto it = g_iconById.find(nID);
  return it != g_iconById.end() && it->second->registered;
}

QIcon AfxIconOf(HICON hIcon) {
  // The handle is only compared with slot addresses and never dereferenced, so a stale or made-up
  // value does no harm.
  for (IconSlot& s : g_iconSlots) {
    if (reinterpret_cast<HICON>(&s) == hIcon)
      return s.icon;
  }
  return QIcon();
}
