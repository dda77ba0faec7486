#include "console/reservations/PreFromFileDlg.h"

#include "console/core/FrameHost.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

#include <cstdio>

namespace {

IPreImportServices* s_services = nullptr;

constexpr int kWidths[12] = {100, 140, 140, 50, 50, 50, 50, 60, 60, 110, 120, 60};

std::string Say(const char* format, const std::string& a, const std::string& b = {}) {
  char buf[600];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

void RegisterTemplates() {
  static const bool done = [] {
    AfxRegisterDialogTemplate(DlgTemplate(
        IDD_PRE_FROM_FILE, "从文件导入预约", 520, 300,
        {DlgStatic("预约文件:"), DlgEdit(1076, ES_READONLY).Size(360, 0).SameRow(),
         DlgButton(1077, "浏览...").SameRow(), DlgCustom(1014, 180),
         DlgGroupBox("预约控制", {DlgStatic("上网管理:"), DlgCombo(1027).Size(100, 0).SameRow(),
                                  DlgStatic("运行程序:").SameRow(), DlgCombo(1028).Size(100, 0).SameRow(),
                                  DlgStatic("预约结束处理方式：").SameRow(), DlgCombo(1192).Size(80, 0).SameRow()}),
         DlgButton(1322, "数据校验").InButtons(), DlgDefButton(IDOK, "导入").InButtons(),
         DlgButton(IDCANCEL, "退出").InButtons()}));
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_PRE_CLASS_SEL, "选择预约班级", 260, 90,
                    {DlgStatic("", 1323), DlgStatic("班级组:"), DlgCombo(1186).Size(150, 0).SameRow(),
                     DlgStatic("班级:"), DlgCombo(1187).Size(150, 0).SameRow(), DlgDefButton(IDOK, "确定").InButtons(),
                     DlgButton(IDCANCEL, "取消").InButtons()}));
    AfxRegisterDialogTemplate(
        DlgTemplate(IDD_PRE_ROOM_SEL, "选择预约机房", 260, 70,
                    {DlgStatic("", 1323), DlgStatic("选择机房:"), DlgCombo(1015).Size(150, 0).SameRow(),
                     DlgDefButton(IDOK, "确定").InButtons(), DlgButton(IDCANCEL, "取消").InButtons()}));
    return true;
  }();
  (void)done;
}

CComboBox* Combo(CWnd* dlg, int id) {
  return static_cast<CComboBox*>(dlg->GetDlgItem(id));
}

}  // namespace

void SetPreImportServices(IPreImportServices* services) {
  s_services = services;
}

IPreImportServices* GetPreImportServices() {
  return s_services;
}

// ---- CPreFromFile ----

BEGIN_MESSAGE_MAP(CPreFromFile, CDialog)
ON_BN_CLICKED(1077, &CPreFromFile::OnBrowse)
ON_BN_CLICKED(1322, &CPreFromFile::OnCheck)
END_MESSAGE_MAP()

CPreFromFile::CPreFromFile(CPrecontractManager* mgr, IPreImportServices* services, CWnd* pParent)
    : CDialog((RegisterTemplates(), IDD_PRE_FROM_FILE), pParent), m_mgr(mgr), m_model(*mgr, *services) {}

BOOL CPreFromFile::OnInitDialog() {
  CDialog::OnInitDialog();
  CListCtrl::CreateInPlace(this, 1014, LVS_REPORT | LVS_SHOWSELALWAYS);
  m_list.SubclassDlgItem(1014, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int c = 0; c < 12; ++c)
    m_list.InsertColumn(c, PreImport::kColumns[c], LVCFMT_LEFT, kWidths[c]);
  m_mgr->LoadControlOptions();
  const DWORD mode = GetFrameHost()->GetSystemModeWord();
  const struct {
    int id, type;
    bool enabled;
    int preset;
  } options[] = {{1027, PRE_OPTION_INTERNET, CPreEditModel::InternetOptionsEnabled(mode), 4},
                 {1028, PRE_OPTION_PROGRAM, CPreEditModel::ProgramOptionsEnabled(mode), 0}};
  for (const auto& o : options) {
    CComboBox* c = Combo(this, o.id);
    for (const PRECTRLOPTION& opt : m_mgr->GetControlOptions())
      if (opt.type == o.type) {
        const int i = c->AddString(GbkFieldToUtf8(opt.name));
        c->SetItemData(i, static_cast<DWORD_PTR>(opt.id));
        if (opt.id == o.preset)
          c->SetCurSel(i);
      }
    c->EnableWindow(o.enabled);
  }
  CComboBox* end = Combo(this, 1192);
  end->SetItemData(end->AddString(""), 1);
  end->SetItemData(end->AddString("强制关机"), 4);
  end->SetItemData(end->AddString("强制重启"), 2);
  const int endMode = GetFrameHost()->ReadIniInt("OPTION", "PREENDMODE", 1);
  end->SetCurSel(endMode >= 0 && endMode < 3 ? endMode : 1);
  if (CCourseManager* courses = m_mgr->GetCourseManager())
    courses->LoadCourses();
  WriteButtons();
  return TRUE;
}

