/*
 * Carries out the deposit commands: OnCommand checks the rights, runs the matching condition
 * dialog and passes its SQL to a Query method. That method fetches raw rows, stores them and calls
 * a Fill method, which builds a text table and draws it with a caption. m_cond ties the steps
 * together: its kind tells ShowResult which rows to redraw, its selector how to read them, and its
 * texts and period go into the caption. For the detail and sum queries the record is replaced only
 * after the request has succeeded, so a failed one leaves the former result in place.
 */
#include "console/queries/DepositQuery.h"

#include "console/queries/DepositDialogs.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QueryMoneyDialogs.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"

#include <strings.h>

#include <cstdio>
#include <map>

namespace {

// Request codes, one for each row layout: the details, the name and sum pairs, and the closed
// accounts.
constexpr DWORD kDetailCode = 0x2A0001;
constexpr DWORD kSumCode = 0x2A0002;
constexpr DWORD kClosedCode = 0x2A0003;
// These values are kept in m_cond.kind and say which row set the record belongs to.
constexpr int kDetailKind = 0;
constexpr int kClassUserKind = 1;
constexpr int kAllClassKind = 3;
constexpr int kStatementKind = 6;
constexpr int kClosedKind = 19;
constexpr int kDepositRight = 4;
constexpr int kMachineTimeRight = 11;

// 0x2A0002: a name (logon, department, administrator or yyyymm) and a sum.
struct DEPOSITSUMROW {
  char name[32];
  std::int32_t sum;
};
// 32 bytes of name plus 4 of sum. The size is passed with the request and the rows are read as
// this struct, so padding or a changed field would shift the data.
static_assert(sizeof(DEPOSITSUMROW) == 36);

// N comes from the array type, so the length passed is that of the field itself; a plain pointer
// does not compile here.
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

const char* StatementTitle(int mode) {
  static const char* const titles[] = {"存退款管理员合计", "存退款月报表", "机时月报表", "补助月报表"};
  // Modes count from 1, the table from 0; any other mode gets an empty title.
  return mode >= 1 && mode <= 4 ? titles[mode - 1] : "";
}

std::string Part(const char* label, const std::string& value) {
  // An empty condition leaves no label behind in the caption; a value is set off by a space on
  // both sides.
  return value.empty() ? std::string() : " " + std::string(label) + value + " ";
}

// Minutes when the minute sum is not 0, else money.
std::string TotalText(std::int64_t minutes, std::int64_t money) {
  return minutes != 0 ? QueryMinutesText(minutes) : QueryMoneyText(money);
}

std::string MonthText(const std::string& yyyymm) {
  // "202403" becomes "2024年03月". Text too short to hold a year and a month is shown as it is.
  if (yyyymm.size() < 6)
    return yyyymm;
  return yyyymm.substr(0, 4) + "年" + yyyymm.substr(yyyymm.size() - 2) + "月";
}

}  // namespace

CDepositQuery::CDepositQuery(CSockWorker* pSock) : CQueryRunner(pSock) {
  CopyToGbkField(m_cond.title, "存退款明细");
  // The base class gets the address of the member, so later queries must change m_cond in place.
  RegisterRecord(&m_cond);
}

CDepositQuery::~CDepositQuery() = default;

void CDepositQuery::ClearAll() {
  m_details.clear();
  m_sums.clear();
  m_statements.clear();
  m_closed.clear();
}

int CDepositQuery::RightOfCommand(UINT) {
  return kDepositRight;
}

