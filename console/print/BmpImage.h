#pragma once
// A picture for the printed page: a BMP file read into 32-bit pixels. The
// reader takes what the printer's picture drawing always took (an optional
// 14-byte file header "BM", a 40-byte information header or the 12-byte core
// header, 1, 4, 8, 24 or 32 bits a pixel, uncompressed) and checks every size
// against the bytes it has: a file that does not hold what its headers say is
// refused with a reason, never read past its end.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PrintImage {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, the top row first.
  std::vector<std::uint32_t> pixels;
  std::uint32_t Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The largest picture taken: a side, the pixels, and the file.
inline constexpr int kBmpMaxSide = 20000;
inline constexpr std::int64_t kBmpMaxPixels = 64LL * 1024 * 1024;
inline constexpr std::size_t kBmpMaxFileBytes = 256u * 1024 * 1024;

// Reads the bytes of a BMP file (the file header may be left out: then the
// palette and the bits follow the information header). FALSE with the reason
// in *error (UTF-8) when the bytes are not a picture this reader takes; *out
// is then left as it was.
BOOL ReadBmp(const BYTE* data, std::size_t size, PrintImage* out, std::string* error);
BOOL ReadBmpFile(const std::string& path, PrintImage* out, std::string* error);
