#pragma once
// The encryption step of the packer: AES in electronic-codebook mode over
// 16-byte blocks. A partial last block is completed with zero bytes; when the
// plain length is a multiple of 16 a further block of 16 plain zero bytes
// follows, so the cipher text is always P - P mod 16 + 16 bytes.

#include "platform/win/WinTypes.h"

inline constexpr DWORD AES_METHOD = 0x100;
inline constexpr DWORD AES_ENCRYPT = 0x001;
inline constexpr DWORD AES_DECRYPT = 0x002;

class CEncrypter {
 public:
  CEncrypter() = default;
  virtual ~CEncrypter() = default;

  // P - P mod 16 + 16; 0 when that does not fit 32 bits.
  static DWORD CipherLength(DWORD plainLength);

  // The key is made from keyBlock and keyBits on every call (see AES::MakeKey).
  // Output null: *outputLength = CipherLength(inputLength), TRUE.
  // Encrypt: inputLength plain bytes into *outputLength (its size on entry) bytes of
  //   output, at least CipherLength; sets *outputLength to the cipher length.
  // Decrypt: inputLength is the plain length P to recover; `cipherLength` bytes are
  //   present at input, and at least P rounded up to 16 of them must be. Writes P
  //   rounded up to 16 bytes (the caller keeps P); *outputLength becomes P.
  // FALSE without the method bit, with no or both directions, an unsupported key
  // size, or lengths that do not fit.
  BOOL Process(const BYTE* keyBlock, int keyBits, const BYTE* input, DWORD inputLength, BYTE* output,
               DWORD* outputLength, DWORD flags, DWORD cipherLength = 0);
};
