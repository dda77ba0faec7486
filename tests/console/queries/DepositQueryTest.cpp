// The deposit statistics: the details and the class sums with their
// categories and administrators, statements merged from several replies, and
// the closed accounts.
#include "console/queries/DepositDialogs.h"
#include "console/queries/DepositQuery.h"
#include "console/queries/QueryMoneyDialogs.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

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
  CDepAdminAll admins(&cond, 1);
  admins.times[IDC_Q_BEGIN] = 1767196800;
  admins.times[IDC_Q_END] = 1769875199;
  ASSERT_TRUE(admins.OnOK());
  ASSERT_EQ(admins.Statements().size(), 3u);
  EXPECT_EQ(admins.Statements()[2],
            "SELECT AdminName,SUM(OpMoney) FROM tblDeposit WHERE OpDate >=20260101 AND \t\t\tOpDate <=20260131 AND "
            "OpKind = 4100 GROUP BY AdminName ORDER BY SUM(OpMoney) DESC");
  CDepAdminAll months(&cond, 3);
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

// ---- details and class sums ----

constexpr std::time_t kJan1 = 1767196800;   // 2026-01-01 00:00 +08
constexpr std::time_t kJan31 = 1769875199;  // 2026-01-31 23:59:59 +08

class ModeHost : public Host {
 public:
  DWORD GetSystemModeWord() override { return mode; }
  DWORD mode = 0;
};

QueryLookups DepLookups(std::vector<std::string> admins) {
  QueryLookups l;
  l.admins = [admins] {
    std::vector<QueryComboItem> out;
    for (const std::string& a : admins)
      out.push_back({a, static_cast<DWORD>(out.size() + 1)});
    return out;
  };
  l.classes = [](DWORD) { return std::vector<QueryComboItem>{{"O'Neil班", 12}}; };
  l.classNames = [] { return std::map<DWORD, std::string>{{12, "O'Neil班"}}; };
  l.consumeTypes = [] { return std::vector<QueryComboItem>{{"复印", 3}}; };
  return l;
}

std::vector<std::string> Texts(const QueryCombo& c) {
  std::vector<std::string> out;
  for (const QueryComboItem& i : c.items)
    out.push_back(i.text);
  return out;
}

const char kDetailHead[] =
    "SELECT OpTime,OpMoney,OpKind,b.ClassID,CurBalance,a.LogonName,AdminName,b.TrueName,b.CardNo FROM tblDeposit a "
    "LEFT OUTER JOIN tblUser b ON  a.LogonName=b.LogonName WHERE  ";
const char kPerUserHead[] =
    "SELECT tblDeposit.LogonName,SUM(tblDeposit.OpMoney) \t\tFROM tblDeposit,tblUser  WHERE "
    "\t\ttblDeposit.LogonName=tblUser.LogonName AND tblUser.ClassID=12 AND ";
const char kClassHead[] =
    "SELECT tblDepartment.DepName,SUM(tblDeposit.OpMoney) \t\tFROM tblDeposit,tblUser,tblDepartment  WHERE "
    "\t\ttblUser.LogonName=tblDeposit.LogonName AND \t\ttblUser.ClassID=tblDepartment.DepID  AND ";

