#include "console/users/CreateDialogs.h"

#include "console/core/FrameHost.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeManager.h"
#include "console/users/ImportDialogs.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

#include <cstdlib>

namespace {

CComboBox* Combo(CDialog& dlg, int id) {
  return static_cast<CComboBox*>(dlg.GetDlgItem(id));
}
int Data(CDialog& dlg, int id) {
  CComboBox* c = Combo(dlg, id);
  return c->GetCurSel() < 0 ? -1 : static_cast<int>(c->GetItemData(c->GetCurSel()));
}

}  // namespace

BEGIN_MESSAGE_MAP(CUserCreate, CDialog)
ON_BN_CLICKED(IDC_CREATE_GO, &CUserCreate::OnCreate)
ON_BN_CLICKED(IDC_CREATE_RANDOM, &CUserCreate::OnRandom)
ON_EN_CHANGE(IDC_CREATE_NAME, &CUserCreate::OnNameChange)
ON_CBN_SELCHANGE(IDC_CREATE_GROUP, &CUserCreate::OnGroupChange)
ON_CBN_SELCHANGE(IDC_CREATE_FEE, &CUserCreate::OnFeeChange)
ON_CBN_SELCHANGE(IDC_CREATE_IDENTITY, &CUserCreate::OnIdentityChange)
END_MESSAGE_MAP()

CUserCreate::CUserCreate(CRookUser* pUser, CFeeManager* pFee, int classId, bool batch, CWnd* pParent)
    : CDialog(batch ? IDD_USER_CREATE : IDD_USER_CREATE_ONE, pParent),
      m_pUser(pUser),
      m_pFee(pFee),
      m_classId(classId),
      m_batch(batch) {}

