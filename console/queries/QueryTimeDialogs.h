#pragma once
// Condition dialogs of the machine-time family; their period check compares
// the calendar days of the pickers.

#include "console/queries/QueryDialogs.h"

inline constexpr int IDC_Q_COURSEGROUP = 1321;
inline constexpr int IDC_Q_COURSECLASS = 1194;
inline constexpr int IDC_Q_ROOMNAME = 1313;
inline constexpr char kPeriodDaysText[] = "开始时间应小于结束时间!";

// Dialog 1064 "机时明细查询": one user's machine time (or everyone's).
class CQPerJSDlg : public CQueryDialogModel {
 public:
  explicit CQPerJSDlg(QUERYCOND* cond);
  BOOL OnOK() override;
};

// Dialog 1046 "机时统计": machine time by college and room.
class CQGetDepSum : public CQueryDialogModel {
 public:
  CQGetDepSum(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};

// Dialog 1053 "机时统计": machine time by course class and room.
class CQueryJSByLogic : public CQueryDialogModel {
 public:
  CQueryJSByLogic(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;

 private:
  QueryLookups m_lookups;
};
