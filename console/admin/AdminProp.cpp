/*
 * Shows one administrator's record and sends the edited version. CAdminGeneralModel holds the
 * values: OnInitDialog copies them into the controls, and ReadControls copies them back. Apply
 * then lets the model decide between a refusal, nothing to send and a record to send. OK and the
 * Apply button share that path and differ only in closing the dialog.
 */
#include "console/admin/AdminProp.h"

#include "console/admin/AdminDialogSupport.h"
#include "console/admin/res/AdminResource.h"
#include "console/core/FrameHost.h"
#include "platform/win/CodePage.h"

#include <string>

using admin_dialogs::FillCombo;

namespace {

// Splits a yyyymmdd number: 20990101 / 10000 = 2099, 20990101 / 100 % 100 = 1 and 20990101 % 100 =
// 1. The time of day stays zero. ReadControls does the reverse.
SYSTEMTIME DateToTime(int yyyymmdd) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(yyyymmdd / 10000);
  st.wMonth = static_cast<WORD>(yyyymmdd / 100 % 100);
  st.wDay = static_cast<WORD>(yyyymmdd % 100);
  return st;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAdminProp, CDialog)
ON_BN_CLICKED(IDC_ADMIN_APPLY, &CAdminProp::OnApply)
ON_CBN_SELCHANGE(1177, &CAdminProp::OnModeChange)
END_MESSAGE_MAP()

CAdminProp::CAdminProp(CAdmin* pAdmin, const ADMININFO& record, CWnd* pParent)
    : CDialog(IDD_ADMIN_GENERAL, pParent), m_pAdmin(pAdmin), m_record(record), m_model(record) {}

BOOL CAdminProp::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GbkFieldToUtf8(m_record.logonName) + " 的属性");
  SetDlgItemText(1068, GbkFieldToUtf8(m_record.logonName));
  SetDlgItemText(1157, GbkFieldToUtf8(m_record.trueName));
  SetDlgItemText(1071, m_model.Description());
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1176)), m_model.LevelEntries(), m_model.SelectedLevel());
  FillCombo(static_cast<CComboBox*>(GetDlgItem(1177)), {{"维护学生机", 0}, {"使用学生机", 1}}, m_model.Mode());
  SetDlgItemText(1072, m_model.CountText());
  if (CWnd* count = GetDlgItem(1072))
    count->EnableWindow(m_model.IsCountEnabled());
  if (auto* date = static_cast<CDateTimeCtrl*>(GetDlgItem(1161))) {
    const SYSTEMTIME st = DateToTime(m_model.ShownDate());
    date->SetTime(&st);
  }
  return TRUE;
}

// Changes the controls only; the model learns the mode in ReadControls. A missing selection counts
// as mode 0, which locks the count and shows it as 0.
void CAdminProp::OnModeChange() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1177));
  const int mode = combo && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
  if (CWnd* count = GetDlgItem(1072))
    count->EnableWindow(mode == 1);
  if (mode == 0)
    SetDlgItemText(1072, "0");
}

// A combo without a selection, or a control that is missing, leaves the model's value for it
// alone.
void CAdminProp::ReadControls() {
  if (auto* level = static_cast<CComboBox*>(GetDlgItem(1176)); level && level->GetCurSel() >= 0)
    m_model.SetLevel(static_cast<int>(level->GetItemData(level->GetCurSel())));
  m_model.SetDescription(GetDlgItemText(1071));
  if (auto* mode = static_cast<CComboBox*>(GetDlgItem(1177)); mode && mode->GetCurSel() >= 0)
    m_model.SetMode(static_cast<int>(mode->GetItemData(mode->GetCurSel())));
  m_model.SetCount(GetDlgItemText(1072));
  if (auto* date = static_cast<CDateTimeCtrl*>(GetDlgItem(1161))) {
    SYSTEMTIME st{};
    date->GetTime(&st);
    m_model.SetDate(st.wYear * 10000 + st.wMonth * 100 + st.wDay);
  }
}

BOOL CAdminProp::Apply() {
  ReadControls();
  ADMININFO out{};
  bool send = false;
  const std::string problem = m_model.Apply(&out, &send);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  if (!send)
    return TRUE;
  if (m_pAdmin->ModifyAdmin(out) != 0)
    return FALSE;
  // Reached only after ModifyAdmin returned 0, so a failed send neither marks the model as applied
  // nor calls onApplied.
  m_model.Applied();
  if (onApplied)
    onApplied();
  return TRUE;
}

void CAdminProp::OnApply() {
  Apply();
}

void CAdminProp::OnOK() {
  if (Apply())
    EndDialog(IDOK);
}
