#include "console/rooms/ComputerInfo.h"

#include "COMMON/SockWorker.h"
#include "COMMON/records/RoomRecords.h"
#include "platform/win/CodePage.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr DWORD kGetInventory = 0x22000E;
constexpr std::size_t kShortSize = 636;
constexpr int kMaxPartitions = 10;

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return GbkToUtf8(std::string_view(field, strnlen(field, N)));
}

}  // namespace

CComputerInfo::CComputerInfo(CSockWorker* pSock) : m_pSock(pSock) {}
CComputerInfo::~CComputerInfo() = default;

int CComputerInfo::LoadInventory(int roomId) {
  m_roomId = roomId;
  ROOKMACHINE query;
  std::memset(&query, 0, sizeof query);
  ROOKMACHINE::InitUnset(query);
  query.roomId = roomId;
  query.id = -1;
  int status = 0;
  std::vector<BYTE> reply;
  if (m_sender) {
    if (!m_sender(m_senderCtx, kGetInventory, &query, sizeof query, &status, &reply))
      return -1;
  } else {
    if (!m_pSock || !m_pSock->SendRequest(kGetInventory, &query, sizeof query, 0, 1, 1, 60000, FALSE))
      return -1;
    const NETREPLY& r = m_pSock->GetReply();
    status = r.code;
    reply.assign(r.data, r.data + (r.data ? r.length : 0));
    m_pSock->ReleaseReply();
  }
  return StoreInventory(status, reply.data(), reply.size()) ? static_cast<int>(m_records.size()) : -1;
}

BOOL CComputerInfo::StoreInventory(int count, const BYTE* data, std::size_t length) {
  if (count < 0)
    return FALSE;
  std::size_t size = 0;
  if (static_cast<std::uint64_t>(count) * kShortSize == length)
    size = kShortSize;
  else if (static_cast<std::uint64_t>(count) * sizeof(HWINVENTORY) == length)
    size = sizeof(HWINVENTORY);
  else
    return FALSE;
  if (count == 0 && length != 0)
    return FALSE;
  std::vector<std::unique_ptr<HWINVENTORY>> records;
  for (int i = 0; i < count; ++i) {
    auto rec = std::make_unique<HWINVENTORY>();
    std::memset(rec.get(), 0, sizeof *rec);
    std::memcpy(rec.get(), data + i * size, size);
    records.push_back(std::move(rec));
  }
  m_records = std::move(records);
  return TRUE;
}

const HWINVENTORY* CComputerInfo::FindInventory(const std::string& name) const {
  for (const auto& r : m_records)
    if (strcasecmp(FieldText(r->name).c_str(), name.c_str()) == 0)
      return r.get();
  return nullptr;
}

std::vector<std::string> CComputerInfo::RowTexts(const ROOKMACHINE& m) const {
  std::vector<std::string> t(10);
  t[0] = std::to_string(m.number);
  t[1] = GbkToUtf8(std::string_view(m.name, strnlen(m.name, sizeof m.name)));
  const HWINVENTORY* inv = FindInventory(t[1]);
  if (!inv)
    return t;
  t[2] = FieldText(inv->version);
  if (inv->updateTime != 0) {
    const std::time_t when = inv->updateTime;
    std::tm tm{};
    char buf[32] = "";
    if (localtime_r(&when, &tm))
      std::strftime(buf, sizeof buf, "%y/%m/%d %H:%M", &tm);
    t[3] = buf;
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "%uMB", inv->memoryMb);
  t[4] = buf;
  const int count = static_cast<int>(std::min<std::uint32_t>(inv->partitionCount, kMaxPartitions));
  double free = 0, total = 0;
  std::string parts;
  for (int i = 0; i < count; ++i) {
    const HWPARTITION& p = inv->partitions[i];
    free += p.freeMb;
    total += p.totalMb;
    std::snprintf(buf, sizeof buf, "%s(%.2fG/%.2fG)", FieldText(p.drive).c_str(), p.freeMb / 1000.0,
                  p.totalMb / 1000.0);
    parts += (parts.empty() ? "" : " ") + std::string(buf);
  }
  std::snprintf(buf, sizeof buf, "%d(%.2fG/%.2fG)", count, free / 1000.0, total / 1000.0);
  t[5] = buf;
  t[6] = FieldText(inv->cpu);
  t[7] = FieldText(inv->video);
  t[8] = FieldText(inv->netCard);
  t[9] = parts;
  return t;
}
