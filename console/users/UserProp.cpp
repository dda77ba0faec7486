/*
 * Changes the logon name of one account as a change of card. OnOK sends the account's id with the
 * new name to CRookUser::ChangeCard and turns the returned status into the dialog's result.
 */
#include "console/users/UserProp.h"

#include "COMMON/KelError.h"
#include "console/users/ClassDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

using namespace class_dialogs;

CUserProp::CUserProp(CRookUser* pUser, const USERACCOUNT& user, CWnd* pParent)
    : CDialog(IDD_USER_PROP, pParent), m_pUser(pUser), m_user(user) {}

BOOL CUserProp::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText("用户" + GbkFieldToUtf8(m_user.logonName) + "换卡");
  return TRUE;
}

void CUserProp::OnOK() {
  const std::string name = GetDlgItemText(IDC_NEW_LOGON);
  // An empty logon name is no name to log on with.
  if (name.empty()) {
    Say(this, "新用户名不能为空");
    return;
  }
  std::string problem;
  const DWORD status = m_pUser ? m_pUser->ChangeCard(m_user.id, name, &problem) : KELERR_NO_REPLY;
  // A non-zero status means failure. With status 0 a problem text is shown as well, but the change
  // still counts and the dialog ends with IDOK.
  if (status != 0)
    Say(this, GetErrorText(static_cast<LONG>(status)));
  else if (!problem.empty())
    Say(this, problem);
  EndDialog(status == 0 ? IDOK : IDCANCEL);
}
