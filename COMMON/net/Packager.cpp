#include "COMMON/net/Packager.h"

#include "COMMON/net/NetUtil.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

void PutHeader(BYTE* p, DWORD method, DWORD plainLength, DWORD packedLength) {
  WriteLe32(p, method);
  WriteLe32(p + 4, plainLength);
  WriteLe32(p + 8, packedLength);
}

BOOL PrependHeader(CBuffer* buffer, DWORD method, DWORD plainLength, DWORD packedLength) {
  BYTE header[sizeof(PACKHEADER)];
  PutHeader(header, method, plainLength, packedLength);
  return buffer->Prepend(header, sizeof header) == sizeof header;
}

// The header of an unpack step, with the step's bytes behind it.
bool TakeHeader(CBuffer* buffer, PACKHEADER* header, DWORD* rest) {
  const DWORD length = buffer->GetLength();
  if (length < sizeof(PACKHEADER))
    return false;
  const BYTE* p = buffer->Peek(0);
  header->method = ReadLe32(p);
  header->plainLength = ReadLe32(p + 4);
  header->packedLength = ReadLe32(p + 8);
  *rest = length - static_cast<DWORD>(sizeof(PACKHEADER));
  return true;
}

void Replace(CBuffer* buffer, const BYTE* bytes, DWORD n) {
  buffer->Clear();
  buffer->Write(bytes, n);
}

// Each LZHUF symbol takes at least one bit and yields at most 60 bytes, and a
// match costs at least ten bits: no stream expands by more than this.
constexpr std::uint64_t kMaxExpansion = 64;

}  // namespace

CPackager::CPackager(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  SetParams(keyBlock, keyBits, cipherMethod, compressionMethod);
}

BOOL CPackager::SetParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  m_keyBlock = keyBlock;
  m_keyBits = keyBits;
  m_cipherMethod = cipherMethod;
  m_compressionMethod = compressionMethod;
  return TRUE;
}

BOOL CPackager::Process(CBuffer* buffer, int direction) {
  if (!buffer)
    return FALSE;
  if (direction == PACK_DIRECTION_PACK)
    return CompressStep(buffer, direction) && EncryptStep(buffer, direction);
  if (direction == PACK_DIRECTION_UNPACK)
    return EncryptStep(buffer, direction) && CompressStep(buffer, direction);
  return FALSE;
}

BOOL CPackager::CompressStep(CBuffer* buffer, int direction) {
  if (direction == PACK_DIRECTION_PACK) {
    const DWORD length = buffer->GetLength();
    if (m_compressionMethod != 0 && (m_compressionMethod & PACK_METHOD_ON) && length > 0 && length <= LZH_MAX_BLOCK) {
      // Only a result smaller than the input is kept, so the input's size is enough.
      auto packed = std::make_unique<BYTE[]>(sizeof(PACKHEADER) + length);
      DWORD packedLength = length;
      if (m_compresser.Process(buffer->Peek(0), length, packed.get() + sizeof(PACKHEADER), &packedLength,
                               LZH_METHOD | LZH_COMPRESS) &&
          packedLength < length) {
        PutHeader(packed.get(), m_compressionMethod, length, packedLength);
        Replace(buffer, packed.get(), static_cast<DWORD>(sizeof(PACKHEADER)) + packedLength);
        return TRUE;
      }
    }
    // Off, or nothing gained: the bytes go stored, and the header says method 0.
    return PrependHeader(buffer, 0, length, length);
  }

  PACKHEADER header;
  DWORD rest;
  if (!TakeHeader(buffer, &header, &rest))
    return FALSE;
  if (header.method == 0) {
    if (header.plainLength > rest)
      return FALSE;
    buffer->Skip(sizeof(PACKHEADER));
    return TRUE;
  }
  if (header.method != m_compressionMethod || !(m_compressionMethod & PACK_METHOD_ON))
    return FALSE;
  const DWORD plain = header.plainLength;
  if (plain == 0 || plain > kMaxExpansion * rest)
    return FALSE;
  auto expanded = std::make_unique<BYTE[]>(plain);
  DWORD expandedLength = plain;
  // A stream that does not expand to exactly the stated length is a failure: its
  // bytes are not the message.
  if (!m_compresser.Process(buffer->Peek(sizeof(PACKHEADER)), rest, expanded.get(), &expandedLength,
                            LZH_METHOD | LZH_EXPAND) ||
      expandedLength != plain)
    return FALSE;
  Replace(buffer, expanded.get(), plain);
  return TRUE;
}