// Each dialog x typed / visible administrators, with the user O'Brien and
// the group or single categories.
TEST(DepositDialogs, GoldenTexts) {
  PinTz();
  ModeHost host;
  SetFrameHost(&host);
  struct Case {
    const char* name;
    int dialog;  // 0 details, 1 per user, 2 classes
    std::vector<std::string> visible;
    const char* typed;
    const char* user;
    int category;  // combo index
    std::string want;
  } cases[] = {
      {"details, typed",
       0,
       {"admin", "O'Brien"},
       "O'Brien",
       "O'Brien",
       0,
       std::string(kDetailHead) + " a.LogonName='O''Brien' AND  AdminName='O''Brien' AND  OpTime >= 1767196800 AND "
                                  "OpTime <= 1769875199 AND (OpKind & 4096 = 4096) ORDER BY OpTime"},
      {"details, one visible",
       0,
       {"O'Brien"},
       "",
       "",
       3,
       std::string(kDetailHead) + " AdminName  = 'O''Brien'  AND  OpTime >= 1767196800 AND OpTime <= 1769875199 AND "
                                  "(OpKind & 32768 = 32768) ORDER BY OpTime"},
      {"details, several visible",
       0,
       {"admin", "O'Brien"},
       "",
       "",
       4,
       std::string(kDetailHead) + " AdminName  IN ( 'admin','O''Brien' )  AND  OpTime >= 1767196800 AND OpTime <= "
                                  "1769875199 AND OpKind = 4097 ORDER BY OpTime"},
      {"per user, typed",
       1,
       {"O'Brien"},
       "O'Brien",
       "",
       2,
       std::string(kPerUserHead) + " AdminName ='O''Brien' AND  tblDeposit.OpTime >= 1767196800 AND "
                                   "tblDeposit.OpTime <= 1769875199 AND (OpKind & 8192 = 8192) GROUP BY "
                                   "tblDeposit.LogonName ORDER BY SUM(tblDeposit.OpMoney) DESC"},
      {"per user, visible",
       1,
       {"admin", "teacher"},
       "",
       "",
       8,
       std::string(kPerUserHead) + " AdminName  IN ( 'admin','teacher' )  AND  tblDeposit.OpTime >= 1767196800 AND "
                                   "tblDeposit.OpTime <= 1769875199 AND OpKind = 16387 GROUP BY tblDeposit.LogonName "
                                   "ORDER BY SUM(tblDeposit.OpMoney) DESC"},
      {"classes, typed",
       2,
       {"teacher", "O'Brien"},
       "O'Brien",
       "",
       1,
       std::string(kClassHead) + " tblDeposit.AdminName ='O''Brien' AND  tblDeposit.OpTime >= 1767196800 AND "
                                 "tblDeposit.OpTime <= 1769875199 AND (OpKind & 16384 = 16384) GROUP BY "
                                 "tblDepartment.DepName ORDER BY SUM(tblDeposit.OpMoney) DESC"},
      {"classes, one visible",
       2,
       {"admin"},
       "",
       "",
       4,
       std::string(kClassHead) + " tblDeposit.AdminName  = 'admin'  AND  tblDeposit.OpTime >= 1767196800 AND "
                                 "tblDeposit.OpTime <= 1769875199 AND OpKind = 4098 GROUP BY tblDepartment.DepName "
                                 "ORDER BY SUM(tblDeposit.OpMoney) DESC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QUERYCOND cond{};
    const QueryLookups l = DepLookups(c.visible);
    std::unique_ptr<CQueryDialogModel> m;
    if (c.dialog == 0)
      m = std::make_unique<CDepNameDlg>(&cond, l);
    else if (c.dialog == 1)
      m = std::make_unique<CDepPerAll>(&cond, l);
    else
      m = std::make_unique<CDepClassAll>(&cond, l);
    m->times[IDC_Q_BEGIN] = kJan1;
    m->times[IDC_Q_END] = kJan31;
    m->combos[IDC_Q_ADMIN].text = c.typed;
    m->edits[IDC_Q_USER] = c.user;
    m->combos[IDC_Q_DEPKIND].sel = c.category;
    ASSERT_TRUE(m->OnOK()) << m->message;
    EXPECT_EQ(m->Sql(), c.want);
    EXPECT_TRUE(SqlFits(m->Sql()));
    EXPECT_EQ(cond.selector, static_cast<std::int32_t>(m->combos[IDC_Q_DEPKIND].items[c.category].data));
    EXPECT_EQ(GbkFieldToUtf8(cond.text2), c.typed);
  }
  SetFrameHost(nullptr);
}

TEST(DepositDialogs, RefusalsKeepTheDialogOpen) {
  PinTz();
  ModeHost host;
  SetFrameHost(&host);
  QUERYCOND cond{};
  CDepNameDlg none(&cond, DepLookups({}));
  EXPECT_FALSE(none.OnOK());
  EXPECT_EQ(none.message, kNoDepositRightText);
  // A typed administrator the logged-on one may not see is refused.
  CDepPerAll other(&cond, DepLookups({"admin"}));
  other.combos[IDC_Q_ADMIN].text = "teacher";
  EXPECT_FALSE(other.OnOK());
  EXPECT_EQ(other.message, kNotVisibleAdminText);
  CDepClassAll noKind(&cond, DepLookups({"admin"}));
  noKind.combos[IDC_Q_DEPKIND].sel = -1;
  EXPECT_FALSE(noKind.OnOK());
  EXPECT_EQ(noKind.message, kNoCategoryText);
  QueryLookups noClasses = DepLookups({"admin"});
  noClasses.classes = nullptr;
  CDepPerAll perUser(&cond, noClasses);
  EXPECT_FALSE(perUser.OnOK());
  EXPECT_EQ(perUser.message, kNoClassText);
  EXPECT_EQ(cond.selector, 0);
  SetFrameHost(nullptr);
}

// The categories follow the system mode and the rights of group 1028.
TEST(DepositDialogs, CategoryEntries) {
  ModeHost host;
  SetFrameHost(&host);
  const std::vector<QueryComboItem> types = {{"复印", 3}};
  struct Case {
    DWORD mode;
    std::set<std::pair<int, int>> refused;
    bool details;
    std::vector<std::string> want;
  } cases[] = {
      {0,
       {},
       true,
       {"全部存退罚款", "全部其它消费", "全部机时", "全部补助", "存款", "退款", "罚款", "加机时", "减机时", "加补助",
        "减补助", "复印"}},
      {0, {}, false, {"全部存退罚款", "全部其它消费", "全部机时", "存款", "退款", "罚款", "加机时", "减机时", "复印"}},
      {8, {{1028, 11}}, true, {"全部存退罚款", "全部其它消费", "存款", "退款", "罚款", "复印"}},
      {8, {{1028, 4}}, false, {"全部机时", "加机时", "减机时"}},
      {2, {{1028, 4}, {1028, 11}}, true, {}},
  };
  for (const Case& c : cases) {
    host.mode = c.mode;
    host.refused = c.refused;
    QueryCombo combo;
    combo.items = DepositCategoryItems(c.details, types);
    EXPECT_EQ(Texts(combo), c.want) << c.mode << " " << c.details;
  }
  SetFrameHost(nullptr);
  EXPECT_EQ(DepositCategoryCondition(32768, true), "(OpKind & 32768 = 32768)");
  EXPECT_EQ(DepositCategoryCondition(32768, false), "OpKind = 32768");
  EXPECT_EQ(DepositCategoryCondition(16387, false), "OpKind = 16387");
}

TEST(DepositDialogs, KindTexts) {
  const std::vector<QueryComboItem> types = {{"复印", 3}};
  const std::pair<DWORD, const char*> cases[] = {
      {4097, "存款"},    {4098, "退款"},    {4099, "罚款"},  {4100, "转帐"}, {8193, "加机时"}, {8194, "减机时"},
      {32769, "加补助"}, {32770, "减补助"}, {16387, "复印"}, {16388, ""},    {4096, ""},       {0, ""}};
  for (const auto& [kind, text] : cases)
    EXPECT_EQ(DepositKindText(kind, types), text) << kind;
}

DEPOSITROW Op(const char* logon, int kind, int money, std::time_t at) {
  DEPOSITROW r{};
  CopyToGbkField(r.logonName, logon);
  CopyToGbkField(r.adminName, "admin");
  CopyToGbkField(r.trueName, "张三");
  CopyToGbkField(r.cardNo, "8001");
  r.opKind = kind, r.opMoney = money, r.opTime = static_cast<std::int32_t>(at), r.classId = 12;
  return r;
}

struct DepositQueryFixture : ::testing::Test {
  ModeHost host;
  RecordingUi ui;
  CDepositQuery dep{nullptr};
  std::vector<DWORD> codes;
  std::vector<std::string> sent;
  int count = 0;
  std::vector<BYTE> bytes;
  BOOL sendOk = TRUE;
  void SetUp() override {
    PinTz();
    SetFrameHost(&host);
    dep.SetUi(&ui);
    dep.SetLookups(DepLookups({"admin", "teacher"}));
    dep.SetSender([this](DWORD code, const void* data, DWORD length, CQueryRunner::Reply* r) {
      codes.push_back(code);
      sent.emplace_back(static_cast<const char*>(data), length);
      r->status = count;
      r->data = bytes;
      return sendOk;
    });
  }
  void TearDown() override { SetFrameHost(nullptr); }
  template <class Row>
  void Answer(std::initializer_list<Row> rows) {
    bytes = RowBytes(rows);
    count = static_cast<int>(rows.size());
  }
};

TEST_F(DepositQueryFixture, DetailsShowTheMinuteTotalOfAMixedResult) {
  Answer({Op("s1", 0x1001, 5000, kJan1 + 3600), Op("s1", 0x2002, -65, kJan1 + 7200), Op("s2", 0x4003, 150, kJan1)});
  ui.prepare = [](CQueryDialogModel& m) { m.edits[IDC_Q_USER] = "s1"; };
  ASSERT_TRUE(dep.OnCommand(35200));
  EXPECT_EQ(codes, std::vector<DWORD>{0x2A0001});
  EXPECT_EQ(sent[0].back(), '\0');
  EXPECT_EQ(ui.layout, 7);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 1), ui.Cell(0, 2), ui.Cell(0, 5), ui.Cell(0, 6), ui.Cell(0, 7),
                                      ui.Cell(0, 8), ui.Cell(0, 9)}),
            (std::vector<std::string>{"1", "s1", "O'Neil班", "2026-01-01 01:00", "50.00", "存款", "admin"}));
  EXPECT_EQ(ui.Cell(1, 7), "-1:5");
  EXPECT_EQ(ui.Cell(2, 8), "复印");
  EXPECT_EQ(dep.GetOpKindText(0x4003), "复印");
  EXPECT_EQ(ui.Cell(4, 1), "合计");
  EXPECT_EQ(ui.Cell(4, 7), "-1:5");
  EXPECT_EQ(ui.caption, "存退款明细 记录数:3 条件: 用户名:s1  2026/01/01-2026/01/31");
  EXPECT_EQ(dep.Cond().kind, 0);
  // Without machine time the money total shows.
  Answer({Op("s1", 0x1001, 5000, kJan1), Op("s1", 0x1002, -1, kJan1)});
  ASSERT_TRUE(dep.OnCommand(35200));
  EXPECT_EQ(ui.Cell(3, 7), "49.99");
}

