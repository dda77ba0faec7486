#include "COMMON/net/Connection.h"

#include "COMMON/net/NetUtil.h"
#include "COMMON/net/Packager.h"

CConnection::CConnection(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod)
    : m_keyBlock(keyBlock), m_keyBits(keyBits), m_cipherMethod(cipherMethod), m_compressionMethod(compressionMethod) {}

BOOL CConnection::SetParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  m_keyBlock = keyBlock;
  m_keyBits = keyBits;
  m_cipherMethod = cipherMethod;
  m_compressionMethod = compressionMethod;
  return TRUE;
}

BOOL CConnection::SendRequest(const NETLINKHEADER* linkHeader, const NETREPLY* message, NETREPLY* reply,
                              DWORD timeoutMs, int kind, BOOL ackWanted) {
  if (!linkHeader || !message || (message->length && !message->data)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  CBuffer packed;
  BYTE header[sizeof(NETMSGHEADER)];
  WriteLe32(header, static_cast<std::uint32_t>(message->first));
  WriteLe32(header + 4, static_cast<std::uint32_t>(message->code));
  WriteLe32(header + 8, message->length);
  packed.Write(header, sizeof header);
  if (message->length)
    packed.Write(message->data, message->length);
  CPackager packager(m_keyBlock, m_keyBits, m_cipherMethod, m_compressionMethod);
  if (!packager.Process(&packed, PACK_DIRECTION_PACK)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  CBuffer pieces;
  const DWORD count = SplitPieces(&packed, &pieces);
  if (count == 0) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  // A message of several pieces is acknowledged piece by piece, whatever the caller asked.
  const BOOL ack = count > 1 ? TRUE : ackWanted;
  const int requestId = kind == NETFRAME_REPLY ? linkHeader->requestId : 0;
  int timedOut = 0;
  int tries = 0;
  if (!Send(&pieces, kind, requestId, &timedOut, &tries, timeoutMs, linkHeader->replyWanted ? TRUE : FALSE, ack)) {
    if (timedOut)
      SetLastError(NETERR_TIMEOUT);
    else if (LinkLost())
      SetLastError(tries ? NETERR_LINK_LOST : NETERR_NOT_CONNECTED);
    else
      SetLastError(NETERR_SEND_FAILED);
    return FALSE;
  }
  if (!linkHeader->replyWanted)
    return TRUE;

  NETREPLY stored{};
  if (ReceiveStored(&stored)) {
    if (reply)
      *reply = stored;  // the data now belongs to the caller
    else
      FreeReply(&stored);
    return TRUE;
  }
  BYTE* raw = nullptr;
  DWORD rawLength = 0;
  if (!Receive(&raw, &rawLength)) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  if (UnpackStoredReply(raw, rawLength, &stored)) {
    delete[] raw;
    if (reply)
      *reply = stored;
    else
      FreeReply(&stored);
    return TRUE;
  }
  NETLINKHEADER* replyLink = nullptr;
  NETREPLY* replyRecord = nullptr;
  const BOOL ok = UnpackMessage(raw, static_cast<int>(rawLength), &replyLink, &replyRecord, m_keyBlock, m_keyBits,
                                m_cipherMethod, m_compressionMethod);
  delete[] raw;
  if (!ok) {
    SetLastError(NETERR_PACK_FAILED);
    return FALSE;
  }
  if (reply)
    *reply = *replyRecord;
  else
    FreeReply(replyRecord);
  delete replyRecord;
  delete replyLink;
  return TRUE;
}

CKelConnect::CKelConnect(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod, int tryCount,
                         int ackWaitMs)
    : CConnection(keyBlock, keyBits, cipherMethod, compressionMethod),
      m_client(new CKelClient(keyBlock, keyBits, cipherMethod, compressionMethod, tryCount, ackWaitMs)) {}

CKelConnect::~CKelConnect() {
  delete m_client;
}

BOOL CKelConnect::SetParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  CConnection::SetParams(keyBlock, keyBits, cipherMethod, compressionMethod);
  return m_client->SetPackParams(keyBlock, keyBits, cipherMethod, compressionMethod);
}

BOOL CKelConnect::Receive(BYTE** outData, DWORD* outLength) {
  return m_client->GetReply(outData, outLength, nullptr);
}

BOOL CKelConnect::ReceiveStored(NETREPLY* out) {
  return m_client->TakeStoredReply(out);
}

BOOL CKelConnect::Send(CBuffer* pieces, int kind, int requestId, int* outTimedOut, int* outTries, DWORD replyTimeoutMs,
                       BOOL replyWanted, BOOL ackWanted) {
  return m_client->SendChunked(pieces, kind, requestId, outTimedOut, outTries, replyTimeoutMs, replyWanted, ackWanted);
}

BOOL CKelConnect::Connect(const char* host, int port, HWND notifyWindow, DWORD notifyThread, int timeoutSeconds) {
  if (!m_client->Open(host, port, notifyWindow, notifyThread) || !m_client->Connect(timeoutSeconds))
    return FALSE;
  m_socket = m_client->GetSocket();
  return TRUE;
}

BOOL CKelConnect::Close() {
  m_client->Stop();
  return TRUE;
}

void CKelConnect::SetNotify(HWND window, DWORD thread) {
  m_client->SetNotify(window, thread);
}
