#pragma once
// Message packing between the request channel and the framed link. A message
// (NETMSGHEADER and data) is packed by optional LZHUF compression, then optional
// AES encryption, each step writing its PACKHEADER in front of its output; the
// packed bytes are cut into a piece run (uint32 length p, 1 <= p <= 2048, then p
// bytes; every piece but the last is full). Receiving undoes it in reverse order.

#include "COMMON/net/Buffer.h"
#include "COMMON/net/Compresser.h"
#include "COMMON/net/Encrypter.h"
#include "COMMON/net/NetRecords.h"

class CPackager {
 public:
  // keyBlock is the caller's and must outlive the packager; methods are 0 (off)
  // or a value with PACK_METHOD_ON.
  CPackager(const BYTE* keyBlock = nullptr, int keyBits = 0, DWORD cipherMethod = 0, DWORD compressionMethod = 0);
  virtual ~CPackager() = default;

  BOOL SetParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod);

  // In place. PACK_DIRECTION_PACK compresses, then encrypts; PACK_DIRECTION_UNPACK
  // decrypts, then expands. FALSE stops at the failing step: a header method other
  // than 0 and the configured one, a truncated or inconsistent header, a failed
  // expansion or decryption, or encryption that cannot be done.
  BOOL Process(CBuffer* buffer, int direction);

  // The most bytes PackMessage writes for a message of messageLength bytes; 0 when
  // that does not fit 32 bits.
  static DWORD PackedBound(DWORD messageLength);
  // Process(PACK) of the message `head` then `data`, written to out (capacity
  // bytes, PackedBound of the two lengths is enough) in one pass: the same bytes,
  // copied once and encrypted in place. *outLength is the packed length.
  BOOL PackMessage(const BYTE* head, DWORD headLength, const BYTE* data, DWORD dataLength, BYTE* out, DWORD capacity,
                   DWORD* outLength);
  // Process(UNPACK) of the length packed bytes at p, refusing what Process refuses,
  // but decrypting in place: *message points at the message inside p, or into
  // `expanded` when it was compressed. p's bytes are changed.
  BOOL UnpackInPlace(BYTE* p, DWORD length, CBuffer* expanded, const BYTE** message, DWORD* messageLength);

 private:
  BOOL CompressStep(CBuffer* buffer, int direction);
  BOOL EncryptStep(CBuffer* buffer, int direction);
  // Compression is configured and may be tried on a message of this length.
  bool MayCompress(DWORD length) const;
  // PackMessage's work once compression is out of the question.
  BOOL PackStored(const BYTE* head, DWORD headLength, const BYTE* data, DWORD dataLength, BYTE* out, DWORD capacity,
                  DWORD* outLength);

  const BYTE* m_keyBlock = nullptr;
  int m_keyBits = 0;
  DWORD m_cipherMethod = 0;
  DWORD m_compressionMethod = 0;
  CCompresser m_compresser;
  // Keeps the expanded key between messages; safe to share (see CEncrypter).
  CEncrypter m_encrypter;
};

// Empties `out` and moves the bytes of `in` into it as a piece run; returns the
// number of pieces (0 for an empty `in`).
DWORD SplitPieces(CBuffer* in, CBuffer* out);

// Empties `out`, then consumes the piece run in `in` and appends the pieces'
// bytes to `out`; returns the number of pieces. A run that is not well formed (a
// piece length of 0 or above 2048, a piece longer than the bytes left, bytes after
// the last piece) gives 0 and leaves `out` empty.
DWORD JoinPieces(CBuffer* in, CBuffer* out);

// One joined incoming message (NETLINKHEADER, then a piece run) becomes a new
// link header and a new NETREPLY, both allocated with new and handed to the
// caller, who frees the reply's data with FreeReply, then deletes both records.
// FALSE (both outputs null) for a message shorter than the link header, a bad
// piece run, a failed unpack step, or a message header whose data length passes
// the bytes present.
BOOL UnpackMessage(const BYTE* raw, int rawLength, NETLINKHEADER** outLinkHeader, NETREPLY** outReply,
                   const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod);
