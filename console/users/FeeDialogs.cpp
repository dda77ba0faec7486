/*
 * Holds the code of four dialogs that edit fee classes, a fee coefficient and machine-time kinds.
 * Each fills its controls in OnInitDialog and validates them in OnOK, where a refused value brings
 * a message and leaves the window open. The fee-class and time-kind creators store through their
 * manager and stay open for more entries, while the others hand their result back in a member or
 * through a pointer and close. Whole numbers pass through ReadInt, which enforces the range given
 * by the caller.
 */
#include "console/users/FeeDialogs.h"

#include "COMMON/KelError.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace {

void Say(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// A whole number from an edit within [lo, hi]; FALSE otherwise.
bool ReadInt(const CWnd& dlg, int id, long long lo, long long hi, long long* value) {
  const std::string text = dlg.GetDlgItemText(id);
  // The length limit comes before the conversion: 12 digits give at most 999999999999, far inside
  // a long long.
  if (text.empty() || text.size() > 12)
    return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  // The caller's variable is written only after this test, so it keeps its old value on every
  // refusal.
  if (v < lo || v > hi)
    return false;
  *value = v;
  return true;
}

}  // namespace

// ---- CFeeAddDlg ----

CFeeAddDlg::CFeeAddDlg(CFeeManager* pFee, CWnd* pParent) : CDialog(IDD_FEE_ADD, pParent), m_pFee(pFee) {}

BOOL CFeeAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The initial values come from a default-constructed input, so the form and FeeAddInput cannot
  // disagree about them.
  const FeeAddInput defaults;
  SetDlgItemText(IDC_FEE_MIN_CHARGE, std::to_string(defaults.minCharge));
  SetDlgItemText(IDC_FEE_UNIT, std::to_string(defaults.unit));
  SetDlgItemText(IDC_FEE_RATE, defaults.rate);
  SetDlgItemText(IDC_FEE_NET_RATE, "");
  // Both periods start as 0:00 to 0:00, which CheckFeeAddInput accepts as two empty periods.
  for (int id : {IDC_FEE_P1_SH, IDC_FEE_P1_SM, IDC_FEE_P1_EH, IDC_FEE_P1_EM, IDC_FEE_P2_SH, IDC_FEE_P2_SM,
                 IDC_FEE_P2_EH, IDC_FEE_P2_EM})
    SetDlgItemText(id, "0");
  SetDlgItemText(IDC_RADIO_1, defaults.dailyMoney);
  SetDlgItemText(IDC_AMOUNT, std::to_string(defaults.freeMinutes));
  SetDlgItemText(IDC_FEE_OVERDRAFT, defaults.overdraft);
  FillIdentityCombo(static_cast<CComboBox*>(GetDlgItem(IDC_COMBO)), 0);
  GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
  // FALSE keeps the focus on the name edit.
  return FALSE;
}

