/*
 * Checks how a day of per-minute PC counts becomes a percentage curve, at three levels. The series
 * tests feed hand-made days and lesson periods straight to the calculation. The model tests put
 * faked lookups under it, so that a chosen server, branch, room or day becomes a recorded site
 * query whose packed record is parsed into the day behind the curve. The command tests reach that
 * model through the query manager, with a faked host and UI; their fixture needs the lookups
 * filled before the manager receives them.
 */
#include "console/queries/QueryRoomUse.h"

#include "tests/console/queries/FakeSites.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Periods = std::vector<LessonPeriodList::Entry>;

// The window runs from 07:00 to 22:00: the start 07:40 is rounded down and the end 21:50 up to a
// whole hour, which makes 15 hourly points.
Periods Evening() {
  return {{"第1节", 7 * 60 + 40, 8 * 60 + 25}, {"晚自习", 21 * 60, 21 * 60 + 50}};
}
// The school day of the demo: 08:00 to 15:40.
Periods SchoolDay() {
  return {{"第1节", 8 * 60, 8 * 60 + 45}, {"第6节", 14 * 60 + 55, 15 * 60 + 40}};
}

// `used` PC-minutes spread over the hour starting at minute `from`.
void Use(RoomUseDay* day, int from, int used) {
  // The first `used % 60` minutes get one PC more, which keeps the sum exact: 1300 gives 22 PCs
  // for 40 minutes and 21 for the other 20, 880 + 420.
  for (int m = 0; m < 60; ++m)
    day->inUse[static_cast<std::size_t>(from + m)] = used / 60 + (m < used % 60 ? 1 : 0);
}

RoomUseDay Day(int pcs) {
  RoomUseDay day;
  day.pcs = pcs;
  day.pcsPresent = true;
  return day;
}

TEST(RoomUseSeries, WindowFromThePeriodsAndValuesCappedAt100) {
  RoomUseDay day = Day(20);
  // A point is the used share of the PC-minutes on offer. Twenty PCs offer 1200 an hour, so 600 is
  // 50% and 1300 would be 108%.
  Use(&day, 9 * 60, 600);
  Use(&day, 10 * 60, 1300);
  const RoomUseSeries s = RoomUseSeriesOf(Evening(), 60, day);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.first, 7 * 60);
  EXPECT_EQ(s.last, 22 * 60);
  ASSERT_EQ(s.values.size(), 15u);
  EXPECT_EQ(s.labels.front(), "7");
  EXPECT_EQ(s.labels.back(), "21");
  EXPECT_EQ(s.labelEvery, 1);
  EXPECT_EQ(s.values[2], 50);   // 09:00
  EXPECT_EQ(s.values[3], 100);  // 10:00: 108 capped
  EXPECT_EQ(s.values[0], 0);
}

TEST(RoomUseSeries, NoCurveWithoutTwoPeriodsOrAWindowOfOneStep) {
  const RoomUseDay day = Day(20);
  struct Case {
    const char* name;
    Periods periods;
    int step;
  };
  // A curve needs two periods, a last end after the first start and room for one whole step. In
  // the last case the window is 08:00 to 09:00, too short for 120 minutes.
  const Case cases[] = {
      {"none", {}, 60},
      {"one period", {{"第1节", 480, 525}}, 60},
      {"last ends before the first starts", {{"a", 14 * 60, 15 * 60}, {"b", 8 * 60, 9 * 60}}, 60},
      {"window shorter than the step", {{"a", 8 * 60, 8 * 60 + 20}, {"b", 8 * 60 + 30, 9 * 60}}, 120},
  };
  for (const Case& c : cases) {
    const RoomUseSeries s = RoomUseSeriesOf(c.periods, c.step, day);
    EXPECT_FALSE(s.ok) << c.name;
    EXPECT_EQ(s.message, kRoomUseNoPeriodsText) << c.name;
    EXPECT_TRUE(s.values.empty() && s.labels.empty()) << c.name;
  }
}

