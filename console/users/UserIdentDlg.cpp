/*
 * Lets the user pick an identity for the accounts named in a description. OnInitDialog shows the
 * text and fills the combo from the preset, and OnOK copies the chosen item's data to m_identity.
 */
#include "console/users/UserIdentDlg.h"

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

CUserIdentDlg::CUserIdentDlg(std::string description, int preset, CWnd* pParent)
    : CDialog(IDD_USER_IDENT, pParent), m_description(std::move(description)), m_preset(preset) {}

BOOL CUserIdentDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT_1157, m_description);
  FillIdentityCombo(static_cast<CComboBox*>(GetDlgItem(IDC_COMBO)), m_preset);
  return TRUE;
}

void CUserIdentDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  // GetCurSel gives -1 when nothing is selected; the dialog then stays open.
  if (combo->GetCurSel() < 0) {
    Say("请选择有效的身份！");
    return;
  }
  // The identity is the item's data, not its position, so the combo's order may change freely.
  m_identity = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  EndDialog(IDOK);
}
