/*
 * Takes one fee coefficient as text for the listed machines. ParseCoefficientText converts it into
 * m_coefficient, and the dialog closes only if that succeeds.
 */
#include "console/users/FeeCoefDlg.h"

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

CFeeCoefDlg::CFeeCoefDlg(std::vector<std::string> names, CWnd* pParent)
    : CDialog(IDD_FEE_COEF, pParent), m_names(std::move(names)) {}

BOOL CFeeCoefDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TARGETS));
  for (const std::string& n : m_names)
    list->AddString(n);
  // The preset text 1 matches the default of 100 hundredths in m_coefficient.
  SetDlgItemText(IDC_COEF, "1");
  return TRUE;
}

void CFeeCoefDlg::OnOK() {
  // Bad text leaves the dialog open with the entry unchanged for correction.
  if (!ParseCoefficientText(GetDlgItemText(IDC_COEF), &m_coefficient)) {
    Say("输入收费系数不合法");
    return;
  }
  EndDialog(IDOK);
}
