/*
 * Asks for two options and writes the client-information file. OnInitDialog requests the machines;
 * OnOK copies their addresses, has incomplete ones confirmed, settles the path and writes.
 * m_written turns true only at the end, so it tells a caller whether a file was produced.
 */
#include "console/rooms/ExportPCInfoDlg.h"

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

CExportPCInfo::CExportPCInfo(CMachine* pMachine, CWnd* pParent)
    : CDialog(IDD_EXPORT_PCINFO, pParent), m_pMachine(pMachine) {}

BOOL CExportPCInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(1181, BST_CHECKED);
  CheckDlgButton(1183, BST_CHECKED);
  m_pMachine->GetMachine();
  return TRUE;
}

void CExportPCInfo::OnOK() {
  // The check boxes are read before EndDialog, while the window's controls are certainly there.
  const bool dynamicIp = IsDlgButtonChecked(1181) == BST_CHECKED;
  const bool sharedDisk = IsDlgButtonChecked(1183) == BST_CHECKED;
  std::vector<ROOKMACHINE> machines;
  m_pMachine->CopyMachineAddresses(&machines);
  // The dialog ends with IDOK before the later questions, so that result does not mean a file
  // exists. Those windows take GetParent() as owner because this one is closing.
  EndDialog(IDOK);
  const std::vector<ROOKMACHINE> incomplete = IncompleteMachines(machines, dynamicIp);
  if (!incomplete.empty()) {
    CBadPCInfo bad(incomplete, dynamicIp, "以下机器信息不完整，这些机器在客户端安装时将不能自动设置，请确认是否继续?",
                   GetParent());
    // Going on keeps the incomplete machines: the file is built from the full list, not from the
    // ones that passed.
    if (bad.DoModal() != IDOK)
      return;
  }
  std::string path = m_path;
  if (path.empty()) {
    CFileDialog save(FALSE, "wren", "pcinfo", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "客户端信息文件 (*.wren))|*.wren||", GetParent());
    if (save.DoModal() != IDOK)
      return;
    path = save.GetPathName();
  }
  if (!WritePCInfoFile(path, BuildPCInfoFile(machines, dynamicIp, sharedDisk))) {
    AfxMessageBox("保存文件出错!", MB_OK | MB_ICONERROR);
    return;
  }
  m_written = true;
}