BOOL CDepositQuery::OnCommand(UINT nID) {
  // FALSE says the command was not carried out here, for a foreign id or a missing right. A
  // cancelled dialog or a failed request still counts as handled and returns TRUE.
  if (nID < 35200 || nID > 35300)
    return FALSE;
  if (!Allowed(kDepositRight))
    return FALSE;
  CommandScope scope(this);
  switch (nID) {
    case 35207:
    case 35209:
    case 35210:
    case 35211: {
      // 35207 is mode 1, and 35209, 35210 and 35211 become 2, 3 and 4; 35208 lies between them and
      // is the closed accounts query.
      const int mode = nID == 35207 ? 1 : static_cast<int>(nID) - 35207;
      // Mode 3 reports machine time, so it needs that right on top of the deposit right checked
      // above.
      if (mode == 3 && !Allowed(kMachineTimeRight))
        return FALSE;
      CDepAdminAll dlg(&m_cond, mode);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_cond.title, StatementTitle(mode));
      QueryStatements(mode, dlg.Statements());
      return TRUE;
    }
    case 35208: {
      // Cancel leaves the record as it was.
      QUERYCOND cond{};
      CDesUserQureyDlg dlg(&cond);
      if (!RunConditionDialog(dlg))
        return TRUE;
      m_cond = cond;
      CopyToGbkField(m_cond.title, "销户查询");
      QueryClosedAccounts(dlg.Sql());
      return TRUE;
    }
    case 35206:
      m_ui->PrintList();
      return TRUE;
    case 35200: {
      // The dialogs work on a copy: Cancel or a failed query leaves the record.
      QUERYCOND cond = m_cond;
      CDepNameDlg dlg(&cond, m_lookups);
      if (RunConditionDialog(dlg))
        QueryDetails(cond, dlg.Sql());
      return TRUE;
    }
    case 35201: {
      QUERYCOND cond = m_cond;
      CDepPerAll dlg(&cond, m_lookups);
      if (RunConditionDialog(dlg))
        QuerySums(kClassUserKind, cond, dlg.Sql());
      return TRUE;
    }
    case 35203: {
      QUERYCOND cond = m_cond;
      CDepClassAll dlg(&cond, m_lookups);
      if (RunConditionDialog(dlg))
        QuerySums(kAllClassKind, cond, dlg.Sql());
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Redraws from the stored rows without a new request. The kind must match the rows held, which is
// why the Query methods set both together.
BOOL CDepositQuery::ShowResult() {
  switch (m_cond.kind) {
    case kDetailKind:
      FillDetails();
      break;
    case kClassUserKind:
    case kAllClassKind:
      FillSums();
      break;
    case kStatementKind:
      FillStatements();
      break;
    default:
      break;
  }
  return TRUE;
}

std::string CDepositQuery::GetOpKindText(DWORD kind) const {
  return DepositKindText(kind, m_lookups.consumeTypes ? m_lookups.consumeTypes() : std::vector<QueryComboItem>());
}

// To be called only after a request has succeeded, as it discards the former deposit rows. The
// kind and title are set after the copy, because cond still carries those of the previous result.
void CDepositQuery::StartResult(const QUERYCOND& cond, int kind, const char* title) {
  m_cond = cond;
  m_cond.kind = kind;
  CopyToGbkField(m_cond.title, title);
  m_details.clear();
  m_sums.clear();
  m_statements.clear();
}

int CDepositQuery::QueryDetails(const QUERYCOND& cond, const std::string& sql) {
  QueryRows rows;
  const int rc = RunSqlRequest(kDetailCode, sql, sizeof(DEPOSITROW), &rows);
  if (rc != 0)
    return rc;
  StartResult(cond, kDetailKind, "存退款明细");
  // The rows are stored after StartResult, which would otherwise clear them.
  m_details = std::move(rows);
  FillDetails();
  return 0;
}

// Serves both the per-user and the per-class sums, which share one row layout and differ in kind
// and title.
int CDepositQuery::QuerySums(int kind, const QUERYCOND& cond, const std::string& sql) {
  QueryRows rows;
  const int rc = RunSqlRequest(kSumCode, sql, sizeof(DEPOSITSUMROW), &rows);
  if (rc != 0)
    return rc;
  StartResult(cond, kind, kind == kClassUserKind ? "存退款班内个人合计" : "存退款所有班级合计");
  m_sums = std::move(rows);
  FillSums();
  return 0;
}

QueryTable CDepositQuery::DetailTable() const {
  QueryTable t;
  // The lookups are called once before the loop, not again for each row.
  const std::map<DWORD, std::string> classes =
      m_lookups.classNames ? m_lookups.classNames() : std::map<DWORD, std::string>();
  const std::vector<QueryComboItem> kinds =
      m_lookups.consumeTypes ? m_lookups.consumeTypes() : std::vector<QueryComboItem>();
  std::int64_t money = 0, minutes = 0;
  for (const std::vector<BYTE>& bytes : m_details) {
    const DEPOSITROW r = QueryRowOf<DEPOSITROW>(bytes);
    // The group bit decides the unit: 0x2002 & 0x2000 is set, so opMoney holds minutes; for 0x1001
    // or 0x8001 it is not, and the value is money.
    const bool time = (r.opKind & kDepTimeGroup) != 0;
    // A class id without a name, as for a user missing from tblUser, leaves the cell empty.
    const auto cls = classes.find(static_cast<DWORD>(r.classId));
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.logonName), Field(r.trueName),
                      Field(r.cardNo), cls == classes.end() ? std::string() : cls->second, QueryStampText(r.opTime),
                      time ? QueryMinutesText(r.opMoney) : QueryMoneyText(r.opMoney),
                      DepositKindText(static_cast<DWORD>(r.opKind), kinds), Field(r.adminName)});
    (time ? minutes : money) += r.opMoney;
  }
  // The five empty cells put the total under the amount, the seventh column; the kind and
  // administrator columns get none.
  t.totals = {"合计", "", "", "", "", "", TotalText(minutes, money)};
  return t;
}

