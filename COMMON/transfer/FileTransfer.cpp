#include "COMMON/transfer/FileTransfer.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sync.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

// Failure texts of the synchronous operations.
constexpr char kTextNoSocket[] = "创建SOCKET失败";
constexpr char kTextNoBridge[] = "桥接失败";
constexpr char kTextNoServer[] = "连接到文件服务器失败";
constexpr char kTextNoTalk[] = "与服务器通信失败";
constexpr char kTextNoKey[] = "信息加密失败";
constexpr char kTextNotDeleted[] = "删除文件失败，文件不存在或不能访问";

void CopyText(char* out, std::size_t size, const char* text) {
  if (out && size > 0)
    std::snprintf(out, size, "%s", text);
}

void CopyField(char* field, std::size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text)
    std::snprintf(field, size, "%s", text);
}

}  // namespace

CFileTransfer::CFileTransfer(const char* stateFile, const char* tempFolder, const TRANSIDENTITY* identity,
                             const TRANSKEYREC* key, int maxTransfers)
    : m_stateFile(stateFile ? stateFile : ""),
      m_tempFolder(tempFolder ? tempFolder : ""),
      m_identity(identity),
      m_key(key),
      m_maxTransfers(maxTransfers > 0 ? maxTransfers : 1) {
  if (!m_tempFolder.empty() && m_tempFolder.back() != '/' && m_tempFolder.back() != '\\')
    m_tempFolder += '/';
  m_closeEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

CFileTransfer::~CFileTransfer() {
  CloseAll();
  if (m_closeEvent)
    CloseHandle(m_closeEvent);
}

void CFileTransfer::SetOptions(BOOL allowPlain, DWORD connectTimeoutMs, DWORD ioTimeoutMs) {
  m_allowPlain = allowPlain;
  m_connectTimeoutMs = connectTimeoutMs;
  m_ioTimeoutMs = ioTimeoutMs;
}

BOOL CFileTransfer::Closing() const {
  return !m_closeEvent || m_closing.load(std::memory_order_acquire);
}

std::unique_ptr<CFileTransSock> CFileTransfer::NewSocket() const {
  auto sock = std::make_unique<CFileTransSock>(m_key->keyBlock, m_key->keyBits, static_cast<DWORD>(m_key->cipherMethod),
                                               static_cast<DWORD>(m_key->compressionMethod));
  if (!sock->Create(0))
    return nullptr;
  sock->SetTimeouts(m_connectTimeoutMs, m_ioTimeoutMs);
  sock->AllowPlainReplies(m_allowPlain);
  return sock;
}

namespace {

// Which step of the handshake failed, for the texts of the synchronous operations.
enum HandshakeFailure { HS_CONNECT = 1, HS_GREETING = 2, HS_KEY = 3 };

int ExchangeState(int fallback) {
  return GetLastError() == NETERR_TIMEOUT ? TS_TIMEOUT : fallback;
}

thread_local int t_handshakeStep = 0;

}  // namespace

int CFileTransfer::Handshake(CFileTransSock& sock, const TRANSTARGET& target, int reading, int value,
                             TRANSKEYREC* sessionKey, TRANSIDENTITY* sessionIdentity) {
  t_handshakeStep = HS_CONNECT;
  const char* host = target.useBridge ? target.bridgeHost : target.host;
  const int port = target.useBridge ? target.bridgePort : target.port;
  if (!host || !sock.Connect(host, port))
    return TS_CONNECT_FAILED;

  t_handshakeStep = HS_GREETING;
  TRANSGREETING greeting{};
  CopyField(greeting.host, sizeof greeting.host, target.host);
  greeting.port = target.port;
  greeting.value = value;
  if (target.identity16)
    std::memcpy(greeting.identity, target.identity16, sizeof greeting.identity);
  greeting.reading = reading;
  NETREPLY message{0, FT_GREETING, sizeof greeting, reinterpret_cast<BYTE*>(&greeting)};
  NETREPLY reply{};
  if (!sock.Transact(&message, &reply, TRUE))
    return ExchangeState(TS_SEND_FAILED);
  const std::int32_t greetingCode = reply.code;
  FreeReply(&reply);
  if (greetingCode != FT_GREETING_OK)
    return TS_GREETING_REFUSED;

  t_handshakeStep = HS_KEY;
  TRANSIDENTITY identity{};
  if (m_identity)
    identity = *m_identity;
  message = NETREPLY{0, FT_KEY_EXCHANGE, sizeof identity, reinterpret_cast<BYTE*>(&identity)};
  if (!sock.Transact(&message, &reply, TRUE))
    return ExchangeState(TS_SEND_FAILED);
  TRANSKEYREC key{};
  TRANSIDENTITY session{};
  const BOOL usable = ParseKeyReply(reply.code, reply.data, reply.length, m_allowPlain, &key, &session);
  FreeReply(&reply);
  if (!usable)
    return TS_KEY_REFUSED;
  sock.SetKey(key.keyBlock, key.keyBits, static_cast<DWORD>(key.cipherMethod),
              static_cast<DWORD>(key.compressionMethod));
  if (sessionKey)
    *sessionKey = key;
  if (sessionIdentity)
    *sessionIdentity = session;
  t_handshakeStep = 0;
  return 0;
}

namespace {

// A remote path in its 260-byte GBK field; FALSE when it does not fit.
bool RemotePathField(const char* utf8, char (&field)[TRANS_PATH_SIZE]) {
  std::memset(field, 0, sizeof field);
  if (!utf8)
    return false;
  const std::string gbk = Utf8ToGbk(utf8);
  if (gbk.size() >= sizeof field)
    return false;
  std::memcpy(field, gbk.data(), gbk.size());
  return true;
}

}  // namespace

BOOL CFileTransfer::GetFileInfo(const TRANSTARGET& target, const char* remotePath, TRANSFILEINFO* outInfo) {
  char path[TRANS_PATH_SIZE];
  if (!RemotePathField(remotePath, path))
    return FALSE;
  auto sock = NewSocket();
  if (!sock || Handshake(*sock, target, 1, 0, nullptr, nullptr) != 0)
    return FALSE;
  NETREPLY message{0, FT_FILE_INFO, sizeof path, reinterpret_cast<BYTE*>(path)};
  NETREPLY reply{};
  if (!sock->Transact(&message, &reply, TRUE))
    return FALSE;
  const BOOL ok = ParseFileInfoReply(reply.code, reply.data, reply.length, outInfo);
  FreeReply(&reply);
  return ok;
}

BOOL CFileTransfer::DeleteRemoteFile(const TRANSTARGET& target, const char* remotePath, char* outText,
                                     std::size_t size) {
  CopyText(outText, size, "");
  char path[TRANS_PATH_SIZE];
  if (!RemotePathField(remotePath, path)) {
    CopyText(outText, size, kTextNotDeleted);
    return FALSE;
  }
  auto sock = NewSocket();
  if (!sock) {
    CopyText(outText, size, kTextNoSocket);
    return FALSE;
  }
  if (Handshake(*sock, target, 0, 0, nullptr, nullptr) != 0) {
    // Every failed step leaves its text, so the caller never shows a stale one.
    const char* text = t_handshakeStep == HS_CONNECT ? (target.useBridge ? kTextNoBridge : kTextNoServer)
                       : t_handshakeStep == HS_KEY   ? kTextNoKey
                                                     : kTextNoTalk;
    CopyText(outText, size, text);
    return FALSE;
  }
  NETREPLY message{0, FT_DELETE, sizeof path, reinterpret_cast<BYTE*>(path)};
  NETREPLY reply{};
  if (!sock->Transact(&message, &reply, TRUE)) {
    CopyText(outText, size, kTextNoTalk);
    return FALSE;
  }
  const std::int32_t code = reply.code;
  FreeReply(&reply);
  // Only the refusal says the file stayed; file servers differ in the code
  // they give a success.
  if (code != FT_DELETE_FAILED)
    return TRUE;
  CopyText(outText, size, kTextNotDeleted);
  return FALSE;
}

DWORD CFileTransfer::Upload(const TRANSTARGET& target, const TRANSPATHS& paths, HWND window, int value, DWORD flags,
                            std::atomic<int>* stateWord) {
  return StartTransfer(target, paths, window, value, flags, stateWord, TRANSFER_UPLOAD);
}

DWORD CFileTransfer::Download(const TRANSTARGET& target, const TRANSPATHS& paths, HWND window, int value, DWORD flags,
                              std::atomic<int>* stateWord) {
  return StartTransfer(target, paths, window, value, flags, stateWord, TRANSFER_DOWNLOAD);
}

DWORD CFileTransfer::Report(const TRANSTARGET& target, const char* localPath, HWND window, int value, DWORD flags,
                            std::atomic<int>* stateWord) {
  TRANSPATHS paths{};
  CopyField(paths.source, sizeof paths.source, localPath);
  return StartTransfer(target, paths, window, value, flags, stateWord, TRANSFER_REPORT);
}

DWORD CFileTransfer::StartTransfer(const TRANSTARGET& target, const TRANSPATHS& paths, HWND window, int value,
                                   DWORD flags, std::atomic<int>* stateWord, int type) {
  if (Closing() || m_running.load() >= m_maxTransfers)
    return 0;
  if (type != TRANSFER_UPLOAD && type != TRANSFER_DOWNLOAD && type != TRANSFER_REPORT)
    return 0;
  // A synchronous start is only told of its end through the state word.
  if ((flags & TRANSFER_SYNCHRONOUS) && !stateWord)
    return 0;
  if (!std::memchr(paths.destination, '\0', sizeof paths.destination) ||
      !std::memchr(paths.source, '\0', sizeof paths.source) || !target.host)
    return 0;
  const char* remote = type == TRANSFER_DOWNLOAD ? paths.source : paths.destination;
  char field[TRANS_PATH_SIZE];
  if (type != TRANSFER_REPORT && !RemotePathField(remote, field))
    return 0;
  auto sock = NewSocket();
  if (!sock)
    return 0;

  HANDLE completion = nullptr;
  DWORD id;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    JoinFinished();
    id = ++m_counter;
    CTransContext* ctx = NewContext(id);
    ctx->m_sock = std::move(sock);
    ctx->m_window = window;
    ctx->m_useBridge = target.useBridge;
    CopyField(ctx->m_bridgeHost, sizeof ctx->m_bridgeHost, target.bridgeHost);
    ctx->m_bridgePort = target.bridgePort;
    CopyField(ctx->m_host, sizeof ctx->m_host, target.host);
    ctx->m_port = target.port;
    ctx->m_paths = paths;
    if (target.identity16)
      std::memcpy(ctx->m_transferId, target.identity16, sizeof ctx->m_transferId);
    ctx->m_value = value;
    ctx->m_stateWord = stateWord;
    if (flags & TRANSFER_SYNCHRONOUS) {
      completion = CreateEventA(nullptr, FALSE, FALSE, nullptr);
      ctx->m_completion = DuplicateHandleRef(completion);
    }
    ++m_running;
    switch (type) {
      case TRANSFER_UPLOAD:
        ctx->m_thread = std::thread([ctx] { ctx->RunUpload(); });
        break;
      case TRANSFER_DOWNLOAD:
        ctx->m_thread = std::thread([ctx] { ctx->RunDownload(); });
        break;
      default:
        ctx->m_thread = std::thread([ctx] { ctx->RunReport(); });
        break;
    }
  }
  if (!completion)
    return id;
  WaitForSingleObject(completion, INFINITE);
  CloseHandle(completion);
  return 1;
}

