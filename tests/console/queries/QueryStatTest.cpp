// The machine statistics: states from the machine list and usage rates from
// three replies.
#include "console/queries/QueryCardDialogs.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QueryStatDialogs.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Only a machine with a flag gets a description, so the text for the fault appears just with
// machines that are out of use.
ROOKMACHINE Pc(const char* name, int room, std::uint32_t flags) {
  ROOKMACHINE m{};
  CopyToGbkField(m.name, name);
  CopyToGbkField(m.description, flags ? "风扇" : "");
  m.roomId = room, m.flags = flags;
  return m;
}

// Leaves the other fields zero. The machine count of 3 expected for 一室 therefore comes from the
// machine list in School, not from the reply.
USERATEROW Rate(const char* room, int minutes) {
  USERATEROW r{};
  CopyToGbkField(r.roomName, room);
  r.minutes = minutes;
  return r;
}

// Covers the cases the statistics must tell apart: room 1 has one usable machine, one out of use
// and one that is also damaged; room 2 has one usable machine; room 3 has none, which would make
// its divisor zero.
QueryLookups School() {
  QueryLookups l;
  l.rooms = [] { return std::vector<QueryComboItem>{{"一室", 1}, {"二室", 2}, {"空室", 3}}; };
  l.machines = [] {
    return std::vector<ROOKMACHINE>{Pc("PC1", 1, 0), Pc("PC2", 1, MACHINE_OUT_OF_USE),
                                    Pc("PC3", 1, MACHINE_OUT_OF_USE | MACHINE_DAMAGED), Pc("PC4", 2, 0)};
  };
  return l;
}

TEST(UsageRateDialog, WindowDaysAndTexts) {
  PinTz();
  QUERYCOND cond{};
  CQPCStatDlg dlg(&cond);
  dlg.times[IDC_Q_RATE_BEGIN_DATE] = 1767196800;                // 2026-01-01
  dlg.times[IDC_Q_RATE_END_DATE] = 1767196800 + 3 * 86400 - 1;  // 2026-01-03 23:59:59
  ASSERT_TRUE(dlg.OnOK());                                      // 08:00 to 21:00
  // Three days of 13 hours: 3 × 780 = 2340 minutes.
  EXPECT_EQ(dlg.AvailablePerMachine(), 2340);
  ASSERT_EQ(dlg.Statements().size(), 3u);
  // The second statement sums the time before the daily window for stays that cross its start,
  // 08:00 or 480 minutes. A stay from 07:30 to 09:00 adds 480 - 450 = 30, which is later taken off
  // the whole usage.
  EXPECT_EQ(dlg.Statements()[1],
            "SELECT c.RoomName,COUNT(DISTINCT b.MachineName),SUM(480-a.BeginTime) FROM tblMachineUsed a,tblMachine "
            "b,tblRoom c WHERE a.MachineName=b.MachineName AND b.RoomID=c.RoomID AND  a.UsedDate >= 20260101 AND "
            "a.UsedDate <= 20260103 AND a.EndTime > 480 AND a.BeginTime < 480 GROUP BY c.RoomName ORDER BY c.RoomName");
  // Equal times make a window of zero minutes, which would leave nothing to divide by.
  dlg.times[IDC_Q_RATE_END_TIME] = dlg.times[IDC_Q_RATE_BEGIN_TIME];
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(dlg.message, "统计时间必须大于0");
}

struct StatFixture : PrintingFixture {
  std::vector<std::vector<BYTE>> replies;
  std::size_t next = 0;
  void SetUp() override {
    PrintingFixture::SetUp();
    mgr.SetLookups(School());
    answer = [this](CQueryRunner::Reply* r) {
      // Replies are handed out in order, one per request. Running out counts as a failed request,
      // which is how the tests below make the last request of a query fail.
      if (next >= replies.size())
        return FALSE;
      r->data = replies[next++];
      r->status = static_cast<int>(r->data.size() / sizeof(USERATEROW));
      return TRUE;
    };
  }
};

