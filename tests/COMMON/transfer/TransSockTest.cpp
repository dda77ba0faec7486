// Blocking sockets and whole-message blocks: fragmented, pipelined, truncated and
// oversized input from one table, through a socket whose receives are scripted.
#include "COMMON/transfer/RawSocket.h"
#include "COMMON/transfer/TransSock.h"
#include "tests/COMMON/transfer/TransferTestSupport.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/Sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each Receive hands out the next scripted chunk (cut to the size asked for);
// an empty script is the peer closing, kError a socket error.
class ScriptedSock : public CTransSock {
 public:
  static constexpr int kError = -1;
  explicit ScriptedSock(const TRANSKEYREC& key)
      : CTransSock(key.keyBlock, key.keyBits, static_cast<DWORD>(key.cipherMethod), 0) {
    m_socket = 1000;  // never used for a system call: Receive is scripted
  }
  // Runs before the base destructor, which therefore never sees the made-up handle 1000.
  ~ScriptedSock() override { m_socket = INVALID_SOCKET; }
  void Add(const Bytes& chunk) { m_chunks.push_back(chunk); }
  // The error comes after the chunks added so far, so this has to be called after them.
  void AddError() { m_errorAt = static_cast<int>(m_chunks.size()); }
  // m_errorAt counts the chunks still to be used up before the error: with one chunk it is 1,
  // drops to 0 when that chunk is empty, and the next call returns -1. Without an error it starts
  // at -1 and only falls, so it never reaches 0. The error is tested before the empty queue, or it
  // would look like a close. An empty chunk would also return 0, so scripts must not contain one.
  int Receive(void* buffer, int size) override {
    ++m_receives;
    if (m_errorAt == 0)
      return -1;
    if (m_chunks.empty())
      return 0;
    Bytes& front = m_chunks.front();
    // A chunk larger than the request stays at the front with its remaining bytes, as a stream
    // socket would keep them.
    const int n = std::min<int>(size, static_cast<int>(front.size()));
    std::memcpy(buffer, front.data(), static_cast<std::size_t>(n));
    front.erase(front.begin(), front.begin() + n);
    if (front.empty()) {
      m_chunks.pop_front();
      --m_errorAt;
    }
    return n;
  }
  int m_receives = 0;

 private:
  std::deque<Bytes> m_chunks;
  int m_errorAt = -1;
};

