// The request/reply link and its notifications against the central-server
// simulator (python3 -m simserver on a loopback port), which is written apart
// from this code: a layout mistake on either side fails here.

#include "COMMON/net/Connection.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"
#include "tests/COMMON/net/LinkPeer.h"
#include "tests/support/NotifyQueue.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace linktest;

namespace {

constexpr std::int32_t kKeepAlive = 0x500000;

// The fields stand in the order of the simulator's nine numbers. n counts the packed bytes of the
// piece, and dup is 1 for a repeat of a number already received.
struct SimFrame {
  int kind, seq, id, piece, last, ack, reply, n, dup;
};

// "frames <session>" of the simulator: what it received, in order.
std::vector<SimFrame> ParseFrames(const std::string& text) {
  std::vector<SimFrame> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    SimFrame f{};
    // A word that does not yield all nine numbers is left out, so an empty or error answer gives
    // fewer frames and fails the size checks of the tests.
    if (std::sscanf(word.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d", &f.kind, &f.seq, &f.id, &f.piece, &f.last, &f.ack,
                    &f.reply, &f.n, &f.dup) == 9)
      out.push_back(f);
  }
  return out;
}

// Keeps requests, pushes and replies and drops hellos and acknowledgements, so that tests can
// count pieces alone.
std::vector<SimFrame> DataFrames(const std::vector<SimFrame>& all) {
  std::vector<SimFrame> out;
  for (const auto& f : all)
    if (f.kind == 1 || f.kind == 2)
      out.push_back(f);
  return out;
}

struct Result {
  BOOL ok = FALSE;
  DWORD error = 0;
  std::int32_t status = 0;
  std::string data;
  bool untouched = false;  // the reply record was left as it was
};

// Sends one message and turns the outcome into a Result that owns its data, so tests have no reply
// to free. The defaults ask for a reply but for no acknowledgement of a one-piece request.
Result Request(CConnection& link, std::int32_t code, const std::string& data, DWORD timeoutMs = 5000,
               BOOL ackWanted = FALSE, std::int32_t replyWanted = 1) {
  NETLINKHEADER header{0, 0, replyWanted};
  NETREPLY message{0, code, static_cast<std::uint32_t>(data.size()),
                   data.empty() ? nullptr : reinterpret_cast<BYTE*>(const_cast<char*>(data.data()))};
  // The 77s are marks: if all of them survive the call, the link did not write to the reply
  // record.
  NETREPLY reply{77, 77, 77, nullptr};
  Result r;
  SetLastError(0);
  r.ok = link.SendRequest(&header, &message, &reply, timeoutMs, NETFRAME_REQUEST, ackWanted);
  // Read straight after the call, before anything else can overwrite the thread's last error.
  r.error = GetLastError();
  r.untouched = reply.first == 77 && reply.code == 77 && reply.length == 77 && !reply.data;
  // A request that wants no reply succeeds with the marks still in place; reading or freeing that
  // record would take 77 for a real length.
  if (r.ok && !r.untouched) {
    r.status = reply.code;
    if (reply.length)
      r.data.assign(reinterpret_cast<char*>(reply.data), reply.length);
    FreeReply(&reply);
  }
  return r;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // As unsigned char a byte shifts to 0..15; a negative char would index outside the digits.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A notification without data has a null pointer, which must not reach the string constructor.
std::string NotifyData(const PostedNotify& p) {
  return p.reply->data ? std::string(reinterpret_cast<char*>(p.reply->data), p.reply->length) : std::string();
}

class LinkTest : public ::testing::Test {
 protected:
  // SetUp calls this rather than the constructor, where a derived fixture's override would not yet
  // be in effect.
  virtual std::vector<std::string> SimulatorArgs() { return {"--ack-wait-ms", "200"}; }
  void SetUp() override {
    sim = std::make_unique<SimServerProcess>(SimulatorArgs());
    ASSERT_TRUE(sim->ok()) << sim->error();
  }
  // Frees the notifications that a test did not take, for instance after a failed ASSERT. A test
  // that takes them frees them itself.
  void TearDown() override {
    for (auto& p : queue.Take())
      FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
  }
  std::unique_ptr<CKelConnect> Open(int ackWaitMs = 200, const BYTE* key = nullptr, DWORD cipher = 0,
                                    DWORD compression = 0) {
    // The key length follows the key, 128 or 0. The 3 is the number of times an unacknowledged
    // frame is sent, ackWaitMs the wait after each.
    auto link = std::make_unique<CKelConnect>(key, key ? 128 : 0, cipher, compression, 3, ackWaitMs);
    EXPECT_TRUE(link->Connect("127.0.0.1", sim->port(), nullptr, 0, 5));
    link->SetNotify(NotifyQueue::Window(), 0);
    // The simulator must know the session before a test sends commands for "last". EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(sim->Result("wait_session 1"), "1");
    return link;
  }
  std::vector<SimFrame> Frames() { return ParseFrames(sim->Result("frames last")); }

  NotifyQueue queue;
  std::unique_ptr<SimServerProcess> sim;
};

TEST_F(LinkTest, OnePieceRequestIsOneFrameWithPieceOneAndTheLastFlag) {
  auto link = Open();
  const Result r = Request(*link, kEcho, "ABCDE");
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.data, "ABCDE");
  const auto frames = DataFrames(Frames());
  ASSERT_EQ(frames.size(), 1u);
  const SimFrame f = frames[0];
  // The packed size 41 is 5 data bytes plus the 36 of both headers and the message record.
  EXPECT_EQ((std::vector<int>{f.kind, f.seq, f.id, f.piece, f.last, f.ack, f.reply, f.n}),
            (std::vector<int>{1, 1, 1, 1, 1, 0, 1, 41}));
  // The entry ends with the code, the data length before packing and the two method words, 0 for
  // stored.
  EXPECT_EQ(sim->Result("received last"), "1,1,1,0x7e0001,5,0x0,0x0");
}

