// The request channel against the central-server simulator on loopback.
#include "COMMON/SockWorker.h"

#include "COMMON/KelError.h"
#include "COMMON/net/KelClient.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/NotifyQueue.h"
#include "tests/support/SimServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kEcho = 0x7E0001;
constexpr DWORD kStatus = 0x7E0002;  // data: int32 status + payload; the reply carries both back
constexpr DWORD kKeepAlive = 0x500000;

int Count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1))
    ++n;
  return n;
}

class SockWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    TraceInit("SockTest", TRACE_FILE | TRACE_POSITION | TRACE_SHORTNAME | TRACE_CRLF, nullptr, m_dir.path().c_str());
  }
  void TearDown() override { TraceExit(); }

  std::string TraceText() const {
    std::string all;
    for (const std::string& name : ListTraceFiles())
      all += ReadFileBytes(name);
    return all;
  }
  std::vector<std::string> ListTraceFiles() const {
    // One day file; its date is today's.
    std::vector<std::string> out;
    std::time_t now = std::time(nullptr);
    for (int back = 0; back < 2; ++back) {
      std::time_t t = now - back * 86400;
      std::tm tm{};
      localtime_r(&t, &tm);
      char name[64];
      std::snprintf(name, sizeof(name), "SockTest%04d%02d%02d.txt", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
      out.push_back(m_dir.file(name));
    }
    return out;
  }

  BOOL ConnectSim(CSockWorker& w, int retries = 1) {
    return w.Connect("127.0.0.1", m_sim.port(), nullptr, 0, retries, 5);
  }
  int RequestCount(DWORD code) { return std::stoi(m_sim.Result("count " + std::to_string(code))); }

  TempDir m_dir;
  SimServerProcess m_sim;
};

}  // namespace

TEST_F(SockWorkerTest, UnconnectedChannelFailsWithoutTrace) {
  CSockWorker w;
  EXPECT_FALSE(w.IsConnected());
  EXPECT_EQ(w.GetSocket(), 0);
  EXPECT_FALSE(w.SendRequest(kEcho, "x", 1, 0, 1, 1, 60000, FALSE));

  EXPECT_FALSE(w.Connect("127.0.0.1", ClosedPort(), nullptr, 0, 1, 5));
  EXPECT_FALSE(w.IsConnected());
  EXPECT_FALSE(w.SendRequest(kEcho, "x", 1, 0, 1, 1, 60000, FALSE));

  ASSERT_TRUE(ConnectSim(w));
  EXPECT_EQ(w.Close(), TRUE);
  EXPECT_FALSE(w.SendRequest(kEcho, "x", 1, 0, 1, 1, 60000, FALSE));
  EXPECT_EQ(TraceText().find("send data failed"), std::string::npos);
  EXPECT_EQ(RequestCount(kEcho), 0);
}

TEST_F(SockWorkerTest, RequestAndReply) {
  CSockWorker w;
  ASSERT_TRUE(ConnectSim(w));
  EXPECT_TRUE(w.IsConnected());
  EXPECT_NE(w.GetSocket(), 0);
  ASSERT_TRUE(w.SendRequest(kEcho, "hello", 5, 0, 1, 1, 60000, FALSE));
  const NETREPLY& r = w.GetReply();
  EXPECT_EQ(r.code, 0);
  ASSERT_EQ(r.length, 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data), 5), "hello");

  // A second reply replaces the first without leaving its data behind.
  std::string big(3000, 'z');  // two pieces
  ASSERT_TRUE(w.SendRequest(kEcho, big.data(), static_cast<DWORD>(big.size()), 0, 1, 1, 60000, FALSE));
  EXPECT_EQ(w.GetReply().length, 3000u);
  w.ReleaseReply();
  EXPECT_EQ(w.GetReply().data, nullptr);
}

TEST_F(SockWorkerTest, SendOnlyRequestLeavesTheLastReply) {
  CSockWorker w;
  ASSERT_TRUE(ConnectSim(w));
  ASSERT_TRUE(w.SendRequest(kEcho, "abc", 3, 0, 1, 1, 60000, FALSE));
  const BYTE* data = w.GetReply().data;
  // The keep-alive as the console sends it (no reply, acknowledged), with more
  // time for the acknowledgement than the console's 1000 ms on a loaded machine.
  ASSERT_TRUE(w.SendRequest(kKeepAlive, nullptr, 0, 0, 1, 0, 10000, TRUE));
  EXPECT_EQ(w.GetReply().data, data);
  EXPECT_EQ(w.GetReply().length, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.GetReply().data), 3), "abc");
  // The simulator may count it just after acknowledging it.
  std::string counted = m_sim.Result("keepalives last");
  for (int i = 0; i < 100 && counted != "1"; ++i) {
    Sleep(50);
    counted = m_sim.Result("keepalives last");
  }
  EXPECT_EQ(counted, "1");
}

