#pragma once
// Condition dialogs of the card-swipe usage (dialogs 397 and 398).

#include "console/queries/QueryDialogs.h"

inline constexpr int IDC_Q_SUBMIT = 1191;

// Dialog 397 "刷卡信息明细": the stays of a period, by room, user and submission.
class CQCardUsedDlg : public CQueryDialogModel {
 public:
  // oneCard: the system submits fees to a one-card system (the submission filter applies).
  CQCardUsedDlg(QUERYCOND* cond, const QueryLookups& lookups, bool oneCard);
  BOOL OnOK() override;
};

// Dialog 398 "刷卡上机统计": the stays of a period summed by room, and in all.
class CQCardUsedStatDlg : public CQueryDialogModel {
 public:
  explicit CQCardUsedStatDlg(QUERYCOND* cond);
  BOOL OnOK() override;
  const std::string& TotalsSql() const { return m_totals; }

 private:
  std::string m_totals;
};

// Dialog 1051 "消费提交明细": the charged stays and their submission, by mode.
class CQICCardDetailDlg : public CQueryDialogModel {
 public:
  CQICCardDetailDlg(QUERYCOND* cond, const QueryLookups& lookups, bool oneCard);
  BOOL OnOK() override;
};

// Dialog 1052 "消费提交统计": charges and submissions per day; the record is an ICSTATCOND.
class CQICCardStatDlg : public CQueryDialogModel {
 public:
  CQICCardStatDlg(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};

// The state of a submission: "已提交", "未卡扣费" or "未提交".
std::string IcSubmitStateText(int status);
