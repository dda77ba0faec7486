/*
 * Builds and takes apart the frames of the link, and plays the server's side of one loopback
 * connection with them. Every integer on the wire is four bytes, low byte first; a message is
 * packed with PackStored, cut into pieces of at most 2048 bytes and wrapped by DataFrame. LinkPeer
 * accepts a client and gathers received bytes in m_pending, from which whole frames are cut.
 * EchoPeer runs a LinkPeer on its own thread: it accepts, sends the hello, joins request pieces
 * and answers until the client leaves or the destructor sets m_stop.
 */
#include "tests/COMMON/net/LinkPeer.h"

#include "platform/win/Sockets.h"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace linktest {

std::string Le32(std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  // The explicit count keeps zero bytes: Le32(8) is 08 00 00 00, which a C-string constructor
  // would cut to one byte.
  return std::string(b, 4);
}

std::uint32_t GetLe32(const std::string& s, std::size_t o) {
  // The step through unsigned char stops sign extension; a plain char 0xFF would widen to
  // 0xFFFFFFFF and swamp the other bytes. The caller must make sure that o + 4 bytes exist.
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[o + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// Twelve bytes in all, since the length word does not count itself. Kind 0 serves as the hello and
// kind 3 as an acknowledgement carrying the acknowledged frame's number.
std::string ShortFrame(std::int32_t kind, std::int32_t seq) {
  return Le32(8) + Le32(static_cast<std::uint32_t>(kind)) + Le32(static_cast<std::uint32_t>(seq));
}

std::string DataFrame(std::int32_t kind, std::int32_t seq, std::int32_t requestId, std::int32_t piece,
                      std::int32_t last, std::int32_t ackWanted, std::int32_t replyWanted, const std::string& data) {
  // The 32 are the seven integers below and the data count, so a full 2048-byte piece has length
  // 2080.
  std::string f = Le32(static_cast<std::uint32_t>(data.size() + 32));
  for (std::int32_t v : {kind, seq, requestId, piece, last, ackWanted, replyWanted})
    f += Le32(static_cast<std::uint32_t>(v));
  return f + Le32(static_cast<std::uint32_t>(data.size())) + data;
}

std::string PackStored(std::int32_t first, std::int32_t code, const std::string& data) {
  // For 5 data bytes L is 17: the inner record of 12 plus the data. The outer header says 29,
  // which adds the inner header, and the whole is 41 bytes.
  const auto L = static_cast<std::uint32_t>(data.size() + 12);
  return Le32(0) + Le32(L + 12) + Le32(L + 12) + Le32(0) + Le32(L) + Le32(L) + Le32(static_cast<std::uint32_t>(first)) +
         Le32(static_cast<std::uint32_t>(code)) + Le32(static_cast<std::uint32_t>(data.size())) + data;
}

bool UnpackStored(const std::string& packed, std::int32_t* code, std::string* data) {
  // Both method words, at 0 and 12, must be 0 for a stored message. On false the outputs stay
  // untouched.
  if (packed.size() < 36 || GetLe32(packed, 0) != 0 || GetLe32(packed, 12) != 0)
    return false;
  const std::uint32_t n = GetLe32(packed, 32);
  if (n != packed.size() - 36)
    return false;
  *code = static_cast<std::int32_t>(GetLe32(packed, 28));
  *data = packed.substr(36);
  return true;
}

Frame ParseFrame(const std::string& body) {
  Frame f;
  f.length = static_cast<std::uint32_t>(body.size());
  // A body under 8 bytes keeps kind -1, and one under 32 keeps zeros in the data fields, so short
  // frames parse through the same path.
  if (body.size() >= 8) {
    f.kind = static_cast<std::int32_t>(GetLe32(body, 0));
    f.seq = static_cast<std::int32_t>(GetLe32(body, 4));
  }
  if (body.size() >= 32) {
    f.requestId = static_cast<std::int32_t>(GetLe32(body, 8));
    f.piece = static_cast<std::int32_t>(GetLe32(body, 12));
    f.last = static_cast<std::int32_t>(GetLe32(body, 16));
    f.ackWanted = static_cast<std::int32_t>(GetLe32(body, 20));
    f.replyWanted = static_cast<std::int32_t>(GetLe32(body, 24));
    f.data = body.substr(32);
  }
  return f;
}

std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  // 251 does not divide 2048, so neighbouring pieces start at different values and a lost or
  // swapped piece shows up in a comparison.
  for (std::size_t i = 0; i < n; ++i)
    s[i] = static_cast<char>(i % 251);
  return s;
}

LinkPeer::LinkPeer() {
  m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(m_listen, 4);
  socklen_t len = sizeof addr;
  getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
}

LinkPeer::~LinkPeer() {
  CloseConnection();
  if (m_listen >= 0)
    close(m_listen);
}

bool LinkPeer::Accept(int timeoutMs) {
  pollfd p{m_listen, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0)
    return false;
  // The former connection is kept until a new client is waiting. Its read mode and unread bytes
  // are dropped below, so they cannot leak into the new one.
  CloseConnection();
  m_conn = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
  m_blockingReads = false;
  const int one = 1;
  // Small frames go out at once instead of being held back to be merged with later ones.
  setsockopt(m_conn, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  m_pending.clear();
  return m_conn >= 0;
}

bool LinkPeer::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(m_conn, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes m_pending hold at least n bytes; it may end up with more, which later reads use. After a
// failure the bytes gathered so far stay there.
bool LinkPeer::Fill(std::size_t n, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[65536];
  while (m_pending.size() < n) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0)
      return false;
    if (m_blockingReads) {
      // One call per read, as a plain blocking reader does; SO_RCVTIMEO bounds it.
      const ssize_t r = recv(m_conn, buf, sizeof buf, 0);
      if (r < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        continue;
      if (r <= 0)
        return false;
      m_pending.append(buf, static_cast<std::size_t>(r));
      continue;
    }
    pollfd p{m_conn, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0)
      continue;
    const ssize_t r = recv(m_conn, buf, sizeof buf, 0);
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      return false;
    m_pending.append(buf, static_cast<std::size_t>(r));
  }
  return true;
}

bool LinkPeer::ReadBytes(std::size_t n, std::string* out, int timeoutMs) {
  if (!Fill(n, timeoutMs))
    return false;
  *out = m_pending.substr(0, n);
  m_pending.erase(0, n);
  return true;
}

bool LinkPeer::ReadFrame(Frame* frame, int timeoutMs) {
  if (!Fill(4, timeoutMs))
    return false;
  const std::uint32_t length = GetLe32(m_pending, 0);
  // The 16 MiB limit is checked first, which also keeps the 32-bit sum 4 + length from wrapping.
  // The length word is removed only together with its body, so a time-out in mid-frame loses
  // nothing and the next call resumes.
  if (length > (1u << 24) || !Fill(4 + length, timeoutMs))
    return false;
  *frame = ParseFrame(m_pending.substr(4, length));
  m_pending.erase(0, 4 + length);
  return true;
}

bool LinkPeer::WaitClosed(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0)
      return false;
    pollfd p{m_conn, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0)
      continue;
    const ssize_t r = recv(m_conn, buf, sizeof buf, 0);
    // A reset counts as closed too. Data that arrives before the end is kept in m_pending for
    // later reads.
    if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN))
      return true;
    if (r > 0)
      m_pending.append(buf, static_cast<std::size_t>(r));
  }
}