TEST_F(SockWorkerTest, RetryCountAndSendDataFailed) {
  CSockWorker w;
  ASSERT_TRUE(ConnectSim(w, 3));
  // Two tries go unanswered; the third is answered.
  ASSERT_EQ(m_sim.Command("fault no_reply 2"), "ok");
  EXPECT_TRUE(w.SendRequest(kEcho, "r", 1, 0, 1, 1, 300, FALSE));
  EXPECT_EQ(RequestCount(kEcho), 3);
  EXPECT_EQ(TraceText().find("send data failed"), std::string::npos);
  w.ReleaseReply();

  // Every try unanswered: one trace line after the last, the transport's code kept.
  ASSERT_EQ(m_sim.Command("fault no_reply 3"), "ok");
  SetLastError(0);
  EXPECT_FALSE(w.SendRequest(kEcho, "r", 1, 0, 1, 1, 300, FALSE));
  EXPECT_EQ(GetLastError(), NETERR_TIMEOUT);
  EXPECT_EQ(RequestCount(kEcho), 6);
  std::string trace = TraceText();
  EXPECT_EQ(Count(trace, "send data failed"), 1) << trace;
  EXPECT_NE(trace.find("SockWorker.cpp"), std::string::npos) << trace;

  // With the console's retry count 1 a failed send is not repeated.
  CSockWorker once;
  ASSERT_TRUE(ConnectSim(once, 1));
  ASSERT_EQ(m_sim.Command("fault no_reply 1"), "ok");
  EXPECT_FALSE(once.SendRequest(kEcho, "r", 1, 0, 1, 1, 300, FALSE));
  EXPECT_EQ(RequestCount(kEcho), 7);
  EXPECT_EQ(Count(TraceText(), "send data failed"), 2);

  // A retry count below 1 still tries once.
  CSockWorker none;
  ASSERT_TRUE(ConnectSim(none, 0));
  EXPECT_TRUE(none.SendRequest(kEcho, "r", 1, 0, 1, 1, 60000, FALSE));
  EXPECT_EQ(RequestCount(kEcho), 8);
}

TEST_F(SockWorkerTest, ListReplyCheckedByRowSize) {
  CSockWorker w;
  ASSERT_TRUE(ConnectSim(w));
  struct Row {
    std::int32_t id;
    char name[12];
  };
  static_assert(sizeof(Row) == 16);
  auto request = [&](std::int32_t count, std::size_t payload) {
    std::vector<BYTE> data(4 + payload, 0x41);
    std::memcpy(data.data(), &count, 4);
    EXPECT_TRUE(w.SendRequest(kStatus, data.data(), static_cast<DWORD>(data.size()), 0, 1, 1, 60000, FALSE));
    EXPECT_EQ(w.GetReply().code, count);
    EXPECT_EQ(w.GetReply().length, payload);
  };
  request(3, 48);
  EXPECT_TRUE(IsValidListReply<Row>(w.GetReply()));
  w.ReleaseReply();
  request(3, 47);  // one byte short of three rows: refused
  EXPECT_FALSE(IsValidListReply<Row>(w.GetReply()));
  w.ReleaseReply();
  request(3, 64);
  EXPECT_FALSE(IsValidListReply<Row>(w.GetReply()));
  w.ReleaseReply();
  request(0, 0);
  EXPECT_TRUE(IsValidListReply<Row>(w.GetReply()));
  w.ReleaseReply();
}

