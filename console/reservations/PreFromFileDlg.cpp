/*
 * Shows the import model in a dialog and passes the user's actions on to it. The constructor
 * registers the templates before the base class receives the dialog id, and it dereferences both
 * the manager and the services, so neither may be null. Browsing, checking and importing each call
 * the model and then refresh the buttons from its flags, so the order of the steps is decided by
 * the model alone.
 */
#include "console/reservations/PreFromFileDlg.h"

#include "console/core/FrameHost.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"

#include <string>

using pre_from_file_dialogs::Combo;
using pre_from_file_dialogs::RegisterTemplates;

namespace {

// Null until SetPreImportServices is called; the pointer is only kept here and never deleted.
IPreImportServices* s_services = nullptr;

constexpr int kWidths[12] = {100, 140, 140, 50, 50, 50, 50, 60, 60, 110, 120, 60};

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
  // The list has to exist under id 1014 before m_list can attach to it.
  CListCtrl::CreateInPlace(this, 1014, LVS_REPORT | LVS_SHOWSELALWAYS);
  m_list.SubclassDlgItem(1014, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int c = 0; c < 12; ++c)
    m_list.InsertColumn(c, PreImport::kColumns[c], LVCFMT_LEFT, kWidths[c]);
  // The options must be loaded before the loop below fills the combos from them.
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
        // A preset that matches no option id selects nothing, and DataOf then returns 0.
        if (opt.id == o.preset)
          c->SetCurSel(i);
      }
    c->EnableWindow(o.enabled);
  }
  CComboBox* end = Combo(this, 1192);
  end->SetItemData(end->AddString(""), 1);
  end->SetItemData(end->AddString("强制关机"), 4);
  end->SetItemData(end->AddString("强制重启"), 2);
  // The ini value is used as a combo index; anything outside 0 to 2 falls back to 1, forced
  // shutdown.
  const int endMode = GetFrameHost()->ReadIniInt("OPTION", "PREENDMODE", 1);
  end->SetCurSel(endMode >= 0 && endMode < 3 ? endMode : 1);
  if (CCourseManager* courses = m_mgr->GetCourseManager())
    courses->LoadCourses();
  WriteButtons();
  return TRUE;
}

int CPreFromFile::DataOf(int id) {
  CComboBox* c = Combo(this, id);
  // A disabled combo counts as having no selection, so a preset made in OnInitDialog is not sent
  // when the system mode switches that option off.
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
    // Columns 0 to 10 show the line's fields; the last one comes from the model's check state.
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

// The result of ReadFile is not needed: the rows are rewritten from the model, which holds the old
// lines if the file could not be opened and the new state otherwise.
void CPreFromFile::ReadPath(const std::string& path) {
  SetDlgItemText(1076, path);
  m_model.ReadFile(path);
  WriteRows();
  WriteButtons();
}

void CPreFromFile::OnCheck() {
  m_model.Check();
  // Rewritten after a failed check too, since names may have been replaced and some lines marked
  // as checked by then.
  WriteRows();
  WriteButtons();
}

// The base class is not called, so the dialog stays open after the import and the user leaves it
// with the exit button.
void CPreFromFile::OnOK() {
  PREIMPORTOPTIONS options;
  options.internetOption = DataOf(1027);
  options.programOption = DataOf(1028);
  CComboBox* end = Combo(this, 1192);
  // The first entry adds no flag, so its item data of 1 is never sent; the third entry sends 2.
  if (end->GetCurSel() > 0)
    options.endFlags = static_cast<std::uint32_t>(end->GetItemData(end->GetCurSel()));
  m_model.Import(options);
  WriteButtons();
}