Bytes Cat(const Bytes& a, const Bytes& b) {
  Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// Takes from up to but not including to, so Slice(one, 0, 3) is three bytes and neighbouring
// slices share their bound.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

TEST(TransSock, BlocksFromScriptedReceives) {
  const TRANSKEYREC key = TestKeyRecord();
  const TRANSKEYREC other = TestKeyRecord(reinterpret_cast<const BYTE*>("another key 1234"));
  const Bytes one = PackBlock(1000700, Bytes(320, 0x11), key);
  const Bytes two = PackBlock(400, Bytes(100, 0x22), key);
  Bytes oversized(8, 0);
  // One above the largest block allowed, so this tests the limit itself.
  WriteLe32(oversized.data(), kTransMaxBlock + 1);
  Bytes tiny(8, 0);
  WriteLe32(tiny.data(), 5);
  Bytes badLength = one;  // message header claims more data than the block holds
  {
    // Built by hand so that the header can claim 50 bytes while only 3 follow. It is packed with
    // the right key, so unpacking succeeds and the length check has to refuse it.
    CBuffer b;
    BYTE h[12];
    WriteLe32(h, 0);
    WriteLe32(h + 4, 7);
    WriteLe32(h + 8, 50);
    b.Write(h, 12);
    b.Write("abc", 3);
    CPackager p(key.keyBlock, 128, 0x100, 0);
    p.Process(&b, PACK_DIRECTION_PACK);
    // Reserves the four prefix bytes. They are filled in from the length after Process, since it
    // is the packed size that goes on the wire.
    badLength.assign(4, 0);
    WriteLe32(badLength.data(), b.GetLength());
    badLength.insert(badLength.end(), b.Peek(0), b.Peek(0) + b.GetLength());
  }
  const TRANSKEYREC plainKey = TestKeyRecord(kTestKey, 0);
  const Bytes plain = PackBlock(1000700, Bytes(4, 1), plainKey);

  // codes lists the replies that must be read in order. A row with a lastError then makes one more
  // read, which must fail with that error.
  const struct {
    const char* name;
    std::vector<Bytes> chunks;
    bool error;  // a socket error after the chunks
    std::vector<std::int32_t> codes;
    DWORD lastError;  // of the read after the codes (0: no further read)
  } cases[] = {
      {"whole", {one}, false, {1000700}, 0},
      {"prefix split 1+3", {Slice(one, 0, 1), Slice(one, 1, 4), Slice(one, 4, one.size())}, false, {1000700}, 0},
      {"prefix split 2+2", {Slice(one, 0, 2), Slice(one, 2, one.size())}, false, {1000700}, 0},
      {"two replies in one segment", {Cat(one, two)}, false, {1000700, 400}, NETERR_NO_DATA},
      {"second prefix across segments",
       {Cat(one, Slice(two, 0, 3)), Slice(two, 3, two.size())},
       false,
       {1000700, 400},
       0},
      {"truncated body", {Slice(one, 0, one.size() - 1)}, false, {}, NETERR_NO_DATA},
      {"truncated prefix", {Slice(one, 0, 3)}, false, {}, NETERR_NO_DATA},
      {"socket error", {Slice(one, 0, 10)}, true, {}, NETERR_SEND_FAILED},
      {"oversized length", {oversized}, false, {}, NETERR_PACK_FAILED},
      {"length below any message", {tiny}, false, {}, NETERR_PACK_FAILED},
      {"other key", {PackBlock(20, Bytes(16, 1), other)}, false, {}, NETERR_PACK_FAILED},
      {"header longer than the data", {badLength}, false, {}, NETERR_PACK_FAILED},
      {"plaintext while a cipher is set", {plain}, false, {}, NETERR_PACK_FAILED},
  };
  for (const auto& c : cases) {
    // A new socket for each row, so bytes left unread by one case cannot reach the next.
    ScriptedSock sock(key);
    for (const Bytes& chunk : c.chunks)
      sock.Add(chunk);
    if (c.error)
      sock.AddError();
    for (std::int32_t code : c.codes) {
      NETREPLY r{};
      ASSERT_TRUE(sock.ReadReply(&r)) << c.name;
      EXPECT_EQ(r.code, code) << c.name;
      if (code == 1000700) {
        ASSERT_EQ(r.length, 320u) << c.name;
        // The last byte shows that the whole body arrived, also when it came in several pieces.
        EXPECT_EQ(r.data[319], 0x11) << c.name;
      }
      // A successful read hands over a buffer in the reply, so each one is paired with a
      // FreeReply.
      FreeReply(&r);
    }
    if (c.lastError) {
      NETREPLY r{};
      EXPECT_FALSE(sock.ReadReply(&r)) << c.name;
      EXPECT_EQ(GetLastError(), c.lastError) << c.name;
      // A failed read leaves no buffer behind, so the caller has nothing to free.
      EXPECT_EQ(r.data, nullptr) << c.name;
    }
  }
}

TEST(TransSock, OversizedLengthIsRefusedWithoutWaitingForItsBytes) {
  ScriptedSock sock(TestKeyRecord());
  Bytes prefix(4);
  // Read as a signed number this is -16, which would pass a plain upper limit check; the length
  // has to be treated as unsigned.
  WriteLe32(prefix.data(), 0xFFFFFFF0u);
  sock.Add(prefix);
  NETREPLY r{};
  EXPECT_FALSE(sock.ReadReply(&r));
  // The single receive delivered the prefix. A second one would mean that the reader had gone on
  // to ask for the body.
  EXPECT_EQ(sock.m_receives, 1);
}

TEST(TransSock, PlaintextRepliesOnlyWhenAllowed) {
  ScriptedSock sock(TestKeyRecord());
  // The socket still has its cipher set; only this switch separates the test from the plaintext
  // row in the table, which is refused.
  sock.AllowPlainReplies(TRUE);
  sock.Add(PackBlock(1000700, Bytes(4, 1), TestKeyRecord(kTestKey, 0)));
  NETREPLY r{};
  ASSERT_TRUE(sock.ReadReply(&r));
  EXPECT_EQ(r.code, 1000700);
  FreeReply(&r);
}

TEST(TransSock, TransactOverLoopbackAndAGreetingOf208Bytes) {
  int client = -1, server = -1;
  ASSERT_TRUE(LoopbackPair(&client, &server));
  const TRANSKEYREC key = TestKeyRecord();
  CTransSock a(key.keyBlock, 128, 0x100, 0, client);
  CTransSock b(key.keyBlock, 128, 0x100, 0, server);
  // Transact blocks until the reply is there, so the other end has to answer from its own thread.
  std::thread peer([&] {
    Bytes data;
    EXPECT_EQ(ReadRequest(b, &data), FT_GREETING);
    EXPECT_EQ(data.size(), 156u);
    SendMessage(b, FT_GREETING_OK);
  });
  TRANSGREETING g{};
  NETREPLY m{0, FT_GREETING, sizeof g, reinterpret_cast<BYTE*>(&g)};
  NETREPLY r{};
  ASSERT_TRUE(a.Transact(&m, &r, TRUE));
  EXPECT_EQ(r.code, FT_GREETING_OK);
  // The 156 bytes of the greeting and the 12-byte message header make 168; packing brings that to
  // 204, and the length prefix adds 4.
  EXPECT_EQ(a.BytesSent(), 208u);  // P = 204 and its prefix
  FreeReply(&r);
  // The thread uses b by reference, and a std::thread that is destroyed while joinable ends the
  // process.
  peer.join();
}

TEST(TransSock, SilentPeerTimesOut) {
  int client = -1, server = -1;
  ASSERT_TRUE(LoopbackPair(&client, &server));
  CTransSock a(kTestKey, 128, 0x100, 0, client);
  // The second value limits the receive, here to 150 ms.
  a.SetTimeouts(1000, 150);
  const auto start = std::chrono::steady_clock::now();
  NETREPLY r{};
  EXPECT_FALSE(a.ReadReply(&r));
  EXPECT_EQ(GetLastError(), NETERR_TIMEOUT);
  EXPECT_TRUE(a.TimedOut());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The peer's end stays open until the read is over. Closed earlier, it would end the read as a
  // closed connection and not as a time-out.
  close(server);
}

TEST(RawSocket, ConnectWithoutASocketFailsAtOnce) {
  CRawSocket s;
  // Connect does not make a socket of its own; without Create, and again after Close, it fails
  // with WSAENOTSOCK.
  EXPECT_FALSE(s.Connect("127.0.0.1", 1));
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  ASSERT_TRUE(s.Create(0));
  s.Close();
  EXPECT_EQ(s.GetHandle(), INVALID_SOCKET);
  EXPECT_FALSE(s.Connect("127.0.0.1", 1));
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST(RawSocket, CreateBindsOnlyWithAPort) {
  CRawSocket unbound;
  ASSERT_TRUE(unbound.Create(0));
  EXPECT_EQ(unbound.GetLocalPort(), 0);

  int port = 0;
  // Listening for a moment yields a port number that was free; the probe must be closed before
  // Create can bind it.
  const int probe = ListenLoopback(&port);
  close(probe);
  CRawSocket bound;
  ASSERT_TRUE(bound.Create(port));
  EXPECT_EQ(bound.GetLocalPort(), port);
  int keepAlive = 0;
  // Both variables start with the opposite of the expected values, so a getsockopt that wrote
  // nothing would make the checks fail.
  linger l{1, 1};
  socklen_t len = sizeof keepAlive;
  getsockopt(bound.GetHandle(), SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &len);
  // getsockopt overwrites the length with the size it returned, so it is set again for the larger
  // structure.
  len = sizeof l;
  getsockopt(bound.GetHandle(), SOL_SOCKET, SO_LINGER, &l, &len);
  EXPECT_EQ(keepAlive, 1);
  EXPECT_EQ(l.l_onoff, 0);

  CRawSocket clash;
  // bound still holds the port, so the bind fails, and a failed Create must not leave a handle
  // behind.
  EXPECT_FALSE(clash.Create(port));
  EXPECT_EQ(clash.GetHandle(), INVALID_SOCKET);
}

TEST(RawSocket, RefusedPort) {
  int port = 0;
  // The listener is closed at once, which leaves a port where nobody accepts and the connection is
  // refused.
  close(ListenLoopback(&port));
  CRawSocket t;
  ASSERT_TRUE(t.Create(0));
  EXPECT_FALSE(t.Connect("127.0.0.1", port));
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}

TEST(RawSocket, ShutdownFromAnotherThreadWakesAReceive) {
  int client = -1, server = -1;
  ASSERT_TRUE(LoopbackPair(&client, &server));
  CRawSocket s;
  s.Attach(client);
  s.SetTimeouts(1000, 20000);
  const auto start = std::chrono::steady_clock::now();
  // Before or during the receive, the shutdown ends it; without it the receive waits 20 s.
  std::thread waker([&] { s.Shutdown(); });
  char c;
  // The shutdown shows up as 0, like an orderly close by the peer, and not as an error.
  EXPECT_EQ(s.Receive(&c, 1), 0);
  waker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  close(server);
}