void CDepositQuery::FillDetails() {
  const QueryTable t = DetailTable();
  DrawQueryTable(*m_ui, 7, 10, {}, t,
                 Field(m_cond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) +
                     " 条件:" + Part("用户名:", Field(m_cond.text1)) + Part("管理员:", Field(m_cond.text2)) +
                     QueryPeriodText(m_cond.begin, m_cond.end),
                 m_cond);
}

QueryTable CDepositQuery::SumTable() const {
  QueryTable t;
  // Sum rows have no kind of their own, so the category chosen in the dialog sets the unit for the
  // whole table: selector 0x2001 means minutes, 0x1000 money.
  const bool time = (static_cast<DWORD>(m_cond.selector) & kDepTimeGroup) != 0;
  std::int64_t money = 0, minutes = 0;
  for (const std::vector<BYTE>& bytes : m_sums) {
    const DEPOSITSUMROW r = QueryRowOf<DEPOSITSUMROW>(bytes);
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.name),
                      time ? QueryMinutesText(r.sum) : QueryMoneyText(r.sum)});
    (time ? minutes : money) += r.sum;
  }
  t.totals = {"总合计", "", TotalText(minutes, money)};
  return t;
}

void CDepositQuery::FillSums() {
  const QueryTable t = SumTable();
  // text1 is a class name only for the per-user sums of one class.
  const std::string cls = m_cond.kind == kClassUserKind ? " 班级:" + Field(m_cond.text1) + " " : std::string();
  DrawQueryTable(*m_ui, 8, 4, {}, t,
                 Field(m_cond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " 条件:" + cls +
                     Part("管理员:", Field(m_cond.text2)) + QueryPeriodText(m_cond.begin, m_cond.end),
                 m_cond);
}

// Puts one sum of a later statement into the line with the same name: place 1 fills second, any
// other place third. The sum is assigned, not added, so a repeated name keeps its last value.
void CDepositQuery::MergeStatementRow(std::vector<DEPOSITSTATREC>* lines, const std::string& name, std::int32_t sum,
                                      int place) {
  DEPOSITSTATREC* line = nullptr;
  // Names are compared without regard to ASCII case, so "Admin" and "admin" share a line. The
  // first match is taken.
  for (DEPOSITSTATREC& l : *lines)
    if (strcasecmp(Field(l.name).c_str(), name.c_str()) == 0) {
      line = &l;
      break;
    }
  if (!line) {
    // A name the first statement did not return gets a new line at the end with zeros in its other
    // sums, so an administrator with refunds but no deposits still appears.
    lines->push_back(DEPOSITSTATREC{});
    line = &lines->back();
    CopyToGbkField(line->name, name);
  }
  (place == 1 ? line->second : line->third) = sum;
}

int CDepositQuery::QueryStatements(int mode, const std::vector<std::string>& statements) {
  // The lines are collected here and moved to m_statements only when every statement has
  // succeeded, so a failure halfway leaves the stored rows alone.
  std::vector<DEPOSITSTATREC> lines;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    QueryRows rows;
    const int rc = RunSqlRequest(kSumCode, statements[i], sizeof(DEPOSITSUMROW), &rows);
    if (rc != 0) {
      // A statement missing one of its parts would look complete: none is shown.
      if (i > 0)
        m_ui->Message(kStatementIncompleteText);
      // The record is the last result's again: redraw that.
      ShowResult();
      return rc;
    }
    for (const std::vector<BYTE>& bytes : rows) {
      const DEPOSITSUMROW r = QueryRowOf<DEPOSITSUMROW>(bytes);
      // The first statement creates the lines and fixes their order; the following ones, i = 1 and
      // 2, are merged into them by name.
      if (i == 0) {
        DEPOSITSTATREC line{};
        std::memcpy(line.name, r.name, sizeof line.name);
        // The bytes are copied as they came, still in GBK, so the end of the string is forced
        // here.
        line.name[sizeof line.name - 1] = 0;
        line.first = r.sum;
        lines.push_back(line);
      } else {
        MergeStatementRow(&lines, Field(r.name), r.sum, static_cast<int>(i));
      }
    }
  }
  m_cond.kind = kStatementKind;
  // For statements the selector holds the mode, not a deposit category. StatementTable and
  // FillStatements depend on that.
  m_cond.selector = mode;
  m_statements = std::move(lines);
  m_details.clear();
  m_sums.clear();
  FillStatements();
  return 0;
}

