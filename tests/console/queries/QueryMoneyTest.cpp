// The money families: their condition texts, replies, fills and printouts.
#include "console/print/PrintDevice.h"
#include "console/print/RecordingPrintDevice.h"
#include "console/queries/DepositDialogs.h"
#include "console/queries/QueryMoneyDialogs.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the money queries from dialog to paper: the statements and records the dialogs build, the
// replies the manager accepts, and the cells, captions and pages made from them. The dialog tests
// compare whole statements, so spacing and tabs count too. The fixture tests queue a reply with
// Answer, send a command and look at the stored rows and the screen. Amounts are whole hundredths
// and machine time is whole minutes, so 1234 is drawn as 12.34 and 65 as 1:5 in most lists.
// Several queries share one condition record, which is why failed replies and the order of
// commands matter.
constexpr std::time_t kJan1 = 1767196800;      // 2026-01-01 00:00 +08
constexpr std::time_t kJan31End = 1769875199;  // 2026-01-31 23:59:59 +08

// The blocks share one condition record, so each checks its heading texts right after its own
// OnOK. Names with an apostrophe run through the cases to show that it is doubled in the statement
// and stays single in the heading.
TEST(MoneyDialogs, GoldenTexts) {
  PinTz();
  QUERYCOND cond{};
  QueryLookups none;
  auto period = [](CQueryDialogModel& m) {
    m.times[IDC_Q_BEGIN] = kJan1;
    m.times[IDC_Q_END] = kJan31End;
  };
  {
    CQueryTmp dlg(&cond, none, kTmpFeeDetails);
    period(dlg);
    // The details need an administrator, so the first OnOK fails with only the period set.
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(dlg.message, "请选择管理员");
    dlg.combos[IDC_Q_ADMIN].text = "O'Brien";
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql(),
              "SELECT LogonName,MachineName,BeginTime,UsedTime,FeeTime,UnitFee,UsedJS,Fee,AdminName,CurBalance FROM "
              "tblUserUsed WHERE FeeType=100 AND  AdminName='O''Brien' AND  UsedDate >= 20260101 AND UsedDate <= "
              "20260131 ORDER BY BeginTime");
    EXPECT_EQ(GbkFieldToUtf8(cond.text1), "O'Brien");
    // The administrator is still filled in, so this refusal can only come from the end lying one
    // second before the begin.
    dlg.times[IDC_Q_END] = kJan1 - 1;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(dlg.message, kPeriodMustText);
  }
  {
    CQueryTmp dlg(&cond, none, kTmpFeeByAdmin);
    period(dlg);
    // The sums by administrator cover everyone, so the box is disabled and OnOK succeeds with no
    // name.
    EXPECT_FALSE(dlg.combos[IDC_Q_ADMIN].enabled);
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql(),
              "SELECT AdminName,SUM(UsedTime),SUM(UsedJS),SUM(Fee) \t\tFROM tblUserUsed  WHERE  UsedDate >= 20260101 "
              "AND UsedDate <= 20260131 AND FeeType=100 GROUP BY AdminName ORDER BY SUM(UsedTime) DESC");
  }
  {
    CQPrintRecDlg dlg(&cond);
    period(dlg);
    dlg.edits[IDC_Q_USER] = "O'Brien";
    dlg.edits[IDC_Q_DOC] = "it's.doc";
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql(),
              "SELECT a.LogonName, b.TrueName, a.MachineName, a.DocName, a.PrintDate, a.PrintTime, a.PrintPages, "
              "a.Fee, a.UsedFreeMoney FROM tblPrintUsed a LEFT OUTER JOIN tblUser b ON a.LogonName = b.LogonName "
              "WHERE a.PrintDate >= 20260101 AND a.PrintDate <= 20260131 AND a.LogonName='O''Brien' AND "
              "a.DocName='it''s.doc' ORDER BY a.PrintTime");
    EXPECT_EQ(GbkFieldToUtf8(cond.text2), "it's.doc");
    // Empty fields must drop their conditions rather than compare with an empty string. The search
    // text has no space before the equals sign, so the join on LogonName does not match it.
    dlg.edits[IDC_Q_USER] = "";
    dlg.edits[IDC_Q_DOC] = "";
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.Sql().find("LogonName='"), std::string::npos);
  }
  {
    QueryLookups visible;
    // The typed administrator has to be among the visible ones, so this dialog needs a lookup
    // where the others do without.
    visible.admins = [] { return std::vector<QueryComboItem>{{"O'Brien", 0}}; };
    CQFreePrintDepDlg dlg(&cond, visible);
    period(dlg);
    dlg.combos[IDC_Q_ADMIN].text = "O'Brien";
    ASSERT_TRUE(dlg.OnOK());
    // OpTime is compared in seconds, so the period goes in as time values and not as yyyymmdd
    // dates.
    EXPECT_EQ(dlg.Sql(),
              "SELECT OpTime,OpMoney,OpKind,b.ClassID,CurBalance,a.LogonName,AdminName,b.TrueName,b.CardNo FROM "
              "tblDeposit a LEFT OUTER JOIN tblUser b ON  a.LogonName=b.LogonName WHERE  (OpKind = 32769 OR OpKind = "
              "32770) AND AdminName='O''Brien' AND  OpTime >= 1767196800 AND OpTime <= 1769875199 ORDER BY OpTime");
    EXPECT_EQ(GbkFieldToUtf8(cond.text2), "O'Brien");
  }
  {
    // The mode picks the column and the heading prefix. With an empty text both disappear and only
    // the period is left after WHERE.
    struct Case {
      int mode;
      const char* text;
      const char* where;
      const char* text1;
    } cases[] = {{0, "O'Neil班", " WHERE ClassName = 'O''Neil班' AND", "班级:O'Neil班"},
                 {1, "s2301049", " WHERE LogonName = 's2301049' AND", "学号:s2301049"},
                 {1, "", " WHERE", ""}};
    for (const Case& c : cases) {
      CDesUserQureyDlg dlg(&cond);
      period(dlg);
      dlg.combos[IDC_Q_KIND].sel = c.mode;
      // The label follows the mode only through this handler.
      dlg.OnComboChanged(IDC_Q_KIND);
      EXPECT_EQ(dlg.TextLabel(), c.mode ? "学号:" : "班级:");
      dlg.edits[IDC_Q_TEXT] = c.text;
      ASSERT_TRUE(dlg.OnOK());
      // Here the bounds are strict, unlike the >= and <= of the other periods: a row at exactly
      // 1767196800 is not selected.
      EXPECT_EQ(dlg.Sql(), std::string("SELECT GroupName, ClassName, LogonName, TrueName, CardNo, LeftMoney, LeftJS, "
                                       "Operator, Optime FROM tblDestroyUser") +
                               c.where + " Optime>1767196800 AND Optime<1769875199");
      EXPECT_EQ(GbkFieldToUtf8(cond.text1), c.text1);
    }
  }
  EXPECT_EQ(ClassBalanceSql(),
            "SELECT ClassID,SUM(Balance),SUM(UsableTime),SUM(Subsidy) FROM tblUser  GROUP BY ClassID ORDER BY "
            "SUM(Balance) DESC");
}

