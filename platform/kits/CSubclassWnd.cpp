/*
 * Routes a hooked window's messages through WindowProc, keeping those in progress on a stack for
 * Default().
 */
#include "platform/kits/CSubclassWnd.h"

CSubclassWnd::~CSubclassWnd() {
  Unhook();
}

BOOL CSubclassWnd::HookWindow(HWND hWnd) {
  Unhook();
  m_hWnd = nullptr;
  if (!hWnd)
    return TRUE;
  if (!Hook(hWnd))
    return FALSE;
  m_hWnd = hWnd;
  return TRUE;
}

LRESULT CSubclassWnd::WindowProc(UINT, WPARAM, LPARAM) {
  return Default();
}

LRESULT CSubclassWnd::Default() {
  if (m_current.empty())
    return 0;
  // Nested messages may push onto m_current and move its elements, so this works on a copy.
  Current c = m_current.back();
  return CallNext(c.message, c.wParam, c.lParam);
}

LRESULT CSubclassWnd::HookProc(UINT message, WPARAM wParam, LPARAM lParam) {
  m_current.push_back(Current{message, wParam, lParam});
  LRESULT r = WindowProc(message, wParam, lParam);
  m_current.pop_back();
  return r;
}
