// The batches that change money, time, status and quotas when the server dies
// or a reply is lost, against the simulator's fault switches: each lost reply
// is read back and reported from what the server holds, the batch goes on once
// the link is back, the failure list names only what was not done, and a
// re-run over the listed users credits nobody twice.
#include "COMMON/KelError.h"
#include "console/users/AccountImport.h"
#include "console/users/ImportFile.h"
#include "console/users/RookUser.h"
#include "platform/win/CodePage.h"
#include "tests/console/users/UsersCoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kClass = 2;  // demo class 计算机2301: users 1-50
const std::vector<int> kTargets = {20, 21, 22};
constexpr int kAmount = 1000;

// The users a list names (the part before each line's comma).
std::vector<std::string> NamesIn(const std::string& list) {
  std::vector<std::string> names;
  std::size_t at = list.find('\n');
  while (at != std::string::npos && at + 1 < list.size()) {
    const std::size_t comma = list.find(',', at + 1);
    if (comma == std::string::npos)
      break;
    names.push_back(list.substr(at + 1, comma - at - 1));
    at = list.find('\n', comma);
  }
  return names;
}

class BatchFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrameHost(&m_host);
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    m_user.SetExchange(m_sim.Exchange());
    // The console's reconnect: the test may bring the server back first.
    m_user.SetLinkRecovery([this]() -> BOOL {
      ++m_recoveries;
      if (m_revive)
        m_sim.Sim().Command("revive");
      return m_sim.Logon() ? TRUE : FALSE;
    });
    ASSERT_EQ(m_user.Load(), 1);
    ASSERT_EQ(m_user.LoadClassUsers(kClass), 1);
  }
  void TearDown() override {
    CRookUser::SetReplyTimeout(kUserReplyMs);
    SetFrameHost(nullptr);
  }

  std::map<int, int> ServerBalances() {
    CRookUser fresh(&m_sim.Sock());
    fresh.SetLinkRecovery(nullptr);
    EXPECT_EQ(fresh.LoadClassUsers(kClass), 1);
    std::map<int, int> out;
    for (int id : kTargets)
      out[id] = fresh.FindUser(id)->balance;
    return out;
  }
  std::string NameOf(int id) { return GbkFieldToUtf8(m_user.FindUser(id)->logonName); }
  int IdOf(const std::string& name) {
    for (int id : kTargets)
      if (NameOf(id) == name)
        return id;
    return 0;
  }
  // The deposit command over `ids` as the operator runs it from the list.
  BOOL Deposit(const std::vector<int>& ids) {
    m_ui.node = TREENODEREC{};
    m_ui.node.NodeKind = 13;
    m_ui.node.Origin = NODE_ORIGIN_TREE;
    m_ui.node.ItemData = kClass;
    m_user.UserRows(kClass, "");
    m_ui.node.Origin = NODE_ORIGIN_LIST;
    m_ui.selection.clear();
    for (int id : ids)
      m_ui.selection.push_back({static_cast<DWORD>(id), NameOf(id)});
    m_ui.balance = {OP_DEPOSIT, kAmount};
    m_ui.lists.clear();
    return m_user.OnOperation(RookUserOp::OnDeposit, 0, 32907, m_ui);
  }
  // Failed (not done) and unknown users of the last run's lists.
  std::vector<int> Listed(const char* title) {
    std::vector<int> ids;
    for (const std::string& list : m_ui.lists)
      if (list.rfind(title, 0) == 0)
        for (const std::string& n : NamesIn(list))
          ids.push_back(IdOf(n));
    return ids;
  }

  CoreHost m_host;
  SimConsole m_sim;
  CRookUser m_user{&m_sim.Sock()};
  ScriptedUi m_ui;
  bool m_revive = false;
  int m_recoveries = 0;
};

