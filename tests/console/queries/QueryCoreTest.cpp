/*
 * Checks the way of a usage query from its condition to the list, with scripted replies in place
 * of a server. A dialog's OnOK checks the period, builds the SQL text and fills the shared
 * condition record; the manager then asks the right, sends the text, checks the reply's length
 * against its row count, keeps the rows and fills cells, totals and caption. The formatting and
 * quoting helpers under these steps are tested first. Time stamps become local dates, so tests
 * that compare dates pin the time zone before they build anything.
 */
#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QueryManager.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace {

// Lays the rows end to end as raw bytes with no header, the form in which a reply carries them.
// The row count travels separately as the reply's status, so a test can make the two disagree.
std::vector<BYTE> SumRows(std::initializer_list<USEDSUMROW> rows) {
  std::vector<BYTE> out;
  for (const USEDSUMROW& r : rows) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&r);
    out.insert(out.end(), p, p + sizeof r);
  }
  return out;
}

// Times are in minutes and money in hundredths: 65 shows as 1:5 and 1234 as 12.34. The record
// starts zeroed, so bytes after the name are defined.
USEDSUMROW Sum(const char* name, int t, int js, int fee, int sub) {
  USEDSUMROW r{};
  CopyToGbkField(r.name, name);
  r.usedTime = t, r.usedJS = js, r.fee = fee, r.usedSubsidy = sub;
  return r;
}

// The sign stands before the whole value. For -5 the hour part is 0 and could not carry it, yet
// the text must be -0:5. Minutes are not padded, hundredths are. The last case is beyond 32 bits:
// 5000000000 / 60 is 83333333 with 20 left over.
TEST(QueryFormat, ValueForms) {
  PinTz();
  struct {
    long long v;
    const char* minutes;
    const char* money;
  } cases[] = {{65, "1:5", "0.65"},   {-65, "-1:5", "-0.65"},
               {0, "0:0", "0.00"},    {123456, "2057:36", "1234.56"},
               {-5, "-0:5", "-0.05"}, {5000000000LL, "83333333:20", "50000000.00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(QueryMinutesText(c.v), c.minutes);
    EXPECT_EQ(QueryMoneyText(c.v), c.money);
  }
  EXPECT_EQ(QueryStampText(1767196800 + 3600 + 120), "2026-01-01 01:02");
  // Zero stands for no time and is not turned into a date of 1970.
  EXPECT_EQ(QueryStampText(0), "0");
  EXPECT_EQ(QueryPeriodText(1767196800, 1769875199), " 2026/01/01-2026/01/31");
  // One second before local midnight still belongs to the day before, so the year changes too.
  EXPECT_EQ(QueryYmdOf(1767196800 - 1), 20251231);
}

TEST(QuerySql, QuotesAndLength) {
  EXPECT_EQ(SqlQuote("O'Brien"), "'O''Brien'");
  // Two quotes become four, and the enclosing pair makes six.
  EXPECT_EQ(SqlQuote("''"), "''''''");
  EXPECT_TRUE(SqlFits(std::string(1023, 'a')));
  EXPECT_FALSE(SqlFits(std::string(1024, 'a')));
  // Counted in code page 936: 512 Chinese characters are 1024 bytes.
  std::string cjk;
  // 511 characters take 1022 bytes; one letter makes 1023, which still fits, and one more Chinese
  // character makes 1024, which does not. Counting UTF-8 bytes would already refuse the first
  // text, at 1534.
  for (int i = 0; i < 511; ++i)
    cjk += "中";
  EXPECT_TRUE(SqlFits(cjk + "a"));
  EXPECT_FALSE(SqlFits(cjk + "中"));
}

TEST(QueryDialogs, GoldenTextsOfTheUsageTotals) {
  PinTz();
  QUERYCOND cond{};
  CGroupAll classes(&cond, 0);
  classes.times[IDC_Q_BEGIN] = 1767196800;
  classes.times[IDC_Q_END] = 1769875199;
  ASSERT_TRUE(classes.OnOK());
  EXPECT_EQ(
      classes.Sql(),
      "SELECT c.DepName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\t\tFROM tblUserUsed a, "
      "tblUser b,tblDepartment c WHERE \t\t\tb.LogonName=a.LogonName AND \t\t\tb.ClassID=c.DepID  AND  UsedDate "
      ">= 20260101 AND UsedDate <= 20260131 AND a.FeeType <= 2  GROUP BY c.DepName ORDER BY SUM(a.UsedTime) DESC");
  EXPECT_EQ(classes.Sql().size(), 304u);
  EXPECT_EQ(cond.begin, 1767196800);
  CGroupAll rooms(&cond, 1);
  rooms.times[IDC_Q_BEGIN] = 1767196800;
  rooms.times[IDC_Q_END] = 1769875199;
  ASSERT_TRUE(rooms.OnOK());
  // Here the length and one fragment stand in for the full text, so a change of wording elsewhere
  // in the statement shows up just by its length.
  EXPECT_EQ(rooms.Sql().size(), 260u);
  EXPECT_NE(rooms.Sql().find("a.RoomID=b.RoomID   AND  UsedDate >= 20260101"), std::string::npos);
  // A reversed period keeps the dialog open with its message.
  rooms.times[IDC_Q_END] = rooms.times[IDC_Q_BEGIN] - 1;
  EXPECT_FALSE(rooms.OnOK());
  EXPECT_EQ(rooms.message, kPeriodText);
}

TEST(QueryDialogs, ClassSumsByRecordClass) {
  PinTz();
  QueryLookups lookups;
  lookups.classGroups = [] { return std::vector<QueryComboItem>{{"2023级", 1}}; };
  // The class id is derived from the group id, so ClassID=2 in the expected text proves that group
  // 1 was passed on to this lookup.
  lookups.classes = [](DWORD g) { return std::vector<QueryComboItem>{{"计算机1班", g + 1}}; };
  const char* prefix =
      "SELECT a.LogonName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee),SUM(a.UsedSubsidy) \t\tFROM tblUserUsed a,tblUser "
      "b  WHERE \t\ta.LogonName=b.LogonName AND b.ClassID=2 AND  UsedDate >= 20260101 AND UsedDate <= 20260101";
  struct {
    int sel;
    const char* middle;
    const char* title;
  } cases[] = {{0, " AND a.FeeType <= 20 ", "班内个人合计(全部)"},
               {1, " AND a.FeeType <= 2 ", "班内个人合计(上机)"},
               {2, "", "班内个人合计"},
               {-1, "", "班内个人合计"}};  // never the title of an earlier query
  for (const auto& c : cases) {
    QUERYCOND cond{};
    // An old title is planted first: a selection that set no title would leave it standing and
    // fail the check below. This matters most for -1, where nothing is selected.
    CopyToGbkField(cond.title, "上次");
    CQueryClassPerAll dlg(&cond, lookups);
    dlg.times[IDC_Q_BEGIN] = 1767196800;
    dlg.times[IDC_Q_END] = 1767196800 + 86399;
    dlg.combos[IDC_Q_KIND].sel = c.sel;
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql(), std::string(prefix) + c.middle + " GROUP BY a.LogonName ORDER BY SUM(a.UsedTime) DESC");
    EXPECT_EQ(GbkFieldToUtf8(cond.title), c.title);
    EXPECT_EQ(GbkFieldToUtf8(cond.text1), "计算机1班");
  }
}

