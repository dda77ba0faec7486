#include "console/rooms/PCRoomProp.h"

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

CPCRoomProp::CPCRoomProp(CMachine* pMachine, const WRENPCROOM& room, CWnd* pParent)
    : CDialog(IDD_ROOM_PROP, pParent), m_pMachine(pMachine), m_room(room) {}

void CPCRoomProp::Show(const WRENPCROOM& room) {
  m_filling = true;
  const RoomPropInput in = RoomPropFromRecord(room);
  SetDlgItemText(1010, in.name);
  SetDlgItemText(1012, in.description);
  SetDlgItemText(1008, std::to_string(in.number));
  SetDlgItemText(1157, std::to_string(in.hour));
  SetDlgItemText(1158, std::to_string(in.minute));
  SetDlgItemText(1009, std::to_string(in.posNumber));
  SetDlgItemText(1011, in.doorController);
  m_filling = false;
}

BOOL CPCRoomProp::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GbkFieldToUtf8(m_room.name) + " 的属性");
  FillTypeCombo(*this, 1192, m_room.roomType);
  FillDoorModeCombo(static_cast<CComboBox*>(GetDlgItem(1191)), m_room.doorMode);
  Show(m_room);
  m_modified = false;
  return TRUE;
}

BOOL CPCRoomProp::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_ROOMS_APPLY) {
    Apply();
    return TRUE;
  }
  // Every field marks the page changed, the number and the type combo included.
  if (!m_filling && (id == 1010 || id == 1012 || id == 1008 || id == 1157 || id == 1158 || id == 1192))
    m_modified = true;
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPCRoomProp::Apply() {
  if (!m_modified)
    return TRUE;
  RoomPropInput in = RoomPropFromRecord(m_room);
  in.name = GetDlgItemText(1010);
  in.description = GetDlgItemText(1012);
  in.doorController = GetDlgItemText(1011);
  if (!ReadNumberOrSay(*this, 1008, 0, kRoomNumberMax, &in.number) || !ReadNumberOrSay(*this, 1157, 0, 23, &in.hour) ||
      !ReadNumberOrSay(*this, 1158, 0, 59, &in.minute))
    return FALSE;
  in.roomType = ComboData(*this, 1192) ? ComboData(*this, 1192) : in.roomType;
  in.doorMode = ComboData(*this, 1191);
  const std::string refused = CheckRoomProp(in);
  if (!refused.empty()) {
    Say(refused);
    return FALSE;
  }
  const WRENPCROOM* stored = m_pMachine->FindRoomById(m_room.id);
  WRENPCROOM changed = ApplyRoomProp(stored ? *stored : m_room, in);
  if (m_pMachine->ModifyRoom(&changed) != 0) {
    m_filling = true;
    SetDlgItemText(1010, GbkFieldToUtf8((stored ? *stored : m_room).name));
    SetDlgItemText(1012, GbkFieldToUtf8((stored ? *stored : m_room).description));
    m_filling = false;
    m_modified = false;
    return FALSE;
  }
  m_room = changed;
  m_modified = false;
  return TRUE;
}

void CPCRoomProp::OnOK() {
  if (m_modified && !Apply())
    return;
  EndDialog(IDOK);
}