TEST_F(LinkTest, NotificationWithoutAckOrReplyReturnsAtOnceAndLeavesTheReply) {
  auto link = Open();
  const Result r = Request(*link, kKeepAlive, "", 5000, FALSE, 0);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.untouched);
  // The call returned without hearing from the server, so the frame may still be on its way;
  // without this wait the list could be empty.
  ASSERT_EQ(sim->Result("wait_received last 1"), "1");
  const auto frames = DataFrames(Frames());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].ack, 0);
  EXPECT_EQ(frames[0].reply, 0);
  // The simulator counts a keep-alive when its worker has handled it, a moment
  // after the frame was received.
  std::string keepAlives;
  // Polls up to 200 times, 10 ms apart, so about two seconds at least pass before the count is
  // given up.
  for (int i = 0; i < 200 && (keepAlives = sim->Result("keepalives last")) != "1"; ++i)
    Sleep(10);
  EXPECT_EQ(keepAlives, "1");
}

TEST_F(LinkTest, ThreeThousandBytesTravelAsTwoAcknowledgedPieces) {
  auto link = Open();
  const std::string data = Pattern(3000);
  // No acknowledgement is asked for here, yet both frames below must want one: a message of
  // several pieces turns it on by itself.
  const Result r = Request(*link, kEcho, data, 5000, FALSE);
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  EXPECT_TRUE(r.data == data);
  const auto frames = DataFrames(Frames());
  ASSERT_EQ(frames.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(frames[i].seq, i + 1);
    EXPECT_EQ(frames[i].id, 1);
    EXPECT_EQ(frames[i].piece, i + 1);
    // The index serves as the expected flag: 0 on the first piece, 1 on the second.
    EXPECT_EQ(frames[i].last, i);
    EXPECT_EQ(frames[i].ack, 1);
  }
  EXPECT_EQ(frames[0].n, 2048);
  // 3000 data bytes pack to 3036, which leaves 988 for the second piece.
  EXPECT_EQ(frames[1].n, 3000 + 36 - 2048);
}

