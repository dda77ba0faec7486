// The temporary monitor-mode page below its window: the list and entry it
// opens on, what marks it modified, the blocks it sends per target, and a
// refusal part-way through a selection.
#include "console/rooms/TempMonitorMode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The choices the client-control libraries would offer, by list.
bool FakeFill(MonitorModeCall& call, std::vector<int>* lists) {
  lists->push_back(call.list);
  call.entries = {{"不限制", 0}};
  if (call.list == 1) {
    call.entries.emplace_back("禁止到1级库", 1000000001LL);
    call.entries.emplace_back("允许到3级库", 2000000003LL);
  } else {
    call.entries.emplace_back("只禁止【游戏网站】", 1000000005LL);
    call.entries.emplace_back("只允许【教学网站】", 2000000006LL);
  }
  call.selected = -1;
  for (std::size_t i = 0; i < call.entries.size(); ++i)
    if (call.entries[i].second == call.current)
      call.selected = static_cast<int>(i);
  return true;
}

struct Sent {
  int type;
  MONITORBLOCK block;
};

class TempMonitorModeTest : public ::testing::Test {
 protected:
  CTempMonitorMode Page(TempMonitorTarget target, int type, std::int32_t mode, std::int32_t value, std::int32_t end) {
    const std::int32_t current[3] = {mode, value, end};
    CTempMonitorMode page(std::move(target), type, current, 1000);
    page.SetFiller([this](MonitorModeCall& c) { return FakeFill(c, &lists); });
    page.SetSender(
        [this](int type, const MONITORBLOCK& b) {
          sent.push_back({type, b});
          return refuseId == b.targetId ? 0x100000D : 0;
        },
        [this](int kind, std::int32_t id, const std::int32_t m[3]) {
          applied.push_back({kind, id, m[0], m[1], m[2]});
        });
    return page;
  }
  static TempMonitorTarget Machines(std::vector<std::int32_t> ids) {
    TempMonitorTarget t;
    t.machineIds = ids;
    for (auto id : ids)
      t.names.push_back("PC" + std::to_string(id));
    return t;
  }
  std::vector<int> lists;
  std::vector<Sent> sent;
  std::vector<std::vector<std::int32_t>> applied;
  std::int32_t refuseId = -1;
};

TEST_F(TempMonitorModeTest, OpensOnTheCurrentMode) {
  struct Case {
    std::int32_t mode, value, end;
    MonitorRadio radio;
    int list;
    int selected;
    std::int64_t endTime;
  } cases[] = {
      {0, 0, 0, MonitorRadio::Library, 0, 0, 6400},             // none: 不限制, now + 90 minutes
      {0x402, 6, 7000, MonitorRadio::Library, 0, 2, 7000},      // 只允许【教学网站】
      {0x103, 3, 7000, MonitorRadio::Level, 1, -1, 7000},       // kind 3 is offered by no entry
      {0x101, 1, 7000, MonitorRadio::Level, 1, 1, 7000},        // 禁止到1级库
      {0x201, 5, 7000, MonitorRadio::MultiLibrary, 2, 1, 7000}  // a library and its level
  };
  for (const Case& c : cases) {
    lists.clear();
    CTempMonitorMode page = Page(Machines({4}), 1, c.mode, c.value, c.end);
    ASSERT_TRUE(page.Open());
    EXPECT_EQ(page.Radio(), c.radio) << c.mode;
    EXPECT_EQ(lists, std::vector<int>{c.list}) << c.mode;
    EXPECT_EQ(page.Selected(), c.selected) << c.mode;
    EXPECT_EQ(page.EndTime(), c.endTime) << c.mode;
    EXPECT_FALSE(page.Modified());
  }
  CTempMonitorMode software = Page(Machines({4}), 2, 0, 0, 0);
  EXPECT_STREQ(software.Caption(), "软件临时监控模式");
  EXPECT_STREQ(Page(Machines({4}), 1, 0, 0, 0).Caption(), "临时监控模式");
  CTempMonitorMode none(Machines({4}), 1, std::vector<std::int32_t>{0, 0, 0}.data(), 0);
  EXPECT_FALSE(none.Open());  // nobody offers the choices
}