TEST_F(DepositQueryFixture, SumsOfAClassAndOfAllClasses) {
  SumRow rows[] = {S("s1", 120), S("s2", -5)};
  bytes = RowBytes({rows[0], rows[1]});
  count = 2;
  ui.prepare = [](CQueryDialogModel& m) {
    m.combos[IDC_Q_ADMIN].text = "teacher";
    m.combos[IDC_Q_DEPKIND].sel = 2;  // 全部机时
  };
  ASSERT_TRUE(dep.OnCommand(35201));
  EXPECT_EQ(codes, std::vector<DWORD>{0x2A0002});
  EXPECT_EQ(ui.layout, 8);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 2), ui.Cell(0, 3), ui.Cell(1, 3), ui.Cell(3, 1), ui.Cell(3, 3)}),
            (std::vector<std::string>{"s1", "2:0", "-0:5", "总合计", "1:55"}));
  EXPECT_EQ(ui.caption, "存退款班内个人合计 记录数:2 条件: 班级:O'Neil班  管理员:teacher  2026/01/01-2026/01/31");
  ui.prepare = nullptr;
  ASSERT_TRUE(dep.OnCommand(35203));
  EXPECT_EQ(ui.Cell(0, 3), "1.20");
  EXPECT_EQ(ui.caption, "存退款所有班级合计 记录数:2 条件: 2026/01/01-2026/01/31");
  EXPECT_EQ(dep.Cond().kind, 3);
  // Redisplay draws the kind of the last query.
  ui.cells.clear();
  dep.ShowResult();
  EXPECT_EQ(ui.Cell(0, 2), "s1");
}

