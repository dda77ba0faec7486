#include "console/reservations/FtpGroupDialogs.h"

#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/core/MgrBindings.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kLayoutTeachers = 37;
constexpr int kLayoutDirs = 38;
constexpr int kTeacherNode = 142;

void FillCombo(CComboBox& combo, const std::vector<FtpChoice>& choices) {
  combo.ResetContent();
  for (const FtpChoice& c : choices) {
    const int i = combo.AddString(c.name);
    combo.SetItemData(i, static_cast<DWORD_PTR>(c.id));
  }
  if (combo.GetCount() > 0)
    combo.SetCurSel(0);
}

int ChosenId(const CComboBox& combo) {
  const int i = combo.GetCurSel();
  return i < 0 ? 0 : static_cast<int>(combo.GetItemData(i));
}

void SetCaption(CRookManListView* view, const std::string& text) {
  CWnd* frame = view ? view->GetParentFrame() : nullptr;
  if (auto* services = dynamic_cast<IMainFrameServices*>(frame ? frame : AfxGetMainWnd()))
    services->SetCaptionText(text);
}

void WriteRows(CRookManListView* view, const std::vector<FtpRow>& rows) {
  CListCtrl& list = view->GetListCtrl();
  list.DeleteAllItems();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FtpRow& r = rows[i];
    const int row = view->SetCellText(static_cast<int>(i), 0, r.cells.empty() ? std::string() : r.cells[0], r.image);
    for (std::size_t c = 1; c < r.cells.size(); ++c)
      view->SetCellString(row, static_cast<int>(c), r.cells[c]);
    list.SetItemData(row, r.data);
  }
}

// What the directories show on: the views they were last given.
struct FtpScreen {
  CRookManTreeView* tree = nullptr;
  CRookManListView* list = nullptr;
};
FtpScreen g_screen;

void FillTeacherTree(CFtpGroup& group) {
  if (!g_screen.tree)
    return;
  CTreeCtrl& tree = g_screen.tree->GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret)
    return;
  for (HTREEITEM child = tree.GetChildItem(caret); child;) {
    HTREEITEM next = tree.GetNextSiblingItem(child);
    tree.DeleteItem(child);
    child = next;
  }
  for (const FtpRow& r : group.TeacherTreeRows()) {
    HTREEITEM item = tree.InsertItem(r.cells[0].c_str(), r.image, r.image, caret);
    tree.SetItemData(item, r.data);
  }
}

void ShowTeacherList(CFtpGroup& group, CRookManListView* view) {
  g_screen.list = view;
  if (!view || view->GetLayout() != kLayoutTeachers)
    return;
  CWaitCursor wait;
  WriteRows(view, group.TeacherRows());
  SetCaption(view, "作业管理");
}

void ShowTeacherDirs(CFtpGroup& group, CRookManListView* view) {
  g_screen.list = view;
  TREENODEREC* node = view ? view->GetCurrentNode() : nullptr;
  if (!node || node->NodeKind != kTeacherNode || view->GetLayout() != kLayoutDirs)
    return;
  CWaitCursor wait;
  std::string caption;
  const std::vector<FtpRow> rows = group.TeacherDirRows(static_cast<int>(node->ItemData), &caption);
  if (caption.empty())
    return;
  WriteRows(view, rows);
  SetCaption(view, caption);
}

// An entry of the confirmation list: the course-class id, then the name.
struct DirEntry {
  std::int32_t classId;
  char name[64];
};

void DeleteDirectories(CFtpGroup& group, CRookManListView* view) {
  TREENODEREC* node = view ? view->GetCurrentNode() : nullptr;
  if (!node || node->NodeKind != kTeacherNode)
    return;
  std::vector<DirEntry> entries;
  for (const SELECTEDITEM& s : view->GetSelectedItems(0)) {
    DirEntry e{};
    e.classId = static_cast<std::int32_t>(s.ItemData);
    if (const FTPGROUPREC* d = group.FindDirectory(static_cast<int>(node->ItemData), e.classId))
      std::memcpy(e.name, d->name, sizeof e.name);
    entries.push_back(e);
  }
  if (entries.empty())
    return;
  std::vector<const void*> pointers;
  for (const DirEntry& e : entries)
    pointers.push_back(&e);
  CConfirmDlg dlg(&pointers, view, sizeof(DirEntry::name));
  dlg.m_strPrompt = "您将删除下列用户对象，按【确认】后将不能恢复，若不想删除请按【取消】";
  if (dlg.DoModal() != IDOK)
    return;
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("处理中...");
  for (const DirEntry& e : entries) {
    host->ShowWaitWindow("正在删除作业目录" + GbkFieldToUtf8(e.name));
    FTPGROUPREC rec{};
    rec.teacherId = static_cast<std::int32_t>(node->ItemData);
    rec.classId = e.classId;
    std::memcpy(rec.name, e.name, sizeof rec.name);
    // A refusal is not shown: the directory stays in the list.
    if (group.DeleteDirectory(rec) == 0)
      ShowTeacherDirs(group, view);
  }
  host->HideWaitWindow();
}

