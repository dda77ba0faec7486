#include "COMMON/transfer/Crc32.h"

#include "platform/win/Files.h"

#include <array>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sixteen tables, so that sixteen bytes are folded in per step.
using Tables = std::array<std::array<std::uint32_t, 256>, 16>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  for (std::uint32_t i = 0; i < 256; ++i)
    for (int s = 1; s < 16; ++s)
      t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}

constexpr Tables kTables = MakeTables();

inline std::uint32_t Load32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // little-endian host
}

bool ReadAt(int fd, void* buffer, std::size_t n, off_t offset) {
  auto* p = static_cast<char*>(buffer);
  while (n > 0) {
    const ssize_t got = pread(fd, p, n, offset);
    if (got <= 0)
      return false;
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

}  // namespace

namespace {

// Sixteen bytes into a running (inverted) CRC.
inline std::uint32_t Step16(std::uint32_t c, const unsigned char* p) {
  const auto& t = kTables;
  const std::uint32_t a = Load32(p) ^ c;
  const std::uint32_t b = Load32(p + 4);
  const std::uint32_t d = Load32(p + 8);
  const std::uint32_t e = Load32(p + 12);
  return t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^ t[11][b & 0xFF] ^
         t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^ t[7][d & 0xFF] ^ t[6][(d >> 8) & 0xFF] ^
         t[5][(d >> 16) & 0xFF] ^ t[4][d >> 24] ^ t[3][e & 0xFF] ^ t[2][(e >> 8) & 0xFF] ^ t[1][(e >> 16) & 0xFF] ^
         t[0][e >> 24];
}

// One lane: the plain CRC of a run of bytes.
std::uint32_t Lane(std::uint32_t crc, const unsigned char* p, std::size_t length) {
  std::uint32_t c = ~crc;
  for (; length >= 16; p += 16, length -= 16)
    c = Step16(c, p);
  while (length--)
    c = kTables[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
  return ~c;
}

// Multiplication of a bit vector by a 32x32 matrix over GF(2), and squaring.
std::uint32_t Gf2Times(const std::uint32_t* matrix, std::uint32_t vector) {
  std::uint32_t sum = 0;
  for (int i = 0; vector; ++i, vector >>= 1)
    if (vector & 1)
      sum ^= matrix[i];
  return sum;
}

void Gf2Square(std::uint32_t* square, const std::uint32_t* matrix) {
  for (int n = 0; n < 32; ++n)
    square[n] = Gf2Times(matrix, matrix[n]);
}

// The CRC of A followed by B from the CRCs of both and the length of B.
std::uint32_t Combine(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lengthB) {
  if (lengthB == 0)
    return crcA;
  std::uint32_t even[32], odd[32];
  odd[0] = 0xEDB88320u;  // the operator for one zero bit
  for (int n = 1; n < 32; ++n)
    odd[n] = 1u << (n - 1);
  Gf2Square(even, odd);  // two zero bits
  Gf2Square(odd, even);  // four
  for (;;) {
    Gf2Square(even, odd);
    if (lengthB & 1)
      crcA = Gf2Times(even, crcA);
    lengthB >>= 1;
    if (!lengthB)
      break;
    Gf2Square(odd, even);
    if (lengthB & 1)
      crcA = Gf2Times(odd, crcA);
    lengthB >>= 1;
    if (!lengthB)
      break;
  }
  return crcA ^ crcB;
}

// Below this a buffer runs as one lane; above it four independent lanes keep
// the processor busy, and their CRCs are combined.
constexpr std::size_t kLaneThreshold = 16 * 1024;

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t length) {
  const auto* p = static_cast<const unsigned char*>(data);
  if (length < kLaneThreshold)
    return Lane(crc, p, length);
  const std::size_t lane = length / 4 / 16 * 16;
  std::uint32_t c0 = ~0u, c1 = ~0u, c2 = ~0u, c3 = ~0u;
  const unsigned char* p1 = p + lane;
  const unsigned char* p2 = p1 + lane;
  const unsigned char* p3 = p2 + lane;
  for (std::size_t i = 0; i < lane; i += 16) {
    c0 = Step16(c0, p + i);
    c1 = Step16(c1, p1 + i);
    c2 = Step16(c2, p2 + i);
    c3 = Step16(c3, p3 + i);
  }
  const std::size_t rest = length - 4 * lane;
  const std::uint32_t last = Lane(~c3, p3 + lane, rest);
  std::uint32_t result = Combine(crc, ~c0, lane);
  result = Combine(result, ~c1, lane);
  result = Combine(result, ~c2, lane);
  return Combine(result, last, lane + rest);
}

std::uint32_t FileFingerprint(const std::string& path) {
  // Read access is enough: a read-only source still gets its fingerprint.
  const int fd = open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return 0;
  struct stat st;
  std::uint32_t crc = 0;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (size < kFingerprintWhole) {
      char buffer[kFingerprintWhole];
      if (ReadAt(fd, buffer, size, 0))
        crc = Crc32(buffer, size);
    } else {
      char buffer[kFingerprintWhole];
      if (ReadAt(fd, buffer, 1024, 0) && ReadAt(fd, buffer + 1024, 1024, static_cast<off_t>((size - 1024) / 2)) &&
          ReadAt(fd, buffer + 2048, 1024, static_cast<off_t>(size - 1024)))
        crc = Crc32(buffer, sizeof buffer);
    }
  }
  close(fd);
  return crc;
}
