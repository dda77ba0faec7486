#include "console/rooms/MachineViews.h"

#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/core/MgrBindings.h"
#include "console/framework/ConfirmDlg.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/CtrlDiable.h"
#include "console/rooms/Ctrldlg.h"
#include "console/rooms/Machine.h"
#include "console/rooms/PCStatSetDlg.h"
#include "console/rooms/RollcallChg.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/TempMonitorPage.h"
#include "platform/NoxDesktopView/NoxDesktopView.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/win/CodePage.h"

#include <cstring>
#include <ctime>

namespace {

std::string NodeName(const TREENODEREC& node) {
  return GbkToUtf8(std::string_view(node.Name, strnlen(node.Name, sizeof node.Name)));
}

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return GbkToUtf8(std::string_view(field, strnlen(field, N)));
}

IMainFrameServices* Frame() {
  CWinApp* app = AfxGetApp();
  return app ? dynamic_cast<IMainFrameServices*>(app->m_pMainWnd) : nullptr;
}

}  // namespace

CMachineViewUi::CMachineViewUi(CMachine* pMachine, CComputerInfo* pInfo) : m_pMachine(pMachine), m_pInfo(pInfo) {}

CMachineViewUi::~CMachineViewUi() {
  AfxCancelFrameWork(this);
}

void CMachineViewUi::RememberView(CWnd* view) {
  if (auto* list = dynamic_cast<CRookManListView*>(view))
    m_pList = list;
  else if (auto* tree = dynamic_cast<CRookManTreeView*>(view))
    m_pTree = tree;
}

// ---- IMachineUi ----

void CMachineViewUi::Message(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

BOOL CMachineViewUi::Ask(const std::string& text) {
  const int r = AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION);
  return r == IDOK || r == IDYES;
}

BOOL CMachineViewUi::ConfirmRows(const std::string& text, const std::vector<std::string>& names) {
  struct Entry {
    std::uint32_t data;
    char name[32];
  };
  std::vector<Entry> entries(names.size());
  std::vector<const void*> pointers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    CopyToGbkField(entries[i].name, sizeof entries[i].name, names[i]);
    pointers.push_back(&entries[i]);
  }
  CConfirmDlg dlg(&pointers, m_pList);
  dlg.m_strPrompt = text;
  return dlg.DoModal() == IDOK;
}

int CMachineViewUi::ConfirmCommand(const std::string& target, int code) {
  if (code == 2048) {
    NotAvailable("格式化磁盘");  // the partition dialog comes with the client control
    return 0;
  }
  CCtrldlg dlg(TargetNames(target), code, m_pList);
  return dlg.DoModal() == IDOK ? code : 0;
}

int CMachineViewUi::ChooseMachineState(const std::string& target, int* damageType) {
  CCtrlDiable dlg(TargetNames(target), m_pList);
  if (dlg.DoModal() != IDOK)
    return 0;
  if (damageType)
    *damageType = dlg.m_damageType;
  return dlg.m_value;
}

BOOL CMachineViewUi::ChooseLogonOption(const std::vector<std::string>& names, BOOL roomForm, int state, UINT nID,
                                       std::int32_t* value) {
  CPCStatSetDlg dlg(names, roomForm, state, nID, m_pList);
  if (dlg.DoModal() != IDOK)
    return FALSE;
  *value = dlg.m_value;
  return TRUE;
}

BOOL CMachineViewUi::EditTempMonitorMode(const std::string& title, CTempMonitorMode& page) {
  CMachineCIMTmpMT dlg(title, page, m_pList);
  dlg.DoModal();
  return TRUE;
}

BOOL CMachineViewUi::OpenEditor(UINT nID) {
  return OpenRoomsEditor(*m_pMachine, *this, nID);
}

std::vector<std::string> CMachineViewUi::TargetNames(const std::string& target) {
  // The selected machines by name when the list shows them, else the target's own name.
  std::vector<std::string> names;
  if (m_pList && m_pList->GetLayout() == 5)
    for (DWORD id : GetSelectedRows())
      if (const ROOKMACHINE* m = m_pMachine->FindMachineById(static_cast<int>(id)))
        names.push_back(FieldText(m->name));
  if (names.empty() && !target.empty())
    names.push_back(target);
  return names;
}

// The reservation dialogs belong to the reservations; the attendance dialog
// comes with the teaching area.
BOOL CMachineViewUi::ChooseReservationEnd(std::int64_t currentEnd, std::int64_t* newEnd) {
  const int r = m_pMachine->GetReservationSource()->ChooseReservationEnd(currentEnd, newEnd);
  if (r < 0)
    NotAvailable("修改预约结束时间");
  return r > 0;
}

