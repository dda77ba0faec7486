/*
 * Lets the user map an unknown room name to one of the context's rooms. OnInitDialog fills the
 * combo, and OnOK asks for confirmation before it publishes the choice in m_chosen for the caller.
 */
#include "console/reservations/PreRoomSelDlg.h"

#include "console/core/FrameHost.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreFromFileDialogSupport.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/win/CodePage.h"

#include <string>
#include <utility>

using pre_from_file_dialogs::Combo;
using pre_from_file_dialogs::RegisterTemplates;
using pre_from_file_dialogs::Say;

CPreRoomSelDlg::CPreRoomSelDlg(CPrecontractManager* mgr, std::string fileName, CWnd* pParent)
    : CDialog((RegisterTemplates(), IDD_PRE_ROOM_SEL), pParent), m_mgr(mgr), m_fileName(std::move(fileName)) {}

BOOL CPreRoomSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1323, Say("预约文件里的机房  【%s】  在系统里不存在，请选择正确的机房", m_fileName));
  CComboBox* rooms = Combo(this, 1015);
  for (const PREROOM& r : m_mgr->GetContext()->Rooms())
    rooms->AddString(r.name);
  rooms->SetCurSel(0);
  return TRUE;
}

void CPreRoomSelDlg::OnOK() {
  CComboBox* rooms = Combo(this, 1015);
  // Without a selection, for example when there are no rooms, OK does nothing and the dialog stays
  // open.
  if (rooms->GetCurSel() < 0)
    return;
  const std::string chosen = rooms->GetLBText(rooms->GetCurSel());
  if (!m_mgr->GetUi()->Ask(Say("请确认是否将文件中的机房【%s】替换为【%s】?", m_fileName, chosen)))
    return;
  // Set after the Yes, so a cancelled dialog leaves m_chosen empty.
  m_chosen = chosen;
  CDialog::OnOK();
}