TEST(RoomUseSeries, StepsAndBounds) {
  RoomUseDay day = Day(10);
  day.inUse[1439] = 10;
  day.inUse[600] = -50;  // a negative count from outside counts as none
  const Periods toMidnight = {{"a", 10 * 60, 11 * 60}, {"b", 23 * 60, 23 * 60 + 50}};
  struct Case {
    int step;
    int effective;
    std::size_t points;
    int labelEvery;
  };
  // The window is 10:00 to 24:00, 840 minutes. Steps of zero, below zero or far too large fall
  // back to 60 and give 14 points. A step of 45 gives 18, because the 30 minutes left after 18 *
  // 45 = 810 are not a whole step and get no point.
  const Case cases[] = {{0, 60, 14, 1}, {-5, 60, 14, 1}, {100000, 60, 14, 1}, {30, 30, 28, 2}, {45, 45, 18, 1}};
  for (const Case& c : cases) {
    const RoomUseSeries s = RoomUseSeriesOf(toMidnight, c.step, day);
    ASSERT_TRUE(s.ok) << c.step;
    EXPECT_EQ(s.step, c.effective) << c.step;
    EXPECT_EQ(s.last, 1440) << c.step;
    EXPECT_EQ(s.values.size(), c.points) << c.step;
    EXPECT_EQ(s.labelEvery, c.labelEvery) << c.step;
    EXPECT_EQ(s.values.front(), 0) << c.step;
  }
  // The last step reaches midnight: minute 1439's ten PCs over 30 minutes of ten PCs.
  EXPECT_EQ(RoomUseSeriesOf(toMidnight, 30, day).values.back(), 3);
  // Without a PC count every value is 0.
  day.pcs = 0;
  // The PC count is the divisor, so zero needs its own path.
  for (int v : RoomUseSeriesOf(toMidnight, 60, day).values)
    EXPECT_EQ(v, 0);
}

TEST(RoomUseSeries, OneDayAcrossTwoLessonSets) {
  // The same day drawn with the school day's timetable and with the evening
  // one: each hour has the same value in both, the windows differ.
  RoomUseDay day = Day(20);
  // Hour h uses (h - 7) * 120 of 1200 PC-minutes: 10% at 08:00, 80% at 15:00.
  for (int h = 8; h < 16; ++h)
    Use(&day, h * 60, (h - 7) * 120);
  Use(&day, 20 * 60, 900);
  const RoomUseSeries school = RoomUseSeriesOf(SchoolDay(), 60, day);
  const RoomUseSeries evening = RoomUseSeriesOf(Evening(), 60, day);
  ASSERT_TRUE(school.ok && evening.ok);
  ASSERT_EQ(school.values.size(), 8u);
  EXPECT_EQ(school.labels, (std::vector<std::string>{"8", "9", "10", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(school.values, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));
  // The evening window starts one hour earlier, at 07:00, so the same hour sits one index later.
  for (std::size_t i = 0; i < school.values.size(); ++i)
    EXPECT_EQ(evening.values[i + 1], school.values[i]) << school.labels[i];
  EXPECT_EQ(evening.values[13], 75);  // 20:00, outside the school day
}

TEST(RoomUseDayParse, OneWholeRecordOrNothing) {
  CKelStruct<STAUTILISATION> rec;
  rec[0].SetValue(20);
  // The minutes start at field 3, so minute 540 (09:00) is field 543.
  rec[3 + 540].SetValue(7);
  std::vector<BYTE> bytes;
  rec.PackNew(bytes);
  RoomUseDay day;
  ASSERT_TRUE(ParseRoomUseDay(bytes, &day));
  EXPECT_EQ(day.pcs, 20);
  EXPECT_TRUE(day.pcsPresent);
  EXPECT_EQ(day.inUse[540], 7);
  EXPECT_EQ(day.inUse[541], 0);

  std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1);
  std::vector<BYTE> longer = bytes;
  longer.push_back(0);
  // One byte missing, one too many and no bytes at all are refused without touching the output:
  // the 3 PCs set beforehand remain.
  for (const std::vector<BYTE>& bad : {cut, longer, std::vector<BYTE>{}}) {
    RoomUseDay kept = Day(3);
    EXPECT_FALSE(ParseRoomUseDay(bad, &kept));
    EXPECT_EQ(kept.pcs, 3);
  }
  EXPECT_EQ(RoomUseAxisTitle(20241001), "2024/10/01");
}

// The model over lookups that a test answers.
class RoomUseModel : public ::testing::Test {
 protected:
  // The lambdas read the fixture's members when called, so a test can change `record`, `fail` or
  // `sitePcs` after the model exists. Running SetUp again restores the lookups but does not clear
  // `calls`.
  void SetUp() override {
    UseFlatRooms(lookups, {{"图书馆电子阅览室", 1001}, {"社区阅览室", 1002}});
    lookups.lessonPeriods = [] {
      LessonPeriodList l;
      l.periods = SchoolDay();
      return l;
    };
    lookups.siteUtilisation = [this](SiteUtilisationCall* q) {
      // Logged before the answer is chosen, so failed queries count too. The return value is TRUE
      // either way; a failure travels in `result` and `error`.
      calls.push_back(*q);
      if (fail) {
        q->result = 0x1000001;
        q->error = "查询使用统计超时";
        return TRUE;
      }
      q->result = 0;
      record.PackNew(q->record);
      return TRUE;
    };
    lookups.sitePcs = [this](int site) {
      pcsAsked.push_back(site);
      return sitePcs;
    };
    record[0].SetValue(20);
    // Ten of 20 PCs from 09:00 to 10:00 make 50% in values[1], as the school window starts at
    // 08:00.
    for (int m = 9 * 60; m < 10 * 60; ++m)
      record[static_cast<std::size_t>(3 + m)].SetValue(10);
  }
  QueryLookups lookups;
  CKelStruct<STAUTILISATION> record;
  std::vector<SiteUtilisationCall> calls;
  std::vector<int> pcsAsked;
  int sitePcs = 5;
  bool fail = false;
};

// Init sends the first query, and SelectDay and SelectRoom each send another at once, so `calls`
// shows the day and site the model held at each step.
TEST_F(RoomUseModel, PresetRoomTodayAndRequeryOnEveryChange) {
  CStatRoomUseModel m(lookups, 1002, 60, 20241001);
  m.Init();
  EXPECT_EQ(m.Rooms().sel, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].day, 20241001);
  EXPECT_EQ(calls[0].siteId, 1002);
  ASSERT_TRUE(m.Series().ok);
  EXPECT_EQ(m.Series().values[1], 50);
  EXPECT_EQ(m.AxisTitle(), "2024/10/01");
  EXPECT_TRUE(m.Notice().empty());
  EXPECT_TRUE(pcsAsked.empty());

  m.SelectDay(20241002);
  m.SelectRoom(0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].day, 20241002);
  EXPECT_EQ(calls[2].siteId, 1001);
  EXPECT_EQ(m.AxisTitle(), "2024/10/02");

  // Not offered: the first room.
  CStatRoomUseModel other(lookups, 7, 60, 20241001);
  other.Init();
  EXPECT_EQ(other.Rooms().sel, 0);
}

