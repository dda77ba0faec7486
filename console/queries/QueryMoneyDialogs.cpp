#include "console/queries/QueryMoneyDialogs.h"

#include "console/queries/DepositDialogs.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

namespace {

std::string Int(long long v) {
  return std::to_string(v);
}

}  // namespace

CQueryTmp::CQueryTmp(QUERYCOND* cond, const QueryLookups& lookups, int mode)
    : CQueryDialogModel(255, "临时收费查询", cond), m_mode(mode) {
  combos[IDC_Q_ADMIN] = QueryAdminCombo(lookups);
  combos[IDC_Q_ADMIN].enabled = mode != kTmpFeeByAdmin;
  PresetPeriod();
}

BOOL CQueryTmp::OnOK() {
  if (m_mode == kTmpFeeDetails) {
    const std::string admin = combos[IDC_Q_ADMIN].Text();
    if (admin.empty()) {
      message = "请选择管理员";
      return FALSE;
    }
    if (!PeriodOk(kPeriodMustText))
      return FALSE;
    m_sql =
        "SELECT LogonName,MachineName,BeginTime,UsedTime,FeeTime,UnitFee,UsedJS,Fee,AdminName,CurBalance FROM "
        "tblUserUsed WHERE FeeType=100 AND  AdminName=" +
        SqlQuote(admin) + " AND " + UsedDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]) + " ORDER BY BeginTime";
    StorePeriod();
    CopyToGbkField(m_cond->text1, admin);
    CopyToGbkField(m_cond->text2, "");
    return TRUE;
  }
  if (m_mode == kTmpFeeByAdmin) {
    if (!PeriodOk(kPeriodMustText))
      return FALSE;
    m_sql = "SELECT AdminName,SUM(UsedTime),SUM(UsedJS),SUM(Fee) \t\tFROM tblUserUsed  WHERE " +
            UsedDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]) +
            " AND FeeType=100 GROUP BY AdminName ORDER BY SUM(UsedTime) DESC";
    StorePeriod();
    CopyToGbkField(m_cond->text1, "");
    return TRUE;
  }
  // The sums by room: the period and, when one is chosen, the administrator
  // who took the fees (the caption names him).
  if (!PeriodOk(kPeriodMustText))
    return FALSE;
  const std::string admin = combos[IDC_Q_ADMIN].Text();
  m_sql =
      "SELECT b.RoomName,SUM(a.UsedTime),SUM(a.UsedJS),SUM(a.Fee) \t\tFROM tblUserUsed a,tblRoom b  WHERE "
      "a.RoomID=b.RoomID AND " +
      UsedDateCondition(times[IDC_Q_BEGIN], times[IDC_Q_END]) + " AND a.FeeType=100";
  if (!admin.empty())
    m_sql += " AND a.AdminName=" + SqlQuote(admin);
  m_sql += " GROUP BY b.RoomName ORDER BY SUM(a.UsedTime) DESC";
  StorePeriod();
  CopyToGbkField(m_cond->text1, admin);
  return TRUE;
}

CQPrintRecDlg::CQPrintRecDlg(QUERYCOND* cond) : CQueryDialogModel(1049, "打印收费明细", cond) {
  edits[IDC_Q_USER] = "";
  edits[IDC_Q_DOC] = "";
  PresetPeriod();
}

BOOL CQPrintRecDlg::OnOK() {
  std::string sql =
      "SELECT a.LogonName, b.TrueName, a.MachineName, a.DocName, a.PrintDate, a.PrintTime, a.PrintPages, a.Fee, "
      "a.UsedFreeMoney FROM tblPrintUsed a LEFT OUTER JOIN tblUser b ON a.LogonName = b.LogonName";
  if (!PeriodOk(kPeriodText))
    return FALSE;
  sql += " WHERE a.PrintDate >= " + Int(QueryYmdOf(times[IDC_Q_BEGIN])) +
         " AND a.PrintDate <= " + Int(QueryYmdOf(times[IDC_Q_END]));
  const std::string user = edits[IDC_Q_USER];
  const std::string doc = edits[IDC_Q_DOC];
  if (!user.empty())
    sql += " AND a.LogonName=" + SqlQuote(user);
  if (!doc.empty())
    sql += " AND a.DocName=" + SqlQuote(doc);
  sql += " ORDER BY a.PrintTime";
  m_sql = sql;
  CopyToGbkField(m_cond->text1, user);
  CopyToGbkField(m_cond->text2, doc);
  StorePeriod();
  return TRUE;
}

CQFreePrintDepDlg::CQFreePrintDepDlg(QUERYCOND* cond, const QueryLookups& lookups)
    : CQueryDialogModel(436, "免费打印明细", cond), m_lookups(lookups) {
  combos[IDC_Q_ADMIN] = QueryAdminCombo(lookups);
  edits[IDC_Q_USER] = "";
  PresetPeriod();
}

