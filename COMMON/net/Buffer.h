#pragma once
// The growable byte buffer every layer of the network library moves bytes
// through: bytes are appended at the write position and consumed from the read
// position. Storage grows in multiples of the grain; consuming the last unread
// byte frees it at once. Not thread-safe: one user at a time, or under the
// owner's lock.

#include "platform/win/WinTypes.h"

class CBuffer {
 public:
  CBuffer() = default;
  virtual ~CBuffer();
  CBuffer(const CBuffer&) = delete;
  CBuffer& operator=(const CBuffer&) = delete;

  // n != 0: the grain becomes n rounded up to a multiple of 1024. Returns the grain.
  DWORD SetGrain(DWORD n);
  DWORD GetLength() const { return m_base ? static_cast<DWORD>(m_writePos - m_readPos) : 0; }
  DWORD GetCapacity() const { return m_capacity; }
  // A block of n rounded up to the grain, with the unread bytes moved to its start.
  // Never smaller than what is unread. Returns the new capacity.
  DWORD Reserve(DWORD n);
  void Clear();
  // The unread byte at `offset`; callers keep offset below GetLength().
  BYTE* Peek(DWORD offset = 0) const { return m_readPos + offset; }
  // Consumes up to n bytes; returns how many.
  DWORD Skip(DWORD n);
  // Appends n bytes; returns n (0 when the length would pass 4 GiB).
  DWORD Write(const void* p, DWORD n);
  // Places n bytes in front of the unread ones, in a new block; returns n.
  DWORD Prepend(const void* p, DWORD n);
  // Copies up to n unread bytes out and consumes them; returns how many.
  DWORD Read(void* p, DWORD n);
  // Exchanges the contents (storage, positions and grain) of the two buffers.
  void Swap(CBuffer& other) noexcept;

 private:
  void Consumed();

  BYTE* m_base = nullptr;
  BYTE* m_writePos = nullptr;
  DWORD m_capacity = 0;
  BYTE* m_readPos = nullptr;
  DWORD m_grain = 1024;
};