BOOL CMachineViewUi::ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) {
  const int r = m_pMachine->GetReservationSource()->ConfirmReservationInfo(rows);
  if (r < 0)
    NotAvailable("预约状态");
  return r > 0;
}

DWORD CMachineViewUi::ChooseAttendanceKind(const std::vector<std::string>& students) {
  CRollcallChg dlg(students, m_pList);
  return dlg.DoModal() == IDOK ? dlg.m_kind : 0;
}

void CMachineViewUi::NotAvailable(const std::string& what) {
  AfxMessageBox(NotBuiltText(what), MB_OK | MB_ICONINFORMATION);
}

void CMachineViewUi::ShowWait(const std::string& text) {
  GetFrameHost()->ShowWaitWindow(text);
}

void CMachineViewUi::HideWait() {
  GetFrameHost()->HideWaitWindow();
}

void CMachineViewUi::SetCaption(const std::string& text) {
  if (IMainFrameServices* f = Frame())
    f->SetCaptionText(text);
}

BOOL CMachineViewUi::HasViews() {
  return m_pList && m_pTree;
}

BOOL CMachineViewUi::GetCurrentNode(TREENODEREC* node) {
  TREENODEREC* cur = nullptr;
  if (m_pList)
    cur = m_pList->GetCurrentNode();
  if (!cur && m_pTree && m_pTree->GetDocument())
    cur = m_pTree->GetDocument()->GetCurrentNode();
  if (!cur)
    return FALSE;
  *node = *cur;
  return TRUE;
}

int CMachineViewUi::GetLayout() {
  return m_pList ? m_pList->GetLayout() : -1;
}

std::vector<DWORD> CMachineViewUi::GetSelectedRows() {
  std::vector<DWORD> rows;
  if (!m_pList)
    return rows;
  for (const SELECTEDITEM& item : m_pList->GetSelectedItems(0))
    rows.push_back(item.ItemData);
  return rows;
}

void CMachineViewUi::MachineChanged(const ROOKMACHINE& m) {
  if (!m_pList || m_pList->GetLayout() != 5)
    return;
  TREENODEREC node{};
  if (!GetCurrentNode(&node) || static_cast<int>(node.ItemData) != m.roomId)
    return;
  // Found by the machine id, so two machines of one name cannot be mixed up.
  const int row = m_pList->FindRowByItemData(static_cast<DWORD_PTR>(m.id));
  if (row < 0)
    return;
  WriteMachineRow(row, m, 5);
  // The row is repainted at the next frame; so is the caption, once for
  // however many pushes arrive before it.
  AfxRunAtNextFrame(this, [this, roomId = m.roomId, hwnd = m_pList->GetSafeHwnd()] {
    // The list may be gone by then (the main window closed).
    if (IsWindow(hwnd) && CWnd::FromHandle(hwnd) == m_pList)
      ShowPushedRoomCaption(roomId);
  });
}

void CMachineViewUi::ShowPushedRoomCaption(int roomId) {
  TREENODEREC node{};
  if (!m_pList || m_pList->GetLayout() != 5 || !GetCurrentNode(&node) || static_cast<int>(node.ItemData) != roomId)
    return;
  SetCaption(m_pMachine->RoomMachinesCaption(roomId, NodeName(node)));
}

void CMachineViewUi::MachineRemoved(int machineId) {
  if (!m_pList || m_pList->GetLayout() != 5)
    return;
  const int row = m_pList->FindRowByItemData(static_cast<DWORD_PTR>(machineId));
  if (row >= 0)
    m_pList->GetListCtrl().DeleteItem(row);
}

void CMachineViewUi::RoomsChanged() {
  ShowRooms();
}

void CMachineViewUi::RoomNodesChanged() {
  TREENODEREC node{};
  if (!m_pTree || !GetCurrentNode(&node))
    return;
  const int kind = CRookManTreeView::GetNodeKind(node.Image);
  if (kind == 1)
    AddTreeNodes(2);
  else if (kind == 507)
    AddTreeNodes(508);
  else if (kind == 609)
    AddTreeNodes(610);
}

void CMachineViewUi::RoomMachinesChanged() {
  if (!m_pList)
    return;
  // Whichever of the machine lists shows the room: plain or a monitor list.
  const int layout = m_pList->GetLayout();
  ShowRoomMachines(layout == 93 ? 508 : layout == 98 ? 610 : 2);
  m_pList->Resort();
  m_pList->RestoreSelection(TRUE);
}

