// CMachine below the UI over a recording peer: reply checks, state texts,
// pushes, the remote commands against the flags and rights, the reachability
// checker on an injected clock, and the current classes.
#include "console/rooms/Machine.h"

#include "COMMON/records/NetNotify.h"
#include "console/core/RoomsCalls.h"
#include "console/rooms/RoomsCommands.h"
#include "tests/console/rooms/RoomsFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Sent {
  DWORD code;
  std::vector<BYTE> body;
  BOOL wait;
  std::int32_t Word(int i) const {
    std::int32_t v = 0;
    std::memcpy(&v, body.data() + 4 * i, 4);
    return v;
  }
};

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Wake-up packets stay on this computer.
    m_host.ini["WAKEONLAN/BROADCAST"] = "127.0.0.1";
    m_machine.SetUi(&m_ui);
    m_machine.SetSender(
        [this](DWORD code, const void* data, DWORD length, BOOL wait, DWORD, BOOL, CMachine::Reply* reply) -> BOOL {
          const BYTE* p = static_cast<const BYTE*>(data);
          m_sent.push_back({code, std::vector<BYTE>(p, p + length), wait});
          if (!wait)
            return TRUE;
          if (m_replies.empty())
            return FALSE;  // no reply
          *reply = m_replies.front();
          m_replies.pop_front();
          return TRUE;
        });
  }

  void Reply(int status, std::vector<BYTE> data = {}) { m_replies.push_back({status, std::move(data)}); }

  void Load(const std::vector<WRENPCROOM>& rooms, const std::vector<ROOKMACHINE>& machines) {
    Reply(static_cast<int>(rooms.size()), Bytes(rooms));
    Reply(static_cast<int>(machines.size()), Bytes(machines));
    ASSERT_EQ(m_machine.LoadAll(), 0);
    m_sent.clear();
  }

  std::vector<std::pair<DWORD, int>> Requests() const {
    std::vector<std::pair<DWORD, int>> out;
    for (const auto& s : m_sent)
      out.push_back({s.code, s.Word(s.code == 0x220005 ? 1 : 0)});  // a machine record holds its id at 4
    return out;
  }

  RoomsHost m_host;
  RecordingUi m_ui;
  CMachine m_machine{nullptr};
  std::vector<Sent> m_sent;
  std::deque<CMachine::Reply> m_replies;
};

TEST_F(MachineTest, MalformedRoomRepliesLeaveTheCacheAlone) {
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "二号")}, {});
  const struct {
    const char* name;
    int count;
    std::size_t length;
    int result;
  } cases[] = {
      {"3 records in 1175 bytes", 3, 1175, 3},
      {"count 0 with bytes", 0, 392, -1},
      {"negative count", -1, 0, -1},
      {"one record short", 2, 391, 2},
  };
  for (const auto& c : cases) {
    Reply(c.count, std::vector<BYTE>(c.length, 0x41));
    EXPECT_EQ(m_machine.ReloadRooms(), c.result) << c.name;
    EXPECT_EQ(m_machine.GetRoomList().size(), 2u) << c.name;
  }
  // No reply: the rooms stay listed.
  EXPECT_EQ(m_machine.ReloadRooms(), MACHINE_NO_REPLY);
  EXPECT_EQ(m_machine.GetRoomList().size(), 2u);
  // An empty machine reply is a success that empties the list.
  Reply(0);
  EXPECT_EQ(m_machine.GetMachine(), 0);
  EXPECT_TRUE(m_machine.GetMachineList().empty());
}

TEST_F(MachineTest, MalformedMachineReplyKeepsTheRoomsMachines) {
  Load({MakeRoom(1, 101, "一号")}, {MakeMachine(1, 1, 2, "PC1"), MakeMachine(2, 1, 0, "PC2")});
  Reply(1, std::vector<BYTE>(547));
  EXPECT_NE(m_machine.GetRoomMachines(1), 0);
  EXPECT_EQ(m_machine.GetMachineList().size(), 2u);
  Reply(2, std::vector<BYTE>(1000));
  EXPECT_NE(m_machine.GetMachine(), 0);
  EXPECT_EQ(m_machine.GetMachineList().size(), 2u);
}

