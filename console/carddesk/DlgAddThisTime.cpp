#include "console/carddesk/DlgAddThisTime.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardDeskDialogSupport.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>

using namespace card_desk_dialogs;

CDlgAddThisTime::CDlgAddThisTime(std::string trueName, std::function<bool(int)> ok, CWnd* pParent)
    : CDialog(IDD_ADD_THIS_TIME, pParent), m_trueName(std::move(trueName)), m_ok(std::move(ok)) {}

BOOL CDlgAddThisTime::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_DESK_TEXT, "30");
  SetDlgItemText(IDC_EXTEND_NAME, m_trueName);
  return TRUE;
}

void CDlgAddThisTime::OnOK() {
  if (m_ok && m_ok(IntOf(this, IDC_DESK_TEXT)))
    EndDialog(IDOK);
}
