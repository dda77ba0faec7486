// The usage statistics of a reading room (35027, 35063): dialog 392, the rows
// of the statistics collection, the list and its printout, and what a failed
// or bad reply leaves on screen.
#include "console/queries/QuerySiteStats.h"

#include "COMMON/codec/KelField.h"
#include "console/print/ListPrinter.h"
#include "console/queries/QueryFormat.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/FakeSites.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Builds one day's record for site 3001: the day as a yyyymmdd number, then users, uses and the
// time in seconds.
CKelStruct<STAUSESTAT> Day(LONG ymd, LONG users, LONG uses, LONG seconds) {
  CKelStruct<STAUSESTAT> r;
  r[0].SetValue(3001);
  r[1].SetValue(ymd);
  r[2].SetValue(users);
  r[3].SetValue(uses);
  r[4].SetValue(seconds);
  return r;
}

// Packs the records the way a reply carries them, as a map keyed 0, 1, 2 and so on, so the rows
// come out in the order given.
Bytes Collection(const std::vector<CKelStruct<STAUSESTAT>>& records) {
  CKelSMap<int, STAUSESTAT> map;
  for (std::size_t i = 0; i < records.size(); ++i)
    map[static_cast<int>(i)] = records[i];
  Bytes b;
  map.PackNew(b);
  return b;
}

// The apostrophe in the second name is deliberate: the name has to reach the condition text
// unchanged.
const std::vector<QueryComboItem> kRooms = {{"城东一号阅览室", 3001}, {"O'Neil阅览室", 3007}};

QueryLookups Rooms(const std::vector<QueryComboItem>& r) {
  QueryLookups l;
  UseFlatRooms(l, r);
  return l;
}

}  // namespace

TEST(SiteStatsDialog, PresetRoomArgumentsAndRefusals) {
  PinTz();
  QUERYCOND cond{};
  CQUserStatDlg preset(&cond, Rooms(kRooms), 3007);
  EXPECT_EQ(preset.TemplateId(), 392u);
  EXPECT_EQ(preset.Caption(), "上机统计");
  EXPECT_EQ(preset.combos[IDC_Q_READROOM].sel, 1);
  EXPECT_FALSE(preset.combos[IDC_Q_READROOM].enabled);  // the node's room stays
  CQUserStatDlg other(&cond, Rooms(kRooms), 1);
  EXPECT_EQ(other.combos[IDC_Q_READROOM].sel, 0);  // not a room: the first
  EXPECT_TRUE(other.combos[IDC_Q_READROOM].enabled);

  // The period is held as times but sent as day numbers, so these two become 20241001 and
  // 20241003. That depends on the time zone pinned at the top.
  preset.times[IDC_Q_BEGIN] = 1727712000;  // 2024-10-01 00:00 +08
  preset.times[IDC_Q_END] = 1727971199;    // 2024-10-03 23:59:59
  ASSERT_TRUE(preset.OnOK()) << preset.message;
  EXPECT_EQ(preset.Args().siteId, 3007);
  EXPECT_EQ(preset.Args().begin, 20241001);
  EXPECT_EQ(preset.Args().end, 20241003);
  EXPECT_EQ(preset.Args().by, 0);
  EXPECT_TRUE(preset.Args().text.empty());
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "O'Neil阅览室");
  EXPECT_EQ(cond.begin, 1727712000);
  EXPECT_EQ(cond.end, 1727971199);

  struct Case {
    const char* name;
    std::vector<QueryComboItem> rooms;
    bool reversed;
    const char* message;
  } cases[] = {{"reversed period", kRooms, true, kPeriodText}, {"no reading room", {}, false, kNoReadingRoomText}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 7 is a marker. A refused OnOK must leave the caller's condition as it was, so it has to
    // be there afterwards and the room text still empty.
    QUERYCOND before{};
    before.begin = 7;
    cond = before;
    CQUserStatDlg m(&cond, Rooms(c.rooms), 0);
    if (c.reversed)
      m.times[IDC_Q_END] = m.times[IDC_Q_BEGIN] - 1;
    EXPECT_FALSE(m.OnOK());
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(cond.begin, 7);
    EXPECT_EQ(cond.text1[0], '\0');
  }
}

