// The not-given initialisers of the two records that travel as query-by-example
// filters and partial updates: integers -1, upper limits the largest integer,
// texts beginning with a tab.
#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"

#include <cstring>
#include <initializer_list>

USERACCOUNT& USERACCOUNT::InitUnsetCore(USERACCOUNT& rec) {
  std::memset(&rec, 0, kCoreSize);
  rec.id = UNSET_INT;
  rec.identity = UNSET_INT;
  rec.category = UNSET_INT;
  rec.sex = 0;
  rec.status = UNSET_INT;
  rec.balance = UNSET_LIMIT;
  rec.subsidy = UNSET_LIMIT;
  rec.machineTime = UNSET_LIMIT;
  rec.birthday = UNSET_INT;
  rec.reserved36 = UNSET_INT;
  rec.reserved40 = UNSET_INT;
  rec.reserved44 = UNSET_INT;
  // Every text of the core, the guardian's name too: a partial change must
  // not send it as empty, or the server would store it so.
  char* texts[] = {rec.cardKind, rec.logonName, rec.cardNo,    rec.trueName, rec.idNumber, rec.password, rec.text228,
                   rec.text292,  rec.address,   rec.telephone, rec.text444,  rec.text468,  rec.guardian, rec.note};
  for (char* t : texts)
    t[0] = UNSET_TEXT;
  return rec;
}

USERACCOUNT& USERACCOUNT::InitUnset(USERACCOUNT& rec) {
  InitUnsetCore(rec);
  rec.classId = UNSET_INT;
  rec.reserved600 = 0;
  rec.feeClassId = UNSET_INT;
  rec.holidayFeeClassId = UNSET_INT;
  rec.unsettled = UNSET_LIMIT;
  rec.closed = UNSET_INT;
  rec.reserved620 = UNSET_INT;
  rec.reserved624 = UNSET_INT;
  rec.diskQuota = UNSET_INT;
  rec.disabledMachines[0] = UNSET_TEXT;
  return rec;
}

ROOKMACHINE& ROOKMACHINE::InitUnset(ROOKMACHINE& rec) {
  rec.siteId = UNSET_INT;
  rec.id = UNSET_INT;
  rec.number = UNSET_INT;
  rec.ip = static_cast<std::uint32_t>(UNSET_INT);
  for (char* t : {rec.name, rec.mac, rec.logonName, rec.trueName, rec.text144, rec.description})
    t[0] = UNSET_TEXT;
  rec.roomId = UNSET_INT;
  rec.flags = static_cast<std::uint32_t>(UNSET_INT);
  rec.reserved72 = UNSET_INT;
  rec.logonTime = UNSET_INT;
  rec.identity = UNSET_INT;
  rec.reserved180 = UNSET_INT;
  rec.age = UNSET_INT;
  rec.sex = UNSET_INT;
  for (std::int32_t& v : rec.reserved192)
    v = UNSET_INT;
  std::memset(rec.internetMode, 0, sizeof(rec.internetMode));
  std::memset(rec.softwareMode, 0, sizeof(rec.softwareMode));
  rec.reserved524 = 0;
  return rec;
}
