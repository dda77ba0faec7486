/*
 * Lets the user spread a class over the machines that are free in a time window and returns the
 * choice as a series text. OnInitDialog() builds one ASSIGNROOM per room, marks what is reserved
 * and takes over the owner's series; OnAdd() then changes one room at a time. m_rooms holds the
 * state and the list only displays it. Rows are tied to rooms by the room id in their item data,
 * because sorting breaks any match between row and index. OnOK() builds the series in the order
 * shown.
 */
#include "console/reservations/PreAutoDlg.h"

#include "console/core/FrameHost.h"
#include "console/framework/Formatting.h"
#include "console/framework/ListSort.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PreDialogSupport.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/res/ReservationsResource.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

using namespace pre_dialogs;

BEGIN_MESSAGE_MAP(CPreAutoDlg, CDialog)
ON_BN_CLICKED(1286, &CPreAutoDlg::OnAdd)
ON_BN_CLICKED(993, &CPreAutoDlg::WriteStatus)
ON_NOTIFY(LVN_ITEMCHANGED, 1079, &CPreAutoDlg::OnItemChanged)
ON_NOTIFY(NM_CLICK, 1079, &CPreAutoDlg::OnItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, 1079, &CPreAutoDlg::OnColumnClick)
END_MESSAGE_MAP()

CPreAutoDlg::CPreAutoDlg(CPrecontractManager* mgr, ASSIGNWINDOW window, std::string ownerSeries, int classSize,
                         CWnd* pParent)
    : CDialog((RegisterReservationsResources(), IDD_PRE_AUTO), pParent),
      m_mgr(mgr),
      m_window(std::move(window)),
      m_ownerSeries(std::move(ownerSeries)),
      m_classSize(classSize) {}

BOOL CPreAutoDlg::OnInitDialog() {
  // The list control has to exist before SubclassDlgItem() below can attach m_kel to it.
  CListCtrl::CreateInPlace(this, 1079, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL);
  CDialog::OnInitDialog();
  m_kel = std::make_unique<CKelListCtrl>();
  m_kel->SubclassDlgItem(1079, this);
  m_list = m_kel.get();
  m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  const std::pair<const char*, int> columns[] = {{"  机  房", 160}, {"编号", 50},     {"总机器数", 70},
                                                 {"可用机器", 70},  {"分配机器", 70}, {"分配范围", 70}};
  for (int i = 0; i < 6; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.fmt = i >= 1 && i <= 4 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    c.cx = columns[i].second;
    c.pszText = const_cast<char*>(columns[i].first);
    m_list->InsertColumn(i, &c);
  }
  IPrecontractContext* ctx = m_mgr->GetContext();
  for (const PREROOM& r : ctx->Rooms()) {
    ASSIGNROOM a;
    a.roomId = r.id;
    a.number = r.number;
    BYTE table[1024] = {};
    a.total = ctx->MarkRoomMachines(r.id, table);
    // The table has one byte for each machine number, and its 1024 entries match kAssignSlots, so
    // set() stays within the bitset.
    for (int m = 0; m < 1024; ++m)
      if (table[m])
        a.present.set(static_cast<std::size_t>(m));
    m_rooms.push_back(a);
    m_names.push_back(r.name);
  }
  // The reservations of every date that touch the window.
  std::vector<PRECONTRACTREC> existing;
  // The dates share one vector, so the loop relies on LoadRecords() adding to it.
  for (int date : m_window.dates)
    m_mgr->LoadRecords(CPrecontractManager::WindowCondition(date, m_window.begin, m_window.end), &existing);
  MarkReservedMachines(m_rooms, existing, m_window);
  // Has to come before the rows and the remaining count are written, since it fills in assigned
  // and ranges.
  TakeOwnerSeries(m_rooms, m_ownerSeries.c_str());
  WriteRows();
  SetDlgItemInt(1157, static_cast<UINT>(Remaining()));
  WriteStatus();
  return TRUE;
}

int CPreAutoDlg::Remaining() const {
  int sum = 0;
  for (const ASSIGNROOM& r : m_rooms)
    sum += r.assigned;
  // Stops at 0 when more machines are assigned than the class needs, so the callers' cast to UINT
  // does not turn a negative number into a huge one. A class of 40 with 45 machines gives 0.
  return m_classSize > sum ? m_classSize - sum : 0;
}

void CPreAutoDlg::WriteRows() {
  m_list->DeleteAllItems();
  for (std::size_t i = 0; i < m_rooms.size(); ++i) {
    const ASSIGNROOM& r = m_rooms[i];
    // m_names runs parallel to m_rooms; both grow together in OnInitDialog().
    const int row = m_list->InsertItem(static_cast<int>(i), m_names[i].c_str());
    m_list->SetItemText(row, 1, Two(r.number));
    m_list->SetItemText(row, 2, Two(r.total));
    m_list->SetItemText(row, 3, Two(r.Free()));
    m_list->SetItemText(row, 4, Two(r.assigned));
    m_list->SetItemText(row, 5, RangeText(r));
    m_list->SetItemData(row, static_cast<DWORD_PTR>(r.roomId));
  }
}

