// The room nodes, the room and machine lists, their colours, a pushed change on
// screen and the inventory and class lists, in the real frame with the area's
// bindings and a manager fed by a recording peer. Set ROOK_SHOT_DIR to keep
// the pictures of the lists.
#include "COMMON/net/KelClient.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/records/NetNotify.h"
#include "console/core/ConsumeTypeCall.h"
#include "console/core/MgrBindings.h"
#include "console/core/MonitorModeCall.h"
#include "console/core/RoomsCalls.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/CtrlDiable.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/ExportPCInfoDlg.h"
#include "console/rooms/Machine.h"
#include "console/rooms/RoomDialogs.h"
#include "console/rooms/RoomKindDialogs.h"
#include "console/rooms/RoomsBindings.h"
#include "console/rooms/SiteManager.h"
#include "console/rooms/SiteViews.h"
#include "console/rooms/TempMonitorPage.h"
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/Time.h"
#include "tests/console/rooms/RoomsFakes.h"
#include "tests/console/support/FrameTestSupport.h"

#include <QAbstractItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>

namespace {

class RoomsViewTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    host.loggedIn = TRUE;
    host.allRights = true;
    host.secondWord = 0x100;  // a branch server whose own site is a reading room site
    host.siteKnown = true;
    host.siteKind = 2;
    host.ini["WAKEONLAN/BROADCAST"] = "127.0.0.1";
    m_machine.SetSender([this](DWORD code, const void*, DWORD, BOOL wait, DWORD, BOOL, CMachine::Reply* r) -> BOOL {
      if (!wait)
        return TRUE;
      if (m_replies.empty())
        return FALSE;
      *r = m_replies.front();
      m_replies.pop_front();
      return TRUE;
    });
    std::vector<WRENPCROOM> rooms{MakeRoom(1, 101, "电子阅览室一", 0x4), MakeRoom(2, 102, "多媒体教室", 0x21)};
    m_machines = {MakeMachine(1, 1, 0x2, "PC101", "s001"),  MakeMachine(2, 1, 0x2, "PC102"),
                  MakeMachine(3, 1, 0xA, "PC103"),          MakeMachine(4, 1, 0x0, "PC104"),
                  MakeMachine(5, 1, 0x1 | 0x2000, "PC105"), MakeMachine(6, 2, 0x2, "PC201")};
    CopyToGbkField(m_machines[0].trueName, 32, "张伟");
    m_machines[0].identity = 512;
    m_machines[0].age = 19;
    m_replies.push_back({2, Bytes(rooms)});
    m_replies.push_back({6, Bytes(m_machines)});
    ASSERT_EQ(m_machine.LoadAll(), 0);
    BindRoomsArea(m_bindings, &m_machine, &m_info, nullptr, nullptr, nullptr, nullptr);
    host.onCall = [this](MgrCall& call) { return m_bindings.Call(call); };
    LogOn();
  }

  void Shot(const char* name) {
    const char* dir = std::getenv("ROOK_SHOT_DIR");
    Pump();
    if (dir && *dir)
      AfxTestGrab(frame, std::string(dir) + "/" + name);
  }

  void Select(const std::string& text) {
    HTREEITEM item = Find(text);
    ASSERT_NE(item, nullptr) << text;
    tree->GetTreeCtrl().SelectItem(item);
    Pump();
  }

  DWORD Colour(MgrOp op, int row, int column) {
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = 0x30001;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    cd.iSubItem = column;
    LRESULT result = 0;
    MgrCall call;
    call.op = op;
    call.view = list;
    call.SetData(reinterpret_cast<NMHDR*>(&cd));
    call.result = &result;
    EXPECT_TRUE(m_bindings.Call(call));
    EXPECT_EQ(result, 2);
    return cd.clrText;
  }

  CMgrBindings m_bindings;
  CMachine m_machine{nullptr};
  CComputerInfo m_info{nullptr};
  std::vector<ROOKMACHINE> m_machines;
  std::deque<CMachine::Reply> m_replies;
};

TEST_F(RoomsViewTest, RoomNodesAndTheRoomList) {
  Select("机器管理");
  HTREEITEM parent = Find("机器管理");
  CTreeCtrl& t = tree->GetTreeCtrl();
  std::vector<std::string> children;
  for (HTREEITEM c = t.GetChildItem(parent); c; c = t.GetNextSiblingItem(c))
    children.push_back(t.GetItemText(c));
  EXPECT_EQ(children, (std::vector<std::string>{"电子阅览室一", "多媒体教室"}));
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"电子阅览室一", "多媒体教室"}));
  EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"开放中|门关", "已关闭|门禁失控"}));
  EXPECT_EQ(ListColumn(3), (std::vector<std::string>{"5", "1"}));
  EXPECT_EQ(Colour(MgrOp::MachineCustomDrawRooms, 1, 2), 0x0000FFu);
  EXPECT_EQ(Colour(MgrOp::MachineCustomDrawRooms, 1, 0), 0u);
  Shot("rooms-list.png");
}

