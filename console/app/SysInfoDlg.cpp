/*
 * Shows, hides and updates the wait window in answer to three posted messages. The messages carry
 * no text: the show and text handlers read the shared state under its lock, so a late message
 * still displays the newest text. CreateHidden makes the window handle and has to run before
 * messages can be posted to it.
 */
#include "console/app/SysInfoDlg.h"

BEGIN_MESSAGE_MAP(CSysInfoDlg, CDialog)
ON_MESSAGE(CSysInfoDlg::WM_WAIT_SHOW, &CSysInfoDlg::OnWaitShow)
ON_MESSAGE(CSysInfoDlg::WM_WAIT_HIDE, &CSysInfoDlg::OnWaitHide)
ON_MESSAGE(CSysInfoDlg::WM_WAIT_TEXT, &CSysInfoDlg::OnWaitText)
END_MESSAGE_MAP()

CSysInfoDlg::CSysInfoDlg(std::shared_ptr<WaitWindowState> state)
    : CDialog(IDD_SYSINFO, nullptr), m_state(std::move(state)) {}

CSysInfoDlg::~CSysInfoDlg() {
  if (m_hWnd)
    DestroyWindow();
}

BOOL CSysInfoDlg::CreateHidden() {
  if (!Create(IDD_SYSINFO, nullptr))
    return FALSE;
  SetWaitExempt(TRUE);
  ShowWindow(SW_HIDE);
  // Hidden between uses; showing starts the bar again.
  m_bar.Stop();
  return TRUE;
}

BOOL CSysInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bar.SubclassDlgItem(IDC_SYSINFO_BAR, this)) {
    m_bar.SetWaitExempt(TRUE);
    m_bar.SetColors(0xCB5454, 0xFF9E9E);
    m_bar.Start(200);
  }
  return TRUE;
}

std::string CSysInfoDlg::CurrentText() {
  std::lock_guard<std::mutex> lock(m_state->lock);
  return m_state->text;
}

void CSysInfoDlg::Centre() {
  CWnd* owner = m_hCentre ? CWnd::FromHandle(m_hCentre) : nullptr;
  if (owner && owner->IsWindowVisible())
    CenterWindow(owner);
  else
    CenterWindow(nullptr);
}

LRESULT CSysInfoDlg::OnWaitShow(WPARAM, LPARAM) {
  SetDlgItemText(IDC_SYSINFO_TEXT, CurrentText());
  // A hidden window is centred and has its bar started; a second show while it is visible changes
  // the text and raises it without moving it.
  if (!IsWindowVisible()) {
    Centre();
    ShowWindow(SW_SHOWNORMAL);
    m_bar.Start(200);
  }
  BringWindowToTop();
  return 0;
}

LRESULT CSysInfoDlg::OnWaitHide(WPARAM, LPARAM) {
  ShowWindow(SW_HIDE);
  m_bar.Stop();
  return 0;
}

LRESULT CSysInfoDlg::OnWaitText(WPARAM, LPARAM) {
  SetDlgItemText(IDC_SYSINFO_TEXT, CurrentText());
  return 0;
}
