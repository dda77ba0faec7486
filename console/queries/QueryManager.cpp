#include "console/queries/QueryManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "console/core/FrameHost.h"
#include "console/print/ListPrinter.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QuerySql.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr DWORD kUsageSumCode = 0x290002;
constexpr DWORD kManagerLogCode = 0x24000C;

template <class Row>
Row RowOf(const std::vector<BYTE>& bytes) {
  return QueryRowOf<Row>(bytes);
}

template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

// The sum fill's columns: layout 13 has five columns of another list, so the
// fill brings its own seven.
const std::vector<QueryColumn>& UsageSumColumns() {
  static const std::vector<QueryColumn> c = {
      {"编号", 0},         {"编号", 60, true},  {"名称", 150},      {"上机时间", 100, true},
      {"机时", 100, true}, {"费用", 100, true}, {"补助", 100, true}};
  return c;
}

// Which right of group 1028 a command family needs.
struct RightRange {
  UINT first;
  UINT last;
  int right;
};
const RightRange kRights[] = {
    {35002, 35006, 1},
    {35010, 35013, 1},
    {35015, 35015, 1},
    {35007, 35009, 0},
    {35014, 35014, 0},
    {35028, 35028, 0},
    {35037, 35037, 0},
    {35061, 35062, 1},
    {35065, 35065, 1},
    {35018, 35019, 8},
    {35026, 35035, 6},
    {35063, 35064, 6},
    {35047, 35049, 6},
    {35039, 35042, 1},
    {35050, 35050, 1},
    {35057, 35057, 1},
    // The free print money is a set of deposit bookings: the deposit right.
    {35046, 35046, 4},
};

}  // namespace

CQueryManager::CQueryManager(CSockWorker* pSock) : CQueryRunner(pSock) {
  m_attendCond.kind = 0;
  m_usageCond.kind = 0;
  m_logCond.kind = 0;
  m_balanceCond.kind = 7;
  m_statCond.kind = 16;
  m_printCond.kind = 29;
  m_jsCond.kind = 21;
  m_icCond.kind = 31;
  m_ftCond.kind = 45;
  for (QUERYCOND* r : {&m_attendCond, &m_usageCond, &m_logCond, &m_tmpCond, &m_balanceCond, &m_printCond, &m_reportCond,
                       &m_statCond, &m_icCond, &m_doorCond, &m_ftCond, &m_jsCond, &m_preCond})
    RegisterRecord(r);
}

CQueryManager::~CQueryManager() {
  ClearAll();
}

void CQueryManager::ClearAll() {
  for (QueryRows* rows : {&m_usageSums, &m_managerLog, &m_tmpDetails, &m_tmpSums, &m_classBalances, &m_unsettled,
                          &m_printJobs, &m_freePrint, &m_report, &m_jsDetails, &m_jsSums, &m_attendRows, &m_cardRows,
                          &m_icRows, &m_ftRows, &m_doorRows})
    rows->clear();
  m_rates.clear();
  m_states = QueryTable{};
  m_siteStats = QueryTable{};
  m_members.clear();
  ClearPreResults();
}

int CQueryManager::RightOfCommand(UINT nID) {
  for (const RightRange& r : kRights)
    if (nID >= r.first && nID <= r.last)
      return r.right;
  return 0;
}