TEST(SiteStatsRows, DaysTotalsAndMismatchedReplies) {
  CKelStruct<STAUSESTAT> unset;
  QueryTable t;
  // Large counts: the sums do not wrap at 32 bits.
  ASSERT_TRUE(ParseSiteUsageReply(
      kSiteStats,
      Collection({Day(20241001, 2000000000, 20, 3 * 3600 + 25 * 60 + 59), unset, Day(20241012, 2000000000, 1, 60)}),
      &t));
  // The record without values still gives a row, of zeros. Seconds are cut off for display but
  // counted in the total: 12359 + 60 = 12419 seconds is 3 hours 26 minutes, with 59 seconds
  // dropped. The users add up to 4000000000, beyond a signed 32-bit number.
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0], (std::vector<std::string>{"2024-10-1", "2000000000", "20", "3小时25分"}));
  EXPECT_EQ(t.rows[1], (std::vector<std::string>{"0-0-0", "0", "0", "0小时0分"}));
  EXPECT_EQ(t.rows[2], (std::vector<std::string>{"2024-10-12", "2000000000", "1", "0小时1分"}));
  EXPECT_EQ(t.totals, (std::vector<std::string>{"总合计", "4000000000", "21", "3小时26分"}));
  // Only the hours carry the sign: 3700 seconds are one hour and 100 seconds, and those 100 give 1
  // minute.
  EXPECT_EQ(SiteHoursText(-3700), "-1小时1分");

  const QueryTable kept = t;
  const auto bad = SpoiltCollections(Collection({Day(20241001, 1, 1, 60)}));
  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseSiteUsageReply(kSiteStats, bytes, &t));
    EXPECT_EQ(t.rows, kept.rows);
  }
}

// Logs each statistics call and then lets `reply` fill it in. The default answer has two days of
// 5400 and 7200 seconds, together 12600, which is the 3小时30分 the list test looks for.
struct SiteStatsFixture : PrintingFixture {
  std::vector<SiteUsageCall> calls;
  std::function<void(SiteUsageCall*)> reply;
  void SetUp() override {
    PrintingFixture::SetUp();
    QueryLookups l;
    UseFlatRooms(l, kRooms);
    l.siteUsageStats = [this](SiteUsageCall* call) -> BOOL {
      calls.push_back(*call);
      reply(call);
      return TRUE;
    };
    mgr.SetLookups(l);
    Reply(Collection({Day(20260101, 2, 3, 5400), Day(20260103, 1, 1, 7200)}));
  }
  void Reply(Bytes collection, int result = 0, std::string error = "") {
    // Captured by value, because the lambda is kept and run after the arguments of Reply are gone,
    // possibly several times.
    reply = [collection, result, error](SiteUsageCall* call) {
      call->result = result;
      call->error = error;
      call->collection = collection;
    };
  }
};

