/*
 * Creates class groups one after another without closing. OnCreate builds a record from the name
 * and note fields, sends it through CRookUser::CreateClass and, on success, counts it in m_created
 * and clears the fields for the next one. OnNameChange keeps the create button in step with the
 * name field.
 */
#include "console/users/UserGroupCreate.h"

#include "COMMON/KelError.h"
#include "console/users/ClassDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

using namespace class_dialogs;

BEGIN_MESSAGE_MAP(CUserGroupCreate, CDialog)
ON_BN_CLICKED(IDC_CLASS_CREATE, &CUserGroupCreate::OnCreate)
ON_EN_CHANGE(IDC_TEXT_1157, &CUserGroupCreate::OnNameChange)
END_MESSAGE_MAP()

CUserGroupCreate::CUserGroupCreate(CRookUser* pUser, int kindBits, CWnd* pParent)
    : CDialog(IDD_GROUP_CREATE, pParent), m_pUser(pUser), m_kind(kindBits) {}

BOOL CUserGroupCreate::OnInitDialog() {
  CDialog::OnInitDialog();
  // The button starts enabled although no name is typed yet, so OnCreate has to check for an empty
  // name itself.
  GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(TRUE);
  return TRUE;
}

void CUserGroupCreate::OnNameChange() {
  GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(GetDlgItemText(IDC_TEXT_1157).empty() ? FALSE : TRUE);
}

void CUserGroupCreate::OnCreate() {
  const std::string name = GetDlgItemText(IDC_TEXT_1157);
  if (name.empty()) {
    Say(this, "班级组名称不能为空");
  } else {
    // Zeroed first, so the fields not set below go out as zero.
    USERCLASS rec{};
    rec.kind = m_kind;
    rec.type = USERCLASS_GROUP;
    CopyToGbkField(rec.name, name);
    CopyToGbkField(rec.note, GetDlgItemText(IDC_CLASS_NOTE));
    // Without a manager the attempt is treated like a request that got no reply.
    const DWORD status = m_pUser ? m_pUser->CreateClass(&rec) : KELERR_NO_REPLY;
    if (status == 0) {
      ++m_created;
      SetDlgItemText(IDC_TEXT_1157, "");
      SetDlgItemText(IDC_CLASS_NOTE, "");
      GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(FALSE);
    } else {
      // The typed texts stay in place after a failure, so the user can correct them and try again.
      Say(this, CreateFailure(rec, status));
    }
  }
  GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
}
