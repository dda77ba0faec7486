#include "console/rooms/PCStatSetDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/Machine.h"
#include "console/rooms/MachineViews.h"
#include "console/rooms/RoomCombos.h"
#include "console/rooms/RoomDialogHelpers.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/TempMonitorPage.h"
#include "pellcomm/PellComm.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <chrono>
#include <thread>

using namespace room_dialogs;

CPCStatSetDlg::CPCStatSetDlg(std::vector<std::string> names, BOOL roomForm, int state, UINT nID, CWnd* pParent)
    : CDialog(IDD_PCSTAT_SET, pParent), m_state(state), m_names(std::move(names)), m_room(roomForm), m_nID(nID) {}

BOOL CPCStatSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_room)
    SetDlgItemText(1248, "选择机房:");
  FillNames(*this, 1014, m_names);
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  SetDlgItemText(1056, LogonOptionOf(m_nID).checkText);
  CheckDlgButton(1056, m_state == 2 ? BST_INDETERMINATE : m_state == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

BOOL CPCStatSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == 1056 && lParam) {
    m_state = NextCheckState(m_state);
    CheckDlgButton(1056, m_state == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPCStatSetDlg::OnOK() {
  if (m_state == 2) {
    EndDialog(IDCANCEL);  // left mixed: nothing to change
    return;
  }
  m_value = LogonOptionValue(LogonOptionOf(m_nID).bit, m_state);
  EndDialog(IDOK);
}
