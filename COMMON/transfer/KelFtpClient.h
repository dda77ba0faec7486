#pragma once
// The terminal's photo download: one CFileTransfer with this machine's identity
// and the installation's file-transfer key, and one blocking download whose
// state can be shown as text.
//
// The key and the time-outs are settings of the using program's ini file
// (section FILETRANSFER, see TransferSettings.h); by default the ini file is
// WRENCARD.ini in the program folder.

#include "COMMON/transfer/FileTransfer.h"
#include "COMMON/transfer/TransRecords.h"
#include "COMMON/transfer/TransferSettings.h"

#include <atomic>
#include <memory>
#include <string>

// Where the machine identity is kept (HKEY_LOCAL_MACHINE).
inline constexpr char kIdentityKey[] = "SOFTWARE\\Corvane";
inline constexpr char kIdentityValue[] = "UniqueID";

class CKelFtpClient {
 public:
  // module: the module whose folder holds "temp"; null is the program itself.
  CKelFtpClient(const char* host, int port = TRANS_DEFAULT_PORT, HMODULE module = nullptr);
  virtual ~CKelFtpClient();
  CKelFtpClient(const CKelFtpClient&) = delete;
  CKelFtpClient& operator=(const CKelFtpClient&) = delete;

  // Copies the remote file to localPath. With wait, returns when the transfer
  // has ended (TRUE only when it completed) or after the wait limit (the
  // transfer is then cancelled and the state is -9).
  BOOL GetFile(const char* remotePath, const char* localPath, BOOL wait);
  // The last state; with a buffer (at least 32 bytes) also its text.
  int GetStatusText(char* buffer);

  // The ini file the settings are read from, for clients made after the call
  // (an empty path restores the default).
  static void SetSettingsFile(const std::string& path);
  static std::string SettingsFile();
  // The identity this client sends (for tests and diagnostics).
  const TRANSIDENTITY& Identity() const { return m_identity; }

 private:
  void LoadIdentity();

  std::unique_ptr<CFileTransfer> m_transfer;
  char m_host[32] = {};
  int m_port = TRANS_DEFAULT_PORT;
  DWORD m_id = 0;
  BOOL m_useBridge = FALSE;
  std::atomic<int> m_state{0};
  TRANSKEYREC m_key{};
  TRANSIDENTITY m_identity{};
  DWORD m_waitLimitMs = 300000;
};
