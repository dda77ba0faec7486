/*
 * Collects the old password and a new one typed twice, and closes only when CheckNewPassword
 * accepts the new pair. The old password is not compared here.
 */
#include "console/admin/ChangePWDDlg.h"

#include "console/admin/AdminDialogModels.h"
#include "console/admin/res/AdminResource.h"

#include <string>

CChangePWDDlg::CChangePWDDlg(CWnd* pParent) : CDialog(IDD_ADMIN_SET_PASSWORD, pParent) {}

void CChangePWDDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1035, m_strOld);
  DDX_Text(pDX, 1036, m_strNew);
  DDV_MaxChars(pDX, m_strNew, 14);
  DDX_Text(pDX, 1037, m_strConfirm);
  DDV_MaxChars(pDX, m_strConfirm, 14);
}

void CChangePWDDlg::OnOK() {
  // Fills the members that the check below reads.
  if (!UpdateData(TRUE))
    return;
  const std::string problem = CheckNewPassword(m_strNew, m_strConfirm);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(1037))) {
      GotoDlgCtrl(edit);
      // Selects the whole confirmation so that typing replaces it.
      edit->SetSel(0, -1);
    }
    return;
  }
  EndDialog(IDOK);
}