// A failed send, a refused text or a reply that does not fit keeps the last
// result, its record and its redisplay; Cancel changes nothing.
TEST_F(DepositQueryFixture, AFailedQueryKeepsTheLastResult) {
  Answer({Op("s1", 0x1001, 5000, kJan1)});
  ASSERT_TRUE(dep.OnCommand(35200));
  const QUERYCOND before = dep.Cond();
  struct Case {
    const char* name;
    BOOL sendOk;
    int count;
  } cases[] = {{"no reply", FALSE, 0}, {"length mismatch", TRUE, 3}, {"refused", TRUE, -1}};
  const std::string caption = ui.caption;
  // The sums, the statements and the closed accounts: the record keeps the
  // title, period and kind of the rows still shown.
  for (UINT command : {35201u, 35207u, 35209u, 35208u})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(command);
      sendOk = c.sendOk;
      count = c.count;
      bytes = RowBytes({S("s9", 1)});
      ui.messages.clear();
      ui.cells.clear();
      dep.OnCommand(command);
      EXPECT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(dep.Details().size(), 1u);
      EXPECT_TRUE(dep.Sums().empty());
      EXPECT_EQ(std::memcmp(&dep.Cond(), &before, sizeof before), 0);
      dep.ShowResult();
      EXPECT_EQ(ui.Cell(0, 2), "s1");
      EXPECT_EQ(ui.caption, caption);
    }
  ui.prepare = [](CQueryDialogModel& m) { m.times[IDC_Q_END] = m.times[IDC_Q_BEGIN] - 1; };
  ui.messages.clear();
  codes.clear();
  dep.OnCommand(35203);
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(std::memcmp(&dep.Cond(), &before, sizeof before), 0);
}

// A visible-administrator list too long for the 1024-byte buffer is refused, never cut.
TEST_F(DepositQueryFixture, ATooLongTextIsNotSent) {
  std::vector<std::string> many;
  for (int i = 0; i < 60; ++i)
    many.push_back("administrator" + std::to_string(i));
  dep.SetLookups(DepLookups(many));
  ASSERT_TRUE(dep.OnCommand(35200));
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(ui.messages, std::vector<std::string>{kSqlTooLongText});
}

TEST_F(DepositQueryFixture, EveryCommandAsksTheDepositRight) {
  host.refused = {{1028, 4}};
  for (UINT id : {35200u, 35201u, 35203u}) {
    ui.messages.clear();
    EXPECT_FALSE(dep.OnCommand(id));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNoRightText});
  }
  EXPECT_TRUE(codes.empty());
  host.refused.clear();
  for (UINT id : {35202u, 35204u, 35205u})
    EXPECT_FALSE(dep.OnCommand(id));
}

}  // namespace