TEST_F(TempMonitorModeTest, ApplySendsOnlyWhenModifiedAndBecomesTheCurrentMode) {
  CTempMonitorMode page = Page(Machines({4, 5}), 1, 0x402, 6, 7000);
  ASSERT_TRUE(page.Open());
  EXPECT_TRUE(page.Apply());
  EXPECT_TRUE(sent.empty());
  page.SetEndTime(7000);  // the same time is no change
  EXPECT_FALSE(page.Modified());

  page.ChooseEntry(1);  // 只禁止【游戏网站】
  EXPECT_TRUE(page.Modified());
  ASSERT_TRUE(page.Apply());
  ASSERT_EQ(sent.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(sent[i].type, 1);
    EXPECT_EQ(sent[i].block.targetKind, 1);
    EXPECT_EQ(sent[i].block.modeWord, 0x401);
    EXPECT_EQ(sent[i].block.value, 5);
    EXPECT_EQ(sent[i].block.endTime, 7000);
  }
  EXPECT_EQ(sent[0].block.targetId, 4);
  EXPECT_EQ(sent[1].block.targetId, 5);
  EXPECT_EQ(applied, (std::vector<std::vector<std::int32_t>>{{1, 4, 0x401, 5, 7000}, {1, 5, 0x401, 5, 7000}}));
  EXPECT_FALSE(page.Modified());
  EXPECT_TRUE(page.AppliedOnce());

  // The sent mode is now the current one: its list preselects it again.
  page.ChooseRadio(MonitorRadio::Level);
  EXPECT_EQ(page.Selected(), -1);  // nothing preselected in another list
  EXPECT_TRUE(page.Modified());
  page.ChooseRadio(MonitorRadio::Library);
  EXPECT_EQ(page.Selected(), 1);
}

TEST_F(TempMonitorModeTest, NoRestrictionForTheRoomSendsModeZeroWithTheEndTime) {
  TempMonitorTarget room;
  room.room = true;
  room.roomId = 3;
  room.names = {"电子阅览室一"};
  CTempMonitorMode page = Page(room, 2, 0x102, 3, 7000);
  ASSERT_TRUE(page.Open());
  EXPECT_STREQ(page.ListLabel(), "选择机房");
  page.ChooseEntry(0);  // 不限制
  page.SetEndTime(9000);
  ASSERT_TRUE(page.Apply());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 2);
  const MONITORBLOCK& b = sent[0].block;
  EXPECT_EQ(b.targetKind, 2);
  EXPECT_EQ(b.targetId, 3);
  EXPECT_EQ(b.modeWord, 0);
  EXPECT_EQ(b.value, 0);
  EXPECT_EQ(b.endTime, 9000);

  // A list with nothing chosen reads as 不限制 too.
  page.ChooseRadio(MonitorRadio::MultiLibrary);
  ASSERT_TRUE(page.Apply());
  EXPECT_EQ(sent.back().block.modeWord, 0);
}

TEST_F(TempMonitorModeTest, ARefusalStopsAtThatMachineAndKeepsThePageModified) {
  refuseId = 5;
  CTempMonitorMode page = Page(Machines({4, 5, 6}), 1, 0, 0, 0);
  ASSERT_TRUE(page.Open());
  page.ChooseEntry(2);
  EXPECT_FALSE(page.Apply());
  ASSERT_EQ(sent.size(), 2u);  // machine 6 is not asked
  EXPECT_EQ(sent[1].block.targetId, 5);
  // Machine 4 took the mode and is recorded as such.
  EXPECT_EQ(applied, (std::vector<std::vector<std::int32_t>>{{1, 4, 0x402, 6, 6400}}));
  EXPECT_TRUE(page.Modified());
  EXPECT_TRUE(page.AppliedOnce());
  refuseId = -1;
  EXPECT_TRUE(page.Apply());  // a second Apply sends to all again
  EXPECT_EQ(sent.size(), 5u);
}

}  // namespace
