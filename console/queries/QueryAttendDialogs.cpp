/*
 * Turns a room and a period of days into the SQL of the attendance queries, and holds the roll
 * call's statement and status texts. OnOK checks the period first, then builds the statement and
 * stores period and room in the shared condition record, from which captions and print headings
 * are made.
 */
#include "console/queries/QueryAttendDialogs.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

constexpr std::int32_t kLeftOutIdentity = 512;

std::string Int(long long v) {
  return std::to_string(v);
}

}  // namespace

CQClassDialogModel::CQClassDialogModel(QUERYCOND* cond, const QueryLookups& lookups, bool summary)
    : CQueryDialogModel(summary ? 148 : 145, summary ? "机房上机汇总表" : "班级上课统计", cond), m_summary(summary) {
  combos[IDC_Q_ROOM] = QueryComboWithFirst("机房:", "所有机房", 0, lookups.rooms);
  PresetPeriod();
}

BOOL CQClassDialogModel::OnOK() {
  // A refused period returns before the statement or the condition record is changed.
  if (!PeriodDaysOk("开始时间应小于结束时间!"))
    return FALSE;
  const QueryCombo& rooms = combos[IDC_Q_ROOM];
  std::string cond = " WHERE  PreDate >= " + Int(QueryYmdOf(times[IDC_Q_BEGIN])) +
                     " AND PreDate <= " + Int(QueryYmdOf(times[IDC_Q_END]));
  // Entry 0 is "所有机房" and adds no room condition.
  if (rooms.sel > 0)
    cond += " AND RoomName=" + SqlQuote(rooms.Text());
  // Periods count both ends: a lesson from period 3 to 4 with 30 present adds 2 periods and 60
  // person-periods. The order of the selected columns must match the row record the reply is read
  // into.
  if (m_summary)
    m_sql =
        "SELECT RoomName,ClassName,TeacherTrueName,CourseName,COUNT(*),SUM(PreUsers),SUM(Present),\t\tSUM(Absent),"
        "SUM(ReqLeave),SUM((EndSec-BeginSec+1)*Present),SUM(EndSec-BeginSec+1) FROM tblClassUsed  " +
        cond + " GROUP BY RoomName,ClassName,TeacherTrueName,CourseName  ORDER BY RoomName,ClassName ";
  else
    m_sql =
        "SELECT PreID,ClassName,RoomName, \t\tTeacherTrueName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec, "
        "\t\tPreUsers,Present,Absent,ReqLeave,Assistant FROM tblClassUsed  " +
        cond;
  StorePeriod();
  CopyToGbkField(m_cond->text1, rooms.Text());
  return TRUE;
}

std::string RollCallSql(std::int32_t preId) {
  return "SELECT RollRecordID,LogonName,Truename,ClassName,RoomName, \t\tTeacherName,CourseName,PreDate,BeginTime,"
         "EndTime,BeginSec,EndSec, \t\tLogonTime,Status,RollCaller,OutTime,MachineSN,Ident FROM tblRollCall "
         "\t\tWHERE PreID=" +
         Int(preId) + " AND (Ident & " + Int(kLeftOutIdentity) + ")=0 ORDER BY LogonName ";
}

// The bits can be combined, so the order decides: status 5 (4 and 1) reads "迟到", not "出席". With
// none of the tested bits set the text is empty.
std::string RollCallStatusText(std::int32_t status) {
  if (status & 4)
    return "迟到";
  if (status & 8)
    return "早退";
  if (status & 1)
    return "出席";
  if (status & 0x10)
    return "请假";
  if (status & 0x20)
    return "事假";
  if (status & 2)
    return "旷课";
  return {};
}