TEST(ListReplyTest, Cases) {
  static BYTE rows[64];
  struct Case {
    const char* name;
    NETREPLY reply;
    std::size_t rowSize;
    BOOL valid;
  };
  const Case cases[] = {
      {"3 rows", {0, 3, 48, rows}, 16, TRUE},
      {"no rows", {0, 0, 0, nullptr}, 16, TRUE},
      {"length short", {0, 3, 47, rows}, 16, FALSE},
      {"length long", {0, 3, 49, rows}, 16, FALSE},
      {"data without rows", {0, 0, 16, rows}, 16, FALSE},
      {"negative count", {0, -1, 0, nullptr}, 16, FALSE},
      {"row size 0", {0, 0, 0, nullptr}, 0, FALSE},
      {"null data", {0, 1, 16, nullptr}, 16, FALSE},
      // 0x40000000 x 4 wraps to 0 in 32 bits; it is no empty list.
      {"count x size past 4 GiB", {0, 0x40000000, 0, nullptr}, 4, FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidListReply(c.reply, c.rowSize), c.valid) << c.name;
}

TEST_F(SockWorkerTest, ConnectWaitIsBoundedAndNoThreadIsKilled) {
  // No hello: the worker's own connect gives up at its deadline, capped to the
  // bound even when the caller asks for more.
  CSockWorker w;
  w.SetConnectBoundForTest(1000);
  ASSERT_EQ(m_sim.Command("fault no_hello 1"), "ok");
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(w.Connect("127.0.0.1", m_sim.port(), nullptr, 0, 1, 30));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(10));  // not the 30 s asked for
  EXPECT_FALSE(w.SendRequest(kEcho, "x", 1, 0, 1, 1, 1000, FALSE));

  // A worker that outlasts the wait is left to end by itself: the caller goes on
  // at once, the worker closes the link it made when its own deadline passes.
  CSockWorker slow;
  slow.SetConnectBoundForTest(200, 3);
  ASSERT_EQ(m_sim.Command("fault no_hello 1"), "ok");
  EXPECT_FALSE(slow.Connect("127.0.0.1", m_sim.port(), nullptr, 0, 1, 5));
  EXPECT_FALSE(slow.IsConnected());
  EXPECT_EQ(m_sim.Command("wait_closed last 10000"), "ok");

  // The channel connects normally afterwards.
  slow.SetConnectBoundForTest(CSockWorker::kConnectBoundMs);
  ASSERT_TRUE(ConnectSim(slow));
  EXPECT_TRUE(slow.SendRequest(kEcho, "y", 1, 0, 1, 1, 60000, FALSE));
}

TEST_F(SockWorkerTest, NotifyWindowGetsPushesAndTheClose) {
  NotifyQueue queue;
  CSockWorker w;
  ASSERT_TRUE(ConnectSim(w));
  w.SetNotifyWindow(NotifyQueue::Window());
  ASSERT_EQ(m_sim.Result("push last 0x22000A data=01020304"), "1");
  ASSERT_TRUE(queue.WaitFor(1));
  // A new Connect closes the old link first: its loss is posted once.
  ASSERT_TRUE(ConnectSim(w));
  ASSERT_TRUE(queue.WaitFor(2));
  std::vector<PostedNotify> posted = queue.Take();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].message, WM_NETNOTIFY);
  EXPECT_EQ(posted[0].reply->code, 0x22000A);
  ASSERT_EQ(posted[0].reply->length, 4u);
  EXPECT_EQ(posted[0].reply->data[3], 4);
  EXPECT_EQ(posted[1].reply->code, NETEVENT_CLOSED);
  for (const PostedNotify& p : posted)
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
  EXPECT_TRUE(w.SendRequest(kEcho, "z", 1, 0, 1, 1, 60000, FALSE));
}

TEST_F(SockWorkerTest, FailedCodecReplyIsTracedAsAnError) {
  // The road of a failed request of the tagged-record families: a nonzero status
  // whose data is a packed error record.
  CKelStruct<KelCommError> e;
  e.fields[KelCommError::kCode].SetValue(0x1000008);
  e.fields[KelCommError::kMessage].SetTextUtf8("站点名称已存在");
  e.fields[KelCommError::kLine].SetValue(311);
  e.fields[KelCommError::kFile].SetText("Station.cpp");
  e.fields[KelCommError::kModule].SetText("StaSvr");
  std::vector<BYTE> packed;
  e.PackNew(packed);
  std::vector<BYTE> data(4);
  std::int32_t status = 0x1000008;
  std::memcpy(data.data(), &status, 4);
  data.insert(data.end(), packed.begin(), packed.end());

  CSockWorker w;
  ASSERT_TRUE(ConnectSim(w));
  ASSERT_TRUE(w.SendRequest(kStatus, data.data(), static_cast<DWORD>(data.size()), 0, 1, 1, 60000, FALSE));
  ASSERT_EQ(w.GetReply().code, 0x1000008);
  char text[256];
  ASSERT_EQ(ParseErrorReply(w.GetReply().length, w.GetReply().data, text, sizeof(text)), 1);
  w.ReleaseReply();
  EXPECT_STREQ(text, "站点名称已存在");
  EXPECT_NE(TraceText().find("错误Station.cpp[311]StaSvr-站点名称已存在"), std::string::npos);
}
