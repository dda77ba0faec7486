#pragma once
// Scripted peers of the server link for tests and benchmarks, on loopback:
// LinkPeer writes and reads exact bytes under the test's control; EchoPeer is a
// small server that greets, acknowledges and answers the simulator's echo and
// sized-reply requests (0x7E0001, 0x7E0003) from a thread of its own.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

inline constexpr std::int32_t kEcho = 0x7E0001;
inline constexpr std::int32_t kSized = 0x7E0003;

struct Frame {
  std::uint32_t length = 0;  // L
  std::int32_t kind = -1;
  std::int32_t seq = 0;
  std::int32_t requestId = 0;
  std::int32_t piece = 0;
  std::int32_t last = 0;
  std::int32_t ackWanted = 0;
  std::int32_t replyWanted = 0;
  std::string data;  // the piece
};

std::string Le32(std::uint32_t v);
std::uint32_t GetLe32(const std::string& s, std::size_t offset);
std::string ShortFrame(std::int32_t kind, std::int32_t seq);
std::string DataFrame(std::int32_t kind, std::int32_t seq, std::int32_t requestId, std::int32_t piece,
                      std::int32_t last, std::int32_t ackWanted, std::int32_t replyWanted, const std::string& data);
// {0, L+12, L+12}{0, L, L} {first, code, n} data: both packing methods off.
std::string PackStored(std::int32_t first, std::int32_t code, const std::string& data);
// The message inside a stored packing; false when it is not one.
bool UnpackStored(const std::string& packed, std::int32_t* code, std::string* data);
// Parses an L-byte frame body (as read after the length).
Frame ParseFrame(const std::string& body);
// byte i = i % 251, as the simulator's sized replies.
std::string Pattern(std::size_t n);

class LinkPeer {
 public:
  LinkPeer();  // listens on 127.0.0.1, a free port
  ~LinkPeer();
  LinkPeer(const LinkPeer&) = delete;
  LinkPeer& operator=(const LinkPeer&) = delete;

  int port() const { return m_port; }
  bool Accept(int timeoutMs = 5000);
  bool Send(const std::string& bytes);
  bool SendHello(std::int32_t seq = 1) { return Send(ShortFrame(0, seq)); }
  // One whole frame (length and body), or false at the time-out or the end.
  bool ReadFrame(Frame* frame, int timeoutMs = 5000);
  // Exactly n bytes, or false.
  bool ReadBytes(std::size_t n, std::string* out, int timeoutMs = 5000);
  // True when the client closed its side (reads 0) within the time-out.
  bool WaitClosed(int timeoutMs = 5000);
  void CloseConnection();
  void SetReceiveBuffer(int bytes);
  // Reads block in recv (at most timeoutMs each) instead of polling first.
  void SetBlockingReads(int timeoutMs);
  int connection() const { return m_conn; }

 private:
  bool Fill(std::size_t n, int timeoutMs);

  int m_listen = -1;
  int m_conn = -1;
  int m_port = 0;
  std::string m_pending;
  bool m_blockingReads = false;
};

// Serves one connection at a time until destroyed.
class EchoPeer {
 public:
  explicit EchoPeer(bool ackReplies = false);
  ~EchoPeer();
  int port() const { return m_peer.port(); }
  // Replies of several pieces ask for acknowledgements when set.
  void SetAckReplies(bool on) { m_ackReplies.store(on); }
  std::uint64_t requests() const { return m_requests.load(); }

 private:
  void Run();
  void Serve();

  LinkPeer m_peer;
  std::atomic<bool> m_ackReplies;
  std::atomic<bool> m_stop{false};
  std::atomic<std::uint64_t> m_requests{0};
  std::string m_templateKey;  // the request data the reply was built for
  bool m_templateSized = false;
  bool m_templateAck = false;
  std::string m_template;
  std::vector<std::size_t> m_frameOffsets;
  std::thread m_thread;
};

}  // namespace linktest