void CFeeAddDlg::OnOK() {
  FeeAddInput in;
  in.name = GetDlgItemText(IDC_TEXT_1157);
  // Table of the whole-number edits; a new one needs a row with its id, inclusive limits and the
  // int that receives it.
  struct Field {
    int id;
    long long lo, hi;
    int* out;
  } const fields[] = {
      {IDC_FEE_MIN_CHARGE, 0, 600, &in.minCharge}, {IDC_FEE_UNIT, 1, 60, &in.unit},
      {IDC_FEE_P1_SH, 0, 23, &in.p1StartH},        {IDC_FEE_P1_SM, 0, 59, &in.p1StartM},
      {IDC_FEE_P1_EH, 0, 23, &in.p1EndH},          {IDC_FEE_P1_EM, 0, 59, &in.p1EndM},
      {IDC_FEE_P2_SH, 0, 23, &in.p2StartH},        {IDC_FEE_P2_SM, 0, 59, &in.p2StartM},
      {IDC_FEE_P2_EH, 0, 23, &in.p2EndH},          {IDC_FEE_P2_EM, 0, 59, &in.p2EndM},
      {IDC_AMOUNT, 0, 10000, &in.freeMinutes},
  };
  // The loop stops at the first bad field, so the operator sees one message and the focus goes to
  // that edit. Fields before it have been copied already, but only into the local input.
  for (const Field& f : fields) {
    long long v = 0;
    if (!ReadInt(*this, f.id, f.lo, f.hi, &v)) {
      Say("请输入一个介于 " + std::to_string(f.lo) + " 和 " + std::to_string(f.hi) + " 之间的整数。");
      GotoDlgCtrl(GetDlgItem(f.id));
      return;
    }
    *f.out = static_cast<int>(v);
  }
  in.rate = GetDlgItemText(IDC_FEE_RATE);
  in.p1Rate = GetDlgItemText(IDC_FEE_P1_RATE);
  in.p2Rate = GetDlgItemText(IDC_FEE_P2_RATE);
  in.dailyMoney = GetDlgItemText(IDC_RADIO_1);
  in.overdraft = GetDlgItemText(IDC_FEE_OVERDRAFT);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  if (combo->GetCurSel() >= 0)
    in.identity = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  // Rules that span several fields, such as the order and overlap of the two periods, are tested
  // here after each number has passed its own range.
  const FeeAddCheck check = CheckFeeAddInput(in);
  if (!check.ok) {
    Say(check.text);
    if (CWnd* focus = GetDlgItem(check.focus))
      GotoDlgCtrl(focus);
    return;
  }
  FEECLASS stored{};
  const DWORD status = m_pFee->CreateFeeClass(check.rec, &stored);
  // A nonzero status is shown as error text and the form stays filled, so the same class can be
  // sent again.
  if (status != 0) {
    Say(GetErrorText(static_cast<LONG>(status)));
    return;
  }
  // Counts stored classes only; the other fields keep their values, which helps when entering
  // similar classes.
  ++m_created;
  // The dialog stays open for the next class.
  SetDlgItemText(IDC_TEXT_1157, "");
  GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
}

// ---- CFeeDlg ----

CFeeDlg::CFeeDlg(const FEECLASS& rec, std::string siteName, CWnd* pParent)
    : CDialog(IDD_FEE_MODIFY, pParent), m_rec(rec), m_siteName(std::move(siteName)) {}

// The name and the site are shown for orientation; OnOK does not read them back.
BOOL CFeeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TEXT_1157, GbkFieldToUtf8(m_rec.name));
  SetDlgItemText(IDC_SITE_NAME, m_siteName);
  SetDlgItemText(IDC_RADIO_1, std::to_string(m_rec.daily));
  SetDlgItemText(IDC_RADIO_2, std::to_string(m_rec.perUse));
  FillIdentityCombo(static_cast<CComboBox*>(GetDlgItem(IDC_COMBO)), m_rec.identity);
  return TRUE;
}

void CFeeDlg::OnOK() {
  long long daily = 0, perUse = 0;
  // Both limits must be valid before either is stored, so m_rec is never left half changed. 1440
  // is the number of minutes in a day.
  if (!ReadInt(*this, IDC_RADIO_1, 0, 1440, &daily) || !ReadInt(*this, IDC_RADIO_2, 0, 1440, &perUse)) {
    Say("请输入一个介于 0 和 1440 之间的整数。");
    return;
  }
  m_rec.daily = static_cast<std::int32_t>(daily);
  m_rec.perUse = static_cast<std::int32_t>(perUse);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  // With nothing selected, the identity already in the record is kept.
  if (combo->GetCurSel() >= 0)
    m_rec.identity = static_cast<std::int32_t>(combo->GetItemData(combo->GetCurSel()));
  EndDialog(IDOK);
}

// ---- CFeeCoefDlg ----

CFeeCoefDlg::CFeeCoefDlg(std::vector<std::string> names, CWnd* pParent)
    : CDialog(IDD_FEE_COEF, pParent), m_names(std::move(names)) {}

BOOL CFeeCoefDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TARGETS));
  for (const std::string& n : m_names)
    list->AddString(n);
  // Stands for a factor of one, the same as the initial m_coefficient of 100.
  SetDlgItemText(IDC_COEF, "1");
  return TRUE;
}

void CFeeCoefDlg::OnOK() {
  // The parser writes straight into the member, so callers should use m_coefficient only after
  // IDOK.
  if (!ParseCoefficientText(GetDlgItemText(IDC_COEF), &m_coefficient)) {
    Say("输入收费系数不合法");
    return;
  }
  EndDialog(IDOK);
}

// ---- CFTKindDlg ----

