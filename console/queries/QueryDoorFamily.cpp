// Door-card swipes: the door events of a period by room, event, entry kind
// and user, named by the door-rule manager.
#include "console/queries/QueryManager.h"

#include "console/queries/QueryDoorDialogs.h"
#include "platform/win/CodePage.h"

#include <cstdio>

namespace {

constexpr DWORD kDoorCode = 0x29036E;

std::string Num(long long v) {
  return std::to_string(v);
}

std::string Triple(const char* format, std::uint32_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v / 10000, v % 10000 / 100, v % 100);
  return buf;
}

}  // namespace

BOOL CQueryManager::OnDoorCommand(UINT nID) {
  if (nID != 35052)
    return FALSE;
  CQDoorCardDetail dlg(&m_doorCond, m_lookups);
  if (!RunConditionDialog(dlg))
    return TRUE;
  CopyToGbkField(m_doorCond.title, "门禁刷卡明细");
  QueryRows rows;
  const std::vector<BYTE>& rec = dlg.Record();
  if (RunRequest(kDoorCode, rec.data(), static_cast<DWORD>(rec.size()), sizeof(DOORSWIPEROW), &rows) == 0) {
    m_doorRows = std::move(rows);
    FillDoorSwipes();
  }
  return TRUE;
}

QueryTable CQueryManager::DoorSwipeTable() const {
  QueryTable t;
  std::map<std::int32_t, std::string> rooms;
  if (m_lookups.roomNumbers)
    for (const QueryComboItem& r : m_lookups.roomNumbers())
      rooms[static_cast<std::int32_t>(r.data)] = r.text;
  std::vector<DoorSwipeTexts::Swipe> swipes;
  for (const std::vector<BYTE>& bytes : m_doorRows) {
    const DOORSWIPEROW r = QueryRowOf<DOORSWIPEROW>(bytes);
    DoorSwipeTexts::Swipe s;
    s.eventFlags = static_cast<int>(r.eventFlags), s.entryFlags = static_cast<int>(r.entryFlags), s.ruleId = r.ruleId;
    swipes.push_back(s);
  }
  if (m_lookups.describeSwipes)
    m_lookups.describeSwipes(&swipes);
  for (std::size_t i = 0; i < m_doorRows.size(); ++i) {
    const DOORSWIPEROW r = QueryRowOf<DOORSWIPEROW>(m_doorRows[i]);
    auto room = rooms.find(r.roomNumber);
    t.rows.push_back({Num(static_cast<long long>(i + 1)), GbkFieldToUtf8(r.userName), GbkFieldToUtf8(r.name),
                      room == rooms.end() ? std::string() : room->second, Triple("%u.%u.%u", r.date),
                      Triple("%u:%u:%u", r.time), swipes[i].event, swipes[i].entry, swipes[i].rule});
  }
  return t;
}

void CQueryManager::FillDoorSwipes() {
  const QueryTable t = DoorSwipeTable();
  DrawQueryTable(*m_ui, 76, 10, {}, t,
                 GbkFieldToUtf8(m_doorCond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " ",
                 m_doorCond);
}
