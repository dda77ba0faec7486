#include "COMMON/transfer/KelFtpClient.h"

#include "COMMON/net/NetUtil.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_settingsLock;
std::string g_settingsFile;

// A wait for the end is looked at in slices of this length.
constexpr DWORD kPollMs = 500;

}  // namespace

void CKelFtpClient::SetSettingsFile(const std::string& path) {
  std::lock_guard<std::mutex> hold(g_settingsLock);
  g_settingsFile = path;
}

std::string CKelFtpClient::SettingsFile() {
  std::lock_guard<std::mutex> hold(g_settingsLock);
  return g_settingsFile.empty() ? GetProgramDirectory() + "WRENCARD.ini" : g_settingsFile;
}

CKelFtpClient::CKelFtpClient(const char* host, int port, HMODULE module) {
  std::snprintf(m_host, sizeof m_host, "%s", host ? host : "");
  m_port = port;

  const TransferSettings settings = ReadTransferSettings(SettingsFile());
  m_key = settings.key;
  m_waitLimitMs = settings.waitLimitMs;

  char computer[32] = {};
  DWORD size = sizeof computer;
  if (GetComputerNameA(computer, &size))
    std::snprintf(m_identity.computerName, sizeof m_identity.computerName, "%.31s", computer);
  LoadIdentity();

  std::string folder;
  char path[MAX_PATH] = {};
  if (module && GetModuleFileNameA(module, path, sizeof path) > 0) {
    const std::string file = ToNativePath(path);
    folder = file.substr(0, file.find_last_of('/') + 1);
  } else {
    folder = GetProgramDirectory();
  }
  const std::string temp = folder + "temp/";
  CreateDirectoryTree(temp.c_str());
  const std::string stateFile = temp + "tempput.ini";
  m_transfer = std::make_unique<CFileTransfer>(stateFile.c_str(), temp.c_str(), &m_identity, &m_key, 1024);
  m_transfer->SetOptions(settings.allowPlain, settings.connectTimeoutMs, settings.ioTimeoutMs);
}

CKelFtpClient::~CKelFtpClient() {
  m_transfer.reset();
}

void CKelFtpClient::LoadIdentity() {
  // Reading needs no write access, so a terminal without rights on the key keeps
  // the identity it was given.
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kIdentityKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    ReadRegString(key, kIdentityValue, m_identity.uniqueId, sizeof m_identity.uniqueId, "");
    RegCloseKey(key);
  }
  if (m_identity.uniqueId[0] != '\0')
    return;
  if (!EnsureRandomId(m_identity.uniqueId))
    return;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kIdentityKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                      &key, nullptr) == ERROR_SUCCESS) {
    WriteRegString(key, kIdentityValue, m_identity.uniqueId);
    RegCloseKey(key);
  }
}

BOOL CKelFtpClient::GetFile(const char* remotePath, const char* localPath, BOOL wait) {
  m_state = 0;
  if (!remotePath || !localPath || std::strlen(remotePath) >= TRANS_PATH_SIZE ||
      std::strlen(localPath) >= TRANS_PATH_SIZE)
    return FALSE;
  TRANSPATHS paths{};
  std::memcpy(paths.destination, localPath, std::strlen(localPath));
  std::memcpy(paths.source, remotePath, std::strlen(remotePath));
  TRANSTARGET target;
  target.bridgeHost = m_host;
  target.bridgePort = m_port;
  target.host = m_host;
  target.port = m_port;
  target.useBridge = m_useBridge;
  m_id = m_transfer->Download(target, paths, nullptr, 0, 0, &m_state);
  if (m_id == 0 || m_id == static_cast<DWORD>(-1)) {
    m_id = 0;
    return FALSE;
  }
  if (!wait)
    return TRUE;
  const ULONGLONG deadline = GetTickCount64() + m_waitLimitMs;
  for (;;) {
    const int state = m_state.load();
    if (state == TS_CANCELLED || state == TS_REFUSED || state == TS_DONE || state < 0)
      break;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      // Too long: the transfer is stopped, and that is a time-out, not a cancel.
      m_transfer->Cancel(m_id);
      m_transfer->WaitTransfer(m_id, m_waitLimitMs);
      m_state = TS_TIMEOUT;
      break;
    }
    m_transfer->WaitTransfer(m_id, static_cast<DWORD>(std::min<ULONGLONG>(kPollMs, deadline - now)));
  }
  // The final state is posted just before the thread leaves; let it leave.
  m_transfer->WaitTransfer(m_id, 1000);
  m_id = 0;
  return m_state.load() == TS_DONE;
}

int CKelFtpClient::GetStatusText(char* buffer) {
  const int state = m_state.load();
  if (buffer)
    std::snprintf(buffer, 32, "%s", TransferStateText(state));
  return state;
}