TEST_F(MachineTest, HiddenRoomsAreKeptOutOfListsAndLookUps) {
  m_host.hiddenRooms = {2};
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "二号")},
       {MakeMachine(1, 1, 2, "PC1", "alice"), MakeMachine(2, 2, 2, "PC2", "bob")});
  ASSERT_EQ(m_machine.GetRoomList().size(), 1u);
  EXPECT_EQ(m_machine.GetMachineList().size(), 2u);  // still cached for the pushes
  EXPECT_NE(m_machine.FindMachineByUser("ALICE"), nullptr);
  EXPECT_EQ(m_machine.FindMachineByUser("bob"), nullptr);
  EXPECT_EQ(m_machine.FindMachineByName("pc2"), nullptr);
  EXPECT_EQ(m_machine.GetMachineName(2), "");
}

TEST_F(MachineTest, StateTexts) {
  const struct {
    std::uint32_t flags;
    const char* user;
    int kind;
    const char* text;
  } cases[] = {
      {0x2A, "u", 2, "授课中"},
      {0x0A, "", 2, "已锁定"},
      {0x02, "u", 2, "已登录"},
      {0x02, "", 2, "运行中"},
      {0x00, "", 2, "已关闭"},
      {0x08, "", 8, "锁"},
      {0x00, "", 8, ""},
      {0xD0010, "", 16, "光驱软驱优盘"},
      {0x80000, "", 16, "优盘"},
      {0x40000, "", 16, "软驱"},
      {0x1000, "", 0x1000, "免登录"},
      {0x10000, "", 0x10000, "禁机时"},
      {0x20000, "", 0x20000, "免刷卡"},
      {0x20000, "", 0x1000, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_machine.GetStateText(MakeMachine(9, 1, c.flags, "X", c.user), c.kind), c.text)
        << std::hex << c.flags << " kind " << c.kind;
  const struct {
    DWORD state;
    const char* text;
  } rooms[] = {{0x23, "已关闭|门禁失控"}, {0x04, "开放中|门关"}, {0x02, "开放中|门开"}, {0, "开放中"}};
  for (const auto& r : rooms)
    EXPECT_EQ(CMachine::GetRoomStateText(r.state), r.text) << r.state;
}

TEST_F(MachineTest, ColoursGoByWholeWords) {
  const struct {
    const char* text;
    DWORD colour;
  } machines[] = {{"已锁定", 0x0000FF},
                  {"运行中", 0xFF0000},
                  {"已停止", 0x00FF00},
                  {"已登录", 0xFF3232},
                  {"底层登录", 0xFF3232},
                  {"已关闭", 0},
                  {"授课中", 0},
                  {"", 0},
                  {"锁定", 0}};
  for (const auto& c : machines)
    EXPECT_EQ(CMachine::MachineStateColour(c.text), c.colour) << c.text;
  EXPECT_EQ(CMachine::RoomStateColour("已关闭|门禁失控"), 0x0000FFu);
  EXPECT_EQ(CMachine::RoomStateColour("开放中|门开"), 0x00E100u);
  EXPECT_EQ(CMachine::RoomStateColour("已关闭"), 0u);
}

TEST_F(MachineTest, RoomRowCountsAndMachineRow) {
  std::vector<ROOKMACHINE> ms;
  for (int i = 1; i <= 10; ++i)
    ms.push_back(MakeMachine(i, 1, 0, ("PC" + std::to_string(i)).c_str(), i <= 3 ? "u" : ""));
  ms[0].flags = MACHINE_OUT_OF_USE;  // one of them with a user
  ms[9].flags = MACHINE_OUT_OF_USE;
  Load({MakeRoom(1, 101, "一号")}, ms);
  const auto row = m_machine.RoomRowTexts(*m_machine.GetRoomList()[0]);
  EXPECT_EQ(std::vector<std::string>(row.begin() + 3, row.begin() + 8),
            (std::vector<std::string>{"10", "3", "6", "0", "2"}));
  const auto t = m_machine.MachineRowTexts(ms[1]);
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(t[7], "未知");
  EXPECT_EQ(t[12], "127.0.0.1");
  // Sex codes as the users area names them.
  for (const auto& [sex, text] : std::vector<std::pair<int, std::string>>{{0, "未知"}, {1, "男"}, {2, "女"}}) {
    ROOKMACHINE m = ms[1];
    m.sex = sex;
    EXPECT_EQ(m_machine.MachineRowTexts(m)[6], text) << sex;
  }
  EXPECT_EQ(m_machine.MachineRowTexts(ms[5])[3], "");
}

NETNOTIFY Notify(std::int32_t code, std::vector<BYTE>& data) {
  NETNOTIFY n{};
  n.code = code;
  n.length = static_cast<std::uint32_t>(data.size());
  n.data = data.data();
  return n;
}

TEST_F(MachineTest, PushesFindMachinesByIdAndRefuseShortRecords) {
  Load({MakeRoom(1, 101, "一号")},
       {MakeMachine(1, 1, 2, "SAME", "alice"), MakeMachine(2, 1, 2, "SAME"), MakeMachine(3, 1, 0, "PC3")});
  ROOKMACHINE pushed = MakeMachine(2, 1, 2, "SAME", "bob");
  std::vector<BYTE> bytes(reinterpret_cast<BYTE*>(&pushed), reinterpret_cast<BYTE*>(&pushed) + sizeof pushed);
  std::vector<BYTE> shortBytes(bytes.begin(), bytes.end() - 1);
  NETNOTIFY n = Notify(0x22000A, shortBytes);
  m_machine.OnServerNotify(&n);
  EXPECT_TRUE(m_ui.changed.empty());
  EXPECT_STREQ(m_machine.FindMachineById(2)->logonName, "");
  n = Notify(0x22000A, bytes);
  m_machine.OnServerNotify(&n);
  EXPECT_EQ(m_ui.changed, std::vector<int>{2});
  EXPECT_STREQ(m_machine.FindMachineById(2)->logonName, "bob");
  EXPECT_STREQ(m_machine.FindMachineById(1)->logonName, "alice");
  // 0x22000B: 40 bytes are two whole entries; an unknown id is skipped.
  m_ui.changed.clear();
  std::vector<BYTE> list(40, 0);
  const std::int32_t ids[] = {3, 1, 77};
  std::memcpy(list.data(), &ids[0], 4);
  std::memcpy(list.data() + 16, &ids[1], 4);
  std::memcpy(list.data() + 32, &ids[2], 4);
  n = Notify(0x22000B, list);
  m_machine.OnServerNotify(&n);
  EXPECT_EQ(m_ui.changed, (std::vector<int>{3, 1}));
}

TEST_F(MachineTest, CommandsFollowTheFlags) {
  Load({MakeRoom(1, 101, "一号")},
       {MakeMachine(1, 1, 0x2, "A", "u"), MakeMachine(2, 1, 0x0, "B"), MakeMachine(3, 1, 0xA, "C")});
  m_ui.node.NodeKind = 2;
  m_ui.node.ItemData = 1;
  m_ui.node.Origin = NODE_ORIGIN_TREE;
  const struct {
    const char* name;
    UINT id;
    std::vector<std::pair<DWORD, int>> requests;
  } cases[] = {
      {"shut down", 32816, {{0x220006, 1}, {0x220006, 3}}},
      {"restart", 32807, {{0x220006, 1}, {0x220006, 3}}},
      {"power on", 32813, {{0x220006, 2}}},
      {"lock", 32808, {{0x220006, 1}, {0x220006, 2}, {0x220006, 3}}},
      {"unlock", 32811, {{0x220006, 3}}},
      {"log off", 32817, {{0x220008, 1}}},
      {"disable CD", 32821, {{0x220006, 1}, {0x220006, 2}, {0x220006, 3}}},
      {"enable CD", 32822, {}},
      {"upgrade", 32826, {}},
  };
  for (const auto& c : cases) {
    m_sent.clear();
    m_machine.OnCommand(c.id);
    EXPECT_EQ(Requests(), c.requests) << c.name;
  }
  EXPECT_EQ(m_ui.notAvailable, std::vector<std::string>{"允许升级"});
  // The code travels with the administrator's name.
  m_sent.clear();
  m_machine.OnCommand(32816);
  ASSERT_EQ(m_sent.size(), 2u);
  EXPECT_EQ(m_sent[0].Word(1), 32);
  EXPECT_STREQ(reinterpret_cast<const char*>(m_sent[0].body.data() + 8), "admin");
  EXPECT_EQ(m_sent[0].body.size(), 40u);
}

TEST_F(MachineTest, MachineStateChoicesOnSelectedRows) {
  Load({MakeRoom(1, 101, "一号")}, {MakeMachine(1, 1, 0x2, "A"), MakeMachine(2, 1, 0x0, "B", "", "bad")});
  m_ui.node.NodeKind = 2;
  m_ui.node.ItemData = 1;
  m_ui.selected = {1, 2};
  m_ui.stateChoice = 16385;
  m_ui.damage = 4;
  Reply(0);  // flags of 1
  Reply(0);  // record of 1
  Reply(0);  // flags of 2
  Reply(0);  // record of 2
  m_machine.OnCommand(32877);
  // The running machine gets no power-on; the stopped one does.
  EXPECT_EQ(Requests(), (std::vector<std::pair<DWORD, int>>{
                            {0x22000D, 1}, {0x220005, 1}, {0x22000D, 2}, {0x220005, 2}, {0x220006, 2}}));
  EXPECT_EQ(m_sent[0].Word(1), 16385);
  EXPECT_EQ(m_machine.FindMachineById(1)->flags, 0x4003u);
  EXPECT_EQ(m_machine.FindMachineById(1)->damageTypeId, 4);
  // The bad card address is reported, not sent.
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_NE(m_ui.messages[0].find("B"), std::string::npos);
}

TEST_F(MachineTest, RightsAreCheckedForEveryRoomTouched) {
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "二号")},
       {MakeMachine(1, 1, 0x2, "A", "u"), MakeMachine(2, 2, 0x2, "B", "v")});
  m_host.refused = {{1, 1027, 6}};
  m_ui.node.NodeKind = 2;
  m_ui.node.ItemData = 1;
  const struct {
    const char* name;
    UINT id;
    std::vector<DWORD> selected;
    int itemData;
    bool refused;
  } cases[] = {
      {"log off the room", 32817, {}, 1, true},
      {"log off a machine of the room", 32860, {1}, 1, true},
      {"log off another room", 32817, {}, 2, false},
      {"messages to every room", 32832, {}, 2, false},
  };
  for (const auto& c : cases) {
    m_ui.messages.clear();
    m_ui.selected = c.selected;
    m_ui.node.ItemData = static_cast<DWORD>(c.itemData);
    m_sent.clear();
    m_machine.OnCommand(c.id);
    EXPECT_EQ(!m_ui.messages.empty() && m_ui.messages[0] == "当前管理员不能进行本操作！", c.refused) << c.name;
    if (c.refused) {
      EXPECT_TRUE(m_sent.empty()) << c.name;
    }
  }
  m_host.refused = {{2, 1027, 8}};
  m_ui.messages.clear();
  m_machine.OnCommand(32832);
  ASSERT_FALSE(m_ui.messages.empty());
  EXPECT_EQ(m_ui.messages[0], "当前管理员不能进行本操作！");
}

