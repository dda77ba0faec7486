/*
 * Shows the names a command will act on, under a caption chosen by the command code. The
 * constructor takes both, and OnInitDialog fills the window from them.
 */
#include "console/rooms/Ctrldlg.h"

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

CCtrldlg::CCtrldlg(std::vector<std::string> names, int code, CWnd* pParent)
    : CDialog(IDD_CTRL, pParent), m_names(std::move(names)), m_code(code) {}

BOOL CCtrldlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(CtrlCaption(m_code));
  FillNames(*this, 1014, m_names);
  // With no names there is nothing to confirm. The close is posted, not sent, so it is handled
  // after the initialisation has returned.
  if (m_names.empty())
    PostMessage(WM_CLOSE);
  return TRUE;
}