BOOL CQueryManager::OnCommand(UINT nID) {
  if (nID < 35000 || nID > 35100)
    return FALSE;
  if (!Allowed(RightOfCommand(nID)))
    return FALSE;
  CommandScope scope(this);
  if (OnMoneyCommand(nID) || OnTimeCommand(nID) || OnAttendanceCommand(nID) || OnStatisticsCommand(nID) ||
      OnIcCommand(nID) || OnFtCommand(nID) || OnDoorCommand(nID) || OnSiteStatsCommand(nID) || OnRoomUseCommand(nID) ||
      OnMemberCommand(nID) || OnPreCommand(nID))
    return TRUE;
  switch (nID) {
    case 35003: {
      CQueryClassPerAll dlg(&m_usageCond, m_lookups);
      return RunUsageDialog(dlg, 1, nullptr);
    }
    case 35004: {
      CGroupAll dlg(&m_usageCond, 0);
      return RunUsageDialog(dlg, 3, "上机记录--所有班级合计");
    }
    case 35005: {
      CQueryPerAll dlg(&m_usageCond, m_lookups);
      return RunUsageDialog(dlg, 2, nullptr);
    }
    case 35006: {
      CGroupAll dlg(&m_usageCond, 1);
      return RunUsageDialog(dlg, 4, "上机记录--所有机房合计");
    }
    case 35002:
    case 35061:
    case 35062:
    case 35065:
      return RunSiteUsage(nID);
    case 35015:
      if (m_usageCond.kind == kSiteUsageDetails)
        return PrintSiteUsage();
      return m_usageCond.kind >= 1 && m_usageCond.kind <= 4 ? PrintUsageSums() : FALSE;
    case 35018: {
      CQAdminDlg dlg(&m_logCond, m_lookups);
      if (!RunConditionDialog(dlg))
        return FALSE;
      CopyToGbkField(m_logCond.title, "系统日志");
      QueryManagerLog(dlg.Sql());
      return TRUE;
    }
    case 35019:
      return PrintManagerLog();
    default:
      break;
  }
  return FALSE;
}

BOOL CQueryManager::RunUsageDialog(CQueryDialogModel& model, int kind, const char* title) {
  if (!RunConditionDialog(model))
    return FALSE;
  m_usageCond.kind = kind;
  if (title)
    CopyToGbkField(m_usageCond.title, title);
  QueryUsageSums(kind, model.Sql());
  return TRUE;
}

BOOL CQueryManager::RunSiteUsage(UINT nID) {
  const int kind = nID == 35002 || nID == 35062 ? kSiteUsageDetails : kSiteWebVisits;
  const DWORD node = SiteNodeValue(nID == 35062 || nID == 35065);
  CQStaUserRec dlg(&m_usageCond, kind, m_lookups, node);
  if (!RunConditionDialog(dlg))
    return FALSE;
  QuerySiteUsage(kind, dlg.Args());
  return TRUE;
}

int CQueryManager::QuerySiteUsage(int kind, const SiteUsageArgs& args) {
  SiteUsageCall call = SiteUsageCallOf(kind, args);
  if (!m_lookups.siteUsage || !m_lookups.siteUsage(&call)) {
    m_ui->Message(kQueryNotBuiltText);
    // The rows shown stay under their own heading.
    RestoreRecords();
    ShowResult(43);
    return -1;
  }
  m_usageCond.kind = kind;
  if (call.result != 0) {
    m_ui->Message(call.error.empty() ? std::string(kQueryFailedText) : call.error);
  } else if (ParseSiteUsageReply(kind, call.collection, &m_siteTable)) {
    m_siteKind = kind;
  } else {
    m_ui->Message(kBadReplyText);
    call.result = -1;
  }
  if (call.result != 0) {
    // The rows shown stay under their own heading.
    RestoreRecords();
    ShowResult(43);
    return call.result;
  }
  FillSiteUsage();
  return call.result;
}

void CQueryManager::FillSiteUsage() {
  static const std::vector<QueryColumn> kDetails = {
      {"", 0},        {"编号", 50},     {"站点", 60},      {"机器编号", 70},  {"机器名", 90},
      {"证件号", 90}, {"真实姓名", 80}, {"开始时间", 120}, {"结束时间", 120}, {"机器IP", 100}};
  static const std::vector<QueryColumn> kVisits = {
      {"", 0},         {"编号", 50},     {"访问网址", 200}, {"证件号", 90},  {"姓名", 80},    {"机器号", 60},
      {"机器IP", 100}, {"房间编号", 70}, {"访问时间", 120}, {"访问IP", 100}, {"访问端口", 70}};
  if (m_siteKind < 0)
    return;
  const bool web = m_siteKind == kSiteWebVisits;
  const std::string caption = SiteUsageCaption(m_usageCond, m_siteTable.rows.size());
  // The rows drawn are those of the family last answered; the caption is theirs.
  DrawQueryTable(*m_ui, web ? 101 : 12, web ? 11 : 10, web ? kVisits : kDetails, m_siteTable, caption, m_usageCond);
  if (web && m_ui->HasList()) {
    // The web log always ends in an empty row and shows its caption, even
    // without a visit, so that no earlier caption stands over it.
    m_ui->SetCell(static_cast<int>(m_siteTable.rows.size()), 0, "");
    m_ui->SetCaption(caption);
  }
}