TEST_F(LinkTest, WithheldAckGivesThreeSendsOfOneSequenceNumberThenTimeout) {
  auto link = Open(150);
  ASSERT_EQ(sim->Command("fault withhold_acks 3"), "ok");
  // Three waits of 150 ms make 450 ms, well inside the 1000 ms of the request, so there is time
  // for every send.
  const Result r = Request(*link, kKeepAlive, "", 1000, TRUE, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, NETERR_TIMEOUT);
  ASSERT_EQ(sim->Result("wait_frames last 3"), "3");
  const auto frames = DataFrames(Frames());
  ASSERT_EQ(frames.size(), 3u);
  // A resend must keep its number, or the receiver could not recognise it as a copy.
  for (const auto& f : frames) {
    EXPECT_EQ(f.seq, 1);
    EXPECT_EQ(f.ack, 1);
  }
}

TEST_F(LinkTest, LateAckInsideTheSecondTrySucceeds) {
  auto link = Open(300);
  // The first ack comes after the first wait but inside the second; the second
  // send's own ack is lost, so only the late one can make the send succeed.
  ASSERT_EQ(sim->Command("fault acks delay:450 drop"), "ok");
  // The waits end at about 300 and 600 ms. The acknowledgement delayed by 450 ms falls in the
  // second, so no third send may follow.
  const Result r = Request(*link, kEcho, "late", 5000, TRUE);
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  EXPECT_EQ(r.data, "late");
  const auto frames = DataFrames(Frames());
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].seq, 1);
  EXPECT_EQ(frames[1].seq, 1);
  EXPECT_EQ(frames[1].dup, 1);
}

TEST_F(LinkTest, ReplyAfterItsTimeoutIsDroppedAndTheNextReplyArrives) {
  auto link = Open();
  ASSERT_EQ(sim->Command("fault reply_delay 600 1"), "ok");
  // The client gives up after 200 ms, well before the reply that is held back for 600 ms.
  const Result first = Request(*link, kEcho, "first", 200);
  EXPECT_FALSE(first.ok);
  EXPECT_EQ(first.error, NETERR_TIMEOUT);
  const Result second = Request(*link, kEcho, "second", 5000);
  ASSERT_TRUE(second.ok) << std::hex << second.error;
  // Had the late reply been paired with whatever request was waiting, this would read "first".
  EXPECT_EQ(second.data, "second");
  EXPECT_EQ(queue.Count(), 0u);  // the late reply is not handed up as a push either
}

TEST_F(LinkTest, ThreePiecePushArrivesOnceAsOneMessage) {
  auto link = Open();
  ASSERT_EQ(sim->Result("push last 0x220001 size=5000"), "1");
  ASSERT_TRUE(queue.WaitFor(1));
  // Once this reply is back, anything the simulator sent before it has been read, so a second copy
  // of the push would already be in the queue.
  ASSERT_TRUE(Request(*link, kEcho, "barrier").ok);  // the simulator sends in order
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, WM_NETNOTIFY);
  EXPECT_EQ(posted[0].link->socket, link->GetSocket());
  EXPECT_EQ(posted[0].link->requestId, 1);
  EXPECT_EQ(posted[0].link->replyWanted, 0);
  EXPECT_EQ(posted[0].reply->code, 0x220001);
  EXPECT_EQ(posted[0].reply->length, 5000u);
  EXPECT_TRUE(NotifyData(posted[0]) == Pattern(5000));
  const auto frames = Frames();
  // 5000 bytes pack to 5036 and make pieces of 2048, 2048 and 940. The one-piece barrier must add
  // no acknowledgement to the count.
  int acks = 0;
  for (const auto& f : frames)
    acks += f.kind == 3;
  EXPECT_EQ(acks, 3);  // each of the three pieces acknowledged
  for (auto& p : posted)
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
}

