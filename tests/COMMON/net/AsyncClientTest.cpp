// The frame layer: frames split across reads and several in one read, connect
// failures, the peer's close, partial sends, against a scripted loopback peer.

#include "COMMON/net/AsyncClient.h"
#include "COMMON/net/NetRecords.h"
#include "tests/COMMON/net/LinkPeer.h"
#include "tests/support/ClosedPort.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace linktest;

namespace {

// Passes each callback on to CAsyncClient and records what happened. The records are guarded by
// m_lock, since the test thread reads them while callbacks may be running.
class RecordingClient : public CAsyncClient {
 public:
  struct Got {
    std::string bytes;
    int receiveCall;
  };
  // Stop has to run here: once this destructor is done, the mutex and the vector are destroyed and
  // a late callback would no longer reach these overrides.
  ~RecordingClient() override { Stop(); }

  // Refuses empty frames and those above 65536 bytes.
  BOOL CheckFrameLength(DWORD length) override { return length >= 1 && length <= 0x10000; }
  int OnReceive() override {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      // Counted before the base call, so frames delivered during that call carry its number. The
      // lock is released first because OnFrame takes it again and std::mutex isn't recursive.
      ++m_receives;
    }
    const int r = CAsyncClient::OnReceive();
    m_cv.notify_all();
    return r;
  }
  BOOL OnFrame(DWORD length, BYTE** data, DWORD* n) override {
    // The base call comes first because *data and *n are read after it. The bytes are copied, so
    // the record doesn't depend on the buffer afterwards.
    const BOOL ok = CAsyncClient::OnFrame(length, data, n);
    std::lock_guard<std::mutex> lock(m_lock);
    m_frames.push_back({std::string(reinterpret_cast<char*>(*data), *n), m_receives});
    return ok;
  }
  int OnClose() override {
    const int r = CAsyncClient::OnClose();
    {
      std::lock_guard<std::mutex> lock(m_lock);
      // Counted after the base call, so a test that sees the new count can rely on the base class
      // having finished its part.
      ++m_closes;
    }
    m_cv.notify_all();
    return r;
  }

  // pred takes the lock itself, so it is called without it.
  template <class Pred>
  bool WaitUntil(Pred pred, int ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      // A notification can fall between the check and this wait, and some conditions change
      // without one. The 10 ms limit makes sure that pred is checked again anyway.
      std::unique_lock<std::mutex> lock(m_lock);
      m_cv.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
  }
  std::vector<Got> Frames() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_frames;
  }
  int Receives() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_receives;
  }
  int Closes() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_closes;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_cv;
  std::vector<Got> m_frames;
  int m_receives = 0;
  int m_closes = 0;
};

// The length prefix counts only the body: "first" becomes 5, 0, 0, 0 and five letters, nine bytes
// in all.
std::string Frame(const std::string& body) {
  return Le32(static_cast<std::uint32_t>(body.size())) + body;
}

class AsyncClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.Start("127.0.0.1", peer.port()));
    ASSERT_TRUE(client.Connect(5));
    ASSERT_TRUE(peer.Accept());
  }
  // Declared before client and therefore destroyed after it, so the client stops while the peer
  // still exists.
  LinkPeer peer;
  RecordingClient client;
};

TEST_F(AsyncClientTest, FrameSplitAcrossReadsIsDeliveredOnceAfterTheRest) {
  const std::string body = "a frame body of some length";
  // 1 and 3 cut inside the four-byte length, 4 cuts right behind it, and 10 leaves six bytes of
  // the body in the first part.
  for (std::size_t cut : {1u, 3u, 4u, 10u}) {
    SCOPED_TRACE(cut);
    const std::string frame = Frame(body);
    const int before = client.Receives();
    const std::size_t framesBefore = client.Frames().size();
    ASSERT_TRUE(peer.Send(frame.substr(0, cut)));
    // Without this wait both parts could arrive in one read and the split wouldn't be exercised.
    ASSERT_TRUE(client.WaitUntil([&] { return client.Receives() > before; }));
    EXPECT_EQ(client.Frames().size(), framesBefore);
    ASSERT_TRUE(peer.Send(frame.substr(cut)));
    ASSERT_TRUE(client.WaitUntil([&] { return client.Frames().size() == framesBefore + 1; }));
    EXPECT_EQ(client.Frames().back().bytes, body);
  }
}

