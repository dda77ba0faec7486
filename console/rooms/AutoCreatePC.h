#pragma once
// 自动新建机器 (CAutoCreatePC) without its window: the address-range rule, the
// machine number taken from a computer name, and the scan itself, which runs
// the NetBIOS lookup in a thread of its own so that the wait window stays
// alive and 取消 can end it. The scan only collects: the administrator sees the
// machines found (CBadPCInfo's list) and confirms before any is created.
//
// Addresses are in the form of the IP address control: first octet in the
// most significant byte.

#include "COMMON/records/RoomRecords.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The rule of the lookup library: at most 255 addresses in one call.
inline constexpr std::uint32_t kMaxScanAddresses = 255;
// The largest range the dialog scans (in parts the library takes).
inline constexpr std::uint32_t kMaxRangeAddresses = 256;

// Empty when the range may be scanned, else the refusal.
std::string CheckScanRange(std::uint32_t start, std::uint32_t end);
// a.b.c.1 .. a.b.c.254 of the console's own address.
void DefaultScanRange(std::uint32_t own, std::uint32_t* start, std::uint32_t* end);

// The number from up to `digits` trailing decimal digits of the name; without
// any, the counter's value, and the counter goes up by one.
int NumberFromName(const std::string& name, int digits, int* counter);

// The record of one answer: room, name, IP (host order), card address at +48,
// fee 100 and the number from the name.
ROOKMACHINE FoundMachineRecord(int roomId, const std::string& gbkName, std::uint32_t ipHostOrder,
                               const std::string& mac, int digits, int* counter);

class CAutoCreateScan {
 public:
  // The lookup function, as NBT_GetMacAddress: the range in host order, a
  // callback and its user value; the result code.
  using Callback = int (*)(void* user, std::uint32_t ipNet, const char* name, const char* mac);
  using Lookup = std::function<int(std::uint32_t start, std::uint32_t end, Callback callback, void* user)>;

  CAutoCreateScan(Lookup lookup, int roomId, int digits);
  ~CAutoCreateScan();
  CAutoCreateScan(const CAutoCreateScan&) = delete;
  CAutoCreateScan& operator=(const CAutoCreateScan&) = delete;

  // Runs the lookup in its own thread; FALSE when one is running.
  bool Start(std::uint32_t start, std::uint32_t end);
  // Runs the lookup in the caller's thread (tests).
  int Run(std::uint32_t start, std::uint32_t end);
  bool Done() const { return m_done.load(); }
  void Cancel() { m_cancel.store(true); }
  bool Cancelled() const { return m_cancel.load(); }
  // Waits for the thread.
  void Join();
  // "正在收集IP地址为%s机器的信息" of the address asked last.
  std::string ProgressText() const;
  // After the end: empty when the lookup ran, else why it did not.
  std::string ErrorText() const;
  // The answers from inside the range, one per address, in arrival order.
  std::vector<ROOKMACHINE> Found() const;
  // Answers dropped because they came from outside the range.
  int Dropped() const;

 private:
  static int OnAnswer(void* user, std::uint32_t ipNet, const char* name, const char* mac);
  int Answer(std::uint32_t ipNet, const char* name, const char* mac);
  void Finish(int result);

  Lookup m_lookup;
  int m_roomId;
  int m_digits;
  int m_counter = 300;
  std::uint32_t m_start = 0, m_end = 0;
  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_done{false};
  mutable std::mutex m_lock;
  std::uint32_t m_asking = 0;
  std::string m_error;
  std::vector<ROOKMACHINE> m_found;
  int m_dropped = 0;
};
