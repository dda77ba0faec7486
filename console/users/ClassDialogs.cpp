#include "console/users/ClassDialogs.h"

#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

namespace {

void Say(CWnd* wnd, const std::string& text) {
  wnd->MessageBox(text, "", MB_OK | MB_ICONINFORMATION);
}

// The manager's message for a refused creation.
std::string CreateFailure(const USERCLASS& rec, DWORD status) {
  const std::string text = GetErrorText(static_cast<LONG>(status));
  return rec.type == USERCLASS_GROUP ? "该班级组" + text : "创建班级" + GbkFieldToUtf8(rec.name) + text;
}

}  // namespace

// ---- CUserGroupCreate ----

BEGIN_MESSAGE_MAP(CUserGroupCreate, CDialog)
ON_BN_CLICKED(IDC_CLASS_CREATE, &CUserGroupCreate::OnCreate)
ON_EN_CHANGE(IDC_TEXT_1157, &CUserGroupCreate::OnNameChange)
END_MESSAGE_MAP()

CUserGroupCreate::CUserGroupCreate(CRookUser* pUser, int kindBits, CWnd* pParent)
    : CDialog(IDD_GROUP_CREATE, pParent), m_pUser(pUser), m_kind(kindBits) {}

BOOL CUserGroupCreate::OnInitDialog() {
  CDialog::OnInitDialog();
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
    USERCLASS rec{};
    rec.kind = m_kind;
    rec.type = USERCLASS_GROUP;
    CopyToGbkField(rec.name, name);
    CopyToGbkField(rec.note, GetDlgItemText(IDC_CLASS_NOTE));
    const DWORD status = m_pUser ? m_pUser->CreateClass(&rec) : KELERR_NO_REPLY;
    if (status == 0) {
      ++m_created;
      SetDlgItemText(IDC_TEXT_1157, "");
      SetDlgItemText(IDC_CLASS_NOTE, "");
      GetDlgItem(IDC_CLASS_CREATE)->EnableWindow(FALSE);
    } else {
      Say(this, CreateFailure(rec, status));
    }
  }
  GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
}

// ---- CUserClassCreate ----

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
      if (c.type != USERCLASS_GROUP || !(c.kind & m_kind))
        continue;
      const int i = combo->AddString(GbkFieldToUtf8(c.name));
      combo->SetItemData(i, static_cast<DWORD_PTR>(c.id));
      if (c.id == m_groupId)
        combo->SetCurSel(i);
    }
  }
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
  if (GbkCompareNoCase(Utf8ToGbk(name), "public") == 0) {
    Say(this, "班级名不能使用public");
  } else if (!name.empty() && combo->GetCurSel() >= 0) {
    USERCLASS rec{};
    rec.parentId = static_cast<std::int32_t>(combo->GetItemData(combo->GetCurSel()));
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
      Say(this, CreateFailure(rec, status));
    }
  }
  GotoDlgCtrl(GetDlgItem(IDC_CLASS_NAME_NEW));
}

// ---- CUserClassProp ----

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

// ---- CUserProp ----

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
  if (status != 0)
    Say(this, GetErrorText(static_cast<LONG>(status)));
  else if (!problem.empty())
    Say(this, problem);
  EndDialog(status == 0 ? IDOK : IDCANCEL);
}
