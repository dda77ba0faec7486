#pragma once
// Condition dialogs of the personalized machine time: current holdings (1066),
// use details (1045) and statistics (1065), grants and deductions (1060) and
// their sums (1061). Each builds its fixed condition record.

#include "console/queries/QueryDialogs.h"

inline constexpr int IDC_Q_TIMEKIND = 1344;
inline constexpr int IDC_Q_FTMODE = 1345;

// Which of the five dialogs.
enum class FtDialog { Current, UseDetails, UseStatistics, Grants, GrantSums };

class CQueryFtModel : public CQueryDialogModel {
 public:
  CQueryFtModel(QUERYCOND* cond, const QueryLookups& lookups, FtDialog which);
  BOOL OnOK() override;

 private:
  FtDialog m_which;
};