TEST_F(MachineTest, ScreenViewUsesTheIniPort) {
  Load({MakeRoom(1, 101, "一号")}, {MakeMachine(1, 1, 0x2, "A", "", "", 0x7F000102)});
  m_ui.node.NodeKind = 2;
  m_ui.node.ItemData = 1;
  m_ui.selected = {1};
  m_machine.OnCommand(32880);
  EXPECT_EQ(m_ui.viewIp, "127.0.1.2");
  EXPECT_EQ(m_ui.viewPort, 10405);
  m_host.ini["OPTION/PORT"] = "5901";
  m_ui.viewResult = 0;
  m_machine.OnCommand(32880);
  EXPECT_EQ(m_ui.viewPort, 5901);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0], "无法连接到127.0.1.2");
}

TEST_F(MachineTest, RoomDeleteStopsAtTheFirstRefusedMachine) {
  Load({MakeRoom(1, 101, "一号")}, {MakeMachine(1, 1, 0, "A"), MakeMachine(2, 1, 0, "B"), MakeMachine(3, 1, 0, "C")});
  Reply(0);
  Reply(0x100000C);
  EXPECT_EQ(m_machine.DeleteRoom(1), 0x100000C);
  EXPECT_EQ(Requests(), (std::vector<std::pair<DWORD, int>>{{0x220004, 1}, {0x220004, 2}}));
  EXPECT_EQ(m_machine.GetMachineList().size(), 2u);
  EXPECT_NE(m_machine.FindRoomById(1), nullptr);
  ASSERT_EQ(m_ui.messages.size(), 2u);
  EXPECT_EQ(m_ui.messages[1], "删除机器时出错，本操作失败！");
}

