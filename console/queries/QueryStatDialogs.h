#pragma once
// The condition dialog of the machine usage rates (dialog 393): a period of
// days and a daily window of hours.

#include "console/queries/QueryDialogs.h"

inline constexpr int IDC_Q_RATE_BEGIN_DATE = 1112;
inline constexpr int IDC_Q_RATE_BEGIN_TIME = 1113;
inline constexpr int IDC_Q_RATE_END_DATE = 1114;
inline constexpr int IDC_Q_RATE_END_TIME = 1115;

class CQPCStatDlg : public CQueryDialogModel {
 public:
  explicit CQPCStatDlg(QUERYCOND* cond);
  BOOL OnOK() override;
  // The total, head and tail texts, and the minutes one machine is available.
  const std::vector<std::string>& Statements() const { return m_statements; }
  std::int64_t AvailablePerMachine() const { return m_available; }

 private:
  std::vector<std::string> m_statements;
  std::int64_t m_available = 0;
};