QueryTable CDepositQuery::StatementTable() const {
  QueryTable t;
  const int mode = m_cond.selector;
  auto value = [mode](std::int64_t v) { return mode == 3 ? QueryMinutesText(v) : QueryMoneyText(v); };
  std::int64_t s1 = 0, s2 = 0, s3 = 0;
  for (const DEPOSITSTATREC& l : m_statements) {
    const std::string name = mode == 1 ? Field(l.name) : MonthText(Field(l.name));
    // Mode 1 has a third sum of its own, the transfers. The other modes show the balance of the
    // first two, widened to 64 bits before adding so that it cannot overflow.
    const std::int64_t last = mode == 1 ? l.third : static_cast<std::int64_t>(l.first) + l.second;
    // The second sum is shown with its sign turned but added as stored: first 500 and second -200
    // appear as 500, 200 and, in modes 2 to 4, a total of 300.
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), name, value(l.first),
                      value(-static_cast<std::int64_t>(l.second)), value(last)});
    s1 += l.first, s2 += l.second, s3 += l.third;
  }
  t.totals = {"总合计", "", value(s1), value(-s2), value(mode == 1 ? s3 : s1 + s2)};
  return t;
}

void CDepositQuery::FillStatements() {
  // Under any other kind the selector is a category and must not be read as a mode.
  if (m_cond.kind != kStatementKind)
    return;
  const int mode = m_cond.selector;
  std::vector<QueryColumn> cols = {
      {"", 0}, {"编号", 60, true}, {"管理员", 120}, {"存款", 100, true}, {"退款", 100, true}, {"转帐", 100, true}};
  // The columns start out for mode 1. Mode 2 keeps the deposit and refund captions, while 3 and 4
  // replace them as well.
  if (mode >= 2) {
    cols[2].caption = "月份", cols[5].caption = "合计";
    if (mode == 3)
      cols[3].caption = "加机时", cols[4].caption = "减机时";
    if (mode == 4)
      cols[3].caption = "加补助", cols[4].caption = "减补助";
  }
  const QueryTable t = StatementTable();
  DrawQueryTable(*m_ui, 10, 6, cols, t,
                 Field(m_cond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) +
                     " 条件:" + QueryPeriodText(m_cond.begin, m_cond.end),
                 m_cond);
}

int CDepositQuery::QueryClosedAccounts(const std::string& sql) {
  QueryRows rows;
  const int rc = RunSqlRequest(kClosedCode, sql, sizeof(CLOSEDACCOUNTROW), &rows);
  if (rc != 0)
    return rc;
  // Reached only after a successful request, so kind and rows change together.
  m_cond.kind = kClosedKind;
  m_closed = std::move(rows);
  FillClosedAccounts();
  return 0;
}

QueryTable CDepositQuery::ClosedAccountTable() const {
  QueryTable t;
  std::int64_t money = 0, minutes = 0;
  for (const std::vector<BYTE>& bytes : m_closed) {
    const CLOSEDACCOUNTROW r = QueryRowOf<CLOSEDACCOUNTROW>(bytes);
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.groupName), Field(r.className),
                      Field(r.logonName), Field(r.trueName), Field(r.cardNo), Field(r.operatorName),
                      QueryStampText(r.opTime), QueryMoneyText(r.leftMoney), QueryMinutesTwoDigitText(r.leftJS)});
    // An account has both money and machine time left, so the two sums are kept apart and each is
    // shown under its own column.
    money += r.leftMoney, minutes += r.leftJS;
  }
  t.totals = {"合计", "", "", "", "", "", "", "", QueryMoneyText(money), QueryMinutesTwoDigitText(minutes)};
  return t;
}

void CDepositQuery::FillClosedAccounts() {
  const QueryTable t = ClosedAccountTable();
  // The text of the conditions is printed without a label, unlike the user and administrator in
  // the other captions.
  DrawQueryTable(*m_ui, 11, 11, {}, t,
                 Field(m_cond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) +
                     " 条件:" + Field(m_cond.text1) + QueryPeriodText(m_cond.begin, m_cond.end),
                 m_cond);
}
