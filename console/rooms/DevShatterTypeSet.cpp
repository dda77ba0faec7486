/*
 * Edits the damage types through a list box (1231), a name field (1157) and three buttons. m_list
 * is the local copy, loaded once in OnInitDialog. Every edit goes to the system parameters first,
 * and only a 0 answer changes m_list and calls Refill, so the window shows what was accepted.
 */
#include "console/rooms/DevShatterTypeSet.h"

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

CDevShatterTypeSet::CDevShatterTypeSet(CWnd* pParent) : CDialog(IDD_DAMAGE_TYPES, pParent) {}

BOOL CDevShatterTypeSet::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list = ListDamageTypes();
  Refill();
  return TRUE;
}

// Rows must stand in the order of m_list, because OnModify and OnDelete use the selected row as an
// index into it.
void CDevShatterTypeSet::Refill() {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  if (!list)
    return;
  list->ResetContent();
  for (const auto& [id, name] : m_list)
    list->SetItemData(list->AddString(name), static_cast<DWORD_PTR>(id));
}

BOOL CDevShatterTypeSet::OnCommand(WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  switch (LOWORD(wParam)) {
    case 1232:
      OnAdd();
      return TRUE;
    case 1234:
      OnModify();
      return TRUE;
    case 1233:
      OnDelete();
      return TRUE;
    case 1231:
      // Copies the chosen name into the field as the starting text for a rename. GetCurSel is
      // negative without a selection, hence the test.
      if (list && list->GetCurSel() >= 0)
        SetDlgItemText(1157, list->GetText(list->GetCurSel()));
      break;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDevShatterTypeSet::OnAdd() {
  const std::string name = GetDlgItemText(1157);
  const std::string refused = CheckDamageTypeName(name, m_list, -1);
  if (refused == "-")
    return;
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  int id = 0;
  // On failure the typed name stays in the field for another try, and the list is left alone.
  if (AddDamageType(name, &id) != 0)
    return;
  m_list.emplace_back(id, name);
  Refill();
  SetDlgItemText(1157, "");
}

void CDevShatterTypeSet::OnModify() {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  const std::string name = GetDlgItemText(1157);
  // Checked ahead of the selection, so an overlong name is reported even when no row is chosen.
  if (GbkLength(name) >= 32) {
    Say("类别最长不能超过31个字符");
    return;
  }
  const int sel = list ? list->GetCurSel() : -1;
  if (sel < 0 || sel >= static_cast<int>(m_list.size())) {
    Say("未选择设备损坏类别");
    return;
  }
  // Passing sel lets the entry keep its own name quietly: "-" ends here without a question or a
  // request.
  const std::string refused = CheckDamageTypeName(name, m_list, sel);
  if (refused == "-")
    return;
  if (!refused.empty()) {
    Say(refused);
    return;
  }
  if (AfxMessageBox("确实要将设备损坏类别[" + m_list[sel].second + "]改名为[" + name + "]吗?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (ModifyDamageType(m_list[sel].first, name) != 0)
    return;
  m_list[sel].second = name;
  Refill();
  SetDlgItemText(1157, "");
}

void CDevShatterTypeSet::OnDelete() {
  auto* list = static_cast<CListBox*>(GetDlgItem(1231));
  const int sel = list ? list->GetCurSel() : -1;
  if (sel < 0 || sel >= static_cast<int>(m_list.size())) {
    Say("未选择设备损坏类别");
    return;
  }
  if (AfxMessageBox("确实要删除设备损坏类别[" + m_list[sel].second + "]吗?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The id comes from m_list, so the entry may be erased only after this call.
  if (DeleteDamageType(m_list[sel].first) != 0)
    return;
  m_list.erase(m_list.begin() + sel);
  Refill();
}
