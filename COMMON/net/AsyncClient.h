#pragma once
// The bottom layer of the server link: one TCP connection with its own receive
// thread, which waits for socket events, drains the socket into the receive
// buffer and cuts the byte stream into length-prefixed frames (uint32 L, then L
// bytes), and a send path that writes one buffer completely. Frame contents are
// the derived classes' business.
//
// The socket stays non-blocking once connected: the receive and send loops rely
// on that. Socket events are those of an event-selected Winsock socket
// (FD_READ, FD_CONNECT, FD_CLOSE), made from poll(); the peer's close is
// reported once.
//
// Threads: the caller's thread (Start, Connect, SendRaw/SendBuffer, Stop) and
// the receive thread (the On... handlers, ReceiveAll, the acknowledgements the
// derived class sends). The send buffer is shared, guarded by the send-ready
// event; the receive buffer belongs to the receive thread. Only the receive
// thread, or Stop once that thread has ended, closes the socket, so a descriptor
// is never closed while it is being polled. A socket whose peer closed is
// retired at once: later sends fail without writing.

#include "COMMON/net/Buffer.h"
#include "platform/win/Sockets.h"
#include "platform/win/Sync.h"

#include <atomic>
#include <mutex>
#include <vector>

// Socket event bits, as Winsock numbers them.
inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;

// Error code with which the receive thread ends when the peer sent a frame
// length this side refuses.
inline constexpr int NET_BAD_FRAME_ERROR = WSAECONNABORTED;
// More than any frame of the server link (length and body).
inline constexpr DWORD NET_MAX_FRAME_BYTES = 4 + 2080;

class CNetworkMessageMap {
 public:
  virtual ~CNetworkMessageMap() = default;
};

class CAsyncClient : public CNetworkMessageMap {
 public:
  static constexpr DWORD kReceiveGrain = 0x100000;
  static constexpr DWORD kReadSize = 8096;
  static constexpr DWORD kEventWaitMs = 100;
  static constexpr DWORD kSendRetryMs = 20;
  static constexpr DWORD kReceiveBatch = 32 * kReadSize;

  CAsyncClient();
  CAsyncClient(const CAsyncClient&) = delete;
  CAsyncClient& operator=(const CAsyncClient&) = delete;

  // Calls OnReceive, OnSend, OnConnect, OnClose for the bits set, in that order.
  // The first handler that asks the receive thread to end stops the sequence, and
  // its result is returned (0 when none asks).
  virtual int OnNetworkEvent(long events);
  ~CAsyncClient() override;
  // Stores the host (at most 127 characters) and port, creates the events and
  // starts the receive thread. Does not connect. FALSE when already started or a
  // thread cannot be had.
  virtual BOOL Start(const char* host, int port);
  // Sets the stop event and waits for the receive thread, which calls Disconnect
  // on its way out; closes the socket and the events. Safe when never started and
  // when called twice.
  virtual void Stop();
  // TCP connect within timeoutSeconds. TRUE at once when already connected. A
  // refused connection fails as soon as it is refused; the socket error stays
  // available through WSAGetLastError.
  virtual BOOL Connect(int timeoutSeconds);
  // 0 to keep receiving, nonzero to end the receive thread.
  virtual int OnReceive();
  virtual int OnSend();
  virtual int OnConnect();
  virtual int OnClose();
  virtual int OnError(int code);
  virtual int Disconnect();
  virtual BOOL CheckFrameLength(DWORD length);
  // Takes `length` bytes from the receive buffer into a new block (delete[]) for
  // the caller. FALSE when fewer bytes are there.
  virtual BOOL OnFrame(DWORD length, BYTE** outData, DWORD* outLength);

  // Sends the unread bytes of the send buffer; the caller holds the send-ready
  // event, which is set again at the end. *outSent: the bytes sent (0 on failure).
  BOOL SendBuffer(int* outSent, DWORD pauseMs);
  // Waits for the send-ready event, sends uint32 length and the bytes.
  BOOL SendRaw(const BYTE* data, DWORD length, int* outSent, DWORD pauseMs);
  // Appends what the socket has to the receive buffer; bytes read. With a limit
  // it stops once that many bytes were read, so that frames can be cut from a
  // long stream as it comes instead of after all of it.
  DWORD ReceiveAll(DWORD limit = 0xFFFFFFFFu);

  BOOL IsConnected() const { return m_connected.load() != 0; }
  BOOL IsStarted() const { return m_thread != nullptr; }
  // The connected socket's descriptor, or INVALID_SOCKET.
  SOCKET GetSocket() const { return m_socket.load(); }
  const char* GetHost() const { return m_host; }
  int GetPort() const { return m_port; }

 protected:
  // A derived class that handles frames where they lie (OnFrameInPlace) says so
  // here; whole frames then never pass through the receive buffer, which keeps
  // only a frame begun by one read and ended by a later one.
  virtual bool FramesInPlace() const { return false; }
  virtual void OnFrameInPlace(const BYTE* frame, DWORD length) {}
  // The send buffer, for the derived class's frames (under the send-ready event).
  CBuffer& SendBufferRef() { return m_sendBuffer; }
  CBuffer& ReceiveBufferRef() { return m_recvBuffer; }
  HANDLE SendReadyEvent() const { return m_sendReady; }
  HANDLE StopEvent() const { return m_stopEvent; }
  BOOL StopRequested() const;
  // Shuts the socket down at once (later sends fail, the peer sees the close);
  // the descriptor is closed by the receive thread. No socket event follows.
  void AbandonSocket();

 private:
  static unsigned ThreadMain(void* self);
  void ReceiveLoop();
  int ReceiveInPlace();
  int TakeRead(const BYTE* p, DWORD n);
  int RefuseFrame();
  void Wake();
  void RetireLocked();
  void CloseRetiredLocked();

  std::atomic<LONG> m_connected{0};
  int m_wakeFd = -1;  // the socket event: wakes the receive thread's poll
  HANDLE m_stopEvent = nullptr;
  std::atomic<bool> m_stopping{false};  // set with the stop event; read without its lock
  HANDLE m_thread = nullptr;
  unsigned m_threadId = 0;
  HANDLE m_sendReady = nullptr;
  std::atomic<SOCKET> m_socket{INVALID_SOCKET};
  int m_port = 0;
  char m_host[128] = {};
  CBuffer m_sendBuffer;
  CBuffer m_recvBuffer;
  int m_sent = 0;
  BYTE m_scratch[kReadSize];

  // Socket ownership between the caller's thread and the receive thread.
  std::mutex m_socketLock;
  bool m_armed = false;                // the receive thread polls m_socket
  bool m_connectPending = false;       // FD_CONNECT still to deliver
  bool m_abandoned = false;            // shut down locally; close without an event
  std::vector<SOCKET> m_retired;       // descriptors the receive thread is to close
  bool m_peerGone = false;             // ReceiveAll saw the end of the stream (receive thread)
  std::atomic<bool> m_closing{false};  // the peer's close is being handled
};
