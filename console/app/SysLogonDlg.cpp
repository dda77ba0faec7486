/*
 * Collects a name, a password and a server address, checks the name locally, then hands connecting
 * and logging on to RunLogonSequence through callbacks into the application object. OnOK ends the
 * dialog when the sequence answers Done and otherwise returns with it still open. The server row
 * switches the window between two heights, both derived from the rectangle OnInitDialog measures
 * before it first hides the row.
 */
#include "console/app/SysLogonDlg.h"

#include "COMMON/KelError.h"
#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"
#include "console/core/LogonSequence.h"
#include "platform/win/CodePage.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CSysLogonDlg, CDialog)
ON_BN_CLICKED(IDC_LOGON_SERVER_BUTTON, &CSysLogonDlg::OnServerButton)
END_MESSAGE_MAP()

CSysLogonDlg::CSysLogonDlg(CWnd* pParent) : CDialog(IDD_SYS_LOGON, pParent) {
  // A COLORREF holds blue, green and red from its high to its low byte, so 0xCFA280 is red 0x80,
  // green 0xA2, blue 0xCF.
  m_gradient.SetColors(3, COLORREF(0xCFA280), COLORREF(0xCFA280), RGB(255, 255, 255));
  m_btnServer.SetIcon(IDI_LOGON_SERVER);
  m_btnServer.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(255, 255, 255));
  m_btnServer.SetColor(CButtonST::BTNST_COLOR_FG_IN, RGB(255, 255, 255));
  m_btnServer.SetColor(CButtonST::BTNST_COLOR_FG_FOCUS, RGB(255, 255, 255));
  // White text needs a ground it can be read on: the header band's blue.
  m_btnServer.SetColor(CButtonST::BTNST_COLOR_BK_OUT, 0xCFA280);
  m_btnServer.SetColor(CButtonST::BTNST_COLOR_BK_IN, 0xB88A66);
  m_btnServer.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, 0xCFA280);
}

CSysLogonDlg::~CSysLogonDlg() = default;

std::string CSysLogonDlg::TrimBlanks(const std::string& text) {
  return ::TrimBlanks(text);
}

BOOL CSysLogonDlg::IsValidAdminName(const std::string& name) {
  return ::IsValidAdminName(name);
}

void CSysLogonDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LOGON_SERVER_BUTTON, m_btnServer);
  DDX_Text(pDX, IDC_LOGON_NAME, m_strName);
  // Each length check directly follows the exchange of its own field, because on a failure MFC
  // puts the focus on the control exchanged last.
  DDV_MaxChars(pDX, m_strName, 31);
  DDX_Text(pDX, IDC_LOGON_PASSWORD, m_strPassword);
  DDV_MaxChars(pDX, m_strPassword, 14);
  DDX_Text(pDX, IDC_LOGON_SERVER, m_strServer);
  DDV_MaxChars(pDX, m_strServer, 20);
}

BOOL CSysLogonDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetWindowRect(&m_rcFull);
  // m_bServerRowShown starts as TRUE, so this first call gets past the early return and really
  // hides the row.
  ShowServerRow(FALSE);
  CWnd* focus = GetDlgItem(m_strName.empty() ? IDC_LOGON_NAME : IDC_LOGON_PASSWORD);
  if (focus)
    GotoDlgCtrl(focus);
  // The focus is set here.
  return FALSE;
}

void CSysLogonDlg::ShowServerRow(BOOL bShow) {
  if (bShow == m_bServerRowShown)
    return;
  for (int id : {IDC_LOGON_SERVER_LINE, IDC_LOGON_SERVER_LABEL, IDC_LOGON_SERVER}) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  }
  // The two heights: the one the dialog started with, and 46 pixels less (the
  // layout keeps what it needs with a larger font).
  RECT r;
  GetWindowRect(&r);
  // The height is worked out from the full one, not from the current one, so repeated toggling
  // does not drift: with 300 pixels full, the short form is 254 every time.
  const int full = m_rcFull.bottom - m_rcFull.top;
  SetWindowPos(nullptr, 0, 0, r.right - r.left, bShow ? full : full - kServerRowHeight, SWP_NOMOVE | SWP_NOZORDER);
  m_bServerRowShown = bShow;
}

void CSysLogonDlg::OnServerButton() {
  if (m_bServerRowShown) {
    ShowServerRow(FALSE);
    GotoDlgCtrl(GetDlgItem(IDC_LOGON_PASSWORD));
  } else {
    ShowServerRow(TRUE);
    GotoDlgCtrl(GetDlgItem(IDC_LOGON_SERVER));
  }
}

void CSysLogonDlg::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  RECT band = client;
  band.bottom = band.top + kHeaderHeight;
  m_gradient.Draw(&dc, band);
}

void CSysLogonDlg::OnOK() {
  if (!UpdateData(TRUE))
    return;
  CRookManagerApp* app = AfxGetRookApp();
  if (!app)
    return;

  const std::string name = TrimBlanks(m_strName);
  if (!IsValidAdminName(name)) {
    AfxMessageBox(IDS_INVALID_NAME, MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(IDC_LOGON_NAME))
      GotoDlgCtrl(w);
    return;
  }

  app->LoadDigestSetting();
  LogonSteps steps;
  steps.showWait = [app](const std::string& text) { app->ShowWaitWindow(text); };
  steps.hideWait = [app] { app->HideWaitWindow(); };
  steps.connect = [app](const std::string& server, int port) -> BOOL {
    if (!app->ConnectServer(server, port)) {
      AfxMessageBox("无法与服务器建立连接 ,请检查服务器IP地址是否正确。", MB_ICONINFORMATION);
      return FALSE;
    }
    // The address is stored once a connection has succeeded, even if the logon then fails; an
    // address that did not connect leaves the old entry in place.
    app->WriteIniString("SERVER", "IP", server);
    return TRUE;
  };
  steps.exchangeVersion = [app] { return app->ExchangeVersion(); };
  const int port = ParseServerPort(app->ReadIniText("SERVER", "PORT", "10403", 10));
  if (!app->GetAdmin())
    return;
  const LogonResult result = RunLogonSequence(steps, *app->GetAdmin(), name, m_strPassword, m_strServer, port);
  // The connect callback has already told the user about a failed connection, so that result gets
  // no second message here.
  if (result == LogonResult::NoConnection || result == LogonResult::VersionMismatch)
    return;
  if (result != LogonResult::Done) {
    // A logon that got no answer is a failed request, not a wrong password.
    if (result == LogonResult::NoReply)
      AfxMessageBox(GetErrorText(KELERR_NO_REPLY), MB_ICONINFORMATION);
    else
      AfxMessageBox(IDS_BAD_LOGON, MB_ICONINFORMATION);
    // Member and control are both emptied for the retry; the name and the server address stay as
    // typed.
    m_strPassword.clear();
    SetDlgItemText(IDC_LOGON_PASSWORD, "");
    if (CWnd* w = GetDlgItem(IDC_LOGON_PASSWORD))
      GotoDlgCtrl(w);
    return;
  }

  app->WriteIniString("COMMON", "LatestUser", name);
  app->SetAdminText(name);
  app->SetLoggedOn(TRUE);
  // The caller reads m_strName after DoModal, so it gets the trimmed name that was logged on.
  m_strName = name;
  EndDialog(IDOK);
}
