#include "COMMON/net/SyncClient.h"

#include "COMMON/net/NetUtil.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace {

LONG Load(const volatile LONG* v) {
  return __atomic_load_n(v, __ATOMIC_SEQ_CST);
}

void PutHeader(BYTE* p, const NETFRAMEHEADER& h) {
  WriteLe32(p, static_cast<std::uint32_t>(h.kind));
  WriteLe32(p + 4, static_cast<std::uint32_t>(h.sequence));
  WriteLe32(p + 8, static_cast<std::uint32_t>(h.requestId));
  WriteLe32(p + 12, static_cast<std::uint32_t>(h.piece));
  WriteLe32(p + 16, static_cast<std::uint32_t>(h.last));
  WriteLe32(p + 20, static_cast<std::uint32_t>(h.ackWanted));
  WriteLe32(p + 24, static_cast<std::uint32_t>(h.replyWanted));
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#else
  std::this_thread::yield();
#endif
}

NETFRAMEHEADER TakeHeader(const BYTE* p) {
  auto field = [p](int i) { return static_cast<std::int32_t>(ReadLe32(p + 4 * i)); };
  return NETFRAMEHEADER{field(0), field(1), field(2), field(3), field(4), field(5), field(6)};
}

}  // namespace

BOOL UnpackStoredReply(const BYTE* raw, DWORD rawLength, NETREPLY* out) {
  constexpr DWORD kHeaders = sizeof(PACKHEADER) * 2 + sizeof(NETMSGHEADER);
  if (!raw || rawLength < sizeof(NETLINKHEADER) + 4)
    return FALSE;
  const BYTE* run = raw + sizeof(NETLINKHEADER);
  const DWORD runLength = rawLength - static_cast<DWORD>(sizeof(NETLINKHEADER));
  const DWORD first = ReadLe32(run);
  if (first < kHeaders || first > NET_PIECE_SIZE || first > runLength - 4)
    return FALSE;
  const BYTE* p = run + 4;
  const DWORD cipher = ReadLe32(p), plain = ReadLe32(p + 4), packed = ReadLe32(p + 8);
  const DWORD compression = ReadLe32(p + 12), inner = ReadLe32(p + 16), innerPacked = ReadLe32(p + 20);
  const DWORD n = ReadLe32(p + 32);
  if (cipher != 0 || compression != 0 || plain != packed || inner != innerPacked ||
      static_cast<std::uint64_t>(inner) + sizeof(PACKHEADER) != plain ||
      static_cast<std::uint64_t>(n) + sizeof(NETMSGHEADER) != inner)
    return FALSE;
  // The pieces must be well formed and hold exactly the message.
  std::uint64_t total = 0;
  for (DWORD offset = 0; offset < runLength;) {
    if (runLength - offset < 4)
      return FALSE;
    const DWORD piece = ReadLe32(run + offset);
    if (piece == 0 || piece > NET_PIECE_SIZE || piece > runLength - offset - 4)
      return FALSE;
    total += piece;
    offset += 4 + piece;
  }
  if (total != static_cast<std::uint64_t>(n) + kHeaders)
    return FALSE;
  NETREPLY reply{static_cast<std::int32_t>(ReadLe32(p + 24)), static_cast<std::int32_t>(ReadLe32(p + 28)), n, nullptr};
  if (n) {
    reply.data = AllocReplyData(n);
    BYTE* to = reply.data;
    DWORD skip = kHeaders;  // all in the first piece
    for (DWORD offset = 0; offset < runLength;) {
      const DWORD piece = ReadLe32(run + offset);
      std::memcpy(to, run + offset + 4 + skip, piece - skip);
      to += piece - skip;
      skip = 0;
      offset += 4 + piece;
    }
  }
  *out = reply;
  return TRUE;
}

