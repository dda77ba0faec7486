/*
 * Asks for the day up to which accounts are reconciled and hands it back in m_date. OnInitDialog
 * proposes yesterday, and OnOK passes the three typed fields to CheckReconcileDate. Both read the
 * time through CheckClock, which SetClock can replace.
 */
#include "console/users/UserAccCheck.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RecordDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>

using namespace record_dialogs;

CUserAccCheck::CUserAccCheck(CWnd* pParent) : CDialog(IDD_ACC_CHECK, pParent) {}

// The clock is shared, not held per dialog, so a replacement stays in force for dialogs opened
// later.
void CUserAccCheck::SetClock(std::function<std::time_t()> clock) {
  CheckClock() = std::move(clock);
}

BOOL CUserAccCheck::OnInitDialog() {
  CDialog::OnInitDialog();
  // The day is one decimal number, year * 10000 + month * 100 + day: an ending of 0305 splits into
  // month 3 and day 5.
  const int yesterday = YesterdayOf(Now(CheckClock()));
  SetDlgItemInt(IDC_CHECK_YEAR, static_cast<UINT>(yesterday / 10000));
  SetDlgItemInt(IDC_CHECK_MONTH, static_cast<UINT>(yesterday / 100 % 100));
  SetDlgItemInt(IDC_CHECK_DAY, static_cast<UINT>(yesterday % 100));
  return TRUE;
}

void CUserAccCheck::OnOK() {
  // atoi turns an empty or non-numeric field into 0, so the date check also has to judge such
  // input.
  const auto field = [this](int id) { return std::atoi(GetDlgItemText(id).c_str()); };
  std::string message;
  if (!CheckReconcileDate(field(IDC_CHECK_YEAR), field(IDC_CHECK_MONTH), field(IDC_CHECK_DAY), Now(CheckClock()),
                          &m_date, &message)) {
    MessageBox(message, "", MB_OK | MB_ICONINFORMATION);
    return;
  }
  EndDialog(IDOK);
}
