#pragma once
// The file-transfer client. Every operation opens its own connection to the
// file server (or to a bridge that passes it on), greets the server, exchanges
// keys and makes one file request. Information and delete requests run in the
// caller's thread; whole-file transfers run in a thread each (CTransContext).

#include "COMMON/transfer/TransContext.h"
#include "COMMON/transfer/TransRecords.h"
#include "COMMON/transfer/TransferSettings.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Flag of StartTransfer: wait for the end of the transfer (a state word is needed).
inline constexpr DWORD TRANSFER_SYNCHRONOUS = 2;
enum TransferType { TRANSFER_UPLOAD = 1, TRANSFER_DOWNLOAD = 2, TRANSFER_REPORT = 3 };

// Where an operation connects.
struct TRANSTARGET {
  const char* bridgeHost = nullptr;
  int bridgePort = 0;
  const char* host = nullptr;
  int port = TRANS_DEFAULT_PORT;
  BOOL useBridge = FALSE;
  const BYTE* identity16 = nullptr;  // transfer identity; null is sixteen zeros
};

class CFileTransfer {
 public:
  // identity and key are the caller's and must outlive the client.
  CFileTransfer(const char* stateFile, const char* tempFolder, const TRANSIDENTITY* identity, const TRANSKEYREC* key,
                int maxTransfers);
  virtual ~CFileTransfer();
  CFileTransfer(const CFileTransfer&) = delete;
  CFileTransfer& operator=(const CFileTransfer&) = delete;

  // Plaintext permission and time-outs (the key comes with the constructor).
  void SetOptions(BOOL allowPlain, DWORD connectTimeoutMs, DWORD ioTimeoutMs);

  // A transfer id, or 0. The synchronous flag waits for the end and returns 1.
  virtual DWORD Upload(const TRANSTARGET& target, const TRANSPATHS& paths, HWND window, int value, DWORD flags,
                       std::atomic<int>* stateWord);
  virtual DWORD Download(const TRANSTARGET& target, const TRANSPATHS& paths, HWND window, int value, DWORD flags,
                         std::atomic<int>* stateWord);
  virtual BOOL GetFileInfo(const TRANSTARGET& target, const char* remotePath, TRANSFILEINFO* outInfo);
  virtual DWORD Report(const TRANSTARGET& target, const char* localPath, HWND window, int value, DWORD flags,
                       std::atomic<int>* stateWord);
  // outText (at least 64 bytes) always receives a text: empty on success.
  virtual BOOL DeleteRemoteFile(const TRANSTARGET& target, const char* remotePath, char* outText, std::size_t size);
  virtual void Cancel(DWORD id);
  // 0 for an unknown id; otherwise the state (1 before the first), the percent
  // of the file done and a copy of the path block.
  virtual int GetProgress(DWORD id, int* outPercent, TRANSPATHS* outPaths);
  virtual void CloseAll();
  static int Percent(std::uint64_t done, std::uint64_t total);
  // Size of the partial download of this file version (0 when none), and its name.
  virtual std::uint64_t PartialSize(const TRANSFILEINFO& info, std::string* outTempName) const;
  virtual DWORD StartTransfer(const TRANSTARGET& target, const TRANSPATHS& paths, HWND window, int value, DWORD flags,
                              std::atomic<int>* stateWord, int type);

  // Waits until the transfer has ended; FALSE when it still runs after ms.
  BOOL WaitTransfer(DWORD id, DWORD ms);
  LONG RunningTransfers() const { return m_running.load(); }
  const std::string& TempFolder() const { return m_tempFolder; }

 protected:
  virtual void ReleaseAll();
  virtual void CancelAll();
  virtual void StopContext(DWORD id, CTransContext* context);
  virtual CTransContext* FindContext(DWORD id);
  virtual CTransContext* FindByIdentity(const BYTE* identity16, CTransContext* except);
  virtual CTransContext* NewContext(DWORD id);
  virtual void RemoveContext(DWORD id);

 private:
  friend class CTransContext;
  // The handshake on a fresh connection; a negative transfer state on failure.
  int Handshake(CFileTransSock& sock, const TRANSTARGET& target, int reading, int value, TRANSKEYREC* sessionKey,
                TRANSIDENTITY* sessionIdentity);
  std::unique_ptr<CFileTransSock> NewSocket() const;
  void JoinFinished();
  BOOL Closing() const;

  std::string m_stateFile;
  std::string m_tempFolder;
  const TRANSIDENTITY* m_identity;
  const TRANSKEYREC* m_key;
  std::atomic<LONG> m_running{0};
  LONG m_maxTransfers;
  std::map<DWORD, std::unique_ptr<CTransContext>> m_contexts;
  std::vector<std::unique_ptr<CTransContext>> m_released;
  std::vector<std::thread> m_finished;  // ended threads, joined by the next caller
  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  HANDLE m_closeEvent = nullptr;
  std::atomic<bool> m_closing{false};  // set with m_closeEvent, read per block
  std::atomic<DWORD> m_counter{0};
  BOOL m_allowPlain = FALSE;
  DWORD m_connectTimeoutMs = 5000;
  DWORD m_ioTimeoutMs = 30000;
};
