#include "console/users/ImportDialogs.h"

#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace {

void Say(CWnd* wnd, const std::string& text) {
  wnd->MessageBox(text, "", MB_OK | MB_ICONINFORMATION);
}

void DefaultLauncher(const std::string& path) {
  const char* sandbox = std::getenv("ROOK_SANDBOX");
  if (sandbox && *sandbox && std::string(sandbox) != "0")
    return;
  // Started and left to itself: xdg-open ends at once and hands over.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", path.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0)
    waitpid(pid, nullptr, 0);
}

std::function<void(const std::string&)>& Launcher() {
  static std::function<void(const std::string&)> launcher = DefaultLauncher;
  return launcher;
}

// Writes a sample file beside the program and opens it; nothing when it cannot be written.
void WriteSample(const char* name, const std::string& bytes) {
  CWaitCursor wait;
  const std::string path = GetProgramDirectory() + name;
  if (ReplaceFileContents(path, bytes) && Launcher())
    Launcher()(path);
}

CListCtrl* ListOf(CDialog& dlg) {
  return static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_IMPORT_LIST));
}

void SetColumns(CListCtrl* list, const std::vector<std::pair<const char*, int>>& columns) {
  int i = 0;
  for (const auto& [title, width] : columns)
    list->InsertColumn(i++, title, LVCFMT_LEFT, width);
}

template <class Row, class Cells>
void FillRows(CListCtrl* list, const std::vector<Row>& rows, Cells cells) {
  list->DeleteAllItems();
  int index = 0;
  for (const Row& r : rows) {
    const std::vector<std::string> texts = cells(r);
    const int at = list->InsertItem(index++, texts.empty() ? "" : texts[0].c_str());
    for (std::size_t c = 1; c < texts.size(); ++c)
      list->SetItemText(at, static_cast<int>(c), texts[c]);
  }
}

// The path chosen in an open-file dialog; empty when cancelled.
std::string ChooseFile(CWnd* parent) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, parent);
  return dlg.DoModal() == IDOK ? dlg.GetPathName() : std::string();
}

// Reads a file for a dialog; the refused lines are listed at once.
bool ReadForDialog(CDialog& dlg, const std::string& path, ImportText* text) {
  if (!ReadImportFile(path, text)) {
    Say(&dlg, "无法读取文件" + path);
    return false;
  }
  dlg.SetDlgItemText(IDC_IMPORT_PATH, path);
  return true;
}

void ShowRefusals(CWnd* parent, const std::vector<ImportRefusal>& refusals) {
  if (refusals.empty())
    return;
  CUserErrInfo info("以下行不能导入:", "usererr", RefusalText(refusals), parent);
  info.DoModal();
}

ImportProgress WaitProgress() {
  return [](const std::string& text, int done, int total) {
    char count[48];
    std::snprintf(count, sizeof count, " (%d/%d)", done, total);
    GetFrameHost()->ShowWaitWindow(text + count);
  };
}

}  // namespace

void SetImportFileLauncher(std::function<void(const std::string& path)> launcher) {
  Launcher() = launcher ? std::move(launcher) : DefaultLauncher;
}

// ---- CUserErrInfo ----

CUserErrInfo::CUserErrInfo(std::string title, std::string fileName, std::string content, CWnd* pParent)
    : CDialog(IDD_USER_ERR_INFO, pParent),
      m_title(std::move(title)),
      m_fileName(std::move(fileName)),
      m_content(std::move(content)) {}

BOOL CUserErrInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_title);
  SetDlgItemText(IDC_ERR_TITLE, m_title);
  SetDlgItemText(IDC_ERR_TEXT, m_content);
  return TRUE;
}

void CUserErrInfo::OnOK() {
  CFileDialog dlg(FALSE, "csv", m_fileName.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV文件 (*.csv)|*.csv||",
                  this);
  if (dlg.DoModal() != IDOK)
    return;
  if (!ReplaceFileContents(dlg.GetPathName(), Utf8ToGbk(m_content)))
    MessageBox("保存文件出错!", "", MB_OK | MB_ICONERROR);
}

// ---- CAccFromFile ----

BEGIN_MESSAGE_MAP(CAccFromFile, CDialog)
ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CAccFromFile::OnBrowse)
ON_BN_CLICKED(IDC_SAMPLE_1, &CAccFromFile::OnSample1)
ON_BN_CLICKED(IDC_SAMPLE_2, &CAccFromFile::OnSample2)
ON_CBN_SELCHANGE(IDC_FEE_CLASS, &CAccFromFile::OnFeeChange)
END_MESSAGE_MAP()

CAccFromFile::CAccFromFile(CRookUser* pUser, CFeeManager* pFee, CWnd* pParent)
    : CDialog(IDD_ACC_FROM_FILE, pParent), m_pUser(pUser), m_pFee(pFee) {}