TEST(QueryDialogs, SystemLogTextWithAndWithoutConditions) {
  PinTz();
  QUERYCOND cond{};
  CQAdminDlg dlg(&cond, {});
  // The log is filtered by plain seconds, not by yyyymmdd dates, so 100 and 200 appear in the text
  // unchanged.
  dlg.times[IDC_Q_BEGIN] = 100;
  dlg.times[IDC_Q_END] = 200;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.Sql(),
            "SELECT OpType,AdminName,OpTime,Memo FROM tblManagerLog WHERE  OpTime >= 100 AND OpTime <= 200 ORDER BY "
            "OpTime");
  // The administrator is taken from the typed text, while the kind's selection index is itself the
  // OpType number. Conditions left unset add no clause, as the first text shows.
  dlg.combos[IDC_Q_ADMIN].text = "O'Brien";
  dlg.combos[IDC_Q_KIND].sel = 3;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.Sql(),
            "SELECT OpType,AdminName,OpTime,Memo FROM tblManagerLog WHERE  AdminName='O''Brien' AND  OpType=3  AND  "
            "OpTime >= 100 AND OpTime <= 200 ORDER BY OpTime");
  EXPECT_EQ(ManagerLogKindText(0), "其它操作");
  EXPECT_EQ(ManagerLogKindText(13), "其它操作");
  EXPECT_EQ(ManagerLogKindText(10), "收费标准");
}

