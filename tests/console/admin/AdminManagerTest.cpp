// The administrator manager below the UI against the simulator: the own record
// and rights after logon, the list a plain administrator keeps, refused replies,
// and the requests that change administrators.
#include "COMMON/net/NetRecords.h"
#include "console/core/Admin.h"
#include "platform/win/CodePage.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the administrator manager against a simulator process started anew for each test. A test
// logs on through SimLogon, which also loads the own rights and the administrator list, and then
// either sends real requests over that connection or hands the parser a reply built in memory. The
// checks look at the return value, at the cached records and, where a notice sink is set, at the
// texts shown to the user. The recurring rule is that the cache changes when a request or reply is
// accepted and stays as it was when it is refused.
ADMININFO Admin(int id, const char* name, int level) {
  ADMININFO a{};
  a.id = id;
  CopyToGbkField(a.logonName, name);
  std::memcpy(a.password, "0123456789abcd", 14);
  a.level = level;
  return a;
}

// Count and length are passed separately so that they can contradict each other. The reply only
// points into the vector, so the vector must stay alive and unresized until the reply has been
// parsed.
NETREPLY ListReply(std::vector<ADMININFO>& records, int count, std::uint32_t length) {
  NETREPLY r{};
  r.code = count;
  r.length = length;
  r.data = reinterpret_cast<BYTE*>(records.data());
  return r;
}

class AdminManagerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test tries to log on to a
  // simulator that did not start.
  void SetUp() override { ASSERT_TRUE(sim.ok()) << sim.error(); }
  SimServerProcess sim{{"--demo"}};
  std::vector<std::pair<std::string, UINT>> notices;
  // Called after logon, so notices holds only what later calls report. The sink captures this
  // fixture, which outlives the logon objects local to a test.
  void Record(CAdmin& admin) {
    admin.SetNoticeSink([this](const std::string& text, UINT type) { notices.emplace_back(text, type); });
  }
};

TEST_F(AdminManagerTest, PlainAdministratorIsNoSuperAndKeepsOnlyHisRecord) {
  const struct {
    const char* name;
    int id;
    int level;
    int site;
    size_t rows;
  } cases[] = {{"teacher", 2, 1, 0, 5}, {"site1", 3, 257, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimLogon s;
    ASSERT_TRUE(s.LogOn(sim.port(), c.name));
    EXPECT_TRUE(s.admin.IsAdminKnown());
    EXPECT_FALSE(s.admin.IsSuper());
    ASSERT_EQ(s.admin.GetAdminList().size(), 1u);
    EXPECT_EQ(s.admin.GetAdminList()[0].id, c.id);
    EXPECT_EQ(s.admin.GetLoggedOnAdmin().level, c.level);
    EXPECT_EQ(s.admin.GetLoggedOnAdmin().siteId, c.site);
    EXPECT_EQ(s.admin.GetLoggedOnAdmin().validDate, 20991231);
    EXPECT_EQ(s.admin.GetOwnRights().size(), c.rows);
    // Groups 257 and 262 are refused to both men, whatever rows they hold.
    EXPECT_FALSE(s.admin.CheckRight(0, 257, 1));
    EXPECT_FALSE(s.admin.CheckRight(0, 262, 1));
  }
  SimLogon t;
  ASSERT_TRUE(t.LogOn(sim.port(), "teacher"));
  EXPECT_TRUE(t.admin.CheckRight(0, 261, 5));   // term settings
  EXPECT_TRUE(t.admin.CheckRight(1, 259, 2));   // manages class 1
  EXPECT_FALSE(t.admin.CheckRight(2, 259, 2));  // only views class 2
  EXPECT_TRUE(t.admin.CheckRight(1, 1027, 1));  // sees room 1
  // The fragment starts with the operator, so the caller has to put the column name in front. One
  // name gives an equals sign, several give an IN list.
  EXPECT_EQ(t.admin.BuildAdminCondition(), " = 'teacher' ");
}

TEST_F(AdminManagerTest, SuperAdministratorKeepsEveryRecordWithoutTheirDigests) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  EXPECT_TRUE(s.admin.IsSuper());
  ASSERT_EQ(s.admin.GetAdminList().size(), 4u);
  for (const ADMININFO& a : s.admin.GetAdminList()) {
    // Only the own record (id 1) carries a digest, the one used at logon. In the other records the
    // password field is blank.
    if (a.id == 1)
      EXPECT_STREQ(a.password, s.admin.GetDigest());
    else
      EXPECT_EQ(a.password[0], 0) << a.id;
  }
  EXPECT_EQ(s.admin.GetAdminName(3), "site1");
  EXPECT_EQ(CAdmin::GetLevelText(s.admin.FindAdmin(3)->level), "站点高级");
  EXPECT_TRUE(s.admin.CheckRight(0, 262, 1));
  EXPECT_EQ(s.admin.BuildAdminCondition(), " IN ( 'admin','teacher','site1','reader' ) ");
}