BOOL CAccFromFile::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_IMPORT_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  SetColumns(ListOf(*this), {{"班 级 组 ", 100},
                             {" 班 级(原始班)", 100},
                             {" 学    号", 100},
                             {"  姓    名", 100},
                             {" 卡  号", 100},
                             {" 密  码", 100},
                             {" 余   额", 100},
                             {" 机  时", 100},
                             {"性  别", 60}});
  auto* fee = static_cast<CComboBox*>(GetDlgItem(IDC_FEE_CLASS));
  auto* holiday = static_cast<CComboBox*>(GetDlgItem(IDC_HOLIDAY_FEE));
  if (m_pFee) {
    for (const FEECLASS& f : m_pFee->Classes()) {
      const std::string name = GbkFieldToUtf8(f.name);
      fee->SetItemData(fee->AddString(name), static_cast<DWORD_PTR>(f.id));
      holiday->SetItemData(holiday->AddString(name), static_cast<DWORD_PTR>(f.id));
    }
  }
  if (fee->GetCount() == 0) {
    Say(this, "没有收费类别，不能创建用户");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  fee->SetCurSel(0);
  holiday->SetCurSel(0);
  CheckRadioButton(IDC_PW_NUMBER, IDC_PW_FILE, IDC_PW_NUMBER);
  GetDlgItem(IDC_PW_FILE)->EnableWindow(FALSE);
  return TRUE;
}

void CAccFromFile::OnFeeChange() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_FEE_CLASS))->GetCurSel();
  static_cast<CComboBox*>(GetDlgItem(IDC_HOLIDAY_FEE))->SetCurSel(sel);
}

void CAccFromFile::OnBrowse() {
  const std::string path = ChooseFile(this);
  if (!path.empty())
    LoadFile(path);
}

BOOL CAccFromFile::LoadFile(const std::string& path) {
  ImportText text;
  if (!ReadForDialog(*this, path, &text))
    return FALSE;
  CFrameHost* host = GetFrameHost();
  m_file = ParseAccountImport(text, host->ReadIniInt("OPTION", "MAXMONEY", 10000),
                              host->ReadIniInt("OPTION", "MINMONEY", 0));
  FillRows(ListOf(*this), m_file.rows, [](const AccountImportRow& r) {
    return std::vector<std::string>(std::begin(r.fields), std::end(r.fields));
  });
  GetDlgItem(IDC_PW_FILE)->EnableWindow(!m_file.rows.empty() && !m_file.rows[0].fields[5].empty() ? TRUE : FALSE);
  if (IsDlgButtonChecked(IDC_PW_FILE) && !GetDlgItem(IDC_PW_FILE)->IsWindowEnabled())
    CheckRadioButton(IDC_PW_NUMBER, IDC_PW_FILE, IDC_PW_NUMBER);
  ShowRefusals(this, m_file.refusals);
  return TRUE;
}

void CAccFromFile::OnSample1() {
  WriteSample(SampleAccountFileName(1), SampleAccountFile(1));
}
void CAccFromFile::OnSample2() {
  WriteSample(SampleAccountFileName(2), SampleAccountFile(2));
}

void CAccFromFile::OnOK() {
  if (m_file.rows.empty() || !m_pUser)
    return;
  AccountImportOptions options;
  options.mode = IsDlgButtonChecked(IDC_PW_NUMBER)   ? 0
                 : IsDlgButtonChecked(IDC_PW_RANDOM) ? 1
                 : IsDlgButtonChecked(IDC_PW_FILE)   ? 2
                                                     : 3;
  if (options.mode == 2)
    options.digested = MessageBox("文件中的密码为旧版本的加密密码吗？", "确定", MB_YESNO | MB_ICONQUESTION) == IDYES;
  if (MessageBox(AccountImportQuestion(options.mode), "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  auto* fee = static_cast<CComboBox*>(GetDlgItem(IDC_FEE_CLASS));
  auto* holiday = static_cast<CComboBox*>(GetDlgItem(IDC_HOLIDAY_FEE));
  options.feeClassId = static_cast<int>(fee->GetItemData(fee->GetCurSel()));
  options.holidayFeeClassId = static_cast<int>(holiday->GetItemData(holiday->GetCurSel()));
  EndDialog(IDOK);
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在创建用户...");
  m_result = RunAccountImport(*m_pUser, m_file, options, WaitProgress());
  host->HideWaitWindow();
  m_ran = true;
  if (m_result.errors.empty()) {
    Say(this, "导入帐户成功 ");
  } else {
    CUserErrInfo info("导入以下帐户时出错:", "usererr", m_result.errors, this);
    info.DoModal();
  }
  if (options.mode == 1 && m_result.created > 0) {
    CUserErrInfo info("用户名和密码对照表:", "userwd", m_result.passwords, this);
    info.DoModal();
  }
}

// ---- CUserJSFromFile ----

BEGIN_MESSAGE_MAP(CUserJSFromFile, CDialog)
ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CUserJSFromFile::OnBrowse)
END_MESSAGE_MAP()

CUserJSFromFile::CUserJSFromFile(CRookUser* pUser, int mode, CWnd* pParent)
    : CDialog(IDD_USER_JS_FROM_FILE, pParent), m_pUser(pUser), m_mode(mode) {}

BOOL CUserJSFromFile::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_IMPORT_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  const ValueImportMode& mode = ValueImportModeOf(m_mode);
  SetWindowText(mode.caption);
  std::vector<std::pair<const char*, int>> columns = {{"学号/卡号", 100}, {"姓    名", 100}, {mode.heading, 100}};
  if (m_mode == 3) {
    columns.push_back({"机时类别编号", 100});
    columns.push_back({"有效期(天)", 100});
  }
  SetColumns(ListOf(*this), columns);
  return TRUE;
}

