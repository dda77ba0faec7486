#pragma once
// One whole-file transfer of the file-transfer client: its connection, paths,
// file information, local file and state, and the thread that runs it. The
// thread is the only user of the connection and the file; a cancel sets the stop
// event and shuts the connection down, and the thread ends by itself.

#include "COMMON/transfer/FileEx.h"
#include "COMMON/transfer/TransRecords.h"
#include "COMMON/transfer/TransSock.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class CFileTransfer;

// Destination and source: for a download the local file and the remote path, for
// an upload the other way round. Local paths are UTF-8; remote paths are sent in GBK.
struct TRANSPATHS {
  char destination[TRANS_PATH_SIZE];
  char source[TRANS_PATH_SIZE];
};
static_assert(sizeof(TRANSPATHS) == 520);

class CTransContext {
 public:
  explicit CTransContext(CFileTransfer* owner);
  virtual ~CTransContext();
  CTransContext(const CTransContext&) = delete;
  CTransContext& operator=(const CTransContext&) = delete;

  // The thread bodies, by transfer type.
  void RunUpload();
  void RunDownload();
  void RunReport();

  CFileTransfer* m_owner;
  std::unique_ptr<CFileTransSock> m_sock;
  TRANSIDENTITY m_identity{};
  TRANSKEYREC m_key{};
  HANDLE m_stopEvent = nullptr;  // in-process and unnamed: no other process can set it
  // Set with the stop event: the block loop reads this, not the event, so that a
  // block costs no clock read and no lock shared with every other wait.
  std::atomic<bool> m_stopRequested{false};
  std::thread m_thread;
  HWND m_window = nullptr;
  BOOL m_useBridge = FALSE;
  char m_bridgeHost[128] = {};
  int m_bridgePort = 0;
  char m_host[128] = {};
  int m_port = 0;
  TRANSPATHS m_paths{};
  TRANSFILEINFO m_info{};
  CFileEx m_file;
  int m_lastBlock = 0;
  BYTE m_transferId[16] = {};
  int m_value = 0;
  std::atomic<int>* m_stateWord = nullptr;
  DWORD m_number = 0;
  HANDLE m_completion = nullptr;  // set at the end of a synchronous start
  // Progress for GetProgress from other threads.
  std::atomic<int> m_percent{0};
  std::atomic<int> m_state{0};
  std::mutex m_identityLock;

 private:
  BOOL Cancelled() const;
  // Posts message 4024 and stores the state; the final state is kept in `final`.
  void Post(int state, LPARAM value);
  // The handshake on this context's connection; a negative state on failure.
  int Handshake(int reading);
  // The state for a failed request exchange: a time-out or a sending failure.
  static int ExchangeFailure(int fallback);
  // Download steps after the last block: check, then replace the destination.
  int FinishDownload(const std::string& tempName, LPARAM* value);
  void End();
};