TEST_F(MachineTest, ReachabilityOnAnInjectedClock) {
  std::uint32_t now = 1000;
  std::vector<std::uint32_t> probed;
  bool answers = true;
  m_machine.SetClock([&] { return now; });
  m_machine.SetProber([&](std::uint32_t ip, int port) {
    probed.push_back(ip);
    EXPECT_EQ(port, 139);
    return answers ? TRUE : FALSE;
  });
  Load({MakeRoom(1, 101, "一号")},
       {MakeMachine(1, 1, 0, "OFF"), MakeMachine(2, 1, 0, "NOIP", "", "", 0), MakeMachine(3, 1, 2, "ON")});
  const ROOKMACHINE& off = *m_machine.FindMachineById(1);
  m_machine.CheckClientsPass(139);
  EXPECT_EQ(probed, std::vector<std::uint32_t>{0x7F000001});  // IP 0 and the running one are left out
  EXPECT_EQ(m_machine.GetStateText(off, 2), "已关闭");
  now += 300;
  m_machine.CheckClientsPass(139);
  EXPECT_EQ(m_machine.GetStateText(off, 2), "已关闭");
  now += 1;
  m_machine.CheckClientsPass(139);
  EXPECT_EQ(m_machine.GetStateText(off, 2), "已停止");
  answers = false;
  m_machine.CheckClientsPass(139);
  EXPECT_EQ(m_machine.GetStateText(off, 2), "已关闭");

  // A push that reports the client running wins over an older copy.
  std::vector<CLIENTSTATUSCOPY> copies;
  m_machine.CopyStatusRecords(&copies);
  ASSERT_EQ(copies.size(), 1u);
  ROOKMACHINE running = off;
  running.flags = MACHINE_RUNNING;
  m_machine.UpdateStatusRecord(running);
  copies[0].flags |= MACHINE_STOPPED;
  m_machine.WriteBackStatusRecord(copies[0]);
  EXPECT_EQ(m_machine.FindStatusRecord(1)->flags.load(), MACHINE_RUNNING);
}

