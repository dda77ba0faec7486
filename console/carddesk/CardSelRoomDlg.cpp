/*
 * Offers the rooms in a combo box whose first entry stands for all of them, and stores the chosen
 * id in m_roomId before closing with IDOK.
 */
#include "console/carddesk/CardSelRoomDlg.h"

#include "COMMON/trace/Trace.h"
#include "console/carddesk/CardDeskDialogSupport.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/res/CardDeskResource.h"
#include "console/core/Admin.h"
#include "console/core/CardDeskRules.h"
#include "console/core/FrameHost.h"
#include "console/users/UsersText.h"
#include "platform/afx/CFileDialog.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>

using namespace card_desk_dialogs;

CCardSelRoomDlg::CCardSelRoomDlg(std::vector<std::pair<int, std::string>> rooms, CWnd* pParent)
    : CDialog(IDD_CARD_SEL_ROOM, pParent), m_rooms(std::move(rooms)) {}

BOOL CCardSelRoomDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_COMBO))) {
    combo->SetItemData(combo->AddString("全部机房"), 0);
    // Each id is tied to the index AddString returns, so OnOK can read it back from the selected
    // entry without searching m_rooms.
    for (const auto& [id, name] : m_rooms)
      combo->SetItemData(combo->AddString(name), static_cast<DWORD_PTR>(id));
    combo->SetCurSel(0);
  }
  return TRUE;
}

void CCardSelRoomDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ROOM_COMBO));
  const int i = combo ? combo->GetCurSel() : 0;
  // Index 0 and -1, no selection, both give 0; room 7 at index 1 gives 7.
  m_roomId = i > 0 ? static_cast<int>(combo->GetItemData(i)) : 0;
  EndDialog(IDOK);
}