TEST_F(StatFixture, RatesSubtractHeadAndTailAndGuardTheirParts) {
  // One day, 08:00 to 21:00: 780 minutes a machine.
  replies = {RowBytes({Rate("一室", 90 + 600), Rate("二室", 10), Rate("空室", 5)}), RowBytes({Rate("一室", 30)}),
             RowBytes({Rate("二室", 40)})};
  // The replies are whole usage, head and tail. 一室 has 690 - 30 = 660 minutes, or 11:0. RunDialog
  // changes IDC_Q_BEGIN and IDC_Q_END, not the rate dialog's own date controls, so the window
  // stays at its default single day.
  ASSERT_TRUE(mgr.OnCommand(35026));
  ASSERT_EQ(mgr.UsageRates().size(), 3u);
  EXPECT_EQ(ui.layout, 36);
  // Three machines in 一室 (the out-of-service ones too); 660 of 2340 minutes.
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 1), ui.Cell(0, 2), ui.Cell(0, 3), ui.Cell(0, 4), ui.Cell(0, 5)}),
            (std::vector<std::string>{"一室", "3", "39:0", "11:0", " 28.21%"}));
  // 二室 comes to 10 - 40 = -30 minutes.
  EXPECT_EQ(ui.Cell(1, 4), "0:0");  // negative used time shows as none
  EXPECT_EQ(ui.Cell(1, 5), "  0.00%");
  EXPECT_EQ(ui.Cell(2, 5), "--");  // a room without known machines has no rate
  // The total stands two rows below the last room, at index 2 + 2.
  EXPECT_EQ(ui.Cell(4, 1), "合计");
  ASSERT_TRUE(mgr.OnCommand(35033));
  // The printout's rate carries the full-width percent sign.
  EXPECT_TRUE(Printed("  28.21％ "));
  EXPECT_FALSE(Printed(" 28.21%"));

  // A failed tail request: no rate is shown and the last result stays.
  replies = {RowBytes({Rate("一室", 100)}), RowBytes({Rate("一室", 30)})};
  // Goes together with the new list: with the old index of 3 the very first request would fail,
  // not the tail request this case is about.
  next = 0;
  ui.messages.clear();
  mgr.OnCommand(35026);
  EXPECT_EQ(mgr.UsageRates().size(), 3u);
  ASSERT_EQ(ui.messages.size(), 2u);  // the failure, then why nothing is shown
  EXPECT_EQ(ui.messages[1], "使用时间的统计不完整，未能显示使用率。");
}

TEST_F(StatFixture, MachineStates) {
  ASSERT_TRUE(mgr.OnCommand(35030));
  EXPECT_EQ(ui.layout, 41);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 1), ui.Cell(0, 2), ui.Cell(0, 3), ui.Cell(0, 4)}),
            (std::vector<std::string>{"一室", "PC2", "维修中", "风扇"}));
  // The room name is left blank when it repeats the row above. PC3 carries both flags, and damaged
  // takes precedence over out of use.
  EXPECT_EQ((std::vector<std::string>{ui.Cell(1, 1), ui.Cell(1, 3)}), (std::vector<std::string>{"", "已损坏"}));
  EXPECT_EQ(ui.Cell(2, 1), "<none>");
  ASSERT_TRUE(mgr.OnCommand(35029));
  EXPECT_EQ(ui.layout, 42);
  EXPECT_EQ(ui.Cell(0, 5), " 33.33％(1/3)");
  EXPECT_EQ(ui.Cell(1, 5), "100.00％(1/1)");
  EXPECT_EQ(ui.Cell(2, 1), "<none>");  // no row for the room without machines: the empty row
  EXPECT_EQ(ui.Cell(3, 1), "合  计");
  // Computed from the machine counts, (1 + 1) of (3 + 1), not as the mean of the two room rates,
  // which would be 66.67.
  EXPECT_EQ(ui.Cell(3, 5), " 50.00％(2/4)");
  ASSERT_TRUE(mgr.OnCommand(35033));
  EXPECT_TRUE(Printed(" 合  计 "));
}

// A stay of 30 minutes, 09:00 to 09:30. The fee is in hundredths, so 150 is shown as 1.50.
CARDUSEDROW Stay(int fee, int js) {
  CARDUSEDROW r{};
  r.cardInTime = 1767229200;  // 2026-01-01 09:00 +08
  r.cardOutTime = r.cardInTime + 1800;
  CopyToGbkField(r.logonName, "s1");
  r.fee = fee, r.usedJS = js;
  return r;
}

CARDSTATROW CardSum(const char* room, int users, int js) {
  CARDSTATROW r{};
  CopyToGbkField(r.roomName, room);
  r.users = users, r.swipes = users * 2, r.minutes = 65, r.fee = 100, r.usedJS = js;
  return r;
}

