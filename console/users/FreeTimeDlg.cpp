#include "console/users/FreeTimeDlg.h"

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

BEGIN_MESSAGE_MAP(CFreeTimeDlg, CDialog)
ON_CBN_SELCHANGE(IDC_COMBO, &CFreeTimeDlg::OnKindChange)
ON_BN_CLICKED(IDC_RADIO_1, &CFreeTimeDlg::OnDirection)
ON_BN_CLICKED(IDC_RADIO_2, &CFreeTimeDlg::OnDirection)
END_MESSAGE_MAP()

CFreeTimeDlg::CFreeTimeDlg(std::vector<std::string> targets, std::vector<TIMEKIND> kinds, CWnd* pParent)
    : CDialog(IDD_FREE_TIME, pParent), m_targets(std::move(targets)), m_kinds(std::move(kinds)) {}

BOOL CFreeTimeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillTargets(*this, m_targets);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  for (const TIMEKIND& k : m_kinds) {
    const int i = combo->AddString(GbkFieldToUtf8(k.name));
    combo->SetItemData(i, static_cast<DWORD_PTR>(k.number));
  }
  combo->SetCurSel(0);
  CheckRadioButton(IDC_RADIO_1, IDC_RADIO_2, IDC_RADIO_1);
  SetDlgItemText(IDC_VALIDITY, "1");
  SetDlgItemText(IDC_HOURS, "0");
  SetDlgItemText(IDC_MINUTES, "0");
  OnKindChange();
  return TRUE;
}

void CFreeTimeDlg::OnKindChange() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO))->GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_kinds.size()))
    return;
  const TIMEKIND& k = m_kinds[static_cast<std::size_t>(sel)];
  SetDlgItemText(IDC_VALIDITY, std::to_string(k.days));
  SetDlgItemText(IDC_HOURS, std::to_string(k.minutes / 60));
  SetDlgItemText(IDC_MINUTES, std::to_string(k.minutes % 60));
}

void CFreeTimeDlg::OnDirection() {
  GetDlgItem(IDC_VALIDITY)->EnableWindow(IsDlgButtonChecked(IDC_RADIO_1) ? TRUE : FALSE);
}

void CFreeTimeDlg::OnOK() {
  FreeTimeInput in;
  long long days = 0;
  if (!ReadNumber(*this, IDC_HOURS, &in.hours) || !ReadNumber(*this, IDC_MINUTES, &in.minutes) ||
      !ReadNumber(*this, IDC_VALIDITY, &days) || days < 1 || days > 999999999) {
    Say("请输入有效的数值");
    return;
  }
  in.days = static_cast<int>(days);
  in.subtract = IsDlgButtonChecked(IDC_RADIO_2) != 0;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  in.kindId = combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
  std::string text;
  if (!BuildFreeTime(in, &m_result, &text)) {
    Say(text);
    return;
  }
  EndDialog(IDOK);
}