TEST_F(RoomUseModel, AServerOrBranchChangeQueriesTheFirstRoomOfTheNewList) {
  FakeSites t;
  t.ownName = "中心服务器";
  t.sites = {{3, "城东分中心", 1, 0},
             {4, "城西分中心", 1, 0},
             {1001, "图书馆电子阅览室", 2, 0},
             {3001, "城东一号阅览室", 2, 3}};
  t.offline = {4};
  UseFakeSites(lookups, t);
  CStatRoomUseModel m(lookups, 1001, 60, 20241001);
  m.Init();
  EXPECT_FALSE(m.Rooms().enabled);  // the preset room stays
  ASSERT_EQ(calls.size(), 1u);
  m.SelectServer(1);  // 城东分中心
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].siteId, 3001);
  EXPECT_TRUE(m.Series().ok);
  // The branch list has just this one entry, yet choosing it still sends a query.
  m.SelectBranch(0);  // the server itself again
  EXPECT_EQ(calls.size(), 3u);

  // A branch server that does not answer: itself, no rooms, nothing queried, said why.
  m.SelectServer(2);
  EXPECT_EQ(m.Combos().at(IDC_Q_BRANCH).items.size(), 1u);
  EXPECT_TRUE(m.Rooms().items.empty());
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(m.Series().ok);
  EXPECT_EQ(m.Notice(), std::string("无法连接IP为127.0.0.3的支服务器\n") + kNoReadingRoomText);
}

TEST_F(RoomUseModel, AFailedQueryShowsItsErrorAndNoCurve) {
  CStatRoomUseModel m(lookups, 1001, 60, 20241001);
  m.Init();
  ASSERT_TRUE(m.Series().ok);
  fail = true;
  m.SelectDay(20241002);
  // A failure clears the curve but not the parsed record, so the two can disagree; Series().ok
  // tells whether there is something to draw.
  EXPECT_FALSE(m.Series().ok);
  EXPECT_TRUE(m.Series().values.empty());
  EXPECT_EQ(m.Notice(), "查询使用统计超时");
  EXPECT_EQ(m.Record().pcs, 20);  // the record as it was
  EXPECT_EQ(m.Record().inUse[9 * 60], 10);
  fail = false;
  m.SelectDay(20241001);
  EXPECT_TRUE(m.Series().ok);
  EXPECT_TRUE(m.Notice().empty());
}

