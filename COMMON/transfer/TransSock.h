#pragma once
// Whole messages over a blocking socket: each message is packed on its own and
// sent as one block, uint32 length P and P packed bytes. No pieces, no
// acknowledgements. Bytes that arrive behind a block stay for the next reply.

#include "COMMON/net/Buffer.h"
#include "COMMON/net/NetRecords.h"
#include "COMMON/net/Packager.h"
#include "COMMON/transfer/RawSocket.h"

#include <memory>

// The largest block accepted from a peer: far above any record or file block of
// the protocol (a file block packs to about 2.1 KiB); a longer one closes the link.
inline constexpr DWORD kTransMaxBlock = 1u << 20;

class CTransSock : public CRawSocket {
 public:
  CTransSock(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod, SOCKET s = INVALID_SOCKET);
  ~CTransSock() override;

  BOOL SetKey(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod);
  // Replies whose encryption step is stored (method 0) while a cipher is set are
  // refused unless this is on.
  void AllowPlainReplies(BOOL allow) { m_allowPlain = allow; }

  // Sends {first, code, length, data}; with wantReply reads the next message into
  // reply (its data freed by the caller with FreeReply). Errors as left by
  // SetLastError: NETERR_PACK_FAILED, NETERR_NO_DATA (peer closed or send took
  // nothing), NETERR_SEND_FAILED (a socket error), NETERR_TIMEOUT.
  BOOL Transact(const NETREPLY* message, NETREPLY* reply, BOOL wantReply);
  BOOL ReadReply(NETREPLY* reply);
  // ReadReply without the copy: reply->data points into this socket's own buffer,
  // valid until the next call on the socket, and is not freed by the caller.
  BOOL ReadReplyInPlace(NETREPLY* reply);
  // Bytes sent and received by this socket, block prefixes included.
  ULONGLONG BytesSent() const { return m_sent; }

 private:
  BOOL Fill(DWORD needed);
  void Consume(DWORD n);
  // The next message, unpacked in the receive buffer (or m_expanded).
  BOOL NextMessage(NETREPLY* reply);

  BYTE m_key[128] = {};
  int m_keyBits = 0;
  DWORD m_cipherMethod = 0;
  CPackager m_packager;
  // Received bytes; those from m_start to m_end are unread.
  std::unique_ptr<BYTE[]> m_received;
  std::size_t m_capacity = 0;
  std::size_t m_start = 0;
  std::size_t m_end = 0;
  // The message NextMessage expanded, when it came compressed.
  CBuffer m_expanded;
  // Packed outgoing messages, kept between sends.
  std::unique_ptr<BYTE[]> m_send;
  std::size_t m_sendCapacity = 0;
  BOOL m_allowPlain = FALSE;
  ULONGLONG m_sent = 0;
};

// The socket the file transfer uses.
class CFileTransSock : public CTransSock {
 public:
  using CTransSock::CTransSock;
  ~CFileTransSock() override = default;
};
