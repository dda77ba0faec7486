// Personalized machine time: current holdings, their use, and the grants and
// deductions with their sums, each from a fixed condition record.
#include "console/queries/QueryManager.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryFtDialogs.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int kGrants = 41;
constexpr int kGrantSums = 42;
constexpr int kUses = 43;
constexpr int kUseSums = 44;
constexpr int kHoldings = 45;

template <class Dialog>
std::unique_ptr<CQueryFtModel> MakeFtDialog(QUERYCOND* cond, const QueryLookups& lookups) {
  return std::make_unique<Dialog>(cond, lookups);
}

struct FtQuery {
  UINT command;
  std::unique_ptr<CQueryFtModel> (*dialog)(QUERYCOND*, const QueryLookups&);
  int kind;
  const char* title;
  DWORD code;
  std::size_t rowSize;
};

const FtQuery kQueries[] = {
    {35056, MakeFtDialog<CQCurFT>, kHoldings, "当前个性化机时查询", 0x230009, sizeof(CURFTROW)},
    {35054, MakeFtDialog<CQPerFTDlg>, kUses, "个性化机时明细查询", 0x290015, sizeof(PERFTROW)},
    {35055, MakeFtDialog<CQFTStat>, kUseSums, "个性化机时统计查询", 0x290016, sizeof(FTSTATROW)},
    {35058, MakeFtDialog<CQueryFTDep>, kGrants, "加减个性化机时明细", 0x2A000B, sizeof(FTDEPROW)},
    {35059, MakeFtDialog<CQueryFTStat>, kGrantSums, "加减个性化机时合计", 0x2A000C, sizeof(FTSUMROW)},
};

template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

std::string DateText(int ymd) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return buf;
}

std::string Local(const char* format, std::int32_t seconds) {
  const std::time_t t = seconds;
  std::tm tm{};
  char buf[32] = "";
  if (localtime_r(&t, &tm))
    std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

// "%02d:%02d" of an amount's size.
std::string TwoDigits(std::int64_t minutes) {
  const std::int64_t a = std::llabs(minutes);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(a / 60), static_cast<long long>(a % 60));
  return buf;
}

std::string Part(const char* label, const std::string& v) {
  return v.empty() ? std::string() : label + v + " ";
}

}  // namespace

BOOL CQueryManager::OnFtCommand(UINT nID) {
  for (const FtQuery& q : kQueries) {
    if (q.command != nID)
      continue;
    const std::unique_ptr<CQueryFtModel> dlg = q.dialog(&m_ftCond, m_lookups);
    if (!RunConditionDialog(*dlg))
      return TRUE;
    CopyToGbkField(m_ftCond.title, q.title);
    QueryRows rows;
    const std::vector<BYTE>& rec = dlg->Record();
    if (RunRequest(q.code, rec.data(), static_cast<DWORD>(rec.size()), q.rowSize, &rows) == 0) {
      m_ftCond.kind = q.kind;
      m_ftRows = std::move(rows);
      FillFt();
    }
    return TRUE;
  }
  return FALSE;
}

