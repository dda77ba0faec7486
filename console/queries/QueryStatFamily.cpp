// The machine statistics of the query manager: machine states from the
// console's machine list, and the usage rates of the rooms from the server's
// machine-use log.
#include "console/queries/QueryManager.h"

#include "console/core/FrameHost.h"
#include "console/queries/QueryCardDialogs.h"
#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySiteStats.h"
#include "console/queries/QueryStatDialogs.h"
#include "platform/win/CodePage.h"

#include <strings.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr DWORD kRateCode = 0x290302;
constexpr int kRates = 10;
constexpr int kStates = 12;
constexpr int kStateSums = 13;
constexpr int kCardStays = 14;
constexpr int kCardSums = 15;
constexpr DWORD kCardStayCode = 0x290351;
constexpr DWORD kCardSumCode = 0x290352;
constexpr int kMachineTimeRight = 11;
inline constexpr char kTotalsMissingText[] = "合计查询失败，未能显示统计结果。";
inline constexpr char kRatesIncompleteText[] = "使用时间的统计不完整，未能显示使用率。";

std::string Num(long long v) {
  return std::to_string(v);
}

std::string RateText(std::int64_t used, std::int64_t available, const char* format) {
  if (available <= 0)
    return "--";  // no machines known: no rate
  char buf[32];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(used) * 100.0 / static_cast<double>(available));
  return buf;
}

std::string ShareText(int normal, int total) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%6.2f％(%d/%d)", total ? normal * 100.0 / total : 0.0, normal, total);
  return buf;
}

}  // namespace

BOOL CQueryManager::OnStatisticsCommand(UINT nID) {
  switch (nID) {
    case 35026: {
      CQPCStatDlg dlg(&m_statCond);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_statCond.title, "机器使用率统计");
      QueryUsageRates(dlg.Statements(), dlg.AvailablePerMachine());
      return TRUE;
    }
    case 35031: {
      CQCardUsedDlg dlg(&m_statCond, m_lookups, GetFrameHost()->GetSystemModeWord() != 0);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_statCond.title, "刷卡信息明细");
      QueryCardStays(dlg.Sql());
      return TRUE;
    }
    case 35032: {
      CQCardUsedStatDlg dlg(&m_statCond);
      if (!RunConditionDialog(dlg))
        return TRUE;
      CopyToGbkField(m_statCond.title, "刷卡上机统计");
      QueryCardSums(dlg.Sql(), dlg.TotalsSql());
      return TRUE;
    }
    case 35029:
    case 35030:
      QueryMachineStates(nID == 35030 ? kStates : kStateSums);
      return TRUE;
    default:
      return FALSE;
  }
}

int CQueryManager::QueryUsageRates(const std::vector<std::string>& statements, std::int64_t availablePerMachine) {
  const std::vector<ROOKMACHINE> machines = m_lookups.machines ? m_lookups.machines() : std::vector<ROOKMACHINE>();
  std::vector<USERATESUM> sums;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    QueryRows rows;
    const int rc = RunSqlRequest(kRateCode, statements[i], sizeof(USERATEROW), &rows);
    if (rc != 0) {
      // Without the head or the tail every rate would be too high: none is shown.
      if (i > 0)
        m_ui->Message(kRatesIncompleteText);
      return rc;
    }
    for (const std::vector<BYTE>& bytes : rows) {
      const USERATEROW r = QueryRowOf<USERATEROW>(bytes);
      const std::string room = GbkFieldToUtf8(r.roomName);
      if (i == 0) {
        USERATESUM s;
        s.room = room;
        // The room's machines as the console knows them, by the room's name.
        const std::vector<QueryComboItem> rooms = m_lookups.rooms ? m_lookups.rooms() : std::vector<QueryComboItem>();
        for (const QueryComboItem& item : rooms)
          if (strcasecmp(item.text.c_str(), room.c_str()) == 0)
            for (const ROOKMACHINE& m : machines)
              s.machines += m.roomId == static_cast<std::int32_t>(item.data);
        s.available = availablePerMachine * s.machines;
        s.used = r.minutes;
        sums.push_back(s);
        continue;
      }
      for (USERATESUM& s : sums)
        if (strcasecmp(s.room.c_str(), room.c_str()) == 0) {
          s.used -= r.minutes;
          break;
        }
    }
  }
  m_statCond.kind = kRates;
  m_rates = std::move(sums);
  FillStatistics();
  return 0;
}

