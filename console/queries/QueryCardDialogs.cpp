/*
 * Turns the choices made in four card-swipe and fee-submission dialogs into query conditions. Each
 * constructor fills the combos, edits and times of the base model, and OnOK reads them back. Three
 * dialogs put SQL text in m_sql; the submission statistics fill an ICSTATCOND instead. The period
 * is checked before a result is stored, so a refused period leaves m_sql and the condition record
 * as they were.
 */
#include "console/queries/QueryCardDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

#include <cstdio>

namespace {

std::string Int(long long v) {
  return std::to_string(v);
}

}  // namespace

CQCardUsedDlg::CQCardUsedDlg(QUERYCOND* cond, const QueryLookups& lookups, bool oneCard)
    : CQueryDialogModel(397, "刷卡信息明细", cond) {
  combos[IDC_Q_ROOM] = QueryComboWithFirst("机房:", "   ", 0, lookups.rooms);
  QueryCombo submit;
  submit.items = {{"查询全部记录", 0}, {"仅查询已成功提交的记录", 1}, {"仅查询未成功提交的记录", 2}};
  submit.sel = 0;
  submit.enabled = oneCard;
  combos[IDC_Q_SUBMIT] = submit;
  // The entry has to exist, even blank: the window loads and saves just the ids it finds in the
  // model's maps.
  edits[IDC_Q_USER] = "";
  PresetPeriod();
}

BOOL CQCardUsedDlg::OnOK() {
  std::vector<std::string> conds;
  const QueryCombo& rooms = combos[IDC_Q_ROOM];
  // Entry 0 is the blank one for all rooms, so a filter starts at position 1. The id is printed as
  // a signed number: data 0xFFFFFFFF becomes -1.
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
  // The submission filter counts only while its combo is enabled, which the constructor ties to
  // oneCard. Entry 0 adds no condition.
  if (submit.enabled && submit.sel == 1)
    conds.push_back(" a.Status=0");
  if (submit.enabled && submit.sel == 2)
    conds.push_back(" a.Status>0");
  // The outer joins keep a stay whose user or department row is gone; its name columns are then
  // null.
  std::string sql =
      "SELECT a.UsedDate,a.CardInTime,a.CardOutTime,a.LogonName,b.TrueName,c.DepName,a.Fee,a.UsedJS,a.UsedSubsidy,"
      "a.CurBalance,a.RoomID,a.SID,a.RecTime FROM tblCardUsed a LEFT OUTER JOIN tblUser b ON a.LogonName=b.LogonName "
      "LEFT OUTER JOIN tblDepartment c ON b.ClassID=c.depID WHERE ";
  // The period condition is in the list on every path that gets here, so WHERE always has a term
  // to follow it.
  for (std::size_t i = 0; i < conds.size(); ++i)
    sql += (i ? " AND " : "") + conds[i];
  m_sql = sql + " ORDER BY a.UsedDate";
  StorePeriod();
  CopyToGbkField(m_cond->text1, rooms.sel >= 1 ? rooms.Text() : std::string());
  return TRUE;
}

CQCardUsedStatDlg::CQCardUsedStatDlg(QUERYCOND* cond) : CQueryDialogModel(398, "刷卡上机统计", cond) {
  PresetPeriod();
}

// The minutes of a stay are whole minutes of each stay, summed.
BOOL CQCardUsedStatDlg::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  const std::string b = Int(QueryYmdOf(times[IDC_Q_BEGIN]));
  const std::string e = Int(QueryYmdOf(times[IDC_Q_END]));
  // Shared by both statements so that their columns match. A user with stays in two rooms counts
  // once in each room's row but once, not twice, in the totals.
  const std::string sums =
      "COUNT(DISTINCT a.LogonName),COUNT(a.LogonName),SUM((a.CardOutTime-a.CardInTime)/60),"
      "SUM(a.Fee),SUM(a.UsedJS),SUM(a.UsedSubsidy)";
  // The inner join drops stays whose RoomID has no room row, while the totals statement still
  // counts them.
  m_sql = "SELECT b.RoomName," + sums +
          " FROM tblCardUsed a,tblRoom b WHERE a.RoomID=b.RoomID AND  a.UsedDate >= " + b + " AND a.UsedDate <= " + e +
          " GROUP BY b.RoomName ORDER BY b.RoomName";
  // The constant 1 takes the place of the room name and keeps the sums in the same column
  // positions.
  m_totals = "SELECT 1," + sums + " FROM tblCardUsed a WHERE  a.UsedDate >= " + b + " AND a.UsedDate <= " + e;
  StorePeriod();
  return TRUE;
}

