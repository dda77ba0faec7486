#include "console/control/GetMsgDlg.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

CGetMsgDlg::CGetMsgDlg(std::string header, std::string text, CWnd* pParent)
    : CDialog(IDD_GET_MSG, pParent), m_header(std::move(header)), m_text(std::move(text)) {}

BOOL CGetMsgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1032, m_header);
  SetDlgItemText(1029, m_text);
  return TRUE;
}