// A machine that left the cache (deleted, its room reloaded without it, or a
// reload of everything) is no longer probed.
TEST_F(MachineTest, RemovedMachinesAreNotProbed) {
  std::vector<std::uint32_t> probed;
  std::mutex probing;  // the probes of a pass run side by side
  m_machine.SetClock([] { return 1000u; });
  m_machine.SetProber([&](std::uint32_t ip, int) {
    std::lock_guard<std::mutex> lock(probing);
    probed.push_back(ip);
    return FALSE;
  });
  auto pc = [](int id, int room) { return MakeMachine(id, room, 0, "PC", "", "", 0x7F000000u + id); };
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "二号")}, {pc(1, 1), pc(2, 1), pc(3, 2), pc(4, 2)});
  auto pass = [&] {
    probed.clear();
    m_machine.CheckClientsPass(139);
    std::sort(probed.begin(), probed.end());
    return probed;
  };
  EXPECT_EQ(pass(), (std::vector<std::uint32_t>{0x7F000001, 0x7F000002, 0x7F000003, 0x7F000004}));
  ASSERT_TRUE(m_machine.RemoveMachine(1));
  EXPECT_EQ(pass(), (std::vector<std::uint32_t>{0x7F000002, 0x7F000003, 0x7F000004}));
  const std::vector<ROOKMACHINE> room2{pc(3, 2)};
  ASSERT_TRUE(m_machine.StoreMachines(1, reinterpret_cast<const BYTE*>(room2.data()), sizeof(ROOKMACHINE), 2));
  EXPECT_EQ(pass(), (std::vector<std::uint32_t>{0x7F000002, 0x7F000003}));
  m_machine.RemoveRoomMachines(1);
  EXPECT_EQ(pass(), (std::vector<std::uint32_t>{0x7F000003}));
  ASSERT_TRUE(m_machine.StoreMachines(0, nullptr, 0, -1));
  EXPECT_TRUE(pass().empty());
}