TEST_F(LinkTest, PushWithNoDataHasANullDataPointer) {
  auto link = Open();
  ASSERT_EQ(sim->Result("push last 0x270001"), "1");
  ASSERT_TRUE(queue.WaitFor(1));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].reply->code, 0x270001);
  EXPECT_EQ(posted[0].reply->length, 0u);
  // The receiver must check the length or the pointer first, as NotifyData does.
  EXPECT_EQ(posted[0].reply->data, nullptr);
  FreeNetNotify(reinterpret_cast<WPARAM>(posted[0].link), reinterpret_cast<LPARAM>(posted[0].reply));
}

TEST_F(LinkTest, LinkLossPostsCodeOneOnce) {
  auto link = Open();
  // Noted while the link is up, to compare with the notification after the link object is gone.
  const int socket = link->GetSocket();
  ASSERT_EQ(sim->Command("close last"), "ok");
  ASSERT_TRUE(queue.WaitFor(1));
  // Closing and destroying a link that was already lost must not post again. The queue is taken
  // after both, so a second post would be seen.
  link->Close();
  link.reset();
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].link->socket, socket);
  EXPECT_EQ(posted[0].link->requestId, 0);
  EXPECT_EQ(posted[0].link->replyWanted, 0);
  EXPECT_EQ(posted[0].reply->first, 0);
  EXPECT_EQ(posted[0].reply->code, NETEVENT_CLOSED);
  EXPECT_EQ(posted[0].reply->length, 0u);
  EXPECT_EQ(posted[0].reply->data, nullptr);
  FreeNetNotify(reinterpret_cast<WPARAM>(posted[0].link), reinterpret_cast<LPARAM>(posted[0].reply));
}

TEST_F(LinkTest, ClosingAnOpenLinkPostsOneClose) {
  auto link = Open();
  link->Close();
  link.reset();
  // Counted after the destructor has run too, since Close and the destructor could each report the
  // end.
  ASSERT_EQ(queue.Count(), 1u);
  auto posted = queue.Take();
  EXPECT_EQ(posted[0].reply->code, NETEVENT_CLOSED);
  FreeNetNotify(reinterpret_cast<WPARAM>(posted[0].link), reinterpret_cast<LPARAM>(posted[0].reply));
  EXPECT_EQ(sim->Command("wait_closed last"), "ok");
}

class RefusedFrameLength : public LinkTest, public ::testing::WithParamInterface<std::uint32_t> {};

// The link ends with a link error instead of going silently dead, and a request
// on it fails at once instead of waiting its full time-out.
TEST_P(RefusedFrameLength, EndsTheLinkWithAnErrorEvent) {
  auto link = Open();
  // Shows that the link worked, so that the failure below comes from the bad length.
  ASSERT_TRUE(Request(*link, kEcho, "before").ok);
  const std::uint32_t length = GetParam();
  // The 64 zero bytes give the reader something behind the length word, in case it should take the
  // length as good and read on.
  ASSERT_EQ(sim->Command("raw last " + Hex(Le32(length) + std::string(64, '\0'))), "ok");
  ASSERT_TRUE(queue.WaitFor(1));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].reply->code, NETEVENT_ERROR);
  ASSERT_EQ(posted[0].reply->length, 4u);
  // The data of an error event is the four-byte error code, low byte first.
  EXPECT_EQ(static_cast<int>(ReadLe32(posted[0].reply->data)), NET_BAD_FRAME_ERROR);
  FreeNetNotify(reinterpret_cast<WPARAM>(posted[0].link), reinterpret_cast<LPARAM>(posted[0].reply));
  EXPECT_EQ(sim->Command("wait_closed last"), "ok");
  // The long time-out makes a request that really waits stand out; the error below also tells a
  // refusal from a time-out.
  const Result after = Request(*link, kEcho, "after", 60000);
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(after.error, NETERR_NOT_CONNECTED);  // nothing was sent on the dead link
  link->Close();
  EXPECT_EQ(queue.Count(), 1u);  // no close reported on top of the error
}

