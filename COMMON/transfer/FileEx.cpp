#include "COMMON/transfer/FileEx.h"

#include "platform/win/Files.h"

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kWriteGather = 256 * 1024;
// Written bytes are handed to the disk every this many, while the transfer goes
// on, so that the sync at the end of a download waits for the last part only.
constexpr std::uint64_t kWriteBehind = 2u << 20;
// Gathered buffers waiting for the writer thread; the caller waits beyond this.
constexpr std::size_t kQueuedBuffers = 4;

}  // namespace

// The thread that writes handed-off buffers in order, and what it shares with
// the file's user.
class CFileEx::Writer {
 public:
  explicit Writer(CFileEx* file) : m_file(file), m_thread([this] { Run(); }) {}
  ~Writer() {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
  }

  // Queues the bytes (swapped out of `bytes`, which gets a spare buffer back);
  // false with errno once a write has failed.
  bool Queue(std::vector<char>& bytes) {
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [&] { return m_error != 0 || m_queue.size() < kQueuedBuffers; });
    if (m_error != 0) {
      errno = m_error;
      return false;
    }
    m_queue.push_back(std::move(bytes));
    bytes.clear();
    if (!m_spare.empty()) {
      bytes = std::move(m_spare.back());
      m_spare.pop_back();
    }
    hold.unlock();
    m_changed.notify_all();
    return true;
  }

  // Waits until everything queued is written; false with errno after a failure.
  bool Drain() {
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [&] { return m_error != 0 || (m_queue.empty() && !m_busy); });
    if (m_error != 0) {
      errno = m_error;
      return false;
    }
    return true;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
      m_changed.wait(hold, [&] { return m_stop || !m_queue.empty(); });
      if (m_queue.empty())
        return;
      std::vector<char> bytes = std::move(m_queue.front());
      m_queue.pop_front();
      const bool failed = m_error != 0;
      m_busy = true;
      hold.unlock();
      // After a failure nothing more is written: the file keeps a whole prefix.
      const int error = failed || m_file->WriteOut(bytes.data(), bytes.size()) ? 0 : (errno ? errno : EIO);
      bytes.clear();
      hold.lock();
      m_busy = false;
      if (error != 0 && m_error == 0)
        m_error = error;
      if (m_spare.size() < kQueuedBuffers)
        m_spare.push_back(std::move(bytes));
      m_changed.notify_all();
    }
  }

  CFileEx* m_file;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<std::vector<char>> m_queue;
  std::vector<std::vector<char>> m_spare;
  bool m_busy = false;
  bool m_stop = false;
  int m_error = 0;
  std::thread m_thread;  // last: it starts when everything above is there
};

CFileEx::CFileEx() = default;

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
  if (m_pending.capacity() < kWriteGather + n)
    m_pending.reserve(kWriteGather + n);
  m_pending.insert(m_pending.end(), p, p + n);
  m_position += n;
  if (m_pending.size() < kWriteGather)
    return TRUE;
  return m_background ? HandOff() : Flush();
}

bool CFileEx::HandOff() {
  if (!m_writer)
    m_writer = std::make_unique<Writer>(this);
  return m_writer->Queue(m_pending);
}

bool CFileEx::WriteOut(const char* p, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(m_fd, p + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      m_written += done;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  m_written += size;
#ifdef __linux__
  if (m_written - m_started >= kWriteBehind) {
    // Starts the write-back of what was written, without waiting for it.
    sync_file_range(m_fd, static_cast<off_t>(m_started), static_cast<off_t>(m_written - m_started),
                    SYNC_FILE_RANGE_WRITE);
    m_started = m_written;
  }
#endif
  return true;
}

BOOL CFileEx::Flush() {
  if (m_fd < 0)
    return FALSE;
  if (m_writer) {
    // In order: the queued buffers, then what is gathered now.
    if (!m_pending.empty() && !m_writer->Queue(m_pending))
      return FALSE;
    return m_writer->Drain();
  }
  if (m_pending.empty())
    return TRUE;
  const std::size_t before = static_cast<std::size_t>(m_written);
  const bool ok = WriteOut(m_pending.data(), m_pending.size());
  // What was not written stays gathered.
  const std::size_t done = static_cast<std::size_t>(m_written) - before;
  m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
  return ok;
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
  m_writer.reset();
  m_background = false;
  const int result = close(m_fd);
  m_fd = -1;
  m_pending.clear();
  m_position = 0;
  return flushed && result == 0;
}
