/*
 * Creates fee classes one after another. OnInitDialog fills the form from a default FeeAddInput,
 * and OnOK gathers the form into such an input, has CheckFeeAddInput turn it into a record and
 * passes that to CFeeManager::CreateFeeClass. Every failure returns with the dialog open and the
 * entries kept, and a success clears only the name.
 */
#include "console/users/FeeAddDlg.h"

#include "COMMON/KelError.h"
#include "console/users/AccountDialogs.h"
#include "console/users/FeeDialogSupport.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/UsersText.h"
#include "console/users/res/UsersResource.h"
#include "platform/win/CodePage.h"

#include <cstring>

using namespace fee_dialogs;

CFeeAddDlg::CFeeAddDlg(CFeeManager* pFee, CWnd* pParent) : CDialog(IDD_FEE_ADD, pParent), m_pFee(pFee) {}

BOOL CFeeAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const FeeAddInput defaults;
  SetDlgItemText(IDC_FEE_MIN_CHARGE, std::to_string(defaults.minCharge));
  SetDlgItemText(IDC_FEE_UNIT, std::to_string(defaults.unit));
  SetDlgItemText(IDC_FEE_RATE, defaults.rate);
  SetDlgItemText(IDC_FEE_NET_RATE, "");
  for (int id : {IDC_FEE_P1_SH, IDC_FEE_P1_SM, IDC_FEE_P1_EH, IDC_FEE_P1_EM, IDC_FEE_P2_SH, IDC_FEE_P2_SM,
                 IDC_FEE_P2_EH, IDC_FEE_P2_EM})
    SetDlgItemText(id, "0");
  SetDlgItemText(IDC_RADIO_1, defaults.dailyMoney);
  SetDlgItemText(IDC_AMOUNT, std::to_string(defaults.freeMinutes));
  SetDlgItemText(IDC_FEE_OVERDRAFT, defaults.overdraft);
  FillIdentityCombo(static_cast<CComboBox*>(GetDlgItem(IDC_COMBO)), 0);
  GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
  // The focus was set by hand, and returning TRUE would let the dialog manager move it to the
  // first control.
  return FALSE;
}

void CFeeAddDlg::OnOK() {
  FeeAddInput in;
  in.name = GetDlgItemText(IDC_TEXT_1157);
  // Each row ties an edit to its allowed range and its target in the input, so one loop can check
  // all whole numbers. The ranges fit an int, which makes the later cast lossless.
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
  for (const Field& f : fields) {
    long long v = 0;
    if (!ReadInt(*this, f.id, f.lo, f.hi, &v)) {
      // The message names the limits of the failing field: 75 as the unit reports 1 and 60.
      Say("请输入一个介于 " + std::to_string(f.lo) + " 和 " + std::to_string(f.hi) + " 之间的整数。");
      GotoDlgCtrl(GetDlgItem(f.id));
      return;
    }
    *f.out = static_cast<int>(v);
  }
  // Money and rates stay text here, because CheckFeeAddInput parses them and reports which one is
  // wrong.
  in.rate = GetDlgItemText(IDC_FEE_RATE);
  in.p1Rate = GetDlgItemText(IDC_FEE_P1_RATE);
  in.p2Rate = GetDlgItemText(IDC_FEE_P2_RATE);
  in.dailyMoney = GetDlgItemText(IDC_RADIO_1);
  in.overdraft = GetDlgItemText(IDC_FEE_OVERDRAFT);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMBO));
  // Without a selection the identity keeps the default of FeeAddInput.
  if (combo->GetCurSel() >= 0)
    in.identity = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  const FeeAddCheck check = CheckFeeAddInput(in);
  if (!check.ok) {
    Say(check.text);
    // The check names a control id, which is tested because GetDlgItem returns null for an id
    // without a control.
    if (CWnd* focus = GetDlgItem(check.focus))
      GotoDlgCtrl(focus);
    return;
  }
  // The stored record is not needed here, as CreateFeeClass has already put it in the manager's
  // list.
  FEECLASS stored{};
  const DWORD status = m_pFee->CreateFeeClass(check.rec, &stored);
  if (status != 0) {
    Say(GetErrorText(static_cast<LONG>(status)));
    return;
  }
  ++m_created;
  // The dialog stays open for the next class.
  SetDlgItemText(IDC_TEXT_1157, "");
  GotoDlgCtrl(GetDlgItem(IDC_TEXT_1157));
}