TEST_F(ManagerFixture, RepliesTable) {
  // The negative second row shows that totals are added before formatting: 65 - 5 = 60 minutes
  // give 1:0, and 1234 + 1 give 12.35. With two rows and a blank line the totals stand in row 3.
  const std::vector<BYTE> good = SumRows({Sum("计算机1班", 65, 30, 1234, 5), Sum("计算机2班", -5, 0, 1, 0)});
  answer = [&](CQueryManager::Reply* r) {
    r->status = 2;
    r->data = good;
    return TRUE;
  };
  ASSERT_EQ(mgr.OnCommand(35004), TRUE);
  EXPECT_EQ(ui.layout, 13);
  EXPECT_EQ(ui.headers, 7u);
  EXPECT_EQ(ui.Cell(0, 2), "计算机1班");
  EXPECT_EQ(ui.Cell(0, 3), "1:5");
  EXPECT_EQ(ui.Cell(0, 5), "12.34");
  EXPECT_EQ(ui.Cell(3, 1), "总合计");
  EXPECT_EQ(ui.Cell(3, 3), "1:0");
  EXPECT_EQ(ui.Cell(3, 5), "12.35");
  EXPECT_EQ(ui.caption, "上机记录--所有班级合计 记录数:2 条件: 2026/01/01-2026/01/31");
  EXPECT_EQ(ui.copied.kind, 3);
  ASSERT_EQ(sent.size(), 1u);
  // The text goes out with its terminating zero byte.
  EXPECT_EQ(sent[0].back(), '\0');

  struct Case {
    const char* name;
    BOOL sent;
    int status;
    std::size_t bytes;
    std::size_t storedAfter;
    const char* message;
  } cases[] = {
      {"mismatched length", TRUE, 3, 48 * 2, 2, kBadReplyText},
      {"send failure", FALSE, 0, 0, 2, nullptr},
      {"refused by the server", TRUE, -4, 0, 2, nullptr},
      {"refused with a code of the error table", TRUE, 0x100000F, 0, 2, nullptr},
      {"zero rows", TRUE, 0, 0, 0, ""},
  };
  // The cases depend on their order. Failed replies must leave the two rows of the good query in
  // place, and the empty result comes last because it clears them. The mismatched case announces 3
  // rows but brings the bytes of 2.
  for (const Case& c : cases) {
    ui.messages.clear();
    ui.caption = "old";
    answer = [&](CQueryManager::Reply* r) {
      r->status = c.status;
      r->data.assign(good.begin(), good.begin() + c.bytes);
      return c.sent;
    };
    mgr.OnCommand(35006);
    EXPECT_EQ(mgr.UsageSums().size(), c.storedAfter) << c.name;
    // A text means exactly that message, an empty string means none, and a null pointer means one
    // message that begins with the general failure text.
    if (c.message && *c.message)
      EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.name;
    else if (!c.message)  // the error text
      EXPECT_EQ(ui.messages.size() == 1 ? ui.messages[0].rfind(kQueryFailedText, 0) : 1u, 0u) << c.name;
    else
      EXPECT_TRUE(ui.messages.empty()) << c.name;
    EXPECT_EQ(ui.caption, "old") << c.name;  // no caption for an empty or failed result
  }
}

TEST_F(ManagerFixture, RightsGateTheCommandsAndRight11ZeroesMachineTime) {
  answer = [&](CQueryManager::Reply* r) {
    r->status = 1;
    r->data = SumRows({Sum("s", 10, 20, 30, 40)});
    return TRUE;
  };
  host.refused = {{1028, 1}};
  EXPECT_FALSE(mgr.OnCommand(35004));
  EXPECT_EQ(ui.messages, std::vector<std::string>{kNoRightText});
  EXPECT_TRUE(sent.empty());
  // Without right 11 the query still runs, but machine time is blanked in the rows and in the
  // totals: the 20 minutes sent show as 0:0.
  host.refused = {{1028, 11}};
  mgr.OnCommand(35004);
  EXPECT_EQ(ui.Cell(0, 4), "0:0");
  EXPECT_EQ(ui.Cell(2, 4), "0:0");
  EXPECT_EQ(ui.Cell(0, 3), "0:10");
  host.refused = {{1028, 8}};
  ui.messages.clear();
  EXPECT_FALSE(mgr.OnCommand(35018));
  EXPECT_EQ(ui.messages, std::vector<std::string>{kNoRightText});
}

TEST_F(ManagerFixture, TooLongTextIsRefusedAndNothingIsSent) {
  // The sender would succeed if it were reached, so the empty list of sent texts proves that the
  // length is checked before sending.
  answer = [](CQueryManager::Reply*) { return TRUE; };
  EXPECT_EQ(mgr.RunSqlRequest(0x290002, std::string(1100, 'x'), 48, nullptr), QUERY_NOT_SENT);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ui.messages, std::vector<std::string>{kSqlTooLongText});
}

TEST_F(ManagerFixture, RedisplayAndUnknownCommands) {
  EXPECT_FALSE(mgr.OnCommand(35099));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(mgr.PrintUsageSums());  // before any query
  answer = [&](CQueryManager::Reply* r) {
    r->status = 1;
    r->data = SumRows({Sum("a", 1, 2, 3, 4)});
    return TRUE;
  };
  mgr.OnCommand(35006);
  // With the cells emptied, the name found afterwards can only come from the rows the manager
  // kept.
  ui.cells.clear();
  EXPECT_TRUE(mgr.ShowResult(43));
  EXPECT_EQ(ui.Cell(0, 2), "a");
  EXPECT_FALSE(mgr.ShowResult(99));
}

}  // namespace
