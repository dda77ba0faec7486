#include "console/users/ConsumeTypeSet.h"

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

BEGIN_MESSAGE_MAP(CConsumeTypeSet, CDialog)
ON_LBN_SELCHANGE(IDC_CONSUME_TYPES, &CConsumeTypeSet::OnSelect)
ON_BN_CLICKED(IDC_CONSUME_ADD, &CConsumeTypeSet::OnAdd)
ON_BN_CLICKED(IDC_CONSUME_MODIFY, &CConsumeTypeSet::OnModify)
ON_BN_CLICKED(IDC_CONSUME_DELETE, &CConsumeTypeSet::OnDelete)
END_MESSAGE_MAP()

CConsumeTypeSet::CConsumeTypeSet(CConsumeTypeModel::Keeper keeper, CWnd* pParent)
    : CDialog(IDD_CONSUME_TYPE_SET, pParent), m_model(std::move(keeper)) {}

BOOL CConsumeTypeSet::OnInitDialog() {
  CDialog::OnInitDialog();
  m_model.Load();
  Refill();
  return TRUE;
}

void CConsumeTypeSet::Refill() {
  auto* box = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES));
  box->ResetContent();
  for (const auto& [id, name] : m_model.Entries()) {
    const int i = box->AddString(name);
    box->SetItemData(i, static_cast<DWORD_PTR>(id));
  }
}

void CConsumeTypeSet::OnSelect() {
  auto* box = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES));
  const int sel = box->GetCurSel();
  if (sel >= 0 && sel < static_cast<int>(m_model.Entries().size()))
    SetDlgItemText(IDC_TEXT_1157, m_model.Entries()[static_cast<std::size_t>(sel)].second);
}

void CConsumeTypeSet::After(const CConsumeTypeModel::Outcome& outcome, bool emptyName) {
  if (!outcome.message.empty())
    Say(outcome.message);
  if (!outcome.changed)
    return;
  Refill();
  if (emptyName)
    SetDlgItemText(IDC_TEXT_1157, "");
}

void CConsumeTypeSet::OnAdd() {
  After(m_model.Add(GetDlgItemText(IDC_TEXT_1157)), true);
}

void CConsumeTypeSet::OnModify() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES))->GetCurSel();
  auto ask = [this](const std::string& text) { return MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) == IDYES; };
  After(m_model.Modify(sel, GetDlgItemText(IDC_TEXT_1157), ask), true);
}

void CConsumeTypeSet::OnDelete() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES))->GetCurSel();
  auto ask = [this](const std::string& text) { return MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) == IDYES; };
  After(m_model.Delete(sel, ask), false);
}
