#pragma once
// The request/reply link over the frame stream. A message, already packed and
// cut into a piece run, goes out one frame per piece; a frame may ask the peer
// for an acknowledgement within the ack wait and is then sent up to the try
// count; the sender may then wait for the reply. Incoming data frames are
// acknowledged, matched against the request they belong to and joined per
// message (replies and the server's own requests in two buffers); a completed
// message goes to the waiting sender or to OnServerMessage. The server greets
// every connection with a hello frame, for which Connect waits.
//
// Frames: data frame = uint32 L (n + 32), NETFRAMEHEADER, uint32 n, n bytes
// (1 <= n <= 2048); acknowledgement = uint32 8, int32 3, int32 sequence number.

#include "COMMON/net/AsyncClient.h"
#include "COMMON/net/NetRecords.h"

#include <atomic>
#include <cstdint>

enum NetFrameKind : std::int32_t {
  NETFRAME_HELLO = 0,
  NETFRAME_REQUEST = 1,
  NETFRAME_REPLY = 2,
  NETFRAME_ACK = 3,
};

struct NETFRAMEHEADER {
  std::int32_t kind;
  std::int32_t sequence;     // per connection and direction, from 1; a resent piece keeps its number
  std::int32_t requestId;    // kind 1: the sender's request counter; kind 2: the request answered
  std::int32_t piece;        // from 1
  std::int32_t last;         // 1 on the last piece
  std::int32_t ackWanted;    // the receiver must acknowledge this frame
  std::int32_t replyWanted;  // the sender of a request waits for its reply
};
static_assert(sizeof(NETFRAMEHEADER) == 28);

inline constexpr DWORD NET_ACK_FRAME_LENGTH = 8;
inline constexpr DWORD NET_MIN_DATA_FRAME = 1 + 32;
inline constexpr DWORD NET_MAX_DATA_FRAME = NET_PIECE_SIZE + 32;

// A class deriving from this one calls Stop() in its own destructor, so that the
// receive thread never runs a handler of a half-destroyed object.
// The common case of UnpackMessage without its copies: a joined message
// (NETLINKHEADER, then the piece run) whose packing steps are both stored. TRUE
// with `out` filled (data from AllocReplyData) when it is one and well formed;
// FALSE leaves `out` alone, and UnpackMessage then decides.
BOOL UnpackStoredReply(const BYTE* raw, DWORD rawLength, NETREPLY* out);

class CSyncClient : public CAsyncClient {
 public:
  CSyncClient(int tryCount, int ackWaitMs);
  ~CSyncClient() override;

  // TCP connect, then the hello within timeoutSeconds x 1000 ms.
  BOOL Connect(int timeoutSeconds) override;
  int OnClose() override;
  int OnError(int code) override;
  // 8 (acknowledgements and hellos) and 33..2080; any other length empties the
  // receive buffer and is refused.
  BOOL CheckFrameLength(DWORD length) override;
  BOOL OnFrame(DWORD length, BYTE** outData, DWORD* outLength) override;

  // Sends a piece run. kind 1 takes the next request id; kind 2 answers
  // `requestId`. *outTimedOut is set when an acknowledgement or the reply did not
  // come in time; *outTries counts the frames sent. A lost link ends the
  // request at once, without *outTimedOut (LinkLost tells it).
  virtual BOOL SendChunked(CBuffer* pieces, int kind, int requestId, int* outTimedOut, int* outTries,
                           DWORD replyTimeoutMs, BOOL replyWanted, BOOL ackWanted);
  // Takes the whole content of `buffer` (the reply buffer when null) into a new
  // block (delete[]) and frees the buffer for the next message.
  virtual BOOL GetReply(BYTE** outData, DWORD* outLength, CBuffer* buffer);
  virtual BOOL FreeReplyBuffer(CBuffer* buffer);
  // The joined reply as a NETREPLY when it is stored (UnpackStoredReply), taken
  // from the reply buffer without copying it first; FALSE leaves the buffer as it is.
  BOOL TakeStoredReply(NETREPLY* out);
  virtual BOOL AppendChunk(const BYTE* data, DWORD length, CBuffer* buffer);
  virtual BOOL SendFrame(const BYTE* data, DWORD n, int* outSent, int* outTimedOut, const NETFRAMEHEADER* header,
                         DWORD ackWaitMs, BOOL ackWanted);
  // A completed message from the server (NETLINKHEADER, then the piece run),
  // owned by the callee (delete[]).
  virtual BOOL OnServerMessage(BYTE* message, DWORD length);

