#include "console/rooms/AutoCreatePCDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/BadPCInfo.h"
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

CAutoCreatePC::CAutoCreatePC(CMachine* pMachine, int roomId, std::uint32_t ownIp, CWnd* pParent)
    : CDialog(IDD_AUTO_CREATE, pParent), m_pMachine(pMachine), m_roomId(roomId), m_ownIp(ownIp) {
  m_lookup = [](std::uint32_t start, std::uint32_t end, CAutoCreateScan::Callback cb, void* user) {
    return NBT_GetMacAddress(start, end, reinterpret_cast<NBTLOOKUPCALLBACK>(cb), user);
  };
}

BOOL CAutoCreatePC::OnInitDialog() {
  CDialog::OnInitDialog();
  std::uint32_t start = 0, end = 0;
  DefaultScanRange(m_ownIp, &start, &end);
  if (auto* s = static_cast<CIPAddressCtrl*>(GetDlgItem(1182)))
    s->SetAddress(start);
  if (auto* e = static_cast<CIPAddressCtrl*>(GetDlgItem(1183)))
    e->SetAddress(end);
  SetDlgItemText(1002, m_pMachine->GetRoomName(m_roomId));
  SetDlgItemText(1157, "3");
  return TRUE;
}

void CAutoCreatePC::OnOK() {
  long long digits = 3;
  if (!ReadNumberOrSay(*this, 1157, 0, 3, &digits))
    return;
  DWORD start = 0, end = 0;
  if (auto* s = static_cast<CIPAddressCtrl*>(GetDlgItem(1182)))
    s->GetAddress(start);
  if (auto* e = static_cast<CIPAddressCtrl*>(GetDlgItem(1183)))
    e->GetAddress(end);
  const std::string refused = CheckScanRange(start, end);
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  // The lookup runs in its own thread; this one keeps the wait window and the
  // dialog alive, and 取消 ends the scan instead of the dialog.
  CAutoCreateScan scan(m_lookup, m_roomId, static_cast<int>(digits));
  CFrameHost* host = GetFrameHost();
  host->ShowWaitWindow("处理中...");
  if (CWnd* button = GetDlgItem(IDOK))
    button->EnableWindow(FALSE);
  m_scan = &scan;
  scan.Start(start, end);
  while (!scan.Done()) {
    host->ShowWaitWindow(scan.ProgressText());
    AfxTestProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  scan.Join();
  m_scan = nullptr;
  if (CWnd* button = GetDlgItem(IDOK))
    button->EnableWindow(TRUE);
  host->HideWaitWindow();
  if (!scan.ErrorText().empty()) {
    Say(scan.ErrorText());
    return;
  }
  const std::vector<ROOKMACHINE> found = scan.Found();
  if (found.empty() || scan.Cancelled())
    return;
  // Nothing becomes a record before the administrator has seen the list.
  CBadPCInfo confirm(found, false, "发现以下机器，按【确认】后将创建这些机器：", this);
  if (confirm.DoModal() != IDOK)
    return;
  m_created += CreateBatch(*m_pMachine, found);
}

void CAutoCreatePC::OnCancel() {
  if (m_scan) {
    m_scan->Cancel();
    return;
  }
  CDialog::OnCancel();
}
