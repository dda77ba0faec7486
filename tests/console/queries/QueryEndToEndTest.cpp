// The query families end to end: the real dialog models, manager, request
// channel and list printer against the simulator's demo database. The demo
// keeps one day (2024-10-01) with a few known uses and log entries; the rest
// of its 100,000 uses are seeded, so a month is checked by adding it up twice.
#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "console/core/FrameHost.h"
#include "console/print/PrintDevice.h"
#include "console/print/RecordingPrintDevice.h"
#include "console/queries/DepositDialogs.h"
#include "console/queries/DepositQuery.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QueryManager.h"
#include "console/queries/QueryPreDialogs.h"
#include "console/queries/QueryStatDialogs.h"
#include "console/queries/QueryTimeDialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sockets.h"
#include "tests/console/queries/QueryTestSupport.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::time_t kKnownDay = 1727712000;    // 2024-10-01 00:00 +08
constexpr std::time_t kOctoberEnd = 1730390399;  // 2024-10-31 23:59:59 +08

// Fills each condition dialog as a person would: the period, then the combo
// selections and the typed administrator of the case.
class ScriptedUi : public IQueryUi {
 public:
  BOOL HasList() override { return TRUE; }
  void SetLayout(int, int, const std::vector<QueryColumn>&) override { cells.clear(); }
  // The row count grows with the highest row written, so it includes the blank line and the totals
  // row that follow the data. It restarts when a fill begins, not when the layout is set.
  void SetCell(int row, int column, const std::string& text) override {
    cells[{row, column}] = text;
    rows = std::max(rows, row + 1);
  }
  void BeginFill() override { rows = 0; }
  void SetCaption(const std::string& text) override { caption = text; }
  void Message(const std::string& text) override { messages.push_back(text); }
  // The period goes in first, then the selections in ascending order of control id, each followed
  // by its change notice so the model can react before the next one. The typed administrator comes
  // last. The answer is that of OnOK, so a refused condition looks to the manager like a dialog
  // that was not confirmed.
  BOOL RunDialog(CQueryDialogModel& model) override {
    model.times[IDC_Q_BEGIN] = begin;
    model.times[IDC_Q_END] = end;
    for (const auto& [id, sel] : selections) {
      model.combos[id].sel = sel;
      model.OnComboChanged(id);
    }
    // An empty name leaves the model's own default in the box.
    if (!admin.empty())
      model.combos[IDC_Q_ADMIN].text = admin;
    return model.OnOK();
  }
  // A cell that was never written answers with a marker, which keeps it apart from one written
  // with an empty text.
  std::string Cell(int r, int c) const {
    auto it = cells.find({r, c});
    return it == cells.end() ? "<none>" : it->second;
  }
  // Columns 2.. of a row: the name and the value texts.
  std::vector<std::string> Row(int r, int last) const {
    // Column 1 holds the row number and is left out. The last column is included, so a call with
    // last = 6 gives five texts.
    std::vector<std::string> out;
    for (int c = 2; c <= last; ++c)
      out.push_back(Cell(r, c));
    return out;
  }
  std::time_t begin = kKnownDay;
  std::time_t end = kKnownDay + 86399;
  std::map<int, int> selections;
  std::string admin;
  std::map<std::pair<int, int>, std::string> cells;
  int rows = 0;
  std::string caption;
  std::vector<std::string> messages;
};

using Cells = std::vector<std::string>;

// One simulator process serves the whole suite, while each test has its own connection, logon,
// manager and screen. Tests therefore share the database contents but no rows, captions or
// selections.
class QueryEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The time zone is fixed before anything converts a time stamp; the known day begins at
    // midnight +08, and another zone would shift it to a different date.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    WSADATA data;
    WSAStartup(0x0202, &data);
    // The replacement accepts the time and does nothing, so a logon cannot change the clock of the
    // machine that runs the tests.
    CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
    s_sim = new SimServerProcess({"--demo"});
  }
  static void TearDownTestSuite() {
    delete s_sim;
    s_sim = nullptr;
    CAdmin::SetClockSetter(nullptr);
  }

  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs. The simulator is checked
    // before its port is used.
    ASSERT_TRUE(s_sim->ok()) << s_sim->error();
    ASSERT_TRUE(LogOnToSim(m_sock, m_admin, s_sim->port()));
    SetFrameHost(&m_host);
    // The users' and rooms' lists of the demo school, as their managers offer them.
    QueryLookups lookups;
    lookups.classGroups = [] { return std::vector<QueryComboItem>{{"计算机学院", 1}}; };
    lookups.classes = [](DWORD) {
      return std::vector<QueryComboItem>{{"计算机2301", 2}, {"计算机2302", 3}, {"软件2301", 4}};
    };
    lookups.rooms = [] { return std::vector<QueryComboItem>{{"电子阅览室一", 1}, {"电子阅览室二", 2}}; };
    // Class names by id cover all six demo classes, whereas the class combo above offers just the
    // three of one college.
    lookups.classNames = [] {
      return std::map<DWORD, std::string>{{2, "计算机2301"}, {3, "计算机2302"}, {4, "软件2301"},
                                          {6, "英语2301"},   {7, "英语2302"},   {8, "日语2301"}};
    };
    // The administrators a centre administrator sees, among them the ones who
    // posted the demo day's bookings.
    lookups.admins = [] { return std::vector<QueryComboItem>{{"admin", 1}, {"teacher", 2}, {"O'Brien", 4}}; };
    m_mgr.SetLookups(lookups);
    m_mgr.SetUi(&m_ui);
  }
  void TearDown() override {
    // The frame host is a global pointer to a member of this fixture and must not outlive it.
    SetFrameHost(nullptr);
    m_sock.Close();
  }

  static SimServerProcess* s_sim;
  // The socket is declared before the administrator and the manager because both are built with
  // its address; members are destroyed in reverse, so it also outlives them.
  CSockWorker m_sock;
  CAdmin m_admin{&m_sock};
  Host m_host;
  ScriptedUi m_ui;
  CQueryManager m_mgr{&m_sock};
};

