#include "console/print/BmpImage.h"

#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// The later information headers (V2 to V5) begin as the 40-byte one.
constexpr std::uint32_t kLargestHeaderBytes = 124;
constexpr std::uint32_t kRgb = 0;

std::uint32_t U16(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t U32(const BYTE* p) {
  return U16(p) | U16(p + 2) << 16;
}

std::int32_t S32(const BYTE* p) {
  return static_cast<std::int32_t>(U32(p));
}

BOOL Fail(std::string* error, const char* why) {
  if (error)
    *error = why;
  return FALSE;
}

}  // namespace

BOOL ReadBmp(const BYTE* data, std::size_t size, PrintImage* out, std::string* error) {
  if (!data || size > kBmpMaxFileBytes)
    return Fail(error, "图片文件太大或为空");
  std::size_t at = 0;
  std::size_t bitsOffset = 0;  // 0: the bits follow the palette
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    if (size < kFileHeaderBytes)
      return Fail(error, "图片文件头不完整");
    bitsOffset = U32(data + 10);
    at = kFileHeaderBytes;
  }
  if (size - at < 4)
    return Fail(error, "图片信息头不完整");
  const std::uint32_t headerBytes = U32(data + at);
  const bool core = headerBytes == kCoreHeaderBytes;
  if (!core && (headerBytes < kInfoHeaderBytes || headerBytes > kLargestHeaderBytes))
    return Fail(error, "不支持的图片信息头");
  if (size - at < headerBytes)
    return Fail(error, "图片信息头不完整");
  const BYTE* h = data + at;
  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, bitCount = 0, compression = kRgb, colours = 0;
  if (core) {
    width = U16(h + 4), height = U16(h + 6), planes = U16(h + 8), bitCount = U16(h + 10);
  } else {
    width = S32(h + 4), height = S32(h + 8), planes = U16(h + 12), bitCount = U16(h + 14);
    compression = U32(h + 16), colours = U32(h + 32);
  }
  const bool topDown = height < 0;
  if (topDown)
    height = -height;
  if (width <= 0 || height <= 0 || width > kBmpMaxSide || height > kBmpMaxSide || width * height > kBmpMaxPixels)
    return Fail(error, "图片尺寸无效");
  if (planes != 1)
    return Fail(error, "图片平面数无效");
  if (compression != kRgb)
    return Fail(error, "不支持压缩的图片");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return Fail(error, "不支持的图片颜色位数");
  if (bitCount <= 8) {
    const std::uint32_t most = 1u << bitCount;
    if (colours == 0)
      colours = most;
    if (colours > most)
      return Fail(error, "图片调色板无效");
  } else {
    colours = 0;  // a palette of a true-colour picture is not used
  }
  // The palette: 3-byte entries after the core header, 4-byte ones otherwise.
  const std::size_t entryBytes = core ? 3 : 4;
  const std::size_t paletteAt = at + headerBytes;
  if ((size - paletteAt) / entryBytes < colours)
    return Fail(error, "图片调色板不完整");
  std::vector<std::uint32_t> palette(colours);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const BYTE* e = data + paletteAt + i * entryBytes;
    palette[i] = static_cast<std::uint32_t>(e[2]) << 16 | static_cast<std::uint32_t>(e[1]) << 8 | e[0];
  }
  const std::size_t stride = static_cast<std::size_t>((bitCount * width + 31) / 32 * 4);
  const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
  if (bitsOffset == 0)
    bitsOffset = paletteAt + colours * entryBytes;
  if (bitsOffset < paletteAt || bitsOffset > size || size - bitsOffset < imageBytes)
    return Fail(error, "图片数据不完整");

  PrintImage img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.pixels.resize(static_cast<std::size_t>(width * height));
  for (int y = 0; y < img.height; ++y) {
    // Bottom-up unless the height was negative.
    const BYTE* row = data + bitsOffset + stride * static_cast<std::size_t>(topDown ? y : img.height - 1 - y);
    std::uint32_t* dst = img.pixels.data() + static_cast<std::size_t>(y) * img.width;
    for (int x = 0; x < img.width; ++x) {
      if (bitCount <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
        const unsigned shift = 8 - bitCount - bit % 8;
        const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << bitCount) - 1);
        if (index >= colours)
          return Fail(error, "图片颜色超出调色板");
        dst[x] = palette[index];
      } else {
        const BYTE* p = row + static_cast<std::size_t>(x) * (bitCount / 8);
        dst[x] = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      }
    }
  }
  *out = std::move(img);
  return TRUE;
}

BOOL ReadBmpFile(const std::string& path, PrintImage* out, std::string* error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f)
    return Fail(error, "无法打开图片文件");
  std::vector<BYTE> bytes;
  BYTE piece[32768];
  std::size_t n = 0;
  while ((n = std::fread(piece, 1, sizeof piece, f.get())) > 0) {
    if (bytes.size() + n > kBmpMaxFileBytes)
      return Fail(error, "图片文件太大或为空");
    bytes.insert(bytes.end(), piece, piece + n);
  }
  if (std::ferror(f.get()))
    return Fail(error, "无法读取图片文件");
  return ReadBmp(bytes.data(), bytes.size(), out, error);
}