TEST(MoneyDialogs, ReportOpensOnEightDaysAndSendsTheirDates) {
  PinTz();
  // The clock is set before the dialog is built, because its opening period comes from the current
  // time. From 2026-01-11 01:00 it runs from the 4th to the 11th, eight calendar days with both
  // ends counted.
  CQueryDialogModel::SetClock([] { return kJan1 + 10 * 86400 + 3600; });  // 2026-01-11 01:00
  QUERYCOND cond{};
  CQReportDlg dlg(&cond);
  // Taken back before the first ASSERT, so that a failure cannot leave the fixed clock to later
  // tests.
  CQueryDialogModel::SetClock(nullptr);
  ASSERT_TRUE(dlg.OnOK());
  ASSERT_EQ(dlg.Record().size(), sizeof(REPORTCOND));
  const REPORTCOND rec = QueryRowOf<REPORTCOND>(dlg.Record());
  EXPECT_EQ(rec.beginDate, 20260104);
  EXPECT_EQ(rec.endDate, 20260111);
  for (std::int32_t z : rec.reserved)
    EXPECT_EQ(z, 0);
  // The begin is midnight of the 4th, not 01:00: the hour of the clock is dropped.
  EXPECT_EQ(cond.begin, kJan1 + 3 * 86400);
}

