// The money families of the query manager: temporary fees, balances, print
// fees and the comprehensive report. Each result becomes one QueryTable that
// the list fill and the printout both draw.
#include "console/queries/QueryManager.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryMoneyDialogs.h"
#include "console/queries/QuerySiteStats.h"
#include "platform/win/CodePage.h"

#include <cstdio>

namespace {

// Request codes sent with each query. A code belongs to one row layout, so the code and the row
// size passed to RunSqlRequest or RunRequest have to change together. kReportCode is the odd one:
// it goes through RunRequest with a REPORTCOND instead of SQL text.
constexpr DWORD kTmpDetailCode = 0x290001;
constexpr DWORD kSumCode = 0x290002;
constexpr DWORD kClassBalanceCode = 0x290005;
constexpr DWORD kUnsettledCode = 0x290007;
constexpr DWORD kReportCode = 0x290353;
constexpr DWORD kPrintJobCode = 0x290381;
constexpr DWORD kFreePrintCode = 0x2A0001;

// N is deduced from the array, so the conversion gets the declared width of the record field. It
// accepts only real arrays; a pointer does not compile.
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

std::string Period(const QUERYCOND& c) {
  return QueryPeriodText(c.begin, c.end);
}

// Formats one optional condition of a caption. An empty value yields no text, so an unused filter
// leaves no dangling label; the format must hold exactly one %s. With " 机房:%s " and "A1" the
// result is " 机房:A1 ".
std::string Part(const char* format, const std::string& value) {
  if (value.empty())
    return {};
  char buf[128];
  std::snprintf(buf, sizeof buf, format, value.c_str());
  return buf;
}

std::string Caption(const QUERYCOND& c, std::size_t rows) {
  return Field(c.title) + " 记录数:" + Num(static_cast<long long>(rows)) + " ";
}

// Splits a yyyymmdd number without padding: 20240305 gives 2024, 3 and 5, hence "2024-3-5".
std::string YmdDashText(int ymd) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%d-%d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return buf;
}

// Same split as YmdDashText but zero padded, so 20240305 becomes "2024/03/05" and the dates of the
// report line up.
std::string YmdSlashText(int ymd) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return buf;
}

// The value is taken as seconds since the epoch and shown in the local time zone of the console. A
// value that cannot be converted gives an empty cell.
std::string ClockText(std::int32_t seconds) {
  const std::time_t t = seconds;
  std::tm tm{};
  if (!localtime_r(&t, &tm))
    return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%d", tm.tm_hour, tm.tm_min);
  return buf;
}

// An unknown id gives an empty string, not an error. BalanceTable uses that to drop the row, while
// PrintFeeTable keeps the row with a blank class.
std::string NameOf(const std::map<DWORD, std::string>& names, std::int32_t id) {
  auto it = names.find(static_cast<DWORD>(id));
  return it == names.end() ? std::string() : it->second;
}

std::string FreePrintKindText(int kind) {
  return kind == kFreePrintAdd ? "加补助" : kind == kFreePrintTake ? "减补助" : "";
}

// The first column has width 0 and no cell in the rows: ReportTable fills nine cells for these ten
// columns. The order must stay that of the cells built there.
const std::vector<QueryColumn>& ReportColumns() {
  static const std::vector<QueryColumn> c = {{"", 0},
                                             {"日期", 100},
                                             {"充值额", 90, true},
                                             {"消费额", 90, true},
                                             {"存入机时", 90, true},
                                             {"消费机时", 90, true},
                                             {"存入补助", 90, true},
                                             {"消费补助", 90, true},
                                             {"充值人数", 80, true},
                                             {"消费人数", 80, true}};
  return c;
}

}  // namespace

