#include "console/control/ReplyMsg.h"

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

CReplyMsg::CReplyMsg(std::string header, std::string text, CWnd* pParent)
    : CDialog(IDD_REPLY_MSG, pParent), m_header(std::move(header)), m_text(std::move(text)) {}

BOOL CReplyMsg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1071, m_header);
  SetDlgItemText(1030, m_text);
  return TRUE;
}

void CReplyMsg::OnOK() {
  m_strReply = CutToGbkLength(GetDlgItemText(1029), kMessageTextMax);
  EndDialog(IDOK);
}
