// CMachine against the central-server simulator: loading, each request's
// status and what it leaves in the cache, rights per room, a refused machine in
// a room delete, and a request that gets no reply.
#include "console/rooms/Machine.h"
#include "console/rooms/RoomEditors.h"
#include "console/rooms/RoomKinds.h"

#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "platform/win/Sockets.h"
#include "tests/console/rooms/RoomsFakes.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class MachineSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.ini["WAKEONLAN/BROADCAST"] = "127.0.0.1";
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    ASSERT_TRUE(LogOnToSim(m_sock, m_admin, m_sim.port()));
    m_machine.SetUi(&m_ui);
  }
  void TearDown() override {
    CMachine::SetReplyTimeout(60000);
    m_sock.Close();
  }

  ROOKMACHINE NewMachine(int room, int number, const char* name) {
    ROOKMACHINE m = MakeMachine(0, room, 0, name);
    m.number = number;
    return m;
  }

  SimClockGuard m_clock;
  RoomsHost m_host;
  RecordingUi m_ui;
  SimServerProcess m_sim{{"--demo"}};
  CSockWorker m_sock;
  CAdmin m_admin{&m_sock};
  CMachine m_machine{&m_sock};
};

TEST_F(MachineSimTest, LoadsTheDemoAndHidesRoomsWithoutTheRight) {
  m_host.hiddenRooms = {2};
  ASSERT_EQ(m_machine.LoadAll(), 0);
  EXPECT_EQ(m_machine.GetRoomList().size(), 2u);
  EXPECT_EQ(m_machine.FindRoomById(2), nullptr);
  EXPECT_EQ(m_machine.GetMachineList().size(), 60u);
  for (const auto& m : m_machine.GetMachineList())
    EXPECT_EQ(m->ip >> 24, 127u) << m->name;
  m_host.hiddenRooms.clear();
  ASSERT_EQ(m_machine.ReloadRooms(), 0);
  EXPECT_EQ(m_machine.GetRoomList().size(), 3u);
}

TEST_F(MachineSimTest, RequestsTheirStatusesAndTheCache) {
  ASSERT_EQ(m_machine.LoadAll(), 0);
  WRENPCROOM room = MakeRoom(0, 401, "新机房");
  EXPECT_EQ(m_machine.CreateRoom(&room), 0);
  EXPECT_GT(room.id, 3);
  EXPECT_EQ(room.siteId, 7);
  EXPECT_NE(m_machine.FindRoomById(room.id), nullptr);

  const struct {
    const char* name;
    std::function<int()> run;
    int status;
    const char* message;
    std::size_t rooms;
    std::size_t machines;
  } cases[] = {
      {"room name taken",
       [&] {
         WRENPCROOM r = MakeRoom(0, 402, "新机房");
         return m_machine.CreateRoom(&r);
       },
       0x1000008, "机房名或编号已存在，创建失败。", 4, 60},
      {"change to another room's name",
       [&] {
         WRENPCROOM r = room;
         CopyToGbkField(r.name, sizeof r.name, "多媒体教室");
         return m_machine.ModifyRoom(&r);
       },
       0x1000009, "该机房已存在，修改失败！", 4, 60},
      {"new machine",
       [&] {
         ROOKMACHINE m = NewMachine(room.id, 1, "N1");
         return m_machine.CreateMachine(&m);
       },
       0, nullptr, 4, 61},
      {"machine name taken in the room",
       [&] {
         ROOKMACHINE m = NewMachine(room.id, 2, "n1");
         return m_machine.CreateMachine(&m);
       },
       0x1000008, nullptr, 4, 61},
      {"change to a taken name",
       [&] {
         ROOKMACHINE m = *m_machine.FindMachineById(2);
         CopyToGbkField(m.name, sizeof m.name, "PC101");
         return m_machine.ModifyMachine(&m);
       },
       0x1000009, "修改属性失败！", 4, 61},
      {"delete an unknown machine", [&] { return m_machine.DeleteMachineById(999); }, 0x100000C, nullptr, 4, 61},
  };
  for (const auto& c : cases) {
    m_ui.messages.clear();
    EXPECT_EQ(c.run(), c.status) << c.name;
    EXPECT_EQ(m_machine.GetRoomList().size(), c.rooms) << c.name;
    EXPECT_EQ(m_machine.GetMachineList().size(), c.machines) << c.name;
    if (c.message) {
      ASSERT_EQ(m_ui.messages.size(), 1u) << c.name;
      EXPECT_EQ(m_ui.messages[0], c.message) << c.name;
    } else if (c.status != 0) {
      EXPECT_EQ(m_ui.messages.size(), 1u) << c.name;
    }
  }
  EXPECT_STREQ(m_machine.FindMachineById(2)->name, "PC102");
}

