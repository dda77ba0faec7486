// Exact bytes of the link against a scripted peer, and the races of the join and
// of the notify posting, made deterministic with seams.

#include "COMMON/net/Connection.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"
#include "tests/COMMON/net/LinkPeer.h"
#include "tests/support/NotifyQueue.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

using namespace linktest;

namespace {

std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

void FreePosted(std::vector<PostedNotify>& posted) {
  for (auto& p : posted)
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
  posted.clear();
}

// A connection to a scripted peer that has greeted it.
class ScriptedLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::thread greeter([&] {
      ASSERT_TRUE(peer.Accept());
      ASSERT_TRUE(peer.SendHello());
    });
    ASSERT_TRUE(link.Connect("127.0.0.1", peer.port(), nullptr, 0, 5));
    greeter.join();
    link.SetNotify(NotifyQueue::Window(), 0);
  }
  void TearDown() override {
    link.Close();
    auto rest = queue.Take();
    FreePosted(rest);
  }
  NotifyQueue queue;
  LinkPeer peer;
  CKelConnect link{nullptr, 0, 0, 0, 3, 300};
};

TEST_F(ScriptedLinkTest, RequestBytesAreTheDocumentedOnes) {
  auto pending = std::async(std::launch::async, [&] {
    NETLINKHEADER header{0, 0, 1};
    std::string data = "ABCDE";
    NETREPLY message{0, 0x290001, 5, reinterpret_cast<BYTE*>(data.data())};
    NETREPLY reply{};
    const BOOL ok = link.SendRequest(&header, &message, &reply, 5000, NETFRAME_REQUEST, FALSE);
    std::string got = reply.data ? std::string(reinterpret_cast<char*>(reply.data), reply.length) : "";
    FreeReply(&reply);
    return std::make_pair(ok, got);
  });
  std::string bytes;
  ASSERT_TRUE(peer.ReadBytes(77, &bytes));
  EXPECT_EQ(bytes, FromHex("49000000 01000000 01000000 01000000 01000000 01000000 00000000 01000000 29000000"
                           "00000000 1d000000 1d000000 00000000 11000000 11000000 00000000 01002900 05000000 "
                           "4142434445"));
  ASSERT_TRUE(peer.Send(DataFrame(2, 2, 1, 1, 1, 0, 0, PackStored(0, 0, "OK"))));
  const auto [ok, got] = pending.get();
  EXPECT_TRUE(ok);
  EXPECT_EQ(got, "OK");
}

TEST_F(ScriptedLinkTest, FramesAreAcknowledgedOnlyWhenAskedAndCopiesAgain) {
  const std::string push = DataFrame(1, 5, 1, 1, 1, 1, 0, PackStored(0, 0x220001, "x"));
  ASSERT_TRUE(peer.Send(push));
  std::string ack;
  ASSERT_TRUE(peer.ReadBytes(12, &ack));
  EXPECT_EQ(ack, FromHex("08000000 03000000 05000000"));
  // Our acknowledgement was lost, as far as the peer knows: it resends the frame.
  ASSERT_TRUE(peer.Send(push));
  ASSERT_TRUE(peer.ReadBytes(12, &ack, 2000));
  EXPECT_EQ(ack, FromHex("08000000 03000000 05000000"));
  ASSERT_TRUE(peer.Send(DataFrame(1, 6, 2, 1, 1, 0, 0, PackStored(0, 0x220002, "y"))));
  ASSERT_TRUE(queue.WaitFor(2));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 2u);  // the copy was not delivered again
  EXPECT_EQ(posted[0].reply->code, 0x220001);
  EXPECT_EQ(posted[1].reply->code, 0x220002);
  FreePosted(posted);
  std::string nothing;
  EXPECT_FALSE(peer.ReadBytes(1, &nothing, 200));  // no acknowledgement of the last frame
}

TEST_F(ScriptedLinkTest, PieceOutOfOrderDropsTheMessage) {
  const std::string packed = PackStored(0, 0x220003, Pattern(3000));
  ASSERT_TRUE(peer.Send(DataFrame(1, 10, 7, 2, 1, 0, 0, packed.substr(2048))));  // piece 2 without piece 1
  ASSERT_TRUE(peer.Send(DataFrame(1, 11, 8, 1, 0, 0, 0, packed.substr(0, 2048)) +
                        DataFrame(1, 12, 8, 2, 1, 0, 0, packed.substr(2048))));
  ASSERT_TRUE(queue.WaitFor(1));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].link->requestId, 8);
  EXPECT_EQ(posted[0].reply->length, 3000u);
  FreePosted(posted);
}

