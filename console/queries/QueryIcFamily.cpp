// One-card reconciliation: the charged stays with their submission state, and
// charges and submissions per day.
#include "console/queries/QueryManager.h"

#include "console/core/FrameHost.h"
#include "console/queries/QueryCardDialogs.h"
#include "console/queries/QueryFormat.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr DWORD kSubmitCode = 0x290355;
constexpr DWORD kStatCode = 0x290356;
constexpr int kSubmissions = 31;
constexpr int kDays = 32;

std::string Num(long long v) {
  return std::to_string(v);
}

std::string ShortStamp(std::int32_t seconds) {
  const std::time_t t = seconds;
  std::tm tm{};
  char buf[32] = "";
  if (seconds && localtime_r(&t, &tm))
    std::strftime(buf, sizeof buf, "%y/%m/%d %H:%M", &tm);
  return buf;
}

}  // namespace

BOOL CQueryManager::OnIcCommand(UINT nID) {
  switch (nID) {
    case 35047: {
      CQICCardDetailDlg dlg(&m_icCond, m_lookups, GetFrameHost()->GetSystemModeWord() != 0);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_icCond.title, "消费提交明细");
      QueryIcSubmissions(dlg.Sql());
      return TRUE;
    }
    case 35048: {
      CQICCardStatDlg dlg(&m_icCond, m_lookups);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_icCond.title, "消费提交统计");
      QueryIcStatistics(QueryRowOf<ICSTATCOND>(dlg.Record()));
      return TRUE;
    }
    case 35049: {
      const QueryTable t = IcTable();
      if (m_icCond.kind == kSubmissions)
        PrintQueryTable(32, &m_icCond, t, {1, 2, 3, 4, 5, 6, 7, 8}, "RLLLLLRL");
      else
        PrintQueryTable(33, &m_icCond, t, {1, 2, 3, 4, 5, 6}, "LRRRRR");
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int CQueryManager::QueryIcSubmissions(const std::string& sql) {
  QueryRows rows;
  const int rc = RunSqlRequest(kSubmitCode, sql, sizeof(ICSUBMITROW), &rows);
  if (rc != 0)
    return rc;
  m_icCond.kind = kSubmissions;
  m_icRows = std::move(rows);
  FillIc();
  return 0;
}

int CQueryManager::QueryIcStatistics(const ICSTATCOND& cond) {
  QueryRows rows;
  const int rc = RunRequest(kStatCode, &cond, sizeof cond, sizeof(ICSTATROW), &rows);
  if (rc != 0)
    return rc;
  m_icCond.kind = kDays;
  m_icRows = std::move(rows);
  FillIc();
  return 0;
}

QueryTable CQueryManager::IcTable() const {
  QueryTable t;
  if (m_icCond.kind == kSubmissions) {
    std::int64_t fee = 0;
    for (const std::vector<BYTE>& bytes : m_icRows) {
      const ICSUBMITROW r = QueryRowOf<ICSUBMITROW>(bytes);
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), GbkFieldToUtf8(r.logonName),
                        GbkFieldToUtf8(r.trueName), GbkFieldToUtf8(r.cardNo), ShortStamp(r.cardOutTime),
                        ShortStamp(r.recTime), QueryMoneyText(r.fee), IcSubmitStateText(r.status),
                        GbkFieldToUtf8(r.memo)});
      fee += r.fee;
    }
    t.totals = {"合计", "", "", "", "", "", QueryMoneyText(fee)};
    return t;
  }
  std::int64_t s[5] = {};
  for (const std::vector<BYTE>& bytes : m_icRows) {
    const ICSTATROW r = QueryRowOf<ICSTATROW>(bytes);
    char date[16];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", r.date / 10000, r.date / 100 % 100, r.date % 100);
    t.rows.push_back({date, Num(r.charged), QueryMoneyText(r.fees), Num(r.submitted), QueryMoneyText(r.submittedAmount),
                      QueryMoneyText(r.supplementary)});
    s[0] += r.charged, s[1] += r.fees, s[2] += r.submitted, s[3] += r.submittedAmount, s[4] += r.supplementary;
  }
  t.totals = {"总  计", Num(s[0]), QueryMoneyText(s[1]), Num(s[2]), QueryMoneyText(s[3]), QueryMoneyText(s[4])};
  return t;
}

void CQueryManager::FillIc() {
  if (m_icCond.kind != kSubmissions && m_icCond.kind != kDays)
    return;
  const QueryTable t = IcTable();
  const std::string room = GbkFieldToUtf8(m_icCond.text1);
  const std::string caption = GbkFieldToUtf8(m_icCond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) +
                              " " + (room.empty() ? "" : " 机房:" + room + " ") + "时间范围 " +
                              QueryPeriodText(m_icCond.begin, m_icCond.end);
  if (m_icCond.kind == kSubmissions)
    DrawQueryTable(*m_ui, 71, 10, {}, t, caption, m_icCond);
  else
    DrawQueryTable(*m_ui, 72, 7, {}, t, caption, m_icCond);
}
