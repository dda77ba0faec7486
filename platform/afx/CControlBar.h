#pragma once
// Control bars of a frame: toolbars, the status bar and dialog bars. Each is a
// window of the frame (its owner, which receives its commands and
// notifications); a docked bar lies along one side of the frame's client area,
// bars of one side in one row unless a bar starts a new row.

#include "platform/afx/CWnd.h"

class CFrameWnd;

// Bar styles.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0080;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT ID_SEPARATOR = 0;

class CControlBar : public CWnd {
 public:
  CControlBar();
  ~CControlBar() override;

  // The sides the bar may lie on (kept; bars here stay where they are docked).
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
  DWORD GetDockStyle() const { return m_dwDockStyle; }
  // Docks the bar on a side of its frame (AFX_IDW_DOCKBAR_TOP, ...), in a new row
  // when bNewRow is set, else after the bars already there.
  BOOL DockTo(UINT nDockBarID, BOOL bNewRow = FALSE);
  BOOL IsVisible() const { return IsWindowVisible(); }
  CFrameWnd* GetDockingFrame() const;
  DWORD GetBarStyle() const { return m_dwBarStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }

 protected:
  // Makes the bar's widget a bar of the frame (a QToolBar in its main window).
  BOOL CreateBarWindow(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  DWORD m_dwDockStyle = 0;
  DWORD m_dwBarStyle = 0;
  HWND m_hWndOwner = nullptr;
};

// Shows or hides a bar of a frame (CFrameWnd::ShowControlBar).
void AfxShowControlBar(CControlBar* pBar, BOOL bShow);
// The text of the message pane of the frame's status bar (CFrameWnd::SetMessageText).
void AfxSetMessageText(CWnd* pFrame, const std::string& text);