// Runs one menu command of the money families. TRUE means the command belongs here, even if the
// user cancelled the dialog or the request failed; FALSE leaves the id to the caller. The query
// commands fetch and draw, while the print commands work from the rows stored by the last accepted
// query.
BOOL CQueryManager::OnMoneyCommand(UINT nID) {
  switch (nID) {
    case 35010:
    case 35011:
    case 35012: {
      const int mode = nID == 35010 ? kTmpFeeDetails : nID == 35011 ? kTmpFeeByAdmin : kTmpFeeByRoom;
      CQueryTmp dlg(&m_tmpCond, m_lookups, mode);
      if (!RunConditionDialog(dlg))
        return TRUE;
      // The title has to be in the condition before the query runs, because FillTmpFees reads it
      // from there for the caption.
      CopyToGbkField(m_tmpCond.title, mode == kTmpFeeDetails   ? "临时收费查询明细"
                                      : mode == kTmpFeeByAdmin ? "临时收费--管理员合计"
                                                               : "临时收费--机房合计");
      QueryTmpFees(mode, dlg.Sql());
      return TRUE;
    }
    case 35013:
      PrintTmpFees();
      return TRUE;
    case 35016:
      QueryClassBalances();
      return TRUE;
    case 35038:
      QueryUnsettled();
      return TRUE;
    case 35017:
      PrintBalances();
      return TRUE;
    case 35043: {
      CQPrintRecDlg dlg(&m_printCond);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_printCond.title, "打印收费明细");
      QueryPrintFees(29, dlg.Sql());
      return TRUE;
    }
    case 35046: {
      CQFreePrintDepDlg dlg(&m_printCond, m_lookups);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_printCond.title, "免费打印金额");
      QueryPrintFees(31, dlg.Sql());
      return TRUE;
    }
    case 35045:
      PrintPrintFees();
      return TRUE;
    case 35035: {
      CQReportDlg dlg(&m_reportCond);
      if (!RunConditionDialog(dlg))
        return TRUE;
      // The dialog hands its condition over as raw record bytes; they are turned back into a
      // REPORTCOND here, since this request takes a structure and no SQL.
      const REPORTCOND rec = QueryRowOf<REPORTCOND>(dlg.Record());
      CopyToGbkField(m_reportCond.title, "综合报表(一)");
      QueryReport(rec);
      return TRUE;
    }
    case 35033:
      PrintMachineStatistics();
      return TRUE;
    default:
      return FALSE;
  }
}

// Without a lookup function the map is empty. Then every class counts as unknown: BalanceTable
// yields no class rows and PrintFeeTable leaves the class cells blank.
std::map<DWORD, std::string> CQueryManager::ClassNames() const {
  return m_lookups.classNames ? m_lookups.classNames() : std::map<DWORD, std::string>();
}

// ---- temporary fees ----

int CQueryManager::QueryTmpFees(int mode, const std::string& sql) {
  // The sums by administrator and by room share one request code and one row layout; only the
  // details differ. This flag therefore picks the code, the row size and the target list together.
  const bool details = mode == kTmpFeeDetails;
  QueryRows rows;
  const int rc =
      RunSqlRequest(details ? kTmpDetailCode : kSumCode, sql, details ? sizeof(TMPFEEROW) : sizeof(USEDSUMROW), &rows);
  // Leaving before kind is changed keeps kind and the stored rows in step: TmpFeeTable chooses the
  // list and the row type by kind, so a new kind with old rows would show the wrong list.
  if (rc != 0)
    return rc;
  m_tmpCond.kind = mode;
  (details ? m_tmpDetails : m_tmpSums) = std::move(rows);
  FillTmpFees();
  return 0;
}