// The free print money is booked in the deposits with its own two kinds; the
// text selects those bookings in the deposit statistics' row form.
BOOL CQFreePrintDepDlg::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  const std::string admin = combos[IDC_Q_ADMIN].Text();
  const std::string user = edits[IDC_Q_USER];
  // The bookings are deposits: the deposit query's administrator rule holds.
  std::string adminCondition;
  if (!VisibleAdminCondition(m_lookups, admin, "AdminName", "=", &adminCondition, &message))
    return FALSE;
  std::string sql =
      "SELECT OpTime,OpMoney,OpKind,b.ClassID,CurBalance,a.LogonName,AdminName,b.TrueName,b.CardNo FROM tblDeposit a "
      "LEFT OUTER JOIN tblUser b ON  a.LogonName=b.LogonName WHERE  (OpKind = " +
      Int(kFreePrintAdd) + " OR OpKind = " + Int(kFreePrintTake) + ")";
  if (!user.empty())
    sql += " AND a.LogonName=" + SqlQuote(user);
  sql += " AND " + adminCondition;
  sql += " AND  OpTime >= " + Int(times[IDC_Q_BEGIN]) + " AND OpTime <= " + Int(times[IDC_Q_END]) + " ORDER BY OpTime";
  m_sql = sql;
  CopyToGbkField(m_cond->text1, user);
  CopyToGbkField(m_cond->text2, admin);
  StorePeriod();
  return TRUE;
}

CQReportDlg::CQReportDlg(QUERYCOND* cond) : CQueryDialogModel(421, "综合报表", cond) {
  const std::time_t now = Now();
  times[IDC_Q_BEGIN] = QueryDayStart(now - 7 * 86400);
  times[IDC_Q_END] = QueryDayEnd(now);
}

BOOL CQReportDlg::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  StorePeriod();
  REPORTCOND rec{};
  rec.beginDate = QueryYmdOf(times[IDC_Q_BEGIN]);
  rec.endDate = QueryYmdOf(times[IDC_Q_END]);
  SetRecord(rec);
  return TRUE;
}

CDesUserQureyDlg::CDesUserQureyDlg(QUERYCOND* cond) : CQueryDialogModel(426, "销户信息查询:", cond) {
  QueryCombo mode;
  mode.label = "查询方式:";
  mode.items = {{"按班级查询", 0}, {"按学号查询", 1}};
  mode.sel = 0;
  combos[IDC_Q_KIND] = mode;
  edits[IDC_Q_TEXT] = "";
  const std::time_t start = QueryDayStart(Now());
  times[IDC_Q_BEGIN] = start;
  times[IDC_Q_END] = start + 86399;
}

void CDesUserQureyDlg::OnComboChanged(int id) {
  if (id == IDC_Q_KIND)
    m_label = combos[IDC_Q_KIND].sel == 1 ? "学号:" : "班级:";
}

BOOL CDesUserQureyDlg::OnOK() {
  // No period check: an end before the start finds nothing.
  std::string sql =
      "SELECT GroupName, ClassName, LogonName, TrueName, CardNo, LeftMoney, LeftJS, Operator, Optime FROM "
      "tblDestroyUser";
  const std::string text = edits[IDC_Q_TEXT];
  const bool byLogon = combos[IDC_Q_KIND].sel == 1;
  if (text.empty()) {
    sql += " WHERE";
    CopyToGbkField(m_cond->text1, "");
  } else {
    sql += (byLogon ? " WHERE LogonName = " : " WHERE ClassName = ") + SqlQuote(text) + " AND";
    CopyToGbkField(m_cond->text1, (byLogon ? "学号:" : "班级:") + text);
  }
  sql += " Optime>" + Int(times[IDC_Q_BEGIN]) + " AND Optime<" + Int(times[IDC_Q_END]);
  m_sql = sql;
  StorePeriod();
  return TRUE;
}

CDepAdminAll::CDepAdminAll(QUERYCOND* cond, int mode) : CQueryDialogModel(264, "存退款管理员合计", cond), m_mode(mode) {
  PresetPeriod();
}

BOOL CDepAdminAll::OnOK() {
  if (!PeriodOk(kPeriodText))
    return FALSE;
  static const int kinds[4][3] = {{4097, 4098, 4100}, {4097, 4098, 0}, {8193, 8194, 0}, {32769, 32770, 0}};
  if (m_mode < 1 || m_mode > 4)
    return FALSE;
  const std::string b = Int(QueryYmdOf(times[IDC_Q_BEGIN]));
  const std::string e = Int(QueryYmdOf(times[IDC_Q_END]));
  m_statements.clear();
  for (int kind : kinds[m_mode - 1]) {
    if (!kind)
      continue;
    if (m_mode == 1)
      m_statements.push_back("SELECT AdminName,SUM(OpMoney) FROM tblDeposit WHERE OpDate >=" + b +
                             " AND \t\t\tOpDate <=" + e + " AND OpKind = " + Int(kind) +
                             " GROUP BY AdminName ORDER BY SUM(OpMoney) DESC");
    else
      m_statements.push_back(
          "SELECT cast(opdate/100 as varchar) as Monthly,SUM(OpMoney) FROM tblDeposit WHERE OpDate >=" + b +
          " AND \t\t\tOpDate <=" + e + " AND OpKind = " + Int(kind) +
          " GROUP BY cast(opdate/100 as varchar) ORDER BY Monthly ");
  }
  m_sql = m_statements.front();
  StorePeriod();
  CopyToGbkField(m_cond->text1, "");
  CopyToGbkField(m_cond->text2, "");
  return TRUE;
}

std::string ClassBalanceSql() {
  return "SELECT ClassID,SUM(Balance),SUM(UsableTime),SUM(Subsidy) FROM tblUser  GROUP BY ClassID ORDER BY "
         "SUM(Balance) DESC";
}

// Only the users who owe or are owed something.
std::string UnsettledSql() {
  return "SELECT ClassID,Logonname,Truename,CardNo,Unsettled FROM tbluser WHERE Unsettled <> 0 ORDER BY Unsettled DESC";
}
