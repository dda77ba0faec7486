#include "console/admin/DoorRuleDialogs.h"

#include "COMMON/KelError.h"
#include "console/admin/res/AdminResource.h"

#include <cstdlib>
#include <utility>

namespace {

void Fill(CWnd* dlg, int id, const ComboEntries& entries, int value) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  if (!combo)
    return;
  combo->ResetContent();
  int selected = 0;
  for (const auto& [text, data] : entries) {
    const int i = combo->AddString(text);
    combo->SetItemData(i, static_cast<DWORD_PTR>(data));
    if (data == value)
      selected = i;
  }
  combo->SetCurSel(selected);
}

int Selected(CWnd* dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  return combo && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDoorRuleChg, CDialog)
ON_BN_CLICKED(1181, &CDoorRuleChg::OnGroupOnly)
ON_CBN_SELCHANGE(1186, &CDoorRuleChg::OnCourseGroup)
END_MESSAGE_MAP()

CDoorRuleChg::CDoorRuleChg(CDoorRuleManager* pRules, const DOORRULE* pOld, DoorRuleTargets targets, CWnd* pParent)
    : CDialog(IDD_DOOR_RULE, pParent), m_pRules(pRules), m_bModify(pOld != nullptr), m_targets(std::move(targets)) {
  if (pOld)
    m_old = *pOld;
}

BOOL CDoorRuleChg::OnInitDialog() {
  CDialog::OnInitDialog();
  DoorRuleInput in;
  if (m_bModify) {
    SetWindowText("修改门禁准入规则");
    in = DoorRuleInputOf(m_old);
    if (CWnd* number = GetDlgItem(1331))
      number->EnableWindow(FALSE);
  }
  SetDlgItemInt(1331, static_cast<UINT>(in.number));
  SetDlgItemText(1326, in.name);
  Fill(this, 1327, m_targets.IdentityEntries(in.identity), in.identity);
  Fill(this, 1328, m_targets.DepartmentEntries(in.department), in.department);
  Fill(this, 1188, DoorRuleTargets::RoomKindEntries(), in.roomKind);
  // The course class's own group, so that the class is among those offered.
  const int group = m_targets.GroupOfCourseClass(in.courseClass);
  Fill(this, 1186, m_targets.CourseGroupEntries(group), group);
  FillCourseClasses(in.courseClass);
  Fill(this, 1194, CDoorRuleManager::PriorityEntries(), in.priority);
  Fill(this, 1195, CDoorRuleManager::RestrictionEntries(), in.restriction);
  SetDlgItemInt(1329, static_cast<UINT>(in.startHour));
  SetDlgItemInt(1330, static_cast<UINT>(in.startMinute));
  SetDlgItemInt(1159, static_cast<UINT>(in.endHour));
  SetDlgItemInt(1160, static_cast<UINT>(in.endMinute));
  SetDlgItemText(1003, in.description);
  CheckDlgButton(1181, in.groupOnly ? BST_CHECKED : BST_UNCHECKED);
  ApplyGroupRule();
  return TRUE;
}

void CDoorRuleChg::ApplyGroupRule() {
  const bool group = IsDlgButtonChecked(1181) == BST_CHECKED;
  for (int id : {1327, 1328}) {
    if (group)
      static_cast<CComboBox*>(GetDlgItem(id))->SetCurSel(0);
    GetDlgItem(id)->EnableWindow(!group);
  }
  for (int id : {1186, 1187})
    GetDlgItem(id)->EnableWindow(group);
}

void CDoorRuleChg::OnGroupOnly() {
  ApplyGroupRule();
}

void CDoorRuleChg::FillCourseClasses(int keep) {
  const int group = Selected(this, 1186);
  Fill(this, 1187, m_targets.CourseClassEntries(group, keep), keep);
}

void CDoorRuleChg::OnCourseGroup() {
  FillCourseClasses(0);
}

DoorRuleInput CDoorRuleChg::ReadInput() {
  DoorRuleInput in;
  const auto number = [this](int id) { return std::atoi(GetDlgItemText(id).c_str()); };
  in.number = number(1331);
  in.name = GetDlgItemText(1326);
  in.groupOnly = IsDlgButtonChecked(1181) == BST_CHECKED;
  in.identity = Selected(this, 1327);
  in.department = Selected(this, 1328);
  in.roomKind = Selected(this, 1188);
  in.courseClass = Selected(this, 1187);
  in.priority = Selected(this, 1194);
  in.restriction = Selected(this, 1195);
  in.startHour = number(1329);
  in.startMinute = number(1330);
  in.endHour = number(1159);
  in.endMinute = number(1160);
  in.description = GetDlgItemText(1003);
  return in;
}

void CDoorRuleChg::OnOK() {
  const DoorRuleInput in = ReadInput();
  const std::string problem = CheckDoorRuleInput(in);
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_rule = DoorRuleOf(in, m_old);
  if (m_bModify) {
    EndDialog(IDOK);
    return;
  }
  const int status = m_pRules->CreateRule(m_rule);
  if (status == 0) {
    EndDialog(IDOK);
    return;
  }
  // The input stays for another try. A number that is taken may be a rule of
  // an earlier session: it can be replaced by this input and is then listed.
  if (status == 0x100000D &&
      AfxMessageBox("编号已存在！是否用本规则替换该编号的规则？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    const int changed = m_pRules->ModifyRule(m_rule);
    if (changed == 0) {
      EndDialog(IDOK);
      return;
    }
    AfxMessageBox(GetErrorText(changed), MB_OK | MB_ICONINFORMATION);
  }
  AfxMessageBox("创建门禁规则失败！", MB_OK | MB_ICONINFORMATION);
}
