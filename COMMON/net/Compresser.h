#pragma once
// LZHUF, the LZSS dictionary coder with adaptive Huffman coding of literals and
// match lengths and a fixed prefix code for the upper bits of match positions,
// working between memory blocks. A compressed block is the uncompressed length
// (uint32, little-endian) followed by the bit stream, most significant bit first,
// the last byte padded with zero bits.

#include "platform/win/WinTypes.h"

// Flags of CCompresser::Process: the method bit must be set, with one direction.
inline constexpr DWORD LZH_METHOD = 0x100;
inline constexpr DWORD LZH_COMPRESS = 0x001;
inline constexpr DWORD LZH_EXPAND = 0x002;

// The longest block that is coded: positions in the coder are 16-bit, so blocks
// of 65536 bytes or more are sent stored, as a peer's expander cannot address them.
inline constexpr DWORD LZH_MAX_BLOCK = 0xFFFF;

// The coder itself, without the rule that only a smaller result is of use (tests,
// fuzzing). Encode writes the size field and the stream into at most outCapacity
// bytes and returns their length, 0 when they do not fit or the input is empty or
// longer than LZH_MAX_BLOCK. Decode expands a block into at most outCapacity bytes
// and returns the length from its size field, 0 when the block is damaged or does
// not fit.
DWORD LzhufEncode(const BYTE* input, DWORD inputLength, BYTE* output, DWORD outCapacity);
DWORD LzhufDecode(const BYTE* input, DWORD inputLength, BYTE* output, DWORD outCapacity);

class CCompresser {
 public:
  CCompresser() = default;
  virtual ~CCompresser() = default;

  // *outputLength is the size of `output` on entry.
  // Compress, output null: *outputLength = 4 x inputLength (the block to allocate), TRUE.
  // Compress: TRUE with the compressed length (size field included) only when it is
  //   smaller than inputLength; FALSE for empty input, input longer than LZH_MAX_BLOCK
  //   bytes, a result not smaller than the input, or one that does not fit `output`.
  // Expand: TRUE with *outputLength = the length in the size field; FALSE when that is
  //   0 or larger than `output`, when the stream needs bits beyond inputLength, or when
  //   a match would run past the length.
  BOOL Process(const BYTE* input, DWORD inputLength, BYTE* output, DWORD* outputLength, DWORD flags);
};
