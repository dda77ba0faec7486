#include "console/rooms/AutoCreatePC.h"

#include "console/rooms/MachineText.h"
#include "platform/win/CodePage.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string CheckScanRange(std::uint32_t start, std::uint32_t end) {
  const long long n = static_cast<long long>(end) - static_cast<long long>(start) + 1;
  if (n <= 0)
    return "结束地址不能小于开始地址";
  if (n > kMaxRangeAddresses)
    return "IP地址范围不能大于256";
  return {};
}

void DefaultScanRange(std::uint32_t own, std::uint32_t* start, std::uint32_t* end) {
  *start = (own & 0xFFFFFF00u) | 1;
  *end = (own & 0xFFFFFF00u) | 254;
}

int NumberFromName(const std::string& name, int digits, int* counter) {
  int value = 0, scale = 1, found = 0;
  for (std::size_t i = name.size(); i > 0 && found < digits; --i) {
    const char c = name[i - 1];
    if (c < '0' || c > '9')
      break;
    value += (c - '0') * scale;
    scale *= 10;
    ++found;
  }
  if (found > 0)
    return value;
  return (*counter)++;
}

ROOKMACHINE FoundMachineRecord(int roomId, const std::string& gbkName, std::uint32_t ipHostOrder,
                               const std::string& mac, int digits, int* counter) {
  ROOKMACHINE m{};
  m.roomId = roomId;
  std::memcpy(m.name, gbkName.data(), GbkCutLength(gbkName, 15));
  m.ip = ipHostOrder;
  std::memcpy(m.mac, mac.data(), std::min<std::size_t>(mac.size(), 12));
  m.feeCoefficient = 100;
  m.number = NumberFromName(GbkToUtf8(std::string_view(m.name, strnlen(m.name, sizeof m.name))), digits, counter);
  return m;
}

// ---- the scan ----

namespace {
// The scan running in this thread: the lookup's progress calls carry no user value.
thread_local CAutoCreateScan* t_scan = nullptr;
}  // namespace

CAutoCreateScan::CAutoCreateScan(Lookup lookup, int roomId, int digits)
    : m_lookup(std::move(lookup)), m_roomId(roomId), m_digits(digits) {}

CAutoCreateScan::~CAutoCreateScan() {
  Cancel();
  Join();
}

bool CAutoCreateScan::Start(std::uint32_t start, std::uint32_t end) {
  if (m_thread.joinable())
    return false;
  m_done.store(false);
  m_thread = std::thread([this, start, end] { Run(start, end); });
  return true;
}

void CAutoCreateScan::Join() {
  if (m_thread.joinable())
    m_thread.join();
}

int CAutoCreateScan::Run(std::uint32_t start, std::uint32_t end) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_start = start;
    m_end = end;
    m_counter = 300;
    m_found.clear();
    m_dropped = 0;
    m_error.clear();
    m_asking = start;
  }
  const std::string refused = CheckScanRange(start, end);
  if (!refused.empty()) {
    Finish(-2);
    std::lock_guard<std::mutex> lock(m_lock);
    m_error = refused;
    return -2;
  }
  t_scan = this;
  int result = m_lookup ? 0 : -1;
  // The library takes at most kMaxScanAddresses at a time.
  for (std::uint64_t from = start; m_lookup && result == 0 && from <= end && !m_cancel.load();) {
    const auto to = static_cast<std::uint32_t>(std::min<std::uint64_t>(end, from + kMaxScanAddresses - 1));
    result = m_lookup(static_cast<std::uint32_t>(from), to, &CAutoCreateScan::OnAnswer, this);
    from = static_cast<std::uint64_t>(to) + 1;
  }
  t_scan = nullptr;
  Finish(result);
  return result;
}

void CAutoCreateScan::Finish(int result) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // The lookup gives 0 at its normal end (also when told to stop), -1 when
    // its socket could not be made, and the end address when it refused the range.
    if (result == 0)
      m_error.clear();
    else if (result == -1)
      m_error = "无法创建查询所用的网络连接";
    else
      m_error = "IP地址范围不能大于256";
  }
  m_done.store(true);
}

int CAutoCreateScan::OnAnswer(void* user, std::uint32_t ipNet, const char* name, const char* mac) {
  // Progress calls come without the user value; they belong to the scan that
  // is running in this thread.
  auto* scan = user ? static_cast<CAutoCreateScan*>(user) : t_scan;
  if (!scan)
    return 0;
  if (!user)
    name = mac = nullptr;
  return scan->Answer(ipNet, name, mac);
}

int CAutoCreateScan::Answer(std::uint32_t ipNet, const char* name, const char* mac) {
  if (m_cancel.load())
    return 0;
  const std::uint32_t ip = ntohl(ipNet);
  std::lock_guard<std::mutex> lock(m_lock);
  if (!name) {
    m_asking = ip;
    return 1;
  }
  if (ip < m_start || ip > m_end) {
    ++m_dropped;
    return 1;
  }
  for (const ROOKMACHINE& m : m_found)
    if (m.ip == ip)
      return 1;
  const std::string gbkName(name, strnlen(name, 15));
  m_found.push_back(FoundMachineRecord(m_roomId, gbkName, ip, mac ? mac : "", m_digits, &m_counter));
  return 1;
}

std::string CAutoCreateScan::ProgressText() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return "正在收集IP地址为" + DottedIpText(m_asking) + "机器的信息";
}

std::string CAutoCreateScan::ErrorText() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_error;
}

std::vector<ROOKMACHINE> CAutoCreateScan::Found() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_found;
}

int CAutoCreateScan::Dropped() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_dropped;
}
