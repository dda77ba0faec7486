#pragma once
// CWnd: a window of the layer. Every window the layer creates (frame, view,
// dialog, control) is a Qt widget with an HWND, an opaque handle that stays valid
// until the window is destroyed and is never reused. The HWND belongs to the
// widget; a CWnd object is attached to it and receives its messages through
// WindowProc, in this order: the hooks on the window (CWndHook, newest first),
// then WindowProc, which tries the message map (ON_MESSAGE), then the virtual
// handlers below, then DefWindowProc (the control's own behaviour).
//
// Messages reach a window by SendMessage (GUI thread, synchronous), by
// PostMessage (any thread; delivered on the GUI thread in order), as control
// notifications (WM_COMMAND to the parent), from timers (WM_TIMER) and from the
// widget (WM_PAINT, WM_SIZE, WM_CLOSE, keys and mouse). Texts are UTF-8.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/CCmdTarget.h"

#include <string>

class QWidget;
class CFrameWnd;
class CWndHook;
struct CCreateContext;
class AfxWindow;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object attached to a window; null for an invalid or destroyed one.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }
  // The Qt widget behind the window, for code that draws or lays out natively.
  QWidget* GetWidget() const;

  // ---- creation and destruction ----
  // A plain child window (drawn by OnPaint) or, without WS_CHILD, a top-level one.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID, CCreateContext* pContext = nullptr);
  // Takes over an existing window (a dialog's control): this object receives its
  // messages from now on; the previous object gets them back at UnsubclassWindow
  // or when this object is destroyed.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();
  // Destroys the window now: WM_DESTROY to it and to its child windows, then
  // PostNcDestroy of each; the handles are invalid when it returns.
  virtual BOOL DestroyWindow();

  // ---- messages ----
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Runs the default processing of the message being handled.
  LRESULT Default();
  // Keys (WM_KEYDOWN, WM_KEYUP) before they reach the focused control: called on
  // the focused window and each parent up to its top-level window, then on the
  // application; TRUE eats the key.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // ---- ids and relatives ----
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  CFrameWnd* GetParentFrame() const;
  DWORD GetStyle() const;

  // ---- texts ----
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  void GetWindowText(std::string& text) const { text = GetWindowText(); }
  int GetWindowTextLength() const;
  void SetDlgItemText(int nID, const std::string& text);
  std::string GetDlgItemText(int nID) const;
  void SetDlgItemInt(int nID, UINT value, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* pTranslated = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nID, UINT nCheck);
  UINT IsDlgButtonChecked(int nID) const;
  // Checks nIDCheck and clears the other buttons of the id range.
  void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
  int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;

  // ---- state ----
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  BOOL SetForegroundWindow();
  void BringWindowToTop();

  // ---- geometry, in pixels ----
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void UpdateWindow();

  // ---- timers ----
  // Windows' timer semantics: per window and id, a new SetTimer with the same id
  // replaces the old one, ticks do not pile up (one WM_TIMER per due timer).
  // While the GUI thread waits, ticks are held and one WM_TIMER per timer follows
  // the wait, unless nFlags holds TIMER_DURING_WAITS or the window is wait-exempt.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr, UINT nFlags = 0);
  BOOL KillTimer(UINT_PTR nIDEvent);
  // A wait-exempt window gets its posted messages and timers also while the GUI
  // thread waits, and is shown without taking the focus. Only for windows that
  // touch nothing the waiting code owns (the wait window).
  void SetWaitExempt(BOOL bExempt);

  // ---- message boxes (see AfxMessageBox) ----
  int MessageBox(const std::string& text, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // ---- dispatch ----
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Dispatches one message to the map and the handlers; FALSE when nothing took it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: controls (lParam their HWND) and menu or posted commands (lParam 0).
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // Handlers of the common messages; each base version runs the default.
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnPaint();
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnClose();
  virtual void OnDestroy();
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  // Right after SubclassWindow attached this object (kits restyle the control).
  virtual void PreSubclassWindow();
  // After the window is gone; heap-allocated windows (frames, views) delete
  // themselves here.
  virtual void PostNcDestroy();

  // For classes of the layer that create their own widget: gives it an HWND and
  // attaches this object (owner: the window dies with this object).
  BOOL AttachNewWidget(QWidget* widget, int kind, int nID, CWnd* pNotifyParent, DWORD dwStyle);
  // DestroyWindow that frees the widget at once; only when none of the window's
  // own code is running (DoModal after its loop).
  void DestroyWindowNow();

 private:
  friend class AfxWindow;
  // Called by the handle when the window goes (DestroyWindow or the widget died).
  void DetachDestroyed();

  AfxWindow* m_pWindow = nullptr;  // the handle's record while attached
  CWnd* m_pPrevOwner = nullptr;    // the object this one subclassed
  BOOL m_bOwnsWindow = FALSE;
};

// A hook on a window (CSubclassWnd of the kits builds on it): it sees every
// message sent or posted to the window before the window's own object, and
// passes it on with CallNext. Several hooks may sit on one window; the newest
// runs first. A hook is removed by Unhook, by its destruction, or when the
// window is destroyed (then OnHookedWindowDestroyed runs).
class CWndHook {
 public:
  CWndHook() = default;
  virtual ~CWndHook();
  CWndHook(const CWndHook&) = delete;
  CWndHook& operator=(const CWndHook&) = delete;

  BOOL Hook(HWND hWnd);
  void Unhook();
  HWND GetHookedWindow() const { return m_hHooked; }

 protected:
  virtual LRESULT HookProc(UINT message, WPARAM wParam, LPARAM lParam) { return CallNext(message, wParam, lParam); }
  // The next hook, or the window's object, with this message.
  LRESULT CallNext(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnHookedWindowDestroyed() {}

 private:
  friend class AfxWindow;
  friend struct AfxHookAccess;
  HWND m_hHooked = nullptr;
};

// Win32-shaped entry points over the same dispatch.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hWnd);
// Delivers a message to a window through its hooks and object (GUI thread).
LRESULT AfxCallWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