// What the users area's machine commands ask of the rooms: the machines of
// the room or the selection, the fee coefficient stored in each, and the
// machine of a logged-on user selected in the tree and the list.
TEST_F(RoomsViewTest, MachineCallsOfTheUsersArea) {
  Select("机器管理");
  Select("电子阅览室一");
  TargetChoice targets;
  MgrCall ask;
  ask.op = MgrOp::MachineGetCommandTargets;
  ask.arg = 32814;
  ask.view = list;
  ask.SetData(&targets);
  ASSERT_TRUE(m_bindings.Call(ask));
  EXPECT_TRUE(targets.room);
  EXPECT_EQ(targets.names, std::vector<std::string>{"电子阅览室一"});
  EXPECT_EQ(targets.ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  m_replies.push_back({0, {}});
  m_replies.push_back({0, {}});
  TargetChoice change;
  change.ids = {1, 2};
  change.text = "150";
  MgrCall set;
  set.op = MgrOp::MachineSetFeeCoefficient;
  set.view = list;
  set.SetData(&change);
  ASSERT_TRUE(m_bindings.Call(set));
  EXPECT_EQ(set.answer, 0);
  EXPECT_EQ(m_machine.FindMachineById(1)->feeCoefficient, 150);
  EXPECT_EQ(m_machine.FindMachineById(2)->feeCoefficient, 150);

  Select("机器管理");
  // A machine of a room this administrator does not see is not shown.
  const std::vector<ROOKMACHINE> unseen{MakeMachine(90, 99, 0x2, "PC901", "ghost")};
  ASSERT_TRUE(m_machine.StoreMachines(1, reinterpret_cast<const BYTE*>(unseen.data()), sizeof(ROOKMACHINE), 99));
  for (const auto& [name, answer] :
       std::vector<std::pair<std::string, LRESULT>>{{"ghost", 0}, {"S001", 1}, {"nobody", 0}}) {
    std::string logon = name;
    MgrCall show;
    show.op = MgrOp::MachineShowUserMachine;
    show.view = list;
    show.SetData(&logon);
    ASSERT_TRUE(m_bindings.Call(show));
    EXPECT_EQ(show.answer, answer) << name;
  }
  Pump();
  EXPECT_EQ(tree->GetTreeCtrl().GetItemText(tree->GetTreeCtrl().GetSelectedItem()), "电子阅览室一");
  EXPECT_EQ(list->GetListCtrl().GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(RoomsViewTest, MachineListColoursAndAPush) {
  Select("机器管理");
  Select("电子阅览室一");
  EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"PC101", "PC102", "PC103", "PC104", "PC105"}));
  EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"已登录", "运行中", "已锁定", "已关闭", "已关闭"}));
  EXPECT_EQ(ListColumn(3)[0], "s001");
  EXPECT_EQ(ListColumn(5)[0], "成年人");
  EXPECT_EQ(Colour(MgrOp::MachineCustomDrawMachines, 1, 2), 0xFF0000u);
  EXPECT_EQ(Colour(MgrOp::MachineCustomDrawMachines, 2, 2), 0x0000FFu);
  Shot("room-machines.png");

  // The user of PC101 logs off: its row loses the user columns, no other changes.
  ROOKMACHINE off = m_machines[0];
  std::memset(off.logonName, 0, sizeof off.logonName);
  std::memset(off.trueName, 0, sizeof off.trueName);
  NETNOTIFY n{};
  n.code = 0x22000A;
  n.length = sizeof off;
  n.data = reinterpret_cast<std::uint8_t*>(&off);
  m_machine.OnServerNotify(&n);
  EXPECT_EQ(ListColumn(2)[0], "运行中");
  EXPECT_EQ(ListColumn(3)[0], "");
  EXPECT_EQ(ListColumn(4)[0], "");
  // A push for the other room's machine draws nothing here.
  ROOKMACHINE other = m_machines[5];
  other.flags = 0x8;
  n.data = reinterpret_cast<std::uint8_t*>(&other);
  m_machine.OnServerNotify(&n);
  EXPECT_EQ(ListColumn(0).size(), 5u);
  EXPECT_EQ(m_machine.FindMachineById(6)->flags, 0x8u);

  // A fill while the list shows another layout writes no rows.
  list->SetLayout(4, 9);
  list->GetListCtrl().DeleteAllItems();
  CallManager(MgrOp::MachineShowRoomMachines, list, 2);
  EXPECT_TRUE(ListColumn(0).empty());
}

// The periodic room reload rewrites the room list in place: the room whose
// counts changed is repainted, the other rows are not, and the selection stays.
TEST_F(RoomsViewTest, RoomReloadRepaintsTheChangedRoomOnly) {
  Select("机器管理");
  ASSERT_EQ(ListColumn(4), (std::vector<std::string>{"1", "0"}));
  CListCtrl& l = list->GetListCtrl();
  l.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  Pump();
  QAbstractItemModel* model = static_cast<QTreeView*>(l.GetWidget())->model();
  std::vector<std::pair<int, int>> told;
  QObject::connect(model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& tl, const QModelIndex& br) { told.emplace_back(tl.row(), br.row()); });
  // A user logs on at PC102 of the first room (the list of rooms is not
  // touched by the push), then the five-second reload comes.
  ROOKMACHINE on = m_machines[1];
  CopyToGbkField(on.logonName, sizeof on.logonName, "s002");
  NETNOTIFY n{};
  n.code = 0x22000A;
  n.length = sizeof on;
  n.data = reinterpret_cast<std::uint8_t*>(&on);
  m_machine.OnServerNotify(&n);
  std::vector<WRENPCROOM> rooms{MakeRoom(1, 101, "电子阅览室一", 0x4), MakeRoom(2, 102, "多媒体教室", 0x21)};
  m_replies.push_back({2, Bytes(rooms)});
  ASSERT_EQ(m_machine.ReloadRooms(), 0);
  Pump();
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"2", "0"}));
  EXPECT_EQ(ListColumn(5), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(frame->GetDlgItemText(1045), "机器管理 机房总数:2 机器总数:6 使用机器:2 空余机器:3 损坏机器:1");
}

// Pushes to the room on screen: the work of one does not grow with the machines
// of the other rooms (counted through the manager's counting seam), and the
// caption, recomputed from counts the pushes keep, follows at the next frame.
TEST_F(RoomsViewTest, PushWorkDoesNotGrowWithTheMachinesOfOtherRooms) {
  const int others[] = {0, 1000, 5000};
  for (int n : others) {
    SCOPED_TRACE(n);
    std::vector<ROOKMACHINE> all = m_machines;
    for (int i = 0; i < n; ++i)
      all.push_back(MakeMachine(100 + i, 2, i % 3 ? 0x2 : 0x0, ("X" + std::to_string(i)).c_str(), i % 2 ? "u" : ""));
    ASSERT_TRUE(m_machine.StoreMachines(static_cast<int>(all.size()), reinterpret_cast<const BYTE*>(all.data()),
                                        static_cast<DWORD>(all.size() * sizeof(ROOKMACHINE)), -1));
    Select("机器管理");
    Select("电子阅览室一");
    ASSERT_EQ(ListColumn(0).size(), 5u);
    EXPECT_EQ(frame->GetDlgItemText(1045), "机房:电子阅览室一  机器总数:5 使用机器:1 空余机器:3 损坏机器:1");
    const std::uint64_t counted = m_machine.MachinesCounted();
    // PC102 and PC104 take turns at having a user; 200 pushes in one frame.
    for (int i = 0; i < 200; ++i) {
      ROOKMACHINE m = m_machines[i % 2 ? 3 : 1];
      CopyToGbkField(m.logonName, sizeof m.logonName, i < 198 ? "s" + std::to_string(i) : "");
      if (i == 199)
        CopyToGbkField(m.logonName, sizeof m.logonName, "last");
      NETNOTIFY note{};
      note.code = 0x22000A;
      note.length = sizeof m;
      note.data = reinterpret_cast<std::uint8_t*>(&m);
      m_machine.OnServerNotify(&note);
    }
    EXPECT_EQ(m_machine.MachinesCounted(), counted);
    // The caption waits for the frame; the rows are already written.
    EXPECT_EQ(ListColumn(3)[1], "");
    EXPECT_EQ(ListColumn(3)[3], "last");
    EXPECT_EQ(frame->GetDlgItemText(1045), "机房:电子阅览室一  机器总数:5 使用机器:1 空余机器:3 损坏机器:1");
    Pump();
    EXPECT_EQ(frame->GetDlgItemText(1045), "机房:电子阅览室一  机器总数:5 使用机器:2 空余机器:2 损坏机器:1");
    EXPECT_EQ(m_machine.MachinesCounted(), counted);
    // The counts the pushes kept equal a fresh count.
    m_machine.InvalidateCounts();
    EXPECT_EQ(m_machine.CountRoomMachines(1, 1), 2);
    EXPECT_EQ(m_machine.CountRoomMachines(1, 2), 2);
    EXPECT_EQ(m_machine.MachinesCounted(), counted + all.size());
  }
}

