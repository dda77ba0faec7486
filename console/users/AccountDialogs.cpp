#include "console/users/AccountDialogs.h"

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

namespace {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void FillTargets(CDialog& dlg, const std::vector<std::string>& targets) {
  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_TARGETS));
  for (const std::string& t : targets)
    list->AddString(t);
}

// A whole number typed into an edit; FALSE for an empty or non-numeric text.
bool ReadNumber(const CWnd& dlg, int id, long long* value) {
  const std::string text = dlg.GetDlgItemText(id);
  if (text.empty() || text.size() > 12)
    return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

std::string Trimmed(const std::string& text) {
  const std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos)
    return "";
  const std::size_t e = text.find_last_not_of(" \t");
  return text.substr(b, e - b + 1);
}

}  // namespace

void FillIdentityCombo(CComboBox* combo, int id) {
  int selected = 0;
  for (const auto& [name, code] : CKelIdent::Instance().ComboItems(false, id, &selected)) {
    const int i = combo->AddString(name);
    combo->SetItemData(i, static_cast<DWORD_PTR>(code));
  }
  if (combo->GetCount() > 0)
    combo->SetCurSel(selected);
}

// ---- CBalanceDlg ----

CBalanceDlg::CBalanceDlg(std::vector<std::string> targets, int maxFen, int minFen, bool canDeposit, bool canRefund,
                         CWnd* pParent)
    : CDialog(IDD_BALANCE, pParent),
      m_targets(std::move(targets)),
      m_maxFen(maxFen),
      m_minFen(minFen),
      m_canDeposit(canDeposit),
      m_canRefund(canRefund) {}

BOOL CBalanceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillTargets(*this, m_targets);
  GetDlgItem(IDC_RADIO_1)->EnableWindow(m_canDeposit ? TRUE : FALSE);
  GetDlgItem(IDC_RADIO_2)->EnableWindow(m_canRefund ? TRUE : FALSE);
  CheckRadioButton(IDC_RADIO_1, IDC_RADIO_3, m_canDeposit ? IDC_RADIO_1 : IDC_RADIO_2);
  GotoDlgCtrl(GetDlgItem(IDC_AMOUNT));
  return FALSE;
}

void CBalanceDlg::OnOK() {
  const int kind = IsDlgButtonChecked(IDC_RADIO_2) ? 1 : IsDlgButtonChecked(IDC_RADIO_3) ? 2 : 0;
  std::string text;
  if (!BuildBalance(GetDlgItemText(IDC_AMOUNT), kind, m_maxFen, m_minFen, &m_result, &text)) {
    Say(text);
    GotoDlgCtrl(GetDlgItem(IDC_AMOUNT));
    return;
  }
  EndDialog(IDOK);
}

// ---- CFreeTimeDlg ----

BEGIN_MESSAGE_MAP(CFreeTimeDlg, CDialog)
ON_CBN_SELCHANGE(IDC_COMBO, &CFreeTimeDlg::OnKindChange)
ON_BN_CLICKED(IDC_RADIO_1, &CFreeTimeDlg::OnDirection)
ON_BN_CLICKED(IDC_RADIO_2, &CFreeTimeDlg::OnDirection)
END_MESSAGE_MAP()

CFreeTimeDlg::CFreeTimeDlg(std::vector<std::string> targets, std::vector<TIMEKIND> kinds, CWnd* pParent)
    : CDialog(IDD_FREE_TIME, pParent), m_targets(std::move(targets)), m_kinds(std::move(kinds)) {}

BOOL CFreeTimeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillTargets(*this, m_targets);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  for (const TIMEKIND& k : m_kinds) {
    const int i = combo->AddString(GbkFieldToUtf8(k.name));
    combo->SetItemData(i, static_cast<DWORD_PTR>(k.number));
  }
  combo->SetCurSel(0);
  CheckRadioButton(IDC_RADIO_1, IDC_RADIO_2, IDC_RADIO_1);
  SetDlgItemText(IDC_VALIDITY, "1");
  SetDlgItemText(IDC_HOURS, "0");
  SetDlgItemText(IDC_MINUTES, "0");
  OnKindChange();
  return TRUE;
}

void CFreeTimeDlg::OnKindChange() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO))->GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_kinds.size()))
    return;
  const TIMEKIND& k = m_kinds[static_cast<std::size_t>(sel)];
  SetDlgItemText(IDC_VALIDITY, std::to_string(k.days));
  SetDlgItemText(IDC_HOURS, std::to_string(k.minutes / 60));
  SetDlgItemText(IDC_MINUTES, std::to_string(k.minutes % 60));
}

void CFreeTimeDlg::OnDirection() {
  GetDlgItem(IDC_VALIDITY)->EnableWindow(IsDlgButtonChecked(IDC_RADIO_1) ? TRUE : FALSE);
}