QueryTable CQueryManager::TmpFeeTable() const {
  QueryTable t;
  // The records carry narrower values, so the totals are summed in 64 bits to keep a long list
  // from overflowing.
  std::int64_t used = 0, js = 0, fee = 0;
  if (m_tmpCond.kind == kTmpFeeDetails) {
    for (const std::vector<BYTE>& bytes : m_tmpDetails) {
      const TMPFEEROW r = QueryRowOf<TMPFEEROW>(bytes);
      // The running number is the count of rows already stored plus one, so the first row gets 1.
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.machineName), Field(r.logonName),
                        QueryStampText(r.beginTime), QueryMinutesText(r.usedTime), QueryMinutesText(r.usedJS),
                        QueryMoneyText(r.fee), Field(r.adminName)});
      used += r.usedTime, js += r.usedJS, fee += r.fee;
    }
    t.totals = {"合计", "", "", "", QueryMinutesText(used), QueryMinutesText(js), QueryMoneyText(fee)};
    return t;
  }
  for (const std::vector<BYTE>& bytes : m_tmpSums) {
    const USEDSUMROW r = QueryRowOf<USEDSUMROW>(bytes);
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.name), QueryMinutesText(r.usedTime),
                      QueryMinutesText(r.usedJS), QueryMoneyText(r.fee)});
    used += r.usedTime, js += r.usedJS, fee += r.fee;
  }
  // The list and the printout label their totals differently, so the table carries a second totals
  // row with the same sums.
  t.totals = {"总合计", "", QueryMinutesText(used), QueryMinutesText(js), QueryMoneyText(fee)};
  t.printTotals = {"合计", "", QueryMinutesText(used), QueryMinutesText(js), QueryMoneyText(fee)};
  return t;
}

void CQueryManager::FillTmpFees() {
  const int kind = m_tmpCond.kind;
  // An unknown kind leaves the list as it is.
  if (kind != kTmpFeeDetails && kind != kTmpFeeByAdmin && kind != kTmpFeeByRoom)
    return;
  const QueryTable t = TmpFeeTable();
  const std::string t1 = Field(m_tmpCond.text1);
  std::string caption = Caption(m_tmpCond, t.rows.size()) + "条件:";
  // The meaning of text1 depends on the kind. For details it is the administrator and text2 the
  // room; for sums by administrator it is the room, and for sums by room the administrator. The
  // dialog that fills these fields and this caption must agree.
  if (kind == kTmpFeeDetails)
    caption += Part(" 管理员:%s ", t1) + Part(" 机房:%s ", Field(m_tmpCond.text2));
  else
    caption += Part(kind == kTmpFeeByAdmin ? " 机房:%s " : " 管理员:%s ", t1);
  caption += Period(m_tmpCond);
  if (kind == kTmpFeeDetails)
    DrawQueryTable(*m_ui, 16, 9, {}, t, caption, m_tmpCond);
  else
    DrawQueryTable(*m_ui, 17, 6, {}, t, caption, m_tmpCond);
}

BOOL CQueryManager::PrintTmpFees() {
  // The column numbers count the cells of TmpFeeTable from 1, with one alignment letter for each.
  // For the details 8 is the administrator, printed third, and 7 the fee, printed last; the logon
  // name (3) and the second minutes value (6) are not printed.
  const QueryTable t = TmpFeeTable();
  if (m_tmpCond.kind == kTmpFeeDetails)
    return PrintQueryTable(8, &m_tmpCond, t, {1, 2, 8, 4, 5, 7}, "RLLLRR");
  return PrintQueryTable(9, &m_tmpCond, t, {1, 2, 3, 4, 5}, "RLRRR");
}

// ---- balances ----

int CQueryManager::QueryClassBalances() {
  // Balances describe a moment, not a period: begin holds the time of the query and end stays 0.
  m_balanceCond.begin = static_cast<std::int32_t>(CQueryDialogModel::Now());
  m_balanceCond.end = 0;
  QueryRows rows;
  const int rc = RunSqlRequest(kClassBalanceCode, ClassBalanceSql(), sizeof(CLASSBALANCEROW), &rows);
  if (rc == 0) {
    // Kind, title and rows change together and only on success, so BalanceTable never reads rows
    // of one layout as the other.
    m_balanceCond.kind = 7;
    CopyToGbkField(m_balanceCond.title, "班级余额合计");
    m_classBalances = std::move(rows);
  }
  // After a failure the last accepted result of the family is drawn again.
  FillBalances();
  return rc;
}