// Begins at 09:00 on 2026-01-01; used and js are minutes, fee is in hundredths.
TMPFEEROW Tmp(const char* logon, int used, int js, int fee) {
  TMPFEEROW r{};
  CopyToGbkField(r.logonName, logon);
  CopyToGbkField(r.machineName, "PC1");
  CopyToGbkField(r.adminName, "O'Brien");
  r.beginTime = static_cast<std::int32_t>(kJan1 + 9 * 3600);
  r.usedTime = used, r.usedJS = js, r.fee = fee;
  return r;
}

CLASSBALANCEROW Bal(int id, int balance, int minutes, int subsidy) {
  return CLASSBALANCEROW{id, balance, minutes, subsidy};
}

// The time is 09:05 on 2026-01-05, single digits that show whether the fill pads its dates and
// times.
PRINTUSEDROW Job(const char* doc, int pages, int fee, int freeMoney) {
  PRINTUSEDROW r{};
  CopyToGbkField(r.logonName, "s1");
  CopyToGbkField(r.docName, doc);
  r.printDate = 20260105;
  r.printTime = static_cast<std::int32_t>(kJan1 + 4 * 86400 + 9 * 3600 + 5 * 60);
  r.pages = pages, r.fee = fee, r.freeMoney = freeMoney;
  return r;
}

// Class 2 is the id the fixture has a name for. For a machine time booking opMoney holds minutes
// instead of an amount.
DEPOSITROW Dep(int kind, int money) {
  DEPOSITROW r{};
  r.opKind = kind, r.opMoney = money, r.classId = 2;
  r.opTime = static_cast<std::int32_t>(kJan1);
  CopyToGbkField(r.logonName, "s1");
  return r;
}

// Only the date and the money taken in vary, so over two days the other columns total twice their
// value: 3 becomes 6.
REPORTROW Day(int date, int moneyIn) {
  return REPORTROW{date, 2, 3, moneyIn, 500, 120, 90, 300, 70};
}

// Knows one class name, id 2, and one administrator, and types that administrator into each dialog
// so that queries which need one pass OnOK. Tests that need other choices replace ui.prepare or
// the lookups.
struct MoneyFixture : PrintingFixture {
  void SetUp() override {
    PrintingFixture::SetUp();
    QueryLookups lookups;
    lookups.classNames = [] { return std::map<DWORD, std::string>{{2, "计算机2301"}}; };
    lookups.admins = [] { return std::vector<QueryComboItem>{{"admin", 0}}; };
    mgr.SetLookups(lookups);
    ui.prepare = [](CQueryDialogModel& m) { m.combos[IDC_Q_ADMIN].text = "admin"; };
  }
  bool PrintedText(const std::string& text) const { return Printed(text); }
};

// A query whose reply is not accepted leaves its family's record as the rows
// still shown left it: their redisplay keeps their heading.
TEST_F(MoneyFixture, AFailedQueryLeavesTheRecordOfTheRowsShown) {
  // The first query succeeds and leaves its rows on show; the second uses the same condition
  // record and is made to fail. If its dialog wrote straight into that record, the old rows would
  // get the new heading.
  struct Family {
    const char* name;
    UINT first;
    std::vector<BYTE> rows;
    UINT second;
    // Returns a reference, so each call sees the record as it is at that moment.
    std::function<QUERYCOND&()> record;
    int listType;
  } families[] = {
      {"temporary fees", 35010, RowBytes({Tmp("s1", 65, 30, 1234)}), 35011,
       [&]() -> QUERYCOND& { return mgr.TmpCond(); }, 45},
      {"temporary sums", 35011, RowBytes({USEDSUMROW{"admin", 1, 2, 3, 0}}), 35012,
       [&]() -> QUERYCOND& { return mgr.TmpCond(); }, 45},
      {"usage sums", 35004, RowBytes({USEDSUMROW{"c1", 1, 2, 3, 4}}), 35006,
       [&]() -> QUERYCOND& { return mgr.UsageCond(); }, 43},
      {"balances", 35016, RowBytes({Bal(2, 1, 2, 3)}), 35038, [&]() -> QUERYCOND& { return mgr.BalanceCond(); }, 46},
      {"print fees", 35043, RowBytes({Job("a", 1, 2, 3)}), 35046, [&]() -> QUERYCOND& { return mgr.PrintCond(); }, 201},
  };
  // Three ways to fail: the request gets no reply, the count of 7 does not fit the three bytes
  // sent, or the count is negative.
  struct Failure {
    const char* name;
    BOOL sent;
    int count;
  } failures[] = {{"no reply", FALSE, 0}, {"length mismatch", TRUE, 7}, {"refused", TRUE, -5}};
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    Answer(1, f.rows);
    mgr.OnCommand(f.first);
    // A copy, not a reference, since the comparison below needs the state before the failures.
    const QUERYCOND before = f.record();
    const std::string caption = ui.caption;
    ASSERT_FALSE(caption.empty());
    for (const Failure& x : failures) {
      SCOPED_TRACE(x.name);
      Answer(x.count, {1, 2, 3}, x.sent);
      // Cleared so that the caption compared below must have been built again by ShowResult, not
      // left over from the first query.
      ui.caption.clear();
      mgr.OnCommand(f.second);
      EXPECT_EQ(std::memcmp(&f.record(), &before, sizeof before), 0);
      mgr.ShowResult(f.listType);
      EXPECT_EQ(ui.caption, caption);
    }
  }
}