TEST(MachineChecker, TheThreadStopsWithItsManager) {
  RoomsHost host;
  host.ini["CHECKCLIENT/AUTOCHECK"] = "1";
  host.ini["CHECKCLIENT/CHECKPORT"] = "1";
  for (int i = 0; i < 3; ++i) {
    CMachine machine(nullptr);
    ROOKMACHINE m = MakeMachine(1, 1, 0, "A");
    machine.AddStatusRecord(m);
  }  // each destructor joins the checker; a hang here is the fault
}

TEST_F(MachineTest, CurrentClassesAndAttendance) {
  auto rec = [](int cls, int id, DWORD flags, const char* teacher) {
    ROLLCALLREC r;
    std::memset(&r, 0, sizeof r);
    r.classId = cls;
    r.id = id;
    r.flags = flags;
    r.lessonStart = 490;
    r.lessonEnd = 585;
    CopyToGbkField(r.className, sizeof r.className, "一班");
    CopyToGbkField(r.course, sizeof r.course, "数学");
    CopyToGbkField(r.teacher, sizeof r.teacher, teacher);
    return r;
  };
  m_machine.SetTeacherNameLookup([](const std::string& logon) { return logon == "t1" ? "王老师" : ""; });
  Reply(3, Bytes(std::vector<ROLLCALLREC>{rec(1, 1, 0x5, "t1"), rec(1, 2, 0x2, "t1"), rec(2, 3, 0, "")}));
  ASSERT_EQ(m_machine.LoadCurrentClasses(), 0);
  ASSERT_EQ(m_machine.GetClassList().size(), 2u);
  const CURCLASSREC& c = *m_machine.GetClassList()[0];
  EXPECT_EQ((std::vector<int>(c.counts, c.counts + 5)), (std::vector<int>{0, 1, 1, 0, 0}));
  EXPECT_EQ(m_machine.GetClassList()[1]->counts[0], 1);  // flags 0 count as present
  EXPECT_EQ(CMachine::AttendanceText(0), "");
  EXPECT_EQ(CMachine::AttendanceText(0x5), "迟到");
  EXPECT_EQ(CMachine::MinutesText(490) + "-" + CMachine::MinutesText(585), "08:10-09:45");
  ASSERT_TRUE(m_machine.SelectCurrentClass(1));
  EXPECT_EQ(m_machine.GetAttendanceHeader("2026/01/05"),
            "上课考勤\n日期：2026/01/05\n班级:一班\n课程:数学\n教师:王老师\n");
  // A reply of 2 records in 700 bytes keeps the lists; no reply is no success.
  Reply(2, std::vector<BYTE>(700));
  EXPECT_NE(m_machine.LoadCurrentClasses(), 0);
  EXPECT_EQ(m_machine.GetAttendanceList().size(), 3u);
  EXPECT_EQ(m_machine.LoadCurrentClasses(), MACHINE_NO_REPLY);
  EXPECT_EQ(m_machine.GetClassList().size(), 2u);
}

}  // namespace

