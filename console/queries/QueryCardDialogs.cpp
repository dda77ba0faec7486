#include "console/queries/QueryCardDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

std::string Int(long long v) {
  return std::to_string(v);
}

}  // namespace

CQCardUsedDlgModel::CQCardUsedDlgModel(QUERYCOND* cond, const QueryLookups& lookups, bool oneCard)
    : CQueryDialogModel(397, "刷卡信息明细", cond) {
  QueryCombo rooms;
  rooms.label = "机房:";
  rooms.items.push_back({"   ", 0});
  if (lookups.rooms)
    for (QueryComboItem& r : lookups.rooms())
      rooms.items.push_back(std::move(r));
  rooms.sel = 0;
  combos[IDC_Q_ROOM] = rooms;
  QueryCombo submit;
  submit.items = {{"查询全部记录", 0}, {"仅查询已成功提交的记录", 1}, {"仅查询未成功提交的记录", 2}};
  submit.sel = 0;
  submit.enabled = oneCard;
  combos[IDC_Q_SUBMIT] = submit;
  edits[IDC_Q_USER] = "";
  PresetPeriod();
}

BOOL CQCardUsedDlgModel::OnOK() {
  std::vector<std::string> conds;
  const QueryCombo& rooms = combos[IDC_Q_ROOM];
  if (rooms.sel >= 1 && rooms.Selected())
    conds.push_back(" a.RoomID=" + Int(static_cast<std::int32_t>(rooms.Selected()->data)));
  if (!PeriodOk(kPeriodText))
    return FALSE;
  conds.push_back(" a.UsedDate >= " + Int(QueryYmdOf(times[IDC_Q_BEGIN])) +
                  " AND a.UsedDate <= " + Int(QueryYmdOf(times[IDC_Q_END])));
  const std::string user = edits[IDC_Q_USER];
  if (!user.empty())
    conds.push_back(" a.LogonName=" + SqlQuote(user));
  const QueryCombo& submit = combos[IDC_Q_SUBMIT];
  if (submit.enabled && submit.sel == 1)
    conds.push_back(" a.Status=0");
  if (submit.enabled && submit.sel == 2)
    conds.push_back(" a.Status>0");
  std::string sql =
      "SELECT a.UsedDate,a.CardInTime,a.CardOutTime,a.LogonName,b.TrueName,c.DepName,a.Fee,a.UsedJS,a.UsedSubsidy,"
      "a.CurBalance,a.RoomID,a.SID,a.RecTime FROM tblCardUsed a LEFT OUTER JOIN tblUser b ON a.LogonName=b.LogonName "
      "LEFT OUTER JOIN tblDepartment c ON b.ClassID=c.depID WHERE ";
  for (std::size_t i = 0; i < conds.size(); ++i)
    sql += (i ? " AND " : "") + conds[i];
  m_sql = sql + " ORDER BY a.UsedDate";
  StorePeriod();
  CopyToGbkField(m_cond->text1, rooms.sel >= 1 ? rooms.Text() : std::string());
  return TRUE;
}

CQCardUsedStatDlgModel::CQCardUsedStatDlgModel(QUERYCOND* cond) : CQueryDialogModel(398, "刷卡上机统计", cond) {
  PresetPeriod();
}

// The minutes of a stay are whole minutes of each stay, summed.
BOOL CQCardUsedStatDlgModel::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  const std::string b = Int(QueryYmdOf(times[IDC_Q_BEGIN]));
  const std::string e = Int(QueryYmdOf(times[IDC_Q_END]));
  const std::string sums =
      "COUNT(DISTINCT a.LogonName),COUNT(a.LogonName),SUM((a.CardOutTime-a.CardInTime)/60),"
      "SUM(a.Fee),SUM(a.UsedJS),SUM(a.UsedSubsidy)";
  m_sql = "SELECT b.RoomName," + sums +
          " FROM tblCardUsed a,tblRoom b WHERE a.RoomID=b.RoomID AND  a.UsedDate >= " + b + " AND a.UsedDate <= " + e +
          " GROUP BY b.RoomName ORDER BY b.RoomName";
  m_totals = "SELECT 1," + sums + " FROM tblCardUsed a WHERE  a.UsedDate >= " + b + " AND a.UsedDate <= " + e;
  StorePeriod();
  return TRUE;
}