void CPreAutoDlg::WriteStatus() {
  int sum = 0;
  for (const ASSIGNROOM& r : m_rooms)
    sum += r.assigned;
  char text[96];
  std::snprintf(text, sizeof text, "本班人数:%d 已分配机器:%d", m_classSize, sum);
  SetDlgItemText(1234, text);
  // Also the click handler of check box 993, so the number field is disabled as soon as the whole
  // room is chosen; AssignRoom() ignores the number in that case.
  GetDlgItem(1157)->EnableWindow(static_cast<CButton*>(GetDlgItem(993))->GetCheck() != BST_CHECKED);
}

// Searches by id, since after a sort the row number says nothing about the place in m_rooms.
// Returns null for a row out of range, including the -1 of an empty selection. The pointer stays
// valid because m_rooms is not resized after OnInitDialog().
ASSIGNROOM* CPreAutoDlg::RoomOfRow(int row) {
  if (row < 0 || row >= m_list->GetItemCount())
    return nullptr;
  const int id = static_cast<int>(m_list->GetItemData(row));
  for (ASSIGNROOM& r : m_rooms)
    if (r.roomId == id)
      return &r;
  return nullptr;
}

void CPreAutoDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  // One direction for every column and every opening, turned at each click.
  static BOOL s_ascending = TRUE;
  const auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  const int column = nm ? nm->iSubItem : 0;
  {
    // The block destroys the sorter before the header image is set.
    CListSort sort(m_list, column, column != 0);
    sort.Sort(s_ascending);
  }
  m_kel->m_HeaderCtrl.SetSortImage(column, s_ascending);
  s_ascending = !s_ascending;
  if (pResult)
    *pResult = 0;
}

void CPreAutoDlg::OnItemChanged(NMHDR*, LRESULT* pResult) {
  const int sel = m_list->GetNextItem(-1, LVNI_SELECTED);
  SetDlgItemText(1233, sel >= 0 ? m_list->GetItemText(sel, 0) : std::string());
  const ASSIGNROOM* room = RoomOfRow(sel);
  const int assigned = room ? room->assigned : 0;
  // A room that already has machines shows its own count, any other the number still needed: a
  // class of 50 with 30 assigned elsewhere proposes 20.
  SetDlgItemInt(1157, static_cast<UINT>(assigned ? assigned : Remaining()));
  if (pResult)
    *pResult = 0;
}

void CPreAutoDlg::OnAdd() {
  const int sel = m_list->GetNextItem(-1, LVNI_SELECTED);
  if (sel < 0) {
    AfxMessageBox("未选择机房", MB_OK | MB_ICONINFORMATION);
    return;
  }
  ASSIGNROOM* room = RoomOfRow(sel);
  if (!room) {
    AfxMessageBox("没有该机房的信息", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const bool whole = static_cast<CButton*>(GetDlgItem(993))->GetCheck() == BST_CHECKED;
  const int n = IntOf(GetDlgItemText(1157));
  switch (AssignRoom(*room, n, whole)) {
    case AssignResult::RoomPartlyReserved:
      AfxMessageBox("该机房部分机器已被预约，不能再预约整个机房", MB_OK | MB_ICONINFORMATION);
      return;
    case AssignResult::NotEnough:
      AfxMessageBox("该机房没有足够的机器", MB_OK | MB_ICONINFORMATION);
      return;
    // Done and Cleared both go on to refresh the row; a number of 0 or less is how the user takes
    // a room's assignment back.
    default:
      break;
  }
  const ASSIGNROOM& r = *room;
  // AssignRoom() changes neither present nor reserved, so the free column needs no update, and
  // assigning the same room again replaces its earlier choice instead of adding to it.
  m_list->SetItemText(sel, 4, Two(r.assigned));
  m_list->SetItemText(sel, 5, RangeText(r));
  SetDlgItemInt(1157, static_cast<UINT>(Remaining()));
  WriteStatus();
}

void CPreAutoDlg::OnOK() {
  // In the order the rows are shown (the administrator may have sorted them).
  std::vector<ASSIGNROOM> shown;
  // If sorting put room 7 above room 3 and both are taken whole, the series reads "7;3".
  for (int row = 0; row < m_list->GetItemCount(); ++row)
    if (const ASSIGNROOM* r = RoomOfRow(row))
      shown.push_back(*r);
  const std::string series = AssignedSeries(shown);
  // The series field holds 31 bytes; a longer text would be cut on the wire.
  if (GbkLength(series) > 31) {
    AfxMessageBox("分配的机器系列超过31个字符，请减少机房或机器段", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Set only after the length check, so a refused series does not replace the earlier one and the
  // dialog stays open for changes.
  m_series = series;
  EndDialog(IDOK);
}