// A reply the sender awaits is joined straight into its data block; these cuts
// and lengths must give what the ordinary join and unpack give.
struct ReplyCut {
  const char* name;
  std::vector<std::size_t> pieces;  // sizes of the first pieces the peer sends; then full ones
  std::int64_t claimDelta;          // added to the data length the header claims
  bool ok;
};

class ScriptedReply : public ScriptedLinkTest, public ::testing::WithParamInterface<ReplyCut> {};

TEST_P(ScriptedReply, IsDeliveredAsTheOrdinaryJoinWouldDeliverIt) {
  const ReplyCut cut = GetParam();
  const std::string data = Pattern(6000);
  std::string packed = PackStored(0, 7, data);
  const std::uint32_t claimed = static_cast<std::uint32_t>(static_cast<std::int64_t>(data.size()) + cut.claimDelta);
  // Adjust the three lengths of a stored message to the claim, keeping them consistent.
  auto put = [&](std::size_t at, std::uint32_t v) { packed.replace(at, 4, Le32(v)); };
  put(4, claimed + 24);
  put(8, claimed + 24);
  put(16, claimed + 12);
  put(20, claimed + 12);
  put(32, claimed);
  auto pending = std::async(std::launch::async, [&] {
    NETLINKHEADER header{0, 0, 1};
    NETREPLY message{0, kEcho, 0, nullptr};
    NETREPLY reply{};
    const BOOL ok = link.SendRequest(&header, &message, &reply, 5000, NETFRAME_REQUEST, FALSE);
    const DWORD error = GetLastError();
    std::string got = reply.data ? std::string(reinterpret_cast<char*>(reply.data), reply.length) : "";
    FreeReply(&reply);
    return std::make_tuple(ok, error, got);
  });
  Frame request;
  ASSERT_TRUE(peer.ReadFrame(&request));
  std::string frames;
  std::size_t offset = 0;
  std::int32_t seq = 2, piece = 1;
  for (std::size_t i = 0; offset < packed.size(); ++i) {
    const std::size_t n = std::min<std::size_t>(i < cut.pieces.size() ? cut.pieces[i] : 2048, packed.size() - offset);
    const bool last = offset + n >= packed.size();
    frames += DataFrame(2, seq++, request.requestId, piece++, last, 0, 0, packed.substr(offset, n));
    offset += n;
  }
  ASSERT_TRUE(peer.Send(frames));
  const auto [ok, error, got] = pending.get();
  EXPECT_EQ(ok, cut.ok ? TRUE : FALSE) << cut.name;
  if (cut.ok)
    EXPECT_TRUE(got == data.substr(0, std::min<std::size_t>(data.size(), claimed))) << cut.name;
  else
    EXPECT_EQ(error, NETERR_PACK_FAILED) << cut.name;
}

INSTANTIATE_TEST_SUITE_P(Cuts, ScriptedReply,
                         ::testing::Values(ReplyCut{"full pieces", {2048, 2048}, 0, true},
                                           ReplyCut{"short first piece", {1000}, 0, true},
                                           ReplyCut{"short middle piece", {2048, 100}, 0, true},
                                           ReplyCut{"headers split over two pieces", {20}, 0, true},
                                           ReplyCut{"claims more than it brings", {2048, 2048}, 500, false},
                                           ReplyCut{"brings more than it claims", {2048, 2048}, -500, true}));

