#pragma once
// The encryption step of the packer: AES in electronic-codebook mode over
// 16-byte blocks. A partial last block is completed with zero bytes; when the
// plain length is a multiple of 16 a further block of 16 plain zero bytes
// follows, so the cipher text is always P - P mod 16 + 16 bytes.

#include "COMMON/net/Rijndael.h"
#include "platform/win/WinTypes.h"

#include <mutex>

inline constexpr DWORD AES_METHOD = 0x100;
inline constexpr DWORD AES_ENCRYPT = 0x001;
inline constexpr DWORD AES_DECRYPT = 0x002;

class CEncrypter {
 public:
  CEncrypter() = default;
  virtual ~CEncrypter();
  CEncrypter(const CEncrypter&) = delete;
  CEncrypter& operator=(const CEncrypter&) = delete;

  // P - P mod 16 + 16; 0 when that does not fit 32 bits.
  static DWORD CipherLength(DWORD plainLength);

  // The key is made from keyBlock and keyBits (see AES::MakeKey). The expanded key
  // of the last call is kept and used again while the key bytes and bit count stay
  // the same (a link packs every message with one key); a call that finds another
  // thread using the kept key makes its own. Safe to call from several threads.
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

  // Decrypts the first `blocks` 16-byte blocks at p in place; FALSE for a key the
  // cipher cannot take (see Process for the keys).
  BOOL DecryptInPlace(const BYTE* keyBlock, int keyBits, BYTE* p, DWORD blocks);

 private:
  // The kept key, under m_mutex; m_keyBytes is 0 while none is kept.
  bool KeptKeyIs(const BYTE* keyBlock, int keyBits) const;
  BOOL Keep(const BYTE* keyBlock, int keyBits);
  template <typename Work>
  BOOL WithKey(const BYTE* keyBlock, int keyBits, Work work);

  std::mutex m_mutex;
  rijndael m_cipher;
  BYTE m_key[32] = {};
  int m_keyBits = 0;
  int m_keyBytes = 0;
};