int CQueryManager::QueryUnsettled() {
  m_balanceCond.begin = static_cast<std::int32_t>(CQueryDialogModel::Now());
  m_balanceCond.end = 0;
  QueryRows rows;
  const int rc = RunSqlRequest(kUnsettledCode, UnsettledSql(), sizeof(UNSETTLEDROW), &rows);
  if (rc == 0) {
    m_balanceCond.kind = 20;
    CopyToGbkField(m_balanceCond.title, "未结算额明细");
    m_unsettled = std::move(rows);
  }
  FillBalances();
  return rc;
}

// Kind 20 lists single users from m_unsettled; any other kind is built from m_classBalances.
QueryTable CQueryManager::BalanceTable() const {
  QueryTable t;
  if (m_balanceCond.kind == 20) {
    std::int64_t sum = 0;
    for (const std::vector<BYTE>& bytes : m_unsettled) {
      const UNSETTLEDROW r = QueryRowOf<UNSETTLEDROW>(bytes);
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.logonName), Field(r.trueName),
                        Field(r.cardNo), QueryMoneyText(r.unsettled)});
      sum += r.unsettled;
    }
    t.totals = {"总金额", "", "", "", QueryMoneyText(sum)};
    return t;
  }
  std::int64_t balance = 0, minutes = 0, subsidy = 0;
  const std::map<DWORD, std::string> names = ClassNames();
  for (const std::vector<BYTE>& bytes : m_classBalances) {
    const CLASSBALANCEROW r = QueryRowOf<CLASSBALANCEROW>(bytes);
    // A class the console does not know is left out of the rows and the totals.
    const std::string name = NameOf(names, r.classId);
    if (name.empty())
      continue;
    // Skipped classes leave no gap, because the number comes from the rows already kept: if the
    // second of three records is unknown, the third gets number 2.
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), name, QueryMoneyText(r.balance),
                      QueryMinutesText(r.usableTime), QueryMoneyText(r.subsidy)});
    balance += r.balance, minutes += r.usableTime, subsidy += r.subsidy;
  }
  t.totals = {"总余额", "", QueryMoneyText(balance), QueryMinutesText(minutes), QueryMoneyText(subsidy)};
  return t;
}

void CQueryManager::FillBalances() {
  const int kind = m_balanceCond.kind;
  // Kind 8 shares this condition but its rows belong to the member list, so drawing and printing
  // are handed over to the member methods.
  if (kind == 8) {
    FillMembers();
    return;
  }
  if (kind != 7 && kind != 20)
    return;
  const QueryTable t = BalanceTable();
  if (kind == 7)
    DrawQueryTable(*m_ui, 27, 6, {}, t, Caption(m_balanceCond, t.rows.size()), m_balanceCond);
  else
    DrawQueryTable(*m_ui, 50, 6, {}, t, Caption(m_balanceCond, t.rows.size()), m_balanceCond);
}

BOOL CQueryManager::PrintBalances() {
  if (m_balanceCond.kind == 8)
    return PrintMembers();
  const QueryTable t = BalanceTable();
  // The unsettled amounts print their own columns, never as class sums.
  if (m_balanceCond.kind == 20)
    return PrintQueryTable(36, &m_balanceCond, t, {1, 2, 3, 4, 5}, "RLLLR");
  return PrintQueryTable(10, &m_balanceCond, t, {1, 2, 3, 4, 5}, "RLRRR");
}

// ---- print fees ----

int CQueryManager::QueryPrintFees(int kind, const std::string& sql) {
  // Kind 29 is the list of print jobs, and the callers pass 31 for the free print bookings. As
  // with the temporary fees, kind is stored only after the request succeeded, so that it matches
  // the rows.
  const bool jobs = kind == 29;
  QueryRows rows;
  const int rc = RunSqlRequest(jobs ? kPrintJobCode : kFreePrintCode, sql,
                               jobs ? sizeof(PRINTUSEDROW) : sizeof(DEPOSITROW), &rows);
  if (rc != 0)
    return rc;
  m_printCond.kind = kind;
  (jobs ? m_printJobs : m_freePrint) = std::move(rows);
  FillPrintFees();
  return 0;
}

