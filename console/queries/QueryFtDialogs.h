#pragma once
// Condition dialogs of the personalized machine time: current holdings (1066),
// use details (1045) and statistics (1065), grants and deductions (1060) and
// their sums (1061). Each builds its fixed condition record.

#include "console/queries/QueryDialogs.h"

inline constexpr int IDC_Q_TIMEKIND = 1344;
inline constexpr int IDC_Q_FTMODE = 1345;

// Which of the five dialogs.
enum class FtDialog { Current, UseDetails, UseStatistics, Grants, GrantSums };

// What the five share: the machine-time kind combo, the period and the OK that
// builds each one's condition record. Each dialog is the class of its name below.
class CQueryFtModel : public CQueryDialogModel {
 public:
  BOOL OnOK() override;

 protected:
  CQueryFtModel(QUERYCOND* cond, const QueryLookups& lookups, FtDialog which);

 private:
  FtDialog m_which;
};

// Dialog 1066 "个性化机时明细查询": the current holdings of a kind and a user (CURFTCOND).
class CQCurFT final : public CQueryFtModel {
 public:
  CQCurFT(QUERYCOND* cond, const QueryLookups& lookups) : CQueryFtModel(cond, lookups, FtDialog::Current) {}
};

// Dialog 1045 "个性化机时明细查询": the use of a kind in a period (PERFTCOND).
class CQPerFTDlg final : public CQueryFtModel {
 public:
  CQPerFTDlg(QUERYCOND* cond, const QueryLookups& lookups) : CQueryFtModel(cond, lookups, FtDialog::UseDetails) {}
};

// Dialog 1065 "个性化机时统计": the use of a kind summed (FTSTATCOND).
class CQFTStat final : public CQueryFtModel {
 public:
  CQFTStat(QUERYCOND* cond, const QueryLookups& lookups) : CQueryFtModel(cond, lookups, FtDialog::UseStatistics) {}
};

// Dialog 1060 "加减机时明细": the grants and deductions, by kind, user and administrator (FTDEPCOND).
class CQueryFTDep final : public CQueryFtModel {
 public:
  CQueryFTDep(QUERYCOND* cond, const QueryLookups& lookups) : CQueryFtModel(cond, lookups, FtDialog::Grants) {}
};

// Dialog 1061 "个性化机时合计": their sums by kind or by administrator (FTSUMCOND).
class CQueryFTStat final : public CQueryFtModel {
 public:
  CQueryFTStat(QUERYCOND* cond, const QueryLookups& lookups) : CQueryFtModel(cond, lookups, FtDialog::GrantSums) {}
};