// 10,000 pushes for one machine reach the main window while the GUI thread is
// blocked: one queue entry waits for them, and the last one is shown.
TEST_F(RoomsViewTest, AFloodOfPushesForOneMachineKeepsOneEntryAndShowsTheLast) {
  Select("机器管理");
  Select("电子阅览室一");
  host.routed.clear();
  const HWND h = frame->GetSafeHwnd();
  const size_t before = AfxPendingCount();
  size_t most = 0;
  const ROOKMACHINE base = m_machines[1];
  std::thread receiver([&] {
    for (int i = 0; i < 10000; ++i) {
      ROOKMACHINE m = base;
      CopyToGbkField(m.logonName, sizeof m.logonName, "u" + std::to_string(i));
      auto* link = new NETLINKHEADER{3, 0, 0};
      auto* reply = new NETREPLY{0, 0x22000A, sizeof m, AllocReplyData(sizeof m)};
      std::memcpy(reply->data, &m, sizeof m);
      ASSERT_TRUE(PostMessage(h, WM_NETNOTIFY, reinterpret_cast<WPARAM>(link), reinterpret_cast<LPARAM>(reply)));
      most = std::max(most, AfxPendingCount());
    }
  });
  receiver.join();
  EXPECT_LE(most, before + 1);
  Pump();
  // The router hands what reached the window to the manager.
  ASSERT_EQ(host.routed.size(), 1u);
  NETNOTIFY note{};
  note.code = host.routed[0].code;
  note.length = static_cast<DWORD>(host.routed[0].data.size());
  note.data = reinterpret_cast<std::uint8_t*>(host.routed[0].data.data());
  m_machine.OnServerNotify(&note);
  Pump();
  EXPECT_EQ(ListColumn(3)[1], "u9999");
  EXPECT_EQ(ListColumn(2)[1], "已登录");
  EXPECT_EQ(frame->GetDlgItemText(1045), "机房:电子阅览室一  机器总数:5 使用机器:2 空余机器:2 损坏机器:1");
}

TEST_F(RoomsViewTest, InventoryAndClassLists) {
  HWINVENTORY rec{};
  std::strcpy(rec.name, "PC101");
  rec.memoryMb = 4096;
  rec.partitionCount = 2;
  rec.partitions[0] = {40000, 10000, "C:"};
  rec.partitions[1] = {80000, 60000, "D:"};
  std::strcpy(rec.version, "6.0.1");
  m_info.SetSender(
      [](void* ctx, DWORD code, const void*, DWORD, int* status, std::vector<BYTE>* reply) -> BOOL {
        auto* r = static_cast<HWINVENTORY*>(ctx);
        *status = 1;
        reply->assign(reinterpret_cast<BYTE*>(r), reinterpret_cast<BYTE*>(r) + sizeof *r);
        return code == 0x22000E;
      },
      &rec);
  TREENODEREC node{};
  node.NodeKind = 172;
  node.Image = 53;
  node.Origin = NODE_ORIGIN_TREE;
  node.ItemData = 1;
  std::strcpy(node.Name, "room");
  doc->SetCurrentNode(&node);
  list->SetLayout(53, 10);
  EXPECT_TRUE(CallManager(MgrOp::ComputerInfoShowRoomComputers, list));
  EXPECT_EQ(ListColumn(1).size(), 5u);
  EXPECT_EQ(ListColumn(5)[0], "2(70.00G/120.00G)");
  EXPECT_EQ(ListColumn(2)[1], "");
  Shot("inventory.png");

  ROLLCALLREC a{};
  a.classId = 9;
  a.id = 1;
  a.flags = 0x5;
  a.lessonStart = 490;
  a.lessonEnd = 585;
  CopyToGbkField(a.className, sizeof a.className, "计算机2301班");
  CopyToGbkField(a.roomName, sizeof a.roomName, "多媒体教室");
  m_replies.push_back({1, Bytes(std::vector<ROLLCALLREC>{a})});
  ASSERT_EQ(m_machine.LoadCurrentClasses(), 0);
  node.NodeKind = 131;
  doc->SetCurrentNode(&node);
  EXPECT_TRUE(CallManager(MgrOp::MachineShowAttendance, list, 131));
  EXPECT_EQ(ListColumn(0), std::vector<std::string>{"计算机2301班"});
  EXPECT_EQ(ListColumn(2), std::vector<std::string>{"08:10"});
  EXPECT_EQ(ListColumn(6), std::vector<std::string>{"1"});
  Shot("current-classes.png");
}

// ---- the editors ----

// The stored record the server gives back for a create.
CMachine::Reply Stored(ROOKMACHINE m, int id) {
  m.id = id;
  return {0, Bytes(std::vector<ROOKMACHINE>{m})};
}