CTransContext* CFileTransfer::NewContext(DWORD id) {
  std::unique_ptr<CTransContext> ctx;
  if (!m_released.empty()) {
    ctx = std::move(m_released.back());
    m_released.pop_back();
  } else {
    ctx = std::make_unique<CTransContext>(this);
  }
  ctx->m_identity = TRANSIDENTITY{};
  ctx->m_key = *m_key;
  ctx->m_number = id;
  ctx->m_info = TRANSFILEINFO{};
  ctx->m_lastBlock = 0;
  std::memset(ctx->m_transferId, 0, sizeof ctx->m_transferId);
  ctx->m_percent = 0;
  ctx->m_state = 0;
  ctx->m_completion = nullptr;
  ctx->m_stopRequested = false;
  ctx->m_stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  CTransContext* raw = ctx.get();
  m_contexts[id] = std::move(ctx);
  return raw;
}

void CFileTransfer::RemoveContext(DWORD id) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_contexts.find(id);
  if (it == m_contexts.end())
    return;
  CTransContext* ctx = it->second.get();
  if (ctx->m_stopEvent)
    CloseHandle(ctx->m_stopEvent);
  ctx->m_stopEvent = nullptr;
  if (ctx->m_completion)
    CloseHandle(ctx->m_completion);
  ctx->m_completion = nullptr;
  ctx->m_sock.reset();
  ctx->m_file.Close();
  {
    std::lock_guard<std::mutex> idHold(ctx->m_identityLock);
    std::memset(ctx->m_transferId, 0, sizeof ctx->m_transferId);
  }
  if (ctx->m_thread.joinable())
    m_finished.push_back(std::move(ctx->m_thread));
  m_released.push_back(std::move(it->second));
  m_contexts.erase(it);
  m_changed.notify_all();
}