QueryTable CQueryManager::PrintFeeTable() const {
  QueryTable t;
  if (m_printCond.kind == 29) {
    std::int64_t pages = 0, fee = 0, freeMoney = 0;
    for (const std::vector<BYTE>& bytes : m_printJobs) {
      const PRINTUSEDROW r = QueryRowOf<PRINTUSEDROW>(bytes);
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.logonName), Field(r.trueName),
                        Field(r.machineName), Field(r.docName), YmdDashText(r.printDate), ClockText(r.printTime),
                        Num(r.pages) + "页", QueryMoneyText(r.fee), QueryMoneyText(r.freeMoney)});
      pages += r.pages, fee += r.fee, freeMoney += r.freeMoney;
    }
    // The label sits in the second cell on screen and in the first cell on paper; both rows have
    // ten cells so that the sums stay under pages, fee and free money.
    t.totals = {"", "总  计", "", "", "", "", "", Num(pages) + "页", QueryMoneyText(fee), QueryMoneyText(freeMoney)};
    t.printTotals = {"合计", "", "", "", "", "", "", Num(pages) + "页", QueryMoneyText(fee), QueryMoneyText(freeMoney)};
    return t;
  }
  std::int64_t money = 0, minutes = 0;
  const std::map<DWORD, std::string> names = ClassNames();
  for (const std::vector<BYTE>& bytes : m_freePrint) {
    const DEPOSITROW r = QueryRowOf<DEPOSITROW>(bytes);
    // opMoney holds minutes when bit 0x2000 of the kind is set and money otherwise. kFreePrintAdd
    // (0x8001) and kFreePrintTake (0x8002) do not have the bit, so their amounts are money. The
    // two units are summed apart.
    const bool time = (r.opKind & 0x2000) != 0;
    const std::string cls = NameOf(names, r.classId);
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.logonName), Field(r.trueName),
                      Field(r.cardNo), cls, QueryStampText(r.opTime),
                      time ? QueryMinutesText(r.opMoney) : QueryMoneyText(r.opMoney), FreePrintKindText(r.opKind),
                      Field(r.adminName)});
    (time ? minutes : money) += r.opMoney;
  }
  // The one amount cell of the totals shows the minutes if their sum is not zero, else the money.
  t.totals = {"合计", "", "", "", "", "", minutes != 0 ? QueryMinutesText(minutes) : QueryMoneyText(money)};
  return t;
}

void CQueryManager::FillPrintFees() {
  const QueryTable t = PrintFeeTable();
  const std::string t1 = Field(m_printCond.text1);
  const std::string t2 = Field(m_printCond.text2);
  if (m_printCond.kind == 29) {
    // Here the filters come before the record count, so the caption is put together by hand
    // instead of with Caption.
    const std::string caption = Field(m_printCond.title) + Part(" 用户:%s ", t1) + Part(" 文档:%s ", t2) +
                                " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " 时间范围 " +
                                Period(m_printCond);
    DrawQueryTable(*m_ui, 60, 11, {}, t, caption, m_printCond);
  } else if (m_printCond.kind == 31) {
    const std::string caption =
        Caption(m_printCond, t.rows.size()) + Part(" 用户名:%s ", t1) + Part(" 管理员:%s ", t2) + Period(m_printCond);
    DrawQueryTable(*m_ui, 63, 10, {}, t, caption, m_printCond);
  }
}

BOOL CQueryManager::PrintPrintFees() {
  // Free print bookings print six of their nine cells: number, logon name, time, amount, kind and
  // administrator. A kind other than 29 or 31 means nothing was queried yet, and nothing is
  // printed.
  const QueryTable t = PrintFeeTable();
  if (m_printCond.kind == 29)
    return PrintQueryTable(29, &m_printCond, t, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "RLLLLLLRRR");
  if (m_printCond.kind == 31)
    return PrintQueryTable(31, &m_printCond, t, {1, 2, 6, 7, 8, 9}, "RLLRLL");
  return FALSE;
}

