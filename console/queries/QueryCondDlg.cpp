/*
 * Shows a query dialog model in a real window and carries the user's input back to it. Load writes
 * the model's combos, edits and times into the controls, and Save reads them back. A change in a
 * cascading combo runs Save, the model's OnComboChanged and Load; OK runs Save and then the
 * model's own check. The window holds the model by reference, so the model must outlive it.
 */
#include "console/queries/QueryCondDlg.h"

#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryPreDialogs.h"
#include "console/queries/QuerySiteCascade.h"
#include "console/queries/QueryTimeDialogs.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"

#include <ctime>

namespace {

SYSTEMTIME ToSystemTime(std::time_t t) {
  // Local time, to match FromSystemTime. The year and month offsets differ: March is 2 in tm_mon
  // and 3 in wMonth.
  std::tm tm{};
  localtime_r(&t, &tm);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(tm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st.wDay = static_cast<WORD>(tm.tm_mday);
  st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st.wHour = static_cast<WORD>(tm.tm_hour);
  st.wMinute = static_cast<WORD>(tm.tm_min);
  st.wSecond = static_cast<WORD>(tm.tm_sec);
  return st;
}

std::time_t FromSystemTime(const SYSTEMTIME& st) {
  std::tm tm{};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  // Lets mktime work out whether daylight saving applies on that day; a fixed 0 would shift summer
  // times by an hour.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace

// A combo that refills others needs an entry here as well as a case in its model's OnComboChanged.
BEGIN_MESSAGE_MAP(CQueryCondDlg, CDialog)
ON_CBN_SELCHANGE(IDC_Q_CLASSGROUP, &CQueryCondDlg::OnGroupChange)
ON_CBN_SELCHANGE(IDC_Q_COURSEGROUP, &CQueryCondDlg::OnCourseGroupChange)
ON_CBN_SELCHANGE(IDC_Q_PRE_COLLEGE, &CQueryCondDlg::OnCollegeChange)
ON_CBN_SELCHANGE(IDC_Q_SERVER, &CQueryCondDlg::OnServerChange)
ON_CBN_SELCHANGE(IDC_Q_BRANCH, &CQueryCondDlg::OnBranchChange)
END_MESSAGE_MAP()

CQueryCondDlg::CQueryCondDlg(CQueryDialogModel& model, CWnd* pParent)
    : CDialog(model.TemplateId(), pParent), m_model(model) {}

BOOL CQueryCondDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  Load();
  return TRUE;
}

void ShowQueryCombo(CWnd* dialog, int id, const QueryCombo& combo) {
  auto* c = static_cast<CComboBox*>(dialog->GetDlgItem(id));
  // A model may name a control that the template lacks; it is skipped.
  if (!c)
    return;
  c->ResetContent();
  for (const QueryComboItem& item : combo.items)
    c->SetItemData(c->AddString(item.text), item.data);
  // The selection is a position in the model's items, so the control must keep them in the order
  // added.
  c->SetCurSel(combo.sel);
  // Typed text is put back only when no list item is selected.
  if (combo.editable && combo.sel < 0)
    c->SetWindowText(combo.text);
  c->EnableWindow(combo.enabled);
}

void CQueryCondDlg::Load() {
  for (auto& [id, combo] : m_model.combos)
    ShowQueryCombo(this, id, combo);
  for (auto& [id, text] : m_model.edits)
    if (CWnd* e = GetDlgItem(id))
      e->SetWindowText(text);
  for (auto& [id, t] : m_model.times)
    if (auto* p = static_cast<CDateTimeCtrl*>(GetDlgItem(id))) {
      const SYSTEMTIME st = ToSystemTime(t);
      p->SetTime(&st);
    }
}

void CQueryCondDlg::Save() {
  for (auto& [id, combo] : m_model.combos)
    if (auto* c = static_cast<CComboBox*>(GetDlgItem(id))) {
      combo.sel = c->GetCurSel();
      if (combo.editable)
        combo.text = c->GetWindowText();
    }
  for (auto& [id, text] : m_model.edits)
    if (CWnd* e = GetDlgItem(id))
      text = e->GetWindowText();
  for (auto& [id, t] : m_model.times)
    if (auto* p = static_cast<CDateTimeCtrl*>(GetDlgItem(id))) {
      SYSTEMTIME st{};
      p->GetTime(&st);
      t = FromSystemTime(st);
    }
}

void CQueryCondDlg::OnGroupChange() {
  Changed(IDC_Q_CLASSGROUP);
}

void CQueryCondDlg::OnCourseGroupChange() {
  Changed(IDC_Q_COURSEGROUP);
}

void CQueryCondDlg::OnCollegeChange() {
  Changed(IDC_Q_PRE_COLLEGE);
}

void CQueryCondDlg::OnServerChange() {
  Changed(IDC_Q_SERVER);
}

void CQueryCondDlg::OnBranchChange() {
  Changed(IDC_Q_BRANCH);
}

void CQueryCondDlg::Changed(int id) {
  // Saved first because Load rewrites every control: without it, dates and text just entered would
  // fall back to the model's old values.
  Save();
  m_model.OnComboChanged(id);
  Load();
}

void CQueryCondDlg::OnOK() {
  Save();
  // On refusal the base OnOK is not called, so the dialog stays open with the input as it was.
  if (!m_model.OnOK()) {
    AfxMessageBox(m_model.message, MB_ICONINFORMATION);
    return;
  }
  CDialog::OnOK();
}