TEST_F(ScriptedLinkTest, JoinedReplyTakenWholeHasTheBytesThatCame) {
  const std::string packed = PackStored(0, 0, Pattern(5000));
  CBuffer pieces;
  {
    CBuffer message;
    const std::string request = PackStored(0, kEcho, "x").substr(24);  // the message itself
    message.Write(request.data(), static_cast<DWORD>(request.size()));
    CPackager().Process(&message, PACK_DIRECTION_PACK);
    SplitPieces(&message, &pieces);
  }
  int timedOut = 0, tries = 0;
  auto sending = std::async(std::launch::async, [&] {
    return link.GetClient()->SendChunked(&pieces, NETFRAME_REQUEST, 0, &timedOut, &tries, 5000, TRUE, FALSE);
  });
  Frame request;
  ASSERT_TRUE(peer.ReadFrame(&request));
  std::string run;
  std::string frames;
  for (std::size_t offset = 0, piece = 1; offset < packed.size(); offset += 2048, ++piece) {
    const std::string part = packed.substr(offset, 2048);
    run += Le32(static_cast<std::uint32_t>(part.size())) + part;
    frames += DataFrame(2, static_cast<std::int32_t>(10 + piece), request.requestId, static_cast<std::int32_t>(piece),
                        offset + 2048 >= packed.size(), 0, 0, part);
  }
  ASSERT_TRUE(peer.Send(frames));
  ASSERT_TRUE(sending.get());
  BYTE* raw = nullptr;
  DWORD length = 0;
  ASSERT_TRUE(link.GetClient()->GetReply(&raw, &length, nullptr));
  const std::string joined(reinterpret_cast<char*>(raw), length);
  delete[] raw;
  const std::string linkHeader = Le32(static_cast<std::uint32_t>(link.GetSocket())) +
                                 Le32(static_cast<std::uint32_t>(request.requestId)) + Le32(0);
  EXPECT_TRUE(joined == linkHeader + run);
}

// Holds the receive thread just before it appends a piece of a reply to the
// reply buffer (compressed replies are joined there piece by piece).
class HoldingClient : public CKelClient {
 public:
  HoldingClient() : CKelClient(nullptr, 0, 0, PACK_METHOD_ON, 3, 300) {}
  ~HoldingClient() override { Stop(); }
  BOOL AppendChunk(const BYTE* data, DWORD length, CBuffer* buffer) override {
    if (buffer == ReplyBuffer() && m_hold.exchange(false)) {
      std::unique_lock<std::mutex> lock(m_lock);
      m_reached = true;
      m_cv.notify_all();
      m_cv.wait(lock, [&] { return m_released; });
    }
    return CKelClient::AppendChunk(data, length, buffer);
  }
  void Arm() { m_hold = true; }
  bool WaitReached() {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_reached; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_released = true;
    m_cv.notify_all();
  }

 private:
  std::atomic<bool> m_hold{false};
  std::mutex m_lock;
  std::condition_variable m_cv;
  bool m_reached = false;
  bool m_released = false;
};

CBuffer* PiecesOf(std::int32_t code, const std::string& data, CBuffer* pieces, DWORD compression = 0) {
  CBuffer message;
  BYTE header[12];
  WriteLe32(header, 0);
  WriteLe32(header + 4, static_cast<std::uint32_t>(code));
  WriteLe32(header + 8, static_cast<std::uint32_t>(data.size()));
  message.Write(header, sizeof header);
  message.Write(data.data(), static_cast<DWORD>(data.size()));
  CPackager packager(nullptr, 0, 0, compression);
  packager.Process(&message, PACK_DIRECTION_PACK);
  SplitPieces(&message, pieces);
  return pieces;
}

// A reply that is joined just as its sender gives up is nobody's: it must not
// keep the buffer, or the next reply waits for ever and the link is dead.
TEST(LinkJoin, ReplyCompletedAsItsSenderGaveUpDoesNotBlockTheNextReply) {
  SimServerProcess sim;
  ASSERT_TRUE(sim.ok()) << sim.error();
  HoldingClient client;
  ASSERT_TRUE(client.Open("127.0.0.1", sim.port(), nullptr, 0));
  ASSERT_TRUE(client.Connect(5));
  client.Arm();
  // Compressible, so that the simulator compresses its replies too.
  std::string firstText, secondText;
  for (int i = 0; i < 40; ++i) {
    firstText += "first reply text ";
    secondText += "second reply text ";
  }
  CBuffer first;
  int timedOut = 0, tries = 0;
  auto sending = std::async(std::launch::async, [&] {
    return client.SendChunked(PiecesOf(kEcho, firstText, &first, PACK_METHOD_ON), NETFRAME_REQUEST, 0, &timedOut,
                              &tries, 300, TRUE, FALSE);
  });
  ASSERT_TRUE(client.WaitReached());
  EXPECT_FALSE(sending.get());  // the sender gave up while the reply was being joined
  EXPECT_EQ(timedOut, 1);
  client.Release();

  CBuffer second;
  ASSERT_TRUE(client.SendChunked(PiecesOf(kEcho, secondText, &second, PACK_METHOD_ON), NETFRAME_REQUEST, 0, &timedOut,
                                 &tries, 5000, TRUE, FALSE));
  BYTE* raw = nullptr;
  DWORD length = 0;
  ASSERT_TRUE(client.GetReply(&raw, &length, nullptr));
  NETLINKHEADER* link = nullptr;
  NETREPLY* reply = nullptr;
  ASSERT_EQ(ReadLe32(raw + 12 + 4 + 12), PACK_METHOD_ON);  // the reply came compressed
  ASSERT_TRUE(UnpackMessage(raw, static_cast<int>(length), &link, &reply, nullptr, 0, 0, PACK_METHOD_ON));
  delete[] raw;
  EXPECT_EQ(link->requestId, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reply->data), reply->length), secondText);
  FreeNetNotify(reinterpret_cast<WPARAM>(link), reinterpret_cast<LPARAM>(reply));
}