TEST_F(RoomsViewTest, NewMachinesFromTheEditorAfterARefusal) {
  Select("机器管理");
  Select("电子阅览室一");
  int opened = 0;
  seams->DriveModal(IDD_MACHINE_CREATE, [this, &opened](CDialog& dlg) {
    ++opened;
    EXPECT_EQ(dlg.GetDlgItemText(1008), "6");  // after the room's highest number
    AfxTestType(dlg.GetDlgItem(1004), "77");
    AfxTestClick(&dlg, IDOK);  // refused, the dialog stays
    EXPECT_EQ(seams->LastMessageBoxText(), "机器名不能完全由数字组成");
    AfxTestType(dlg.GetDlgItem(1004), "LAB");
    dlg.CheckDlgButton(1001, BST_UNCHECKED);
    dlg.SetDlgItemText(1005, "8");
    dlg.SetDlgItemText(1006, "3");
    Shot("new-machines.png");
    AfxTestClick(&dlg, IDOK);
  });
  ROOKMACHINE proto{};
  m_replies.push_back(Stored(proto, 101));
  m_replies.push_back({0x1000009, {}});  // the second one refused; the batch goes on
  m_replies.push_back(Stored(proto, 103));
  m_machine.OnCommand(32852);
  EXPECT_EQ(opened, 1);
  EXPECT_NE(m_machine.FindMachineById(101), nullptr);
  EXPECT_NE(m_machine.FindMachineById(103), nullptr);
  EXPECT_EQ(m_machine.GetMachineList().size(), 8u);
  EXPECT_TRUE(m_replies.empty());                             // three requests, no more
  EXPECT_EQ(seams->LastMessageBoxText().find("该机器"), 0u);  // the refusal, reported by the manager
}

TEST_F(RoomsViewTest, CommandAndStateDialogs) {
  Select("机器管理");
  Select("电子阅览室一");
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  std::string caption;
  std::vector<std::string> targets;
  seams->DriveModal(IDD_CTRL, [&](CDialog& dlg) {
    caption = dlg.GetWindowText();
    auto* names = static_cast<CListBox*>(dlg.GetDlgItem(1014));
    for (int i = 0; names && i < names->GetCount(); ++i)
      targets.push_back(names->GetText(i));
    AfxTestClick(&dlg, IDCANCEL);
  });
  m_machine.OnCommand(32858);  // lock
  EXPECT_EQ(caption, "锁定");
  EXPECT_EQ(targets.size(), 1u);

  int value = -1;
  seams->DriveModal(IDD_CTRL_DISABLE, [&](CDialog& dlg) {
    auto* state = static_cast<CComboBox*>(dlg.GetDlgItem(1191));
    state->SetCurSel(2);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1191, CBN_SELCHANGE), reinterpret_cast<LPARAM>(state->GetSafeHwnd()));
    EXPECT_FALSE(dlg.GetDlgItem(1192)->IsWindowEnabled());
    AfxTestClick(&dlg, IDOK);
    value = static_cast<CCtrlDiable&>(dlg).m_value;
  });
  m_machine.OnCommand(32877);
  EXPECT_EQ(value, 1);
}

TEST_F(RoomsViewTest, ClientInformationFile) {
  Select("机器管理");
  Select("电子阅览室一");
  const std::string path = m_dir.file("pcinfo.wren");
  std::vector<ROOKMACHINE> all = m_machines;
  m_replies.push_back({static_cast<int>(all.size()), Bytes(all)});  // the reload on open
  CExportPCInfo dlg(&m_machine, list);
  dlg.m_path = path;
  seams->DriveModal(IDD_EXPORT_PCINFO, [](CDialog& d) { AfxTestClick(&d, IDOK); });
  dlg.DoModal();
  EXPECT_TRUE(dlg.m_written);
  EXPECT_EQ(ReadFileBytes(path).size(), 68 + 548 * all.size());
}

TEST_F(RoomsViewTest, RoomKindsListAndADuplicateNumberKeepsTheDialog) {
  HTREEITEM node = tree->GetTreeCtrl().InsertItem("机房类别", 76, 76);
  tree->GetTreeCtrl().SelectItem(node);
  Pump();
  ASSERT_EQ(list->GetLayout(), 78);
  ROOMKIND stored = RoomKindRecord({5, "多媒体", "三楼"});
  m_replies.push_back({0, Bytes(std::vector<ROOMKIND>{stored})});
  m_replies.push_back({0x100000D, {}});
  std::string kept;
  seams->DriveModal(IDD_ROOM_KIND, [&](CDialog& dlg) {
    dlg.SetDlgItemText(1008, "5");
    AfxTestType(dlg.GetDlgItem(1010), "多媒体");
    AfxTestType(dlg.GetDlgItem(1012), "三楼");
    AfxTestClick(&dlg, IDOK);  // created; the next number is offered
    EXPECT_EQ(dlg.GetDlgItemText(1008), "6");
    dlg.SetDlgItemText(1008, "5");
    AfxTestType(dlg.GetDlgItem(1010), "多媒体2");
    AfxTestClick(&dlg, IDOK);  // refused by the server
    EXPECT_EQ(seams->LastMessageBoxText(), "创建机房类别失败！");
    kept = dlg.GetDlgItemText(1010);
    Shot("room-kind-editor.png");
    AfxTestClick(&dlg, IDCANCEL);
  });
  MgrCall call;
  call.op = MgrOp::KindRoomKindCommand;
  call.view = list;
  call.arg = 41002;
  EXPECT_TRUE(m_bindings.Call(call));
  EXPECT_EQ(kept, "多媒体2");
  EXPECT_EQ(ListColumn(1), std::vector<std::string>{"多媒体"});
  Shot("room-kinds.png");
}

// ---- sites ----

CKelStruct<KELSTATION> Station(int id, const char* name, const char* ip, int kind, int state, int level = 4) {
  CKelStruct<KELSTATION> s;
  s[0].SetValue(id);
  s[1].SetTextUtf8(name);
  s[2].SetTextUtf8(ip);
  s[3].SetValue(level);
  s[5].SetValue(kind);
  s[6].SetValue(state);
  return s;
}