// Accepted lengths are 8 for short frames and 33 to 2080 for data frames. The values sit next to
// those limits: 7 and 9 around 8, 32 for a data frame with no data, 2081 for one byte too many; 0
// and the largest signed value are the extremes.
INSTANTIATE_TEST_SUITE_P(Lengths, RefusedFrameLength, ::testing::Values(9u, 32u, 2081u, 7u, 0u, 0x7FFFFFFFu));

TEST_F(LinkTest, FrameLengthLimitsAreAccepted) {
  auto link = Open();
  // A one-byte piece (L = 33) and a full piece (L = 2080) from the server.
  const std::string small = PackStored(0, 0x220001, "");
  // Headers and record alone, so the first piece takes 1 byte and the second the other 35.
  ASSERT_EQ(small.size(), 36u);
  std::string frames =
      DataFrame(1, 50, 1, 1, 0, 0, 0, small.substr(0, 1)) + DataFrame(1, 51, 1, 2, 1, 0, 0, small.substr(1));
  // 2012 data bytes and the 36 of packing fill one piece of exactly 2048.
  const std::string big = PackStored(0, 0x220002, Pattern(2048 - 36));
  frames += DataFrame(1, 52, 2, 1, 1, 0, 0, big);
  ASSERT_EQ(sim->Command("raw last " + Hex(frames)), "ok");
  ASSERT_TRUE(queue.WaitFor(2));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].reply->code, 0x220001);
  EXPECT_EQ(posted[1].reply->code, 0x220002);
  EXPECT_TRUE(NotifyData(posted[1]) == Pattern(2048 - 36));
  for (auto& p : posted)
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
}

TEST_F(LinkTest, FramesWrittenOneByteAtATimeAreJoined) {
  auto link = Open();
  ASSERT_EQ(sim->Command("fault fragment 1 1 1"), "ok");
  // The reader has to gather even the four-byte length before it knows where a frame ends, so no
  // read may be taken for a whole frame.
  const Result r = Request(*link, kEcho, "one byte at a time");
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  EXPECT_EQ(r.data, "one byte at a time");
}

TEST_F(LinkTest, LargeReplyWithoutAcksArrivesWhole) {
  auto link = Open();
  // The second word set to 0 asks for pieces without acknowledgements. The 300036 packed bytes
  // make 147 pieces that follow each other without a pause for the client.
  const std::string ask = Le32(300000) + Le32(0);
  const Result r = Request(*link, kSized, ask);
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  EXPECT_TRUE(r.data == Pattern(300000));
}

// A lost acknowledgement of ours makes the server resend the piece. That copy is
// acknowledged again (and not joined twice), so the server's message goes through.
TEST_F(LinkTest, DuplicateOfAnAcknowledgedFrameIsAcknowledgedAgain) {
  auto link = Open();
  ASSERT_EQ(sim->Command("fault ignore_acks 1"), "ok");
  const Result r = Request(*link, kSized, Le32(5000), 5000);
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  EXPECT_TRUE(r.data == Pattern(5000));
  // The reply's pieces are the simulator's sequence numbers 2, 3, 4 (1 is the hello).
  const int firstPieceSeq = 2;
  // An acknowledgement repeats the number of the frame it answers, so two with the same number
  // mean that both copies were answered.
  int acksOfFirstPiece = 0;
  for (const auto& f : Frames())
    acksOfFirstPiece += f.kind == 3 && f.seq == firstPieceSeq;
  EXPECT_EQ(acksOfFirstPiece, 2);
}