CSyncClient::CSyncClient(int tryCount, int ackWaitMs) : m_tryCount(tryCount), m_ackWaitMs(ackWaitMs) {
  InitializeCriticalSection(&m_sendLock);
  InitializeCriticalSection(&m_replyLock);
  m_ackEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_replyEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_bufferFree = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  m_helloEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_linkDown = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_replyBuffer.SetGrain(0x100000);
  m_requestBuffer.SetGrain(0x100000);
}

CSyncClient::~CSyncClient() {
  Stop();
  for (HANDLE h : {m_ackEvent, m_replyEvent, m_bufferFree, m_helloEvent, m_linkDown})
    CloseHandle(h);
  DeleteCriticalSection(&m_replyLock);
  DeleteCriticalSection(&m_sendLock);
}

void CSyncClient::SpinFor(const std::atomic<unsigned>& signals, unsigned seen) {
  // An answer on a fast link comes sooner than a sleeping thread wakes up, so
  // look for it a little while before sleeping on the event. Not on one core,
  // where spinning only keeps the receive thread from running.
  static const bool spin = std::thread::hardware_concurrency() > 1;
  if (!spin)
    return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicroseconds);
  while (signals.load(std::memory_order_acquire) == seen) {
    for (int i = 0; i < 64; ++i)
      CpuRelax();
    if (std::chrono::steady_clock::now() >= until)
      return;
  }
}

