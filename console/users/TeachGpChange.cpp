/*
 * Runs the window in which a teaching class is created or changed, and leaves names, checks and
 * the record to TeachGroupModel. OnInitDialog fills the combos, whose items carry the id of their
 * record as item data. Two lists depend on a parent: OnCollege refills the teachers of the chosen
 * college and OnClassGroup the classes of the chosen group. Name and lessons are rewritten by
 * Propose from the selected teacher and course. OnOK gathers the controls into a TEACHEDIT, checks
 * it, builds the record and saves it.
 */
#include "console/users/TeachGpChange.h"

#include "console/core/FrameHost.h"
#include "console/users/RookUser.h"
#include "console/users/TeachGroupModel.h"
#include "platform/win/CodePage.h"

#include <cstdlib>

namespace {

// The constructor calls this inside the CDialog initializer, so the template is registered before
// the base class receives its id. The static local makes the registration happen once, however
// many dialogs are opened.
void RegisterTemplate() {
  static const bool done = [] {
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_TEACH_GROUP, "新建教学班", 250, 200,
                    {DlgStatic("班级名称:"), DlgEdit(1194).Limit(63).Size(170, 0).SameRow(), DlgStatic("所属学院:"),
                     DlgCombo(1186).Size(170, 0).SameRow(), DlgStatic("教师:"), DlgCombo(1191).Size(170, 0).SameRow(),
                     DlgStatic("课程:"), DlgCombo(1192).Size(170, 0).SameRow(), DlgStatic("授课次数:"),
                     DlgEdit(1195, ES_READONLY | ES_NUMBER).Size(60, 0).SameRow(), DlgStatic("次").SameRow(),
                     DlgGroupBox("选择班级", {DlgStatic("班级组:"), DlgCombo(1188).Size(150, 0).SameRow(),
                                              DlgStatic("班级:"), DlgCombo(1187).Size(150, 0).SameRow()}),
                     DlgStatic("说明:"), DlgEdit(1003).Limit(31).Size(170, 0).SameRow(),
                     DlgDefButton(IDOK, "确定").InButtons(), DlgButton(IDCANCEL, "关闭").InButtons()}));
    return true;
  }();
  (void)done;
}

CComboBox* Combo(CWnd* dlg, int id) {
  return static_cast<CComboBox*>(dlg->GetDlgItem(id));
}

}  // namespace

BEGIN_MESSAGE_MAP(CTeachGpChange, CDialog)
ON_CBN_SELCHANGE(1186, &CTeachGpChange::OnCollege)
ON_CBN_SELCHANGE(1188, &CTeachGpChange::OnClassGroup)
ON_CBN_SELCHANGE(1191, &CTeachGpChange::Propose)
ON_CBN_SELCHANGE(1192, &CTeachGpChange::Propose)
END_MESSAGE_MAP()

CTeachGpChange::CTeachGpChange(CRookUser* pUser, const TEACHGROUP* rec, CWnd* pParent)
    : CDialog((RegisterTemplate(), IDD_TEACH_GROUP), pParent), m_pUser(pUser), m_create(rec == nullptr) {
  // In create mode m_base stays zeroed. In change mode the copy keeps the dialog independent of
  // the caller's record.
  if (rec)
    m_base = *rec;
}

// Gives 0 when nothing is selected, so 0 stands for "none" in the ids that OnOK collects.
int CTeachGpChange::DataOf(int id) {
  CComboBox* c = Combo(this, id);
  const int sel = c->GetCurSel();
  return sel < 0 ? 0 : static_cast<int>(c->GetItemData(sel));
}

// Clears the selection first, so an id that is not in the list leaves the combo blank instead of
// on its old item.
void CTeachGpChange::Select(int id, int data) {
  CComboBox* c = Combo(this, id);
  c->SetCurSel(-1);
  for (int i = 0; i < c->GetCount(); ++i)
    if (static_cast<int>(c->GetItemData(i)) == data)
      c->SetCurSel(i);
}