int CQueryManager::QueryUsageSums(int kind, const std::string& sql) {
  m_usageCond.kind = kind;
  std::vector<std::vector<BYTE>> rows;
  const int rc = RunSqlRequest(kUsageSumCode, sql, sizeof(USEDSUMROW), &rows);
  if (rc != 0)
    return rc;
  // Without right 11 the machine time is not shown.
  if (!GetFrameHost()->CheckRight(0, 1028, 11))
    for (std::vector<BYTE>& r : rows)
      std::memset(r.data() + offsetof(USEDSUMROW, usedJS), 0, 4);
  m_usageSums = std::move(rows);
  FillUsageSums();
  return 0;
}

void CQueryManager::FillUsageSums() {
  if (!m_ui->HasList())
    return;
  m_ui->SetLayout(13, 7, UsageSumColumns());
  m_ui->BeginFill();
  std::int64_t t[4] = {0, 0, 0, 0};
  int row = 0;
  for (const std::vector<BYTE>& bytes : m_usageSums) {
    const USEDSUMROW r = RowOf<USEDSUMROW>(bytes);
    m_ui->SetCell(row, 0, "");
    m_ui->SetCell(row, 1, Num(row + 1));
    m_ui->SetCell(row, 2, Field(r.name));
    m_ui->SetCell(row, 3, QueryMinutesText(r.usedTime));
    m_ui->SetCell(row, 4, QueryMinutesText(r.usedJS));
    m_ui->SetCell(row, 5, QueryMoneyText(r.fee));
    m_ui->SetCell(row, 6, QueryMoneyText(r.usedSubsidy));
    t[0] += r.usedTime, t[1] += r.usedJS, t[2] += r.fee, t[3] += r.usedSubsidy;
    ++row;
  }
  if (row > 0) {
    m_ui->SetCell(row, 0, "");
    m_ui->SetCell(row + 1, 0, "");
    m_ui->SetCell(row + 1, 1, "总合计");
    m_ui->SetCell(row + 1, 3, QueryMinutesText(t[0]));
    m_ui->SetCell(row + 1, 4, QueryMinutesText(t[1]));
    m_ui->SetCell(row + 1, 5, QueryMoneyText(t[2]));
    m_ui->SetCell(row + 1, 6, QueryMoneyText(t[3]));
    std::string caption = Field(m_usageCond.title) + " 记录数:" + Num(row) + " " + "条件:";
    if (m_usageCond.kind == 1)
      caption += " 班级:" + Field(m_usageCond.text1) + " ";
    else if (m_usageCond.kind == 2)
      caption += " 机房:" + Field(m_usageCond.text1) + " ";
    caption += QueryPeriodText(m_usageCond.begin, m_usageCond.end);
    m_ui->SetCaption(caption);
  }
  m_ui->EndFill();
  m_ui->CopyCondition(m_usageCond);
}

