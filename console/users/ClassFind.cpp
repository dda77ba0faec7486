#include "console/users/ClassFind.h"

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

CClassFind::CClassFind(CWnd* pParent) : CDialog(IDD_CLASS_FIND, pParent) {}

void CClassFind::OnOK() {
  m_name = GetDlgItemText(IDC_CLASS_NAME);
  EndDialog(IDOK);
}