void CFreeTimeDlg::OnOK() {
  FreeTimeInput in;
  long long days = 0;
  if (!ReadNumber(*this, IDC_HOURS, &in.hours) || !ReadNumber(*this, IDC_MINUTES, &in.minutes) ||
      !ReadNumber(*this, IDC_VALIDITY, &days) || days < 1 || days > 999999999) {
    Say("请输入有效的数值");
    return;
  }
  in.days = static_cast<int>(days);
  in.subtract = IsDlgButtonChecked(IDC_RADIO_2) != 0;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  in.kindId = combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 0;
  std::string text;
  if (!BuildFreeTime(in, &m_result, &text)) {
    Say(text);
    return;
  }
  EndDialog(IDOK);
}

// ---- CConsumeDlg ----

CConsumeDlg::CConsumeDlg(std::vector<std::string> targets, std::vector<std::pair<int, std::string>> categories,
                         CWnd* pParent)
    : CDialog(IDD_CONSUME, pParent), m_targets(std::move(targets)), m_categories(std::move(categories)) {}

BOOL CConsumeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillTargets(*this, m_targets);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  for (const auto& [id, name] : m_categories) {
    const int i = combo->AddString(name);
    combo->SetItemData(i, static_cast<DWORD_PTR>(id));
  }
  combo->SetCurSel(0);
  GotoDlgCtrl(GetDlgItem(IDC_AMOUNT));
  return FALSE;
}

void CConsumeDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  const int sel = combo->GetCurSel();
  const int id = sel >= 0 ? static_cast<int>(combo->GetItemData(sel)) : 0;
  std::string text;
  if (!BuildConsume(id, GetDlgItemText(IDC_AMOUNT), &m_result, &text)) {
    Say(text);
    return;
  }
  EndDialog(IDOK);
}

// ---- CConsumeTypeSet ----

BEGIN_MESSAGE_MAP(CConsumeTypeSet, CDialog)
ON_LBN_SELCHANGE(IDC_CONSUME_TYPES, &CConsumeTypeSet::OnSelect)
ON_BN_CLICKED(IDC_CONSUME_ADD, &CConsumeTypeSet::OnAdd)
ON_BN_CLICKED(IDC_CONSUME_MODIFY, &CConsumeTypeSet::OnModify)
ON_BN_CLICKED(IDC_CONSUME_DELETE, &CConsumeTypeSet::OnDelete)
END_MESSAGE_MAP()

CConsumeTypeSet::CConsumeTypeSet(CConsumeTypeModel::Keeper keeper, CWnd* pParent)
    : CDialog(IDD_CONSUME_TYPE_SET, pParent), m_model(std::move(keeper)) {}

BOOL CConsumeTypeSet::OnInitDialog() {
  CDialog::OnInitDialog();
  m_model.Load();
  Refill();
  return TRUE;
}

void CConsumeTypeSet::Refill() {
  auto* box = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES));
  box->ResetContent();
  for (const auto& [id, name] : m_model.Entries()) {
    const int i = box->AddString(name);
    box->SetItemData(i, static_cast<DWORD_PTR>(id));
  }
}

void CConsumeTypeSet::OnSelect() {
  auto* box = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES));
  const int sel = box->GetCurSel();
  if (sel >= 0 && sel < static_cast<int>(m_model.Entries().size()))
    SetDlgItemText(IDC_TEXT_1157, m_model.Entries()[static_cast<std::size_t>(sel)].second);
}

void CConsumeTypeSet::After(const CConsumeTypeModel::Outcome& outcome, bool emptyName) {
  if (!outcome.message.empty())
    Say(outcome.message);
  if (!outcome.changed)
    return;
  Refill();
  if (emptyName)
    SetDlgItemText(IDC_TEXT_1157, "");
}

void CConsumeTypeSet::OnAdd() {
  After(m_model.Add(GetDlgItemText(IDC_TEXT_1157)), true);
}

void CConsumeTypeSet::OnModify() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES))->GetCurSel();
  auto ask = [this](const std::string& text) { return MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) == IDYES; };
  After(m_model.Modify(sel, GetDlgItemText(IDC_TEXT_1157), ask), true);
}

void CConsumeTypeSet::OnDelete() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_CONSUME_TYPES))->GetCurSel();
  auto ask = [this](const std::string& text) { return MessageBox(text, "确定", MB_YESNO | MB_ICONQUESTION) == IDYES; };
  After(m_model.Delete(sel, ask), false);
}

// ---- CUserIdentDlg and CDiskSpaceDlg ----

CUserIdentDlg::CUserIdentDlg(std::string description, int preset, CWnd* pParent)
    : CDialog(IDD_USER_IDENT, pParent), m_description(std::move(description)), m_preset(preset) {}

BOOL CUserIdentDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT_1157, m_description);
  FillIdentityCombo(static_cast<CComboBox*>(GetDlgItem(IDC_COMBO)), m_preset);
  return TRUE;
}

void CUserIdentDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  if (combo->GetCurSel() < 0) {
    Say("请选择有效的身份！");
    return;
  }
  m_identity = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  EndDialog(IDOK);
}

CDiskSpaceDlg::CDiskSpaceDlg(std::string title, std::string description, int presetIdentity, bool identityFixed,
                             int presetMb, CWnd* pParent)
    : CDialog(IDD_DISK_SPACE, pParent),
      m_title(std::move(title)),
      m_description(std::move(description)),
      m_presetIdentity(presetIdentity),
      m_fixed(identityFixed),
      m_presetMb(presetMb) {}

