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
  BYTE header[sizeof(NETMSGHEADER)];
  WriteLe32(header, static_cast<std::uint32_t>(message->first));
  WriteLe32(header + 4, static_cast<std::uint32_t>(message->code));
  WriteLe32(header + 8, message->length);
  // The block prefix and the packed message go out in one send.
  const std::size_t need = 4 + static_cast<std::size_t>(CPackager::PackedBound(sizeof header + message->length));
  if (m_sendCapacity < need) {
    m_send = std::make_unique_for_overwrite<BYTE[]>(need);
    m_sendCapacity = need;
  }
  DWORD packed = 0;
  if (!m_packager.PackMessage(header, sizeof header, message->data, message->length, m_send.get() + 4,
                              static_cast<DWORD>(m_sendCapacity - 4), &packed)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  WriteLe32(m_send.get(), packed);
  const int total = static_cast<int>(4 + packed);
  const int sent = SendAll(m_send.get(), total);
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
  if (!NextMessage(reply))
    return FALSE;
  const BYTE* data = reply->data;
  reply->data = nullptr;
  if (reply->length) {
    reply->data = AllocReplyData(reply->length);
    if (!reply->data) {
      reply->length = 0;
      SetLastError(NETERR_PACK_FAILED);
      return FALSE;
    }
    std::memcpy(reply->data, data, reply->length);
  }
  return TRUE;
}

BOOL CTransSock::ReadReplyInPlace(NETREPLY* reply) {
  return NextMessage(reply);
}

BOOL CTransSock::NextMessage(NETREPLY* reply) {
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
  // The block is unpacked where it was received; its bytes stay there until the
  // next receive, which is what keeps an in-place reply valid.
  BYTE* packed = m_received.get() + m_start + 4;
  Consume(4 + p);
  if (m_cipherMethod != 0 && !m_allowPlain && ReadLe32(packed) != m_cipherMethod) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  const BYTE* h = nullptr;
  DWORD n = 0;
  if (!m_packager.UnpackInPlace(packed, p, &m_expanded, &h, &n) || n < sizeof(NETMSGHEADER)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  const DWORD length = ReadLe32(h + 8);
  if (length > n - sizeof(NETMSGHEADER)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  reply->first = static_cast<std::int32_t>(ReadLe32(h));
  reply->code = static_cast<std::int32_t>(ReadLe32(h + 4));
  reply->length = length;
  reply->data = length ? const_cast<BYTE*>(h + sizeof(NETMSGHEADER)) : nullptr;
  return TRUE;
}