BOOL CSyncClient::Connect(int timeoutSeconds) {
  if (IsConnected() && Load(&m_helloSeen))
    return TRUE;
  m_linkLost.store(false);
  ResetEvent(m_linkDown);
  if (!CAsyncClient::Connect(timeoutSeconds))
    return FALSE;
  const DWORD wait = timeoutSeconds > 0 ? static_cast<DWORD>(timeoutSeconds) * 1000 : 0;
  return WaitForSingleObject(m_helloEvent, wait) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

void CSyncClient::ResetLinkState() {
  // A reply that came whole before the close, and whose sender was woken for
  // it, is still that sender's: the request was answered.
  EnterCriticalSection(&m_replyLock);
  const bool answered = m_replyState.complete && m_replyState.taker != 0;
  if (!answered)
    EmptyLocked(&m_replyBuffer);
  EmptyLocked(&m_requestBuffer);
  LeaveCriticalSection(&m_replyLock);
  InterlockedExchange(&m_sequence, 0);
  InterlockedExchange(&m_requestCounter, 0);
  InterlockedExchange(&m_cancelledId, 0);
  InterlockedExchange(&m_helloSeen, 0);
  for (HANDLE h : {m_ackEvent, m_bufferFree, m_helloEvent})
    ResetEvent(h);
  if (!answered)
    ResetEvent(m_replyEvent);
  InterlockedExchange(&m_replyMode, 1);
  InterlockedExchange(&m_modeFirstId, 1);
  InterlockedExchange(&m_peerAcked, 0);
  InterlockedExchange(&m_acked, 0);
}

int CSyncClient::OnClose() {
  ResetLinkState();
  MarkLinkLost();
  return CAsyncClient::OnClose();
}

void CSyncClient::MarkLinkLost() {
  // Whoever waits for an acknowledgement or a reply on this link is told now,
  // not at the end of the time-out.
  m_linkLost.store(true);
  SetEvent(m_linkDown);
}

int CSyncClient::OnError(int code) {
  // The error is the event; no close is reported on top of it.
  CSyncClient::OnClose();
  return 1;
}

BOOL CSyncClient::CheckFrameLength(DWORD length) {
  if (length == NET_ACK_FRAME_LENGTH || (length >= NET_MIN_DATA_FRAME && length <= NET_MAX_DATA_FRAME))
    return TRUE;
  ReceiveBufferRef().Clear();
  return FALSE;
}

void CSyncClient::EmptyLocked(CBuffer* buffer) {
  buffer->Clear();
  JoinState& state = StateOf(buffer);
  delete[] state.direct;
  const unsigned generation = state.generation + 1;
  state = JoinState{};
  state.generation = generation;
}

bool CSyncClient::StartDirectLocked(JoinState& state, const BYTE* piece, DWORD length) {
  constexpr DWORD kHeaders = sizeof(PACKHEADER) * 2 + sizeof(NETMSGHEADER);
  if (length < kHeaders)
    return false;
  const DWORD plain = ReadLe32(piece + 4), inner = ReadLe32(piece + 16), n = ReadLe32(piece + 32);
  if (ReadLe32(piece) != 0 || ReadLe32(piece + 12) != 0 || ReadLe32(piece + 8) != plain ||
      ReadLe32(piece + 20) != inner || static_cast<std::uint64_t>(inner) + sizeof(PACKHEADER) != plain ||
      static_cast<std::uint64_t>(n) + sizeof(NETMSGHEADER) != inner || n == 0 || n > kJoinReserveLimit ||
      length - kHeaders > n)
    return false;
  state.direct = AllocReplyData(n);
  state.directFirst = static_cast<std::int32_t>(ReadLe32(piece + 24));
  state.directCode = static_cast<std::int32_t>(ReadLe32(piece + 28));
  state.directLength = n;
  state.directFill = length - kHeaders;
  state.lastPiece = length;
  std::memcpy(state.direct, piece + kHeaders, state.directFill);
  return true;
}

void CSyncClient::WriteLinkHeaderLocked(CBuffer* buffer, const JoinState& state) {
  BYTE link[sizeof(NETLINKHEADER)];
  WriteLe32(link, static_cast<std::uint32_t>(state.linkSocket));
  WriteLe32(link + 4, static_cast<std::uint32_t>(state.requestId));
  WriteLe32(link + 8, static_cast<std::uint32_t>(state.linkReplyWanted));
  buffer->Write(link, sizeof link);
}

void CSyncClient::RebuildLocked(CBuffer* buffer, JoinState& state) {
  if (!state.direct)
    return;
  WriteLinkHeaderLocked(buffer, state);
  // The pieces as they came: all full but the most recent one.
  const DWORD inner = state.directLength + static_cast<DWORD>(sizeof(NETMSGHEADER));
  BYTE head[sizeof(PACKHEADER) * 2 + sizeof(NETMSGHEADER)];
  WriteLe32(head, 0);
  WriteLe32(head + 4, inner + static_cast<DWORD>(sizeof(PACKHEADER)));
  WriteLe32(head + 8, inner + static_cast<DWORD>(sizeof(PACKHEADER)));
  WriteLe32(head + 12, 0);
  WriteLe32(head + 16, inner);
  WriteLe32(head + 20, inner);
  WriteLe32(head + 24, static_cast<std::uint32_t>(state.directFirst));
  WriteLe32(head + 28, static_cast<std::uint32_t>(state.directCode));
  WriteLe32(head + 32, state.directLength);
  const DWORD total = static_cast<DWORD>(sizeof head) + state.directFill;
  buffer->Reserve(buffer->GetLength() + total + 4 * (total / NET_PIECE_SIZE + 1));
  DWORD offset = 0;
  while (offset < total) {
    const DWORD piece = total - offset == state.lastPiece ? state.lastPiece : NET_PIECE_SIZE;
    BYTE prefix[4];
    WriteLe32(prefix, piece);
    buffer->Write(prefix, sizeof prefix);
    for (DWORD at = offset; at < offset + piece;) {
      // The first bytes come from the header, the rest from the data block.
      if (at < sizeof head) {
        const DWORD n = std::min<DWORD>(static_cast<DWORD>(sizeof head) - at, offset + piece - at);
        buffer->Write(head + at, n);
        at += n;
      } else {
        buffer->Write(state.direct + (at - sizeof head), offset + piece - at);
        at = offset + piece;
      }
    }
    offset += piece;
  }
  delete[] state.direct;
  state.direct = nullptr;
}

bool CSyncClient::StaleLocked(const JoinState& state) const {
  // A joined reply nobody will take: its sender gave up, or a newer request is out
  // and the reply was never handed to anyone. A reply whose sender has been woken
  // for it is that sender's until it takes it, whoever sends in the meantime.
  if (state.requestId == Load(&m_cancelledId))
    return true;
  return state.taker == 0 && state.requestId != Load(&m_requestCounter);
}

void CSyncClient::DropReplyLeftBy(DWORD thread) {
  // A thread that sends again has given up a reply it was woken for and did not take.
  EnterCriticalSection(&m_replyLock);
  const bool left = m_replyState.complete && m_replyState.taker == thread;
  if (left)
    EmptyLocked(&m_replyBuffer);
  LeaveCriticalSection(&m_replyLock);
  if (left)
    SetEvent(m_bufferFree);
}

BOOL CSyncClient::WaitBufferFree(CBuffer* buffer) {
  for (bool told = false;; told = true) {
    EnterCriticalSection(&m_replyLock);
    JoinState& state = StateOf(buffer);
    if (!state.complete)
      return TRUE;
    if (buffer == &m_replyBuffer && StaleLocked(state)) {
      EmptyLocked(buffer);
      return TRUE;
    }
    LeaveCriticalSection(&m_replyLock);
    if (!told)
      OnHeldMessageWait(buffer);
    // Woken when a message is taken; in slices, so that a stop is seen.
    HANDLE waits[2] = {m_bufferFree, StopEvent()};
    if (WaitForMultipleObjects(2, waits, FALSE, kEventWaitMs) == WAIT_OBJECT_0 + 1)
      return FALSE;
  }
}

void CSyncClient::SendAck(std::int32_t sequence) {
  BYTE body[8];
  WriteLe32(body, NETFRAME_ACK);
  WriteLe32(body + 4, static_cast<std::uint32_t>(sequence));
  int sent = 0;
  SendRaw(body, sizeof body, &sent, 0);
}

BOOL CSyncClient::OnFrame(DWORD length, BYTE** outData, DWORD* outLength) {
  *outData = nullptr;
  *outLength = 0;
  CBuffer& in = ReceiveBufferRef();
  if (in.GetLength() < length)
    return FALSE;
  // Handled where it lies in the receive buffer, which only this thread touches.
  HandleFrame(in.Peek(0), length);
  in.Skip(length);
  return TRUE;
}

// Runs on the receive thread, the only one that waits for the buffer-free event:
// it is set by those who take a held message from the other threads, never here.
void CSyncClient::HandleFrame(const BYTE* raw, DWORD n) {
  if (n < 8)
    return;
  const auto kind = static_cast<std::int32_t>(ReadLe32(raw));
  const auto sequence = static_cast<std::int32_t>(ReadLe32(raw + 4));
  if (kind < NETFRAME_HELLO || kind > NETFRAME_ACK || sequence <= 0)
    return;

  if (kind == NETFRAME_HELLO) {
    InterlockedExchange(&m_helloSeen, 1);
    SetEvent(m_helloEvent);
    return;
  }
  if (kind == NETFRAME_ACK) {
    if (sequence == Load(&m_sequence) && sequence > Load(&m_peerAcked)) {
      InterlockedExchange(&m_peerAcked, sequence);
      m_ackSignals.fetch_add(1);
      SetEvent(m_ackEvent);
    }
    return;
  }

  // A data frame: header, piece length, piece. Anything else is dropped unread.
  if (n < 32)
    return;
  const NETFRAMEHEADER h = TakeHeader(raw);
  const DWORD pieceLength = ReadLe32(raw + 28);
  if (pieceLength == 0 || pieceLength != n - 32)
    return;
  CBuffer* buffer = kind == NETFRAME_REQUEST ? &m_requestBuffer : &m_replyBuffer;

  // Late pieces of a reply whose sender gave up, and malformed numbers. Only the
  // server's replies are numbered like our requests.
  if ((kind == NETFRAME_REPLY && h.requestId == Load(&m_cancelledId)) || h.requestId <= 0 || h.piece <= 0) {
    EnterCriticalSection(&m_replyLock);
    JoinState& state = StateOf(buffer);
    const bool dropPartial = !state.complete && state.nextPiece != 0 && state.requestId == h.requestId;
    if (dropPartial)
      EmptyLocked(buffer);
    LeaveCriticalSection(&m_replyLock);
    return;
  }

  if (h.ackWanted) {
    // A copy of a frame already acknowledged: our first acknowledgement may have
    // been lost, so acknowledge again, but do not take the piece twice.
    const bool duplicate = h.sequence <= Load(&m_acked);
    SendAck(h.sequence);
    if (duplicate)
      return;
    InterlockedExchange(&m_acked, h.sequence);
  }

  const LONG counter = Load(&m_requestCounter);
  const LONG mode = Load(&m_replyMode);
  const LONG firstId = Load(&m_modeFirstId);
  if (kind == NETFRAME_REPLY && (h.requestId < firstId || (mode == 1 && h.requestId != counter)))
    return;

  if (!WaitBufferFree(buffer))
    return;
  // The reply lock is held from here.
  JoinState& state = StateOf(buffer);
  if (h.piece == 1) {
    EmptyLocked(buffer);
    state.requestId = h.requestId;
    state.nextPiece = 1;
    state.linkSocket = static_cast<std::int32_t>(GetSocket());
    state.linkReplyWanted = h.replyWanted;
  } else if (state.nextPiece != h.piece || state.requestId != h.requestId) {
    // Not the continuation of the message being joined: that message is broken.
    EmptyLocked(buffer);
    LeaveCriticalSection(&m_replyLock);
    return;
  }
  ++state.nextPiece;

  bool joined = false;
  if (h.piece == 1) {
    joined = kind == NETFRAME_REPLY && mode == 1 && StartDirectLocked(state, raw + 32, pieceLength);
    if (!joined)
      WriteLinkHeaderLocked(buffer, state);
    if (!joined && pieceLength >= sizeof(PACKHEADER)) {
      // The packing header ahead of the first piece gives the whole message's
      // size: room for all of it at once instead of growing a step at a time.
      const std::uint64_t packed = sizeof(PACKHEADER) + static_cast<std::uint64_t>(ReadLe32(raw + 32 + 8));
      if (packed <= kJoinReserveLimit)
        buffer->Reserve(
            static_cast<DWORD>(sizeof(NETLINKHEADER) + packed + 4 * ((packed + NET_PIECE_SIZE - 1) / NET_PIECE_SIZE)));
    }
  } else if (state.direct) {
    if (state.lastPiece == NET_PIECE_SIZE && pieceLength <= state.directLength - state.directFill) {
      std::memcpy(state.direct + state.directFill, raw + 32, pieceLength);
      state.directFill += pieceLength;
      state.lastPiece = pieceLength;
      joined = true;
    } else {
      RebuildLocked(buffer, state);  // not cut as expected: join it the ordinary way
    }
  }
  if (!joined) {
    const unsigned generation = state.generation;
    LeaveCriticalSection(&m_replyLock);

    // The frame's uint32 n and its n bytes are the piece run entry as it stands.
    AppendChunk(raw + 28, 4 + pieceLength, buffer);

    EnterCriticalSection(&m_replyLock);
    if (state.generation != generation) {
      // Discarded while we appended (its sender gave up): drop what we added.
      EmptyLocked(buffer);
      LeaveCriticalSection(&m_replyLock);
      return;
    }
  }
  if (!h.last) {
    LeaveCriticalSection(&m_replyLock);
    return;
  }
  if (state.direct && state.directFill != state.directLength)
    RebuildLocked(buffer, state);  // shorter than it said: the ordinary unpacking decides
  state.complete = true;
  if (kind == NETFRAME_REPLY && mode == 1) {
    if (StaleLocked(state)) {
      EmptyLocked(buffer);
      LeaveCriticalSection(&m_replyLock);
      SetEvent(m_bufferFree);
      return;
    }
    state.taker = m_sender.load();
    LeaveCriticalSection(&m_replyLock);
    m_replySignals.fetch_add(1);
    SetEvent(m_replyEvent);  // the sender takes it (CConnection::Receive)
    return;
  }
  // A request of the server, or a reply while no reply is awaited.
  LeaveCriticalSection(&m_replyLock);
  BYTE* message = nullptr;
  DWORD messageLength = 0;
  if (GetReply(&message, &messageLength, buffer))
    OnServerMessage(message, messageLength);
  return;
}

void CSyncClient::CancelCurrent() {
  EnterCriticalSection(&m_replyLock);
  const LONG cancelled = Load(&m_requestCounter);
  InterlockedExchange(&m_cancelledId, cancelled);
  // A reply that was joined just as we gave up would hold the buffer for ever.
  const bool drop = m_replyState.requestId == cancelled && m_replyState.nextPiece != 0;
  if (drop)
    EmptyLocked(&m_replyBuffer);
  LeaveCriticalSection(&m_replyLock);
  if (drop)
    SetEvent(m_bufferFree);
}

BOOL CSyncClient::SendChunked(CBuffer* pieces, int kind, int requestId, int* outTimedOut, int* outTries,
                              DWORD replyTimeoutMs, BOOL replyWanted, BOOL ackWanted) {
  int timedOut = 0;
  int tries = 0;
  if (!outTimedOut)
    outTimedOut = &timedOut;
  if (!outTries)
    outTries = &tries;
  EnterCriticalSection(&m_sendLock);
  const DWORD self = GetCurrentThreadId();
  DropReplyLeftBy(self);
  *outTimedOut = 0;
  NETFRAMEHEADER h{};
  h.kind = kind;
  if (kind == NETFRAME_REQUEST)
    m_sender.store(self);  // before the id, so that whoever sees the id sees the sender
  h.requestId = kind == NETFRAME_REQUEST ? InterlockedIncrement(&m_requestCounter) : requestId;
  h.ackWanted = ackWanted ? 1 : 0;
  h.replyWanted = replyWanted ? 1 : 0;
  if (h.replyWanted != Load(&m_replyMode)) {
    InterlockedExchange(&m_modeFirstId, h.requestId);
    InterlockedExchange(&m_replyMode, h.replyWanted);
  }
  ResetEvent(m_replyEvent);
  const unsigned replySignals = m_replySignals.load();

  // A lost link is not written to: the request fails at once.
  BOOL ok = pieces && pieces->GetLength() > 4 && !m_linkLost.load() ? TRUE : FALSE;
  const DWORD total = pieces ? pieces->GetLength() : 0;
  DWORD offset = 0;
  while (ok && total - offset > 4) {
    const DWORD p = ReadLe32(pieces->Peek(offset));
    if (p == 0 || p > NET_PIECE_SIZE || p > total - offset - 4) {
      ok = FALSE;  // not a piece run
      break;
    }
    h.sequence = InterlockedIncrement(&m_sequence);
    h.last = total - (offset + 4 + p) <= 4 ? 1 : 0;
    ++h.piece;
    ResetEvent(m_ackEvent);
    BOOL sent = FALSE;
    for (int t = 0; t < m_tryCount && !sent; ++t) {
      ++*outTries;
      int n = 0;
      sent = SendFrame(pieces->Peek(offset + 4), p, &n, outTimedOut, &h, static_cast<DWORD>(m_ackWaitMs), h.ackWanted);
      if (!sent && !*outTimedOut)
        break;
    }
    ok = sent;
    offset += 4 + p;
  }

  if (ok && h.replyWanted) {
    SpinFor(m_replySignals, replySignals);
    const HANDLE waits[2] = {m_replyEvent, m_linkDown};
    const DWORD r = WaitForMultipleObjects(2, waits, FALSE, replyTimeoutMs);
    if (r == WAIT_TIMEOUT)
      *outTimedOut = 1;
    ok = r == WAIT_OBJECT_0 ? TRUE : FALSE;
  }
  if (!ok)
    CancelCurrent();
  LeaveCriticalSection(&m_sendLock);
  return ok;
}

BOOL CSyncClient::SendFrame(const BYTE* data, DWORD n, int* outSent, int* outTimedOut, const NETFRAMEHEADER* header,
                            DWORD ackWaitMs, BOOL ackWanted) {
  *outTimedOut = 0;
  if (!SendReadyEvent() || WaitForSingleObject(SendReadyEvent(), INFINITE) != WAIT_OBJECT_0)
    return FALSE;
  CBuffer& out = SendBufferRef();
  out.Clear();
  BYTE head[4 + sizeof(NETFRAMEHEADER) + 4];
  WriteLe32(head, n + 32);
  PutHeader(head + 4, *header);
  WriteLe32(head + 4 + sizeof(NETFRAMEHEADER), n);
  out.Write(head, sizeof head);
  out.Write(data, n);
  const unsigned ackSignals = m_ackSignals.load();
  if (!SendBuffer(outSent, 0))
    return FALSE;
  if (!ackWanted)
    return TRUE;
  SpinFor(m_ackSignals, ackSignals);
  const HANDLE waits[2] = {m_ackEvent, m_linkDown};
  const DWORD r = WaitForMultipleObjects(2, waits, FALSE, ackWaitMs);
  if (r == WAIT_OBJECT_0)
    return TRUE;
  if (r == WAIT_TIMEOUT)
    *outTimedOut = 1;
  return FALSE;
}

BOOL CSyncClient::GetReply(BYTE** outData, DWORD* outLength, CBuffer* buffer) {
  if (!buffer)
    buffer = &m_replyBuffer;
  EnterCriticalSection(&m_replyLock);
  RebuildLocked(buffer, StateOf(buffer));
  const DWORD length = buffer->GetLength();
  BYTE* block = new (std::nothrow) BYTE[length ? length : 1];
  if (!block) {
    LeaveCriticalSection(&m_replyLock);
    return FALSE;
  }
  buffer->Read(block, length);
  EmptyLocked(buffer);
  LeaveCriticalSection(&m_replyLock);
  SetEvent(m_bufferFree);
  *outData = block;
  *outLength = length;
  return TRUE;
}

BOOL CSyncClient::TakeStoredReply(NETREPLY* out) {
  EnterCriticalSection(&m_replyLock);
  JoinState& state = m_replyState;
  if (state.direct && state.complete) {
    *out = NETREPLY{state.directFirst, state.directCode, state.directLength, state.direct};
    state.direct = nullptr;
  } else if (!UnpackStoredReply(m_replyBuffer.Peek(0), m_replyBuffer.GetLength(), out)) {
    LeaveCriticalSection(&m_replyLock);
    return FALSE;
  }
  EmptyLocked(&m_replyBuffer);
  LeaveCriticalSection(&m_replyLock);
  SetEvent(m_bufferFree);
  return TRUE;
}

BOOL CSyncClient::FreeReplyBuffer(CBuffer* buffer) {
  if (!buffer)
    buffer = &m_replyBuffer;
  EnterCriticalSection(&m_replyLock);
  EmptyLocked(buffer);
  LeaveCriticalSection(&m_replyLock);
  SetEvent(m_bufferFree);
  return TRUE;
}

BOOL CSyncClient::AppendChunk(const BYTE* data, DWORD length, CBuffer* buffer) {
  if (!buffer)
    buffer = &m_replyBuffer;
  EnterCriticalSection(&m_replyLock);
  buffer->Write(data, length);
  LeaveCriticalSection(&m_replyLock);
  return TRUE;
}

BOOL CSyncClient::OnServerMessage(BYTE* message, DWORD length) {
  delete[] message;
  return TRUE;
}