// A connection whose callers can be held between their send and their receive,
// over a client that tells when the receive thread waits for a held reply.
class PausingConnect : public CConnection {
 public:
  class Client : public CKelClient {
   public:
    Client() : CKelClient(nullptr, 0, 0, 0, 3, 300) {}
    ~Client() override { Stop(); }
    std::function<void()> onHeldWait;

   protected:
    void OnHeldMessageWait(CBuffer* buffer) override {
      if (buffer == ReplyBuffer() && onHeldWait)
        onHeldWait();
    }
  };

  BOOL Connect(int port) { return m_client.Open("127.0.0.1", port, nullptr, 0) && m_client.Connect(5); }
  BOOL Receive(BYTE** outData, DWORD* outLength) override { return m_client.GetReply(outData, outLength, nullptr); }
  BOOL ReceiveStored(NETREPLY* out) override {
    if (beforeReceive)
      beforeReceive();
    return m_client.TakeStoredReply(out);
  }
  BOOL Send(CBuffer* pieces, int kind, int requestId, int* outTimedOut, int* outTries, DWORD replyTimeoutMs,
            BOOL replyWanted, BOOL ackWanted) override {
    return m_client.SendChunked(pieces, kind, requestId, outTimedOut, outTries, replyTimeoutMs, replyWanted, ackWanted);
  }

  Client m_client;
  std::function<void()> beforeReceive;  // on the caller's thread, between send and receive
};

// One thread on its way from its send to its receive must still find its reply
// when another thread sends on the same connection in between.
TEST(LinkTwoCallers, ReplyArrivedForOneCallerSurvivesTheNextCallersRequest) {
  LinkPeer peer;
  PausingConnect link;
  std::thread greeter([&] {
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.SendHello());
  });
  ASSERT_TRUE(link.Connect(peer.port()));
  greeter.join();

  std::mutex lock;
  std::condition_variable cv;
  bool paused = false, released = false;
  auto release = [&] {
    std::lock_guard<std::mutex> guard(lock);
    released = true;
    cv.notify_all();
  };
  static thread_local bool pauseHere = false;
  link.beforeReceive = [&] {
    if (!pauseHere)
      return;
    std::unique_lock<std::mutex> guard(lock);
    paused = true;
    cv.notify_all();
    cv.wait(guard, [&] { return released; });
  };
  // Held until the receive thread waits for the first reply to be taken, or until
  // the second caller is done without it.
  link.m_client.onHeldWait = release;

  auto call = [&](std::string data) {
    NETLINKHEADER header{0, 0, 1};
    NETREPLY message{0, kEcho, static_cast<DWORD>(data.size()), reinterpret_cast<BYTE*>(data.data())};
    NETREPLY reply{};
    const BOOL ok = link.SendRequest(&header, &message, &reply, 5000, NETFRAME_REQUEST, FALSE);
    const DWORD error = ok ? 0 : GetLastError();
    std::string got = reply.data ? std::string(reinterpret_cast<char*>(reply.data), reply.length) : "";
    FreeReply(&reply);
    return std::make_tuple(ok, error, got);
  };
  auto first = std::async(std::launch::async, [&] {
    pauseHere = true;
    return call("first");
  });
  Frame request;
  ASSERT_TRUE(peer.ReadFrame(&request));
  ASSERT_EQ(request.requestId, 1);
  ASSERT_TRUE(peer.Send(DataFrame(2, 1, 1, 1, 1, 0, 0, PackStored(0, 0, "reply to first"))));
  {
    std::unique_lock<std::mutex> guard(lock);
    ASSERT_TRUE(cv.wait_for(guard, std::chrono::seconds(10), [&] { return paused; }));
  }

  auto second = std::async(std::launch::async, [&] {
    auto result = call("second");
    release();
    return result;
  });
  ASSERT_TRUE(peer.ReadFrame(&request));
  ASSERT_EQ(request.requestId, 2);
  ASSERT_TRUE(peer.Send(DataFrame(2, 2, 2, 1, 1, 0, 0, PackStored(0, 0, "reply to second"))));

  const auto [firstOk, firstError, firstGot] = first.get();
  const auto [secondOk, secondError, secondGot] = second.get();
  EXPECT_TRUE(firstOk) << std::hex << firstError;
  EXPECT_EQ(firstGot, "reply to first");
  EXPECT_TRUE(secondOk) << std::hex << secondError;
  EXPECT_EQ(secondGot, "reply to second");
}

