/*
 * Shows and changes the name and note of a class or class group. The record type given to the
 * constructor picks the template, and later the texts and whether the parent group is shown. OnOK
 * sends the change through CRookUser and closes only when it was accepted.
 */
#include "console/users/UserClassProp.h"

#include "COMMON/KelError.h"
#include "console/users/ClassDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

using namespace class_dialogs;

CUserClassProp::CUserClassProp(CRookUser* pUser, const USERCLASS& rec, CWnd* pParent)
    : CDialog(rec.type == USERCLASS_GROUP ? IDD_GROUP_PROP : IDD_CLASS_PROP, pParent), m_pUser(pUser), m_rec(rec) {}

BOOL CUserClassProp::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GbkFieldToUtf8(m_rec.name) + " 的属性");
  SetDlgItemText(IDC_TEXT_1157, GbkFieldToUtf8(m_rec.name));
  SetDlgItemText(IDC_CLASS_NOTE, GbkFieldToUtf8(m_rec.note));
  if (m_rec.type == USERCLASS_CLASS && m_pUser)
    SetDlgItemText(IDC_CLASS_GROUP_NAME, m_pUser->ClassNameText(m_rec.parentId, USERCLASS_GROUP));
  return TRUE;
}

void CUserClassProp::OnOK() {
  const std::string name = GetDlgItemText(IDC_TEXT_1157);
  if (name.empty()) {
    Say(this, m_rec.type == USERCLASS_GROUP ? "班级组名不正确" : "班级名不正确");
    return;
  }
  // Works on a copy, so a refused change leaves m_rec as it was. Id, parent, kind and type go back
  // unchanged with the new name and note.
  USERCLASS rec = m_rec;
  CopyToGbkField(rec.name, name);
  CopyToGbkField(rec.note, GetDlgItemText(IDC_CLASS_NOTE));
  const DWORD status = m_pUser ? m_pUser->ModifyClass(rec) : KELERR_NO_REPLY;
  if (status != 0) {
    Say(this, ModifyErrorText(status));
    return;
  }
  EndDialog(IDOK);
}