CQICCardDetailDlg::CQICCardDetailDlg(QUERYCOND* cond, const QueryLookups& lookups, bool oneCard)
    : CQueryDialogModel(1051, "消费提交明细", cond) {
  combos[IDC_Q_ROOM] = QueryComboWithFirst("机房:", "所有机房", 0, lookups.rooms);
  QueryCombo mode;
  // The position in this list is the mode that OnOK switches on, so the order here and the case
  // numbers must change together.
  for (const char* t : {"按消费时间查询全部", "按消费时间查询已提交", "按消费时间查询未提交", "按提交时间查询已提交",
                        "按消费时间查询未卡扣费"})
    mode.items.push_back({t, 0});
  mode.sel = 0;
  mode.enabled = oneCard;
  combos[IDC_Q_SUBMIT] = mode;
  edits[IDC_Q_USER] = "";
  PresetPeriod();
}

BOOL CQICCardDetailDlg::OnOK() {
  std::string sql =
      "SELECT a.LogonName,b.TrueName,a.CardNo,a.CardOutTime,a.RecTime,a.Fee,a.RoomId,a.SID,a.Memo,a.Status FROM "
      "tblCardUsed a LEFT OUTER JOIN tblUser b ON a.LogonName=b.LogonName WHERE a.Fee>0";
  const QueryCombo& rooms = combos[IDC_Q_ROOM];
  if (rooms.sel >= 1 && rooms.Selected())
    sql += " AND a.RoomID=" + Int(static_cast<std::int32_t>(rooms.Selected()->data));
  if (!PeriodOk(kPeriodText))
    return FALSE;
  const int mode = combos[IDC_Q_SUBMIT].enabled ? combos[IDC_Q_SUBMIT].sel : 0;
  const std::string days = " AND a.UsedDate >= " + Int(QueryYmdOf(times[IDC_Q_BEGIN])) +
                           " AND a.UsedDate <= " + Int(QueryYmdOf(times[IDC_Q_END]));
  switch (mode) {
    case 1:
      sql += days + " AND a.Status=0";
      break;
    case 2:
      sql += days + " AND a.Status !=0";
      break;
    case 3:
      // Submission time is compared in seconds, so the time of day counts here; the other modes
      // compare whole days through UsedDate.
      sql += " AND a.RecTime >= " + Int(times[IDC_Q_BEGIN]) + " AND a.RecTime <= " + Int(times[IDC_Q_END]) +
             " AND a.Status=0";
      break;
    case 4:
      // Status 2 also satisfies the !=0 of mode 2, so these stays appear under both modes.
      sql += days + " AND a.Status =2";
      break;
    default:
      sql += days;
      break;
  }
  const std::string user = edits[IDC_Q_USER];
  if (!user.empty())
    sql += " AND a.LogonName=" + SqlQuote(user);
  m_sql = sql + (mode == 1 ? " ORDER BY a.RecTime" : " ORDER BY a.UsedDate");
  StorePeriod();
  CopyToGbkField(m_cond->text1, rooms.sel >= 1 ? rooms.Text() : std::string());
  return TRUE;
}

CQICCardStatDlg::CQICCardStatDlg(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(1052, "消费提交统计", cond) {
  combos[IDC_Q_ROOM] = QueryComboWithFirst("机房:", "所有机房", 0, lookups.rooms);
  const std::time_t now = Now();
  // Unlike PresetPeriod, the range runs on to the end of the day seven days ahead.
  times[IDC_Q_BEGIN] = QueryDayStart(now);
  times[IDC_Q_END] = QueryDayEnd(now + 7 * 86400);
}

BOOL CQICCardStatDlg::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  // Zeroed first, so roomFilter stays an empty string when all rooms are chosen.
  ICSTATCOND rec{};
  rec.beginDate = QueryYmdOf(times[IDC_Q_BEGIN]);
  rec.endDate = QueryYmdOf(times[IDC_Q_END]);
  const QueryCombo& rooms = combos[IDC_Q_ROOM];
  // The filter is made only of the room's id, formatted here.
  if (rooms.sel >= 1 && rooms.Selected())
    std::snprintf(rec.roomFilter, sizeof rec.roomFilter, " AND RoomID = %d ",
                  static_cast<std::int32_t>(rooms.Selected()->data));
  SetRecord(rec);
  StorePeriod();
  // Position 0 is stored too: the caption text is then the all-rooms entry, where the detail
  // dialogs store an empty text.
  CopyToGbkField(m_cond->text1, rooms.Text());
  return TRUE;
}

std::string IcSubmitStateText(int status) {
  // Any status other than 0 and 2 counts as not submitted, so 1 and 3 give the same text.
  return status == 0 ? "已提交" : status == 2 ? "未卡扣费" : "未提交";
}
