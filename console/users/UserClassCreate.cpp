/*
 * Creates classes in a chosen class group, one after another without closing. OnInitDialog offers
 * the groups that fit the kind bits, OnNameChange enables the create button while a name is
 * present, and OnCreate sends the record. After a success the fields are emptied for the next
 * class, and m_created keeps the count.
 */
#include "console/users/UserClassCreate.h"

#include "COMMON/KelError.h"
#include "console/users/ClassDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

using namespace class_dialogs;

BEGIN_MESSAGE_MAP(CUserClassCreate, CDialog)
ON_BN_CLICKED(IDC_CLASS_CREATE, &CUserClassCreate::OnCreate)
ON_EN_CHANGE(IDC_CLASS_NAME_NEW, &CUserClassCreate::OnNameChange)
END_MESSAGE_MAP()

CUserClassCreate::CUserClassCreate(CRookUser* pUser, int kindBits, int groupId, CWnd* pParent)
    : CDialog(IDD_CLASS_CREATE, pParent), m_pUser(pUser), m_kind(kindBits), m_groupId(groupId) {}

BOOL CUserClassCreate::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS_GROUP));
  if (m_pUser) {
    for (const USERCLASS& c : m_pUser->Classes()) {
      // One shared bit is enough: with m_kind 3, groups of kind 1 and of kind 2 are both offered.
      if (c.type != USERCLASS_GROUP || !(c.kind & m_kind))
        continue;
      const int i = combo->AddString(GbkFieldToUtf8(c.name));
      combo->SetItemData(i, static_cast<DWORD_PTR>(c.id));
      if (c.id == m_groupId)
        combo->SetCurSel(i);
    }
  }
  // Falls back to the first group when the requested one is not in the list.
  if (combo->GetCurSel() < 0 && combo->GetCount() > 0)
    combo->SetCurSel(0);
  GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(FALSE);
  return TRUE;
}

void CUserClassCreate::OnNameChange() {
  GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(GetDlgItemText(IDC_CLASS_NAME_NEW).empty() ? FALSE : TRUE);
}

void CUserClassCreate::OnCreate() {
  const std::string name = GetDlgItemText(IDC_CLASS_NAME_NEW);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS_GROUP));
  // The comparison ignores case, so "Public" is refused as well.
  if (GbkCompareNoCase(Utf8ToGbk(name), "public") == 0) {
    Say(this, "班级名不能使用public");
  } else if (!name.empty() && combo->GetCurSel() >= 0) {
    USERCLASS rec{};
    rec.parentId = static_cast<std::int32_t>(combo->GetItemData(combo->GetCurSel()));
    // The new class takes all the dialog's kind bits, not those of the chosen group.
    rec.kind = m_kind;
    rec.type = USERCLASS_CLASS;
    CopyToGbkField(rec.name, name);
    CopyToGbkField(rec.note, GetDlgItemText(IDC_CLASS_NOTE));
    const DWORD status = m_pUser ? m_pUser->CreateClass(&rec) : KELERR_NO_REPLY;
    if (status == 0) {
      ++m_created;
      SetDlgItemText(IDC_CLASS_NAME_NEW, "");
      SetDlgItemText(IDC_CLASS_NOTE, "");
      GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(FALSE);
    } else {
      // The typed name and note stay in place after a failure, so the user can correct them and
      // try again.
      Say(this, CreateFailure(rec, status));
    }
  }
  GotoDlgCtrl(GetDlgItem(IDC_CLASS_NAME_NEW));
}
