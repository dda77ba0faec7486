// Personalized machine time: the condition records and the five fills.
#include "console/queries/QueryFtDialogs.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the personalized machine time dialogs and commands without a server. The first test fills
// dialog fields, calls OnOK and compares the binary record and the heading texts left in the
// shared QUERYCOND. The second queues replies with Answer, sends commands to the manager and reads
// the cells it drew.
QueryLookups Kinds() {
  QueryLookups l;
  l.timeKinds = [] { return std::vector<QueryComboItem>{{"上机实验机时", 1}, {"阅览机时", 2}}; };
  return l;
}

TEST(FtDialogs, RecordBytes) {
  PinTz();
  QUERYCOND cond{};
  CQCurFT current(&cond, Kinds());
  ASSERT_TRUE(current.OnOK());  // "全部机时类别" and an empty 学号
  EXPECT_EQ(current.Record(), std::vector<BYTE>(36, 0));
  EXPECT_EQ(GbkFieldToUtf8(cond.text2), "全部机时类别");

  CQPerFTDlg uses(&cond, Kinds());
  uses.times[IDC_Q_BEGIN] = 1767196800;
  uses.times[IDC_Q_END] = 1767196800 + 86399;
  // The dialog puts its own entry for all kinds ahead of the two from Kinds, so index 2 is 阅览机时
  // with id 2.
  uses.combos[IDC_Q_KIND].sel = 2;
  ASSERT_TRUE(uses.OnOK());
  const PERFTCOND p = QueryRowOf<PERFTCOND>(uses.Record());
  EXPECT_EQ((std::vector<int>{p.beginDate, p.endDate, p.kindId}), (std::vector<int>{20260101, 20260101, 2}));
  // An end one second before the begin is refused, while the begin and end of one day were
  // accepted above.
  uses.times[IDC_Q_END] = 1767196800 - 1;
  EXPECT_FALSE(uses.OnOK());
  EXPECT_EQ(uses.message, "开始时间应小于结束时间!");

  CQueryFTStat sums(&cond, Kinds());
  sums.times[IDC_Q_BEGIN] = 1767196800;
  sums.times[IDC_Q_END] = 1767196800 + 86399;
  sums.combos[IDC_Q_FTMODE].sel = 1;
  // The name travels in a binary field, not in SQL text, so its apostrophe must stay single.
  sums.combos[IDC_Q_ADMIN].text = "O'Brien";
  ASSERT_TRUE(sums.OnOK());
  const FTSUMCOND s = QueryRowOf<FTSUMCOND>(sums.Record());
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(s.kindId, 0);
  EXPECT_STREQ(s.adminName, "O'Brien");
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "按管理员统计");
}

FTDEPROW Grant(int minutes) {
  FTDEPROW r{};
  CopyToGbkField(r.logonName, "s1");
  CopyToGbkField(r.kindName, "阅览机时");
  r.minutes = minutes, r.expiry = 20260131, r.opTime = 1767229200;
  return r;
}

TEST_F(PrintingFixture, FtGrantsAndTheirSums) {
  mgr.SetLookups(Kinds());
  // Two rows put the total in row 3, after a gap; 65 and -65 minutes cancel to 0:0.
  Answer(2, RowBytes({Grant(65), Grant(-65)}));
  ASSERT_TRUE(mgr.OnCommand(35058));
  EXPECT_EQ(codes, std::vector<DWORD>{0x2A000B});
  EXPECT_EQ(ui.layout, 80);
  EXPECT_EQ(ui.Cell(0, 6), "1:5");
  EXPECT_EQ(ui.Cell(1, 6), "-1:5");
  EXPECT_EQ(ui.Cell(0, 8), "2026-01-31");
  EXPECT_EQ(ui.Cell(3, 6), "0:0");
  FTSUMROW sum{};
  CopyToGbkField(sum.name, "admin");
  // The row shows 65 minutes padded as 01:05, its total unpadded as 1:5.
  sum.granted = 120, sum.deducted = 65;
  Answer(1, RowBytes({sum}));
  ASSERT_TRUE(mgr.OnCommand(35059));
  EXPECT_EQ(ui.layout, 81);
  EXPECT_EQ(ui.Cell(0, 4), "01:05");
  EXPECT_EQ(ui.Cell(2, 4), "1:5");
  CURFTROW held{};
  held.kindId = 2, held.minutes = 65, held.expiry = 20260131;
  Answer(1, RowBytes({held}));
  ASSERT_TRUE(mgr.OnCommand(35056));
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 4), ui.Cell(0, 5), ui.Cell(0, 6)}),
            (std::vector<std::string>{"阅览机时", " 1:05", "2026-01-31"}));
  // Emptying the cells proves that the redisplay draws the stored sums again.
  ui.cells.clear();
  EXPECT_TRUE(mgr.ShowResult(413));
  EXPECT_EQ(ui.Cell(2, 1), "总  计");
}

}  // namespace