CFTKindDlg::CFTKindDlg(CKindManager* pKind, TIMEKIND* rec, bool isNew, CWnd* pParent)
    : CDialog(IDD_FT_KIND, pParent), m_pKind(pKind), m_rec(rec), m_new(isNew) {}

BOOL CFTKindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND_ROOM));
  for (int n = 1; n <= 10; ++n) {
    const int i = combo->AddString("类别" + std::to_string(n));
    // The kind number travels as item data, and OnOK reads it from there instead of parsing the
    // label.
    combo->SetItemData(i, static_cast<DWORD_PTR>(n));
  }
  // The creation branch returns early and never touches m_rec, which may be null in that mode.
  if (m_new) {
    ShowFresh(1);
    return FALSE;
  }
  SetWindowText("修改机房类别");
  SetDlgItemText(IDC_KIND_NUMBER, std::to_string(m_rec->number));
  GetDlgItem(IDC_KIND_NUMBER)->EnableWindow(FALSE);
  SetDlgItemText(IDC_KIND_NAME, GbkFieldToUtf8(m_rec->name));
  SetDlgItemText(IDC_KIND_NOTE, GbkFieldToUtf8(m_rec->note));
  SetDlgItemText(IDC_KIND_DAYS, std::to_string(m_rec->days));
  // Hours and minutes are split from one total: 90 gives 1 and 30.
  SetDlgItemText(IDC_KIND_HOURS, std::to_string(m_rec->minutes / 60));
  SetDlgItemText(IDC_KIND_MINUTES, std::to_string(m_rec->minutes % 60));
  // Relies on the entries standing in the order they were added, so that kind n is at index n - 1.
  combo->SetCurSel(m_rec->roomKind >= 1 && m_rec->roomKind <= 10 ? m_rec->roomKind - 1 : 0);
  return TRUE;
}

// Resets every field for a new kind and puts the focus on the name; used at the start and after
// each creation.
void CFTKindDlg::ShowFresh(int number) {
  SetDlgItemText(IDC_KIND_NUMBER, std::to_string(number));
  SetDlgItemText(IDC_KIND_DAYS, "1");
  SetDlgItemText(IDC_KIND_HOURS, "0");
  SetDlgItemText(IDC_KIND_MINUTES, "0");
  SetDlgItemText(IDC_KIND_NAME, "");
  SetDlgItemText(IDC_KIND_NOTE, "");
  static_cast<CComboBox*>(GetDlgItem(IDC_KIND_ROOM))->SetCurSel(0);
  GotoDlgCtrl(GetDlgItem(IDC_KIND_NAME));
}

void CFTKindDlg::OnOK() {
  TimeKindInput in;
  long long number = 0, days = 0;
  // The number and the days must be at least 1, while hours and minutes may be 0; minutes stop at
  // 59, as larger amounts belong in the hours.
  if (!ReadInt(*this, IDC_KIND_NUMBER, 1, 99999999, &number) || !ReadInt(*this, IDC_KIND_DAYS, 1, 99999999, &days) ||
      !ReadInt(*this, IDC_KIND_HOURS, 0, 99999999, &in.hours) ||
      !ReadInt(*this, IDC_KIND_MINUTES, 0, 59, &in.minutes)) {
    Say("请输入有效的数值");
    return;
  }
  in.number = static_cast<int>(number);
  in.days = static_cast<int>(days);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND_ROOM));
  in.roomKind = combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : 1;
  in.name = GetDlgItemText(IDC_KIND_NAME);
  in.note = GetDlgItemText(IDC_KIND_NOTE);
  TIMEKIND rec{};
  std::string text;
  // The record is built in a local, so a refusal leaves the caller's record untouched.
  if (!BuildTimeKind(in, &rec, &text)) {
    Say(text);
    return;
  }
  if (!m_new) {
    *m_rec = rec;
    EndDialog(IDOK);
    return;
  }
  // rec is passed by address and copied to m_rec afterwards, so the caller also gets what
  // AddTimeKind changed in it.
  if (m_pKind->AddTimeKind(&rec) != 0) {
    Say("创建机时类别失败！");
    return;
  }
  if (m_rec)
    *m_rec = rec;
  ++m_created;
  // The next number is only a suggestion and can be overtyped.
  ShowFresh(in.number + 1);
}
