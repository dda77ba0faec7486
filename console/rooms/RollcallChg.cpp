#include "console/rooms/RollcallChg.h"

namespace {

struct Kind {
  const char* text;
  DWORD bits;
};
constexpr Kind kKinds[] = {{"出席", 1}, {"旷课", 2}, {"迟到", 4}, {"早退", 8}, {"请假", 16}};

void RegisterTemplate() {
  static const bool done = [] {
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_ROLLCALL_CHANGE, "考勤修改", 200, 140,
                    {DlgStatic("选择学生:"), DlgListBox(1014, LBS_NOSEL).Size(180, 80), DlgStatic("考勤类别："),
                     DlgCombo(1002).Size(100, 0).SameRow(), DlgDefButton(IDOK, "确定").InButtons(),
                     DlgButton(IDCANCEL, "取消").InButtons()}));
    return true;
  }();
  (void)done;
}

}  // namespace

CRollcallChg::CRollcallChg(std::vector<std::string> students, CWnd* pParent)
    : CDialog((RegisterTemplate(), IDD_ROLLCALL_CHANGE), pParent), m_students(std::move(students)) {}

BOOL CRollcallChg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(1014));
  for (const std::string& s : m_students)
    list->AddString(s);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1002));
  for (const Kind& k : kKinds)
    combo->SetItemData(combo->AddString(k.text), k.bits);
  combo->SetCurSel(0);
  return TRUE;
}

void CRollcallChg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1002));
  const int sel = combo->GetCurSel();
  if (sel < 0) {
    AfxMessageBox("未选择考勤类别", MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_kind = static_cast<DWORD>(combo->GetItemData(sel));
  CDialog::OnOK();
}
