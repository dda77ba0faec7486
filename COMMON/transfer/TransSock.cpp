#include "COMMON/transfer/TransSock.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Receives are taken in slices of this size; a download block fits many times.
constexpr DWORD kReceiveSlice = 64 * 1024;

}  // namespace

CTransSock::CTransSock(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod, SOCKET s) {
  SetKey(keyBlock, keyBits, cipherMethod, compressionMethod);
  if (s != INVALID_SOCKET)
    Attach(s);
}

CTransSock::~CTransSock() = default;

BOOL CTransSock::SetKey(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  // The packager keeps a pointer: it points at this object's own copy.
  if (keyBlock)
    std::memcpy(m_key, keyBlock, sizeof m_key);
  else
    std::memset(m_key, 0, sizeof m_key);
  m_keyBits = keyBits;
  m_cipherMethod = cipherMethod;
  return m_packager.SetParams(m_key, keyBits, cipherMethod, compressionMethod);
}

BOOL CTransSock::Transact(const NETREPLY* message, NETREPLY* reply, BOOL wantReply) {
  if (!message || (message->length > 0 && !message->data) || message->length > kTransMaxBlock) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  CBuffer buffer;
  buffer.Reserve(static_cast<DWORD>(sizeof(NETMSGHEADER)) + message->length + 64);
  BYTE header[sizeof(NETMSGHEADER)];
  WriteLe32(header, static_cast<std::uint32_t>(message->first));
  WriteLe32(header + 4, static_cast<std::uint32_t>(message->code));
  WriteLe32(header + 8, message->length);
  buffer.Write(header, sizeof header);
  if (message->length)
    buffer.Write(message->data, message->length);
  if (!m_packager.Process(&buffer, PACK_DIRECTION_PACK)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  BYTE prefix[4];
  WriteLe32(prefix, buffer.GetLength());
  buffer.Prepend(prefix, sizeof prefix);
  const int total = static_cast<int>(buffer.GetLength());
  const int sent = SendAll(buffer.Peek(0), total);
  if (sent > 0)
    m_sent += static_cast<ULONGLONG>(sent);
  if (sent == 0) {
    SetLastError(NETERR_NO_DATA);
    return FALSE;
  }
  if (sent != total) {
    SetLastError(TimedOut() ? NETERR_TIMEOUT : NETERR_SEND_FAILED);
    return FALSE;
  }
  if (!wantReply)
    return TRUE;
  return ReadReply(reply);
}

BOOL CTransSock::Fill(DWORD needed) {
  while (m_end - m_start < needed) {
    // Room for a whole slice behind the unread bytes: what arrives behind this
    // block stays for the next. Unread bytes move to the front only when needed.
    if (m_capacity - m_end < kReceiveSlice) {
      const std::size_t unread = m_end - m_start;
      if (m_start > 0)
        std::memmove(m_received.get(), m_received.get() + m_start, unread);
      m_start = 0;
      m_end = unread;
      if (m_capacity - m_end < kReceiveSlice) {
        const std::size_t capacity = m_end + 2 * kReceiveSlice;
        auto grown = std::make_unique_for_overwrite<BYTE[]>(capacity);
        if (unread)
          std::memcpy(grown.get(), m_received.get(), unread);
        m_received = std::move(grown);
        m_capacity = capacity;
      }
    }
    const int n = Receive(m_received.get() + m_end, static_cast<int>(kReceiveSlice));
    if (n == 0) {
      SetLastError(NETERR_NO_DATA);
      return FALSE;
    }
    if (n < 0) {
      SetLastError(TimedOut() ? NETERR_TIMEOUT : NETERR_SEND_FAILED);
      return FALSE;
    }
    m_end += static_cast<std::size_t>(n);
  }
  return TRUE;
}

void CTransSock::Consume(DWORD n) {
  m_start += n;
  if (m_start == m_end)
    m_start = m_end = 0;
}

BOOL CTransSock::ReadReply(NETREPLY* reply) {
  if (!reply) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  reply->first = 0;
  reply->code = 0;
  reply->length = 0;
  reply->data = nullptr;
  if (!Fill(4))
    return FALSE;
  const DWORD p = ReadLe32(m_received.get() + m_start);
  if (p < 2 * sizeof(PACKHEADER) + sizeof(NETMSGHEADER) || p > kTransMaxBlock) {
    // Nothing after a bad length can be trusted: the link is given up.
    m_start = m_end = 0;
    Close();
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  if (!Fill(4 + p))
    return FALSE;
  CBuffer message;
  message.Reserve(p);
  message.Write(m_received.get() + m_start + 4, p);
  Consume(4 + p);
  if (m_cipherMethod != 0 && !m_allowPlain && ReadLe32(message.Peek(0)) != m_cipherMethod) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  if (!m_packager.Process(&message, PACK_DIRECTION_UNPACK) || message.GetLength() < sizeof(NETMSGHEADER)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  const BYTE* h = message.Peek(0);
  const DWORD length = ReadLe32(h + 8);
  if (length > message.GetLength() - sizeof(NETMSGHEADER)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  reply->first = static_cast<std::int32_t>(ReadLe32(h));
  reply->code = static_cast<std::int32_t>(ReadLe32(h + 4));
  if (length) {
    reply->data = AllocReplyData(length);
    if (!reply->data) {
      SetLastError(NETERR_PACK_FAILED);
      return FALSE;
    }
    std::memcpy(reply->data, h + sizeof(NETMSGHEADER), length);
  }
  reply->length = length;
  return TRUE;
}
