// The logon below the UI, against the central-server simulator: connect, version
// exchange and logon, and each way the sequence stops; the server port rule the
// logon and the reconnect share.
#include "console/core/LogonSequence.h"

#include "COMMON/SockWorker.h"
#include "console/core/Admin.h"
#include "platform/win/Sockets.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ServerPortRule, OneRuleForEveryText) {
  const struct {
    const char* text;
    int port;
  } cases[] = {{"", 10403},    {"abc", 10403},  {"10403", 10403}, {"70000", 10403}, {"0", 10403},     {"-5", 10403},
               {"8080", 8080}, {" 8080", 8080}, {"8080x", 8080},  {"65535", 65535}, {"65536", 10403}, {"1", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseServerPort(c.text), c.port) << '"' << c.text << '"';
}

class LogonSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    WSAStartup(0x0202, &data);
    CAdmin::SetClockSetter([](const SYSTEMTIME&) { return TRUE; });
  }
  void TearDown() override {
    m_sock.Close();
    CAdmin::SetClockSetter(nullptr);
    CAdmin::SetReplyTimeout(60000);
  }

  LogonSteps Steps() {
    LogonSteps steps;
    steps.connect = [this](const std::string& server, int port) -> BOOL {
      m_dialled.push_back(server + ":" + std::to_string(port));
      return m_sock.Connect(server.c_str(), port, nullptr, 0, 1, 5);
    };
    steps.exchangeVersion = [this] {
      VERSIONBLOCK local{};
      local.major = 6;
      return ExchangeVersionBlocks(m_sock, local, &m_server, &m_mismatch);
    };
    steps.showWait = [this](const std::string& text) { m_waits.push_back(text); };
    steps.hideWait = [this] { m_waits.push_back("hide"); };
    return steps;
  }

  CSockWorker m_sock;
  VERSIONBLOCK m_server{};
  std::string m_mismatch;
  std::vector<std::string> m_dialled;
  std::vector<std::string> m_waits;
};

TEST_F(LogonSequenceTest, DemoAdministratorLogsOnAndWrongPasswordIsRefused) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  CAdmin admin(&m_sock);
  EXPECT_EQ(RunLogonSequence(Steps(), admin, "  admin ", "rook", " 127.0.0.1 ", sim.port()), LogonResult::Done);
  EXPECT_EQ(admin.GetName(), "admin");
  EXPECT_EQ(m_dialled, std::vector<std::string>{"127.0.0.1:" + std::to_string(sim.port())});
  ASSERT_EQ(m_waits.size(), 2u);
  EXPECT_EQ(m_waits[0], " 正在连接服务器[127.0.0.1]，请稍候......");
  EXPECT_EQ(m_server.major, 6);

  CAdmin other(&m_sock);
  EXPECT_EQ(RunLogonSequence(Steps(), other, "admin", "wrong", "127.0.0.1", sim.port()), LogonResult::Refused);
}

TEST_F(LogonSequenceTest, StopsAtTheFirstStepThatFails) {
  CAdmin admin(&m_sock);
  // A refused name never dials.
  for (const char* name : {"", "   ", "a*b", "1234567890123456", "名字很长的管理员名字"}) {
    EXPECT_EQ(RunLogonSequence(Steps(), admin, name, "x", "127.0.0.1", 1), LogonResult::BadName) << name;
  }
  EXPECT_TRUE(m_dialled.empty());
  EXPECT_EQ(RunLogonSequence(Steps(), admin, "admin", "rook", "127.0.0.1", ClosedPort()), LogonResult::NoConnection);
  EXPECT_EQ(m_dialled.size(), 1u);
}

TEST_F(LogonSequenceTest, NoReplyToTheLogonIsNotAWrongPassword) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  CAdmin::SetReplyTimeout(500);
  CAdmin admin(&m_sock);
  LogonSteps steps = Steps();
  auto exchange = steps.exchangeVersion;
  // The version reply arrives; the logon's does not.
  steps.exchangeVersion = [&] {
    const int r = exchange();
    EXPECT_EQ(sim.Command("fault no_reply 1").rfind("ok", 0), 0u);
    return r;
  };
  EXPECT_EQ(RunLogonSequence(steps, admin, "admin", "rook", "127.0.0.1", sim.port()), LogonResult::NoReply);
}

}  // namespace
