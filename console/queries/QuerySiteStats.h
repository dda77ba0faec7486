#pragma once
// The usage statistics of an e-reading room (commands 35027 and 35063, machine
// statistics kind 9): the condition dialog 392 as a model, and the rows drawn
// from the site manager's statistics collection (0x520003), one day a row.

#include "COMMON/codec/KelRecords.h"
#include "COMMON/codec/KelStruct.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QuerySiteUsage.h"
#include "console/queries/QueryTable.h"

#include <string>
#include <vector>

inline constexpr int kSiteStats = 9;

// Dialog 392 "上机统计": the server, branch-server and reading-room combos
// (QuerySiteCascade.h) preset by `nodeValue`. The arguments carry the room and
// the two dates; the search kind and text stay empty.
class CQUserStatDlg : public CQueryDialogModel {
 public:
  CQUserStatDlg(QUERYCOND* cond, const QueryLookups& lookups, DWORD nodeValue);
  BOOL OnOK() override;
  void OnComboChanged(int id) override { m_cascade.Changed(id, combos); }
  const SiteUsageArgs& Args() const { return m_args; }

 private:
  CSiteCascade m_cascade;
  SiteUsageArgs m_args;
};

// Layout 13 from column 1: the day "%d-%d-%d", users, uses, the use time
// "%d小时%d分" (seconds on the wire); the totals row "总合计" with the sums.
QueryTable SiteStatsTable(const CKelSMap<int, STAUSESTAT>& records);
// "%d小时%d分" of a number of seconds.
std::string SiteHoursText(long long seconds);
// The caption: title, " 记录数:%d ", "条件:", " 站点:%s ", the period.
std::string SiteStatsCaption(const QUERYCOND& cond, std::size_t count);
// Prints the statistics with the list's own columns (日期, 使用人数, 使用人次,
// 使用时间), the totals after an empty row.
BOOL PrintSiteStats(const QUERYCOND& cond, const QueryTable& table);
