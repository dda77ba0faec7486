#include "COMMON/net/Encrypter.h"

#include "COMMON/net/Rijndael.h"

#include <cstring>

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
  rijndael cipher;
  if (!cipher.MakeKey(keyBlock, keyBits))
    return FALSE;
  const DWORD whole = inputLength / 16;
  const DWORD rest = inputLength % 16;
  if (direction == AES_ENCRYPT) {
    if (*outputLength < total)
      return FALSE;
    cipher.EncryptBlocks(input, output, whole);
    BYTE* tail = output + 16 * whole;
    if (rest) {
      BYTE block[16] = {};
      std::memcpy(block, input + 16 * whole, rest);
      cipher.EncryptBlock(block, tail);
    } else {
      std::memset(tail, 0, 16);  // the plain block that carries nothing
    }
    *outputLength = total;
    return TRUE;
  }
  const DWORD needed = 16 * whole + (rest ? 16 : 0);
  if (cipherLength < needed || *outputLength < needed)
    return FALSE;
  cipher.DecryptBlocks(input, output, whole + (rest ? 1 : 0));
  *outputLength = inputLength;
  return TRUE;
}