std::vector<BYTE> Collection(const std::vector<const CKelStruct<KELSTATION>*>& records) {
  std::vector<BYTE> out = {'K', 'e', 'S', 'T', static_cast<BYTE>(records.size()), 0, 0, 0};
  for (const auto* r : records) {
    std::vector<BYTE> one;
    r->PackNew(one);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

TEST_F(RoomsViewTest, BranchServersOnlineAndOfflineAndTheSiteEditor) {
  CSiteManager sites(nullptr);
  sites.SetSender([this](DWORD, const void*, DWORD, BOOL, DWORD, BOOL, CMachine::Reply* r) -> BOOL {
    if (m_replies.empty())
      return FALSE;
    *r = m_replies.front();
    m_replies.pop_front();
    return TRUE;
  });
  const auto east = Station(3, "城东分中心", "127.0.0.2", 1, 2, 2);
  const auto west = Station(4, "城西分中心", "127.0.0.3", 1, 2);
  const auto room = Station(3001, "城东一号阅览室", "", 2, 2, 6);
  std::vector<std::string> asked;
  sites.SetBranchExchange(
      [&](const std::string& ip, int, DWORD, const std::vector<BYTE>&, DWORD, CMachine::Reply* r) -> int {
        asked.push_back(ip);
        if (ip != "127.0.0.2")
          return SITE_NO_CONNECT;
        *r = {0, Collection({&room})};
        return 0;
      });
  m_replies.push_back({0, Collection({&east, &west})});
  ASSERT_EQ(sites.LoadSites(), 0);
  BindRoomsArea(m_bindings, &m_machine, &m_info, &sites, nullptr, nullptr, nullptr);
  HTREEITEM node = tree->GetTreeCtrl().InsertItem("支服务器管理", 85, 85);
  tree->GetTreeCtrl().SelectItem(node);
  Pump();
  ASSERT_EQ(list->GetLayout(), 88);
  EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"城东分中心", "城西分中心"}));
  EXPECT_EQ(ListColumn(4), (std::vector<std::string>{"在线", "离线"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
  EXPECT_EQ(Colour(MgrOp::SiteCustomDraw, 1, 4), 0x808080u);
  Shot("branch-servers.png");

  // The online view: at the top the branch servers of level 2, as nodes and rows.
  HTREEITEM online = tree->GetTreeCtrl().InsertItem("站点联机查看", 105, 105);
  tree->GetTreeCtrl().SelectItem(online);
  Pump();
  ASSERT_EQ(list->GetLayout(), 99);
  EXPECT_EQ(ListColumn(1), std::vector<std::string>{"城东分中心"});
  HTREEITEM child = tree->GetTreeCtrl().GetChildItem(online);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(tree->GetTreeCtrl().GetItemText(child), "城东分中心");
  tree->GetTreeCtrl().SelectItem(node);
  Pump();

  // A new e-reading room numbered 7 on the own site 7 is stored as 7007 and shown as 7.
  const auto stored = Station(7007, "第七阅览室", "", 2, 1, 6);
  std::vector<BYTE> one;
  stored.PackNew(one);
  m_replies.push_back({0, one});
  int created = 0;
  seams->DriveModal(IDD_STATION, [&](CDialog& dlg) {
    EXPECT_EQ(dlg.GetWindowText(), "新建电子阅览室");
    dlg.SetDlgItemText(1359, "7");
    AfxTestType(dlg.GetDlgItem(1358), "第七阅览室");
    Shot("site-editor.png");
    AfxTestClick(&dlg, IDOK);
    EXPECT_EQ(dlg.GetDlgItemText(1359), "8");  // ready for the next one
    created = static_cast<CDlgStation&>(dlg).m_created;
    AfxTestClick(&dlg, IDCANCEL);
  });
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = RookManagerId::Site;
  call.command = 43104;
  call.view = list;
  EXPECT_TRUE(m_bindings.Call(call));
  EXPECT_EQ(created, 1);
  ASSERT_NE(sites.GetSite(7007), nullptr);
  EXPECT_EQ(CSiteManager::SiteRowTexts(*sites.GetSite(7007))[0], "7");
  BindRoomsArea(m_bindings, &m_machine, &m_info, nullptr, nullptr, nullptr, nullptr);
}

// ---- what other areas keep: damage types and the new room's terminal ----

TEST_F(RoomsViewTest, DamageTypesEditorAndTheNewRoomsTerminal) {
  std::vector<std::pair<int, std::string>> kept = {{1, "屏幕损坏"}, {2, "键盘损坏"}};
  m_bindings.Bind(MgrOp::SysParamDamageTypes, [&kept](MgrCall& c) -> BOOL {
    ConsumeTypeCall* call = c.Data<ConsumeTypeCall>();
    switch (call->action) {
      case ConsumeTypeCall::Action::List:
        call->list = kept;
        break;
      case ConsumeTypeCall::Action::Add:
        call->id = 9;
        kept.emplace_back(9, call->name);
        break;
      case ConsumeTypeCall::Action::Modify:
        for (auto& k : kept)
          if (k.first == call->id)
            k.second = call->name;
        break;
      case ConsumeTypeCall::Action::Delete:
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](auto& k) { return k.first == call->id; }), kept.end());
        break;
    }
    call->status = 0;
    return TRUE;
  });
  std::vector<std::pair<std::string, int>> terminals;
  m_bindings.Bind(MgrOp::CardTermCreateRoomTerminal, [&terminals](MgrCall& c) -> BOOL {
    RoomTerminalCall* call = c.Data<RoomTerminalCall>();
    terminals.emplace_back(call->name, call->roomId);
    call->status = 0;
    return TRUE;
  });

  std::vector<std::string> boxes;
  seams->DriveModal(IDD_DAMAGE_TYPES, [&](CDialog& dlg) {
    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(1231));
    EXPECT_EQ(list->GetCount(), 2);
    dlg.SetDlgItemText(1157, std::string(32, 'x'));
    AfxTestClick(&dlg, 1232);
    boxes.push_back(seams->LastMessageBoxText());  // 32 refused
    dlg.SetDlgItemText(1157, std::string(31, 'x'));
    AfxTestClick(&dlg, 1232);  // 31 accepted
    list->SetCurSel(1);
    dlg.SetDlgItemText(1157, "屏幕损坏");
    AfxTestClick(&dlg, 1234);  // the other entry's name
    boxes.push_back(seams->LastMessageBoxText());
    AfxTestClick(&dlg, IDCANCEL);
  });
  MgrCall show;
  show.op = MgrOp::MachineShowDamageTypeSet;
  show.view = list;
  EXPECT_TRUE(m_bindings.Call(show));
  EXPECT_EQ(boxes, (std::vector<std::string>{"类别最长不能超过31个字符", "已存在"}));
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1].second, "键盘损坏");  // both kept

  // The machine-state dialog lists them.
  Select("机器管理");
  Select("电子阅览室一");
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  int damage = -1;
  seams->DriveModal(IDD_CTRL_DISABLE, [&](CDialog& dlg) {
    auto* types = static_cast<CComboBox*>(dlg.GetDlgItem(1192));
    EXPECT_EQ(types->GetCount(), 3);
    types->SetCurSel(1);
    AfxTestClick(&dlg, IDOK);
    damage = static_cast<CCtrlDiable&>(dlg).m_damageType;
  });
  m_replies.push_back({0, {}});  // the flag change
  m_replies.push_back({0, {}});  // the damage type stored
  m_machine.OnCommand(32877);
  EXPECT_EQ(damage, 2);

  // A new room with no machines: the room and its console terminal.
  WRENPCROOM stored = MakeRoom(9, 3, "三号机房");
  m_replies.push_back({0, Bytes(std::vector<WRENPCROOM>{stored})});
  seams->DriveModal(IDD_ROOM_CREATE, [&](CDialog& dlg) {
    AfxTestType(dlg.GetDlgItem(1010), "三号机房");
    dlg.SetDlgItemText(1008, "3");
    AfxTestClick(&dlg, 1190);
    EXPECT_EQ(dlg.GetDlgItemText(1008), "4");
    EXPECT_EQ(dlg.GetDlgItemText(1010), "");
    AfxTestClick(&dlg, IDCANCEL);
  });
  m_machine.OnCommand(32801);
  EXPECT_EQ(terminals, (std::vector<std::pair<std::string, int>>{{"Y007_GL03", 9}}));
  EXPECT_NE(m_machine.FindRoomById(9), nullptr);
}