// ---- the comprehensive report ----

int CQueryManager::QueryReport(const REPORTCOND& cond) {
  // The print command of the machine statistics prints this report until
  // another statistics query runs.
  m_reportCond.kind = 16;
  m_statCond.kind = 16;
  QueryRows rows;
  const int rc = RunRequest(kReportCode, &cond, sizeof cond, sizeof(REPORTROW), &rows);
  if (rc == 0)
    m_report = std::move(rows);
  // Drawn after a failure too: m_report is replaced only on success, so the earlier rows appear
  // again.
  FillReport();
  return rc;
}

QueryTable CQueryManager::ReportTable() const {
  QueryTable t;
  std::int64_t s[8] = {};
  for (const std::vector<BYTE>& bytes : m_report) {
    const REPORTROW r = QueryRowOf<REPORTROW>(bytes);
    // The order of this array is the order of the columns after the date. Indexes 0, 1, 4 and 5
    // are money, 2 and 3 minutes, 6 and 7 numbers of users. The row, the totals and ReportColumns
    // all rely on it, so a new value has to be added in each of them.
    const std::int32_t v[8] = {r.moneyIn,   r.moneyOut,   r.minutesIn, r.minutesOut,
                               r.subsidyIn, r.subsidyOut, r.usersIn,   r.usersOut};
    for (int i = 0; i < 8; ++i)
      s[i] += v[i];
    t.rows.push_back({YmdSlashText(r.date), QueryMoneyText(v[0]), QueryMoneyText(v[1]), QueryMinutesText(v[2]),
                      QueryMinutesText(v[3]), QueryMoneyText(v[4]), QueryMoneyText(v[5]), Num(v[6]), Num(v[7])});
  }
  t.totals = {"总  计",
              QueryMoneyText(s[0]),
              QueryMoneyText(s[1]),
              QueryMinutesText(s[2]),
              QueryMinutesText(s[3]),
              QueryMoneyText(s[4]),
              QueryMoneyText(s[5]),
              Num(s[6]),
              Num(s[7])};
  return t;
}

void CQueryManager::FillReport() {
  const QueryTable t = ReportTable();
  DrawQueryTable(*m_ui, 48, 10, ReportColumns(), t,
                 Caption(m_reportCond, t.rows.size()) + "时间范围 " + Period(m_reportCond), m_reportCond);
}

BOOL CQueryManager::PrintReport() {
  return PrintQueryTable(22, &m_reportCond, ReportTable(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, "LRRRRRRRR");
}

// Prints whatever statistic was queried last, as told by m_statCond.kind. Kinds 12 and 13 share
// m_states, and 14 and 15 share CardTable, but with different columns, so the kind must fit the
// rows currently held. Without a known kind it returns FALSE.
BOOL CQueryManager::PrintMachineStatistics() {
  switch (m_statCond.kind) {
    case 16:
      return PrintReport();
    case 10:
      // The percent sign after the number is the full-width character, not the ASCII one, so it
      // needs no doubling in the format.
      return PrintQueryTable(15, &m_statCond, RatesTable(" %6.2f％ "), {1, 2, 3, 4, 5}, "LRRRR");
    case 12:
      return PrintQueryTable(18, &m_statCond, m_states, {1, 2, 3, 4}, "LLLL");
    case 13:
      return PrintQueryTable(19, &m_statCond, m_states, {1, 2, 3, 4, 5}, "LRRRR");
    case 14:
      return PrintQueryTable(20, &m_statCond, CardTable(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "RLLLLLLRRR");
    case 15:
      return PrintQueryTable(21, &m_statCond, CardTable(), {1, 2, 3, 4, 5, 6, 7, 8}, "RLRRRRRR");
    case kSiteStats:
      return PrintSiteStats(m_statCond, m_siteStats);
    default:
      return FALSE;
  }
}