TEST_F(AdminManagerTest, MalformedListRepliesLeaveTheCache) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  // A copy, since GetAdminList shows the live cache that the parser would replace.
  const std::vector<ADMININFO> before = s.admin.GetAdminList();
  std::vector<ADMININFO> recs = {Admin(1, "admin", 0), Admin(9, "x", 1)};
  // A record takes 200 bytes and the length must be exactly count times 200. Two records need 400,
  // so 399 fails; one needs 200, so 201 fails; three need 600, so 400 fails.
  const struct {
    const char* what;
    int count;
    std::uint32_t length;
  } cases[] = {{"one byte short", 2, 399},
               {"one byte long", 1, 201},
               {"count without data", 3, 400},
               {"negative count", -1, 0},
               {"without the own record", 1, 0}};
  for (const auto& c : cases) {
    NETREPLY r = ListReply(recs, c.count, c.length);
    if (std::string(c.what) == "without the own record") {
      std::vector<ADMININFO> other = {Admin(9, "x", 1)};
      // Replaces the table's figures with a well-formed reply, 1 x 200 = 200 bytes. Count and
      // length agree, so the missing record of the logged-on administrator is what gets it
      // refused.
      r = ListReply(other, 1, 200);
      EXPECT_EQ(s.admin.ParseAdminList(r), 0) << c.what;
    } else {
      EXPECT_EQ(s.admin.ParseAdminList(r), 0) << c.what;
    }
    ASSERT_EQ(s.admin.GetAdminList().size(), before.size()) << c.what;
    EXPECT_TRUE(s.admin.IsSuper()) << c.what;
  }
  // Rights rows: the same length rule.
  std::vector<POPEDOMREC> rows = {{1, 0, 12, 1, 0, 0}};
  NETREPLY bad{};
  bad.code = 1;
  // One row takes 24 bytes, so 23 is one byte short and nothing may be appended to out.
  bad.length = 23;
  bad.data = reinterpret_cast<BYTE*>(rows.data());
  std::vector<POPEDOMREC> out;
  EXPECT_EQ(CAdmin::ParseRightRows(bad, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(AdminManagerTest, PlainListHoldsHisRecordWhereverItStands) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "teacher"));
  // Puts the own record first, in the middle and last; the other two records must be dropped each
  // time.
  for (int at = 0; at < 3; ++at) {
    std::vector<ADMININFO> recs = {Admin(1, "admin", 0), Admin(5, "O'Neil", 1), Admin(7, "b", 1)};
    recs[at] = Admin(2, "teacher", 1);
    NETREPLY r = ListReply(recs, 3, 600);
    ASSERT_EQ(s.admin.ParseAdminList(r), 1);
    ASSERT_EQ(s.admin.GetAdminList().size(), 1u);
    EXPECT_EQ(s.admin.GetAdminList()[0].id, 2);
  }
}

TEST_F(AdminManagerTest, ConditionQuotesApostrophes) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  std::vector<ADMININFO> recs = {Admin(1, "admin", 0), Admin(5, "O'Neil", 1)};
  NETREPLY r = ListReply(recs, 2, 400);
  ASSERT_EQ(s.admin.ParseAdminList(r), 1);
  EXPECT_EQ(s.admin.BuildAdminCondition(), " IN ( 'admin','O''Neil' ) ");
  // Each apostrophe is doubled before the outer pair is added: the two after a become four, and
  // the one after b becomes two followed by the closing one.
  EXPECT_EQ(CAdmin::QuoteSqlText("a''b'"), "'a''''b'''");
  EXPECT_EQ(CAdmin::RightsQueryText(7), "SELECT * FROM tblPopedom WHERE AdminID=7");
  // Nobody to name: no condition at all.
  s.admin.ClearAll();
  EXPECT_EQ(s.admin.BuildAdminCondition(), "");
}

