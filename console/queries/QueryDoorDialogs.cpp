#include "console/queries/QueryDoorDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"

CQDoorCardDetail::CQDoorCardDetail(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(1056, "门禁刷卡明细", cond) {
  combos[IDC_Q_DOORROOM] = QueryComboWithFirst("机房:", "所有机房", 0, lookups.roomNumbers);
  QueryCombo events;
  QueryCombo kinds;
  events.label = "刷卡模式:";
  kinds.label = "进入类型:";
  if (lookups.doorEvents)
    events.items = lookups.doorEvents();
  if (lookups.entryKinds)
    kinds.items = lookups.entryKinds();
  events.sel = events.items.empty() ? -1 : 0;
  kinds.sel = kinds.items.empty() ? -1 : 0;
  combos[IDC_Q_DOOREVENT] = events;
  combos[IDC_Q_ENTRYKIND] = kinds;
  edits[IDC_Q_DOORUSER] = "";
  PresetPeriod();
}

BOOL CQDoorCardDetail::OnOK() {
  DOORSWIPECOND rec{};
  const QueryComboItem* room = combos[IDC_Q_DOORROOM].Selected();
  const QueryComboItem* event = combos[IDC_Q_DOOREVENT].Selected();
  const QueryComboItem* kind = combos[IDC_Q_ENTRYKIND].Selected();
  rec.roomNumber = room ? static_cast<std::int32_t>(room->data) : 0;
  rec.doorEvent = event ? event->data : 0;
  rec.entryKind = kind ? kind->data : 0;
  CopyToGbkField(rec.logonName, CutToGbkLength(edits[IDC_Q_DOORUSER], 31));
  if (!PeriodOk(kPeriodText))
    return FALSE;
  rec.beginDate = QueryYmdOf(times[IDC_Q_BEGIN]);
  rec.endDate = QueryYmdOf(times[IDC_Q_END]);
  SetRecord(rec);
  CopyToGbkField(m_cond->text1, room ? room->text : "所有机房");
  CopyToGbkField(m_cond->text2, (event ? event->text : "") + "/" + (kind ? kind->text : ""));
  StorePeriod();
  return TRUE;
}