  // The link was lost (the peer closed it, a link error, or Stop) since the
  // last Connect. A request waiting for its acknowledgement or reply then ends
  // at once, and later ones fail without sending.
  BOOL LinkLost() const { return m_linkLost.load() ? TRUE : FALSE; }

  int GetTryCount() const { return m_tryCount; }
  int GetAckWait() const { return m_ackWaitMs; }

 protected:
  bool FramesInPlace() const override { return true; }
  void OnFrameInPlace(const BYTE* frame, DWORD length) override { HandleFrame(frame, length); }
  CBuffer* ReplyBuffer() { return &m_replyBuffer; }
  // The link is gone: waiters are woken and requests refused from now (OnClose
  // does it too; a derived class that reports the loss does it first, so that
  // whoever learns of the loss finds the link already refusing).
  void MarkLinkLost();
  CBuffer* RequestBuffer() { return &m_requestBuffer; }
  // The receive thread is about to wait until the whole message held in `buffer`
  // has been taken (it holds the next frame for that buffer until then).
  virtual void OnHeldMessageWait(CBuffer* buffer) {}

 private:
  struct JoinState {
    std::int32_t requestId = 0;
    std::int32_t nextPiece = 0;  // 0: no message in progress
    bool complete = false;       // a whole message waits to be taken
    DWORD taker = 0;             // the thread woken to take it (a reply), 0 before
    unsigned generation = 0;     // counts emptyings, so a join can tell it was discarded
    // A stored reply that its sender awaits is joined straight into the block
    // its data will be handed out in; the buffer then stays empty until someone
    // needs the joined form (RebuildLocked).
    BYTE* direct = nullptr;
    std::int32_t directFirst = 0;
    std::int32_t directCode = 0;
    DWORD directLength = 0;
    DWORD directFill = 0;
    DWORD lastPiece = 0;
    std::int32_t linkSocket = 0;
    std::int32_t linkReplyWanted = 0;
  };
  // Join buffers are sized ahead for messages up to this size; larger ones grow.
  static constexpr std::uint64_t kJoinReserveLimit = 64u << 20;
  static constexpr int kSpinMicroseconds = 200;
  static void SpinFor(const std::atomic<unsigned>& signals, unsigned seen);
  void HandleFrame(const BYTE* raw, DWORD n);
  void ResetLinkState();
  JoinState& StateOf(CBuffer* buffer) { return buffer == &m_requestBuffer ? m_requestState : m_replyState; }
  void EmptyLocked(CBuffer* buffer);
  bool StartDirectLocked(JoinState& state, const BYTE* piece, DWORD length);
  void RebuildLocked(CBuffer* buffer, JoinState& state);
  static void WriteLinkHeaderLocked(CBuffer* buffer, const JoinState& state);
  // Under the reply lock on return (TRUE); FALSE when the client is stopping.
  BOOL WaitBufferFree(CBuffer* buffer);
  bool StaleLocked(const JoinState& state) const;
  void DropReplyLeftBy(DWORD thread);
  void SendAck(std::int32_t sequence);
  void CancelCurrent();

  CRITICAL_SECTION m_sendLock;
  int m_tryCount;
  int m_ackWaitMs;
  HANDLE m_ackEvent = nullptr;
  HANDLE m_replyEvent = nullptr;
  volatile LONG m_sequence = 0;   // last sequence number sent
  volatile LONG m_peerAcked = 0;  // last one the peer acknowledged
  volatile LONG m_acked = 0;      // last one this side acknowledged
  volatile LONG m_requestCounter = 0;
  volatile LONG m_cancelledId = 0;
  volatile LONG m_replyMode = 1;
  volatile LONG m_modeFirstId = 1;
  CBuffer m_replyBuffer;
  CBuffer m_requestBuffer;
  CRITICAL_SECTION m_replyLock;
  HANDLE m_bufferFree = nullptr;
  HANDLE m_helloEvent = nullptr;
  HANDLE m_linkDown = nullptr;  // manual-reset: set while the link is lost
  std::atomic<bool> m_linkLost{false};
  // Counted before the ack and reply events are set, so that a waiter can see
  // them coming without taking the events' lock.
  std::atomic<unsigned> m_ackSignals{0};
  std::atomic<unsigned> m_replySignals{0};
  volatile LONG m_helloSeen = 0;
  std::atomic<DWORD> m_sender{0};  // the thread that sent the latest request
  JoinState m_replyState;          // under m_replyLock
  JoinState m_requestState;        // under m_replyLock
};
