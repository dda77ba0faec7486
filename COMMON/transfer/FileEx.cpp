#include "COMMON/transfer/FileEx.h"

#include "platform/win/Files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kWriteGather = 256 * 1024;
// Written bytes are handed to the disk every this many, while the transfer goes
// on, so that the sync at the end of a download waits for the last part only.
constexpr std::uint64_t kWriteBehind = 2u << 20;

}  // namespace

CFileEx::~CFileEx() {
  Close();
}

BOOL CFileEx::Open(const std::string& path, unsigned flags) {
  Close();
  int oflags = O_CLOEXEC;
  if ((flags & modeRead) && (flags & modeWrite))
    oflags |= O_RDWR;
  else if (flags & modeWrite)
    oflags |= O_WRONLY;
  else
    oflags |= O_RDONLY;
  if (flags & modeCreate)
    oflags |= O_CREAT;
  if (flags & modeTruncate)
    oflags |= O_TRUNC;
  m_fd = open(ToNativePath(path).c_str(), oflags, 0644);
  m_position = 0;
  m_written = m_started = 0;
  return m_fd >= 0;
}

BOOL CFileEx::Seek(std::uint64_t position) {
  if (m_fd < 0 || !Flush())
    return FALSE;
  if (lseek(m_fd, static_cast<off_t>(position), SEEK_SET) < 0)
    return FALSE;
  m_position = position;
  m_written = m_started = position;
  return TRUE;
}

long CFileEx::Read(void* buffer, std::size_t n) {
  if (m_fd < 0 || !Flush())
    return -1;
  for (;;) {
    const ssize_t got = read(m_fd, buffer, n);
    if (got >= 0) {
      m_position += static_cast<std::uint64_t>(got);
      return static_cast<long>(got);
    }
    if (errno != EINTR)
      return -1;
  }
}

BOOL CFileEx::Write(const void* data, std::size_t n) {
  if (m_fd < 0)
    return FALSE;
  const auto* p = static_cast<const char*>(data);
  m_pending.insert(m_pending.end(), p, p + n);
  m_position += n;
  return m_pending.size() < kWriteGather || Flush();
}

BOOL CFileEx::Flush() {
  if (m_fd < 0)
    return FALSE;
  std::size_t done = 0;
  while (done < m_pending.size()) {
    const ssize_t n = write(m_fd, m_pending.data() + done, m_pending.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
      return FALSE;
    }
    done += static_cast<std::size_t>(n);
  }
  m_written += m_pending.size();
  m_pending.clear();
#ifdef __linux__
  if (m_written - m_started >= kWriteBehind) {
    // Starts the write-back of what was written, without waiting for it.
    sync_file_range(m_fd, static_cast<off_t>(m_started), static_cast<off_t>(m_written - m_started),
                    SYNC_FILE_RANGE_WRITE);
    m_started = m_written;
  }
#endif
  return TRUE;
}

BOOL CFileEx::Sync() {
  return Flush() && fsync(m_fd) == 0;
}

std::uint64_t CFileEx::GetLength() const {
  if (m_fd < 0)
    return 0;
  struct stat st;
  if (fstat(m_fd, &st) != 0)
    return 0;
  const std::uint64_t onDisk = static_cast<std::uint64_t>(st.st_size);
  return onDisk > m_position ? onDisk : m_position;
}

BOOL CFileEx::Close() {
  if (m_fd < 0)
    return TRUE;
  const BOOL flushed = Flush();
  const int result = close(m_fd);
  m_fd = -1;
  m_pending.clear();
  m_position = 0;
  return flushed && result == 0;
}