void CQueryManager::QueryMachineStates(int kind) {
  const std::vector<ROOKMACHINE> machines = m_lookups.machines ? m_lookups.machines() : std::vector<ROOKMACHINE>();
  const std::vector<QueryComboItem> rooms = m_lookups.rooms ? m_lookups.rooms() : std::vector<QueryComboItem>();
  QueryTable t;
  int sums[3] = {0, 0, 0};
  for (const QueryComboItem& room : rooms) {
    int counts[3] = {0, 0, 0};  // normal, under repair, damaged
    bool first = true;
    for (const ROOKMACHINE& m : machines) {
      if (m.roomId != static_cast<std::int32_t>(room.data))
        continue;
      const bool out = (m.flags & MACHINE_OUT_OF_USE) != 0;
      const bool damaged = out && (m.flags & MACHINE_DAMAGED) != 0;
      ++counts[!out ? 0 : damaged ? 2 : 1];
      if (kind == kStates && out) {
        t.rows.push_back({first ? room.text : "", GbkFieldToUtf8(m.name), damaged ? "已损坏" : "维修中",
                          GbkFieldToUtf8(m.description)});
        first = false;
      }
    }
    const int total = counts[0] + counts[1] + counts[2];
    if (kind == kStateSums && total > 0)
      t.rows.push_back({room.text, Num(counts[0]), Num(counts[1]), Num(counts[2]), ShareText(counts[0], total)});
    for (int i = 0; i < 3; ++i)
      sums[i] += counts[i];
  }
  if (kind == kStateSums)
    t.totals = {"合  计", Num(sums[0]), Num(sums[1]), Num(sums[2]), ShareText(sums[0], sums[0] + sums[1] + sums[2])};
  m_statCond.kind = kind;
  CopyToGbkField(m_statCond.title, kind == kStates ? "机器状态明细" : "机器状态统计");
  m_statCond.begin = m_statCond.end = 0;
  m_states = std::move(t);
  FillStatistics();
}

int CQueryManager::QueryCardStays(const std::string& sql) {
  QueryRows rows;
  const int rc = RunSqlRequest(kCardStayCode, sql, sizeof(CARDUSEDROW), &rows);
  if (rc != 0)
    return rc;
  // Without the machine-time right the stays paid by machine time are not
  // shown, and no machine time is.
  if (!GetFrameHost()->CheckRight(0, 1028, kMachineTimeRight)) {
    QueryRows kept;
    for (std::vector<BYTE>& bytes : rows) {
      CARDUSEDROW r = QueryRowOf<CARDUSEDROW>(bytes);
      if (r.fee == 0 && r.usedJS > 0)
        continue;
      r.usedJS = 0;
      std::memcpy(bytes.data(), &r, sizeof r);
      kept.push_back(std::move(bytes));
    }
    rows = std::move(kept);
  }
  m_statCond.kind = kCardStays;
  m_cardRows = std::move(rows);
  FillStatistics();
  return 0;
}

int CQueryManager::QueryCardSums(const std::string& sql, const std::string& totalsSql) {
  QueryRows rows;
  int rc = RunSqlRequest(kCardSumCode, sql, sizeof(CARDSTATROW), &rows);
  if (rc != 0)
    return rc;
  QueryRows totals;
  rc = RunSqlRequest(kCardSumCode, totalsSql, sizeof(CARDSTATROW), &totals);
  if (rc != 0) {
    // Zeros would look like real totals: the result is not shown.
    m_ui->Message(kTotalsMissingText);
    return rc;
  }
  CARDSTATROW sum = totals.empty() ? CARDSTATROW{} : QueryRowOf<CARDSTATROW>(totals.front());
  if (!GetFrameHost()->CheckRight(0, 1028, kMachineTimeRight)) {
    sum.usedJS = 0;
    for (std::vector<BYTE>& bytes : rows)
      std::memset(bytes.data() + offsetof(CARDSTATROW, usedJS), 0, 4);
  }
  m_statCond.kind = kCardSums;
  m_cardRows = std::move(rows);
  m_cardTotals = sum;
  FillStatistics();
  return 0;
}