TEST_F(RoomsViewTest, PermittedClassOfTheSelectedMachines) {
  auto group = [](int id, int kind, const char* name) {
    USERCLASS c{};
    c.id = id;
    c.kind = kind;
    c.type = USERCLASS_GROUP;
    CopyToGbkField(c.name, sizeof c.name, name);
    return c;
  };
  auto cls = [](int id, int parent, int kind, const char* name) {
    USERCLASS c{};
    c.id = id;
    c.parentId = parent;
    c.kind = kind;
    c.type = USERCLASS_CLASS;
    CopyToGbkField(c.name, sizeof c.name, name);
    return c;
  };
  const std::vector<USERCLASS> classes = {group(1, 1, "计算机学院"), group(2, 2, "公共选修"),
                                          cls(11, 1, 1, "计算机2301"), cls(21, 2, 2, "计算机基础选修")};
  m_bindings.Bind(MgrOp::UserGetClassRecords, [&classes](MgrCall& c) -> BOOL {
    *c.Data<std::vector<USERCLASS>>() = classes;
    return TRUE;
  });
  Select("机器管理");
  Select("电子阅览室一");
  list->GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<std::string> groupsShown;
  seams->DriveModal(IDD_PERMIT_CLASS, [&](CDialog& dlg) {
    auto* groups = static_cast<CComboBox*>(dlg.GetDlgItem(1186));
    for (int i = 0; i < groups->GetCount(); ++i)
      groupsShown.push_back(groups->GetLBText(i));
    dlg.CheckDlgButton(1068, BST_CHECKED);  // course classes only
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1068, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(1068)->GetSafeHwnd()));
    EXPECT_EQ(groups->GetCount(), 2);  // 无限制, 公共选修
    groups->SetCurSel(1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1186, CBN_SELCHANGE), reinterpret_cast<LPARAM>(groups->GetSafeHwnd()));
    auto* cl = static_cast<CComboBox*>(dlg.GetDlgItem(1187));
    EXPECT_EQ(cl->GetLBText(0), "计算机基础选修");
    AfxTestClick(&dlg, IDOK);
  });
  m_replies.push_back({0, {}});
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(1));
  m_machine.OnCommand(32887);
  EXPECT_EQ(groupsShown, (std::vector<std::string>{"无限制", "计算机学院", "公共选修"}));
  ASSERT_NE(m_machine.FindMachineById(id), nullptr);
  EXPECT_EQ(m_machine.FindMachineById(id)->permittedClassId, 21);
}
TEST_F(RoomsViewTest, TemporaryMonitorModeOfMachinesAndOfTheRoom) {
  // The client-control side: its choices by list, and the requests it is handed.
  std::vector<MonitorModeCall> requests;
  int refuse = 0;
  m_bindings.Bind(MgrOp::CtrlLibFillMonitorCombo, [](MgrCall& c) -> BOOL {
    auto* call = c.Data<MonitorModeCall>();
    call->entries = {{"不限制", 0}};
    if (call->list == 1)
      call->entries.emplace_back("禁止到2级库", 1000000002LL);
    else
      call->entries.emplace_back(call->type == 2 ? "只禁止【游戏软件】" : "只禁止【游戏网站】", 1000000005LL);
    call->entries.emplace_back("只允许【教学网站】", 2000000006LL);
    for (std::size_t i = 0; i < call->entries.size(); ++i)
      if (call->entries[i].second == call->current)
        call->selected = static_cast<int>(i);
    return TRUE;
  });
  m_bindings.Bind(MgrOp::CtrlLibSendTempMode, [&](MgrCall& c) -> BOOL {
    requests.push_back(*c.Data<MonitorModeCall>());
    requests.back().status = refuse;
    c.Data<MonitorModeCall>()->status = refuse;
    return TRUE;
  });
  auto choose = [](CDialog& dlg, int index) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1159));
    combo->SetCurSel(index);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1159, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  };

  Select("机器管理");
  Select("电子阅览室一");
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(0));
  std::string title, caption, label, firstChoice;
  std::vector<std::string> targets;
  int selected = -2;
  std::time_t later = 0;
  seams->DriveModal(IDD_TEMP_MONITOR, [&](CDialog& dlg) {
    title = dlg.GetWindowText();
    caption = dlg.GetDlgItemText(1001);
    label = dlg.GetDlgItemText(1349);
    auto* names = static_cast<CListBox*>(dlg.GetDlgItem(1017));
    for (int i = 0; i < names->GetCount(); ++i)
      targets.push_back(names->GetText(i));
    EXPECT_EQ(dlg.IsDlgButtonChecked(1363), static_cast<UINT>(BST_CHECKED));
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1159));
    selected = combo->GetCurSel();
    firstChoice = combo->GetLBText(0);
    AfxTestClick(&dlg, IDC_ROOMS_APPLY);  // unchanged: nothing is sent
    EXPECT_TRUE(requests.empty());
    // A later end time alone is a change.
    auto* picker = static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(1162));
    SYSTEMTIME st{};
    ASSERT_EQ(picker->GetTime(&st), static_cast<DWORD>(GDT_VALID));
    std::time_t end = 0;
    ASSERT_TRUE(SystemTimeToTime(st, &end));
    later = end + 7200;
    TimeToSystemTime(later, &st);
    picker->SetTime(&st);
    AfxTestClick(&dlg, IDC_ROOMS_APPLY);
    EXPECT_EQ(requests.size(), 1u);
    choose(dlg, 2);
    AfxTestClick(&dlg, IDC_ROOMS_APPLY);
    EXPECT_EQ(requests.size(), 2u);
    // Another list: refilled, nothing chosen until the administrator picks one.
    AfxTestClick(&dlg, 1364);
    EXPECT_EQ(combo->GetLBText(1), "禁止到2级库");
    EXPECT_EQ(combo->GetCurSel(), -1);
    choose(dlg, 1);
    AfxTestClick(&dlg, IDOK);
  });
  m_machine.OnCommand(32890);
  EXPECT_EQ(title, "PC101 上网监控模式");
  EXPECT_EQ(caption, "临时监控模式");
  EXPECT_EQ(label, "计算机列表：");
  EXPECT_EQ(targets, std::vector<std::string>{"PC101"});
  EXPECT_EQ(selected, 0);  // no mode yet: 不限制
  EXPECT_EQ(firstChoice, "不限制");
  ASSERT_EQ(requests.size(), 3u);
  MONITORBLOCK timeOnly{}, first{}, second{};
  std::memcpy(&timeOnly, requests[0].block.data(), sizeof timeOnly);
  std::memcpy(&first, requests[1].block.data(), sizeof first);
  std::memcpy(&second, requests[2].block.data(), sizeof second);
  EXPECT_EQ(timeOnly.modeWord, 0);  // 不限制 until a restriction is chosen
  EXPECT_EQ(timeOnly.endTime, later);
  EXPECT_EQ(first.endTime, later);
  EXPECT_EQ(requests[0].type, 1);
  EXPECT_EQ(first.targetKind, 1);
  EXPECT_EQ(first.targetId, id);
  EXPECT_EQ(first.modeWord, 0x402);
  EXPECT_EQ(first.value, 6);
  EXPECT_EQ(second.modeWord, 0x101);
  EXPECT_EQ(second.value, 2);
  EXPECT_GT(second.endTime, 0);
  const ROOKMACHINE* m = m_machine.FindMachineById(id);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->internetMode[0], 0x101);
  EXPECT_EQ(m->internetMode[1], 2);
  EXPECT_EQ(m->internetMode[2], second.endTime);

  // The room's software mode refused: "修改失败", the page stays until Cancel.
  requests.clear();
  refuse = 0x100000D;
  list->GetListCtrl().SetItemState(0, 0, LVIS_SELECTED);
  Select("电子阅览室一");
  bool stayed = false;
  seams->DriveModal(IDD_TEMP_MONITOR, [&](CDialog& dlg) {
    title = dlg.GetWindowText();
    caption = dlg.GetDlgItemText(1001);
    label = dlg.GetDlgItemText(1349);
    choose(dlg, 1);
    AfxTestClick(&dlg, IDOK);
    stayed = seams->LastMessageBoxText() == "修改失败";
    refuse = 0;
    AfxTestClick(&dlg, IDOK);  // still open and still modified: sent again
  });
  m_machine.OnCommand(32891);
  EXPECT_EQ(title, "电子阅览室一 软件监控模式");
  EXPECT_EQ(caption, "软件临时监控模式");
  EXPECT_EQ(label, "选择机房");
  EXPECT_TRUE(stayed);
  ASSERT_EQ(requests.size(), 2u);
  MONITORBLOCK room{};
  std::memcpy(&room, requests[0].block.data(), sizeof room);
  EXPECT_EQ(requests[0].type, 2);
  EXPECT_EQ(room.targetKind, 2);
  EXPECT_EQ(room.targetId, 1);
  EXPECT_EQ(room.modeWord, 0x401);
  // Every machine of the room now carries the room's mode.
  for (const auto& machine : m_machine.GetMachineList())
    EXPECT_EQ(machine->softwareMode[0], machine->roomId == 1 ? 0x401 : 0) << machine->id;

  // Without client control the commands say so.
  m_bindings.Bind(MgrOp::CtrlLibFillMonitorCombo, [](MgrCall&) -> BOOL { return FALSE; });
  m_machine.OnCommand(32803);
  EXPECT_NE(seams->LastMessageBoxText().find("上网监控临时模式"), std::string::npos);
}
}  // namespace