QueryTable CQueryManager::FtTable() const {
  QueryTable t;
  std::map<std::int32_t, std::string> kinds;
  if (m_lookups.timeKinds)
    for (const QueryComboItem& k : m_lookups.timeKinds())
      kinds[static_cast<std::int32_t>(k.data)] = k.text;
  auto kindName = [&kinds](std::int32_t id) {
    auto it = kinds.find(id);
    return it == kinds.end() ? std::string() : it->second;
  };
  std::int64_t s[4] = {};
  for (const std::vector<BYTE>& bytes : m_ftRows) {
    const std::string n = Num(static_cast<long long>(t.rows.size() + 1));
    switch (m_ftCond.kind) {
      case kHoldings: {
        const CURFTROW r = QueryRowOf<CURFTROW>(bytes);
        t.rows.push_back({n, Field(r.logonName), Field(r.trueName), kindName(r.kindId),
                          QueryMinutesPaddedText(r.minutes), DateText(r.expiry), "", ""});
        s[0] += r.minutes;
        break;
      }
      case kUses: {
        const PERFTROW r = QueryRowOf<PERFTROW>(bytes);
        t.rows.push_back({n, Field(r.logonName), Field(r.trueName), Field(r.roomName), Field(r.machineName),
                          Local("%Y-%m-%d", r.beginTime), Local("%H:%M", r.beginTime), Local("%H:%M", r.endTime),
                          QueryMinutesPaddedText(r.minutes), kindName(r.kindId)});
        s[0] += r.minutes;
        break;
      }
      case kUseSums: {
        const FTSTATROW r = QueryRowOf<FTSTATROW>(bytes);
        t.rows.push_back({n, Field(r.kindName), QueryMinutesPaddedText(r.minutes)});
        s[0] += r.minutes;
        break;
      }
      case kGrants: {
        const FTDEPROW r = QueryRowOf<FTDEPROW>(bytes);
        t.rows.push_back({n, Field(r.logonName), Field(r.trueName), Field(r.className), QueryStampText(r.opTime),
                          QueryMinutesText(r.minutes), Field(r.kindName), DateText(r.expiry), Field(r.adminName)});
        s[0] += r.minutes;
        break;
      }
      case kGrantSums: {
        const FTSUMROW r = QueryRowOf<FTSUMROW>(bytes);
        t.rows.push_back(
            {n, Field(r.name), TwoDigits(r.granted), TwoDigits(r.deducted), TwoDigits(r.reward), TwoDigits(r.cleared)});
        s[0] += std::llabs(r.granted), s[1] += std::llabs(r.deducted), s[2] += std::llabs(r.reward),
            s[3] += std::llabs(r.cleared);
        break;
      }
      default:
        break;
    }
  }
  switch (m_ftCond.kind) {
    case kHoldings:
      t.totals = {"总  计", "", "", "", QueryMinutesPaddedText(s[0])};
      break;
    case kUses:
      t.totals = {"合计", "", "", "", "", "", "", "", QueryMinutesPaddedText(s[0])};
      break;
    case kUseSums:
      t.totals = {"合计", "", QueryMinutesPaddedText(s[0])};
      break;
    case kGrants:
      t.totals = {"合计", "", "", "", "", QueryMinutesText(s[0])};
      break;
    case kGrantSums:
      t.totals = {
          "合计", "", QueryMinutesText(s[0]), QueryMinutesText(s[1]), QueryMinutesText(s[2]), QueryMinutesText(s[3])};
      break;
    default:
      break;
  }
  return t;
}

void CQueryManager::FillFt() {
  const QueryTable t = FtTable();
  const std::string t1 = Field(m_ftCond.text1);
  const std::string t2 = Field(m_ftCond.text2);
  const std::string period = QueryPeriodText(m_ftCond.begin, m_ftCond.end);
  std::string caption = Field(m_ftCond.title) + " 记录数:" + Num(static_cast<long long>(t.rows.size())) + " ";
  switch (m_ftCond.kind) {
    case kHoldings:
      DrawQueryTable(*m_ui, 84, 11, {}, t, caption + Part("用户名:", t1) + Part("机时类别:", t2), m_ftCond);
      break;
    case kUses:
      DrawQueryTable(*m_ui, 82, 11, {}, t, caption + Part("机时类别:", t1) + period, m_ftCond);
      break;
    case kUseSums:
      DrawQueryTable(*m_ui, 83, 4, {}, t, caption + "条件 " + (t1.empty() ? "" : t1 + " ") + period, m_ftCond);
      break;
    case kGrants: {
      // The category the rows carry when one was chosen.
      std::string kind = "全部机时类别";
      if (m_ftCond.selector != 0 && !m_ftRows.empty())
        kind = Field(QueryRowOf<FTDEPROW>(m_ftRows.front()).kindName);
      DrawQueryTable(*m_ui, 80, 10, {}, t,
                     caption + "条件:" + kind + (t1.empty() ? "" : " 用户名:" + t1 + " ") +
                         (t2.empty() ? "" : " 管理员:" + t2 + " ") + period,
                     m_ftCond);
      break;
    }
    case kGrantSums:
      DrawQueryTable(*m_ui, 81, 7, {}, t, caption + "条件:" + t1 + " " + " " + t2 + " " + period, m_ftCond);
      break;
    default:
      break;
  }
}
