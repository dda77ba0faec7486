#include "console/users/LClassAddUser.h"

#include "COMMON/records/UserRecords.h"
#include "console/users/RookUser.h"
#include "console/users/UserUi.h"
#include "platform/win/CodePage.h"

namespace {

void RegisterTemplate() {
  static const bool done = [] {
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_LCLASS_ADD_USER, "加入选课学生", 240, 220,
                    {DlgStatic("班级组:"), DlgCombo(1186).Size(150, 0).SameRow(), DlgStatic("班级:"),
                     DlgCombo(1187).Size(150, 0).SameRow(), DlgStatic("成员类别:"),
                     DlgCombo(1188).Size(150, 0).SameRow(), DlgStatic("选择选课学生:"), DlgCustom(1014, 130),
                     DlgDefButton(IDOK, "添加").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));
    return true;
  }();
  (void)done;
}

CComboBox* Combo(CWnd* dlg, int id) {
  return static_cast<CComboBox*>(dlg->GetDlgItem(id));
}

}  // namespace

BEGIN_MESSAGE_MAP(CLClassAddUser, CDialog)
ON_CBN_SELCHANGE(1186, &CLClassAddUser::OnGroup)
ON_CBN_SELCHANGE(1187, &CLClassAddUser::OnClassOrKind)
ON_CBN_SELCHANGE(1188, &CLClassAddUser::OnClassOrKind)
END_MESSAGE_MAP()

CLClassAddUser::CLClassAddUser(CRookUser* pUser, int courseClassId, IUserUi& ui, CWnd* pParent)
    : CDialog((RegisterTemplate(), IDD_LCLASS_ADD_USER), pParent),
      m_pUser(pUser),
      m_courseClassId(courseClassId),
      m_ui(ui) {}

BOOL CLClassAddUser::OnInitDialog() {
  CDialog::OnInitDialog();
  CListCtrl::CreateInPlace(this, 1014, LVS_REPORT | LVS_SHOWSELALWAYS);
  m_list.SubclassDlgItem(1014, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, "学  号 ", LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, " 姓   名", LVCFMT_LEFT, 100);
  CComboBox* groups = Combo(this, 1186);
  for (const USERCLASS& c : m_pUser->Classes())
    if (c.type == USERCLASS_GROUP && (c.kind & CLASSKIND_ADMINISTRATIVE)) {
      const int i = groups->AddString(GbkFieldToUtf8(c.name));
      groups->SetItemData(i, static_cast<DWORD_PTR>(c.id));
      if (c.id == m_pUser->GetCurrentGroupId())
        groups->SetCurSel(i);
    }
  if (groups->GetCurSel() < 0)
    groups->SetCurSel(0);
  CComboBox* kind = Combo(this, 1188);
  kind->AddString("选课班级");
  kind->AddString("选课学生");
  kind->SetCurSel(0);
  OnGroup();
  return TRUE;
}

int CLClassAddUser::SelectedClass() {
  CComboBox* classes = Combo(this, 1187);
  const int sel = classes->GetCurSel();
  return sel < 0 ? 0 : static_cast<int>(classes->GetItemData(sel));
}

void CLClassAddUser::OnGroup() {
  CComboBox* groups = Combo(this, 1186);
  CComboBox* classes = Combo(this, 1187);
  classes->ResetContent();
  const int sel = groups->GetCurSel();
  const int group = sel < 0 ? -1 : static_cast<int>(groups->GetItemData(sel));
  for (const USERCLASS& c : m_pUser->Classes())
    if (c.type == USERCLASS_CLASS && c.parentId == group && (c.kind & CLASSKIND_ADMINISTRATIVE))
      classes->SetItemData(classes->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  classes->SetCurSel(0);
  OnClassOrKind();
}

void CLClassAddUser::OnClassOrKind() {
  m_list.DeleteAllItems();
  const int classId = SelectedClass();
  if (Combo(this, 1188)->GetCurSel() != 1 || classId == 0)
    return;
  m_pUser->EnsureClassLoaded(classId);
  int row = 0;
  for (const USERACCOUNT* u : m_pUser->UsersOfClass(classId)) {
    const int i = m_list.InsertItem(row++, GbkFieldToUtf8(u->logonName).c_str());
    m_list.SetItemText(i, 1, GbkFieldToUtf8(u->trueName).c_str());
    m_list.SetItemData(i, static_cast<DWORD_PTR>(u->id));
  }
}

void CLClassAddUser::OnOK() {
  const int classId = SelectedClass();
  if (Combo(this, 1188)->GetCurSel() == 1) {
    std::vector<int> ids;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
      if (m_list.GetCheck(i))
        ids.push_back(static_cast<int>(m_list.GetItemData(i)));
    m_joined += m_pUser->AddCourseMembers(m_courseClassId, 1, ids, m_ui);
  } else if (classId != 0) {
    m_joined += m_pUser->AddCourseMembers(m_courseClassId, 2, {classId}, m_ui);
  }
}
