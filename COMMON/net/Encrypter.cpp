#include "COMMON/net/Encrypter.h"

#include "COMMON/net/Rijndael.h"

#include <cstring>

CEncrypter::~CEncrypter() {
  // The kept key is key material (the round keys are cleared by rijndael).
  volatile BYTE* k = m_key;
  for (std::size_t i = 0; i < sizeof m_key; ++i)
    k[i] = 0;
}

bool CEncrypter::KeptKeyIs(const BYTE* keyBlock, int keyBits) const {
  return m_keyBytes != 0 && keyBits == m_keyBits && std::memcmp(m_key, keyBlock, m_keyBytes) == 0;
}

BOOL CEncrypter::Keep(const BYTE* keyBlock, int keyBits) {
  m_keyBytes = 0;
  if (!m_cipher.MakeKey(keyBlock, keyBits))
    return FALSE;
  m_keyBytes = rijndael::KeyBytesForBits(keyBits);
  m_keyBits = keyBits;
  std::memcpy(m_key, keyBlock, m_keyBytes);
  return TRUE;
}

// Runs work(cipher) with the key made from keyBlock: the kept one when this call
// has it to itself, else a key of its own.
template <typename Work>
BOOL CEncrypter::WithKey(const BYTE* keyBlock, int keyBits, Work work) {
  if (!keyBlock || rijndael::KeyBytesForBits(keyBits) == 0)
    return FALSE;
  std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
  if (lock.owns_lock()) {
    if (!KeptKeyIs(keyBlock, keyBits) && !Keep(keyBlock, keyBits))
      return FALSE;
    work(m_cipher);
    return TRUE;
  }
  rijndael own;
  if (!own.MakeKey(keyBlock, keyBits))
    return FALSE;
  work(own);
  return TRUE;
}

BOOL CEncrypter::DecryptInPlace(const BYTE* keyBlock, int keyBits, BYTE* p, DWORD blocks) {
  if (blocks && !p)
    return FALSE;
  return WithKey(keyBlock, keyBits, [&](rijndael& cipher) { cipher.DecryptBlocks(p, p, blocks); });
}

DWORD CEncrypter::CipherLength(DWORD plainLength) {
  const std::uint64_t c = static_cast<std::uint64_t>(plainLength) - plainLength % 16 + 16;
  return c > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(c);
}

BOOL CEncrypter::Process(const BYTE* keyBlock, int keyBits, const BYTE* input, DWORD inputLength, BYTE* output,
                         DWORD* outputLength, DWORD flags, DWORD cipherLength) {
  if (!(flags & AES_METHOD) || !outputLength)
    return FALSE;
  const DWORD direction = flags & (AES_ENCRYPT | AES_DECRYPT);
  if (direction != AES_ENCRYPT && direction != AES_DECRYPT)
    return FALSE;
  const DWORD total = CipherLength(inputLength);
  if (total == 0)
    return FALSE;
  if (!output) {
    *outputLength = total;
    return TRUE;
  }
  if (inputLength && !input)
    return FALSE;
  const DWORD whole = inputLength / 16;
  const DWORD rest = inputLength % 16;
  if (direction == AES_ENCRYPT) {
    if (*outputLength < total)
      return FALSE;
    if (!WithKey(keyBlock, keyBits, [&](rijndael& cipher) {
          cipher.EncryptBlocks(input, output, whole);
          BYTE* tail = output + 16 * whole;
          if (rest) {
            BYTE block[16] = {};
            std::memcpy(block, input + 16 * whole, rest);
            cipher.EncryptBlocks(block, tail, 1);  // the processor's instructions, when there
          } else {
            std::memset(tail, 0, 16);  // the plain block that carries nothing
          }
        }))
      return FALSE;
    *outputLength = total;
    return TRUE;
  }
  const DWORD needed = 16 * whole + (rest ? 16 : 0);
  if (cipherLength < needed || *outputLength < needed)
    return FALSE;
  if (!WithKey(keyBlock, keyBits,
               [&](rijndael& cipher) { cipher.DecryptBlocks(input, output, whole + (rest ? 1 : 0)); }))
    return FALSE;
  *outputLength = inputLength;
  return TRUE;
}