TEST_F(AdminManagerTest, CreateSendsTheDigestAndTheNewAdministratorLogsOn) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  Record(s.admin);
  ADMININFO rec{};
  CopyToGbkField(rec.logonName, "newbie");
  CopyToGbkField(rec.trueName, "新人");
  rec.level = ADMIN_LEVEL_SYSTEM;
  rec.validDate = 20990101;
  // The record is passed by reference and comes back with the new id, the creator and the
  // 14-character digest in place of the typed password.
  ASSERT_EQ(s.admin.CreateAdmin(rec, "pw1"), 0);
  EXPECT_GT(rec.id, 3);
  EXPECT_EQ(std::strlen(rec.password), 14u);
  EXPECT_STRNE(rec.password, "pw1");
  EXPECT_STREQ(rec.creator, "admin");
  ASSERT_NE(s.admin.FindAdmin(rec.id), nullptr);
  // The caller's record holds the digest, but the cached copy has it blanked, as for other
  // administrators in a loaded list.
  EXPECT_EQ(s.admin.FindAdmin(rec.id)->password[0], 0);

  SimLogon n;
  EXPECT_TRUE(n.LogOn(sim.port(), "newbie", "pw1"));

  // Taken name; then the password changes and the old one stops working.
  ADMININFO again = rec;
  EXPECT_EQ(s.admin.CreateAdmin(again, "x"), 0x100001B);
  EXPECT_EQ(s.admin.SetPassword(rec.id, "pw2"), 0);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().first, "管理员newbie的口令设置成功");
  SimLogon old;
  // The last argument skips loading rights and list, so false can only come from the connection or
  // logon steps.
  EXPECT_FALSE(old.LogOn(sim.port(), "newbie", "pw1", false));
  SimLogon fresh;
  EXPECT_TRUE(fresh.LogOn(sim.port(), "newbie", "pw2"));

  // Delete: himself is refused by the server and kept; the new one goes.
  EXPECT_NE(s.admin.DeleteAdmin(1), 0);
  // The cached record goes only after the server has agreed, so the refused deletion leaves it
  // findable.
  EXPECT_NE(s.admin.FindAdmin(1), nullptr);
  EXPECT_EQ(s.admin.DeleteAdmin(rec.id), 0);
  EXPECT_EQ(s.admin.FindAdmin(rec.id), nullptr);
}

TEST_F(AdminManagerTest, ModifyKeepsWhatTheServerRefused) {
  SimLogon t;
  ASSERT_TRUE(t.LogOn(sim.port(), "teacher"));
  Record(t.admin);
  // Works on a copy, so the cache can change only through ModifyAdmin.
  ADMININFO rec = *t.admin.FindAdmin(2);
  CopyToGbkField(rec.description, "新的说明");
  ASSERT_EQ(t.admin.ModifyAdmin(rec), 0);
  EXPECT_EQ(GbkFieldToUtf8(t.admin.FindAdmin(2)->description), "新的说明");
  // The own record is held in the list and as the logged-on administrator; an accepted change must
  // reach both.
  EXPECT_EQ(GbkFieldToUtf8(t.admin.GetLoggedOnAdmin().description), "新的说明");
  // A plain administrator may not cut his own validity: refused, shown, cache kept.
  rec.validDate = 20300101;
  EXPECT_EQ(t.admin.ModifyAdmin(rec), 0x1000009);
  // Exactly one notice also shows that the successful change before it was silent.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(t.admin.FindAdmin(2)->validDate, 20991231);
  // His own rights cannot be set by him.
  EXPECT_EQ(t.admin.SetRight(POPEDOMREC{2, 0, 13, 1, 0, 0}), 0);
  EXPECT_EQ(notices.back().first, "在设置权限时出错,请重设!");
}

TEST_F(AdminManagerTest, RightsOfAnotherAdministratorAndThePasswordCheck) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  ASSERT_EQ(s.admin.SetRight(POPEDOMREC{3, 0, 261, 1, 1, 0}), 1);
  std::vector<POPEDOMREC> rows;
  ASSERT_EQ(s.admin.QueryRights(3, rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].right2, 1);
  // A plain administrator gets no other administrator's rows.
  SimLogon t;
  ASSERT_TRUE(t.LogOn(sim.port(), "teacher"));
  std::vector<POPEDOMREC> none;
  EXPECT_EQ(t.admin.QueryRights(3, none), -1);
  EXPECT_TRUE(none.empty());

  Record(s.admin);
  EXPECT_TRUE(s.admin.IsOwnPassword("rook"));
  EXPECT_FALSE(s.admin.IsOwnPassword("Rook"));
  const struct {
    BOOL ok;
    const char* text;
    int result;
    // The running total, not the notices of one case. The wrong password adds one; the cancelled
    // prompt adds none, although its text is right, so the total stays at 1.
    size_t notices;
  } cases[] = {{TRUE, "rook", 1, 0}, {TRUE, "wrong", 0, 1}, {FALSE, "rook", 0, 1}};
  for (const auto& c : cases) {
    s.admin.SetPasswordPrompt([&c](std::string* p) {
      *p = c.text;
      return c.ok;
    });
    EXPECT_EQ(s.admin.ConfirmPassword(), c.result) << c.text;
    EXPECT_EQ(notices.size(), c.notices);
  }
  EXPECT_EQ(notices[0].first, "您的口令不正确");
}

TEST_F(AdminManagerTest, NoReplyAndLogoutClearEverything) {
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  s.admin.ClearAll();
  EXPECT_FALSE(s.admin.CheckRight(0, 257, 1));
  EXPECT_TRUE(s.admin.GetAdminList().empty());
  s.Sock().Close();
  // With the socket closed no reply can come, and both loads report 0x1000001 instead of an empty
  // success.
  EXPECT_EQ(s.admin.LoadAdminList(), 0x1000001);
  EXPECT_EQ(s.admin.LoadOwnRights(), 0x1000001);
}

}  // namespace