TEST_F(StatFixture, CardStaysWithoutTheMachineTimeRight) {
  answer = [](CQueryRunner::Reply* r) {
    r->data = RowBytes({Stay(0, 30), Stay(150, 20)});
    r->status = 2;
    return TRUE;
  };
  // Without this right the stay with no fee and 30 minutes of machine time disappears, and the
  // paid stay remains but shows 0:0 in place of its 20 minutes.
  host.refused = {{1028, 11}};
  ASSERT_TRUE(mgr.OnCommand(35031));
  ASSERT_EQ(mgr.CardRows().size(), 1u);  // the stay paid by machine time is not listed
  EXPECT_EQ(ui.layout, 43);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 2), ui.Cell(0, 6), ui.Cell(0, 7), ui.Cell(0, 8), ui.Cell(0, 9)}),
            (std::vector<std::string>{"2026/01/01", "09:00", "09:30", "1.50", "0:0"}));
  ASSERT_TRUE(mgr.OnCommand(35033));
  EXPECT_TRUE(landscape);  // table 20
}

TEST_F(StatFixture, CardSumsTakeTheirTotalsFromTheTotalsQuery) {
  // Two requests make one result: the rows per room, then a single row of totals.
  replies = {RowBytes({CardSum("一室", 3, 60), CardSum("二室", 2, 0)}), RowBytes({CardSum("1", 4, 60)})};
  ASSERT_TRUE(mgr.OnCommand(35032));
  EXPECT_EQ(ui.layout, 44);
  EXPECT_EQ(ui.Cell(3, 2), "总  计");
  EXPECT_EQ(ui.Cell(3, 3), "4");  // distinct users over all rooms, not 3 + 2
  EXPECT_EQ(ui.Cell(3, 7), "1:0");
  // A failed totals request: no zeros as totals, the last result stays.
  replies = {RowBytes({CardSum("三室", 1, 0)})};
  next = 0;
  ui.messages.clear();
  mgr.OnCommand(35032);
  // The first reply was good and held one row, so new rows may replace the old ones only after the
  // totals have arrived too.
  EXPECT_EQ(mgr.CardRows().size(), 2u);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], "合计查询失败，未能显示统计结果。");
}

TEST(OneCardDialogs, TextsByModeAndTheRoomFilterBytes) {
  PinTz();
  QUERYCOND cond{};
  CQICCardDetailDlg detail(&cond, School(), true);
  detail.times[IDC_Q_BEGIN] = 1767196800;
  detail.times[IDC_Q_END] = 1767196800 + 86399;
  detail.combos[IDC_Q_SUBMIT].sel = 3;
  detail.combos[IDC_Q_ROOM].sel = 2;
  detail.edits[IDC_Q_USER] = "O'Brien";
  ASSERT_TRUE(detail.OnOK());
  EXPECT_EQ(detail.Sql(),
            "SELECT a.LogonName,b.TrueName,a.CardNo,a.CardOutTime,a.RecTime,a.Fee,a.RoomId,a.SID,a.Memo,a.Status FROM "
            "tblCardUsed a LEFT OUTER JOIN tblUser b ON a.LogonName=b.LogonName WHERE a.Fee>0 AND a.RoomID=2 AND "
            "a.RecTime >= 1767196800 AND a.RecTime <= 1767283199 AND a.Status=0 AND a.LogonName='O''Brien' ORDER BY "
            "a.UsedDate");
  // The submit choice decides which date the period applies to. Choice 3 filtered RecTime in
  // seconds and sorted by UsedDate; choice 1 filters UsedDate as yyyymmdd and sorts by RecTime.
  detail.combos[IDC_Q_SUBMIT].sel = 1;
  ASSERT_TRUE(detail.OnOK());
  EXPECT_NE(detail.Sql().find("a.UsedDate <= 20260101 AND a.Status=0"), std::string::npos);
  EXPECT_NE(detail.Sql().find("ORDER BY a.RecTime"), std::string::npos);

  CQICCardStatDlg stat(&cond, School());
  ASSERT_TRUE(stat.OnOK());
  ICSTATCOND rec = QueryRowOf<ICSTATCOND>(stat.Record());
  // The length is passed explicitly so that all 32 bytes are compared; a string built from the
  // pointer alone would stop at the first zero.
  EXPECT_EQ(std::string(rec.roomFilter, sizeof rec.roomFilter), std::string(32, '\0'));  // every room
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "所有机房");
  stat.combos[IDC_Q_ROOM].sel = 1;
  ASSERT_TRUE(stat.OnOK());
  rec = QueryRowOf<ICSTATCOND>(stat.Record());
  EXPECT_EQ(std::string(rec.roomFilter), " AND RoomID = 1 ");
  EXPECT_EQ(IcSubmitStateText(5), "未提交");
  EXPECT_EQ(IcSubmitStateText(2), "未卡扣费");
}

}  // namespace