void CFileTransfer::JoinFinished() {
  // Each of these threads has left its context and only returns now.
  for (std::thread& t : m_finished)
    if (t.joinable())
      t.join();
  m_finished.clear();
}

CTransContext* CFileTransfer::FindContext(DWORD id) {
  auto it = m_contexts.find(id);
  return it == m_contexts.end() ? nullptr : it->second.get();
}

CTransContext* CFileTransfer::FindByIdentity(const BYTE* identity16, CTransContext* except) {
  if (!identity16)
    return nullptr;
  for (auto& [id, ctx] : m_contexts) {
    if (ctx.get() == except)
      continue;
    std::lock_guard<std::mutex> idHold(ctx->m_identityLock);
    if (std::memcmp(ctx->m_transferId, identity16, sizeof ctx->m_transferId) == 0)
      return ctx.get();
  }
  return nullptr;
}

void CFileTransfer::StopContext(DWORD id, CTransContext* context) {
  // Cooperative: the thread sees the stop event at its next step, and a call
  // blocked on the connection returns at once. The thread ends by itself.
  if (!context)
    return;
  context->m_stopRequested.store(true, std::memory_order_release);
  if (context->m_stopEvent)
    SetEvent(context->m_stopEvent);
  if (context->m_sock)
    context->m_sock->Shutdown();
}

