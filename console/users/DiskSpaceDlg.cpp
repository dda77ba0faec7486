/*
 * Asks for an identity and a quota in megabytes. The constructor only stores the presets,
 * OnInitDialog puts them into the controls, and OnOK checks the controls and fills the two public
 * results. A refused entry leaves the dialog open.
 */
#include "console/users/DiskSpaceDlg.h"

#include "console/users/AccountDialogSupport.h"
#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxNotify.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>

using namespace account_dialogs;

CDiskSpaceDlg::CDiskSpaceDlg(std::string title, std::string description, int presetIdentity, bool identityFixed,
                             int presetMb, CWnd* pParent)
    : CDialog(IDD_DISK_SPACE, pParent),
      m_title(std::move(title)),
      m_description(std::move(description)),
      m_presetIdentity(presetIdentity),
      m_fixed(identityFixed),
      m_presetMb(presetMb) {}

BOOL CDiskSpaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // An empty title keeps the caption that came with the dialog template.
  if (!m_title.empty())
    SetWindowText(m_title);
  SetDlgItemText(IDC_TEXT_1158, m_description);
  SetDlgItemText(IDC_TEXT_1157, std::to_string(m_presetMb));
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  // A preset of 0 means none was given, and 0x100 is preselected instead.
  FillIdentityCombo(combo, m_presetIdentity ? m_presetIdentity : 0x100);
  combo->EnableWindow(m_fixed ? FALSE : TRUE);
  return TRUE;
}

void CDiskSpaceDlg::OnOK() {
  long long mb = 0;
  // 100000 itself is accepted and 100001 is refused.
  if (!ReadNumber(*this, IDC_TEXT_1157, &mb) || mb > 100000) {
    Say("请输入一个介于 0 和 100000 之间的整数。");
    GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
    return;
  }
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  if (combo->GetCurSel() < 0) {
    Say("请选择有效的身份！");
    return;
  }
  // Both results are written only after both checks have passed, so they stay 0 until an OK
  // succeeds.
  m_identity = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  m_megabytes = static_cast<int>(mb);
  EndDialog(IDOK);
}