TEST_F(SiteStatsFixture, ListCaptionPrintAndWhatAFailureLeaves) {
  ASSERT_TRUE(mgr.OnCommand(35027));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, kSiteStats);
  EXPECT_EQ(calls[0].siteId, 3001);
  EXPECT_EQ(calls[0].begin, 20260101);
  EXPECT_EQ(calls[0].end, 20260131);
  EXPECT_EQ(host.asked.back(), (std::pair<int, int>{1028, 6}));
  EXPECT_EQ(ui.layout, 13);
  EXPECT_EQ(ui.Cell(0, 1), "2026-1-1");
  EXPECT_EQ(ui.Cell(0, 4), "1小时30分");
  EXPECT_EQ(ui.Cell(1, 2), "1");
  // Two days fill list rows 0 and 1, row 2 stays blank and the totals are in row 3. The caption
  // below counts the 2 records, not the list rows.
  EXPECT_EQ(ui.Cell(2, 1), "<none>");  // the empty row
  EXPECT_EQ(ui.Cell(3, 1), "总合计");
  EXPECT_EQ(ui.Cell(3, 2), "3");
  EXPECT_EQ(ui.Cell(3, 3), "4");
  EXPECT_EQ(ui.Cell(3, 4), "3小时30分");
  const std::string caption = ui.caption;
  EXPECT_EQ(caption, "上机统计 记录数:2 条件: 站点:城东一号阅览室 " + QueryPeriodText(1767196800, 1769875199));
  EXPECT_EQ(ui.copied.kind, kSiteStats);

  // The print command of the machine statistics prints the days with the list's columns.
  ASSERT_TRUE(mgr.OnCommand(35033));
  EXPECT_TRUE(Printed("使用人次"));
  EXPECT_TRUE(Printed(" 2026-1-3 "));
  EXPECT_TRUE(Printed(" 总合计 "));
  EXPECT_TRUE(Printed(" 3小时30分 "));

  // A failure, a bad reply and a refused right each leave the rows, the caption
  // and the family's record as they were; no totals of zeros appear.
  ui.prepare = [](CQueryDialogModel& m) { m.combos[IDC_Q_READROOM].sel = 1; };
  struct Case {
    const char* name;
    Bytes collection;
    int result;
    const char* error;
    bool refused;
    const char* message;
  } cases[] = {
      {"time-out", {}, 0x1000001, "查询使用统计超时", false, "查询使用统计超时"},
      {"server error without text", {}, 0x1000002, "", false, kQueryFailedText},
      {"bad reply", Bytes(12, 0), 0, "", false, kBadReplyText},
      {"no right", {}, 0, "", true, kNoRightText},
  };
  // The rows loaded above stay on screen through the loop, so each case is compared with the same
  // good list, and a case that changed it would also show in the ones after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply(c.collection, c.result, c.error);
    if (c.refused)
      host.refused.insert({1028, 6});
    const std::size_t asked = calls.size();
    mgr.OnCommand(c.refused ? 35063 : 35027);
    // Cleared at once, so that the refusal applies to this one command.
    host.refused.clear();
    // A refused right stops the command before any call is sent; the other cases send exactly one.
    EXPECT_EQ(calls.size(), asked + (c.refused ? 0 : 1));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), c.message);
    EXPECT_EQ(ui.Cell(3, 4), "3小时30分");
    EXPECT_EQ(ui.caption, caption);
    // These attempts chose the second room. The first one's name still standing here shows that
    // the dialog's condition is taken over only with a good reply.
    EXPECT_EQ(GbkFieldToUtf8(mgr.StatCond().text1), "城东一号阅览室");
    EXPECT_EQ(mgr.SiteStats().rows.size(), 2u);
  }
}

// Command 35063 takes its room from the current tree node, here 3007. An empty collection is a
// valid answer: the layout is set and no message appears, but there are no cells, not even a
// totals row.
TEST_F(SiteStatsFixture, TheTreeNodePresetsTheRoomAndAnEmptyResultHasNoTotals) {
  struct NodeUi : RecordingUi {
    BOOL GetCurrentNode(TREENODEREC* node) override {
      node->ItemData = 3007;
      return TRUE;
    }
  } nodeUi;
  mgr.SetUi(&nodeUi);
  Reply(Collection({}));
  ASSERT_TRUE(mgr.OnCommand(35063));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].siteId, 3007);
  EXPECT_EQ(nodeUi.layout, 13);
  EXPECT_TRUE(nodeUi.cells.empty());
  EXPECT_TRUE(nodeUi.messages.empty());
  // With no rows loaded, the print command produces no output.
  mgr.OnCommand(35033);
  EXPECT_TRUE(printed.empty());  // nothing to print
  // 35027 does not read the tree node.
  ASSERT_TRUE(mgr.OnCommand(35027));
  // The node still answers 3007, yet the call goes to 3001, the first room of the list.
  EXPECT_EQ(calls.back().siteId, 3001);
}
