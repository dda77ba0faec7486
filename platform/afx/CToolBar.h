#pragma once
// CToolBar: a row of command buttons of a frame, from a toolbar resource (the
// button ids in order, 0 for a separator). Button i (separators not counted)
// shows image i of the normal image list, and of the hot image list while the
// pointer is over it. A click posts WM_COMMAND to the owner frame; the arrow of
// a drop-down button (TBSTYLE_DROPDOWN with TBSTYLE_EX_DRAWDDARROWS) sends
// TBN_DROPDOWN (NMTOOLBAR, iItem the command) to the owner instead. The buttons
// take their state from the frame's update handlers, as menu items do.

#include "platform/afx/CControlBar.h"

#include <memory>
#include <string>
#include <vector>

class CImageList;
class CToolBar;
class CFrameWnd;

inline constexpr DWORD TBSTYLE_BUTTON = 0x0000;
inline constexpr DWORD TBSTYLE_SEP = 0x0001;
inline constexpr DWORD TBSTYLE_CHECK = 0x0002;
inline constexpr DWORD TBSTYLE_DROPDOWN = 0x0008;
inline constexpr DWORD TBSTYLE_AUTOSIZE = 0x0010;
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD TBSTYLE_LIST = 0x1000;
inline constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;
inline constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x0001;
inline constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
inline constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
inline constexpr UINT TBBS_DISABLED = 0x04000000;
inline constexpr UINT TBBS_CHECKED = 0x01000000;
inline constexpr UINT TBBS_HIDDEN = 0x08000000;

inline constexpr UINT TBN_FIRST = static_cast<UINT>(-700);
inline constexpr UINT TBN_DROPDOWN = TBN_FIRST - 10;
inline constexpr LRESULT TBDDRET_DEFAULT = 0;

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  DWORD_PTR dwData;
  INT_PTR iString;
};
struct NMTOOLBAR {
  NMHDR hdr;
  int iItem;
  TBBUTTON tbButton;
  int cchText;
  char* pszText;
  RECT rcButton;
};
using LPNMTOOLBAR = NMTOOLBAR*;

// Toolbar resources: the button ids of each bar (0: separator).
void AfxRegisterToolBar(UINT nID, std::vector<UINT> buttons);

// The button operations of a toolbar (CToolBar::GetToolBarCtrl).
class CToolBarCtrl {
 public:
  explicit CToolBarCtrl(CToolBar* bar) : m_bar(bar) {}
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* SetHotImageList(CImageList* pImageList);
  CImageList* SetDisabledImageList(CImageList* pImageList);
  DWORD SetExtendedStyle(DWORD dwExStyle);
  DWORD GetExtendedStyle() const;
  BOOL HideButton(int nID, BOOL bHide = TRUE);
  BOOL IsButtonHidden(int nID) const;
  BOOL EnableButton(int nID, BOOL bEnable = TRUE);
  BOOL IsButtonEnabled(int nID) const;
  BOOL CheckButton(int nID, BOOL bCheck = TRUE);
  BOOL IsButtonChecked(int nID) const;
  int GetButtonCount() const;
  void SetButtonSize(CSize size);
  void SetBitmapSize(CSize size);

 private:
  CToolBar* m_bar;
};

class CToolBar : public CControlBar {
 public:
  CToolBar();
  ~CToolBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);
  BOOL LoadToolBar(UINT nIDResource);
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }

  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  BOOL SetButtonText(int nIndex, const char* lpszText);
  int GetCount() const;

  // Asks the target (the frame) for the buttons' state; ran after each command
  // and a few times a second, never during a wait.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

  // Acting as the user (tests): a click on a button, a click on its arrow. FALSE
  // when the button is hidden or disabled.
  BOOL PressButton(UINT nID);
  BOOL PressDropDown(UINT nID);

 private:
  friend class CToolBarCtrl;
  struct Impl;
  void Rebuild();
  void ApplyImages();
  void SendDropDown(int index);
  std::unique_ptr<Impl> m_p;
  CToolBarCtrl m_ctrl;
};
