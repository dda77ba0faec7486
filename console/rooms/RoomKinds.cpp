#include "console/rooms/RoomKinds.h"

#include "console/rooms/RoomEditors.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr DWORD kChangeRoomKind = 0x220302;
constexpr DWORD kDeleteRoomKind = 0x220303;
constexpr DWORD kCreateRoomKind = 0x220304;
constexpr int kBadReply = 0x1000005;
}  // namespace

std::string CheckRoomKind(const RoomKindInput& in) {
  if (in.number < 1 || in.number > 999999999)
    return RangeText(1, 999999999);
  if (GbkLength(in.name) > 31)
    return "名称最长只能为31个字符";
  if (GbkLength(in.note) > 31)
    return "说明最长只能为31个字符";
  return {};
}

ROOMKIND RoomKindRecord(const RoomKindInput& in) {
  ROOMKIND k{};
  k.number = static_cast<std::int32_t>(in.number);
  CopyToGbkField(k.name, in.name);
  CopyToGbkField(k.note, in.note);
  return k;
}

int CRoomKinds::Request(DWORD code, const ROOMKIND& rec, CMachine::Reply* reply) {
  return m_pMachine ? m_pMachine->Request(code, &rec, sizeof rec, reply) : MACHINE_NO_REPLY;
}

int CRoomKinds::Create(ROOMKIND* rec) {
  CMachine::Reply reply;
  const int status = Request(kCreateRoomKind, *rec, &reply);
  if (status != 0)
    return status;
  if (reply.data.size() != sizeof(ROOMKIND))
    return kBadReply;
  std::memcpy(rec, reply.data.data(), sizeof *rec);
  m_kinds.erase(
      std::remove_if(m_kinds.begin(), m_kinds.end(), [&](const ROOMKIND& k) { return k.number == rec->number; }),
      m_kinds.end());
  m_kinds.push_back(*rec);
  return 0;
}

int CRoomKinds::Modify(const ROOMKIND& rec) {
  CMachine::Reply reply;
  const int status = Request(kChangeRoomKind, rec, &reply);
  if (status != 0)
    return status;
  for (ROOMKIND& k : m_kinds)
    if (k.number == rec.number)
      k = rec;
  return 0;
}

int CRoomKinds::Delete(int number) {
  ROOMKIND rec{};
  rec.number = number;
  CMachine::Reply reply;
  const int status = Request(kDeleteRoomKind, rec, &reply);
  if (status != 0)
    return status;
  m_kinds.erase(std::remove_if(m_kinds.begin(), m_kinds.end(), [&](const ROOMKIND& k) { return k.number == number; }),
                m_kinds.end());
  return 0;
}

void CRoomKinds::AddCarriedKinds(const std::vector<std::unique_ptr<WRENPCROOM>>& rooms) {
  for (const auto& r : rooms) {
    if (r->roomType < 1 || Find(r->roomType))
      continue;
    ROOMKIND k{};
    k.number = r->roomType;
    CopyToGbkField(k.name, "类别" + std::to_string(r->roomType));
    m_kinds.push_back(k);
  }
  std::sort(m_kinds.begin(), m_kinds.end(), [](const ROOMKIND& a, const ROOMKIND& b) { return a.number < b.number; });
}

const ROOMKIND* CRoomKinds::Find(int number) const {
  for (const ROOMKIND& k : m_kinds)
    if (k.number == number)
      return &k;
  return nullptr;
}

std::vector<std::string> CRoomKinds::RowTexts(const ROOMKIND& k) {
  return {std::to_string(k.number), GbkFieldToUtf8(k.name), GbkFieldToUtf8(k.note)};
}

std::string CRoomKinds::Caption() const {
  return "机房类别      总类别数:" + std::to_string(m_kinds.size());
}
