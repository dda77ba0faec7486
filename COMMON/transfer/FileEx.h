#pragma once
// The local file of a transfer: open, seek, read, write, position, length and
// close over a POSIX descriptor. Writes are gathered in a buffer of their own, so
// that a download does not make one system call per 2 KiB block.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileEx {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x1,
    modeWrite = 0x2,
    modeCreate = 0x4,    // create when missing
    modeTruncate = 0x8,  // with modeCreate: start empty
  };

  CFileEx() = default;
  virtual ~CFileEx();
  CFileEx(const CFileEx&) = delete;
  CFileEx& operator=(const CFileEx&) = delete;

  // FALSE with errno when the file cannot be opened.
  BOOL Open(const std::string& path, unsigned flags);
  BOOL IsOpen() const { return m_fd >= 0; }
  BOOL Seek(std::uint64_t position);
  // Bytes read (0 at the end), -1 on an error.
  long Read(void* buffer, std::size_t n);
  BOOL Write(const void* data, std::size_t n);
  std::uint64_t GetPosition() const { return m_position; }
  std::uint64_t GetLength() const;
  // Pending bytes to the file, and with Sync to the disk.
  BOOL Flush();
  BOOL Sync();
  // Flushes and closes; FALSE when the pending bytes could not be written.
  BOOL Close();
  int GetHandle() const { return m_fd; }

 private:
  int m_fd = -1;
  std::uint64_t m_position = 0;
  std::vector<char> m_pending;
  // The file offset after the last written byte, and where the write-back that
  // has not been started yet begins.
  std::uint64_t m_written = 0;
  std::uint64_t m_started = 0;
};
