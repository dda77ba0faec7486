/*
 * Moves the password between edit control 1002 and m_strPassword, holding it to 14 characters.
 */
#include "console/admin/AdminPWDDlg.h"

#include "console/admin/res/AdminResource.h"

CAdminPWDDlg::CAdminPWDDlg(CWnd* pParent) : CDialog(IDD_ADMIN_PASSWORD, pParent) {}

void CAdminPWDDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1002, m_strPassword);
  DDV_MaxChars(pDX, m_strPassword, 14);
}
