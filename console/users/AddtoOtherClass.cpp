#include "console/users/AddtoOtherClass.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/FeeManager.h"
#include "console/users/RookUser.h"
#include "console/users/SettingDialogSupport.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

using namespace setting_dialogs;

BEGIN_MESSAGE_MAP(CAddtoOtherClass, CDialog)
ON_CBN_SELCHANGE(IDC_SET_GROUP, &CAddtoOtherClass::OnGroupChange)
END_MESSAGE_MAP()

CAddtoOtherClass::CAddtoOtherClass(CRookUser* pUser, std::vector<int> ids, int currentClass, CWnd* pParent)
    : CDialog(IDD_ADD_TO_OTHER, pParent), m_pUser(pUser), m_ids(std::move(ids)), m_currentClass(currentClass) {}

BOOL CAddtoOtherClass::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SET_USERS));
  for (int id : m_ids)
    if (const USERACCOUNT* u = m_pUser ? m_pUser->FindUser(id) : nullptr)
      list->AddString(GbkFieldToUtf8(u->logonName));
  FillGroups(Combo(*this, IDC_SET_GROUP), m_pUser, CLASSKIND_COURSE, m_pUser ? m_pUser->GetCurrentGroupId() : 0);
  OnGroupChange();
  return TRUE;
}

void CAddtoOtherClass::OnGroupChange() {
  FillClasses(Combo(*this, IDC_SET_CLASS), m_pUser, Data(*this, IDC_SET_GROUP),
              CLASSKIND_ADMINISTRATIVE | CLASSKIND_COURSE);
}

void CAddtoOtherClass::OnOK() {
  const int target = Data(*this, IDC_SET_CLASS);
  if (target == m_currentClass) {
    MessageBox("用户已属于所选班级", "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (target <= 0) {
    MessageBox("请选择一个目标班级", "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("处理中...");
  std::string failures;
  for (int id : m_ids) {
    const USERACCOUNT* u = m_pUser->FindUser(id);
    if (!u)
      continue;
    const std::string logon = GbkFieldToUtf8(u->logonName);
    host->ShowWaitWindow("正在处理帐户" + logon);
    const DWORD status = m_pUser->AddUserToOtherClass(id, target, 1);
    if (status == 0)
      ++m_added;
    else
      failures += logon + ",该用户信息" + GetErrorText(static_cast<LONG>(status)) + "\r\n";
  }
  host->HideWaitWindow();
  // Every refused user in one list, the others added.
  if (!failures.empty()) {
    CDialog::EndDialog(IDOK);
    MessageBox("以下用户未能加入所选班级:\n" + failures, "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  EndDialog(IDOK);
}
