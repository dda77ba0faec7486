#include "console/users/BalanceDlg.h"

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