// The sums by room (35012) in the form of the sums by administrator: a period
// and, when one is chosen, the administrator who took the fees.
TEST_F(MoneyFixture, TemporaryFeesByRoom) {
  // The administrator is optional here: with a name the statement gains a condition and the
  // caption a prefix, without one both show just the period.
  struct Case {
    const char* admin;
    const char* sql;
    const char* captionPart;
  } cases[] = {
      {"O'Brien",
       "SELECT b.RoomName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee) \t\tFROM tblUserUsed a,tblRoom b  WHERE "
       "a.RoomID=b.RoomID AND  UsedDate >= 20260101 AND UsedDate <= 20260131 AND a.FeeType=100 AND "
       "a.AdminName='O''Brien' GROUP BY b.RoomName ORDER BY SUM(a.UsedTime) DESC",
       "条件: 管理员:O'Brien  2026/01/01-2026/01/31"},
      {"",
       "SELECT b.RoomName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee) \t\tFROM tblUserUsed a,tblRoom b  WHERE "
       "a.RoomID=b.RoomID AND  UsedDate >= 20260101 AND UsedDate <= 20260131 AND a.FeeType=100 GROUP BY b.RoomName "
       "ORDER BY SUM(a.UsedTime) DESC",
       "条件: 2026/01/01-2026/01/31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.admin);
    ui.prepare = [&c](CQueryDialogModel& m) {
      m.times[IDC_Q_BEGIN] = kJan1;
      m.times[IDC_Q_END] = kJan31End;
      m.combos[IDC_Q_ADMIN].text = c.admin;
    };
    USEDSUMROW room{"", 65, 30, 1234, 0};
    CopyToGbkField(room.name, "电子阅览室一");
    Answer(1, RowBytes({room}));
    sent.clear();
    codes.clear();
    ui.messages.clear();
    mgr.OnCommand(35012);
    EXPECT_TRUE(ui.messages.empty());
    // Stops the test when no single request went out, since sent[0] is read next.
    ASSERT_EQ(codes, std::vector<DWORD>{0x290002});
    // The last byte sent is not part of the statement and is cut off; the rest is GBK and is
    // converted before the comparison.
    EXPECT_EQ(GbkToUtf8(sent[0].substr(0, sent[0].size() - 1)), c.sql);
    EXPECT_EQ(mgr.TmpCond().kind, kTmpFeeByRoom);
    EXPECT_EQ(GbkFieldToUtf8(mgr.TmpCond().title), "临时收费--机房合计");
    EXPECT_EQ(ui.layout, 17);
    EXPECT_EQ(ui.Cell(0, 2), "电子阅览室一");
    EXPECT_EQ(ui.Cell(2, 1), "总合计");
    EXPECT_NE(ui.caption.find(c.captionPart), std::string::npos) << ui.caption;
  }
  // The print after it prints the sums.
  ASSERT_TRUE(mgr.PrintTmpFees());
  EXPECT_TRUE(PrintedText(" 12.34 "));
  EXPECT_FALSE(PrintedText("机器名"));  // the sums, not the details
}

// The free print money is a set of deposit bookings: it asks the deposit
// right and shows only the administrators the deposit query would show.
TEST_F(MoneyFixture, FreePrintAsksTheDepositRules) {
  QueryLookups lookups;
  lookups.admins = [] { return std::vector<QueryComboItem>{{"a1", 0}, {"a2", 0}}; };
  mgr.SetLookups(lookups);
  Answer(0, {});
  // With this right refused the command must stop before a request, leaving codes empty and one
  // message.
  host.refused = {{1028, 4}};
  mgr.OnCommand(35046);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(ui.messages, std::vector<std::string>{kNoRightText});
  host.refused.clear();

  // With no name typed the statement is limited to the visible administrators: IN for several, a
  // plain comparison for one. A typed name must be visible itself. With nobody visible the query
  // is refused, because leaving out the condition would select everyone's bookings.
  struct Case {
    const char* typed;
    std::vector<std::string> visible;
    const char* condition;  // in the statement; empty: refused
    const char* message;
  } cases[] = {
      {"", {"a1", "a2"}, " AND AdminName  IN ( 'a1','a2' ) ", ""},
      {"", {"a1"}, " AND AdminName  = 'a1' ", ""},
      {"a2", {"a1", "a2"}, " AND AdminName='a2'", ""},
      {"zz", {"a1", "a2"}, "", kNotVisibleAdminText},
      {"", {}, "", kNoDepositRightText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QUERYCOND cond{};
    QueryLookups l;
    l.admins = [&c] {
      std::vector<QueryComboItem> items;
      for (const std::string& n : c.visible)
        items.push_back({n, 0});
      return items;
    };
    CQFreePrintDepDlg dlg(&cond, l);
    dlg.combos[IDC_Q_ADMIN].text = c.typed;
    // An empty condition marks a case that OnOK has to refuse.
    if (*c.condition) {
      ASSERT_TRUE(dlg.OnOK());
      EXPECT_NE(dlg.Sql().find(c.condition), std::string::npos) << dlg.Sql();
    } else {
      EXPECT_FALSE(dlg.OnOK());
      EXPECT_EQ(dlg.message, c.message);
    }
  }
}

// Every family's request code, row size and stored list, through good,
// empty, mismatched and failed replies.
TEST_F(MoneyFixture, RepliesTableAcrossTheFamilies) {
  struct Family {
    const char* name;
    UINT command;
    DWORD code;
    std::vector<BYTE> rows;  // two rows
    std::function<std::size_t()> stored;
    int layout;
  };
  // The stored list is read through a function, so its size is taken after each reply and not when
  // the table is built.
  const std::vector<Family> families = {
      {"temporary-fee details", 35010, 0x290001, RowBytes({Tmp("a", 1, 2, 3), Tmp("b", 4, 5, 6)}),
       [&] { return mgr.TmpDetails().size(); }, 16},
      {"temporary-fee sums", 35011, 0x290002, RowBytes({USEDSUMROW{"a", 1, 2, 3, 0}, USEDSUMROW{"b", 1, 2, 3, 0}}),
       [&] { return mgr.TmpSums().size(); }, 17},
      {"class balances", 35016, 0x290005, RowBytes({Bal(2, 1, 2, 3), Bal(2, 4, 5, 6)}),
       [&] { return mgr.ClassBalances().size(); }, 27},
      {"unsettled amounts", 35038, 0x290007, RowBytes({UNSETTLEDROW{2, "a", "c", "t", 5}, UNSETTLEDROW{}}),
       [&] { return mgr.Unsettled().size(); }, 50},
      {"print jobs", 35043, 0x290381, RowBytes({Job("a", 1, 2, 3), Job("b", 1, 2, 3)}),
       [&] { return mgr.PrintJobs().size(); }, 60},
      {"free print money", 35046, 0x2A0001, RowBytes({Dep(kFreePrintAdd, 1), Dep(kFreePrintTake, -1)}),
       [&] { return mgr.FreePrint().size(); }, 63},
      {"comprehensive report", 35035, 0x290353, RowBytes({Day(20260101, 1), Day(20260102, 2)}),
       [&] { return mgr.Report().size(); }, 48},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    // Each family supplies exactly two rows, so half the bytes is the row size, and the bad
    // replies can be cut to fit each family.
    const std::size_t row = f.rows.size() / 2;
    Answer(2, f.rows);
    codes.clear();
    ui.messages.clear();
    mgr.OnCommand(f.command);
    ASSERT_EQ(codes, std::vector<DWORD>{f.code});
    EXPECT_EQ(f.stored(), 2u);
    EXPECT_EQ(ui.layout, f.layout);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(ui.caption.find("记录数:2"), std::string::npos) << ui.caption;
    // In order: a count of three with bytes for two, one byte short, not sent, a negative count,
    // and a valid empty reply. The first four keep the two stored rows and give a message. The
    // empty one clears the list silently and has to come last, as the others expect two rows to be
    // there still.
    struct Bad {
      int count;
      std::size_t bytes;
      BOOL sent;
      std::size_t storedAfter;
      bool message;
    } bads[] = {{3, 2 * row, TRUE, 2, true},
                {2, 2 * row - 1, TRUE, 2, true},
                {0, 0, FALSE, 2, true},
                {-4, 0, TRUE, 2, true},
                {0, 0, TRUE, 0, false}};
    for (const Bad& b : bads) {
      Answer(b.count, std::vector<BYTE>(f.rows.begin(), f.rows.begin() + b.bytes), b.sent);
      ui.messages.clear();
      // A planted caption shows whether the empty reply touches it; it must not.
      ui.caption = "old";
      mgr.OnCommand(f.command);
      EXPECT_EQ(f.stored(), b.storedAfter) << b.count << "/" << b.bytes;
      EXPECT_EQ(ui.messages.size(), b.message ? 1u : 0u) << b.count << "/" << b.bytes;
      if (b.storedAfter == 0) {
        EXPECT_EQ(ui.caption, "old");
      }
    }
  }
}

TEST_F(MoneyFixture, FillsAndCaptions) {
  // The totals are 65 - 5 = 60 minutes, drawn as 1:0, and 1234 + 1 = 1235, drawn as 12.35.
  Answer(2, RowBytes({Tmp("s1", 65, 30, 1234), Tmp("s2", -5, 0, 1)}));
  mgr.OnCommand(35010);
  EXPECT_EQ(ui.Cell(0, 2), "PC1");
  EXPECT_EQ(ui.Cell(0, 3), "s1");
  EXPECT_EQ(ui.Cell(0, 4), "2026-01-01 09:00");
  EXPECT_EQ(ui.Cell(0, 5), "1:5");
  EXPECT_EQ(ui.Cell(3, 1), "合计");
  EXPECT_EQ(ui.Cell(3, 5), "1:0");
  EXPECT_EQ(ui.Cell(3, 7), "12.35");
  EXPECT_EQ(ui.caption, "临时收费查询明细 记录数:2 条件: 管理员:admin  2026/01/01-2026/01/31");

  // A class the console does not know is left out of the rows and the totals.
  Answer(3, RowBytes({Bal(2, 1234, -65, 5), Bal(99, 100000, 1, 1), Bal(2, 1, 0, 0)}));
  mgr.OnCommand(35016);
  EXPECT_EQ(ui.Cell(0, 2), "计算机2301");
  EXPECT_EQ(ui.Cell(0, 4), "-1:5");
  // The third record moves up to row 1 because the unknown class takes no row. The total is 1234 +
  // 1, without the 100000, and the caption counts two.
  EXPECT_EQ(ui.Cell(1, 3), "0.01");
  EXPECT_EQ(ui.Cell(3, 1), "总余额");
  EXPECT_EQ(ui.Cell(3, 3), "12.35");
  EXPECT_EQ(ui.caption, "班级余额合计 记录数:2 ");
  EXPECT_EQ(ui.copied.kind, 7);

  Answer(2, RowBytes({Job("a.doc", 3, 30, 0), Job("b.doc", 2, 20, 10)}));
  mgr.OnCommand(35043);
  // Print jobs show date and time without padding, unlike the fee details, which show 2026-01-01
  // 09:00.
  EXPECT_EQ(ui.Cell(0, 6), "2026-1-5");
  EXPECT_EQ(ui.Cell(0, 7), "9:5");
  EXPECT_EQ(ui.Cell(0, 8), "3页");
  EXPECT_EQ(ui.Cell(3, 2), "总  计");
  EXPECT_EQ(ui.Cell(3, 8), "5页");
  EXPECT_EQ(ui.Cell(3, 10), "0.10");

  // Free print money shows machine time in its totals whenever there is some.
  Answer(3, RowBytes({Dep(kFreePrintAdd, 300), Dep(0x2001, 65), Dep(7, 5)}));
  mgr.OnCommand(35046);
  EXPECT_EQ(ui.Cell(0, 5), "计算机2301");
  EXPECT_EQ(ui.Cell(0, 7), "3.00");
  EXPECT_EQ(ui.Cell(0, 8), "加补助");
  EXPECT_EQ(ui.Cell(1, 7), "1:5");
  EXPECT_EQ(ui.Cell(2, 8), "");
  EXPECT_EQ(ui.Cell(4, 7), "1:5");

  Answer(2, RowBytes({Day(20260101, 1000), Day(20260102, 2000)}));
  mgr.OnCommand(35035);
  EXPECT_EQ(ui.Cell(0, 1), "2026/01/01");
  EXPECT_EQ(ui.Cell(0, 2), "10.00");
  EXPECT_EQ(ui.Cell(0, 5), "1:30");
  EXPECT_EQ(ui.Cell(3, 1), "总  计");
  // 1000 + 2000 hundredths; the total row follows the two days after a gap.
  EXPECT_EQ(ui.Cell(3, 2), "30.00");
  EXPECT_EQ(ui.Cell(3, 9), "6");
  // The report keeps its condition in the record of the machine statistics, so their print command
  // can find it.
  EXPECT_EQ(mgr.StatCond().kind, 16);
}

TEST_F(MoneyFixture, PrintsFollowTheKind) {
  EXPECT_FALSE(mgr.PrintTmpFees());  // nothing before the first query
  EXPECT_TRUE(printed.empty());
  Answer(1, RowBytes({Tmp("s1", 65, 30, 1234)}));
  mgr.OnCommand(35010);
  ASSERT_TRUE(mgr.PrintTmpFees());
  EXPECT_TRUE(PrintedText("机器名"));  // table 8
  EXPECT_TRUE(PrintedText(" 12.34 "));
  Answer(1, RowBytes({USEDSUMROW{"admin", 65, 30, 1234, 0}}));
  // The sums replace the details as the current kind, and the same PrintTmpFees call now has to
  // choose the other table.
  mgr.OnCommand(35011);
  ASSERT_TRUE(mgr.PrintTmpFees());
  EXPECT_FALSE(PrintedText("机器名"));  // table 9: the sums
  EXPECT_TRUE(PrintedText("机时"));
  EXPECT_TRUE(PrintedText(" 合计 "));
  // The class sums and the unsettled amounts print their own rows.
  Answer(1, RowBytes({Bal(2, 1234, 65, 5)}));
  mgr.OnCommand(35016);
  Answer(1, RowBytes({UNSETTLEDROW{2, "s7", "8001", "王", 250}}));
  // Both lists are stored by now and share PrintBalances; the later query decides which is
  // printed, so the row of class sums must not appear.
  mgr.OnCommand(35038);
  ASSERT_TRUE(mgr.PrintBalances());
  EXPECT_TRUE(PrintedText("未结算额"));
  EXPECT_TRUE(PrintedText(" 2.50 "));
  EXPECT_FALSE(PrintedText(" 计算机2301 "));
  // The report prints through the machine statistics until they run again.
  Answer(1, RowBytes({Day(20260101, 1000)}));
  mgr.OnCommand(35035);
  // 35033 is a print command of the machine statistics; as the report ran last, it prints the
  // report, in portrait.
  ASSERT_TRUE(mgr.OnCommand(35033));
  EXPECT_TRUE(PrintedText("充值人数"));
  EXPECT_TRUE(PrintedText(" 总  计 "));
  EXPECT_FALSE(landscape);
}

}  // namespace