void CFileTransfer::Cancel(DWORD id) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    CTransContext* ctx = FindContext(id);
    if (!ctx)
      return;
    StopContext(id, ctx);
  }
  WaitTransfer(id, 1000);
}

BOOL CFileTransfer::WaitTransfer(DWORD id, DWORD ms) {
  std::unique_lock<std::mutex> hold(m_lock);
  return m_changed.wait_for(hold, std::chrono::milliseconds(ms), [&] { return !FindContext(id); });
}

void CFileTransfer::CancelAll() {
  std::vector<DWORD> ids;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto& [id, ctx] : m_contexts)
      ids.push_back(id);
  }
  for (DWORD id : ids)
    Cancel(id);
}

void CFileTransfer::CloseAll() {
  m_closing.store(true, std::memory_order_release);
  if (m_closeEvent)
    SetEvent(m_closeEvent);
  CancelAll();
  std::unique_lock<std::mutex> hold(m_lock);
  // Every blocking step of a transfer has a time-out, so this wait ends.
  m_changed.wait(hold, [&] { return m_contexts.empty(); });
  JoinFinished();
  hold.unlock();
  ReleaseAll();
}

void CFileTransfer::ReleaseAll() {
  std::lock_guard<std::mutex> hold(m_lock);
  m_contexts.clear();
  m_released.clear();
}

int CFileTransfer::GetProgress(DWORD id, int* outPercent, TRANSPATHS* outPaths) {
  std::lock_guard<std::mutex> hold(m_lock);
  CTransContext* ctx = FindContext(id);
  if (!ctx)
    return 0;
  if (outPercent)
    *outPercent = ctx->m_percent.load();
  if (outPaths)
    *outPaths = ctx->m_paths;
  const int state = ctx->m_state.load();
  return state != 0 ? state : TS_STARTING;
}

int CFileTransfer::Percent(std::uint64_t done, std::uint64_t total) {
  if (total == 0)
    return 0;
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

std::uint64_t CFileTransfer::PartialSize(const TRANSFILEINFO& info, std::string* outTempName) const {
  if (outTempName)
    outTempName->clear();
  const std::string base = SafeBaseName(info.cFileName, sizeof info.cFileName);
  if (base.empty())
    return 0;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "_%08X%08X_%08X.uft", info.ftLastWriteTime.dwHighDateTime,
                info.ftLastWriteTime.dwLowDateTime, info.nFileSizeLow);
  const std::string name = m_tempFolder + GbkToUtf8(base) + suffix;
  if (outTempName)
    *outTempName = name;
  struct stat st;
  if (stat(ToNativePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return 0;
  return static_cast<std::uint64_t>(st.st_size);
}
