// The deposit statistics: statements merged from several replies, and the
// closed accounts.
#include "console/queries/DepositQuery.h"
#include "console/queries/QueryMoneyDialogs.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct SumRow {
  char name[32];
  std::int32_t sum;
};

SumRow S(const char* name, int sum) {
  SumRow r{};
  CopyToGbkField(r.name, name);
  r.sum = sum;
  return r;
}

TEST(DepositStatements, MergeMatchesNamesWithoutCaseAndAppendsTheRest) {
  std::vector<DEPOSITSTATREC> lines(1);
  CopyToGbkField(lines[0].name, "Admin");
  lines[0].first = 100;
  CDepositQuery::MergeStatementRow(&lines, "admin", -30, 1);
  CDepositQuery::MergeStatementRow(&lines, "teacher", 7, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].second, -30);
  EXPECT_EQ(GbkFieldToUtf8(lines[1].name), "teacher");
  EXPECT_EQ((std::vector<int>{lines[1].first, lines[1].second, lines[1].third}), (std::vector<int>{0, 0, 7}));
}

TEST(DepositStatements, GoldenTexts) {
  PinTz();
  QUERYCOND cond{};
  CDepAdminAllModel admins(&cond, 1);
  admins.times[IDC_Q_BEGIN] = 1767196800;
  admins.times[IDC_Q_END] = 1769875199;
  ASSERT_TRUE(admins.OnOK());
  ASSERT_EQ(admins.Statements().size(), 3u);
  EXPECT_EQ(admins.Statements()[2],
            "SELECT AdminName,SUM(OpMoney) FROM tblDeposit WHERE OpDate >=20260101 AND \t\t\tOpDate <=20260131 AND "
            "OpKind = 4100 GROUP BY AdminName ORDER BY SUM(OpMoney) DESC");
  CDepAdminAllModel months(&cond, 3);
  months.times = admins.times;
  ASSERT_TRUE(months.OnOK());
  ASSERT_EQ(months.Statements().size(), 2u);
  EXPECT_EQ(months.Statements()[1],
            "SELECT cast(opdate/100 as varchar) as Monthly,SUM(OpMoney) FROM tblDeposit WHERE OpDate >=20260101 AND "
            "\t\t\tOpDate <=20260131 AND OpKind = 8194 GROUP BY cast(opdate/100 as varchar) ORDER BY Monthly ");
}

struct DepositFixture : ::testing::Test {
  Host host;
  RecordingUi ui;
  CDepositQuery dep{nullptr};
  std::vector<std::vector<BYTE>> replies;
  std::size_t next = 0;
  bool failSecond = false;
  void SetUp() override {
    PinTz();
    SetFrameHost(&host);
    dep.SetUi(&ui);
    dep.SetSender([this](DWORD, const void*, DWORD, CQueryRunner::Reply* r) {
      if (next >= replies.size())
        return FALSE;
      r->data = replies[next++];
      r->status = static_cast<int>(r->data.size() / 36);
      if (failSecond && next == 2)
        r->status += 1;  // a count that does not fit the length
      return TRUE;
    });
  }
  void TearDown() override { SetFrameHost(nullptr); }
};

TEST_F(DepositFixture, AdministratorSumsFromThreeReplies) {
  replies = {RowBytes({S("admin", 7000), S("teacher", 100)}), RowBytes({S("TEACHER", -500)}),
             RowBytes({S("clerk", 300)})};
  ASSERT_TRUE(dep.OnCommand(35207));
  ASSERT_EQ(dep.Statements().size(), 3u);
  EXPECT_EQ(ui.layout, 10);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(1, 2), ui.Cell(1, 3), ui.Cell(1, 4), ui.Cell(1, 5)}),
            (std::vector<std::string>{"teacher", "1.00", "5.00", "0.00"}));
  EXPECT_EQ(ui.Cell(4, 1), "总合计");
  EXPECT_EQ(ui.Cell(4, 3), "71.00");
  EXPECT_EQ(ui.Cell(4, 5), "3.00");
  EXPECT_EQ(ui.caption, "存退款管理员合计 记录数:3 条件: 2026/01/01-2026/01/31");
}

TEST_F(DepositFixture, AMonthReportMissingItsRefundsIsRefused) {
  replies = {RowBytes({S("202601", 7000)}), RowBytes({S("202601", -500)})};
  ASSERT_TRUE(dep.OnCommand(35209));
  EXPECT_EQ(ui.Cell(0, 2), "2026年01月");
  EXPECT_EQ(ui.Cell(0, 5), "65.00");
  replies = {RowBytes({S("202602", 1)}), RowBytes({S("202602", -1)})};
  next = 0;
  failSecond = true;
  ui.messages.clear();
  dep.OnCommand(35209);
  EXPECT_EQ(ui.messages.back(), kStatementIncompleteText);
  ASSERT_EQ(dep.Statements().size(), 1u);
  EXPECT_EQ(GbkFieldToUtf8(dep.Statements()[0].name), "202601");  // the complete one stays
}

TEST_F(DepositFixture, ClosedAccountsAndRights) {
  CLOSEDACCOUNTROW r{};
  CopyToGbkField(r.logonName, "s1");
  r.leftMoney = 1234, r.leftJS = 125;
  CLOSEDACCOUNTROW n = r;
  n.leftMoney = -50, n.leftJS = -30;
  const std::vector<BYTE> rows = RowBytes({r, n});
  dep.SetSender([&](DWORD code, const void*, DWORD, CQueryRunner::Reply* reply) {
    EXPECT_EQ(code, 0x2A0003u);
    reply->status = 2;
    reply->data = rows;
    return TRUE;
  });
  ASSERT_TRUE(dep.OnCommand(35208));
  EXPECT_EQ(ui.layout, 11);
  EXPECT_EQ(ui.Cell(0, 9), "12.34");
  EXPECT_EQ(ui.Cell(0, 10), "2:05");
  EXPECT_EQ(ui.Cell(1, 10), "-0:30");
  EXPECT_EQ(ui.Cell(3, 10), "1:35");
  EXPECT_EQ(dep.Cond().kind, 19);
  host.refused = {{1028, 4}};
  ui.messages.clear();
  EXPECT_FALSE(dep.OnCommand(35208));
  EXPECT_EQ(ui.messages, std::vector<std::string>{kNoRightText});
}

}  // namespace