TEST_F(RoomUseModel, TheSitePcsWhenTheRecordDoesNotCountThem) {
  // Without a value in this field the model turns to the sitePcs lookup for the chosen room.
  record[0].ClearValue();
  CStatRoomUseModel m(lookups, 1001, 60, 20241001);
  m.Init();
  EXPECT_EQ(pcsAsked, std::vector<int>{1001});
  EXPECT_EQ(m.Record().pcs, 5);
  EXPECT_EQ(m.Series().values[1], 100);  // 10 of 5 PCs, capped

  sitePcs = -1;  // cannot be loaded: zeros, and said so
  m.SelectDay(20241002);
  EXPECT_EQ(m.Record().pcs, 0);
  EXPECT_EQ(m.Series().values[1], 0);
  EXPECT_EQ(m.Notice(), kRoomUseNoPcsText);
}

TEST_F(RoomUseModel, NoRoomsNoPeriodsAndABadReply) {
  UseFlatRooms(lookups, {});
  CStatRoomUseModel none(lookups, 0, 60, 20241001);
  none.Init();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(none.Notice(), kNoReadingRoomText);

  // Brings back the lookups replaced above. It has to come before the next override, which it
  // would otherwise undo.
  SetUp();
  lookups.lessonPeriods = [] { return LessonPeriodList{}; };
  CStatRoomUseModel noPeriods(lookups, 1001, 60, 20241001);
  noPeriods.Init();
  EXPECT_EQ(noPeriods.Notice(), kRoomUseNoPeriodsText);
  EXPECT_TRUE(noPeriods.Series().values.empty());

  SetUp();
  lookups.siteUtilisation = [](SiteUtilisationCall* q) {
    q->result = 0;
    q->record = {'K', 'e', 'l'};
    return TRUE;
  };
  CStatRoomUseModel bad(lookups, 1001, 60, 20241001);
  bad.Init();
  EXPECT_EQ(bad.Notice(), kRoomUseBadReplyText);
  EXPECT_FALSE(bad.Series().ok);
}

// The commands through the query manager.
class ChartHost : public Host {
 public:
  int ReadIniInt(const char* section, const char* key, int d) override {
    return std::string(section) == "COMMON" && std::string(key) == "ROOMUSESTEP" ? 30 : d;
  }
  int GetCurrentSiteId() override { return 1001; }
};

// Stands in for the window: it notes the site and step of the model it is handed and starts no
// query itself.
class ChartUi : public RecordingUi {
 public:
  void RunRoomUseChart(CStatRoomUseModel& model) override {
    ++shown;
    site = model.SiteId();
    step = model.Step();
  }
  BOOL GetCurrentNode(TREENODEREC* node) override {
    node->ItemData = nodeValue;
    return TRUE;
  }
  int shown = 0, site = 0, step = 0;
  DWORD nodeValue = 0;
};

class RoomUseCommands : public RoomUseModel {
 protected:
  void SetUp() override {
    RoomUseModel::SetUp();
    // The fixed clock below is noon at +08; the pinned time zone makes it fall on day 20241001.
    PinTz();
    CQueryDialogModel::SetClock([] { return static_cast<std::time_t>(1727755200); });  // 2024-10-01 12:00 +08
    SetFrameHost(&host);
    mgr.SetUi(&ui);
    mgr.SetLookups(lookups);
  }
  void TearDown() override {
    // Clock and frame host are set outside the fixture and would outlast it. `host` is a member
    // about to be destroyed, so its pointer is withdrawn here.
    CQueryDialogModel::SetClock(nullptr);
    SetFrameHost(nullptr);
  }
  ChartHost host;
  ChartUi ui;
  CQueryManager mgr{nullptr};
};

TEST_F(RoomUseCommands, OwnSiteOrTheNodesRoomWithTheIniStep) {
  EXPECT_TRUE(mgr.OnCommand(35034));
  EXPECT_EQ(ui.shown, 1);
  EXPECT_EQ(ui.site, 1001);
  EXPECT_EQ(ui.step, 30);
  // ChartUi asks nothing, so this query came from the command itself, for the day on the fixed
  // clock.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].day, 20241001);

  ui.nodeValue = 1002;
  EXPECT_TRUE(mgr.OnCommand(35064));
  EXPECT_EQ(ui.site, 1002);
  ui.nodeValue = 0;  // a node without a value: the own site
  EXPECT_TRUE(mgr.OnCommand(35064));
  EXPECT_EQ(ui.site, 1001);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(host.asked.back(), (std::pair<int, int>{1028, 6}));
}

// The right is checked first: a refused command returns FALSE with a message and neither opens the
// chart nor queries the site.
TEST_F(RoomUseCommands, RefusedWithoutRightSix) {
  host.refused.insert({1028, 6});
  for (UINT id : {35034u, 35064u}) {
    EXPECT_FALSE(mgr.OnCommand(id));
    EXPECT_EQ(ui.messages.back(), kNoRightText);
  }
  EXPECT_EQ(ui.shown, 0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