SimServerProcess* QueryEndToEnd::s_sim = nullptr;

TEST_F(QueryEndToEnd, UsageSumsOfTheKnownDay) {
  // The cases check one another. Classes and rooms split the same uses, so both total 5:5 and
  // 3.58. For one class, all records exceed machine use by 45 minutes and 0.75, both from
  // s2301002, whose other records have a fee type above 2.
  struct Case {
    const char* name;
    UINT command;
    std::map<int, int> selections;
    std::vector<Cells> rows;  // name, use time, machine time, fees, subsidies
    Cells totals;
    const char* caption;
  } cases[] = {
      {"all classes",
       35004,
       {},
       {{"计算机2301", "3:35", "0:30", "3.08", "0.70"}, {"计算机2302", "1:30", "1:0", "0.50", "0.00"}},
       {"5:5", "1:30", "3.58", "0.70"},
       "上机记录--所有班级合计 记录数:2 条件: 2024/10/01-2024/10/01"},
      {"all rooms",
       35006,
       {},
       {{"电子阅览室一", "3:5", "1:30", "1.58", "0.20"}, {"电子阅览室二", "2:0", "0:0", "2.00", "0.50"}},
       {"5:5", "1:30", "3.58", "0.70"},
       "上机记录--所有机房合计 记录数:2 条件: 2024/10/01-2024/10/01"},
      {"one class, every record",
       35003,
       {{IDC_Q_KIND, 0}},
       {{"s2301002", "2:45", "0:0", "2.75", "0.50"}, {"s2301001", "1:35", "0:30", "1.08", "0.20"}},
       {"4:20", "0:30", "3.83", "0.70"},
       "班内个人合计(全部) 记录数:2 条件: 班级:计算机2301  2024/10/01-2024/10/01"},
      {"one class, machine use",
       35003,
       {{IDC_Q_KIND, 1}},
       {{"s2301002", "2:0", "0:0", "2.00", "0.50"}, {"s2301001", "1:35", "0:30", "1.08", "0.20"}},
       {"3:35", "0:30", "3.08", "0.70"},
       "班内个人合计(上机) 记录数:2 条件: 班级:计算机2301  2024/10/01-2024/10/01"},
      {"one room",
       35005,
       {},
       {{"PC101", "2:35", "1:0", "1.58", "0.20"}, {"PC102", "0:30", "0:30", "0.00", "0.00"}},
       {"3:5", "1:30", "1.58", "0.20"},
       "机房内机器合计(上机) 记录数:2 条件: 机房:电子阅览室一  2024/10/01-2024/10/01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The selections are replaced, not merged, so a case without any does not inherit the kind of
    // the case before.
    m_ui.selections = c.selections;
    m_ui.messages.clear();
    ASSERT_TRUE(m_mgr.OnCommand(c.command));
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages.front();
    ASSERT_EQ(m_mgr.UsageSums().size(), c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(m_ui.Row(static_cast<int>(r), 6), c.rows[r]);
    // Data rows count from 0 and a blank line follows them, so two rows put the totals in row 3.
    const int totals = static_cast<int>(c.rows.size()) + 1;
    EXPECT_EQ(m_ui.Cell(totals, 1), "总合计");
    EXPECT_EQ((Cells{m_ui.Cell(totals, 3), m_ui.Cell(totals, 4), m_ui.Cell(totals, 5), m_ui.Cell(totals, 6)}),
              c.totals);
    EXPECT_EQ(m_ui.caption, c.caption);
  }
}

TEST_F(QueryEndToEnd, AMonthAddsUpTheSameByClassAndByRoom) {
  // The beginning stays at the first of October, so moving the end covers the whole month.
  m_ui.end = kOctoberEnd;
  std::map<UINT, Cells> totals;
  for (UINT command : {35004u, 35006u}) {
    ASSERT_TRUE(m_mgr.OnCommand(command));
    const int rows = static_cast<int>(m_mgr.UsageSums().size());
    EXPECT_EQ(rows, command == 35004 ? 6 : 3);
    totals[command] = {m_ui.Cell(rows + 1, 3), m_ui.Cell(rows + 1, 4), m_ui.Cell(rows + 1, 5), m_ui.Cell(rows + 1, 6)};
  }
  // Every demo user is in one class and every machine in one room.
  EXPECT_EQ(totals[35004], totals[35006]);
  // Two empty results would also be equal; this makes sure that there was something to add.
  EXPECT_NE(totals[35004][0], "0:0");
  EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(QueryEndToEnd, SystemLogByTypedAdministratorAndKind) {
  // Kind 0 sets no condition on the kind. The name is matched as a whole: a lone O finds nothing
  // although O'Brien has entries.
  struct Case {
    const char* name;
    const char* admin;
    int kind;
    std::vector<Cells> rows;  // administrator, time, kind text, description
  } cases[] = {
      {"a name with an apostrophe",
       "O'Brien",
       0,
       {{"O'Brien", "2024-10-01 09:30", "删除用户", "删除用户 s2301049"},
        {"O'Brien", "2024-10-01 10:00", "其它操作", "导出上机记录"}}},
      {"every administrator, one kind", "", 7, {{"admin", "2024-10-01 08:05", "登录管理机", "登录管理机 ROOKPC"}}},
      {"nobody of that name", "O", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.admin = c.admin;
    m_ui.selections = {{IDC_Q_KIND, c.kind}};
    m_ui.rows = 0;
    ASSERT_TRUE(m_mgr.OnCommand(35018));
    EXPECT_TRUE(m_ui.messages.empty());
    // An empty result is a success that clears the previous rows, which is why zero is expected in
    // the last case rather than the count of the one before.
    ASSERT_EQ(m_mgr.ManagerLog().size(), c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(m_ui.Row(static_cast<int>(r), 5), c.rows[r]);
    if (!c.rows.empty()) {
      EXPECT_EQ(m_ui.caption, "系统日志 记录数:" + std::to_string(c.rows.size()) + " ");
    }
  }
}

TEST_F(QueryEndToEnd, WritesSentAsQueriesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(m_mgr.OnCommand(35006));
  // A copy is taken because the same query runs again after the refused statements and replaces
  // the manager's rows.
  const std::vector<std::vector<BYTE>> before = m_mgr.UsageSums();
  const struct {
    DWORD code;
    const char* text;
    std::size_t rowSize;
  } cases[] = {
      {0x290002, "UPDATE tblUserUsed SET Fee = 0", 48},
      {0x290002, "ATTACH DATABASE '/tmp/rook-q.db' AS q", 48},
      {0x24000C, "DELETE FROM tblManagerLog", 168},
      {0x290002, "PRAGMA query_only = 0", 48},
  };
  // The codes and row sizes are those of genuine queries, so the refusal comes from the statement
  // and not from a malformed request. Every case must give the same database error code and its
  // text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_ui.messages.clear();
    std::vector<std::vector<BYTE>> rows;
    EXPECT_EQ(m_mgr.RunSqlRequest(c.code, c.text, c.rowSize, &rows), 0x100000F);
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{std::string(kQueryFailedText) + "数据库操作失败"});
  }
  // Querying again proves two things: the connection still works after four refusals, and the
  // server returns the same sums as before.
  ASSERT_TRUE(m_mgr.OnCommand(35006));
  EXPECT_EQ(m_mgr.UsageSums(), before);
  m_ui.selections = {{IDC_Q_KIND, 0}};
  ASSERT_TRUE(m_mgr.OnCommand(35018));
  // All four log entries of the day are still there, so the DELETE had no effect.
  EXPECT_EQ(m_mgr.ManagerLog().size(), 4u);
}

TEST_F(QueryEndToEnd, PrintedSumsCarryTheServersRowsAndTotals) {
  SetPrintMessageSink([&](const std::string& t) { m_ui.messages.push_back(t); });
  ASSERT_TRUE(m_mgr.OnCommand(35004));
  // The printer owns its device: the device hands its texts over as it goes.
  std::vector<std::string> texts;
  // The printer destroys the device when it is done, so the recorded pages cannot be read
  // afterwards. The destructor copies their texts into the vector outside, which it can do because
  // the base part still exists at that point.
  SetPrintDeviceFactory([&](bool) {
    struct Keeping : CRecordingPrintDevice {
      std::vector<std::string>* out;
      explicit Keeping(std::vector<std::string>* o) : CRecordingPrintDevice(4960, 7016, 600), out(o) {}
      ~Keeping() override {
        for (const Page& p : pages)
          for (const std::string& t : p.Texts())
            out->push_back(t);
      }
    };
    return std::unique_ptr<CPrintDevice>(new Keeping(&texts));
  });
  EXPECT_TRUE(m_mgr.OnCommand(35015));
  // Factory and message sink are global and hold references to locals of this test, so both are
  // reset before it ends.
  SetPrintDeviceFactory(nullptr);
  SetPrintMessageSink(nullptr);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "上机记录--所有班级合计");
  EXPECT_EQ(texts[1], "(2024/10/01  -  2024/10/01)");
  // The cells after the headings and the page number, each with its margin blanks.
  const auto first = std::find(texts.begin(), texts.end(), "1/1");
  ASSERT_NE(first, texts.end());
  // Three lines of six cells: two data rows and the totals, whose number cell is blank. The totals
  // carry a shorter label on paper than on the screen.
  EXPECT_EQ(std::vector<std::string>(first + 1, texts.end()),
            (std::vector<std::string>{" 1 ", " 计算机2301 ", " 3:35 ", " 0:30 ", " 3.08 ", " 0.70 ", " 2 ",
                                      " 计算机2302 ", " 1:30 ", " 1:0 ", " 0.50 ", " 0.00 ", "  ", " 合计 ", " 5:5 ",
                                      " 1:30 ", " 3.58 ", " 0.70 "}));
  EXPECT_TRUE(m_ui.messages.empty());
}

// The money families on the known day: the rows the demo keeps for it, read
// back through the dialogs, the requests and the fills.
TEST_F(QueryEndToEnd, MoneyFamiliesOfTheKnownDay) {
  // The cells are picked by row and column, and the row count also fixes where the totals are.
  // With three unsettled amounts they stand in row 4: 3.00, an unlisted 1.50 and -0.80 make 3.70.
  // A null caption is not compared.
  struct Case {
    const char* name;
    UINT command;
    const char* admin;
    std::size_t rows;
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;
    const char* caption;
  } cases[] = {
      {"temporary fees of one administrator",
       35010,
       "teacher",
       1,
       {{{0, 3}, "s2302001"}, {{0, 5}, "0:40"}, {{0, 7}, "0.67"}, {{2, 1}, "合计"}, {{2, 7}, "0.67"}},
       "临时收费查询明细 记录数:1 条件: 管理员:teacher  2024/10/01-2024/10/01"},
      {"temporary fees by administrator", 35011, "", 1, {{{0, 2}, "teacher"}, {{2, 3}, "0:40"}}, nullptr},
      {"temporary fees by room",
       35012,
       "teacher",
       1,
       {{{0, 2}, "电子阅览室二"}, {{2, 3}, "0:40"}, {{2, 5}, "0.67"}},
       "临时收费--机房合计 记录数:1 条件: 管理员:teacher  2024/10/01-2024/10/01"},
      {"print jobs",
       35043,
       "",
       4,
       {{{1, 5}, "O'Brien的信.doc"},
        {{1, 3}, "李平"},
        {{0, 3}, "高娟"},
        {{3, 3}, ""},
        {{5, 8}, "11页"},
        {{5, 9}, "1.10"},
        {{5, 10}, "0.10"}},
       "打印收费明细 记录数:4 时间范围  2024/10/01-2024/10/01"},
      {"free print money",
       35046,
       "",
       2,
       {{{0, 2}, "s2301001"}, {{0, 7}, "3.00"}, {{0, 9}, "O'Brien"}, {{1, 7}, "-1.00"}, {{3, 7}, "2.00"}},
       nullptr},
      {"comprehensive report",
       35035,
       "",
       1,
       {{{0, 1}, "2024/10/01"},
        {{0, 2}, "70.00"},
        {{0, 3}, "5.00"},
        {{0, 4}, "2:0"},
        {{0, 5}, "1:30"},
        {{0, 6}, "3.00"},
        {{0, 7}, "0.70"},
        {{0, 8}, "2"},
        {{0, 9}, "3"}},
       "综合报表(一) 记录数:1 时间范围  2024/10/01-2024/10/01"},
      {"unsettled amounts",
       35038,
       "",
       3,
       {{{0, 2}, "s2302009"}, {{0, 5}, "3.00"}, {{2, 5}, "-0.80"}, {{4, 1}, "总金额"}, {{4, 5}, "3.70"}},
       "未结算额明细 记录数:3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.admin = c.admin;
    m_ui.messages.clear();
    m_mgr.OnCommand(c.command);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages.front();
    // The two extra rows are the blank line and the totals, so this also notices a data row too
    // many.
    EXPECT_EQ(m_ui.rows, static_cast<int>(c.rows + 2));
    for (const auto& [at, text] : c.cells)
      EXPECT_EQ(m_ui.Cell(at.first, at.second), text) << at.first << "," << at.second;
    if (c.caption) {
      EXPECT_EQ(m_ui.caption, c.caption);
    }
  }
}

// The balances of every class add up to what the demo gives its users.
TEST_F(QueryEndToEnd, ClassBalancesAddUpTheUsers) {
  ASSERT_TRUE(m_mgr.OnCommand(35016));
  EXPECT_TRUE(m_ui.messages.empty());
  ASSERT_EQ(m_mgr.ClassBalances().size(), 6u);
  // Class 计算机2301 holds users 1 to 50: balance (id x 137) mod 20000, machine
  // time (id x 53) mod 900 - 60, subsidy (id x 31) mod 500; the terminals'
  // demo card of user 3 has no money left.
  long long balance = 0, minutes = 0, subsidy = 0;
  for (int id = 1; id <= 50; ++id)
    balance += id == 3 ? 0 : id * 137 % 20000, minutes += id * 53 % 900 - 60, subsidy += id * 31 % 500;
  // The class is found by its name, so the order in which the server returns the classes does not
  // matter.
  for (int r = 0; r < 6; ++r)
    if (m_ui.Cell(r, 2) == "计算机2301") {
      EXPECT_EQ(m_ui.Cell(r, 3), QueryMoneyText(balance));
      EXPECT_EQ(m_ui.Cell(r, 4), QueryMinutesText(minutes));
      EXPECT_EQ(m_ui.Cell(r, 5), QueryMoneyText(subsidy));
    }
  EXPECT_EQ(m_ui.Cell(7, 1), "总余额");
}

TEST_F(QueryEndToEnd, MachineTimeOfTheKnownDay) {
  QueryLookups lookups;
  lookups.courseGroups = [] { return std::vector<QueryComboItem>{{"公共选修", 9}}; };
  lookups.courseClasses = [](DWORD) { return std::vector<QueryComboItem>{{"计算机基础选修", 10}}; };
  // This replaces the fixture's whole set of lookups, so no room list is left and the results read
  // as for all rooms.
  m_mgr.SetLookups(lookups);
  ASSERT_TRUE(m_mgr.OnCommand(35039));
  ASSERT_EQ(m_mgr.TimeDetails().size(), 3u);
  EXPECT_EQ(m_ui.Row(0, 9),
            (Cells{"s2301001", "高娟", "电子阅览室一", "2024-10-01", "10:00", "10:30", " 0:30", "课内机时"}));
  // Three details put the total in row 4. The college statistics below reach the same 2:15 as the
  // sum of 1:15 and 1:00, from the same three uses.
  EXPECT_EQ(m_ui.Cell(4, 8), " 2:15");
  ASSERT_TRUE(m_mgr.OnCommand(35040));
  EXPECT_EQ(m_ui.Row(0, 7), (Cells{"计算机学院", "所有机房", " 1:15", " 1:00", " 2:15", "3"}));
  m_ui.selections = {{IDC_Q_COURSEGROUP, 1}};
  ASSERT_TRUE(m_mgr.OnCommand(35050));
  EXPECT_TRUE(m_ui.messages.empty());
  EXPECT_EQ(m_ui.Row(0, 7), (Cells{"计算机基础选修", "所有机房", " 0:45", " 0:00", " 0:45", "1"}));
  m_ui.selections.clear();
}

TEST_F(QueryEndToEnd, DepositStatementsAndClosedAccountsOfTheKnownDay) {
  // Deposits have a manager of their own, which here shares the fixture's connection and screen.
  // The main query manager takes no part in these commands.
  CDepositQuery dep(&m_sock);
  dep.SetUi(&m_ui);
  ASSERT_TRUE(dep.OnCommand(35207));
  EXPECT_TRUE(m_ui.messages.empty());
  // Deposits and refunds stay in separate columns and are not netted: 70.00 taken in by one
  // administrator, 5.00 paid out by the other. The comprehensive report of the same day shows the
  // same two amounts.
  EXPECT_EQ(m_ui.Row(0, 5), (Cells{"admin", "70.00", "0.00", "0.00"}));
  EXPECT_EQ(m_ui.Row(1, 5), (Cells{"teacher", "0.00", "5.00", "0.00"}));
  EXPECT_EQ(m_ui.caption, "存退款管理员合计 记录数:2 条件: 2024/10/01-2024/10/01");
  ASSERT_TRUE(dep.OnCommand(35211));
  // The period is a single day, but the statement groups by month. The last amount is the net one:
  // 3.00 less 1.00.
  EXPECT_EQ(m_ui.Row(0, 5), (Cells{"2024年10月", "3.00", "1.00", "2.00"}));
  // Both bounds are exclusive: the account closed at 00:00 is not listed.
  ASSERT_TRUE(dep.OnCommand(35208));
  ASSERT_EQ(dep.ClosedAccounts().size(), 2u);
  EXPECT_EQ(m_ui.Row(0, 10), (Cells{"计算机学院", "计算机2301", "s2301049", "周杰", "80000049", "admin",
                                    "2024-10-01 09:00", "12.34", "2:05"}));
  // An account can be closed with negative machine time, and the sign must survive the formatting.
  EXPECT_EQ(m_ui.Cell(1, 10), "-0:30");
}

// The details and class sums of the known day's deposits, with the visible
// administrators of the logged-on one and a typed O'Brien.
TEST_F(QueryEndToEnd, DepositDetailsAndSumsOfTheKnownDay) {
  CDepositQuery dep(&m_sock);
  dep.SetUi(&m_ui);
  QueryLookups lookups;
  lookups.admins = [] { return std::vector<QueryComboItem>{{"admin", 1}, {"teacher", 2}}; };
  lookups.classes = [](DWORD) { return std::vector<QueryComboItem>{{"计算机2301", 2}}; };
  lookups.classNames = [] { return std::map<DWORD, std::string>{{2, "计算机2301"}, {3, "计算机2302"}}; };
  dep.SetLookups(lookups);
  // Every money operation of the visible administrators.
  ASSERT_TRUE(dep.OnCommand(35200));
  EXPECT_TRUE(m_ui.messages.empty());
  ASSERT_EQ(dep.Details().size(), 3u);
  // Columns 3 and 4 are compared with themselves, so they are not tested here; they just keep the
  // remaining texts in their places.
  EXPECT_EQ(m_ui.Row(2, 9), (Cells{"s2301002", m_ui.Cell(2, 3), m_ui.Cell(2, 4), "计算机2301", "2024-10-01 10:00",
                                   "-5.00", "退款", "teacher"}));
  EXPECT_EQ(m_ui.Cell(4, 7), "65.00");
  // O'Brien is not among them: typed, the dialog refuses the name and the
  // rows stay.
  m_ui.admin = "O'Brien";
  m_ui.selections = {{IDC_Q_DEPKIND, 3}};  // 全部补助
  // Handled does not mean executed. The rows of the previous query are what shows that no new
  // result arrived.
  EXPECT_TRUE(dep.OnCommand(35200));       // handled: the dialog stays open
  EXPECT_EQ(dep.Details().size(), 3u);
  // Once visible, the typed name reaches the server quoted.
  lookups.admins = [] { return std::vector<QueryComboItem>{{"admin", 1}, {"teacher", 2}, {"O'Brien", 3}}; };
  dep.SetLookups(lookups);
  ASSERT_TRUE(dep.OnCommand(35200));
  // One row instead of three: the accepted query replaced the earlier details and also applied the
  // kind chosen above.
  ASSERT_EQ(dep.Details().size(), 1u);
  EXPECT_EQ(m_ui.Row(0, 9), (Cells{"s2301001", m_ui.Cell(0, 3), m_ui.Cell(0, 4), "计算机2301", "2024-10-01 12:00",
                                   "3.00", "加补助", "O'Brien"}));
  // Name and kind would otherwise carry over into the class sums, which are to run with the
  // default condition.
  m_ui.admin.clear();
  m_ui.selections.clear();
  ASSERT_TRUE(dep.OnCommand(35201));
  EXPECT_EQ(m_ui.Row(0, 3), (Cells{"s2301001", "50.00"}));
  // A student's refund is netted against the deposits: 20.00 less 5.00 leaves 15.00, and with the
  // 50.00 of the first student the total is 65.00, the same as in the details.
  EXPECT_EQ(m_ui.Row(1, 3), (Cells{"s2301002", "15.00"}));
  EXPECT_EQ(m_ui.Cell(3, 3), "65.00");
  EXPECT_EQ(m_ui.caption, "存退款班内个人合计 记录数:2 条件: 班级:计算机2301  2024/10/01-2024/10/01");
  m_ui.selections = {{IDC_Q_DEPKIND, 2}};  // 全部机时
  ASSERT_TRUE(dep.OnCommand(35203));
  // For this kind the amounts are minutes, so the same column shows a time in place of money.
  EXPECT_EQ(m_ui.Row(0, 3), (Cells{"计算机2301", "2:0"}));
  m_ui.selections.clear();
  EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(QueryEndToEnd, AttendanceOfTheKnownDay) {
  ASSERT_TRUE(m_mgr.OnCommand(35021));
  // The query area's four lessons and the reservations' lesson of that day.
  ASSERT_EQ(m_mgr.AttendanceRows().size(), 5u);
  // The last text is person-periods: 38 present students over the two periods 1-2 make 76. The 2
  // before it is the number of absent students, 40 less 38.
  EXPECT_EQ(m_ui.Row(0, 11), (Cells{"计算机2301", "计算机基础", "张老师", "电子阅览室一", "2024-10-01", "1-2节", "40",
                                    "38", "2", "76"}));
  ASSERT_TRUE(m_mgr.OnCommand(35022));
  // The 197 has to be summed lesson by lesson. Multiplying the group's totals, 119 present by 5
  // periods, would give 595.
  EXPECT_EQ(m_ui.Row(0, 9), (Cells{"电子阅览室一", "计算机2301", "计算机基础", "张老师", "40", "5", "119", "197"}));
  // The reservations' lesson of that day (no roll call) is the third group.
  EXPECT_EQ(m_ui.Cell(4, 1), "合计");
  // Three groups put the totals in row 4. The two groups not shown here contribute 253 - 197 = 56
  // person-periods.
  EXPECT_EQ(m_ui.Cell(4, 9), "253");
  EXPECT_EQ(m_ui.caption, "机房上机汇总表 记录数:3 条件: 机房:所有机房  2024/10/01-2024/10/01");
}

// The usage rates of the known day from 08:00 to 21:00, with two machines the
// console knows in each room.
TEST_F(QueryEndToEnd, UsageRatesOfTheKnownDay) {
  QueryLookups lookups;
  lookups.rooms = [] { return std::vector<QueryComboItem>{{"电子阅览室一", 1}, {"电子阅览室二", 2}}; };
  lookups.machines = [] {
    std::vector<ROOKMACHINE> out(4);
    // Integer division puts machines 0 and 1 in room 1, and 2 and 3 in room 2. The number of
    // machines sets the time available: 2 machines x 13 hours = 26:0.
    for (int i = 0; i < 4; ++i)
      out[i].roomId = 1 + i / 2;
    return out;
  };
  m_mgr.SetLookups(lookups);
  // The rate dialog keeps its dates in controls of its own, which the general script does not
  // fill. The daily hours are left at the model's defaults.
  struct RatesUi : ScriptedUi {
    BOOL RunDialog(CQueryDialogModel& model) override {
      model.times[IDC_Q_RATE_BEGIN_DATE] = kKnownDay;
      model.times[IDC_Q_RATE_END_DATE] = kKnownDay + 86399;
      return model.OnOK();
    }
  } ui;
  m_mgr.SetUi(&ui);
  ASSERT_TRUE(m_mgr.OnCommand(35026));
  EXPECT_TRUE(ui.messages.empty());
  // 一室: 275 minutes less the 30 before 08:00; 二室: 205.
  EXPECT_EQ(ui.Row(0, 5), (Cells{"2", "26:0", "4:5", " 15.71%"}));
  EXPECT_EQ(ui.Row(1, 5), (Cells{"2", "26:0", "3:25", " 13.14%"}));
  EXPECT_EQ(ui.caption, "机器使用率统计 记录数:2 时间范围  2024/10/01-2024/10/01");
  // The special screen is a local of this test while the manager belongs to the fixture, so the
  // pointer is set back before the local goes away.
  m_mgr.SetUi(&m_ui);
}

TEST_F(QueryEndToEnd, CardSwipeSumsOfTheKnownDay) {
  ASSERT_TRUE(m_mgr.OnCommand(35032));
  EXPECT_TRUE(m_ui.messages.empty());
  EXPECT_EQ(m_ui.Row(0, 8), (Cells{"电子阅览室一", "2", "3", "3:5", "1.58", "1:30", "0.20"}));
  // Here the label of the totals row stands in column 2, so it is part of the compared texts.
  // Time, fees and subsidies agree with the usage sums of the same day.
  EXPECT_EQ(m_ui.Row(3, 8), (Cells{"总  计", "3", "4", "5:5", "3.58", "1:30", "0.70"}));
  m_ui.admin.clear();
  ASSERT_TRUE(m_mgr.OnCommand(35031));
  // Four swipes match the 4 counted in the totals above.
  EXPECT_EQ(m_mgr.CardRows().size(), 4u);
}

TEST_F(QueryEndToEnd, OneCardSubmissionsOfTheKnownDay) {
  ASSERT_TRUE(m_mgr.OnCommand(35047));
  EXPECT_TRUE(m_ui.messages.empty());
  ASSERT_EQ(m_mgr.IcRows().size(), 3u);
  EXPECT_EQ(m_ui.Cell(4, 1), "合计");
  // The three submissions add up to 3.58, the fees of the day's usage sums. The statistics below
  // put the same count and amount into one line for the day.
  EXPECT_EQ(m_ui.Cell(4, 7), "3.58");
  ASSERT_TRUE(m_mgr.OnCommand(35048));
  EXPECT_TRUE(m_ui.messages.empty());
  EXPECT_EQ(m_ui.Cell(0, 1), "2024/10/01");
  EXPECT_EQ(m_ui.Cell(0, 2), "3");
  EXPECT_EQ(m_ui.Cell(0, 3), "3.58");
}

TEST_F(QueryEndToEnd, PersonalizedTimeOfTheKnownDay) {
  // The first query is limited to one administrator by the typed name; it is cleared again before
  // the statistics.
  m_ui.admin = "admin";
  ASSERT_TRUE(m_mgr.OnCommand(35058));
  EXPECT_TRUE(m_ui.messages.empty());
  ASSERT_EQ(m_mgr.FtRows().size(), 3u);
  EXPECT_EQ(m_ui.Row(0, 9), (Cells{"s2301001", "高娟", "计算机2301", "2024-10-01 09:00", "1:5", "上机实验机时",
                                   "2024-10-31", "admin"}));
  // The total covers all three entries, of which the first contributes 1:5.
  EXPECT_EQ(m_ui.Cell(4, 6), "2:35");
  m_ui.admin.clear();
  ASSERT_TRUE(m_mgr.OnCommand(35055));
  EXPECT_EQ(m_ui.Row(0, 3), (Cells{"上机实验机时", " 1:15"}));
}

TEST_F(QueryEndToEnd, DoorSwipesOfTheKnownDay) {
  QueryLookups lookups;
  // A swipe carries the room's number, not its name, so the name in the row shows that 101 was
  // looked up here.
  lookups.roomNumbers = [] { return std::vector<QueryComboItem>{{"电子阅览室一", 101}, {"电子阅览室二", 102}}; };
  m_mgr.SetLookups(lookups);
  ASSERT_TRUE(m_mgr.OnCommand(35052));
  EXPECT_TRUE(m_ui.messages.empty());
  ASSERT_EQ(m_mgr.DoorSwipes().size(), 4u);
  EXPECT_EQ(m_ui.Row(0, 6), (Cells{"s2301001", "高娟", "电子阅览室一", "2024.10.1", "8:1:5"}));
  EXPECT_EQ(m_ui.caption, "门禁刷卡明细 记录数:4 ");
}

// The reservations of the known day: the lessons held, their sums, teacher 51's
// table of October (held and pending) and the reserved machine time.
TEST_F(QueryEndToEnd, ReservationQueriesOfTheKnownDay) {
  QueryLookups lookups;
  lookups.courses = [] { return std::vector<QueryComboItem>{{"C语言程序设计", 1}, {"计算机网络", 2}}; };
  lookups.colleges = [] { return std::vector<QueryComboItem>{{"计算机学院", 1}}; };
  lookups.collegeTeachers = [](DWORD) { return std::vector<QueryComboItem>{{"郭敏", 51}}; };
  lookups.roomNumbers = [] { return std::vector<QueryComboItem>{{"电子阅览室一", 101}, {"电子阅览室二", 102}}; };
  lookups.classNames = [] { return std::map<DWORD, std::string>{{3, "计算机2302"}}; };
  lookups.termDays = [](int* first, int* last) {
    *first = *last = 20241001;
    return TRUE;
  };
  m_mgr.SetLookups(lookups);
  ASSERT_TRUE(m_mgr.OnCommand(35008));
  ASSERT_EQ(m_mgr.PreSums().size(), 3u);
  EXPECT_EQ(m_ui.Row(0, 5), (Cells{"计算机2301", "3", "3:55", "0.00"}));
  // Nothing is ever written to the name cell of the totals row, hence the marker as its first
  // text.
  EXPECT_EQ(m_ui.Row(4, 5), (Cells{"<none>", "5", "7:10", "0.00"}));
  // Index 2 is the second course of the lookup, because the entry for all courses comes first.
  m_ui.selections = {{IDC_Q_PRE_COURSE, 2}};
  ASSERT_TRUE(m_mgr.OnCommand(35007));
  ASSERT_EQ(m_mgr.PreDetails().size(), 1u);
  EXPECT_EQ(m_ui.Row(0, 10), (Cells{"计算机2302", "计算机网络", "郭敏", "2024-10-01", "10:00", "1:40", "admin",
                                    "电子阅览室二", "0.00"}));
  EXPECT_EQ(m_ui.caption, "预约查询明细 记录数:1 条件: 课程:计算机网络  2024/10/01-2024/10/01");
  m_ui.selections.clear();

  m_ui.end = kOctoberEnd;
  ASSERT_TRUE(m_mgr.OnCommand(35028));
  EXPECT_TRUE(m_ui.messages.empty());
  // Oct 1 and 8 held, a blank line, Oct 15, 22 and 29 pending.
  ASSERT_EQ(m_mgr.PreTeacherRows().size(), 6u);
  EXPECT_EQ(m_ui.Row(1, 5), (Cells{"2024/10/08(10:00-11:40)", "电子阅览室二(1-20)", "计算机2302", "计算机网络"}));
  EXPECT_EQ(m_ui.Cell(2, 1), "");
  EXPECT_EQ(m_ui.Cell(3, 1), "3");
  EXPECT_EQ(m_ui.Row(5, 5), (Cells{"2024/10/29(10:00-11:40)", "电子阅览室二(1-20)", "计算机2302", "计算机网络"}));
  EXPECT_EQ(m_ui.caption, "教师预约表 记录数:5 条件: 教师:51  2024/10/01-2024/10/31");

  // The statistics of the known day.
  m_ui.end = kKnownDay + 86399;
  ASSERT_TRUE(m_mgr.OnCommand(35037));
  ASSERT_EQ(m_mgr.PreStatistics().size(), 3u);
  // The last column multiplies time by students: 1:35 is 95 minutes, times 50 makes 4750, or
  // 79:10. In the next row 235 x 50 = 11750 minutes are 195:50.
  EXPECT_EQ(m_ui.Row(0, 8), (Cells{"英语2301", "O'Neil", "英语听说", "1", "50", "1:35", "79:10"}));
  EXPECT_EQ(m_ui.Row(1, 8), (Cells{"计算机2301", "张老师", "计算机基础", "3", "50", "3:55", "195:50"}));
}

}  // namespace
