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

bool CPackager::MayCompress(DWORD length) const {
  return m_compressionMethod != 0 && (m_compressionMethod & PACK_METHOD_ON) && length > 0 && length <= LZH_MAX_BLOCK;
}

DWORD CPackager::PackedBound(DWORD messageLength) {
  // Both headers and the cipher text of the stored message: never less than the
  // output without encryption, and compression only keeps a smaller result.
  const std::uint64_t plain = static_cast<std::uint64_t>(messageLength) + sizeof(PACKHEADER);
  const std::uint64_t bound = sizeof(PACKHEADER) + plain - plain % 16 + 16;
  return bound > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(bound);
}

BOOL CPackager::Process(CBuffer* buffer, int direction) {
  if (!buffer)
    return FALSE;
  if (direction == PACK_DIRECTION_PACK) {
    const DWORD length = buffer->GetLength();
    if (MayCompress(length))
      return CompressStep(buffer, direction) && EncryptStep(buffer, direction);
    // The message goes stored: both steps at once, one copy into a block of the
    // final size, encrypted there.
    const DWORD bound = PackedBound(length);
    if (bound == 0)
      return FALSE;
    CBuffer packed;
    packed.SetGrain(buffer->SetGrain(0));
    packed.Reserve(bound);
    const DWORD plain = length + static_cast<DWORD>(sizeof(PACKHEADER));
    const DWORD cipherLength = m_cipherMethod == 0 ? plain : CEncrypter::CipherLength(plain);
    if (m_cipherMethod != 0 && !(m_cipherMethod & PACK_METHOD_ON))
      return FALSE;
    BYTE headers[2 * sizeof(PACKHEADER)];
    PutHeader(headers, m_cipherMethod, plain, cipherLength);
    PutHeader(headers + sizeof(PACKHEADER), 0, length, length);
    packed.Write(headers, sizeof headers);
    packed.Write(buffer->Peek(0), length);
    if (m_cipherMethod != 0) {
      static constexpr BYTE kZeros[16] = {};
      packed.Write(kZeros, cipherLength - plain);
      DWORD outLength = cipherLength;
      if (!m_encrypter.Process(m_keyBlock, m_keyBits, packed.Peek(sizeof(PACKHEADER)), plain,
                               packed.Peek(sizeof(PACKHEADER)), &outLength, AES_METHOD | AES_ENCRYPT))
        return FALSE;
    }
    buffer->Swap(packed);
    return TRUE;
  }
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

BOOL CPackager::PackMessage(const BYTE* head, DWORD headLength, const BYTE* data, DWORD dataLength, BYTE* out,
                            DWORD capacity, DWORD* outLength) {
  if (!out || !outLength || (headLength && !head) || (dataLength && !data))
    return FALSE;
  const std::uint64_t total = static_cast<std::uint64_t>(headLength) + dataLength;
  if (total > 0xFFFFFFFFu)
    return FALSE;
  const DWORD length = static_cast<DWORD>(total);
  if (!MayCompress(length))
    return PackStored(head, headLength, data, dataLength, out, capacity, outLength);
  CBuffer buffer;
  buffer.Reserve(length);
  buffer.Write(head, headLength);
  buffer.Write(data, dataLength);
  if (!Process(&buffer, PACK_DIRECTION_PACK) || buffer.GetLength() > capacity)
    return FALSE;
  *outLength = buffer.GetLength();
  std::memcpy(out, buffer.Peek(0), *outLength);
  return TRUE;
}

BOOL CPackager::PackStored(const BYTE* head, DWORD headLength, const BYTE* data, DWORD dataLength, BYTE* out,
                           DWORD capacity, DWORD* outLength) {
  const DWORD length = headLength + dataLength;
  if (PackedBound(length) == 0)
    return FALSE;
  if (m_cipherMethod != 0 && !(m_cipherMethod & PACK_METHOD_ON))
    return FALSE;
  const DWORD plain = length + static_cast<DWORD>(sizeof(PACKHEADER));
  const DWORD cipherLength = m_cipherMethod == 0 ? plain : CEncrypter::CipherLength(plain);
  const DWORD packedLength = static_cast<DWORD>(sizeof(PACKHEADER)) + cipherLength;
  if (capacity < packedLength)
    return FALSE;
  PutHeader(out, m_cipherMethod, plain, cipherLength);
  PutHeader(out + sizeof(PACKHEADER), 0, length, length);
  BYTE* message = out + 2 * sizeof(PACKHEADER);
  if (headLength)
    std::memcpy(message, head, headLength);
  if (dataLength)
    std::memcpy(message + headLength, data, dataLength);
  if (m_cipherMethod != 0) {
    DWORD n = cipherLength;
    if (!m_encrypter.Process(m_keyBlock, m_keyBits, out + sizeof(PACKHEADER), plain, out + sizeof(PACKHEADER), &n,
                             AES_METHOD | AES_ENCRYPT))
      return FALSE;
  }
  *outLength = packedLength;
  return TRUE;
}

BOOL CPackager::UnpackInPlace(BYTE* p, DWORD length, CBuffer* expanded, const BYTE** message, DWORD* messageLength) {
  if (!p || !message || !messageLength)
    return FALSE;
  // The encryption step, as EncryptStep undoes it.
  if (length < sizeof(PACKHEADER))
    return FALSE;
  DWORD method = ReadLe32(p);
  DWORD plain = ReadLe32(p + 4);
  DWORD rest = length - static_cast<DWORD>(sizeof(PACKHEADER));
  BYTE* q = p + sizeof(PACKHEADER);
  DWORD n = rest;
  if (method == 0) {
    if (plain > rest)
      return FALSE;
  } else {
    if (method != m_cipherMethod || !(m_cipherMethod & PACK_METHOD_ON))
      return FALSE;
    const std::uint64_t present = (static_cast<std::uint64_t>(plain) + 15) / 16 * 16;
    if (CEncrypter::CipherLength(plain) == 0 || present > rest ||
        !m_encrypter.DecryptInPlace(m_keyBlock, m_keyBits, q, static_cast<DWORD>(present / 16)))
      return FALSE;
    n = plain;
  }
  // The compression step, as CompressStep undoes it.
  if (n < sizeof(PACKHEADER))
    return FALSE;
  method = ReadLe32(q);
  plain = ReadLe32(q + 4);
  rest = n - static_cast<DWORD>(sizeof(PACKHEADER));
  if (method == 0) {
    if (plain > rest)
      return FALSE;
    *message = q + sizeof(PACKHEADER);
    *messageLength = rest;
    return TRUE;
  }
  if (!expanded)
    return FALSE;
  expanded->Clear();
  expanded->Write(q, n);
  if (!CompressStep(expanded, PACK_DIRECTION_UNPACK))
    return FALSE;
  *message = expanded->Peek(0);
  *messageLength = expanded->GetLength();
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
