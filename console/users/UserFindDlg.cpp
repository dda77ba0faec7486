/*
 * Looks up one user account by logon name, card number, true name or ID number and hands it back
 * in m_found. OnInitDialog fills the combo whose index OnOK later reads as the kind of search. A
 * true-name search first becomes a logon name, with CUserSelect deciding among several matches, so
 * each path ends in a single-record lookup. m_found counts only when the dialog closed with IDOK.
 */
#include "console/users/UserFindDlg.h"

#include "console/users/AccountDialogSupport.h"
#include "console/users/KelIdent.h"
#include "console/users/KindManager.h"
#include "console/users/RookUser.h"
#include "console/users/UserSelect.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxNotify.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>

using namespace account_dialogs;

CUserFindDlg::CUserFindDlg(CRookUser* pUser, int mode, CWnd* pParent)
    : CDialog(IDD_USER_FIND, pParent), m_pUser(pUser), m_mode(mode) {}

BOOL CUserFindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  // The order is part of the logic: OnOK tests the index, 1 for card number, 2 for true name, 3
  // for ID number, and treats any other as logon name.
  for (const char* kind : {"用户名", "卡号", "真实姓名", "证件号"})
    combo->AddString(kind);
  // Mode 1 opens on true name (index 2), any other mode on logon name.
  combo->SetCurSel(m_mode == 1 ? 2 : 0);
  GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
  // FALSE keeps the focus just put on the key field; TRUE would let the dialog manager move it to
  // the first control.
  return FALSE;
}

void CUserFindDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  int kind = combo->GetCurSel();
  std::string key = Trimmed(GetDlgItemText(IDC_FIND_KEY));
  if (key.empty()) {
    Say("请输入用户名");
    GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
    return;
  }
  if (kind == 2) {
    std::vector<USERACCOUNT> found;
    m_pUser->FindUsersByTrueName(key, &found, false, 0);
    // Users of classes the administrator may not see are not offered.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [this](const USERACCOUNT& u) { return !m_pUser->IsClassVisible(u.classId); }),
                found.end());
    if (found.empty()) {
      Say("该用户不存在");
      return;
    }
    // From here the search goes on as one by logon name, so the full record is fetched the same
    // way as for a typed name.
    kind = 0;
    key = GbkFieldToUtf8(found.front().logonName);
    if (found.size() > 1) {
      CUserSelect select(*m_pUser, found, this);
      if (select.DoModal() == IDOK)
        key = select.m_logonName;
    }
  }
  DWORD result = 0;
  if (kind == 1)
    result = m_pUser->GetUserByCardNo(key, &m_found);
  else if (kind == 3)
    result = m_pUser->GetUserByIdNumber(key, &m_found);
  else
    result = m_pUser->GetUserByLogonName(key, &m_found);
  // The class check is repeated because the other three kinds have not been filtered yet. A hidden
  // user gets the same text as a missing one.
  if (result != 1 || !m_pUser->IsClassVisible(m_found.classId)) {
    Say("该用户不存在");
    GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
    return;
  }
  EndDialog(IDOK);
}
