/*
 * Shows a result text under a given title and lets the user save it as a CSV file. The text comes
 * complete from the caller, and OnInitDialog only displays it. OnOK saves and never ends the
 * dialog, so the text stays on screen afterwards.
 */
#include "console/users/UserErrInfo.h"

#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogSupport.h"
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

using namespace import_dialogs;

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
  // Cancelling the file dialog returns to the text without a message.
  if (dlg.DoModal() != IDOK)
    return;
  // Writes m_content rather than the text of the control, converted from UTF-8 to GBK.
  if (!ReplaceFileContents(dlg.GetPathName(), Utf8ToGbk(m_content)))
    MessageBox("保存文件出错!", "", MB_OK | MB_ICONERROR);
}
