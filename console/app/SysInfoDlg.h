#pragma once
// CSysInfoDlg: the wait window ("处理中..."): a caption-less modeless dialog with
// a two-line text and the animated wait bar. It lives on the GUI thread and is
// wait-exempt, so it keeps showing, changing and animating while the GUI thread
// waits for a reply; it touches nothing else. The status-window thread drives
// it (CSysTcpThread).

#include "console/framework/3DWaitBar.h"
#include "platform/afx/Afx.h"

#include <memory>
#include <mutex>
#include <string>

inline constexpr UINT IDD_SYSINFO = 342;
inline constexpr int IDC_SYSINFO_TEXT = 1009;
inline constexpr int IDC_SYSINFO_BAR = 1008;

// What the status-window thread last asked for; the thread writes it and posts a
// message, the window reads it when the message arrives (the last one wins).
struct WaitWindowState {
  std::mutex lock;
  std::string text;
  bool visible = false;
};

class CSysInfoDlg : public CDialog {
 public:
  // The window messages the thread posts (the same numbers as its own).
  static constexpr UINT WM_WAIT_SHOW = WM_USER + 921;
  static constexpr UINT WM_WAIT_HIDE = WM_USER + 922;
  static constexpr UINT WM_WAIT_TEXT = WM_USER + 923;

  explicit CSysInfoDlg(std::shared_ptr<WaitWindowState> state);
  ~CSysInfoDlg() override;

  // Makes the hidden window (GUI thread).
  BOOL CreateHidden();
  // The window it centres on when shown (the main window, once there is one).
  void SetCentreWindow(HWND hWnd) { m_hCentre = hWnd; }

  C3DWaitBar& GetBar() { return m_bar; }
  std::string GetText() const { return GetDlgItemText(IDC_SYSINFO_TEXT); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT OnWaitShow(WPARAM, LPARAM);
  LRESULT OnWaitHide(WPARAM, LPARAM);
  LRESULT OnWaitText(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  std::string CurrentText();
  void Centre();
  std::shared_ptr<WaitWindowState> m_state;
  C3DWaitBar m_bar;
  HWND m_hCentre = nullptr;
};
