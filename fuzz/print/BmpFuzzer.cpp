// Outside bytes into the printer's BMP reader: any file is either refused with
// a reason, leaving the picture held as it was, or read into exactly
// width x height pixels within the reader's limits.
#include "console/print/BmpImage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrintImage img;
  img.width = -1;
  std::string error;
  if (!ReadBmp(data, size, &img, &error)) {
    if (error.empty() || img.width != -1 || !img.pixels.empty())
      std::abort();
    return 0;
  }
  if (img.width <= 0 || img.height <= 0 || img.width > kBmpMaxSide || img.height > kBmpMaxSide ||
      img.pixels.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height))
    std::abort();
  for (std::uint32_t p : img.pixels)
    if (p > 0xFFFFFF)
      std::abort();
  return 0;
}