TEST_F(MachineSimTest, RoomDeleteWhoseSecondMachineFails) {
  ASSERT_EQ(m_machine.LoadAll(), 0);
  WRENPCROOM room = MakeRoom(0, 501, "待删机房");
  ASSERT_EQ(m_machine.CreateRoom(&room), 0);
  int ids[3];
  for (int i = 0; i < 3; ++i) {
    ROOKMACHINE m = NewMachine(room.id, i + 1, ("D" + std::to_string(i)).c_str());
    ASSERT_EQ(m_machine.CreateMachine(&m), 0);
    ids[i] = m.id;
  }
  // The second machine went from the server behind this console's back.
  struct {
    std::int32_t id;
    char name[32];
  } body{};
  body.id = ids[1];
  std::strcpy(body.name, "admin");
  ASSERT_TRUE(m_sock.SendRequest(0x220004, &body, sizeof body, 0, 1, 1, 5000, FALSE));
  ASSERT_EQ(m_sock.GetReply().code, 0);
  m_sock.ReleaseReply();

  m_ui.messages.clear();
  EXPECT_EQ(m_machine.DeleteRoom(room.id), 0x100000C);
  EXPECT_EQ(m_machine.FindMachineById(ids[0]), nullptr);
  EXPECT_NE(m_machine.FindMachineById(ids[1]), nullptr);
  EXPECT_NE(m_machine.FindMachineById(ids[2]), nullptr);
  EXPECT_NE(m_machine.FindRoomById(room.id), nullptr);
  ASSERT_EQ(m_ui.messages.size(), 2u);
  EXPECT_EQ(m_ui.messages[1], "删除机器时出错，本操作失败！");
  ASSERT_EQ(m_machine.ReloadRooms(), 0);
  EXPECT_NE(m_machine.FindRoomById(room.id), nullptr);
}

TEST_F(MachineSimTest, FlagChangesAndRoomOpening) {
  ASSERT_EQ(m_machine.LoadAll(), 0);
  const std::uint32_t before = m_machine.FindMachineById(5)->flags;
  EXPECT_EQ(m_machine.SetMachineFlags(5, 0x10000), 0);
  EXPECT_EQ(m_machine.FindMachineById(5)->flags, before | 0x10000);
  EXPECT_EQ(m_machine.SetMachineFlags(5, ~0x10000), 0);
  EXPECT_EQ(m_machine.FindMachineById(5)->flags, before & ~0x10000u);
  EXPECT_NE(m_machine.SetMachineFlags(999, 1), 0);
  EXPECT_EQ(m_machine.SetRoomOpen(1, 1), 0);
  EXPECT_EQ(m_machine.FindRoomById(1)->state, 1u);
  ASSERT_EQ(m_machine.ReloadRooms(), 0);
  EXPECT_EQ(m_machine.FindRoomById(1)->state, 1u);
}

TEST_F(MachineSimTest, NoReplyKeepsTheRooms) {
  ASSERT_EQ(m_machine.LoadAll(), 0);
  CMachine::SetReplyTimeout(500);
  ASSERT_EQ(m_sim.Command("fault no_reply 1").rfind("ok", 0), 0u);
  EXPECT_EQ(m_machine.ReloadRooms(), MACHINE_NO_REPLY);
  EXPECT_EQ(m_machine.GetRoomList().size(), 3u);
}

TEST_F(MachineSimTest, CurrentClassesOfTheDemo) {
  ASSERT_EQ(m_machine.LoadCurrentClasses(), 0);
  EXPECT_EQ(m_machine.GetClassList().size(), 2u);
  EXPECT_EQ(m_machine.GetAttendanceList().size(), 16u);
}

TEST_F(MachineSimTest, RoomKindsAndANewRoomFromTheEditorRecords) {
  ASSERT_EQ(m_machine.LoadAll(), 0);
  CRoomKinds kinds(&m_machine);
  kinds.AddCarriedKinds(m_machine.GetRoomList());
  ASSERT_NE(kinds.Find(1), nullptr);  // carried by the demo's rooms
  EXPECT_EQ(CRoomKinds::RowTexts(*kinds.Find(1))[1], "类别1");
  ROOMKIND k = RoomKindRecord({7, "多媒体", "三楼"});
  EXPECT_EQ(kinds.Create(&k), 0);
  ROOMKIND again = k;
  EXPECT_EQ(kinds.Create(&again), 0x100000D);  // the number is taken; the cache keeps one
  EXPECT_EQ(std::count_if(kinds.Kinds().begin(), kinds.Kinds().end(), [](auto& x) { return x.number == 7; }), 1);
  ROOMKIND renamed = RoomKindRecord({7, "多媒体教室", ""});
  EXPECT_EQ(kinds.Modify(renamed), 0);
  EXPECT_EQ(CRoomKinds::RowTexts(*kinds.Find(7))[1], "多媒体教室");
  EXPECT_EQ(kinds.Delete(7), 0);
  EXPECT_EQ(kinds.Find(7), nullptr);
  EXPECT_EQ(kinds.Delete(7), 0x100000C);

  RoomCreateInput in;
  in.name = "编辑器机房";
  in.number = 12345678;
  in.machineCount = 2;
  const int maxNumber = m_machine.GetMaxSiteMachineNumber(m_host.GetCurrentSiteId());
  ASSERT_EQ(CheckRoomCreate(in, maxNumber), "");
  WRENPCROOM room = RoomCreateRecord(in);
  ASSERT_EQ(m_machine.CreateRoom(&room), 0);
  for (ROOKMACHINE m : RoomMachineRecords(m_host.GetCurrentSiteId(), room.id, maxNumber, in.machineCount))
    EXPECT_EQ(m_machine.CreateMachine(&m), 0);
  EXPECT_EQ(m_machine.CountRoomMachines(room.id, 0), 2);
  // A change of the number alone is saved.
  WRENPCROOM changed = ApplyRoomProp(room, [&] {
    RoomPropInput p = RoomPropFromRecord(room);
    p.number = 99999999;
    return p;
  }());
  EXPECT_EQ(m_machine.ModifyRoom(&changed), 0);
  ASSERT_EQ(m_machine.ReloadRooms(), 0);
  EXPECT_EQ(m_machine.FindRoomById(room.id)->number, 99999999);
}
}  // namespace
