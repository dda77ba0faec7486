/*
 * Imports per-user values from a text file in one of the modes that ValueImportModeOf describes.
 * Browsing leads to LoadFile, which parses the file into m_file, lists its rows and shows the
 * refused ones. OnOK asks twice, runs the import on the parsed rows and reports the errors. m_mode
 * must be the same for parsing, columns and import, so it is set once in the constructor.
 */
#include "console/users/UserJSFromFile.h"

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

BEGIN_MESSAGE_MAP(CUserJSFromFile, CDialog)
ON_BN_CLICKED(IDC_IMPORT_BROWSE, &CUserJSFromFile::OnBrowse)
END_MESSAGE_MAP()

CUserJSFromFile::CUserJSFromFile(CRookUser* pUser, int mode, CWnd* pParent)
    : CDialog(IDD_USER_JS_FROM_FILE, pParent), m_pUser(pUser), m_mode(mode) {}

BOOL CUserJSFromFile::OnInitDialog() {
  // The list must exist before ListOf fetches it for the columns below.
  CListCtrl::CreateInPlace(this, IDC_IMPORT_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  const ValueImportMode& mode = ValueImportModeOf(m_mode);
  SetWindowText(mode.caption);
  std::vector<std::pair<const char*, int>> columns = {{"学号/卡号", 100}, {"姓    名", 100}, {mode.heading, 100}};
  // These two columns match the two extra cells LoadFile adds in mode 3; change both places
  // together.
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
  // A failed read returns before m_file is touched, so the rows loaded earlier stay listed and can
  // still be imported.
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
  // Refusals do not block the import: the accepted rows are already in m_file and OnOK works on
  // those.
  ShowRefusals(this, m_file.refusals);
  return TRUE;
}

void CUserJSFromFile::OnOK() {
  // With no rows or no manager, OK does nothing and the dialog stays open.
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
  // The wait window goes away before any result box is shown.
  host->HideWaitWindow();
  m_ran = true;
  if (m_result.errors.empty()) {
    Say(this, "处理" + word + "成功");
  } else {
    CUserErrInfo info("处理以下" + word + "时出错:", "jserr", m_result.errors, this);
    info.DoModal();
  }
  // Closes with IDOK even when some rows failed; the caller finds the errors in m_result.
  EndDialog(IDOK);
}