void LinkPeer::CloseConnection() {
  if (m_conn >= 0) {
    close(m_conn);
    m_conn = -1;
  }
}

void LinkPeer::SetBlockingReads(int timeoutMs) {
  // 1500 ms becomes 1 s and 500000 us. Call this after Accept, which turns the mode off for each
  // new connection.
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(m_conn, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  m_blockingReads = true;
}

void LinkPeer::SetReceiveBuffer(int bytes) {
  setsockopt(m_conn, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

// The thread starts inside this initializer, so m_thread has to stay the last member: Run uses the
// others at once.
EchoPeer::EchoPeer(bool ackReplies) : m_ackReplies(ackReplies), m_thread([this] { Run(); }) {}

EchoPeer::~EchoPeer() {
  // The flag comes before the join, or Run would never end. The short waits of 100 ms in Run and
  // Serve are what let it be noticed.
  m_stop.store(true);
  m_thread.join();
}

void EchoPeer::Run() {
  while (!m_stop.load()) {
    if (m_peer.Accept(100))
      Serve();
  }
}

void EchoPeer::Serve() {
  m_peer.SetBlockingReads(100);
  std::int32_t seq = 1;
  m_peer.SendHello(seq);
  std::string joined;
  while (!m_stop.load()) {
    Frame f;
    if (!m_peer.ReadFrame(&f, 100)) {
      char probe;
      // A failed read is either silence or the end. Peeking tells them apart without taking a
      // byte: 0 means closed, -1 here means nothing has come yet.
      if (recv(m_peer.connection(), &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        return;  // the client has gone
      continue;
    }
    if (f.kind != 1)
      continue;
    if (f.ackWanted && !m_peer.Send(ShortFrame(3, f.seq)))
      return;
    // A first piece discards whatever an unfinished message left behind.
    if (f.piece == 1)
      joined.clear();
    joined += f.data;
    if (!f.last)
      continue;
    std::int32_t code = 0;
    std::string data;
    if (!UnpackStored(joined, &code, &data))
      continue;
    ++m_requests;
    if (!f.replyWanted)
      continue;
    // A sized request carries the wanted reply length in its first four bytes, so just those form
    // the template key; an echo depends on all its data.
    const bool sized = code == kSized && data.size() >= 4;
    const bool ackOn = m_ackReplies.load();
    // Replies are built once and only renumbered, so that the peer writes about
    // as fast as a plain sender would.
    if (sized != m_templateSized || (sized ? data.compare(0, 4, m_templateKey) != 0 : data != m_templateKey) ||
        ackOn != m_templateAck || m_frameOffsets.empty()) {
      m_templateSized = sized;
      m_templateKey = sized ? data.substr(0, 4) : data;
      m_templateAck = ackOn;
      const std::string packed = PackStored(0, 0, sized ? Pattern(GetLe32(data, 0)) : data);
      // Rounds up: 5000 data bytes pack to 5036, and (5036 + 2047) / 2048 gives 3 pieces.
      const std::size_t pieces = (packed.size() + 2047) / 2048;
      m_template.clear();
      m_frameOffsets.clear();
      for (std::size_t i = 0; i < pieces; ++i) {
        m_frameOffsets.push_back(m_template.size());
        // Number and request id are left 0 here and filled in for each reply.
        m_template += DataFrame(2, 0, 0, static_cast<std::int32_t>(i + 1), i + 1 == pieces, ackOn && pieces > 1, 0,
                                packed.substr(i * 2048, 2048));
      }
    }
    const bool ack = ackOn && m_frameOffsets.size() > 1;
    for (std::size_t offset : m_frameOffsets) {
      const std::string seqBytes = Le32(static_cast<std::uint32_t>(++seq));
      const std::string idBytes = Le32(static_cast<std::uint32_t>(f.requestId));
      // Within a frame the length is at 0, the kind at 4, the number at 8 and the request id at
      // 12. Replacing four bytes by four keeps the stored offsets valid.
      m_template.replace(offset + 8, 4, seqBytes);
      m_template.replace(offset + 12, 4, idBytes);
    }
    if (!ack) {
      if (!m_peer.Send(m_template))
        return;
      continue;
    }
    for (std::size_t i = 0; i < m_frameOffsets.size(); ++i) {
      const std::size_t end = i + 1 < m_frameOffsets.size() ? m_frameOffsets[i + 1] : m_template.size();
      if (!m_peer.Send(m_template.substr(m_frameOffsets[i], end - m_frameOffsets[i])))
        return;
      Frame a;
      // seq already stands at the last piece. With three pieces and seq 4, the first is expected
      // as 4 - 3 + 1 + 0 = 2.
      const std::int32_t expected =
          seq - static_cast<std::int32_t>(m_frameOffsets.size()) + 1 + static_cast<std::int32_t>(i);
      // Each piece waits for its own acknowledgement before the next is sent; another frame or a
      // long silence ends the service of this client.
      if (!m_peer.ReadFrame(&a, 5000) || a.kind != 3 || a.seq != expected)
        return;
    }
  }
}

}  // namespace linktest