int CPreFromFile::DataOf(int id) {
  CComboBox* c = Combo(this, id);
  const int sel = c->IsWindowEnabled() ? c->GetCurSel() : -1;
  return sel >= 0 ? static_cast<int>(c->GetItemData(sel)) : 0;
}

void CPreFromFile::WriteRows() {
  m_list.DeleteAllItems();
  const std::vector<PREIMPORTLINE>& lines = m_model.Lines();
  for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
    m_list.InsertItem(r, lines[r].fields[0].c_str());
    for (int c = 1; c < 11; ++c)
      m_list.SetItemText(r, c, lines[r].fields[c].c_str());
    m_list.SetItemText(r, 11, m_model.Status(r).c_str());
  }
}

void CPreFromFile::WriteButtons() {
  GetDlgItem(1322)->EnableWindow(m_model.CanCheck());
  GetDlgItem(IDOK)->EnableWindow(m_model.CanImport());
}

void CPreFromFile::OnBrowse() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "文本文件 (*.txt;*.csv)|*.txt;*.csv|所有文件 (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK)
    return;
  ReadPath(ToNativePath(dlg.GetPathName()));
}

void CPreFromFile::ReadPath(const std::string& path) {
  SetDlgItemText(1076, path);
  m_model.ReadFile(path);
  WriteRows();
  WriteButtons();
}

void CPreFromFile::OnCheck() {
  m_model.Check();
  WriteRows();
  WriteButtons();
}

void CPreFromFile::OnOK() {
  PREIMPORTOPTIONS options;
  options.internetOption = DataOf(1027);
  options.programOption = DataOf(1028);
  CComboBox* end = Combo(this, 1192);
  if (end->GetCurSel() > 0)
    options.endFlags = static_cast<std::uint32_t>(end->GetItemData(end->GetCurSel()));
  m_model.Import(options);
  WriteButtons();
}

// ---- CPreClassSelDlg ----

BEGIN_MESSAGE_MAP(CPreClassSelDlg, CDialog)
ON_CBN_SELCHANGE(1186, &CPreClassSelDlg::OnGroup)
END_MESSAGE_MAP()

CPreClassSelDlg::CPreClassSelDlg(CPrecontractManager* mgr, std::string fileName, CWnd* pParent)
    : CDialog((RegisterTemplates(), IDD_PRE_CLASS_SEL), pParent), m_mgr(mgr), m_fileName(std::move(fileName)) {}

BOOL CPreClassSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1323, Say("预约文件里的班级  【%s】  在系统里不存在，请选择正确的班级", m_fileName));
  CComboBox* groups = Combo(this, 1186);
  for (const auto& g : m_mgr->GetContext()->ClassGroups(1))
    groups->SetItemData(groups->AddString(g.name), static_cast<DWORD_PTR>(g.id));
  groups->SetCurSel(0);
  OnGroup();
  return TRUE;
}

void CPreClassSelDlg::OnGroup() {
  CComboBox* groups = Combo(this, 1186);
  CComboBox* classes = Combo(this, 1187);
  classes->ResetContent();
  const int sel = groups->GetCurSel();
  if (sel < 0)
    return;
  for (const auto& c : m_mgr->GetContext()->ClassesOfGroup(static_cast<int>(groups->GetItemData(sel)), 1))
    classes->AddString(c.name);
  classes->SetCurSel(0);
}

void CPreClassSelDlg::OnOK() {
  CComboBox* classes = Combo(this, 1187);
  if (classes->GetCurSel() < 0)
    return;
  const std::string chosen = classes->GetLBText(classes->GetCurSel());
  if (!m_mgr->GetUi()->Ask(Say("请确认是否将文件中的班级【%s】替换为【%s】?", m_fileName, chosen)))
    return;
  m_chosen = chosen;
  CDialog::OnOK();
}

void CPreClassSelDlg::OnCancel() {
  if (m_mgr->GetUi()->Ask("要终止数据校验吗？"))
    CDialog::OnCancel();
}

// ---- CPreRoomSelDlg ----

CPreRoomSelDlg::CPreRoomSelDlg(CPrecontractManager* mgr, std::string fileName, CWnd* pParent)
    : CDialog((RegisterTemplates(), IDD_PRE_ROOM_SEL), pParent), m_mgr(mgr), m_fileName(std::move(fileName)) {}

BOOL CPreRoomSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1323, Say("预约文件里的机房  【%s】  在系统里不存在，请选择正确的机房", m_fileName));
  CComboBox* rooms = Combo(this, 1015);
  for (const PREROOM& r : m_mgr->GetContext()->Rooms())
    rooms->AddString(r.name);
  rooms->SetCurSel(0);
  return TRUE;
}

void CPreRoomSelDlg::OnOK() {
  CComboBox* rooms = Combo(this, 1015);
  if (rooms->GetCurSel() < 0)
    return;
  const std::string chosen = rooms->GetLBText(rooms->GetCurSel());
  if (!m_mgr->GetUi()->Ask(Say("请确认是否将文件中的机房【%s】替换为【%s】?", m_fileName, chosen)))
    return;
  m_chosen = chosen;
  CDialog::OnOK();
}
