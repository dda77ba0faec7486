#pragma once
// The local file of a transfer: open, seek, read, write, position, length and
// close over a POSIX descriptor. Writes are gathered in a buffer of their own, so
// that a download does not make one system call per 2 KiB block; with
// SetBackgroundWrites the gathered buffers are written by a thread of the file's
// own while the caller goes on (a download receives the next blocks meanwhile).

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>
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

  CFileEx();
  virtual ~CFileEx();
  CFileEx(const CFileEx&) = delete;
  CFileEx& operator=(const CFileEx&) = delete;

  // FALSE with errno when the file cannot be opened.
  BOOL Open(const std::string& path, unsigned flags);
  BOOL IsOpen() const { return m_fd >= 0; }
  BOOL Seek(std::uint64_t position);
  // Bytes read (0 at the end), -1 on an error.
  long Read(void* buffer, std::size_t n);
  // With background writes a failed write shows at a later Write, Flush, Sync
  // or Close (FALSE, errno set); nothing is written after the first failure, so
  // the file always holds a whole prefix of what was given.
  BOOL Write(const void* data, std::size_t n);
  // Before the first Write; ends with Close.
  void SetBackgroundWrites(bool on) { m_background = on; }
  std::uint64_t GetPosition() const { return m_position; }
  std::uint64_t GetLength() const;
  // Pending bytes to the file (waiting for the background writes), and with
  // Sync to the disk.
  BOOL Flush();
  BOOL Sync();
  // Flushes and closes; FALSE when the pending bytes could not be written.
  BOOL Close();
  int GetHandle() const { return m_fd; }

 private:
  class Writer;
  // Writes the bytes at the current file offset; false with errno on a failure.
  bool WriteOut(const char* p, std::size_t n);
  // Hands the gathered bytes to the writer thread.
  bool HandOff();

  int m_fd = -1;
  bool m_background = false;
  std::unique_ptr<Writer> m_writer;
  std::uint64_t m_position = 0;
  std::vector<char> m_pending;
  // The file offset after the last written byte, and where the write-back that
  // has not been started yet begins.
  std::uint64_t m_written = 0;
  std::uint64_t m_started = 0;
};
