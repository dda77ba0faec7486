#include "console/rooms/BadPCInfo.h"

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

CBadPCInfo::CBadPCInfo(std::vector<ROOKMACHINE> machines, bool dynamicIp, std::string prompt, CWnd* pParent)
    : CDialog(IDD_BAD_PCINFO, pParent),
      m_machines(std::move(machines)),
      m_dynamic(dynamicIp),
      m_prompt(std::move(prompt)) {}

BOOL CBadPCInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1224, m_prompt);
  auto* list = static_cast<CListBox*>(GetDlgItem(1223));
  if (!list)
    return TRUE;
  list->AddString("机器名 \t网卡地址\tIP地址");
  for (const ROOKMACHINE& m : m_machines) {
    const std::vector<std::string> row = BadPCRowTexts(m, m_dynamic);
    list->AddString(row[0] + "\t" + row[1] + "\t" + row[2]);
  }
  return TRUE;
}