BOOL CPackager::EncryptStep(CBuffer* buffer, int direction) {
  if (direction == PACK_DIRECTION_PACK) {
    const DWORD length = buffer->GetLength();
    if (m_cipherMethod == 0)
      return PrependHeader(buffer, 0, length, length);
    const DWORD cipherLength = CEncrypter::CipherLength(length);
    if (cipherLength == 0 || cipherLength > 0xFFFFFFFFu - sizeof(PACKHEADER))
      return FALSE;
    auto packed = std::make_unique<BYTE[]>(sizeof(PACKHEADER) + cipherLength);
    DWORD outLength = cipherLength;
    // A message that cannot be encrypted as configured is not sent at all, and
    // never sent in the clear.
    if (!(m_cipherMethod & PACK_METHOD_ON) ||
        !m_encrypter.Process(m_keyBlock, m_keyBits, buffer->Peek(0), length, packed.get() + sizeof(PACKHEADER),
                             &outLength, AES_METHOD | AES_ENCRYPT))
      return FALSE;
    PutHeader(packed.get(), m_cipherMethod, length, cipherLength);
    Replace(buffer, packed.get(), static_cast<DWORD>(sizeof(PACKHEADER)) + cipherLength);
    return TRUE;
  }

  PACKHEADER header;
  DWORD rest;
  if (!TakeHeader(buffer, &header, &rest))
    return FALSE;
  if (header.method == 0) {
    if (header.plainLength > rest)
      return FALSE;
    buffer->Skip(sizeof(PACKHEADER));
    return TRUE;
  }
  if (header.method != m_cipherMethod || !(m_cipherMethod & PACK_METHOD_ON))
    return FALSE;
  // The plain length says how much to recover; the cipher text must hold it.
  const DWORD plain = header.plainLength;
  const std::uint64_t present = (static_cast<std::uint64_t>(plain) + 15) / 16 * 16;
  const DWORD blocks = CEncrypter::CipherLength(plain);
  if (blocks == 0 || present > rest)
    return FALSE;
  auto decrypted = std::make_unique<BYTE[]>(blocks);
  DWORD outLength = blocks;
  if (!m_encrypter.Process(m_keyBlock, m_keyBits, buffer->Peek(sizeof(PACKHEADER)), plain, decrypted.get(), &outLength,
                           AES_METHOD | AES_DECRYPT, rest))
    return FALSE;
  Replace(buffer, decrypted.get(), plain);
  return TRUE;
}

DWORD SplitPieces(CBuffer* in, CBuffer* out) {
  if (!in || !out)
    return 0;
  out->Clear();
  const DWORD length = in->GetLength();
  if (length == 0)
    return 0;
  const DWORD pieces = (length + NET_PIECE_SIZE - 1) / NET_PIECE_SIZE;
  const std::uint64_t total = static_cast<std::uint64_t>(length) + 4ull * pieces;
  if (total > 0xFFFFFFFFu)
    return 0;
  out->Reserve(static_cast<DWORD>(total));
  BYTE piece[4 + NET_PIECE_SIZE];
  for (DWORD i = 0; i < pieces; ++i) {
    const DWORD n = std::min(in->GetLength(), NET_PIECE_SIZE);
    WriteLe32(piece, n);
    in->Read(piece + 4, n);
    out->Write(piece, 4 + n);
  }
  return pieces;
}

DWORD JoinPieces(CBuffer* in, CBuffer* out) {
  if (!in || !out)
    return 0;
  out->Clear();
  out->SetGrain(in->GetLength());
  DWORD pieces = 0;
  while (in->GetLength() > 4) {
    const DWORD p = ReadLe32(in->Peek(0));
    if (p == 0 || p > NET_PIECE_SIZE || p > in->GetLength() - 4) {
      out->Clear();
      return 0;
    }
    out->Write(in->Peek(4), p);
    in->Skip(4 + p);
    ++pieces;
  }
  if (in->GetLength() != 0) {
    in->Clear();
    out->Clear();
    return 0;
  }
  return pieces;
}

BOOL UnpackMessage(const BYTE* raw, int rawLength, NETLINKHEADER** outLinkHeader, NETREPLY** outReply,
                   const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) {
  if (!outLinkHeader || !outReply)
    return FALSE;
  *outLinkHeader = nullptr;
  *outReply = nullptr;
  if (!raw || rawLength < static_cast<int>(sizeof(NETLINKHEADER)))
    return FALSE;

  auto link = std::make_unique<NETLINKHEADER>();
  link->socket = static_cast<std::int32_t>(ReadLe32(raw));
  link->requestId = static_cast<std::int32_t>(ReadLe32(raw + 4));
  link->replyWanted = static_cast<std::int32_t>(ReadLe32(raw + 8));

  CBuffer run;
  run.Write(raw + sizeof(NETLINKHEADER), static_cast<DWORD>(rawLength) - static_cast<DWORD>(sizeof(NETLINKHEADER)));
  CBuffer joined;
  if (JoinPieces(&run, &joined) == 0)
    return FALSE;
  CPackager packager(keyBlock, keyBits, cipherMethod, compressionMethod);
  if (!packager.Process(&joined, PACK_DIRECTION_UNPACK))
    return FALSE;

  const DWORD length = joined.GetLength();
  if (length < sizeof(NETMSGHEADER))
    return FALSE;
  const BYTE* p = joined.Peek(0);
  const DWORD dataLength = ReadLe32(p + 8);
  if (dataLength > length - sizeof(NETMSGHEADER))
    return FALSE;
  auto reply = std::make_unique<NETREPLY>();
  reply->first = static_cast<std::int32_t>(ReadLe32(p));
  reply->code = static_cast<std::int32_t>(ReadLe32(p + 4));
  reply->length = dataLength;
  reply->data = nullptr;
  if (dataLength) {
    reply->data = AllocReplyData(dataLength);
    std::memcpy(reply->data, p + sizeof(NETMSGHEADER), dataLength);
  }
  *outLinkHeader = link.release();
  *outReply = reply.release();
  return TRUE;
}
