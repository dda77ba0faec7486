#include "console/users/ConsumeDlg.h"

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

CConsumeDlg::CConsumeDlg(std::vector<std::string> targets, std::vector<std::pair<int, std::string>> categories,
                         CWnd* pParent)
    : CDialog(IDD_CONSUME, pParent), m_targets(std::move(targets)), m_categories(std::move(categories)) {}

BOOL CConsumeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillTargets(*this, m_targets);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  for (const auto& [id, name] : m_categories) {
    const int i = combo->AddString(name);
    combo->SetItemData(i, static_cast<DWORD_PTR>(id));
  }
  combo->SetCurSel(0);
  GotoDlgCtrl(GetDlgItem(IDC_AMOUNT));
  return FALSE;
}

void CConsumeDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  const int sel = combo->GetCurSel();
  const int id = sel >= 0 ? static_cast<int>(combo->GetItemData(sel)) : 0;
  std::string text;
  if (!BuildConsume(id, GetDlgItemText(IDC_AMOUNT), &m_result, &text)) {
    Say(text);
    return;
  }
  EndDialog(IDOK);
}