BOOL RunCommand(CFtpGroup& group, MgrCall& call) {
  CRookManListView* view = dynamic_cast<CRookManListView*>(call.view);
  if (!view)
    view = g_screen.list;
  switch (call.command) {
    case 33101: {
      CFtpGroupCreateDlg dlg(&group, view);
      if (dlg.DoModal() != IDOK)
        return TRUE;
      TREENODEREC* node = view ? view->GetCurrentNode() : nullptr;
      if (node && node->NodeKind == kTeacherNode) {
        ShowTeacherDirs(group, view);
      } else {
        FillTeacherTree(group);
        ShowTeacherList(group, view);
      }
      return TRUE;
    }
    case 33102:
      DeleteDirectories(group, view);
      return TRUE;
    case 33103:
      group.GetFtpGroup();
      FillTeacherTree(group);
      ShowTeacherList(group, view);
      return TRUE;
    case 33104:
      ShowTeacherDirs(group, view);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CFtpGroupCreateDlg, CDialog)
ON_CBN_SELCHANGE(1191, &CFtpGroupCreateDlg::OnCollegeChange)
ON_CBN_SELCHANGE(1193, &CFtpGroupCreateDlg::OnGroupChange)
END_MESSAGE_MAP()

CFtpGroupCreateDlg::CFtpGroupCreateDlg(CFtpGroup* pGroup, CWnd* pParent)
    : CDialog(IDD_FTPGROUP_CREATE, pParent), m_pGroup(pGroup) {}

void CFtpGroupCreateDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 1191, m_colleges);
  DDX_Control(pDX, 1192, m_teachers);
  DDX_Control(pDX, 1193, m_groups);
  DDX_Control(pDX, 1194, m_classes);
  DDX_Text(pDX, 1157, m_name);
}

BOOL CFtpGroupCreateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pGroup)
    return TRUE;
  m_pGroup->ReloadTeachers();
  FillCombo(m_colleges, m_pGroup->Colleges());
  OnCollegeChange();
  FillCombo(m_groups, m_pGroup->CourseGroups());
  OnGroupChange();
  return TRUE;
}

void CFtpGroupCreateDlg::OnCollegeChange() {
  if (m_pGroup)
    FillCombo(m_teachers, m_pGroup->TeachersOf(ChosenId(m_colleges)));
}

void CFtpGroupCreateDlg::OnGroupChange() {
  if (m_pGroup)
    FillCombo(m_classes, m_pGroup->CourseClassesOf(ChosenId(m_groups)));
}

void CFtpGroupCreateDlg::OnOK() {
  if (!UpdateData(TRUE) || !m_pGroup)
    return;
  const int teacher = ChosenId(m_teachers);
  const int cls = ChosenId(m_classes);
  const std::string refused = CFtpGroup::CheckCreate(m_name, teacher, cls);
  if (!refused.empty()) {
    AfxMessageBox(refused, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_record = FTPGROUPREC{};
  m_record.teacherId = teacher;
  m_record.classId = cls;
  CopyToGbkField(m_record.name, m_name);
  std::string error;
  if (m_pGroup->CreateDirectory(m_record, &error) != 0)
    AfxMessageBox(error, MB_OK | MB_ICONINFORMATION);
  // Closes whatever the result, as the list is refilled from the manager.
  EndDialog(IDOK);
}

void RegisterFtpGroupDialogs() {
  AfxRegisterDialogTemplate(DlgTemplate(
      IDD_FTPGROUP_CREATE, "创建作业目录", 260, 190,
      {DlgStatic("课程名称："), DlgEdit(1157).SameRow(),
       DlgGroupBox(
           "请选择教师",
           {DlgStatic("学院："), DlgCombo(1191).SameRow(), DlgStatic("教师："), DlgCombo(1192).SameRow(),
            DlgStatic("以下仅显示有教师身份的学院和该学院下已设置磁盘空间的教师，如果教师未分配磁盘空间，不可用。")
                .Size(230, 24)}),
       DlgGroupBox("请选择选课班级(课程班）",
                   {DlgStatic("学院："), DlgCombo(1193).SameRow(), DlgStatic("班级："), DlgCombo(1194).SameRow()}),
       DlgDefButton(IDOK, "确定").InButtons(), DlgButton(IDCANCEL, "取消").InButtons()}));
}

BOOL RunFtpGroupCommand(CFtpGroup& group, UINT id) {
  MgrCall call;
  call.command = id;
  return RunCommand(group, call);
}

void BindFtpGroup(CMgrBindings& bindings, CFtpGroup* pGroup) {
  RegisterFtpGroupDialogs();
  bindings.Bind(MgrOp::FtpGroupShowInTree, [pGroup](MgrCall& call) {
    g_screen.tree = dynamic_cast<CRookManTreeView*>(call.view);
    if (!g_screen.tree)
      return FALSE;
    pGroup->GetFtpGroup();
    FillTeacherTree(*pGroup);
    return TRUE;
  });
  bindings.Bind(MgrOp::FtpGroupShowTeacherList, [pGroup](MgrCall& call) {
    ShowTeacherList(*pGroup, dynamic_cast<CRookManListView*>(call.view));
    return TRUE;
  });
  bindings.Bind(MgrOp::FtpGroupShowTeacherDirs, [pGroup](MgrCall& call) {
    ShowTeacherDirs(*pGroup, dynamic_cast<CRookManListView*>(call.view));
    return TRUE;
  });
  bindings.Bind(MgrOp::FtpGroupReloadTeachers, [pGroup](MgrCall& call) {
    MgrCall c = call;
    c.command = 33103;
    return RunCommand(*pGroup, c);
  });
  bindings.Bind(MgrOp::FtpGroupReloadDirs, [pGroup](MgrCall& call) {
    ShowTeacherDirs(*pGroup, dynamic_cast<CRookManListView*>(call.view));
    return TRUE;
  });
  bindings.BindCommands(RookManagerId::FtpGroup, [pGroup](MgrCall& call) { return RunCommand(*pGroup, call); });
}