namespace {

// The swipe-login dialog of the card desk names a machine by its description.
TEST_F(RoomsViewTest, MachineFoundByItsDescription) {
  std::vector<ROOKMACHINE> machines = m_machines;
  CopyToGbkField(machines[1].description, sizeof machines[1].description, "东区12号");
  CopyToGbkField(machines[5].description, sizeof machines[5].description, "B-07");
  m_replies.push_back({1, Bytes(std::vector<WRENPCROOM>{MakeRoom(1, 101, "电子阅览室一", 0x4)})});
  m_replies.push_back({6, Bytes(machines)});
  ASSERT_EQ(m_machine.LoadAll(), 0);
  const struct {
    std::string note;
    LRESULT id;
  } cases[] = {
      {"东区12号", 2},
      {"东区12", 0},  // the whole description, not a part
      {"", 0},
      {"B-07", 0},  // a machine of a room this console does not show
  };
  for (const auto& c : cases) {
    std::string note = c.note;
    MgrCall call;
    call.op = MgrOp::MachineFindMachineByNote;
    call.SetData(&note);
    call.answer = 99;
    EXPECT_EQ(m_bindings.Call(call), c.id != 0) << c.note;
    EXPECT_EQ(call.answer, c.id) << c.note;
  }
  // Without the rooms' manager the operation says it is not available yet.
  CMgrBindings bare;
  std::string reported;
  bare.SetNotBuiltReporter([&reported](const MgrCall&, const std::string& area) { reported = area; });
  BindRoomsArea(bare, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::string note = "东区12号";
  MgrCall call;
  call.op = MgrOp::MachineFindMachineByNote;
  call.SetData(&note);
  EXPECT_FALSE(bare.Call(call));
  EXPECT_EQ(reported, "机房与机器");
}

}  // namespace

namespace {

TEST_F(RoomsViewTest, RoomPropertiesOfTheSelectedRoomRowAskTheRight) {
  // The room list with 多媒体教室 selected, no room node viewed before: 属性
  // (Enter, the button) opens that room's sheet.
  Select("机器管理");
  list->GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list->GetCurrentNode()->Origin = NODE_ORIGIN_LIST;
  std::string caption;
  seams->DriveModal(IDD_ROOM_PROP, [&](CDialog& dlg) {
    caption = dlg.GetWindowText();
    AfxTestClick(&dlg, IDCANCEL);
  });
  MgrCall call;
  call.op = MgrOp::MachineShowRoomProperties;
  call.view = list;
  m_bindings.Call(call);
  EXPECT_EQ(caption, "多媒体教室 的属性");

  // Without right 1027 bit 4 neither the room's nor a machine's sheet opens.
  host.allRights = false;
  host.rights = {{1027, 0}, {1027, 1}};
  const std::size_t dialogs = seams->ModalDialogs().size();
  m_bindings.Call(call);
  EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！");
  Select("多媒体教室");
  ASSERT_EQ(list->GetListCtrl().GetItemCount(), 1);
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  MgrCall machine;
  machine.op = MgrOp::MachineShowMachineProperties;
  machine.view = list;
  m_bindings.Call(machine);
  EXPECT_EQ(seams->LastMessageBoxText(), "当前管理员不能进行本操作！");
  for (std::size_t i = dialogs; i < seams->ModalDialogs().size(); ++i)
    EXPECT_NE(seams->ModalDialogs()[i], IDD_ROOM_PROP);
}

}  // namespace

namespace {

TEST_F(RoomsViewTest, AnAppliedTemporaryModeShowsInTheMonitorList) {
  m_bindings.Bind(MgrOp::CtrlLibGetLimitText, [](MgrCall& c) -> BOOL {
    *c.Data<std::string>() = "模式" + std::to_string(c.arg);
    return TRUE;
  });
  m_bindings.Bind(MgrOp::CtrlLibFillMonitorCombo, [](MgrCall& c) -> BOOL {
    auto* call = c.Data<MonitorModeCall>();
    call->entries = {{"不限制", 0}, {"只禁止【游戏网站】", 1000000005LL}};
    call->selected = 0;
    return TRUE;
  });
  m_bindings.Bind(MgrOp::CtrlLibSendTempMode, [](MgrCall& c) -> BOOL {
    c.Data<MonitorModeCall>()->status = 0;
    return TRUE;
  });
  // 上网监控 / 机器管理 / 电子阅览室一: the internet-monitor list.
  CTreeCtrl& t = tree->GetTreeCtrl();
  auto child = [&t](HTREEITEM parent, const std::string& text) -> HTREEITEM {
    for (HTREEITEM c = t.GetChildItem(parent); c; c = t.GetNextSiblingItem(c))
      if (t.GetItemText(c) == text)
        return c;
    return nullptr;
  };
  HTREEITEM monitor = child(Find("上网监控"), "机器管理");
  ASSERT_NE(monitor, nullptr);
  t.SelectItem(monitor);
  Pump();
  HTREEITEM room = child(monitor, "电子阅览室一");
  ASSERT_NE(room, nullptr);
  t.SelectItem(room);
  Pump();
  ASSERT_EQ(list->GetLayout(), 93);
  EXPECT_EQ(list->GetListCtrl().GetItemText(0, 2), "模式0");
  list->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  seams->DriveModal(IDD_TEMP_MONITOR, [](CDialog& dlg) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1159));
    combo->SetCurSel(1);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1159, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    AfxTestClick(&dlg, IDOK);
  });
  m_machine.OnCommand(32890);
  const ROOKMACHINE* m = m_machine.FindMachineById(static_cast<int>(list->GetListCtrl().GetItemData(0)));
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->internetMode[0], 0);
  EXPECT_EQ(list->GetListCtrl().GetItemText(0, 2), "模式" + std::to_string(m->internetMode[0]));
}

}  // namespace

