/*
 * Runs the desk window that turns swiped, serial or typed numbers into calls on the model's
 * Confirm. Opening picks the input path from the ini settings and then registers the console,
 * without which the dialog ends. Polled cards are confirmed inside the model's Poll, while serial
 * lines and the Enter key go through OnOK, which leaves the window open.
 */
#include "console/carddesk/CardUserDep.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardDeskDialogSupport.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>

using namespace card_desk_dialogs;

BEGIN_MESSAGE_MAP(CCardUserDep, CDialog)
ON_MESSAGE(WM_COMM_RXCHAR, &CCardUserDep::OnSerialChar)
END_MESSAGE_MAP()

CCardUserDep::CCardUserDep(CCardUserDepModel* pModel, CCardUserManager* pCardUser, CWnd* pParent)
    : CDialog(IDD_CARD_USER_DEP, pParent), m_pModel(pModel), m_pCardUser(pCardUser) {}

CCardUserDep::~CCardUserDep() {
  // A reader whose Initialize failed gets no Exit.
  if (m_bReader && m_pCard)
    m_pCard->Exit();
  m_serial.ClosePort();
}

BOOL CCardUserDep::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pModel->Caption().empty())
    SetWindowText(m_pModel->Caption());
  if (m_pModel->UsesReader()) {
    SetDlgItemText(IDC_DESK_LABEL, m_pModel->Label());
    OpenReader();
  }
  SetDlgItemText(IDC_DESK_TEXT, m_pModel->Description());
  if (!m_pCardUser || !m_pCardUser->RegisterConsole(CAdmin::GetComputerName())) {
    Say("刷卡端注册失败");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  GotoDlgCtrl(GetDlgItem(IDC_DESK_NUMBER));
  // FALSE tells the dialog manager that the focus has already been set.
  return FALSE;
}

void CCardUserDep::OpenReader() {
  CFrameHost* host = GetFrameHost();
  const int port = host->ReadIniInt("SCPORT", "PORT", 0);
  // Nonzero selects the polled reader and leaves the serial port unopened; with 0, the default
  // port 0 means no reader at all.
  if (host->ReadIniInt("SCPORT", "SPECIALCARD", 0) != 0) {
    m_pCard = MakeCardReader();
    if (!m_pCard->Initialize(GetSafeHwnd(), port)) {
      char text[128];
      std::snprintf(text, sizeof text, "初始化失败,端口:%d,请检查是否正确连接了刷卡机", port);
      Say(text);
    } else {
      m_bReader = TRUE;
    }
    SetTimer(kPollTimer, kPollMs);
    return;
  }
  if (port == 0)
    return;
  const int baud = host->ReadIniInt("SCPORT", "BAUD", 9600);
  // A port that cannot be opened leaves the desk without a reader.
  if (m_serial.InitPort(this, static_cast<UINT>(port), static_cast<UINT>(baud), 'N', 8, 1, EV_RXCHAR | EV_RXFLAG,
                        512) &&
      m_serial.StartMonitoring())
    m_nSerialPort = static_cast<UINT>(port);
}

void CCardUserDep::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kPollTimer || !m_pCard) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  // The model's callbacks run inside Poll, so a tick must not re-enter while one of them pumps
  // messages.
  KillTimer(kPollTimer);
  std::string number;
  if (m_pModel->Poll(*m_pCard, &number))
    SetDlgItemText(IDC_DESK_NUMBER, m_pModel->UsesReader() ? std::string() : number);
  // A callback may have led to the window's destruction, so the handle is checked before rearming.
  if (GetSafeHwnd())
    SetTimer(kPollTimer, kPollMs);
}

LRESULT CCardUserDep::OnSerialChar(WPARAM wParam, LPARAM lParam) {
  // Bytes from another port are ignored, as is everything while no port is monitored.
  if (static_cast<UINT>(lParam) != m_nSerialPort || m_nSerialPort == 0)
    return 0;
  const char c = static_cast<char>(wParam);
  if (c == 13 || c == 10) {
    if (!m_serialBuffer.empty()) {
      SetDlgItemText(IDC_DESK_NUMBER, GbkToUtf8(m_serialBuffer));
      // The number is already in the box; clearing first keeps it from mixing with bytes that
      // arrive during OnOK.
      m_serialBuffer.clear();
      OnOK();
    }
    return 0;
  }
  // With 40 bytes before a line end, the first 31 form the number and the rest are dropped.
  if (m_serialBuffer.size() < 31)
    m_serialBuffer += c;
  return 0;
}

void CCardUserDep::OnOK() {
  // The desk stays open for the next card.
  const std::string kept = m_pModel->Confirm(GetDlgItemText(IDC_DESK_NUMBER));
  SetDlgItemText(IDC_DESK_NUMBER, kept);
  if (CWnd* box = GetDlgItem(IDC_DESK_NUMBER))
    box->SetFocus();
}

BOOL CCardUserDep::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    OnOK();
    // Handled here, so the key does not also trigger the default button.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CCardUserDep::OnDestroy() {
  KillTimer(kPollTimer);
  CDialog::OnDestroy();
}
