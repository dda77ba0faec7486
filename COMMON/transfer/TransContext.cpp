#include "COMMON/transfer/TransContext.h"

#include "COMMON/net/NetUtil.h"
#include "COMMON/transfer/Crc32.h"
#include "COMMON/transfer/FileTransfer.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 100 ns ticks between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kUnixEpochTicks = 116444736000000000ull;

timespec ToTimespec(const FILETIME& ft) {
  const std::uint64_t ticks = FileTimeTicks(ft);
  timespec ts{};
  if (ticks == 0 || ticks < kUnixEpochTicks) {
    ts.tv_nsec = UTIME_OMIT;  // no time given: the file keeps its own
    return ts;
  }
  const std::uint64_t since = ticks - kUnixEpochTicks;
  ts.tv_sec = static_cast<time_t>(since / 10000000ull);
  ts.tv_nsec = static_cast<long>(since % 10000000ull * 100);
  return ts;
}

std::uint64_t StatTicks(const struct stat& st) {
  return kUnixEpochTicks + static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 10000000ull +
         static_cast<std::uint64_t>(st.st_mtim.tv_nsec) / 100;
}

// Last access and last write of the information; there is no creation time to set here.
int SetTimes(const std::string& path, const TRANSFILEINFO& info) {
  const timespec times[2] = {ToTimespec(info.ftLastAccessTime), ToTimespec(info.ftLastWriteTime)};
  return utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Of the server's attributes only read-only is applied, as the write bits.
void ApplyAttributes(const std::string& path, DWORD attributes) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    return;
  const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & ~mode_t{0222}) : (st.st_mode | S_IWUSR);
  chmod(path.c_str(), mode & 07777);
}

std::string ParentOf(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  if (cut == std::string::npos)
    return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

void SyncFolder(const std::string& path) {
  const int fd = open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Copies `from` to a new file beside `to`, syncs it and renames it onto `to`, so
// that `to` is never seen half written. 0 or an errno.
int CopyInto(const std::string& from, const std::string& to) {
  const std::string part = to + ".uft-new";
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0)
    return errno;
  const int out = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    const int e = errno;
    close(in);
    return e;
  }
  int error = 0;
  std::vector<char> buffer(256 * 1024);
  for (;;) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0)
      break;
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR)
        continue;
      if (w <= 0) {
        error = w < 0 ? errno : EIO;
        break;
      }
      done += w;
    }
    if (error)
      break;
  }
  if (!error && fsync(out) != 0)
    error = errno;
  close(in);
  if (close(out) != 0 && !error)
    error = errno;
  if (!error && rename(part.c_str(), to.c_str()) != 0)
    error = errno;
  if (error)
    unlink(part.c_str());
  else
    SyncFolder(to);
  return error;
}

// Puts the checked temporary file in the destination's place: a rename, a copy
// when they lie on different file systems, and when the destination cannot be
// replaced at all it is kept as "<destination>.old" first. 0 or an errno.
int ReplaceDestination(const std::string& temp, const std::string& dest) {
  if (rename(temp.c_str(), dest.c_str()) == 0) {
    SyncFolder(dest);
    return 0;
  }
  int error = errno;
  if (error != EXDEV) {
    const std::string old = dest + ".old";
    unlink(old.c_str());
    if (rename(dest.c_str(), old.c_str()) != 0)
      return error;
    if (rename(temp.c_str(), dest.c_str()) == 0) {
      SyncFolder(dest);
      return 0;
    }
    error = errno;
    if (error != EXDEV)
      return error;
  }
  error = CopyInto(temp, dest);
  if (error == 0)
    unlink(temp.c_str());
  return error;
}

}  // namespace

CTransContext::CTransContext(CFileTransfer* owner) : m_owner(owner) {}

CTransContext::~CTransContext() {
  if (m_thread.joinable())
    m_thread.join();
  if (m_stopEvent)
    CloseHandle(m_stopEvent);
  if (m_completion)
    CloseHandle(m_completion);
}

BOOL CTransContext::Cancelled() const {
  return m_owner->Closing() || m_stopRequested.load(std::memory_order_acquire);
}

void CTransContext::Post(int state, LPARAM value) {
  m_state = state;
  if (m_stateWord)
    m_stateWord->store(state);
  if (m_window)
    PostMessageA(m_window, WM_TRANSFER_STATE, static_cast<WPARAM>(static_cast<LONG>(state)), value);
}

int CTransContext::ExchangeFailure(int fallback) {
  return GetLastError() == NETERR_TIMEOUT ? TS_TIMEOUT : fallback;
}

int CTransContext::Handshake(int reading) {
  TRANSTARGET target;
  target.bridgeHost = m_bridgeHost;
  target.bridgePort = m_bridgePort;
  target.host = m_host;
  target.port = m_port;
  target.useBridge = m_useBridge;
  target.identity16 = m_transferId;
  return m_owner->Handshake(*m_sock, target, reading, m_value, &m_key, &m_identity);
}

void CTransContext::End() {
  m_file.Close();
  --m_owner->m_running;
  if (m_completion && m_stateWord)
    SetEvent(m_completion);
  // The context may be reused as soon as it is removed: nothing touches it after.
  m_owner->RemoveContext(m_number);
}

namespace {

bool PathRequest(CFileTransSock& sock, std::int32_t code, const char* utf8Path, const BYTE* extra,
                 std::size_t extraLength, NETREPLY* reply, BOOL wantReply = TRUE) {
  std::vector<BYTE> data(TRANS_PATH_SIZE + extraLength, 0);
  const std::string gbk = Utf8ToGbk(utf8Path);
  if (gbk.size() >= TRANS_PATH_SIZE)
    return false;
  std::memcpy(data.data(), gbk.data(), gbk.size());
  if (extraLength)
    std::memcpy(data.data() + TRANS_PATH_SIZE, extra, extraLength);
  NETREPLY message{0, code, static_cast<std::uint32_t>(data.size()), data.data()};
  return sock.Transact(&message, reply, wantReply);
}

}  // namespace

void CTransContext::RunDownload() {
  int state = 0;
  LPARAM value = 0;
  std::string tempName;
  const std::string dest = ToNativePath(m_paths.destination);
  Post(TS_STARTING, 0);
  do {
    if (Cancelled()) {
      state = TS_CANCELLED;
      break;
    }
    if ((state = Handshake(1)) != 0)
      break;
    if (Cancelled()) {
      state = TS_CANCELLED;
      break;
    }
    NETREPLY reply{};
    if (!PathRequest(*m_sock, FT_DOWNLOAD_INFO, m_paths.source, nullptr, 0, &reply)) {
      state = ExchangeFailure(TS_SEND_FAILED);
      break;
    }
    const std::int32_t infoCode = reply.code;
    const BOOL haveInfo = ParseFileInfoReply(reply.code, reply.data, reply.length, &m_info);
    FreeReply(&reply);
    if (infoCode == FT_NOT_FOUND) {
      state = TS_NOT_FOUND;
      break;
    }
    // A short record, or a file name that would leave the temporary folder:
    // nothing of it is used.
    if (!haveInfo || SafeBaseName(m_info.cFileName, sizeof m_info.cFileName).empty()) {
      state = TS_BAD_DATA;
      break;
    }
    const std::uint64_t size = m_info.nFileSizeLow;
    struct stat st;
    if (stat(dest.c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size &&
          StatTicks(st) == FileTimeTicks(m_info.ftLastWriteTime)) {
        state = TS_DONE;
        value = 100;
        break;
      }
    } else {
      CreateDirectoryTree(ParentOf(dest).c_str());
    }
    std::uint64_t offset = m_owner->PartialSize(m_info, &tempName);
    if (offset > size) {
      // More bytes than the file has: the partial file is not of this version.
      unlink(tempName.c_str());
      offset = 0;
    }
    BYTE resume[4];
    WriteLe32(resume, static_cast<std::uint32_t>(offset));
    if (!PathRequest(*m_sock, FT_DOWNLOAD, m_paths.source, resume, sizeof resume, &reply)) {
      state = ExchangeFailure(TS_SEND_FAILED);
      break;
    }
    const std::int32_t startCode = reply.code;
    const std::int32_t reason = ReplyInt(reply.data, reply.length);
    FreeReply(&reply);
    if (startCode == FT_DOWNLOAD_REFUSED) {
      state = TS_REFUSED;
      value = reason;
      break;
    }
    // Any other answer starts the blocks (servers differ in its code); the
    // blocks themselves are checked one by one.
    Post(TS_ACCEPTED, 0);
    unsigned flags = CFileEx::modeWrite | CFileEx::modeCreate | (offset == 0 ? CFileEx::modeTruncate : 0u);
    if (!m_file.Open(tempName, flags) || !m_file.Seek(offset)) {
      state = TS_OPEN_FAILED;
      break;
    }
    // The file is written while the next blocks arrive.
    m_file.SetBackgroundWrites(true);
    m_lastBlock = 0;
    int percent = CFileTransfer::Percent(offset, size);
    m_percent = percent;
    for (;;) {
      if (Cancelled()) {
        state = TS_CANCELLED;
        value = percent;
        break;
      }
      // Blocks are taken where the socket received them: nothing to free.
      if (!m_sock->ReadReplyInPlace(&reply)) {
        state = GetLastError() == NETERR_TIMEOUT ? TS_TIMEOUT : TS_RECEIVE_FAILED;
        value = percent;
        break;
      }
      TRANSBLOCKHEADER block{};
      const BYTE* bytes = nullptr;
      const BOOL good = ParseBlock(reply.code, reply.data, reply.length, &block, &bytes) &&
                        block.number == m_lastBlock + 1 &&
                        m_file.GetPosition() + static_cast<std::uint64_t>(block.count) <= size;
      BOOL written = good && m_file.Write(bytes, static_cast<std::size_t>(block.count));
      reply = NETREPLY{};
      if (!good) {
        state = TS_BAD_DATA;
        value = percent;
        break;
      }
      if (!written) {
        state = TS_WRITE_FAILED;
        value = errno;
        break;
      }
      m_lastBlock = block.number;
      const int now = CFileTransfer::Percent(m_file.GetPosition(), size);
      if (now > percent) {
        percent = now;
        m_percent = now;
        Post(TS_PROGRESS, now);
      }
      if (block.last) {
        // A stream that ends before the file does is not the file.
        if (m_file.GetPosition() != size) {
          state = TS_BAD_DATA;
          value = percent;
        } else {
          state = FinishDownload(tempName, &value);
        }
        break;
      }
    }
  } while (false);
  m_file.Close();
  // A step that failed because the connection was shut down by a cancel.
  if (state < 0 && Cancelled())
    state = TS_CANCELLED;
  Post(state, value);
  End();
}

int CTransContext::FinishDownload(const std::string& tempName, LPARAM* value) {
  *value = 0;
  if (!m_file.Sync()) {
    *value = errno;
    m_file.Close();
    return TS_WRITE_FAILED;
  }
  m_file.Close();
  SetTimes(tempName, m_info);
  Post(TS_MOVING, 100);
  const std::uint32_t expected = FileInfoCrc(m_info);
  if (expected != 0 && FileFingerprint(tempName) != expected) {
    unlink(tempName.c_str());
    *value = ERROR_INVALID_DATA;
    return TS_WRITE_FAILED;
  }
  const std::string dest = ToNativePath(m_paths.destination);
  const int error = ReplaceDestination(tempName, dest);
  if (error != 0) {
    *value = error;
    return TS_WRITE_FAILED;
  }
  SetTimes(dest, m_info);
  ApplyAttributes(dest, m_info.dwFileAttributes);
  *value = 100;
  return TS_DONE;
}

void CTransContext::RunUpload() {
  int state = 0;
  LPARAM value = 0;
  Post(TS_STARTING, 0);
  do {
    if (Cancelled()) {
      state = TS_CANCELLED;
      break;
    }
    if ((state = Handshake(0)) != 0)
      break;
    if (Cancelled()) {
      state = TS_CANCELLED;
      break;
    }
    const std::string source = ToNativePath(m_paths.source);
    WIN32_FIND_DATAA find{};
    if (!GetFindData(source, &find) || (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      state = TS_NOT_FOUND;
      break;
    }
    // The record has 32 bits of size: larger files cannot be described.
    if (find.nFileSizeHigh != 0) {
      state = TS_OPEN_FAILED;
      break;
    }
    m_info = find;
    FileInfoCrc(m_info) = FileFingerprint(source);
    const std::uint64_t size = m_info.nFileSizeLow;
    std::vector<BYTE> extra(TRANS_PATH_SIZE + sizeof(TRANSFILEINFO), 0);
    const std::string gbkSource = Utf8ToGbk(m_paths.source);
    std::memcpy(extra.data(), gbkSource.data(), std::min<std::size_t>(gbkSource.size(), TRANS_PATH_SIZE - 1));
    std::memcpy(extra.data() + TRANS_PATH_SIZE, &m_info, sizeof m_info);
    NETREPLY reply{};
    if (!PathRequest(*m_sock, FT_UPLOAD, m_paths.destination, extra.data(), extra.size(), &reply)) {
      state = ExchangeFailure(TS_SEND_FAILED);
      break;
    }
    const std::int32_t code = reply.code;
    const std::int32_t word = ReplyInt(reply.data, reply.length);
    const std::uint32_t bodyLength = reply.length;
    FreeReply(&reply);
    if (code == FT_UPLOAD_REFUSED) {
      state = TS_REFUSED;
      value = word;
      break;
    }
    // Any other answer carries the resume offset, whatever its code.
    if (bodyLength < 4 || word < 0 || static_cast<std::uint64_t>(word) > size) {
      // A resume offset beyond the file means the server holds another file.
      state = TS_BAD_DATA;
      break;
    }
    const std::uint64_t offset = static_cast<std::uint64_t>(word);
    Post(TS_ACCEPTED, 0);
    if (!m_file.Open(source, CFileEx::modeRead) || !m_file.Seek(offset)) {
      state = TS_OPEN_FAILED;
      break;
    }
    int percent = CFileTransfer::Percent(offset, size);
    std::int32_t number = 0;
    BYTE block[sizeof(TRANSBLOCKHEADER) + TRANS_BLOCK_SIZE];
    for (;;) {
      if (Cancelled()) {
        state = TS_CANCELLED;
        value = percent;
        break;
      }
      const long n = m_file.Read(block + sizeof(TRANSBLOCKHEADER), TRANS_BLOCK_SIZE);
      if (n < 0) {
        state = TS_OPEN_FAILED;
        break;
      }
      if (n == 0) {
        m_file.Close();
        WriteLe32(block, 0);
        WriteLe32(block + 4, 1);
        WriteLe32(block + 8, 0xFFFFFFFFu);
        NETREPLY end{0, FT_BLOCK, sizeof(TRANSBLOCKHEADER), block};
        if (!m_sock->Transact(&end, &reply, TRUE)) {
          state = ExchangeFailure(TS_SEND_FAILED);
          value = percent;
          break;
        }
        const std::int32_t endCode = reply.code;
        const std::int32_t reason = ReplyInt(reply.data, reply.length);
        FreeReply(&reply);
        // The server has checked the length and the fingerprint: only its
        // refusal says the file did not arrive.
        if (endCode == FT_UPLOAD_REFUSED) {
          state = TS_REFUSED;
          value = reason;
        } else {
          state = TS_DONE;
          value = 100;
        }
        break;
      }
      WriteLe32(block, static_cast<std::uint32_t>(++number));
      WriteLe32(block + 4, 0);
      WriteLe32(block + 8, static_cast<std::uint32_t>(n));
      NETREPLY message{0, FT_BLOCK, static_cast<std::uint32_t>(sizeof(TRANSBLOCKHEADER) + n), block};
      if (!m_sock->Transact(&message, nullptr, FALSE)) {
        state = ExchangeFailure(TS_SEND_FAILED);
        value = percent;
        break;
      }
      const int now = CFileTransfer::Percent(m_file.GetPosition(), size);
      if (now > percent) {
        percent = now;
        m_percent = now;
        Post(TS_PROGRESS, now);
      }
    }
  } while (false);
  m_file.Close();
  // A step that failed because the connection was shut down by a cancel.
  if (state < 0 && Cancelled())
    state = TS_CANCELLED;
  Post(state, value);
  End();
}

void CTransContext::RunReport() {
  // A report posts no states; it tells the server about a local file and ends.
  if (!Cancelled() && Handshake(0) == 0) {
    const std::string source = ToNativePath(m_paths.source);
    WIN32_FIND_DATAA find{};
    if (GetFindData(source, &find) && !Cancelled()) {
      std::vector<BYTE> extra(TRANS_PATH_SIZE + sizeof(TRANSFILEINFO), 0);
      const std::string gbk = Utf8ToGbk(m_paths.source);
      std::memcpy(extra.data(), gbk.data(), std::min<std::size_t>(gbk.size(), TRANS_PATH_SIZE - 1));
      std::memcpy(extra.data() + TRANS_PATH_SIZE, &find, sizeof find);
      NETREPLY reply{};
      if (PathRequest(*m_sock, FT_REPORT, "", extra.data(), extra.size(), &reply))
        FreeReply(&reply);
    }
  }
  End();
}
