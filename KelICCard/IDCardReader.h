#pragma once
// The process's one T10 reader, shared by every CICCard. It counts the objects that
// opened it, so that one caller's Exit does not close the reader under another.

#include "KelICCard/ICCard.h"

#include <mutex>
#include <vector>

class CIDCardReader {
 public:
  CIDCardReader() = default;
  CIDCardReader(const CIDCardReader&) = delete;
  CIDCardReader& operator=(const CIDCardReader&) = delete;

  // Opens the reader for a user (a CICCard): 1 on success. A user may open it again;
  // it is counted once.
  int Open(const void* user, int port);
  // Ends a user's use; the last user closes the reader and the trace log. Returns 1.
  int Close(const void* user);
  // Forgets a user without closing anything (the user object is going away).
  void Forget(const void* user);
  // Reads an ID card, else an IC card, into the caller's record: 1 when one was read.
  int ReadFullInfo(ICFULLUSERINFO* info, int size);

  // Closes a reader still open when the library is unloaded.
  void Shutdown();

  // Lives as long as the process: callers may still forget their objects while it unloads.
  static CIDCardReader& Instance();

 private:
  // Opens the device on a port, closing none: 1 on success.
  int OpenDevice(int port);
  void CloseDevice();
  int ReadIdCard(ICFULLUSERINFO* info);
  int ReadIcCard(ICFULLUSERINFO* info);

  std::mutex m_lock;
  int m_hDevice = -1;  // -1: no reader open
  int m_port = -1;     // port of the open reader
  std::vector<const void*> m_users;
};