void CMachineViewUi::AttendanceChanged() {
  if (m_pList && m_pList->GetLayout() == 32)
    ListAttendance();
}

void CMachineViewUi::SelectParentNode() {
  if (m_pTree)
    m_pTree->SelectParentNode();
}

int CMachineViewUi::StartDesktopView(const std::string& dottedIp, int port) {
  return ::StartDesktopView(AfxGetInstanceHandle(), dottedIp.c_str(), port);
}

// ---- tree hooks and list fills ----

BOOL CMachineViewUi::AddTreeNodes(int childKind) {
  if (!m_pTree)
    return FALSE;
  CTreeCtrl& tree = m_pTree->GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret)
    return FALSE;
  const int image = childKind == 508 ? 91 : childKind == 610 ? 102 : 2;
  const int caretImage = m_pTree->GetItemImage(caret);
  if (caretImage == 2 || caretImage == 91 || caretImage == 102)
    return TRUE;  // a room node has no children of its own
  m_pTree->DeleteChildren(caret);
  for (const auto& room : m_pMachine->GetRoomList()) {
    HTREEITEM item = m_pTree->InsertNode(FieldText(room->name), image, caret);
    m_pTree->SetNodeData(item, static_cast<DWORD_PTR>(room->id));
  }
  return TRUE;
}

BOOL CMachineViewUi::ShowRooms() {
  if (!m_pList)
    return FALSE;
  TREENODEREC node{};
  if (!GetCurrentNode(&node) || (node.NodeKind != 1 && node.NodeKind != 507) || m_pList->GetLayout() != 4)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  // A full fill counts afresh (one pass), whatever changed the cache before.
  m_pMachine->InvalidateCounts();
  const auto& rooms = m_pMachine->GetRoomList();
  // The periodic reload of the same rooms rewrites the rows in place: only
  // rows whose texts changed are repainted, and the selection stays.
  bool same = list.GetItemCount() == static_cast<int>(rooms.size());
  for (int r = 0; same && r < list.GetItemCount(); ++r)
    same = list.GetItemData(r) == static_cast<DWORD_PTR>(rooms[static_cast<size_t>(r)]->id);
  if (same) {
    for (int r = 0; r < list.GetItemCount(); ++r) {
      const std::vector<std::string> t = m_pMachine->RoomRowTexts(*rooms[static_cast<size_t>(r)]);
      for (int c = 0; c < static_cast<int>(t.size()); ++c)
        m_pList->SetCellString(r, c, t[c]);
    }
    SetCaption(m_pMachine->RoomsCaption());
    return TRUE;
  }
  list.DeleteAllItems();
  int row = 0;
  for (const auto& room : rooms) {
    const std::vector<std::string> t = m_pMachine->RoomRowTexts(*room);
    const int r = m_pList->SetCellText(row, 0, t[0], 2);
    for (int c = 1; c < static_cast<int>(t.size()); ++c)
      m_pList->SetCellText(r, c, t[c]);
    list.SetItemData(r, static_cast<DWORD_PTR>(room->id));
    ++row;
  }
  SetCaption(m_pMachine->RoomsCaption());
  return TRUE;
}

void CMachineViewUi::WriteMachineRow(int row, const ROOKMACHINE& m, int layout) {
  const std::vector<std::string> t = m_pMachine->MachineRowTexts(m);
  const int image = m.flags & MACHINE_OUT_OF_USE ? 28 : 4;
  m_pList->SetCellString(row, 0, t[0], image);
  if (layout == 5) {
    for (int c = 1; c < 13; ++c)
      m_pList->SetCellString(row, c, t[c]);
    return;
  }
  // The monitor lists: the mode column is the client-control libraries' text.
  const std::int32_t* mode = layout == 93 ? m.internetMode : m.softwareMode;
  std::string limit;
  MgrCall call;
  call.op = MgrOp::CtrlLibGetLimitText;
  call.arg = mode[0];
  call.arg2 = mode[1];
  call.command = layout == 93 ? 1 : 2;  // URL libraries, software libraries
  call.SetData(&limit);
  GetFrameHost()->CallManager(call);
  const int map[] = {0, 1, -1, 2, 3, 4, 8, 9, 10, 12};
  for (int c = 1; c < 10; ++c)
    m_pList->SetCellString(row, c, map[c] < 0 ? limit : t[map[c]]);
}