TEST_F(AsyncClientTest, SeveralFramesInOneReadAreDeliveredInOrderInOneCall) {
  ASSERT_TRUE(peer.Send(Frame("first") + Frame("second frame") + Frame(std::string(3000, 'x'))));
  ASSERT_TRUE(client.WaitUntil([&] { return client.Frames().size() == 3; }));
  const auto frames = client.Frames();
  EXPECT_EQ(frames[0].bytes, "first");
  EXPECT_EQ(frames[1].bytes, "second frame");
  EXPECT_EQ(frames[2].bytes, std::string(3000, 'x'));
  // Equal call numbers show that one OnReceive delivered all the frames, not just the first.
  EXPECT_EQ(frames[0].receiveCall, frames[2].receiveCall);
}

TEST_F(AsyncClientTest, PeerCloseIsReportedOnce) {
  ASSERT_TRUE(client.WaitUntil([&] { return client.IsConnected(); }));
  peer.CloseConnection();
  ASSERT_TRUE(client.WaitUntil([&] { return client.Closes() == 1; }));
  EXPECT_FALSE(client.IsConnected());
  // A closed socket stays readable; polling it again would report the close again.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(client.Closes(), 1);
  client.Stop();
  EXPECT_EQ(client.Closes(), 2);  // the stop's own Disconnect
}

TEST_F(AsyncClientTest, PartialSendsContinueWithTheRest) {
  // A small send buffer can't take the payload of over 2 MiB at once, so the send has to continue
  // in pieces while the reader thread drains the other end.
  const int small = 4096;
  setsockopt(client.GetSocket(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  const std::string payload = Pattern(2 * 1024 * 1024 + 17);
  std::string received;
  std::thread reader([&] { peer.ReadBytes(payload.size() + 4, &received, 30000); });
  int sent = 0;
  // A failure here must not end the test, as destroying the thread before its join would terminate
  // the process.
  EXPECT_TRUE(
      client.SendRaw(reinterpret_cast<const BYTE*>(payload.data()), static_cast<DWORD>(payload.size()), &sent, 0));
  reader.join();
  // sent includes the four length bytes: 2097169 + 4 = 2097173.
  EXPECT_EQ(sent, static_cast<int>(payload.size() + 4));
  ASSERT_EQ(received.size(), payload.size() + 4);
  EXPECT_EQ(GetLe32(received, 0), payload.size());
  EXPECT_TRUE(received.substr(4) == payload);
}

TEST_F(AsyncClientTest, SendAfterThePeerResetFails) {
  // Lingering switched on with zero seconds makes the close drop the connection with a reset in
  // place of the normal shutdown.
  linger hard{1, 0};
  setsockopt(peer.connection(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  peer.CloseConnection();  // reset
  ASSERT_TRUE(client.WaitUntil([&] { return client.Closes() == 1; }));
  const BYTE byte = 1;
  // Starts at -1 so that the 0 expected below must come from the call.
  int sent = -1;
  EXPECT_FALSE(client.SendRaw(&byte, 1, &sent, 0));
  EXPECT_EQ(sent, 0);
  EXPECT_EQ(client.GetSocket(), INVALID_SOCKET);
}

TEST(AsyncClientConnect, UnknownHostFailsWithInvalidArgument) {
  RecordingClient client;
  // The .invalid domain is reserved and never resolves.
  ASSERT_TRUE(client.Start("no-such-host.invalid", 10403));
  EXPECT_FALSE(client.Connect(1));
  EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST(AsyncClientConnect, RefusedConnectionFailsWithRefusalNotTimeout) {
  RecordingClient client;
  ASSERT_TRUE(client.Start("127.0.0.1", ClosedPort()));
  EXPECT_FALSE(client.Connect(30));
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
  EXPECT_FALSE(client.IsConnected());
}

TEST(AsyncClientConnect, AddressOutsideLoopbackIsRefusedBeforeAnythingIsSent) {
  // The refusal expected below depends on the sandbox, so the test stops here if it isn't active.
  ASSERT_TRUE(RookSandboxActive());
  RecordingClient client;
  ASSERT_TRUE(client.Start("192.0.2.1", 10403));
  EXPECT_FALSE(client.Connect(1));
  EXPECT_EQ(WSAGetLastError(), WSAEACCES);
}

// A second Start fails while the first is in force. Of the two later stops only one reports a
// close, and it does so although no connection was made.
TEST(AsyncClientLife, StopIsSafeWithoutStartAndTwice) {
  RecordingClient idle;
  idle.Stop();
  idle.Stop();
  RecordingClient started;
  ASSERT_TRUE(started.Start("127.0.0.1", 1));
  EXPECT_FALSE(started.Start("127.0.0.1", 1));
  started.Stop();
  started.Stop();
  EXPECT_EQ(started.Closes(), 1);
}

}  // namespace
