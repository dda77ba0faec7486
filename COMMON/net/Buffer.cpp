#include "COMMON/net/Buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr DWORD kGrainUnit = 1024;
constexpr std::uint64_t kPrependStep = 0x100000;
constexpr std::uint64_t kMaxLength = 0xFFFFFFFFu;

std::uint64_t RoundUp(std::uint64_t n, std::uint64_t unit) {
  return (n + unit - 1) / unit * unit;
}

// The buffer does not handle allocation failure: the program ends, as it would
// through the run-time's allocation failure.
BYTE* Allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) {
    std::fputs("CBuffer: out of memory\n", stderr);
    std::abort();
  }
  return static_cast<BYTE*>(p);
}

}  // namespace

CBuffer::~CBuffer() {
  std::free(m_base);
}

DWORD CBuffer::SetGrain(DWORD n) {
  if (n != 0)
    m_grain = static_cast<DWORD>(std::min<std::uint64_t>(RoundUp(n, kGrainUnit), kMaxLength / kGrainUnit * kGrainUnit));
  return m_grain;
}

DWORD CBuffer::Reserve(DWORD n) {
  const DWORD unread = GetLength();
  std::uint64_t size = RoundUp(std::max(n, unread), m_grain);
  if (size > kMaxLength)
    size = std::max<std::uint64_t>(n, unread);
  if (size == 0) {
    Clear();
    return 0;
  }
  BYTE* block;
  if (m_base && m_readPos == m_base) {
    // Nothing consumed: the unread bytes already lie at the start, and realloc
    // keeps large blocks in place or remaps them instead of copying.
    block = static_cast<BYTE*>(std::realloc(m_base, size));
    if (!block) {
      std::fputs("CBuffer: out of memory\n", stderr);
      std::abort();
    }
  } else {
    block = Allocate(size);
    if (unread)
      std::memcpy(block, m_readPos, unread);
    std::free(m_base);
  }
  m_base = block;
  m_readPos = block;
  m_writePos = block + unread;
  m_capacity = static_cast<DWORD>(size);
  return m_capacity;
}

void CBuffer::Clear() {
  std::free(m_base);
  m_base = m_readPos = m_writePos = nullptr;
  m_capacity = 0;
}

void CBuffer::Consumed() {
  if (m_readPos == m_writePos)
    Clear();
}

DWORD CBuffer::Skip(DWORD n) {
  const DWORD count = std::min(n, GetLength());
  if (count == 0)
    return 0;
  m_readPos += count;
  Consumed();
  return count;
}

DWORD CBuffer::Read(void* p, DWORD n) {
  const DWORD count = std::min(n, GetLength());
  if (count == 0)
    return 0;
  std::memcpy(p, m_readPos, count);
  m_readPos += count;
  Consumed();
  return count;
}

DWORD CBuffer::Write(const void* p, DWORD n) {
  if (n == 0)
    return 0;
  const std::uint64_t used = m_base ? static_cast<std::uint64_t>(m_writePos - m_base) : 0;
  if (static_cast<std::uint64_t>(GetLength()) + n > kMaxLength)
    return 0;
  if (m_capacity < used + n) {
    // Reserving capacity + n also compacts the unread bytes to the front; past
    // 4 GiB of capacity it asks for no more than the bytes that must fit.
    const std::uint64_t want = static_cast<std::uint64_t>(m_capacity) + n;
    Reserve(static_cast<DWORD>(want <= kMaxLength ? want : GetLength() + static_cast<std::uint64_t>(n)));
  }
  std::memcpy(m_writePos, p, n);
  m_writePos += n;
  return n;
}

DWORD CBuffer::Prepend(const void* p, DWORD n) {
  if (n == 0)
    return 0;
  const DWORD unread = GetLength();
  if (static_cast<std::uint64_t>(unread) + n > kMaxLength)
    return 0;
  const std::uint64_t used = m_base ? static_cast<std::uint64_t>(m_writePos - m_base) : 0;
  std::uint64_t size = m_capacity;
  if (used + n > m_capacity) {
    size = m_capacity + kPrependStep;
    // Far more than the usual header: grow as far as the bytes need.
    if (size < static_cast<std::uint64_t>(unread) + n)
      size = RoundUp(static_cast<std::uint64_t>(unread) + n, m_grain);
    if (size > kMaxLength)
      size = static_cast<std::uint64_t>(unread) + n;
  }
  BYTE* block = Allocate(size);
  std::memcpy(block, p, n);
  if (unread)
    std::memcpy(block + n, m_readPos, unread);
  std::free(m_base);
  m_base = block;
  m_readPos = block;
  m_writePos = block + n + unread;
  m_capacity = static_cast<DWORD>(size);
  return n;
}

void CBuffer::Swap(CBuffer& other) noexcept {
  std::swap(m_base, other.m_base);
  std::swap(m_writePos, other.m_writePos);
  std::swap(m_capacity, other.m_capacity);
  std::swap(m_readPos, other.m_readPos);
  std::swap(m_grain, other.m_grain);
}
