// The users' messages: the 304-byte record, the inbox filled from pushes, the
// read flag after opening, the reply's bytes and limit, a delete that sends
// nothing, and the format-disk commands.
#include "console/control/ClientMsgManager.h"
#include "console/control/FormatDisk.h"

#include "COMMON/net/KelClient.h"
#include "console/control/NewsManager.h"
#include "platform/win/CodePage.h"
#include "tests/support/NotifyQueue.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

std::vector<BYTE> MessageBytes(std::int32_t machine, std::int32_t id, const char* user, const std::string& text) {
  std::vector<BYTE> b(304, 0);
  const std::int32_t head[4] = {machine, id, 1, 1728964800};
  std::memcpy(b.data(), head, sizeof head);
  const std::string u = Utf8ToGbk(user), t = Utf8ToGbk(text);
  std::memcpy(b.data() + 16, u.data(), std::min<std::size_t>(u.size(), 32));
  std::memcpy(b.data() + 48, t.data(), std::min<std::size_t>(t.size(), 256));
  return b;
}

NETNOTIFY Notify(std::int32_t code, std::vector<BYTE>& data) {
  NETNOTIFY n{};
  n.code = code;
  n.length = static_cast<std::uint32_t>(data.size());
  n.data = data.data();
  return n;
}

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_mgr.SetSender([this](DWORD code, const std::vector<BYTE>& bytes) {
      CLIENTMSG m{};
      EXPECT_EQ(bytes.size(), sizeof m);
      std::memcpy(&m, bytes.data(), std::min(bytes.size(), sizeof m));
      m_sent.emplace_back(code, m);
      return TRUE;
    });
    m_mgr.SetChangeHook([this] { ++m_changes; });
    m_mgr.SetMachineNameLookup([](std::int32_t id) { return "PC10" + std::to_string(id); });
  }
  CClientMsgManager m_mgr{nullptr};
  std::vector<std::pair<DWORD, CLIENTMSG>> m_sent;
  int m_changes = 0;
};

TEST_F(MessagesTest, PushesFillTheInbox) {
  auto a = MessageBytes(3, 11, "s2023101", "耳机没有声音");
  auto b = MessageBytes(4, 12, "s2023102", "请问可以延长吗");
  auto wrongSize = std::vector<BYTE>(a.begin(), a.end() - 1);
  NETNOTIFY na = Notify(0x120001, a), nb = Notify(0x120001, b), again = Notify(0x120001, a),
            shortOne = Notify(0x120001, wrongSize), other = Notify(0x220001, b);
  for (NETNOTIFY* n : {&na, &nb, &again, &shortOne, &other})
    EXPECT_TRUE(m_mgr.OnServerNotify(n));  // every notification is accepted
  ASSERT_EQ(m_mgr.Messages().size(), 2u);
  EXPECT_EQ(m_changes, 2);
  EXPECT_EQ(m_mgr.Messages()[0]->readFlag, 0);  // stored unread whatever came

  const auto rows = m_mgr.InboxRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells[0], "s2023101");
  EXPECT_EQ(rows[0].cells[1], "PC103");
  EXPECT_EQ(rows[0].cells[3], "耳机没有声音");
  EXPECT_EQ(rows[0].image, 24);
  EXPECT_EQ(rows[0].data, 11u);
  EXPECT_EQ(m_mgr.OpenHeader(*m_mgr.FindMessage(11)), "来自<PC103>机器上的用户  s2023101  的消息:");

  m_mgr.MarkRead(11);
  EXPECT_EQ(m_mgr.InboxRows()[0].image, 25);
  m_mgr.DeleteMessages({11});
  ASSERT_EQ(m_mgr.Messages().size(), 1u);
  EXPECT_EQ(m_mgr.Messages()[0]->messageId, 12);
  EXPECT_TRUE(m_sent.empty());  // deleting sends nothing
}

TEST_F(MessagesTest, TextsFromOutsideEndInsideTheirFields) {
  std::vector<BYTE> full(304, 'A');
  const std::int32_t head[4] = {1, 5, 0, 0};
  std::memcpy(full.data(), head, sizeof head);
  full[48 + 254] = 0xB0;  // half a GBK character at the end
  NETNOTIFY n = Notify(0x120001, full);
  m_mgr.OnServerNotify(&n);
  ASSERT_EQ(m_mgr.Messages().size(), 1u);
  EXPECT_EQ(std::strlen(m_mgr.Messages()[0]->userName), 31u);
  EXPECT_EQ(std::strlen(m_mgr.Messages()[0]->text), 254u);
}

