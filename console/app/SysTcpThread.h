#pragma once
// CSysTcpThread: the status-window thread. Every part of the console reaches
// the wait window only by posting it thread messages:
//   WM_USER+921 show:  lParam 0 and wParam a heap copy of the text (new char[],
//                      freed here), or lParam 1 and wParam a string-resource id
//   WM_USER+922 hide
//   WM_USER+923 text:  as show, without changing visibility
//   WM_USER+900 quit:  the thread ends
// The window itself (CSysInfoDlg) lives on the GUI thread; the thread keeps the
// last request in the shared state and tells the window to apply it.

#include "console/app/SysInfoDlg.h"
#include "platform/afx/Afx.h"

#include <memory>
#include <string>

inline constexpr UINT WM_SYSTCP_QUIT = WM_USER + 900;
inline constexpr UINT WM_SYSTCP_SHOW = WM_USER + 921;
inline constexpr UINT WM_SYSTCP_HIDE = WM_USER + 922;
inline constexpr UINT WM_SYSTCP_TEXT = WM_USER + 923;

// The longest text the wait window takes, in GBK bytes (its 260-byte buffer).
inline constexpr std::size_t kWaitTextMax = 259;

class CSysTcpThread : public CWinThread {
 public:
  CSysTcpThread(std::shared_ptr<WaitWindowState> state, HWND hWaitWindow);
  ~CSysTcpThread() override;

  // A heap copy of a text for WM_USER+921/923, cut to kWaitTextMax GBK bytes at
  // a character boundary; the thread frees it.
  static WPARAM MakeTextBlock(const std::string& text);
  static void FreeTextBlock(WPARAM block);

 protected:
  BOOL InitInstance() override { return TRUE; }
  void OnShow(WPARAM wParam, LPARAM lParam);
  void OnHide(WPARAM wParam, LPARAM lParam);
  void OnText(WPARAM wParam, LPARAM lParam);
  void OnQuit(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Apply(WPARAM wParam, LPARAM lParam, bool show);
  std::shared_ptr<WaitWindowState> m_state;
  HWND m_hWaitWindow;
};