BOOL CQueryManager::PrintUsageSums() {
  if (m_usageSums.empty())
    return FALSE;
  CListPrinter p;
  const int n = static_cast<int>(m_usageSums.size());
  if (!p.BeginPrint(5, n + 2, &m_usageCond))
    return FALSE;
  std::int64_t t[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const USEDSUMROW r = RowOf<USEDSUMROW>(m_usageSums[i]);
    p.SetCell(i, 0, Num(i + 1), kCellRight);
    p.SetCell(i, 1, Field(r.name), kCellLeft);
    p.SetCell(i, 2, QueryMinutesText(r.usedTime), kCellRight);
    p.SetCell(i, 3, QueryMinutesText(r.usedJS), kCellRight);
    p.SetCell(i, 4, QueryMoneyText(r.fee), kCellRight);
    p.SetCell(i, 5, QueryMoneyText(r.usedSubsidy), kCellRight);
    t[0] += r.usedTime, t[1] += r.usedJS, t[2] += r.fee, t[3] += r.usedSubsidy;
  }
  p.SetCell(n, 0, "", kCellLeft);
  p.SetCell(n + 1, 0, "合计", kCellLeft);
  p.SetCell(n + 1, 2, QueryMinutesText(t[0]), kCellRight);
  p.SetCell(n + 1, 3, QueryMinutesText(t[1]), kCellRight);
  p.SetCell(n + 1, 4, QueryMoneyText(t[2]), kCellRight);
  p.SetCell(n + 1, 5, QueryMoneyText(t[3]), kCellRight);
  return p.EndPrint();
}

int CQueryManager::QueryManagerLog(const std::string& sql) {
  std::vector<std::vector<BYTE>> rows;
  const int rc = RunSqlRequest(kManagerLogCode, sql, sizeof(MANAGERLOGROW), &rows);
  if (rc != 0)
    return rc;
  m_managerLog = std::move(rows);
  FillManagerLog();
  return 0;
}

void CQueryManager::FillManagerLog() {
  if (!m_ui->HasList())
    return;
  m_ui->SetLayout(29, 6, {});
  m_ui->BeginFill();
  int row = 0;
  for (const std::vector<BYTE>& bytes : m_managerLog) {
    const MANAGERLOGROW r = RowOf<MANAGERLOGROW>(bytes);
    m_ui->SetCell(row, 0, "");
    m_ui->SetCell(row, 1, Num(row + 1));
    m_ui->SetCell(row, 2, Field(r.adminName));
    m_ui->SetCell(row, 3, QueryStampText(r.opTime));
    m_ui->SetCell(row, 4, ManagerLogKindText(r.opType));
    m_ui->SetCell(row, 5, Field(r.memo));
    ++row;
  }
  if (row > 0)
    m_ui->SetCaption(Field(m_logCond.title) + " 记录数:" + Num(row) + " ");
  m_ui->EndFill();
  m_ui->CopyCondition(m_logCond);
}

BOOL CQueryManager::PrintManagerLog() {
  if (m_managerLog.empty())
    return FALSE;
  CListPrinter p;
  const int n = static_cast<int>(m_managerLog.size());
  if (!p.BeginPrint(11, n, &m_logCond))
    return FALSE;
  for (int i = 0; i < n; ++i) {
    const MANAGERLOGROW r = RowOf<MANAGERLOGROW>(m_managerLog[i]);
    p.SetCell(i, 0, Num(i + 1), kCellRight);
    p.SetCell(i, 1, Field(r.adminName), kCellLeft);
    p.SetCell(i, 2, QueryStampText(r.opTime), kCellLeft);
    p.SetCell(i, 3, ManagerLogKindText(r.opType), kCellLeft);
    p.SetCell(i, 4, Field(r.memo), kCellLeft);
  }
  return p.EndPrint();
}

BOOL CQueryManager::ShowResult(int listType) {
  switch (listType) {
    case 43:
      if (m_usageCond.kind >= 1 && m_usageCond.kind <= 4)
        FillUsageSums();
      else if (m_usageCond.kind == kSiteUsageDetails || m_usageCond.kind == kSiteWebVisits)
        FillSiteUsage();
      return TRUE;
    case 47:
      FillManagerLog();
      return TRUE;
    case 45:
      FillTmpFees();
      return TRUE;
    case 46:
      FillBalances();
      return TRUE;
    case 201:
      FillPrintFees();
      return TRUE;
    case 49:
      FillMachineTime();
      return TRUE;
    case 48:
      FillAttendance();
      return TRUE;
    case 211:
      FillIc();
      return TRUE;
    case 413:
      FillFt();
      return TRUE;
    case 405:
      FillDoorSwipes();
      return TRUE;
    case 44:
      FillPre();
      return TRUE;
    default:
      return FALSE;
  }
}
