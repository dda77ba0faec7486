#pragma once
// CStatusBar: the frame's bottom bar of panes. SetIndicators gives the panes'
// ids: ID_SEPARATOR (0) is the stretching message pane, any other id a pane
// that starts with the text of its string resource. A pane may show an icon
// before its text (GetStatusBarCtrl().SetIcon).

#include "platform/afx/CControlBar.h"

#include <memory>
#include <string>

class CStatusBar;

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBarCtrl {
 public:
  explicit CStatusBarCtrl(CStatusBar* bar) : m_bar(bar) {}
  BOOL SetIcon(int nPane, HICON hIcon);
  HICON GetIcon(int nPane) const;

 private:
  CStatusBar* m_bar;
};

class CStatusBar : public CControlBar {
 public:
  CStatusBar();
  ~CStatusBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const;
  BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
  std::string GetPaneText(int nIndex) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  int CommandToIndex(UINT nIDFind) const;
  CStatusBarCtrl& GetStatusBarCtrl() { return m_ctrl; }

 private:
  friend class CStatusBarCtrl;
  struct Impl;
  std::unique_ptr<Impl> m_p;
  CStatusBarCtrl m_ctrl;
};