void CUserJSFromFile::OnBrowse() {
  const std::string path = ChooseFile(this);
  if (!path.empty())
    LoadFile(path);
}

BOOL CUserJSFromFile::LoadFile(const std::string& path) {
  ImportText text;
  if (!ReadForDialog(*this, path, &text))
    return FALSE;
  m_file = ParseValueImport(text, m_mode);
  const bool three = m_mode == 3;
  FillRows(ListOf(*this), m_file.rows, [three](const ValueImportRow& r) {
    std::vector<std::string> cells = {r.key, r.name, r.value};
    if (three) {
      cells.push_back(std::to_string(r.kindNumber));
      cells.push_back(std::to_string(r.days));
    }
    return cells;
  });
  ShowRefusals(this, m_file.refusals);
  return TRUE;
}

void CUserJSFromFile::OnOK() {
  if (m_file.rows.empty() || !m_pUser)
    return;
  const std::string word = ValueImportModeOf(m_mode).word;
  const bool byCard = IsDlgButtonChecked(IDC_BY_CARD) != 0;
  if (MessageBox((byCard ? "确定要使用卡号导入" : "确定要使用学号导入") + word + "吗？", "",
                 MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  if (MessageBox("确定开始导入列表中的所有" + word + "吗？", "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在导入" + word + "...");
  m_result = RunValueImport(*m_pUser, m_file, m_mode, byCard, WaitProgress());
  host->HideWaitWindow();
  m_ran = true;
  if (m_result.errors.empty()) {
    Say(this, "处理" + word + "成功");
  } else {
    CUserErrInfo info("处理以下" + word + "时出错:", "jserr", m_result.errors, this);
    info.DoModal();
  }
  EndDialog(IDOK);
}

// ---- CExportLogicUser ----

BEGIN_MESSAGE_MAP(CExportLogicUser, CDialog)
ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CExportLogicUser::OnBrowse)
ON_BN_CLICKED(IDC_SAMPLE_1, &CExportLogicUser::OnSample)
END_MESSAGE_MAP()

CExportLogicUser::CExportLogicUser(CRookUser* pUser, CWnd* pParent)
    : CDialog(IDD_EXPORT_LOGIC, pParent), m_pUser(pUser) {}

BOOL CExportLogicUser::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_IMPORT_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  SetColumns(ListOf(*this), {{"班 级 组 ", 100}, {" 班 级(逻辑班)", 100}, {" 学    号", 100}});
  return TRUE;
}

void CExportLogicUser::OnBrowse() {
  const std::string path = ChooseFile(this);
  if (!path.empty())
    LoadFile(path);
}

BOOL CExportLogicUser::LoadFile(const std::string& path) {
  ImportText text;
  if (!ReadForDialog(*this, path, &text))
    return FALSE;
  m_file = ParseCourseImport(text);
  FillRows(ListOf(*this), m_file.rows, [](const CourseImportRow& r) {
    return std::vector<std::string>{r.group, r.courseClass, r.number};
  });
  ShowRefusals(this, m_file.refusals);
  return TRUE;
}

void CExportLogicUser::OnSample() {
  WriteSample(kSampleCourseFileName, SampleCourseFile());
}

void CExportLogicUser::OnOK() {
  if (m_file.rows.empty() || !m_pUser)
    return;
  EndDialog(IDOK);
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在导入...");
  m_result = RunCourseImport(*m_pUser, m_file, WaitProgress());
  host->HideWaitWindow();
  m_ran = true;
  if (m_result.errors.empty()) {
    Say(this, "导入帐户成功");
  } else {
    CUserErrInfo info("", "", m_result.errors, this);
    info.DoModal();
  }
}