BOOL CTeachGpChange::OnInitDialog() {
  CDialog::OnInitDialog();
  CComboBox* colleges = Combo(this, 1186);
  for (const USERCLASS* g : TeachGroupModel::Colleges(*m_pUser))
    colleges->SetItemData(colleges->AddString(GbkFieldToUtf8(g->name)), static_cast<DWORD_PTR>(g->id));
  colleges->SetCurSel(0);
  // The list is kept in m_courses because Propose and OnOK later look up lessons, code and name by
  // the course id.
  CallManager(MgrOp::CourseGetCourseList, nullptr, 0, 0, &m_courses);
  CComboBox* courses = Combo(this, 1192);
  for (const CourseNameList::Entry& c : m_courses.entries)
    courses->SetItemData(courses->AddString(c.name), static_cast<DWORD_PTR>(c.id));
  courses->SetCurSel(0);
  // One of the two low kind bits is enough for a group to be listed: kind 2 passes, kind 4 does
  // not.
  CComboBox* groups = Combo(this, 1188);
  for (const USERCLASS& g : m_pUser->Classes())
    if (g.type == USERCLASS_GROUP && (g.kind & 3))
      groups->SetItemData(groups->AddString(GbkFieldToUtf8(g.name)), static_cast<DWORD_PTR>(g.id));
  groups->SetCurSel(0);
  // SetCurSel sends no CBN_SELCHANGE, so the dependent lists have to be filled by calling the
  // handlers directly.
  if (m_create) {
    OnCollege();
    OnClassGroup();
    return TRUE;
  }
  SetWindowText("修改教学班");
  // The college is selected before OnCollege runs, because that call empties the teacher list and
  // refills it for the selected college. A teacher selected earlier would be lost.
  Select(1186, m_base.collegeId);
  OnCollege();
  // The record names its teacher by logon name, so the id is looked up among all teachers. If that
  // teacher is not in the college's list, the combo stays blank.
  const std::string logon = GbkFieldToUtf8(m_base.teacherLogon);
  Select(1191, 0);
  for (const USERACCOUNT& t : m_pUser->Teachers())
    if (GbkFieldToUtf8(t.logonName) == logon)
      Select(1191, t.id);
  Select(1192, 0);
  const std::string key = GbkFieldToUtf8(m_base.courseKey);
  for (const CourseNameList::Entry& c : m_courses.entries)
    if (c.code == key)
      Select(1192, c.id);
  // The record stores only the class, so its group is taken from the class's parent. When the
  // class is not found, the first group stays selected.
  if (const USERCLASS* c = m_pUser->FindClass(m_base.classId, USERCLASS_CLASS))
    Select(1188, c->parentId);
  OnClassGroup();
  Select(1187, m_base.classId);
  // Stored name and lessons are written last because OnCollege has already run Propose, which
  // filled both fields with proposed values.
  SetDlgItemText(1194, GbkFieldToUtf8(m_base.name));
  SetDlgItemText(1195, std::to_string(m_base.lessons));
  SetDlgItemText(1003, GbkFieldToUtf8(m_base.note));
  return TRUE;
}

void CTeachGpChange::OnCollege() {
  CComboBox* teachers = Combo(this, 1191);
  teachers->ResetContent();
  for (const USERACCOUNT* t : TeachGroupModel::TeachersOf(*m_pUser, DataOf(1186)))
    teachers->SetItemData(teachers->AddString(GbkFieldToUtf8(t->trueName)), static_cast<DWORD_PTR>(t->id));
  // On an empty list this selects nothing, and DataOf(1191) then gives 0.
  teachers->SetCurSel(0);
  Propose();
}

void CTeachGpChange::OnClassGroup() {
  CComboBox* classes = Combo(this, 1187);
  classes->ResetContent();
  const int group = DataOf(1188);
  for (const USERCLASS& c : m_pUser->Classes())
    if (c.type == USERCLASS_CLASS && c.parentId == group && (c.kind & 3))
      classes->SetItemData(classes->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  classes->SetCurSel(0);
}

// Replaces the name field on each change of college, teacher or course, even if the user typed
// something there. Teacher T and course Math give "T_Math"; with neither selected only "_"
// remains. A course that is not found gives 0 lessons.
void CTeachGpChange::Propose() {
  CComboBox* teachers = Combo(this, 1191);
  CComboBox* courses = Combo(this, 1192);
  const std::string teacher = teachers->GetCurSel() < 0 ? std::string() : teachers->GetLBText(teachers->GetCurSel());
  const std::string course = courses->GetCurSel() < 0 ? std::string() : courses->GetLBText(courses->GetCurSel());
  SetDlgItemText(1194, TeachGroupModel::ProposedName(teacher, course));
  int lessons = 0;
  for (const CourseNameList::Entry& c : m_courses.entries)
    if (c.id == DataOf(1192))
      lessons = c.lessons;
  SetDlgItemText(1195, std::to_string(lessons));
}

void CTeachGpChange::OnOK() {
  TEACHEDIT e;
  e.name = GetDlgItemText(1194);
  e.collegeId = DataOf(1186);
  e.teacherId = DataOf(1191);
  e.courseId = DataOf(1192);
  e.classId = DataOf(1187);
  e.lessons = std::atoi(GetDlgItemText(1195).c_str());
  e.note = GetDlgItemText(1003);
  // The local checks come before the term is requested, so a refused edit makes no call through
  // the host.
  const std::string refused = TeachGroupModel::Check(e);
  if (!refused.empty()) {
    AfxMessageBox(refused, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The key is requested in both modes, but Build uses it only for a new record; a changed one
  // keeps the term key copied from m_base.
  MgrCall key;
  key.op = MgrOp::SysParamGetTermKey;
  GetFrameHost()->CallManager(key);
  // A new teaching class belongs to the current term; without one it would belong to none.
  if (m_create && key.answer == 0) {
    AfxMessageBox("没有设置当前学期，不能新建教学班", MB_OK | MB_ICONINFORMATION);
    return;
  }
  TEACHGROUP rec =
      TeachGroupModel::Build(e, m_create ? nullptr : &m_base, static_cast<int>(key.answer), *m_pUser, m_courses);
  // On failure the dialog stays open with its input, and m_saved is left as it was.
  const std::string failed = TeachGroupModel::Save(*m_pUser, &rec, m_create);
  if (!failed.empty()) {
    AfxMessageBox(failed, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_saved = rec;
  CDialog::OnOK();
}