TEST_F(LinkTest, ResentFrameIsNotJoinedTwice) {
  auto link = Open();
  ASSERT_EQ(sim->Command("fault resend 1"), "ok");
  const std::string ask = Le32(5000) + Le32(1);  // every piece acknowledged
  const Result r = Request(*link, kSized, ask, 5000);
  ASSERT_TRUE(r.ok) << std::hex << r.error;
  // A piece joined twice would lengthen the packed message and shift what follows, so the
  // comparison covers all 5000 bytes.
  EXPECT_TRUE(r.data == Pattern(5000));
}

// Pushes are numbered by the server; a push whose number happens to be that of
// our cancelled request is still delivered.
TEST_F(LinkTest, PushWithTheNumberOfACancelledRequestIsDelivered) {
  auto link = Open();
  ASSERT_EQ(sim->Command("fault no_reply 1"), "ok");
  // This is the link's first request and so has number 1, the number the push below also carries.
  const Result lost = Request(*link, kEcho, "no answer", 200);
  ASSERT_FALSE(lost.ok);
  ASSERT_EQ(lost.error, NETERR_TIMEOUT);
  ASSERT_EQ(sim->Result("push last 0x220001 data=0102"), "1");  // the server's push number 1
  ASSERT_TRUE(queue.WaitFor(1));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].link->requestId, 1);
  EXPECT_EQ(NotifyData(posted[0]), std::string("\x01\x02", 2));
  FreeNetNotify(reinterpret_cast<WPARAM>(posted[0].link), reinterpret_cast<LPARAM>(posted[0].reply));
}

TEST_F(LinkTest, PackFailureIsReported) {
  // Built by hand because Open passes length 0 when the key is null. Connecting still works, as
  // the hello carries no packed data.
  auto link = std::make_unique<CKelConnect>(nullptr, 128, PACK_METHOD_ON, 0, 3, 200);  // a cipher without a key
  ASSERT_TRUE(link->Connect("127.0.0.1", sim->port(), nullptr, 0, 5));
  const Result r = Request(*link, kEcho, "secret");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, NETERR_PACK_FAILED);
}

TEST_F(LinkTest, ReplyThatDoesNotUnpackIsReported) {
  auto link = Open();
  ASSERT_EQ(sim->Command("fault no_reply 1"), "ok");
  // Request blocks until a reply comes, so it runs on another thread while this one plays the
  // server.
  auto pending = std::async(std::launch::async, [&] { return Request(*link, kEcho, "x", 10000); });
  // The request must be waiting before the forged reply is written, or that reply would find
  // nobody to take it.
  ASSERT_EQ(sim->Result("wait_received last 1"), "1");
  // The header announces 99 bytes but only 13 follow, so unpacking has to fail.
  const std::string garbage = Le32(0) + Le32(99) + Le32(99) + "not a message";
  // Kind 2 with request id 1 pairs the frame with the waiting request, which must then fail at
  // once with the packing error instead of timing out.
  ASSERT_EQ(sim->Command("raw last " + Hex(DataFrame(2, 40, 1, 1, 1, 0, 0, garbage))), "ok");
  const Result r = pending.get();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, NETERR_PACK_FAILED);
}

TEST_F(LinkTest, ConnectWaitsForTheHello) {
  ASSERT_EQ(sim->Command("fault no_hello 1"), "ok");
  // The TCP connection alone is not enough: without a hello Connect has to fail. The fault covers
  // one session, so the second client is greeted as usual.
  CKelConnect silent(nullptr, 0, 0, 0, 3, 200);
  EXPECT_FALSE(silent.Connect("127.0.0.1", sim->port(), nullptr, 0, 1));
  CKelConnect greeted(nullptr, 0, 0, 0, 3, 200);
  EXPECT_TRUE(greeted.Connect("127.0.0.1", sim->port(), nullptr, 0, 5));
  EXPECT_TRUE(Request(greeted, kEcho, "hi").ok);
  // A link that is up and greeted is not greeted again: connecting it is done.
  EXPECT_TRUE(greeted.GetClient()->Connect(5));
  EXPECT_TRUE(Request(greeted, kEcho, "again").ok);
}

