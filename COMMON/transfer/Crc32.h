#pragma once
// CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR
// 0xFFFFFFFF), and the fingerprint the file transfer gives a file.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Continues a CRC over more bytes: Crc32Update(0, ...) starts one, and the
// result of one call is the crc argument of the next.
std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t length);
inline std::uint32_t Crc32(const void* data, std::size_t length) {
  return Crc32Update(0, data, length);
}

// Files shorter than this are fingerprinted whole; longer ones by three samples
// of 1024 bytes: the start, the 1024 bytes at (length - 1024) / 2, and the end.
inline constexpr std::uint64_t kFingerprintWhole = 3072;
// The fingerprint of a file; 0 when it cannot be opened for reading.
std::uint32_t FileFingerprint(const std::string& path);