struct MoneyCase {
  const char* name;
  const char* arm;
  bool revive;               // the server comes back when the console reconnects
  bool firstStored;          // the faulted (first) deposit is on the server
  std::vector<int> failed;   // listed as not done
  std::vector<int> unknown;  // listed apart
};

class MoneyOutcome : public BatchFaultTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyOutcome, ReportsFromTheServerAndARerunCreditsNobodyTwice) {
  const MoneyCase& c = GetParam();
  m_revive = c.revive;
  if (std::string(c.arm).find("drop_reply") != std::string::npos)
    CRookUser::SetReplyTimeout(1000);  // the reply never comes: do not wait the console's minute
  const std::map<int, int> before = ServerBalances();
  ASSERT_EQ(m_sim.Sim().Command(c.arm), "ok");

  Deposit(kTargets);
  EXPECT_EQ(Listed("以下用户存退款失败:"), c.failed);
  EXPECT_EQ(Listed(kOutcomeUnknownTitle), c.unknown);
  if (!c.unknown.empty()) {
    const std::string list = m_ui.lists.back();
    EXPECT_NE(list.find("未收到服务端的响应，从服务端也无法确定本操作是否已完成"), std::string::npos) << list;
  }
  if (!c.revive && std::string(c.arm).find("stop") != std::string::npos) {
    ASSERT_EQ(m_sim.Sim().Command("revive"), "ok");
    ASSERT_TRUE(m_sim.Logon());
  }
  std::map<int, int> after = ServerBalances();
  EXPECT_EQ(after[kTargets[0]], before.at(kTargets[0]) + (c.firstStored ? kAmount : 0));
  for (std::size_t i = 1; i < kTargets.size(); ++i) {
    const bool listed = std::find(c.failed.begin(), c.failed.end(), kTargets[i]) != c.failed.end();
    EXPECT_EQ(after[kTargets[i]], before.at(kTargets[i]) + (listed ? 0 : kAmount)) << kTargets[i];
  }
  // What the list shows agrees with the server for everyone not listed apart.
  for (int id : kTargets) {
    if (std::find(c.unknown.begin(), c.unknown.end(), id) == c.unknown.end()) {
      EXPECT_EQ(m_user.FindUser(id)->balance, after[id]) << id;
    }
  }