BOOL CMachineViewUi::ShowRoomMachines(int kind) {
  if (!m_pList)
    return FALSE;
  TREENODEREC node{};
  if (!GetCurrentNode(&node))
    return FALSE;
  const int layout = kind == 508 ? 93 : kind == 610 ? 98 : 5;
  if (m_pList->GetLayout() != layout)
    return FALSE;
  m_pMachine->SetCurrentRoomId(static_cast<int>(node.ItemData));
  m_pMachine->InvalidateCounts();
  CListCtrl& list = m_pList->GetListCtrl();
  list.DeleteAllItems();
  int row = 0;
  for (const auto& m : m_pMachine->GetMachineList()) {
    if (m->roomId != m_pMachine->GetCurrentRoomId())
      continue;
    const int r = m_pList->SetCellText(row, 0, FieldText(m->name), m->flags & MACHINE_OUT_OF_USE ? 28 : 4);
    WriteMachineRow(r, *m, layout);
    list.SetItemData(r, static_cast<DWORD_PTR>(m->id));
    ++row;
  }
  ShowRoomCaption();
  return TRUE;
}

void CMachineViewUi::ShowRoomCaption() {
  TREENODEREC node{};
  if (GetCurrentNode(&node))
    SetCaption(m_pMachine->RoomMachinesCaption(m_pMachine->GetCurrentRoomId(), NodeName(node)));
}

BOOL CMachineViewUi::CustomDrawRooms(NMHDR* pNMHDR, LRESULT* pResult) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  return DrawCellTextColours(pNMHDR, pResult, [&list](int row, int column) -> DWORD {
    return column == 2 ? CMachine::RoomStateColour(list.GetItemText(row, column)) : 0;
  });
}

BOOL CMachineViewUi::CustomDrawMachines(NMHDR* pNMHDR, LRESULT* pResult, int stateColumn) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  return DrawCellTextColours(pNMHDR, pResult, [&list, stateColumn](int row, int column) -> DWORD {
    return column == stateColumn ? CMachine::MachineStateColour(list.GetItemText(row, column)) : 0;
  });
}

BOOL CMachineViewUi::CustomDrawByText(NMHDR* pNMHDR, LRESULT* pResult,
                                      const std::function<DWORD(int column, const std::string& text)>& colour) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  return DrawCellTextColours(
      pNMHDR, pResult, [&list, &colour](int row, int column) { return colour(column, list.GetItemText(row, column)); });
}

BOOL CMachineViewUi::ShowMachineProperties() {
  const std::vector<DWORD> rows = GetSelectedRows();
  if (rows.empty())
    return FALSE;
  if (rows.size() > 1)
    return TRUE;
  // The same road as the command, with its right.
  m_pMachine->OnCommand(32851);
  return TRUE;
}

BOOL CMachineViewUi::ShowRoomProperties() {
  m_pMachine->OnCommand(32804);
  return TRUE;
}

// ---- current classes and attendance ----

BOOL CMachineViewUi::AddClassTreeNodes() {
  if (!m_pTree)
    return FALSE;
  CTreeCtrl& tree = m_pTree->GetTreeCtrl();
  HTREEITEM caret = tree.GetSelectedItem();
  if (!caret)
    return FALSE;
  // The classes shown stay when the load fails.
  if (m_pMachine->LoadCurrentClasses() != 0)
    return FALSE;
  m_pTree->DeleteChildren(caret);
  for (const auto& c : m_pMachine->GetClassList()) {
    HTREEITEM item = m_pTree->InsertNode(FieldText(c->className), 43, caret);
    m_pTree->SetNodeData(item, static_cast<DWORD_PTR>(c->classId));
  }
  return TRUE;
}

BOOL CMachineViewUi::ShowAttendance(int kind) {
  return kind == 131 ? ListCurrentClasses() : ListAttendance();
}

BOOL CMachineViewUi::ListCurrentClasses() {
  if (!m_pList)
    return FALSE;
  m_pList->SetLayout(33, 9);
  CListCtrl& list = m_pList->GetListCtrl();
  list.DeleteAllItems();
  int row = 0;
  for (const auto& c : m_pMachine->GetClassList()) {
    const int r = m_pList->SetCellText(row, 0, FieldText(c->className), 43);
    m_pList->SetCellText(r, 1, FieldText(c->roomName));
    m_pList->SetCellText(r, 2, CMachine::MinutesText(c->lessonStart));
    m_pList->SetCellText(r, 3, CMachine::MinutesText(c->lessonEnd));
    for (int k = 0; k < 5; ++k)
      m_pList->SetCellText(r, 4 + k, std::to_string(c->counts[k]));
    list.SetItemData(r, static_cast<DWORD_PTR>(c->classId));
    ++row;
  }
  SetCaption("当前上机班级数:" + std::to_string(m_pMachine->GetClassList().size()));
  return TRUE;
}