BOOL CDiskSpaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_title.empty())
    SetWindowText(m_title);
  SetDlgItemText(IDC_TEXT_1158, m_description);
  SetDlgItemText(IDC_TEXT_1157, std::to_string(m_presetMb));
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  FillIdentityCombo(combo, m_presetIdentity ? m_presetIdentity : 0x100);
  combo->EnableWindow(m_fixed ? FALSE : TRUE);
  return TRUE;
}

void CDiskSpaceDlg::OnOK() {
  long long mb = 0;
  if (!ReadNumber(*this, IDC_TEXT_1157, &mb) || mb > 100000) {
    Say("请输入一个介于 0 和 100000 之间的整数。");
    GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
    return;
  }
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  if (combo->GetCurSel() < 0) {
    Say("请选择有效的身份！");
    return;
  }
  m_identity = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  m_megabytes = static_cast<int>(mb);
  EndDialog(IDOK);
}

// ---- CUserSelect ----

BEGIN_MESSAGE_MAP(CUserSelect, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_TARGETS, &CUserSelect::OnDoubleClick)
END_MESSAGE_MAP()

CUserSelect::CUserSelect(const CRookUser& users, std::vector<USERACCOUNT> candidates, CWnd* pParent)
    : CDialog(IDD_USER_SELECT, pParent) {
  for (const USERACCOUNT& u : candidates) {
    const USERCLASS* cls = users.FindClass(u.classId, USERCLASS_CLASS);
    if (!cls)
      continue;
    const USERCLASS* group = users.FindClass(cls->parentId, USERCLASS_GROUP);
    // The columns of the chooser: group, class, logon name, true name, sex, identity.
    m_rows.push_back(u);
    m_cells.push_back({group ? GbkFieldToUtf8(group->name) : std::string(), GbkFieldToUtf8(cls->name),
                       GbkFieldToUtf8(u.logonName), GbkFieldToUtf8(u.trueName), SexText(u.sex),
                       IdentityText(u.identity)});
  }
}

BOOL CUserSelect::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_TARGETS, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  CDialog::OnInitDialog();
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_TARGETS));
  list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  const struct {
    const char* title;
    int width;
  } columns[] = {{" 学    院", 120}, {" 班    级", 120}, {"学    号", 100},
                 {"姓    名", 70},   {"性  别", 60},     {"身  份", 60}};
  int c = 0;
  for (const auto& col : columns)
    list->InsertColumn(c++, col.title, LVCFMT_LEFT, col.width);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const int row = list->InsertItem(static_cast<int>(i), m_cells[i][0].c_str());
    for (std::size_t k = 1; k < m_cells[i].size(); ++k)
      list->SetItemText(row, static_cast<int>(k), m_cells[i][k]);
    list->SetItemData(row, static_cast<DWORD_PTR>(m_rows[i].id));
  }
  if (!m_rows.empty())
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  GotoDlgCtrl(list);
  return FALSE;
}

void CUserSelect::OnDoubleClick(NMHDR*, LRESULT* pResult) {
  if (pResult)
    *pResult = 0;
  OnOK();
}

void CUserSelect::OnOK() {
  const int sel = static_cast<CListCtrl*>(GetDlgItem(IDC_TARGETS))->GetNextItem(-1, LVNI_SELECTED);
  if (sel < 0 || sel >= static_cast<int>(m_rows.size())) {
    Say("未选择用户");
    return;
  }
  m_logonName = GbkFieldToUtf8(m_rows[static_cast<std::size_t>(sel)].logonName);
  m_userId = m_rows[static_cast<std::size_t>(sel)].id;
  EndDialog(IDOK);
}

// ---- CUserFindDlg ----

CUserFindDlg::CUserFindDlg(CRookUser* pUser, int mode, CWnd* pParent)
    : CDialog(IDD_USER_FIND, pParent), m_pUser(pUser), m_mode(mode) {}

BOOL CUserFindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  for (const char* kind : {"用户名", "卡号", "真实姓名", "证件号"})
    combo->AddString(kind);
  combo->SetCurSel(m_mode == 1 ? 2 : 0);
  GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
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
  if (result != 1 || !m_pUser->IsClassVisible(m_found.classId)) {
    Say("该用户不存在");
    GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
    return;
  }
  EndDialog(IDOK);
}

// ---- CClassFind and CCurUserFind ----

CClassFind::CClassFind(CWnd* pParent) : CDialog(IDD_CLASS_FIND, pParent) {}

void CClassFind::OnOK() {
  m_name = GetDlgItemText(IDC_CLASS_NAME);
  EndDialog(IDOK);
}

CCurUserFind::CCurUserFind(CWnd* pParent) : CDialog(IDD_CUR_USER_FIND, pParent) {}

void CCurUserFind::OnOK() {
  m_name = Trimmed(GetDlgItemText(IDC_FIND_KEY));
  if (m_name.empty()) {
    Say("请输入用户名");
    GotoDlgCtrl(GetDlgItem(IDC_FIND_KEY));
    return;
  }
  EndDialog(IDOK);
}