  // The operator deposits again to the users listed as failed.
  if (!c.failed.empty()) {
    EXPECT_TRUE(Deposit(c.failed));
    EXPECT_TRUE(m_ui.lists.empty());
  }
  after = ServerBalances();
  for (int id : kTargets) {
    const bool unknownOne = std::find(c.unknown.begin(), c.unknown.end(), id) != c.unknown.end();
    const int credited = after[id] - before.at(id);
    if (unknownOne)
      EXPECT_LE(credited, kAmount) << id;
    else
      EXPECT_EQ(credited, kAmount) << "credited once: " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MoneyOutcome,
    ::testing::Values(MoneyCase{"no_reply_after_store", "fault drop_reply 0x230007", false, true, {}, {}},
                      MoneyCase{"cut_after_store", "fault cut_reply 0x230007", false, true, {}, {}},
                      MoneyCase{"server_dies_after_store", "fault stop after 0x230007", true, true, {}, {}},
                      MoneyCase{"server_dies_before_store", "fault stop before 0x230007", true, false, {20}, {}},
                      MoneyCase{"server_stays_down", "fault stop after 0x230007", false, true, {21, 22}, {20}}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// The server dies at the second deposit and comes back: the batch goes on with
// the rest once the link is back (one reconnect), and lists exactly the one
// deposit the server never stored.
TEST_F(BatchFaultTest, TheBatchGoesOnAfterTheReconnect) {
  m_revive = true;
  const std::map<int, int> before = ServerBalances();
  ASSERT_EQ(m_sim.Sim().Command("fault stop before 0x230007 2"), "ok");
  EXPECT_FALSE(Deposit(kTargets));
  EXPECT_EQ(Listed("以下用户存退款失败:"), std::vector<int>{21});
  EXPECT_TRUE(Listed(kOutcomeUnknownTitle).empty());
  EXPECT_EQ(m_recoveries, 1);
  const std::map<int, int> after = ServerBalances();
  EXPECT_EQ(after.at(20), before.at(20) + kAmount);
  EXPECT_EQ(after.at(21), before.at(21));
  EXPECT_EQ(after.at(22), before.at(22) + kAmount);
}

// Status bits and quotas are read back the same way: what the server holds decides.
TEST_F(BatchFaultTest, ALostModifyIsReadBack) {
  const std::string name = NameOf(21);
  for (const char* arm : {"fault cut_reply 0x230004", "fault stop after 0x230004"}) {
    SCOPED_TRACE(arm);
    m_revive = true;
    ASSERT_EQ(m_sim.Sim().Command(arm), "ok");
    const int status = m_user.FindUser(21)->status;
    EXPECT_EQ(m_user.ChangeStatusBits(name, 0, 0x40), 0u) << "stored, so done";
    EXPECT_EQ(m_user.FindUser(21)->status, status | 0x40);
    ASSERT_EQ(m_user.ChangeStatusBits(name, 0x40, 0), 0u);
  }
  ASSERT_EQ(m_sim.Sim().Command("fault stop before 0x230004"), "ok");
  EXPECT_EQ(m_user.ChangeStatusBits(name, 0, 0x40), KELERR_NO_REPLY) << "not stored: not done";
  // A rename that was not stored is found by the old name: not done either.
  USERACCOUNT rename;
  USERACCOUNT::InitUnset(rename);
  rename.id = 21;
  CopyToGbkField(rename.logonName, "renamed21");
  ASSERT_EQ(m_sim.Sim().Command("fault stop before 0x230004"), "ok");
  EXPECT_EQ(m_user.ModifyUser(rename), KELERR_NO_REPLY);
  EXPECT_EQ(m_user.FindUser(21)->logonName, name);
  ASSERT_EQ(m_sim.Sim().Command("fault cut_reply 0x230028"), "ok");
  EXPECT_EQ(m_user.SetDiskQuota(21, 0, 0x100, 321, name), 0u);
  ASSERT_EQ(m_sim.Sim().Command("fault cut_reply 0x230028"), "ok");
  EXPECT_EQ(m_user.SetDiskQuota(kClass, USERCLASS_CLASS, 0x100, 321, "计算机2301"), CRookUser::kOutcomeUnknown)
      << "a class's quota cannot be read back";
}

ImportText Gbk(const std::string& utf8) {
  return ReadImportBytes(Utf8ToGbk(utf8));
}

const char kImportFile[] =
    "导组,导班,imp101,甲,,,500,60\r\n"
    "导组,导班,imp102,乙,,,700,0\r\n"
    "导组,导班,imp103,丙,,,900,30\r\n";
const struct {
  const char* name;
  int balance, minutes;
} kImported[] = {{"imp101", 500, 60}, {"imp102", 700, 0}, {"imp103", 900, 30}};

class ImportResume : public BatchFaultTest {
 protected:
  AccountImportResult Run() {
    return RunAccountImport(m_user, ParseAccountImport(Gbk(kImportFile), 100000, 0), AccountImportOptions{}, nullptr);
  }
  // Every row's user is on the server with its opening balance and time, once.
  void ExpectComplete() {
    for (const auto& row : kImported) {
      USERACCOUNT u{};
      ASSERT_EQ(m_user.GetUserByLogonName(row.name, &u), 1u) << row.name;
      EXPECT_EQ(u.balance, row.balance) << row.name;
      EXPECT_EQ(u.machineTime, row.minutes) << row.name;
    }
  }
};

TEST_F(ImportResume, ALostCreateIsReadBackAndItsUserCompleted) {
  m_revive = true;
  ASSERT_EQ(m_sim.Sim().Command("fault stop after 0x230002 2"), "ok");
  const AccountImportResult r = Run();
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(r.created, 3);
  ExpectComplete();
  // A re-run finds everything done and posts nothing.
  m_sim.sent.clear();
  EXPECT_EQ(Run().errors, "");
  EXPECT_EQ(m_sim.Count(REQ_ACCOUNT_CHANGE), 0);
  ExpectComplete();
}

TEST_F(ImportResume, ARerunCompletesWhatAnInterruptedRunLeft) {
  // The first balance post is stored and the server dies for good.
  ASSERT_EQ(m_sim.Sim().Command("fault stop after 0x230007"), "ok");
  AccountImportResult r = Run();
  EXPECT_EQ(r.created, 1);
  EXPECT_NE(r.errors.find("用户imp101的开户机时存入失败"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("创建用户imp102失败"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("创建用户imp103失败"), std::string::npos) << r.errors;
  // Listed apart, with what may be missing.
  EXPECT_NE(r.errors.find("以下用户的导入结果无法确定，请核对:\r\n用户imp101,可能缺少开户余额500分\r\n"),
            std::string::npos)
      << r.errors;

  ASSERT_EQ(m_sim.Sim().Command("revive"), "ok");
  ASSERT_TRUE(m_sim.Logon());
  m_sim.sent.clear();
  r = Run();
  EXPECT_EQ(r.errors, "");
  // imp101's stored balance is not posted again; its time and the other two users are.
  EXPECT_EQ(m_sim.Count(REQ_ACCOUNT_CHANGE), 1 + 2 + 1);
  ExpectComplete();
}

TEST_F(ImportResume, ALostBalancePostIsReadBackOnceTheServerIsBack) {
  m_revive = true;
  ASSERT_EQ(m_sim.Sim().Command("fault stop after 0x230007 2"), "ok");
  const AccountImportResult r = Run();
  EXPECT_EQ(r.errors, "");
  ExpectComplete();
}

TEST_F(ImportResume, AFailedClassNamesTheRowsUsers) {
  // The group is created; the server dies before it creates the class.
  ASSERT_EQ(m_sim.Sim().Command("fault stop before 0x230102 2"), "ok");
  AccountImportResult r = Run();
  EXPECT_EQ(r.errors,
            "创建班级导班失败,用户imp101未导入\r\n创建班级导班失败,用户imp102未导入\r\n"
            "创建班级导班失败,用户imp103未导入\r\n");
  ASSERT_EQ(m_sim.Sim().Command("revive"), "ok");
  ASSERT_TRUE(m_sim.Logon());
  r = Run();
  EXPECT_EQ(r.errors, "");
  ExpectComplete();
}

}  // namespace

namespace {

// A class whose users cannot be read says so instead of showing an empty class.
TEST_F(BatchFaultTest, AClassListThatCouldNotBeReadSaysSo) {
  const std::function<void(DWORD, UserReply&)> spoils[] = {
      [](DWORD, UserReply& r) { r = UserReply{}; },
      [](DWORD, UserReply& r) { r.status = 0x1000009; },
      [](DWORD, UserReply& r) { r.data.resize(r.data.size() / 2); },
  };
  for (const auto& spoil : spoils) {
    CRookUser fresh(&m_sim.Sock());
    fresh.SetExchange(m_sim.Exchange());
    fresh.SetLinkRecovery(nullptr);
    ASSERT_EQ(fresh.LoadClasses(), 1);
    m_sim.spoil = spoil;
    const UserListFill f = fresh.UserRows(kClass, "计算机2301");
    m_sim.spoil = nullptr;
    EXPECT_NE(f.caption.find(kClassUsersNotRead), std::string::npos) << f.caption;
  }
  const UserListFill good = m_user.UserRows(kClass, "计算机2301");
  EXPECT_EQ(good.caption.find(kClassUsersNotRead), std::string::npos);
  EXPECT_EQ(good.rows.size(), 50u);
}

}  // namespace