namespace {

// The area's rows in the binding table, chosen as the frame chooses them.
TEST_F(RoomsViewTest, TheMachineRowsOfTheBindingTableRunTheCommands) {
  host.managers.insert(RookManagerId::ClientMsg);
  std::vector<TargetChoice> messages;
  m_bindings.Bind(MgrOp::ClientMsgSendMessage, [&messages](MgrCall& c) -> BOOL {
    messages.push_back(*c.Data<TargetChoice>());
    return TRUE;
  });
  Select("机器管理");
  Select("电子阅览室一");
  list->GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  const CommandRow* row = m_bindings.Commands().Find(32859);
  ASSERT_NE(row, nullptr);
  CommandContext ctx;
  ctx.node = doc->GetCurrentNode();
  ctx.popup = 2;
  ctx.fromList = true;
  ctx.selectedRows = 1;
  auto right = [this](int object, int group, int bit) { return host.CheckRight(object, group, bit) != FALSE; };
  ASSERT_TRUE(CCommandTable::Enabled(*row, ctx, right));
  EXPECT_EQ(row->right.object(ctx), 1);  // asked for the room shown
  EXPECT_TRUE(row->handler(32859, ctx));
  ASSERT_EQ(messages.size(), 1u);
  const int id = static_cast<int>(list->GetListCtrl().GetItemData(1));
  EXPECT_EQ(messages[0].ids, std::vector<std::int32_t>{id});
  EXPECT_EQ(messages[0].names, std::vector<std::string>{m_machine.FindMachineById(id)->name});
  // Without the right for the room the row is greyed and refused.
  host.allRights = false;
  EXPECT_FALSE(CCommandTable::Enabled(*row, ctx, right));
}

}  // namespace