BOOL CMachineViewUi::ListAttendance() {
  if (!m_pList)
    return FALSE;
  TREENODEREC node{};
  if (!GetCurrentNode(&node) || !m_pMachine->SelectCurrentClass(static_cast<int>(node.ItemData)))
    return FALSE;
  m_pList->SetLayout(32, 9);
  CListCtrl& list = m_pList->GetListCtrl();
  list.DeleteAllItems();
  int row = 0;
  for (const auto& a : m_pMachine->GetAttendanceList()) {
    if (a->classId != m_pMachine->GetCurrentClass().classId)
      continue;
    const int r = m_pList->SetCellText(row, 0, FieldText(a->studentNo), 8);
    m_pList->SetCellText(r, 1, FieldText(a->studentName));
    m_pList->SetCellText(r, 2, CMachine::MinutesText(a->lessonStart));
    m_pList->SetCellText(r, 3, CMachine::MinutesText(a->lessonEnd));
    m_pList->SetCellText(r, 4, CMachine::MinutesText(a->logonTime));
    m_pList->SetCellText(r, 5, CMachine::AttendanceText(a->flags));
    m_pList->SetCellText(r, 6, FieldText(a->roomName));
    m_pList->SetCellText(r, 7, FieldText(a->course));
    m_pList->SetCellText(r, 8, FieldText(a->admin));
    list.SetItemData(r, static_cast<DWORD_PTR>(a->id));
    ++row;
  }
  if (row > 0)
    SetCaption(m_pMachine->AttendanceCaption());
  return TRUE;
}

// ---- inventory ----

BOOL CMachineViewUi::InfoAddTreeNodes() {
  if (!m_pTree)
    return FALSE;
  HTREEITEM caret = m_pTree->GetTreeCtrl().GetSelectedItem();
  if (!caret)
    return FALSE;
  m_pTree->DeleteChildren(caret);
  for (const auto& room : m_pMachine->GetRoomList()) {
    HTREEITEM item = m_pTree->InsertNode(FieldText(room->name), 53, caret);
    m_pTree->SetNodeData(item, static_cast<DWORD_PTR>(room->id));
  }
  return TRUE;
}

BOOL CMachineViewUi::InfoShowRooms() {
  if (!m_pList || !m_pTree)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  list.DeleteAllItems();
  int row = 0;
  for (const auto& room : m_pMachine->GetRoomList()) {
    const int r = m_pList->SetCellText(row, 0, FieldText(room->name), 50);
    m_pList->SetCellText(r, 1, std::to_string(room->number));
    m_pList->SetCellText(r, 2, FieldText(room->description));
    list.SetItemData(r, static_cast<DWORD_PTR>(room->id));
    ++row;
  }
  return TRUE;
}

BOOL CMachineViewUi::InfoShowRoomComputers(BOOL reload) {
  if (!m_pList || !m_pInfo)
    return FALSE;
  int roomId = m_pInfo->GetCurrentRoomId();
  TREENODEREC node{};
  if (!reload && GetCurrentNode(&node))
    roomId = static_cast<int>(node.ItemData);
  // A failed load keeps the records shown before.
  m_pInfo->LoadInventory(roomId);
  if (m_pList->GetLayout() != 53)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  list.DeleteAllItems();
  int row = 0;
  for (const auto& m : m_pMachine->GetMachineList()) {
    if (m->roomId != roomId)
      continue;
    const std::vector<std::string> t = m_pInfo->RowTexts(*m);
    const int r = m_pList->SetCellText(row, 0, t[0], 51);
    m_pList->SetCellText(r, 1, t[1], 51);
    for (int c = 2; c < 10; ++c)
      m_pList->SetCellText(r, c, t[c]);
    list.SetItemData(r, static_cast<DWORD_PTR>(m->number));
    ++row;
  }
  return TRUE;
}

BOOL CMachineViewUi::InfoCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  CMachine* machine = m_pMachine;
  CComputerInfo* info = m_pInfo;
  // The inventory has no state column: the machine's name is drawn in the
  // colour of its state.
  return DrawCellTextColours(pNMHDR, pResult, [&list, machine, info](int row, int column) -> DWORD {
    if (column != 1)
      return 0;
    const ROOKMACHINE* m = machine->FindMachineByName(list.GetItemText(row, 1));
    if (!m || m->roomId != info->GetCurrentRoomId())
      return 0;
    return CMachine::MachineStateColour(machine->GetStateText(*m, 2));
  });
}
