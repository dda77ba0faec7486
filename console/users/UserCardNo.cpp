/*
 * Sets the card number of one user, typed by hand or read from a serial reader. When a reader is
 * configured, OnInitDialog opens the port, and its characters arrive as window messages in
 * OnSerialChar. A completed number is put in the edit field and goes through the same OnOK as a
 * typed one. OnOK sends the change and closes the dialog only on success.
 */
#include "console/users/UserCardNo.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RecordDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>

using namespace record_dialogs;

BEGIN_MESSAGE_MAP(CUserCardNo, CDialog)
ON_MESSAGE(WM_COMM_RXCHAR, &CUserCardNo::OnSerialChar)
END_MESSAGE_MAP()

CUserCardNo::CUserCardNo(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent)
    : CDialog(IDD_CARD_NO, pParent), m_pUser(pUser), m_user(user) {}

BOOL CUserCardNo::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT_1157, GbkFieldToUtf8(m_user.logonName));
  SetDlgItemText(IDC_CARD_TRUE_NAME, GbkFieldToUtf8(m_user.trueName));
  SetDlgItemText(IDC_CARD_NUMBER, GbkFieldToUtf8(m_user.cardNo));
  CFrameHost* host = GetFrameHost();
  // A serial reader on COM<PORT>; without one the number is typed. The T10
  // reader (SPECIALCARD) reads no card number with this card library.
  m_portNumber = static_cast<UINT>(host->ReadIniInt("SCPORT", "PORT", 0));
  // The conditions run left to right, so the port is opened only with a port number set and
  // SPECIALCARD at 0. Monitoring starts only if InitPort succeeded; otherwise typing still works.
  if (m_portNumber && !host->ReadIniInt("SCPORT", "SPECIALCARD", 0) &&
      m_port.InitPort(this, m_portNumber, static_cast<UINT>(host->ReadIniInt("SCPORT", "BAUD", 9600)), 'N', 8, 1,
                      EV_RXCHAR | EV_RXFLAG, 512))
    m_port.StartMonitoring();
  GotoDlgCtrl(GetDlgItem(IDC_CARD_NUMBER));
  // FALSE tells the dialog manager to keep the focus that was just set on the number field.
  return FALSE;
}

void CUserCardNo::OnDestroy() {
  // Closed before the base class handles the destruction, because the port was set up with this
  // window as its receiver.
  m_port.ClosePort();
  CDialog::OnDestroy();
}

LRESULT CUserCardNo::OnSerialChar(WPARAM ch, LPARAM port) {
  if (static_cast<UINT>(port) != m_portNumber)
    return 0;
  // Feed gathers single characters and returns an empty string until a number is complete.
  const std::string number = m_input.Feed(static_cast<char>(ch));
  if (!number.empty()) {
    SetDlgItemText(IDC_CARD_NUMBER, number);
    OnOK();
  }
  return 0;
}

void CUserCardNo::OnOK() {
  const std::string number = GetDlgItemText(IDC_CARD_NUMBER);
  if (number.empty()) {
    MessageBox("卡号不能为空", "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  USERACCOUNT rec{};
  // Marks the fields as unset before id and card number are filled in; called later, it would
  // overwrite them. Only these two then carry values for the change.
  USERACCOUNT::InitUnset(rec);
  rec.id = m_user.id;
  CopyToGbkField(rec.cardNo, number);
  const DWORD status = m_pUser ? m_pUser->ModifyUser(rec) : KELERR_NO_REPLY;
  if (status != 0) {
    // The server's own reason: a taken number is one of several.
    MessageBox(status == 0x1000008 ? std::string("卡号已存在") : std::string(GetErrorText(static_cast<LONG>(status))),
               "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Reached only after the server accepted the number, so m_user never shows a refused one.
  CopyToGbkField(m_user.cardNo, number);
  EndDialog(IDOK);
}