// The other side of the rule above: a caller that was woken for its reply and
// sends again without taking it has left that reply, which must not hold up the
// reply of its new request.
TEST(LinkTwoCallers, ReplyLeftByItsCallerGivesWayToThatCallersNextReply) {
  LinkPeer peer;
  PausingConnect link;
  std::thread greeter([&] {
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.SendHello());
  });
  ASSERT_TRUE(link.Connect(peer.port()));
  greeter.join();
  // The peer answers each request; both are sent from this one thread.
  std::thread answering([&] {
    for (std::int32_t id = 1; id <= 2; ++id) {
      Frame request;
      ASSERT_TRUE(peer.ReadFrame(&request));
      ASSERT_EQ(request.requestId, id);
      ASSERT_TRUE(peer.Send(DataFrame(2, id, id, 1, 1, 0, 0, PackStored(0, 0, "reply " + std::to_string(id)))));
    }
  });
  int timedOut = 0, tries = 0;
  CBuffer first, second;
  EXPECT_TRUE(link.m_client.SendChunked(PiecesOf(kEcho, "x", &first), NETFRAME_REQUEST, 0, &timedOut, &tries, 5000,
                                        TRUE, FALSE));
  EXPECT_TRUE(link.m_client.SendChunked(PiecesOf(kEcho, "y", &second), NETFRAME_REQUEST, 0, &timedOut, &tries, 5000,
                                        TRUE, FALSE));
  answering.join();
  NETREPLY reply{};
  ASSERT_TRUE(link.m_client.TakeStoredReply(&reply));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reply.data), reply.length), "reply 2");
  FreeReply(&reply);
}

// With a window and a thread to notify, each gets records of its own; records
// refused by the window are freed and never posted again.
TEST(LinkNotify, RefusedWindowPostDoesNotHandFreedRecordsToTheThread) {
  SimServerProcess sim;
  ASSERT_TRUE(sim.ok()) << sim.error();
  NotifyQueue queue;
  queue.SetRefuse(true);

  std::promise<DWORD> threadId;
  std::mutex lock;
  std::condition_variable cv;
  std::vector<PostedNotify> received;
  std::thread receiver([&] {
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // owns a queue from here
    threadId.set_value(GetCurrentThreadId());
    while (GetMessage(&msg, nullptr, 0, 0)) {
      std::lock_guard<std::mutex> guard(lock);
      received.push_back(
          {msg.message, reinterpret_cast<NETLINKHEADER*>(msg.wParam), reinterpret_cast<NETREPLY*>(msg.lParam)});
      cv.notify_all();
    }
  });
  const DWORD tid = threadId.get_future().get();
  {
    CKelConnect link(nullptr, 0, 0, 0, 3, 300);
    ASSERT_TRUE(link.Connect("127.0.0.1", sim.port(), NotifyQueue::Window(), tid, 5));
    ASSERT_EQ(sim.Result("push last 0x220001 data=a1b2c3"), "1");
    std::unique_lock<std::mutex> guard(lock);
    ASSERT_TRUE(cv.wait_for(guard, std::chrono::seconds(10), [&] { return !received.empty(); }));
    const PostedNotify got = received[0];
    guard.unlock();
    EXPECT_EQ(got.reply->code, 0x220001);
    ASSERT_EQ(got.reply->length, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got.reply->data), 3), "\xa1\xb2\xc3");
    const auto refused = queue.Refused();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].link, got.link);
    EXPECT_NE(refused[0].reply, got.reply);
  }
  PostThreadMessage(tid, WM_QUIT, 0, 0);
  receiver.join();
  FreePosted(received);
  EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace
