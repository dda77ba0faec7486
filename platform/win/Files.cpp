/*
 * Carries out Windows-style file calls with POSIX calls and std::filesystem, mostly in three
 * steps: turn the path into native form, make the system call, and translate a failure into a
 * last-error code. Two pieces of state are shared between threads, each under its own mutex: the
 * program directory override and the list of live find handles. A search reads its whole result in
 * FindFirstFileA, hands it out one entry at a time through FindNextFileA, and holds its memory
 * until FindClose.
 */
#include "platform/win/Files.h"

#include "platform/win/Sync.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {
std::mutex g_dirMu;
std::string g_programDir;  // override, guarded by g_dirMu

// Several errno values share one code, and any value not listed, such as ENOTEMPTY from rmdir,
// becomes ERROR_INVALID_PARAMETER.
DWORD ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

std::string WithSlash(std::string dir) {
  // An empty dir becomes "/", so callers that mean "no directory" must test for that first.
  if (dir.empty() || dir.back() != '/')
    dir += '/';
  return dir;
}

std::string ExecutablePath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return "./rook";
  // readlink writes no terminator, so the string is built from the returned length.
  return std::string(buf, static_cast<std::size_t>(n));
}

// Copies text into a caller's buffer as Windows does it: the length without the
// terminator on success, `size` and ERROR_INSUFFICIENT_BUFFER when cut.
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs a byte too: 5 characters in a buffer of 5 are cut to 4 plus the NUL and 5
  // is returned, while a buffer of 6 takes them all and also returns 5. Only the last error marks
  // the cut.
  if (text.size() >= size) {
    std::memcpy(buffer, text.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

void FillFindData(const std::string& path, const std::string& name, const struct stat& st, WIN32_FIND_DATAA* d) {
  // Clears the reserved fields and the alternate name, which nothing below fills in.
  std::memset(d, 0, sizeof(*d));
  DWORD attrs = 0;
  if (S_ISDIR(st.st_mode))
    attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR))
    attrs |= FILE_ATTRIBUTE_READONLY;
  // A writable plain file reports ARCHIVE here, whereas GetFileAttributesA reports NORMAL for the
  // same file.
  if (attrs == 0)
    attrs = FILE_ATTRIBUTE_ARCHIVE;
  d->dwFileAttributes = attrs;
  d->ftCreationTime = UnixTimeToFileTime(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  d->ftLastAccessTime = UnixTimeToFileTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  d->ftLastWriteTime = UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  auto size = static_cast<std::uint64_t>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
  // The 64-bit size is split in two: 0x140000000 bytes give high 1 and low 0x40000000. Folders
  // count as 0.
  d->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  std::snprintf(d->cFileName, sizeof(d->cFileName), "%s", name.c_str());
  (void)path;
}

struct FindState {
  std::deque<WIN32_FIND_DATAA> entries;
};
// Guards the queues inside the listed states as well, since FindNextFileA pops entries while
// holding it.
std::mutex g_findMu;
std::vector<FindState*> g_finds;  // live find handles, guarded by g_findMu
}  // namespace

std::string ToNativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// The first source that is set wins: SetProgramDirectory, then the environment variable, then the
// folder of the executable. Nothing is cached, so a change shows at the next call.
std::string GetProgramDirectory() {
  {
    std::lock_guard<std::mutex> lock(g_dirMu);
    if (!g_programDir.empty())
      return g_programDir;
  }
  if (const char* env = std::getenv("ROOK_PROGRAM_DIR"); env && *env)
    return WithSlash(ToNativePath(env));
  return WithSlash(fs::path(ExecutablePath()).parent_path().string());
}

void SetProgramDirectory(std::string_view dir) {
  std::lock_guard<std::mutex> lock(g_dirMu);
  // An empty dir is stored as empty rather than as "/", which removes the override.
  g_programDir = dir.empty() ? std::string() : WithSlash(ToNativePath(dir));
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (module) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  // Only the folder follows the override; the file name is still that of the real executable.
  std::string path = GetProgramDirectory() + fs::path(ExecutablePath()).filename().string();
  return CopyOut(path, buffer, size);
}

std::string GetComputerNameText() {
  std::string name;
  if (const char* env = std::getenv("ROOK_COMPUTER_NAME"); env && *env) {
    name = env;
  } else {
    char host[256] = {};
    // The last byte of the zeroed buffer is never offered to gethostname, so the name stays
    // terminated even if it is cut.
    if (gethostname(host, sizeof(host) - 1) == 0)
      name = host;
    // Keeps the host part only: "pc1.lan" becomes "pc1". A name from the environment is not cut at
    // a dot.
    auto dot = name.find('.');
    if (dot != std::string::npos)
      name.resize(dot);
  }
  if (name.empty())
    name = "LOCALHOST";
  // The cast to unsigned char matters: toupper is undefined for negative values, which bytes from
  // 0x80 up would be where char is signed.
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.size() > MAX_COMPUTERNAME_LENGTH)
    name.resize(MAX_COMPUTERNAME_LENGTH);
  return name;
}

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name = GetComputerNameText();
  // Room for the terminator is required: for "ROOK" a size of 4 fails and sets *size to 5, while 5
  // succeeds and sets it to 4, the length alone.
  if (!buffer || *size <= name.size()) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(111);  // ERROR_BUFFER_OVERFLOW
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPVOID) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(ToNativePath(path).c_str(), 0777) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryWithParents(std::string_view path) {
  if (path.empty())
    return FALSE;
  std::error_code ec;
  fs::path p(ToNativePath(path));
  fs::create_directories(p, ec);
  // The folder itself decides the result, because create_directories also returns false when there
  // was nothing to create.
  if (fs::is_directory(p, ec))
    return TRUE;
  SetLastError(ERROR_PATH_NOT_FOUND);
  return FALSE;
}

DWORD GetFileAttributesA(LPCSTR path) {
  struct stat st {};
  // stat follows symbolic links, so a link is described by its target and a dangling one counts as
  // not found.
  if (!path || stat(ToNativePath(path).c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attrs = 0;
  if (S_ISDIR(st.st_mode))
    attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR))
    attrs |= FILE_ATTRIBUTE_READONLY;
  return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

BOOL PathFileExists(std::string_view path) {
  struct stat st {};
  return stat(ToNativePath(path).c_str(), &st) == 0 ? TRUE : FALSE;
}

BOOL PathIsDirectory(std::string_view path) {
  struct stat st {};
  return stat(ToNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || unlink(ToNativePath(path).c_str()) != 0) {
    // With a null path unlink never ran and errno says nothing about this call, hence the fixed
    // code.
    SetLastError(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (!path || rmdir(ToNativePath(path).c_str()) != 0) {
    SetLastError(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  if (!from || !to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::error_code ec;
  fs::path src(ToNativePath(from)), dst(ToNativePath(to));
  if (failIfExists && fs::exists(dst, ec)) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  if (!fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec)) {
    SetLastError(fs::exists(src) ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // CopyFile keeps the last write time of the source.
  auto t = fs::last_write_time(src, ec);
  // Carrying the time over is best effort; a failure here still leaves the copy reported as done.
  if (!ec)
    fs::last_write_time(dst, t, ec);
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string src = ToNativePath(from), dst = ToNativePath(to);
  // RENAME_NOREPLACE lets the kernel refuse an existing target within the rename itself, leaving
  // no gap between a check and the move.
  const unsigned mode = (flags & MOVEFILE_REPLACE_EXISTING) ? 0u : RENAME_NOREPLACE;
  if (renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), mode) != 0) {
    // Saved at once, because the calls below may overwrite errno.
    int err = errno;
    // rename cannot cross file systems; with COPY_ALLOWED the move becomes a copy followed by
    // removing the source. The replace flag is inverted into failIfExists, so an existing target
    // is still refused without it.
    if (err == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
      if (!CopyFileA(from, to, (flags & MOVEFILE_REPLACE_EXISTING) ? FALSE : TRUE))
        return FALSE;
      unlink(src.c_str());
    } else {
      SetLastError(err == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(err));
      return FALSE;
    }
  }
  if (flags & MOVEFILE_WRITE_THROUGH) {
    int fd = open(dst.c_str(), O_RDONLY);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }
  return TRUE;
}

BOOL MoveFileA(LPCSTR from, LPCSTR to) {
  // No replace flag is passed, so an existing target makes the move fail.
  return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  const char* env = std::getenv("TMPDIR");
  std::string dir = WithSlash(env && *env ? env : "/tmp");
  // On a short buffer the result is the size needed with the terminator, otherwise the length
  // without it: for "/tmp/" size 5 returns 6, and size 6 returns 5.
  if (!buffer || size <= dir.size())
    return static_cast<DWORD>(dir.size() + 1);
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<DWORD>(dir.size());
}

BOOL GetFindData(std::string_view path, WIN32_FIND_DATAA* data) {
  std::string native = ToNativePath(path);
  // With a trailing slash filename() would be empty; the length test keeps the root "/" intact.
  while (native.size() > 1 && native.back() == '/')
    native.pop_back();
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (data)
    FillFindData(native, fs::path(native).filename().string(), st, data);
  return TRUE;
}

// Takes a snapshot: all matches are read before the first is returned, so files created or removed
// later do not change what FindNextFileA delivers. Entries come in readdir order, unsorted.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string native = ToNativePath(pattern);
  auto slash = native.rfind('/');
  // "/a/b*" splits into "/a" and "b*"; for "/b*" the slash itself is kept, as an empty folder name
  // could not be opened.
  std::string dir = slash == std::string::npos ? "." : native.substr(0, slash == 0 ? 1 : slash);
  std::string mask = slash == std::string::npos ? native : native.substr(slash + 1);
  auto* state = new FindState;
  if (mask.find_first_of("*?") == std::string::npos) {
    WIN32_FIND_DATAA d;
    if (GetFindData(native, &d))
      state->entries.push_back(d);
  } else {
    if (mask == "*.*")
      mask = "*";  // as on Windows: every name, with or without a dot
    if (DIR* dp = opendir(dir.c_str())) {
      while (dirent* e = readdir(dp)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
          continue;
        if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
          continue;
        struct stat st {};
        std::string full = dir + "/" + name;
        // An entry that vanished since readdir, or a dangling link, is left out.
        if (stat(full.c_str(), &st) != 0)
          continue;
        WIN32_FIND_DATAA d;
        FillFindData(full, name, st, &d);
        state->entries.push_back(d);
      }
      closedir(dp);
    }
  }
  // An unreadable folder ends here too, so a returned handle has always delivered one entry.
  if (state->entries.empty()) {
    delete state;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = state->entries.front();
  state->entries.pop_front();
  std::lock_guard<std::mutex> lock(g_findMu);
  // From here the list owns the state, until FindClose deletes it.
  g_finds.push_back(state);
  return state;
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  std::lock_guard<std::mutex> lock(g_findMu);
  auto* state = static_cast<FindState*>(find);
  // The handle is looked up by pointer value before it is dereferenced, so INVALID_HANDLE_VALUE is
  // refused without touching memory.
  if (std::find(g_finds.begin(), g_finds.end(), state) == g_finds.end() || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Running out does not release the handle; FindClose is still needed.
  if (state->entries.empty()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = state->entries.front();
  state->entries.pop_front();
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  std::lock_guard<std::mutex> lock(g_findMu);
  auto* state = static_cast<FindState*>(find);
  auto it = std::find(g_finds.begin(), g_finds.end(), state);
  if (it == g_finds.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Removed and deleted under one lock, so a FindNextFileA on another thread cannot be using the
  // state meanwhile.
  g_finds.erase(it);
  delete state;
  return TRUE;
}