QueryTable CQueryManager::CardTable() const {
  QueryTable t;
  if (m_statCond.kind == kCardStays) {
    std::int64_t fee = 0, js = 0, subsidy = 0;
    for (const std::vector<BYTE>& bytes : m_cardRows) {
      const CARDUSEDROW r = QueryRowOf<CARDUSEDROW>(bytes);
      auto at = [](const char* f, std::int32_t s) {
        const std::time_t t = s;
        std::tm tm{};
        char buf[32] = "";
        if (localtime_r(&t, &tm))
          std::strftime(buf, sizeof buf, f, &tm);
        return std::string(buf);
      };
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), at("%Y/%m/%d", r.cardInTime),
                        GbkFieldToUtf8(r.logonName), GbkFieldToUtf8(r.trueName), GbkFieldToUtf8(r.depName),
                        at("%H:%M", r.cardInTime), at("%H:%M", r.cardOutTime), QueryMoneyText(r.fee),
                        QueryMinutesText(r.usedJS), QueryMoneyText(r.usedSubsidy)});
      fee += r.fee, js += r.usedJS, subsidy += r.usedSubsidy;
    }
    t.totals = {"合计", "", "", "", "", "", "", QueryMoneyText(fee), QueryMinutesText(js), QueryMoneyText(subsidy)};
    return t;
  }
  for (const std::vector<BYTE>& bytes : m_cardRows) {
    const CARDSTATROW r = QueryRowOf<CARDSTATROW>(bytes);
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), GbkFieldToUtf8(r.roomName), Num(r.users),
                      Num(r.swipes), QueryMinutesText(r.minutes), QueryMoneyText(r.fee), QueryMinutesText(r.usedJS),
                      QueryMoneyText(r.usedSubsidy)});
  }
  const CARDSTATROW& s = m_cardTotals;
  t.totals = {"",
              "总  计",
              Num(s.users),
              Num(s.swipes),
              QueryMinutesText(s.minutes),
              QueryMoneyText(s.fee),
              QueryMinutesText(s.usedJS),
              QueryMoneyText(s.usedSubsidy)};
  t.printTotals = {"总  计",
                   "",
                   Num(s.users),
                   Num(s.swipes),
                   QueryMinutesText(s.minutes),
                   QueryMoneyText(s.fee),
                   QueryMinutesText(s.usedJS),
                   QueryMoneyText(s.usedSubsidy)};
  return t;
}

QueryTable CQueryManager::StatisticsTable() const {
  if (m_statCond.kind == kCardStays || m_statCond.kind == kCardSums)
    return CardTable();
  if (m_statCond.kind != kRates)
    return m_states;
  return RatesTable("%6.2f%%");
}

QueryTable CQueryManager::RatesTable(const char* rateFormat) const {
  QueryTable t;
  std::int64_t available = 0, used = 0, machines = 0;
  for (const USERATESUM& s : m_rates) {
    const std::int64_t u = s.used < 0 ? 0 : s.used;
    t.rows.push_back({s.room, Num(s.machines), QueryMinutesText(s.available), QueryMinutesText(u),
                      RateText(u, s.available, rateFormat)});
    available += s.available, used += u, machines += s.machines;
  }
  t.totals = {"合计", Num(machines), QueryMinutesText(available), QueryMinutesText(used),
              RateText(used, available, rateFormat)};
  return t;
}

void CQueryManager::FillStatistics() {
  const QueryTable t = StatisticsTable();
  switch (m_statCond.kind) {
    case kRates:
      DrawQueryTable(*m_ui, 36, 6, {}, t,
                     std::string(GbkFieldToUtf8(m_statCond.title)) +
                         " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " 时间范围 " +
                         QueryPeriodText(m_statCond.begin, m_statCond.end),
                     m_statCond);
      break;
    case kCardStays:
    case kCardSums:
      DrawQueryTable(*m_ui, m_statCond.kind == kCardStays ? 43 : 44, m_statCond.kind == kCardStays ? 11 : 9, {}, t,
                     std::string(GbkFieldToUtf8(m_statCond.title)) +
                         " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " 时间范围 " +
                         QueryPeriodText(m_statCond.begin, m_statCond.end),
                     m_statCond);
      break;
    case kStates:
      // No caption for the machine states.
      DrawQueryTable(*m_ui, 41, 5, {}, t, "", m_statCond);
      break;
    case kStateSums:
      DrawQueryTable(*m_ui, 42, 6, {}, t, "", m_statCond);
      break;
    case kSiteStats:
      FillSiteStats();
      break;
    default:
      break;
  }
}
