#include "console/queries/QueryStatDialogs.h"

#include "console/queries/QueryFormat.h"

namespace {

constexpr std::time_t kTimeDay = 1104508800;  // 2005-01-01 00:00 +08: only the times of the time pickers count

std::string Int(long long v) {
  return std::to_string(v);
}

int MinuteOfDay(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour * 60 + tm.tm_min;
}

}  // namespace

CQPCStatDlg::CQPCStatDlg(QUERYCOND* cond) : CQueryDialogModel(393, "机器使用率统计", cond) {
  const std::time_t now = Now();
  times[IDC_Q_RATE_BEGIN_DATE] = QueryDayStart(now);
  times[IDC_Q_RATE_END_DATE] = QueryDayEnd(now);
  const std::time_t day = QueryDayStart(kTimeDay);
  times[IDC_Q_RATE_BEGIN_TIME] = day + 8 * 3600;
  times[IDC_Q_RATE_END_TIME] = day + 21 * 3600;
}

BOOL CQPCStatDlg::OnOK() {
  const std::int64_t window = (times[IDC_Q_RATE_END_TIME] - times[IDC_Q_RATE_BEGIN_TIME]) / 60;
  if (window <= 0) {
    message = "统计时间必须大于0";
    return FALSE;
  }
  const std::time_t b = times[IDC_Q_RATE_BEGIN_DATE];
  const std::time_t e = times[IDC_Q_RATE_END_DATE];
  if (b > e) {
    message = kPeriodText;
    return FALSE;
  }
  const std::int64_t days = (e - b) / 86400 + 1;
  m_available = window * days;
  const std::string f = Int(MinuteOfDay(times[IDC_Q_RATE_BEGIN_TIME]));
  const std::string w = Int(MinuteOfDay(times[IDC_Q_RATE_END_TIME]));
  const std::string head = "SELECT c.RoomName,COUNT(DISTINCT b.MachineName),";
  const std::string from =
      " FROM tblMachineUsed a,tblMachine b,tblRoom c WHERE a.MachineName=b.MachineName AND b.RoomID=c.RoomID AND "
      " a.UsedDate >= " +
      Int(QueryYmdOf(b)) + " AND a.UsedDate <= " + Int(QueryYmdOf(e));
  const std::string tail = " GROUP BY c.RoomName ORDER BY c.RoomName";
  m_statements = {
      head + "SUM(a.EndTime-a.BeginTime)" + from + " AND a.EndTime > " + f + " AND a.BeginTime < " + w + tail,
      head + "SUM(" + f + "-a.BeginTime)" + from + " AND a.EndTime > " + f + " AND a.BeginTime < " + f + tail,
      head + "SUM(a.EndTime-" + w + ")" + from + " AND a.EndTime > " + w + " AND a.BeginTime < " + w + tail,
  };
  m_sql = m_statements.front();
  m_cond->begin = static_cast<std::int32_t>(b);
  m_cond->end = static_cast<std::int32_t>(e);
  return TRUE;
}
