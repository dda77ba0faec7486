#pragma once
// The room kinds (机房类别) of the categories manager: created, changed and
// deleted on the server (0x220304, 0x220302, 0x220303). The protocol has no
// request that lists them, so the list holds what this run created or changed
// and, from the rooms' own records, the kind numbers they carry (named
// "类别%d" until one is changed here).

#include "console/rooms/Machine.h"

#include <cstdint>
#include <string>
#include <vector>

struct ROOMKIND {
  std::int32_t number;  // 1 to 999999999; the key
  char name[32];
  char note[32];
};
static_assert(sizeof(ROOMKIND) == 68);

struct RoomKindInput {
  long long number = 1;
  std::string name, note;
};
// Empty when the editor's fields are accepted, else the refusal.
std::string CheckRoomKind(const RoomKindInput& in);
ROOMKIND RoomKindRecord(const RoomKindInput& in);

class CRoomKinds {
 public:
  explicit CRoomKinds(CMachine* pMachine) : m_pMachine(pMachine) {}

  // 0 done, else the server's status or 0x1000001 without reply; the cache
  // changes only on success. A create copies the stored record back.
  int Create(ROOMKIND* rec);
  int Modify(const ROOMKIND& rec);
  int Delete(int number);
  // Adds the kind numbers the rooms carry that the list lacks.
  void AddCarriedKinds(const std::vector<std::unique_ptr<WRENPCROOM>>& rooms);
  const ROOMKIND* Find(int number) const;
  const std::vector<ROOMKIND>& Kinds() const { return m_kinds; }
  void Clear() { m_kinds.clear(); }

  // Layout 78: number, name, note; and the status-bar text.
  static std::vector<std::string> RowTexts(const ROOMKIND& k);
  std::string Caption() const;

 private:
  int Request(DWORD code, const ROOMKIND& rec, CMachine::Reply* reply);
  CMachine* m_pMachine;
  std::vector<ROOMKIND> m_kinds;
};
