#pragma once
// Condition dialogs of the money families: temporary fees, print fees and
// free print money, the comprehensive report and the closed accounts.

#include "console/queries/QueryDialogs.h"

inline constexpr int kTmpFeeDetails = 0;
inline constexpr int kTmpFeeByRoom = 4;
inline constexpr int kTmpFeeByAdmin = 6;

// The kinds of bookings of free print money.
inline constexpr int kFreePrintAdd = 0x8001;
inline constexpr int kFreePrintTake = 0x8002;

// Dialog 255 "临时收费查询": mode 0 details of one administrator, 6 sums by administrator.
class CQueryTmp : public CQueryDialogModel {
 public:
  CQueryTmp(QUERYCOND* cond, const QueryLookups& lookups, int mode);
  BOOL OnOK() override;

 private:
  int m_mode;
};

// Dialog 1049 "打印收费明细": the print jobs of a period, by user and document.
class CQPrintRecDlg : public CQueryDialogModel {
 public:
  explicit CQPrintRecDlg(QUERYCOND* cond);
  BOOL OnOK() override;
};

// Dialog 436 "免费打印明细": the bookings of free print money, by administrator and user.
class CQFreePrintDepDlg : public CQueryDialogModel {
 public:
  CQFreePrintDepDlg(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;

 private:
  QueryLookups m_lookups;
};

// Dialog 421 "综合报表": a period of days (seven days back and today); the record is a REPORTCOND.
class CQReportDlg : public CQueryDialogModel {
 public:
  explicit CQReportDlg(QUERYCOND* cond);
  BOOL OnOK() override;
};

// Dialog 426 "销户信息查询:": the accounts closed in a period, by class or by logon name.
class CDesUserQureyDlg : public CQueryDialogModel {
 public:
  explicit CDesUserQureyDlg(QUERYCOND* cond);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;
  const std::string& TextLabel() const { return m_label; }

 private:
  std::string m_label = "班级:";
};

// Dialog 264 "存退款管理员合计": the statements of a period, by administrator
// (mode 1) or by month (2 money, 3 machine time, 4 subsidies).
class CDepAdminAll : public CQueryDialogModel {
 public:
  CDepAdminAll(QUERYCOND* cond, int mode);
  BOOL OnOK() override;
  const std::vector<std::string>& Statements() const { return m_statements; }

 private:
  int m_mode;
  std::vector<std::string> m_statements;
};

// The fixed texts of the balance family.
std::string ClassBalanceSql();
std::string UnsettledSql();
