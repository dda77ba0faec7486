// Expands outside bytes as an LZHUF block into a buffer of the length the packing
// header would give, and checks that whatever the coder makes it restores.

#include "COMMON/net/Compresser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 0x20000)
    return 0;
  // The first two bytes give the output size, as the plain length of the header would.
  const DWORD capacity = static_cast<DWORD>(data[0] | data[1] << 8) + 1;
  const BYTE* block = data + 2;
  const DWORD blockLength = static_cast<DWORD>(size - 2);
  std::vector<BYTE> out(capacity);
  CCompresser compresser;
  DWORD length = capacity;
  if (compresser.Process(block, blockLength, out.data(), &length, LZH_METHOD | LZH_EXPAND) && length > capacity)
    std::abort();

  // The same bytes as plain input: the coder's output must expand to them again.
  if (blockLength > 0 && blockLength <= LZH_MAX_BLOCK) {
    std::vector<BYTE> coded(2 * static_cast<std::size_t>(blockLength) + 64);
    const DWORD n = LzhufEncode(block, blockLength, coded.data(), static_cast<DWORD>(coded.size()));
    if (n == 0)
      std::abort();
    std::vector<BYTE> back(blockLength);
    if (LzhufDecode(coded.data(), n, back.data(), blockLength) != blockLength ||
        std::memcmp(back.data(), block, blockLength) != 0)
      std::abort();
  }
  return 0;
}