namespace {

// The rows of the area bound to this manager, chosen as the frame does: the
// row's right for its object, its selection rule, then its handler.
class MachineMenuTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    RoomsCommandHooks hooks;
    hooks.machine = [this](UINT id) -> BOOL {
      m_machine.OnCommand(id);
      return TRUE;
    };
    hooks.room = [this](const CommandContext& c) {
      const WRENPCROOM* room = m_machine.GetCurrentRoom();
      return room ? room->id : (c.node ? static_cast<int>(c.node->ItemData) : 0);
    };
    AddRoomsCommands(m_table, hooks);
    m_host.managers.insert(RookManagerId::ClientMsg);
    m_host.onCall = [this](MgrCall& call) {
      if (call.op == MgrOp::ClientMsgSendMessage)
        m_targets.push_back(*call.Data<TargetChoice>());
      return TRUE;
    };
  }

  // "" when it ran, else why not.
  std::string Choose(UINT id, int popup) {
    const CommandRow* row = m_table.Find(id);
    if (!row)
      return "no row";
    CommandContext ctx;
    ctx.node = &m_ui.node;
    ctx.popup = popup;
    ctx.fromList = popup == kPopupMachines || popup == kPopupRoomDoors;
    ctx.selectedRows = static_cast<int>(m_ui.selected.size());
    auto right = [this](int object, int group, int bit) { return m_host.CheckRight(object, group, bit) != FALSE; };
    if (!CCommandTable::RightGranted(*row, ctx, right))
      return "当前管理员不能进行本操作！";
    if (!CCommandTable::Enabled(*row, ctx, right))
      return "greyed";
    return row->handler(id, ctx) ? "" : "not handled";
  }

  CCommandTable m_table;
  std::vector<TargetChoice> m_targets;
};

TEST_F(MachineMenuTest, PowerOnAndMessagesThroughTheMenus) {
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "二号")},
       {MakeMachine(1, 1, 0x2, "A", "u"), MakeMachine(2, 1, 0x0, "B"), MakeMachine(3, 2, 0x2, "C")});
  m_ui.node.NodeKind = 2;
  m_ui.node.ItemData = 1;
  m_ui.node.Origin = NODE_ORIGIN_TREE;
  // 开机 on the room node: the stopped machine gets the command.
  EXPECT_EQ(Choose(32813, kPopupRoom), "");
  EXPECT_EQ(Requests(), (std::vector<std::pair<DWORD, int>>{{0x220006, 2}}));
  // The room's message goes to every machine of the room, running or not.
  EXPECT_EQ(Choose(32809, kPopupRoom), "");
  // Every room's message to every machine of every room.
  EXPECT_EQ(Choose(32832, kPopupRooms), "");
  // The selected machines' message to them.
  m_ui.selected = {2};
  EXPECT_EQ(Choose(32859, kPopupMachines), "");
  ASSERT_EQ(m_targets.size(), 3u);
  EXPECT_EQ(m_targets[0].ids, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(m_targets[0].room);
  EXPECT_EQ(m_targets[1].ids, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(m_targets[1].names, std::vector<std::string>{"所有登录机器"});
  EXPECT_EQ(m_targets[2].ids, std::vector<std::int32_t>{2});
  EXPECT_EQ(m_targets[2].names, std::vector<std::string>{"B"});
  EXPECT_FALSE(m_targets[2].room);
  // Without machines selected the machine commands are greyed; without the
  // right they are refused before anything runs.
  m_ui.selected.clear();
  EXPECT_EQ(Choose(32864, kPopupMachines), "greyed");
  m_ui.selected = {2};
  m_host.refused = {{1, 1027, 8}};
  m_sent.clear();
  EXPECT_EQ(Choose(32859, kPopupMachines), "当前管理员不能进行本操作！");
  EXPECT_EQ(m_targets.size(), 3u);
}

TEST_F(MachineMenuTest, ARoomRowOfTheRoomListIsTheRoomCommandsRoom) {
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "多媒体教室")}, {});
  // The room list (kind 1) with the row of room 2 selected; room 1 was the
  // last room node viewed.
  m_machine.SetCurrentRoomId(1);
  m_ui.node.NodeKind = 1;
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  m_ui.selected = {2};
  ASSERT_NE(m_machine.GetCurrentRoom(), nullptr);
  EXPECT_EQ(m_machine.GetCurrentRoom()->id, 2);
  Reply(0);
  EXPECT_EQ(Choose(32824, kPopupRoomDoors), "");
  EXPECT_EQ(Requests(), (std::vector<std::pair<DWORD, int>>{{0x220105, 2}}));
  // The right is asked for that room.
  m_host.refused = {{2, 1027, 4}};
  m_sent.clear();
  EXPECT_EQ(Choose(32823, kPopupRoomDoors), "当前管理员不能进行本操作！");
  EXPECT_TRUE(m_sent.empty());
  // Two rows, or the tree node of the room list: no current room.
  m_ui.selected = {1, 2};
  EXPECT_EQ(m_machine.GetCurrentRoom(), nullptr);
  m_ui.selected = {2};
  m_ui.node.Origin = NODE_ORIGIN_TREE;
  EXPECT_EQ(m_machine.GetCurrentRoom(), nullptr);
}

}  // namespace