BOOL CUserCreate::OnInitDialog() {
  CDialog::OnInitDialog();
  CComboBox* fee = Combo(*this, IDC_CREATE_FEE);
  CComboBox* holiday = Combo(*this, IDC_CREATE_HOLIDAY_FEE);
  if (m_pFee)
    for (const FEECLASS& f : m_pFee->Classes()) {
      fee->SetItemData(fee->AddString(GbkFieldToUtf8(f.name)), static_cast<DWORD_PTR>(f.id));
      holiday->SetItemData(holiday->AddString(GbkFieldToUtf8(f.name)), static_cast<DWORD_PTR>(f.id));
    }
  if (fee->GetCount() == 0) {
    MessageBox("没有收费类别,不能创建用户", "", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  fee->SetCurSel(0);
  holiday->SetCurSel(0);
  const USERCLASS* cls = m_pUser ? m_pUser->FindClass(m_classId, USERCLASS_CLASS) : nullptr;
  CComboBox* groups = Combo(*this, IDC_CREATE_GROUP);
  if (m_pUser)
    for (const USERCLASS& c : m_pUser->Classes())
      if (c.type == USERCLASS_GROUP && (c.kind & CLASSKIND_ADMINISTRATIVE)) {
        const int i = groups->AddString(GbkFieldToUtf8(c.name));
        groups->SetItemData(i, static_cast<DWORD_PTR>(c.id));
        if (cls && c.id == cls->parentId)
          groups->SetCurSel(i);
      }
  if (groups->GetCurSel() < 0 && groups->GetCount() > 0)
    groups->SetCurSel(0);
  OnGroupChange();
  CComboBox* classes = Combo(*this, IDC_CREATE_CLASS);
  for (int i = 0; cls && i < classes->GetCount(); ++i)
    if (static_cast<int>(classes->GetItemData(i)) == cls->id)
      classes->SetCurSel(i);
  CComboBox* category = Combo(*this, IDC_CREATE_CATEGORY);
  for (const auto& [name, code] :
       {std::pair<const char*, int>{"预收费用户", 0x10000}, {"免刷卡用户", 0x20000}, {"临时用户", 0x10000}})
    category->SetItemData(category->AddString(name), static_cast<DWORD_PTR>(code));
  category->SetCurSel(0);
  FillIdentityCombo(Combo(*this, IDC_CREATE_IDENTITY), 0);
  if (m_batch) {
    GetDlgItem(IDC_CREATE_GROUP)->EnableWindow(FALSE);
    GetDlgItem(IDC_CREATE_CLASS)->EnableWindow(FALSE);
    SetDlgItemText(IDC_CREATE_START, "0");
    SetDlgItemText(IDC_CREATE_DIGITS, "0");
    SetDlgItemText(IDC_CREATE_COUNT, "1");
  }
  GetDlgItem(IDC_CREATE_GO)->EnableWindow(FALSE);
  return TRUE;
}

void CUserCreate::OnNameChange() {
  GetDlgItem(IDC_CREATE_GO)->EnableWindow(GetDlgItemText(IDC_CREATE_NAME).empty() ? FALSE : TRUE);
}

void CUserCreate::OnGroupChange() {
  CComboBox* classes = Combo(*this, IDC_CREATE_CLASS);
  classes->ResetContent();
  const int group = Data(*this, IDC_CREATE_GROUP);
  if (m_pUser)
    for (const USERCLASS& c : m_pUser->Classes())
      if (c.type == USERCLASS_CLASS && c.parentId == group && (c.kind & CLASSKIND_ADMINISTRATIVE))
        classes->SetItemData(classes->AddString(GbkFieldToUtf8(c.name)), static_cast<DWORD_PTR>(c.id));
  if (classes->GetCount() > 0)
    classes->SetCurSel(0);
}

void CUserCreate::OnFeeChange() {
  Combo(*this, IDC_CREATE_HOLIDAY_FEE)->SetCurSel(Combo(*this, IDC_CREATE_FEE)->GetCurSel());
}

void CUserCreate::OnIdentityChange() {
  Combo(*this, IDC_CREATE_CATEGORY)->SetCurSel(CategoryIndexOfIdentity(Data(*this, IDC_CREATE_IDENTITY)));
}

void CUserCreate::OnRandom() {
  const BOOL typed = IsDlgButtonChecked(IDC_CREATE_RANDOM) ? FALSE : TRUE;
  GetDlgItem(IDC_CREATE_PASSWORD)->EnableWindow(typed);
  GetDlgItem(IDC_CREATE_CONFIRM)->EnableWindow(typed);
}

UserCreationInput CUserCreate::Input() {
  UserCreationInput in;
  in.prefix = GetDlgItemText(IDC_CREATE_NAME);
  const auto number = [this](int id) {
    const std::string t = GetDlgItemText(id);
    return t.empty() ? -1LL : std::atoll(t.c_str());
  };
  if (m_batch) {
    in.start = number(IDC_CREATE_START);
    in.digits = number(IDC_CREATE_DIGITS);
    in.count = number(IDC_CREATE_COUNT);
    in.randomPasswords = IsDlgButtonChecked(IDC_CREATE_RANDOM) != 0;
  } else {
    in.cardNo = GetDlgItemText(IDC_CREATE_CARD);
  }
  in.password = GetDlgItemText(IDC_CREATE_PASSWORD);
  in.confirm = GetDlgItemText(IDC_CREATE_CONFIRM);
  in.trueName = GetDlgItemText(IDC_CREATE_TRUE_NAME);
  in.note = GetDlgItemText(IDC_CREATE_NOTE);
  in.identity = Data(*this, IDC_CREATE_IDENTITY);
  in.category = Data(*this, IDC_CREATE_CATEGORY);
  in.classId = Data(*this, IDC_CREATE_CLASS);
  in.feeClassId = Data(*this, IDC_CREATE_FEE);
  in.holidayFeeClassId = Data(*this, IDC_CREATE_HOLIDAY_FEE);
  return in;
}

void CUserCreate::OnCreate() {
  const UserCreationInput in = Input();
  std::vector<std::string> names;
  std::string message;
  const bool ok = m_batch ? CheckBatchCreation(in, &names, &message) : CheckSingleCreation(in, &message);
  if (!ok) {
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(GetDlgItem(IDC_CREATE_NAME));
    return;
  }
  if (!m_batch)
    names = {in.prefix};
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("正在创建用户...");
  const UserCreationResult r = RunUserCreation(*m_pUser, in, names, m_batch,
                                               [host](const std::string& t, int, int) { host->ShowWaitWindow(t); });
  host->HideWaitWindow();
  m_created += static_cast<int>(r.created.size());
  if (!r.failures.empty()) {
    CUserErrInfo info("以下用户创建失败:", "usererr", r.failures, this);
    info.DoModal();
  }
  if (in.randomPasswords && !r.created.empty()) {
    CUserErrInfo info("用户名和密码对照表:", "userwd", r.passwords, this);
    info.DoModal();
  }
  for (int id : {IDC_CREATE_NAME, IDC_CREATE_TRUE_NAME, IDC_CREATE_PASSWORD, IDC_CREATE_CONFIRM})
    SetDlgItemText(id, "");
  if (!m_batch)
    SetDlgItemText(IDC_CREATE_CARD, "");
  GetDlgItem(IDC_CREATE_GO)->EnableWindow(FALSE);
  GotoDlgCtrl(GetDlgItem(IDC_CREATE_NAME));
}
