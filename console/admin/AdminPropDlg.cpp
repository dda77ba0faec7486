/*
 * Collects the data of a new administrator and creates the account through CAdmin. OnOK checks the
 * input first, then builds the record. A refusal at either step shows a text and leaves the dialog
 * open with what was typed.
 */
#include "console/admin/AdminPropDlg.h"

#include "COMMON/KelError.h"
#include "console/admin/AdminDialogSupport.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/FrameHost.h"
#include "console/core/LogonSequence.h"
#include "platform/win/CodePage.h"

#include <string>

using admin_dialogs::FillCombo;

CAdminPropDlg::CAdminPropDlg(CAdmin* pAdmin, CWnd* pParent) : CDialog(IDD_ADMIN_NEW, pParent), m_pAdmin(pAdmin) {}

BOOL CAdminPropDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The own level decides only which entry is preselected; the entries offered are the same.
  // Without m_pAdmin the system level is assumed.
  const int own = m_pAdmin ? m_pAdmin->GetLoggedOnAdmin().level : ADMIN_LEVEL_SYSTEM;
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1070)), CAdmin::LevelComboEntries(),
            (own & 0x100) ? ADMIN_LEVEL_SITE : ADMIN_LEVEL_SYSTEM);
  return TRUE;
}

void CAdminPropDlg::OnOK() {
  const std::string name = GetDlgItemText(1067);
  const std::string password = GetDlgItemText(1028);
  const NewAdminCheck check = CheckNewAdmin(name, password, GetDlgItemText(1069));
  if (!check.text.empty()) {
    AfxMessageBox(check.text, MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(check.focusId))
      GotoDlgCtrl(w);
    return;
  }
  // Starts from zero so that fields the dialog does not offer are defined. The validity date is
  // one of these and gets a fixed value.
  ADMININFO rec{};
  CopyToGbkField(rec.logonName, TrimBlanks(name));
  CopyToGbkField(rec.trueName, GetDlgItemText(1068));
  CopyToGbkField(rec.description, GetDlgItemText(1071));
  rec.validDate = 20990101;
  auto* level = static_cast<CComboBox*>(GetDlgItem(1070));
  rec.level =
      level && level->GetCurSel() >= 0 ? static_cast<int>(level->GetItemData(level->GetCurSel())) : ADMIN_LEVEL_SYSTEM;
  const int status = m_pAdmin->CreateAdmin(rec, password);
  if (status != 0) {
    AfxMessageBox(GetErrorText(status), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Set only after CreateAdmin returned 0.
  m_nNewId = rec.id;
  EndDialog(IDOK);
}
