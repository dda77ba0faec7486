/*
 * Imports course-class membership from a file. LoadFile parses the chosen file into m_file and
 * previews its rows, and OnOK hands that same parsed data to RunCourseImport. The result stays in
 * m_result for the caller, with m_ran telling whether a run took place.
 */
#include "console/users/ExportLogicUser.h"

#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/UserErrInfo.h"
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

using namespace import_dialogs;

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

// Returns FALSE when the file cannot be read, and then the earlier m_file and its preview stay as
// they were. After a successful read the new parse replaces both, and refused lines are shown
// after the good rows are listed.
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
  // Without rows or a user object the button does nothing and the dialog stays open.
  if (m_file.rows.empty() || !m_pUser)
    return;
  // The dialog result is fixed as IDOK before the import runs, so IDOK does not mean that every
  // row succeeded; m_result.errors tells that.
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
