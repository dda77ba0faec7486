#pragma once
// CSubclassWnd: hooks a window by handle and sees every message sent or posted
// to it before the window's own object does. Several hooks may sit on one
// window; the newest sees a message first and passes it on with Default().
// The hook goes when the object is destroyed, on HookWindow(nullptr), or with
// its window (m_hWnd is then null again).

#include "platform/afx/CWnd.h"

#include <vector>

class CSubclassWnd : public CObject, protected CWndHook {
 public:
  CSubclassWnd() = default;
  ~CSubclassWnd() override;

  // Hooks the window (a null handle unhooks); FALSE for a handle that is not a
  // window of the layer.
  BOOL HookWindow(HWND hWnd);
  BOOL HookWindow(CWnd* pWnd) { return HookWindow(pWnd ? pWnd->GetSafeHwnd() : nullptr); }
  BOOL IsHooked() const { return m_hWnd != nullptr; }

  HWND m_hWnd = nullptr;

 protected:
  // Override to watch messages; call Default() (or the base) to pass them on.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Passes the message being handled to the next hook or the window.
  LRESULT Default();

 private:
  LRESULT HookProc(UINT message, WPARAM wParam, LPARAM lParam) final;
  void OnHookedWindowDestroyed() final { m_hWnd = nullptr; }

  struct Current {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Current> m_current;
};