namespace {

TEST_F(MachineTest, AWakeUpPacketThatCannotBeSentIsNotABadCardAddress) {
  Load({MakeRoom(1, 101, "一号")}, {MakeMachine(1, 1, 0x0, "A"), MakeMachine(2, 1, 0x0, "B", "", "00112233445g")});
  m_ui.node.NodeKind = 2;
  m_ui.node.ItemData = 1;
  std::vector<std::string> woken;
  m_machine.SetWaker([&woken](const std::string& mac, std::uint32_t) {
    woken.push_back(mac);
    return 0;  // the send failed
  });
  m_ui.selected = {1, 2};
  m_machine.OnCommand(32864);
  EXPECT_EQ(woken, std::vector<std::string>{"001122AABBCC"});
  // Both power-on requests went; each machine's reason is told apart.
  EXPECT_EQ(Requests(), (std::vector<std::pair<DWORD, int>>{{0x220006, 1}, {0x220006, 2}}));
  EXPECT_EQ(m_ui.messages,
            (std::vector<std::string>{"以下机器的网卡地址不正确，未发送开机包：B", "以下机器的开机包未能发出：A"}));
}

}  // namespace

namespace {

TEST_F(MachineTest, DeletingSeveralRoomsDeletesEachAndReportsTheRefusedOnes) {
  Load({MakeRoom(1, 101, "一号"), MakeRoom(2, 102, "二号"), MakeRoom(3, 103, "三号"), MakeRoom(4, 104, "四号")}, {});
  m_ui.node.NodeKind = 1;
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  m_ui.selected = {1, 2, 3, 4};
  m_host.refused = {{2, 1027, 3}};  // no right for room 2
  Reply(0);                         // room 1
  Reply(0x100000C);                 // room 3 refused by the server
  Reply(0);                         // room 4
  m_machine.OnCommand(32802);
  EXPECT_EQ(Requests(), (std::vector<std::pair<DWORD, int>>{{0x220103, 1}, {0x220103, 3}, {0x220103, 4}}));
  std::vector<int> left;
  for (const auto& r : m_machine.GetRoomList())
    left.push_back(r->id);
  EXPECT_EQ(left, (std::vector<int>{2, 3}));
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0].rfind("以下机房未能删除：", 0), 0u) << m_ui.messages[0];
  EXPECT_NE(m_ui.messages[0].find("二号"), std::string::npos);
  EXPECT_NE(m_ui.messages[0].find("三号"), std::string::npos);
  EXPECT_EQ(m_ui.messages[0].find("四号"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MachineTest, RemoteDoorOpeningPausesBeforeTheRoomsAreReloaded) {
  Load({MakeRoom(1, 101, "一号")}, {});
  m_ui.node.NodeKind = 1;
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  m_ui.selected = {1};
  std::vector<std::pair<DWORD, std::size_t>> pauses;  // length, requests sent before it
  m_machine.SetSleeper([&](DWORD ms) { pauses.emplace_back(ms, m_sent.size()); });
  Reply(0);                                                                 // the door
  Reply(1, Bytes(std::vector<WRENPCROOM>{MakeRoom(1, 101, "一号", 0x4)}));  // the rooms again
  m_machine.OnCommand(32889);
  ASSERT_EQ(m_sent.size(), 2u);
  EXPECT_EQ(m_sent[0].code, 0x2D0102u);
  EXPECT_EQ(m_sent[0].body.size(), 68u);
  EXPECT_EQ(m_sent[0].Word(0), 1);
  EXPECT_EQ(pauses, (std::vector<std::pair<DWORD, std::size_t>>{{200, 1}}));
  EXPECT_EQ(m_machine.FindRoomById(1)->state, 0x4u);
}

}  // namespace