// seen is the pair of method words, cipher then compression, as the simulator prints them for a
// received message.
struct PackCase {
  DWORD cipher, compression;
  const char* seen;
};

class PackedLinkTest : public LinkTest, public ::testing::WithParamInterface<PackCase> {
 protected:
  std::vector<std::string> SimulatorArgs() override {
    return {"--ack-wait-ms", "200", "--key", "000102030405060708090a0b0c0d0e0f"};
  }
  // The first 16 bytes match the key given to the simulator in hex; the rest of the 128 that Open
  // passes are zero.
  BYTE key[128] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

// The simulator's AES and LZHUF are its own: what one side packs the other unpacks.
TEST_P(PackedLinkTest, EncryptedAndCompressedMessagesCrossBothWays) {
  const PackCase c = GetParam();
  std::string text;
  // Each line has 48 bytes, 5760 in all: repetitive enough to compress well and, when stored, long
  // enough for three pieces.
  for (int i = 0; i < 120; ++i)
    text += "SELECT UserName FROM tblUser WHERE ClassID = " + std::to_string(i % 7) + ";\n";
  auto link = Open(200, key, c.cipher, c.compression);
  // The three sizes cover a long repetitive text, a message of a few bytes and data that needs
  // several pieces.
  for (const std::string& data : {text, std::string("short"), Pattern(5000)}) {
    const Result r = Request(*link, kEcho, data);
    ASSERT_TRUE(r.ok) << std::hex << r.error;
    EXPECT_TRUE(r.data == data);
  }
  const std::string received = sim->Result("received last");
  // Looks up the entry of the long text by code and unpacked length, for example
  // 0x7e0001,5760,0x100,0x0. The echo alone would not show that a method was really used.
  EXPECT_NE(received.find("0x7e0001," + std::to_string(text.size()) + "," + c.seen), std::string::npos) << received;
  // A push packed as this client packs: the simulator's encoder, our decoder.
  ASSERT_EQ(sim->Result("push last 0x220001 data=" + Hex(text.substr(0, 1500)) + " cipher=" + (c.cipher ? "1" : "0") +
                        " compress=" + (c.compression ? "1" : "0")),
            "1");
  ASSERT_TRUE(queue.WaitFor(1));
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(NotifyData(posted[0]), text.substr(0, 1500));
  FreeNetNotify(reinterpret_cast<WPARAM>(posted[0].link), reinterpret_cast<LPARAM>(posted[0].reply));
}

TEST_F(LinkTest, PushPackedOtherwiseThanConfiguredIsDropped) {
  auto link = Open();
  // Compressed, to a client that does not compress: it cannot be unpacked.
  ASSERT_EQ(sim->Result("push last 0x220001 data=" + Hex(std::string(500, 'a')) + " compress=1"), "1");
  ASSERT_EQ(sim->Result("push last 0x220002 data=0102 compress=1"), "1");  // too short to shrink: goes stored
  ASSERT_TRUE(queue.WaitFor(1));
  // When this reply is back both pushes have been handled, so the missing one was dropped and is
  // not merely late. It also shows that the link outlives a push it cannot unpack.
  ASSERT_TRUE(Request(*link, kEcho, "barrier").ok);
  auto posted = queue.Take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].reply->code, 0x220002);
  for (auto& p : posted)
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
}

// Cipher alone, compression alone and both together; the plain LinkTest cases cover neither.
INSTANTIATE_TEST_SUITE_P(Methods, PackedLinkTest,
                         ::testing::Values(PackCase{PACK_METHOD_ON, 0, "0x100,0x0"},
                                           PackCase{0, PACK_METHOD_ON, "0x0,0x100"},
                                           PackCase{PACK_METHOD_ON, PACK_METHOD_ON, "0x100,0x100"}));

}  // namespace
