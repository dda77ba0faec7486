/*
 * Reads a logon name from its edit and ends with IDOK only when the trimmed text is not empty.
 */
#include "console/users/CurUserFind.h"

#include "console/users/AccountDialogSupport.h"
#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxNotify.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>

using namespace account_dialogs;

CCurUserFind::CCurUserFind(CWnd* pParent) : CDialog(IDD_CUR_USER_FIND, pParent) {}

void CCurUserFind::OnOK() {
  // m_name is overwritten even when the entry is then refused, so it is meaningful only after
  // IDOK.
  m_name = Trimmed(GetDlgItemText(IDC_FIND_KEY));
  if (m_name.empty()) {
    Say("请输入用户名");
    GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
    return;
  }
  EndDialog(IDOK);
}
