#include "console/control/SendMsgDlg.h"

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

CSendMsgDlg::CSendMsgDlg(std::vector<std::string> names, BOOL bRoom, CWnd* pParent)
    : CDialog(IDD_SEND_MSG, pParent), m_names(std::move(names)), m_bRoom(bRoom) {}

BOOL CSendMsgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bRoom)
    SetDlgItemText(1013, "目标机房");
  auto* list = static_cast<CListBox*>(GetDlgItem(1014));
  for (const std::string& n : m_names)
    list->AddString(n);
  if (list->GetCount() == 0)
    EndDialog(IDCANCEL);
  return TRUE;
}

void CSendMsgDlg::OnOK() {
  m_strText = CutToGbkLength(GetDlgItemText(1029), kMessageTextMax);
  EndDialog(IDOK);
}
