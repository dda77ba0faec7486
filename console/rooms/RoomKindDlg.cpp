#include "console/rooms/RoomKindDlg.h"

#include "COMMON/KelError.h"
#include "console/framework/RookManListView.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/MachineUi.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/RoomEditors.h"
#include "console/rooms/RoomKindDialogHelpers.h"
#include "console/rooms/RoomKindDialogs.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"

using namespace room_kind_dialogs;

CRoomKindDlg::CRoomKindDlg(CRoomKinds* pKinds, ROOMKIND* rec, bool isNew, CWnd* pParent)
    : CDialog(IDD_ROOM_KIND, pParent), m_pKinds(pKinds), m_rec(rec), m_new(isNew) {}

BOOL CRoomKindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1008, std::to_string(m_new && m_rec->number == 0 ? 1 : m_rec->number));
  if (!m_new) {
    SetWindowText("修改机房类别");
    SetDlgItemText(1010, GbkFieldToUtf8(m_rec->name));
    SetDlgItemText(1012, GbkFieldToUtf8(m_rec->note));
    if (CWnd* number = GetDlgItem(1008))
      number->EnableWindow(FALSE);
  }
  GotoDlgCtrl(GetDlgItem(1010));
  return FALSE;
}

void CRoomKindDlg::OnOK() {
  RoomKindInput in;
  if (!ReadDlgNumber(*this, 1008, &in.number))
    in.number = -1;
  in.name = GetDlgItemText(1010);
  in.note = GetDlgItemText(1012);
  const std::string refused = CheckRoomKind(in);
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  ROOMKIND rec = RoomKindRecord(in);
  if (!m_new) {
    *m_rec = rec;
    EndDialog(IDOK);
    return;
  }
  const int status = m_pKinds->Create(&rec);
  if (status != 0) {
    // The values stay for another try.
    SayStatus(status);
    Say("创建机房类别失败！");
    return;
  }
  ++m_created;
  if (onCreated)
    onCreated();
  SetDlgItemText(1008, std::to_string(in.number + 1));
  SetDlgItemText(1010, "");
  SetDlgItemText(1012, "");
  GotoDlgCtrl(GetDlgItem(1010));
}