TEST_F(MessagesTest, TheReplyCarriesTheAdministratorsName) {
  auto a = MessageBytes(3, 11, "s2023101", "耳机没有声音");
  NETNOTIFY n = Notify(0x120001, a);
  m_mgr.OnServerNotify(&n);
  const CLIENTMSG& original = *m_mgr.FindMessage(11);
  const CLIENTMSG reply = CClientMsgManager::BuildReply(original, "admin", "马上就来");
  ASSERT_EQ(m_mgr.SendReply(reply), 0);
  ASSERT_EQ(m_sent.size(), 1u);
  EXPECT_EQ(m_sent[0].first, 0x220007u);
  const BYTE* b = reinterpret_cast<const BYTE*>(&m_sent[0].second);
  std::int32_t head[4];
  std::memcpy(head, b, sizeof head);
  EXPECT_EQ(head[0], 3);
  EXPECT_EQ(head[1], 11);
  EXPECT_EQ(head[2], 0);
  EXPECT_EQ(head[3], 1728964800);
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 16), "admin");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 48)), Utf8ToGbk("马上就来"));
  // The inbox keeps the user's message.
  EXPECT_STREQ(m_mgr.FindMessage(11)->userName, "s2023101");

  const CLIENTMSG exact = CClientMsgManager::BuildReply(original, "admin", std::string(255, 'x'));
  EXPECT_EQ(std::strlen(exact.text), 255u);
  const CLIENTMSG longer = CClientMsgManager::BuildReply(original, "admin", std::string(256, 'x'));
  EXPECT_EQ(std::strlen(longer.text), 255u);
  std::string wide;
  for (int i = 0; i < 128; ++i)
    wide += "好";
  const CLIENTMSG chinese = CClientMsgManager::BuildReply(original, "admin", wide);
  EXPECT_EQ(std::strlen(chinese.text), 254u);  // 127 characters of two bytes

  EXPECT_EQ(m_mgr.SendToMachines({5, 6}, "admin", "下课了"), 2);
  ASSERT_EQ(m_sent.size(), 3u);
  EXPECT_EQ(m_sent[2].second.machineId, 6);
  EXPECT_EQ(m_sent[2].second.messageId, 0);
  EXPECT_STREQ(m_sent[2].second.userName, "admin");
  m_mgr.SetSender([](DWORD, const std::vector<BYTE>&) { return FALSE; });
  EXPECT_EQ(m_mgr.SendReply(reply), 0x1000001);
}

TEST(MessagesSimTest, TheSimulatorsPushesFillTheInboxAndTheReplyGoesBack) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  SimLogon logon;
  ASSERT_TRUE(logon.LogOn(sim.port(), "admin"));
  NotifyQueue queue;
  logon.Sock().SetNotifyWindow(NotifyQueue::Window());
  // The demo's waiting messages come once the console has loaded its columns.
  CNewsManager news(&logon.Sock());
  ASSERT_TRUE(news.LoadColumns());
  ASSERT_TRUE(queue.WaitFor(2, 30000));
  CClientMsgManager inbox(&logon.Sock());
  for (const PostedNotify& p : queue.Take()) {
    NETNOTIFY n{};
    n.code = p.reply->code;
    n.length = p.reply->length;
    n.data = p.reply->data;
    EXPECT_TRUE(inbox.OnServerNotify(&n));
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
  }
  ASSERT_EQ(inbox.Messages().size(), 2u);
  EXPECT_EQ(GbkFieldToUtf8(inbox.Messages()[0]->text), "老师，这台机器的耳机没有声音。");
  EXPECT_EQ(inbox.Messages()[0]->machineId, 1);

  const CLIENTMSG reply = CClientMsgManager::BuildReply(*inbox.Messages()[0], "admin", "马上来看");
  ASSERT_EQ(inbox.SendReply(reply), 0);
  // Sent without waiting: the simulator has it once it counts the request.
  std::string handled;
  for (int i = 0; i < 200 && (handled = sim.Result("count 0x220007")) != "1"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(handled, "1");
}

TEST(FormatDiskTest, DefaultPartitionAndCancel) {
  const auto partitions = FormatPartitions();
  ASSERT_EQ(partitions.size(), 23u);
  EXPECT_EQ(partitions.front(), "D");
  EXPECT_EQ(partitions.back(), "Z");

  std::vector<std::pair<DWORD, REMOTECOMMAND>> sent;
  auto send = [&sent](DWORD code, const REMOTECOMMAND& c) {
    sent.emplace_back(code, c);
    return TRUE;
  };
  const std::vector<std::int32_t> machines = {7, 8};
  std::vector<std::string> listed;
  // OK without touching the combo: its first entry.
  EXPECT_EQ(FormatTargets(
                {"PC107", "PC108"}, machines,
                [&](const std::vector<std::string>& names) { return listed = names, partitions.front(); }, send),
            2);
  EXPECT_EQ(listed, (std::vector<std::string>{"PC107", "PC108"}));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, 0x220006u);
  BYTE expected[40] = {7, 0, 0, 0, 0x00, 0x08, 0, 0, 'D'};
  EXPECT_EQ(std::memcmp(&sent[0].second, expected, 40), 0);

  sent.clear();
  EXPECT_EQ(FormatTargets(
                {"PC107"}, machines, [](const std::vector<std::string>&) { return std::string(); }, send),
            0);
  bool asked = false;
  EXPECT_EQ(FormatTargets(
                {}, machines,
                [&](const std::vector<std::string>&) {
                  asked = true;
                  return std::string("D");
                },
                send),
            0);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
