#pragma once
// CQueryManager: runs the query commands (35000-35100) and keeps their last
// results. Each family has its condition record, its result rows as received,
// a list fill and a print routine. The road of one query: condition dialog ->
// SQL text -> request -> rows accepted only when count x size = length ->
// fill -> caption. Results stay until the family's next accepted reply or
// ClearAll (logout).
//
// The request road is CQueryRunner's.

#include "COMMON/records/QueryCond.h"
#include "console/queries/QueryPreDialogs.h"
#include "console/queries/QueryRows.h"
#include "console/queries/QueryRunner.h"
#include "console/queries/QuerySiteUsage.h"
#include "console/queries/QueryTable.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CQueryManager : public CQueryRunner {
 public:
  explicit CQueryManager(CSockWorker* pSock);
  ~CQueryManager() override;

  void ClearAll();
  BOOL OnCommand(UINT nID);
  // Redraws the stored result of the family whose node has this kind.
  BOOL ShowResult(int listType);
  // The kind of the current result (the attendance family's record).
  int GetCurrentResultKind() const { return m_attendCond.kind; }
  std::string GetExportHeaderText(int kind) const;
  // The right a command needs: (1028, bit).
  static int RightOfCommand(UINT nID);

  // ---- the families' parts, callable without a window ----
  int QueryUsageSums(int kind, const std::string& sql);
  int QueryManagerLog(const std::string& sql);
  void FillUsageSums();
  void FillManagerLog();
  BOOL PrintUsageSums();
  BOOL PrintManagerLog();

  // Temporary fees: mode 0 details, 4 and 6 sums.
  int QueryTmpFees(int mode, const std::string& sql);
  QueryTable TmpFeeTable() const;
  void FillTmpFees();
  BOOL PrintTmpFees();
  // Balances: kind 7 class sums, 20 unsettled amounts (kept apart).
  int QueryClassBalances();
  int QueryUnsettled();
  QueryTable BalanceTable() const;
  void FillBalances();
  BOOL PrintBalances();
  // Print fees: kind 29 print jobs, 31 free print money.
  int QueryPrintFees(int kind, const std::string& sql);
  QueryTable PrintFeeTable() const;
  void FillPrintFees();
  BOOL PrintPrintFees();
  // The comprehensive report (machine-statistics kind 16).
  int QueryReport(const REPORTCOND& cond);
  QueryTable ReportTable() const;
  void FillReport();
  BOOL PrintReport();
  // Machine time: kind 21 details, 22 statistics, 23 grouped by name.
  int QueryMachineTime(int kind, const std::string& sql);
  QueryTable MachineTimeTable() const;
  void FillMachineTime();
  // Attendance: kind 34 lessons, 13 room summary, 12 roll call of one lesson.
  int QueryAttendance(int kind, const std::string& sql);
  BOOL QueryRollCall();
  QueryTable AttendanceTable(std::vector<DWORD>* itemData = nullptr) const;
  void FillAttendance();
  BOOL PrintAttendance();
  const QueryRows& AttendanceRows() const { return m_attendRows; }
  QUERYCOND& AttendCond() { return m_attendCond; }
  // Machine statistics: kind 10 usage rates, 12 machine states, 13 their sums per room.
  struct USERATESUM {
    std::string room;
    std::int32_t machines = 0;
    std::int64_t available = 0;
    std::int64_t used = 0;
  };
  int QueryUsageRates(const std::vector<std::string>& statements, std::int64_t availablePerMachine);
  void QueryMachineStates(int kind);
  QueryTable StatisticsTable() const;
  // The usage rates with the rate in the given form (the list's "%6.2f%%", the
  // printout's full-width " %6.2f％ ").
  QueryTable RatesTable(const char* rateFormat) const;
  void FillStatistics();
  const std::vector<USERATESUM>& UsageRates() const { return m_rates; }
  // Card swipes: kind 14 the stays, 15 their sums by room with the totals.
  int QueryCardStays(const std::string& sql);
  int QueryCardSums(const std::string& sql, const std::string& totalsSql);
  QueryTable CardTable() const;
  const QueryRows& CardRows() const { return m_cardRows; }
  // One-card reconciliation: kind 31 submissions, 32 their sums per day.
  int QueryIcSubmissions(const std::string& sql);
  int QueryIcStatistics(const ICSTATCOND& cond);
  QueryTable IcTable() const;
  void FillIc();
  const QueryRows& IcRows() const { return m_icRows; }
  // Door swipes (the kind stays 0).
  QueryTable DoorSwipeTable() const;
  void FillDoorSwipes();
  const QueryRows& DoorSwipes() const { return m_doorRows; }
  QUERYCOND& DoorCond() { return m_doorCond; }
  // Personalized machine time: kinds 41 to 45.
  QueryTable FtTable() const;
  void FillFt();
  const QueryRows& FtRows() const { return m_ftRows; }
  // The print command of the machine-statistics menu.
  BOOL PrintMachineStatistics();
  // Reservations: kind 0 details, 3 and 5 sums, 11 a teacher's table, 18 the
  // machine-time statistics.
  int QueryPreHistory(int kind, const QUERYCOND& cond, const std::string& sql);
  int QueryPreTeacher(const QUERYCOND& cond, const std::string& sql, const std::string& reservations);
  int QueryPreStatistics(const QUERYCOND& cond, const PRESTATCOND& pair);
  QueryTable PreTable() const;
  void FillPre();
  BOOL PrintPre();
  QUERYCOND& PreCond() { return m_preCond; }
  const QueryRows& PreDetails() const { return m_preDetails; }
  const QueryRows& PreSums() const { return m_preSums; }
  const QueryRows& PreTeacherRows() const { return m_preTeacher; }
  const QueryRows& PreStatistics() const { return m_preStats; }

  // The machine-use details (kind 0) and web visits (kind 24) of a reading room.
  int QuerySiteUsage(int kind, const SiteUsageArgs& args);
  void FillSiteUsage();
  const QueryTable& SiteUsage() const { return m_siteTable; }
  // Prints the machine-use records of a reading room (kind 0) as drawn.
  BOOL PrintSiteUsage();
  QUERYCOND& UsageCond() { return m_usageCond; }
  // The usage statistics of a reading room (machine statistics kind 9); the
  // record becomes the family's only when the reply is accepted.
  int QuerySiteStats(const QUERYCOND& cond, const SiteUsageArgs& args);
  void FillSiteStats();
  const QueryTable& SiteStats() const { return m_siteStats; }
  QUERYCOND& TmpCond() { return m_tmpCond; }
  QUERYCOND& BalanceCond() { return m_balanceCond; }
  QUERYCOND& PrintCond() { return m_printCond; }
  QUERYCOND& ReportCond() { return m_reportCond; }
  QUERYCOND& StatCond() { return m_statCond; }
  QUERYCOND& TimeCond() { return m_jsCond; }
  const QueryRows& TimeDetails() const { return m_jsDetails; }
  const QueryRows& TimeSums() const { return m_jsSums; }
  const QueryRows& TmpDetails() const { return m_tmpDetails; }
  const QueryRows& TmpSums() const { return m_tmpSums; }
  const QueryRows& ClassBalances() const { return m_classBalances; }
  const QueryRows& Unsettled() const { return m_unsettled; }
  const QueryRows& PrintJobs() const { return m_printJobs; }
  const QueryRows& FreePrint() const { return m_freePrint; }
  const QueryRows& Report() const { return m_report; }
  QUERYCOND& LogCond() { return m_logCond; }
  const std::vector<std::vector<BYTE>>& UsageSums() const { return m_usageSums; }
  const std::vector<std::vector<BYTE>>& ManagerLog() const { return m_managerLog; }
  // Balances of the users of one class (kind 8), from the users area's cache:
  // the class's users are loaded first; when they cannot be, the last result stays.
  int QueryClassMembers(DWORD classId, const QUERYCOND& cond);
  QueryTable MemberTable() const;
  void FillMembers();
  BOOL PrintMembers();

 private:
  BOOL RunUsageDialog(CQueryDialogModel& model, int kind, const char* title);
  BOOL RunSiteUsage(UINT nID);
  BOOL OnMoneyCommand(UINT nID);
  BOOL OnTimeCommand(UINT nID);
  BOOL OnAttendanceCommand(UINT nID);
  BOOL OnStatisticsCommand(UINT nID);
  BOOL OnIcCommand(UINT nID);
  BOOL OnFtCommand(UINT nID);
  BOOL OnDoorCommand(UINT nID);
  BOOL OnSiteStatsCommand(UINT nID);
  // The site a reading-room dialog starts on: the current tree node's item
  // data when asked for and set, else the console's own site.
  DWORD SiteNodeValue(bool fromTreeNode);
  BOOL OnRoomUseCommand(UINT nID);
  BOOL OnMemberCommand(UINT nID);
  BOOL OnPreCommand(UINT nID);
  void ClearPreResults();
  std::string LessonLine(const char* separator, bool printed) const;
  std::map<DWORD, std::string> ClassNames() const;

  // The condition records of the families (presets as the families start).
  QUERYCOND m_attendCond{};
  QUERYCOND m_usageCond{};
  QueryTable m_siteTable;
  int m_siteKind = -1;  // the family of m_siteTable
  QUERYCOND m_logCond{};
  std::vector<std::vector<BYTE>> m_usageSums;   // 48-byte rows
  std::vector<std::vector<BYTE>> m_managerLog;  // 168-byte rows
  QUERYCOND m_tmpCond{};
  QUERYCOND m_balanceCond{};
  QUERYCOND m_printCond{};
  QUERYCOND m_reportCond{};
  QUERYCOND m_statCond{};
  QueryRows m_tmpDetails;     // 276-byte rows
  QueryRows m_tmpSums;        // 48-byte rows
  QueryRows m_classBalances;  // 16-byte rows
  QueryRows m_unsettled;      // 92-byte rows
  QueryRows m_printJobs;      // 184-byte rows
  QueryRows m_freePrint;      // 136-byte rows
  QueryRows m_report;         // 36-byte rows
  QueryRows m_attendRows;     // 296, 220 or 332-byte rows by the kind
  CLASSSTATROW m_lesson{};    // the lesson whose roll call is shown
  std::vector<USERATESUM> m_rates;
  QueryTable m_states;   // the machine states as last drawn
  QueryRows m_cardRows;  // 168 or 56-byte rows by the kind
  CARDSTATROW m_cardTotals{};
  QUERYCOND m_icCond{};
  QueryRows m_icRows;  // 172 or 24-byte rows by the kind
  QUERYCOND m_doorCond{};
  QueryRows m_doorRows;  // 380-byte rows
  QUERYCOND m_ftCond{};
  QueryRows m_ftRows;  // the rows of the kind
  QUERYCOND m_jsCond{};
  QueryRows m_jsDetails;    // 212-byte rows
  QueryRows m_jsSums;       // 104-byte rows
  QueryTable m_siteStats;   // the reading room's days, as last accepted
  DWORD m_memberClass = 0;  // the class of the balance family's kind 8
  std::vector<ClassUserList::User> m_members;
  QUERYCOND m_preCond{};
  QueryRows m_preDetails;  // 320-byte rows
  QueryRows m_preSums;     // 44-byte rows
  QueryRows m_preTeacher;  // 320-byte rows, a zero row between the held and the pending
  QueryRows m_preStats;    // 172-byte rows
};
