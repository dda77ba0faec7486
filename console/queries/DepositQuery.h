#pragma once
// CDepositQuery: the deposit and refund statistics (commands 35200-35300,
// node kind 42), a second query manager on the same request road: the
// single operations of a period, the per-user sums of a class and the sums
// of all classes, the administrator sums and the monthly statements (several
// requests merged into one list, refused whole when one of them fails) and
// the closed accounts. A failed or malformed reply keeps the last result.

#include "COMMON/records/QueryCond.h"
#include "console/queries/QueryRunner.h"
#include "console/queries/QueryTable.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CSockWorker;

// One line of a statement: deposits (or additions), refunds (or deductions)
// and transfers of one administrator or month.
struct DEPOSITSTATREC {
  char name[32];
  std::int32_t first;
  std::int32_t second;
  std::int32_t third;
};
static_assert(sizeof(DEPOSITSTATREC) == 44);

inline constexpr char kStatementIncompleteText[] = "统计结果不完整，未能显示。";

class CDepositQuery : public CQueryRunner {
 public:
  explicit CDepositQuery(CSockWorker* pSock);
  ~CDepositQuery() override;
  void ClearAll();
  BOOL OnCommand(UINT nID);
  BOOL ShowResult();
  // The right of group 1028 every deposit statistic asks (the machine-time
  // statement asks right 11 as well).
  static int RightOfCommand(UINT nID);

  // Statements: mode 1 administrators, 2 money by month, 3 machine time, 4 subsidies.
  int QueryStatements(int mode, const std::vector<std::string>& statements);
  // Adds one reply row to the statement lines: `place` 1 second value, 2 third.
  static void MergeStatementRow(std::vector<DEPOSITSTATREC>* lines, const std::string& name, std::int32_t sum,
                                int place);
  // The single operations (kind 0) and the sums of kinds 1 and 3, each from
  // its condition dialog; `sql` and `cond` as the dialog left them.
  int QueryDetails(const QUERYCOND& cond, const std::string& sql);
  int QuerySums(int kind, const QUERYCOND& cond, const std::string& sql);
  QueryTable DetailTable() const;
  QueryTable SumTable() const;
  void FillDetails();
  void FillSums();
  // The text of an operation kind (consumption kinds by their category's name).
  std::string GetOpKindText(DWORD kind) const;
  QueryTable StatementTable() const;
  void FillStatements();
  int QueryClosedAccounts(const std::string& sql);
  QueryTable ClosedAccountTable() const;
  void FillClosedAccounts();

  QUERYCOND& Cond() { return m_cond; }
  const std::vector<DEPOSITSTATREC>& Statements() const { return m_statements; }
  const QueryRows& ClosedAccounts() const { return m_closed; }
  const QueryRows& Details() const { return m_details; }
  const QueryRows& Sums() const { return m_sums; }

 private:
  QUERYCOND m_cond{};
  std::vector<DEPOSITSTATREC> m_statements;
  QueryRows m_closed;  // 192-byte rows
  // A query's rows came: its record, kind and title; every list emptied.
  void StartResult(const QUERYCOND& cond, int kind, const char* title);
  QueryRows m_details;  // 136-byte rows
  QueryRows m_sums;     // 36-byte rows
};
