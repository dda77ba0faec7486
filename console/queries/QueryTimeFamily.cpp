// The machine-time family of the query manager: details, statistics by
// college and room, and the sums by college or course class over every room.
#include "console/queries/QueryManager.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QueryTimeDialogs.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The request code is chosen together with the row size in QueryMachineTime: details go with
// JSDETAILROW, both kinds of sums with JSSUMROW.
constexpr DWORD kDetailCode = 0x290401;
constexpr DWORD kSumCode = 0x290402;
constexpr int kDetails = 21;
constexpr int kStatistics = 22;
constexpr int kGrouped = 23;
constexpr int kLessonMinutes = 45;

// Deduces the array size, so the conversion is bounded by the field itself and not by a length
// typed at the call.
template <std::size_t N>
std::string Field(const char (&f)[N]) {
  return GbkFieldToUtf8(f, N);
}

std::string Num(long long v) {
  return std::to_string(v);
}

// Takes minutes counted from midnight: 485 gives 485 / 60 = 8 and 485 % 60 = 5, shown as "08:05".
std::string ClockOfMinute(int minute) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2d:%.2d", minute / 60, minute % 60);
  return buf;
}

// Splits a date packed as yyyymmdd: 20240305 gives 2024, then 2403 % 100... = 3 and 5, shown as
// "2024-03-05".
std::string DateText(int ymd) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d-%.2d-%.2d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return buf;
}

const char* KindText(int jsType) {
  return jsType != 0 ? "课外机时" : "课内机时";
}

// Standard lessons of 45 minutes, a started one counted whole.
std::int64_t Lessons(std::int64_t minutes) {
  // Adding 44 before the division rounds up: 45 minutes give 89 / 45 = 1, 46 give 90 / 45 = 2.
  // Zero and negative minutes count as no lesson.
  return minutes <= 0 ? 0 : (minutes + kLessonMinutes - 1) / kLessonMinutes;
}

// Minutes split by lesson type. MachineTimeTable uses it twice: first per name and room, then per
// name with the room left empty.
struct GroupSum {
  std::string name;
  std::string room;
  std::int64_t inClass = 0;
  std::int64_t outOfClass = 0;
};

}  // namespace

// TRUE means the command belongs to this family, even if the dialog was cancelled or the query
// failed; FALSE leaves the id to other handlers.
BOOL CQueryManager::OnTimeCommand(UINT nID) {
  std::unique_ptr<CQueryDialogModel> dlg;
  int kind = 0;
  const char* title = nullptr;
  switch (nID) {
    case 35039:
      dlg = std::make_unique<CQPerJSDlg>(&m_jsCond);
      kind = kDetails, title = "机时明细查询";
      break;
    case 35041:
      dlg = std::make_unique<CQGetDepSum>(&m_jsCond, m_lookups);
      kind = kStatistics, title = "机时统计查询";
      break;
    // Same dialog and same SQL as 35041; only the kind differs, and it makes MachineTimeTable fold
    // the rooms of a department into one row.
    case 35040:
      dlg = std::make_unique<CQGetDepSum>(&m_jsCond, m_lookups);
      kind = kGrouped, title = "部门机时统计查询";
      break;
    case 35050:
      dlg = std::make_unique<CQueryJSByLogic>(&m_jsCond, m_lookups);
      kind = kGrouped, title = "课程班机时统计查询";
      break;
    case 35042:
    case 35044:
    case 35053:
    case 35057:
    case 35060:
      // Prints what the list holds now; no dialog is shown and no query is sent.
      m_ui->PrintList();
      return TRUE;
    default:
      return FALSE;
  }
  if (!RunConditionDialog(*dlg))
    return TRUE;
  // The title has to be in the condition before the query runs, because FillMachineTime builds the
  // caption from it and passes the record on to the list.
  CopyToGbkField(m_jsCond.title, title);
  QueryMachineTime(kind, dlg->Sql());
  return TRUE;
}

// A nonzero code from the request is returned at once, and the rows and kind of the previous
// result stay in place.
int CQueryManager::QueryMachineTime(int kind, const std::string& sql) {
  const bool details = kind == kDetails;
  QueryRows rows;
  const int rc =
      RunSqlRequest(details ? kDetailCode : kSumCode, sql, details ? sizeof(JSDETAILROW) : sizeof(JSSUMROW), &rows);
  if (rc != 0)
    return rc;
  // Must be set before FillMachineTime, which picks both the table shape and the list layout by
  // this kind.
  m_jsCond.kind = kind;
  (details ? m_jsDetails : m_jsSums) = std::move(rows);
  FillMachineTime();
  return 0;
}

// Builds the cells from the stored rows and the condition alone, without changing either, so it
// can be called again without a new query.
QueryTable CQueryManager::MachineTimeTable() const {
  QueryTable t;
  std::int64_t sum = 0;
  if (m_jsCond.kind == kDetails) {
    for (const std::vector<BYTE>& bytes : m_jsDetails) {
      const JSDETAILROW r = QueryRowOf<JSDETAILROW>(bytes);
      // The row number is computed before the row is appended, so the first row gets 1.
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.logonName), Field(r.trueName),
                        Field(r.roomName), DateText(r.useDate), ClockOfMinute(r.beginTime), ClockOfMinute(r.endTime),
                        QueryMinutesPaddedText(r.useJS), KindText(r.jsType)});
      sum += r.useJS;
    }
    // The blanks push the sum to the eighth cell, under the minutes of the data rows. A new column
    // before it needs another blank here.
    t.totals = {"合计", "", "", "", "", "", "", QueryMinutesPaddedText(sum)};
    return t;
  }
  if (m_jsCond.kind == kStatistics) {
    for (const std::vector<BYTE>& bytes : m_jsSums) {
      const JSSUMROW r = QueryRowOf<JSSUMROW>(bytes);
      t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), Field(r.name), KindText(r.jsType),
                        QueryMinutesPaddedText(r.sumJS), Field(r.roomName)});
      sum += r.sumJS;
    }
    t.totals = {"合计", "", "", QueryMinutesPaddedText(sum)};
    return t;
  }
  // One entry per name and room, then one row per name over all its rooms.
  std::vector<GroupSum> entries;
  // The server sends a row per lesson type, so in-class and out-of-class minutes of one name and
  // room are merged here into one entry.
  for (const std::vector<BYTE>& bytes : m_jsSums) {
    const JSSUMROW r = QueryRowOf<JSSUMROW>(bytes);
    const std::string name = Field(r.name);
    const std::string room = Field(r.roomName);
    GroupSum* e = nullptr;
    for (GroupSum& g : entries)
      if (g.name == name && g.room == room)
        e = &g;
    // The pointer is used only until the end of this pass; a later push_back may move the vector's
    // elements.
    if (!e) {
      entries.push_back({name, room});
      e = &entries.back();
    }
    (r.jsType == 0 ? e->inClass : e->outOfClass) += r.sumJS;
  }
  // Second pass over the entries: a name with 30 minutes in one room and 50 in another makes two
  // entries but a single row of 80. Names keep the order of their first appearance.
  std::vector<GroupSum> names;
  for (const GroupSum& e : entries) {
    GroupSum* n = nullptr;
    for (GroupSum& g : names)
      if (g.name == e.name)
        n = &g;
    if (!n) {
      names.push_back({e.name, ""});
      n = &names.back();
    }
    n->inClass += e.inClass, n->outOfClass += e.outOfClass;
  }
  // The row covers several rooms at once, so its room cell shows the room text of the condition
  // and not a name from the data.
  const std::string room = Field(m_jsCond.text2);
  std::int64_t in = 0, out = 0;
  for (const GroupSum& n : names) {
    const std::int64_t total = n.inClass + n.outOfClass;
    t.rows.push_back({Num(static_cast<long long>(t.rows.size() + 1)), n.name, room, QueryMinutesPaddedText(n.inClass),
                      QueryMinutesPaddedText(n.outOfClass), QueryMinutesPaddedText(total), Num(Lessons(total))});
    in += n.inClass, out += n.outOfClass;
  }
  // The lesson total is rounded once, over all minutes. Two names with 46 minutes each show 2
  // lessons apiece, while the total is 92 minutes, (92 + 44) / 45 = 3.
  t.totals = {"总计",
              "",
              "",
              QueryMinutesPaddedText(in),
              QueryMinutesPaddedText(out),
              QueryMinutesPaddedText(in + out),
              Num(Lessons(in + out))};
  // The caption counts the (name, room) entries.
  t.entries = entries.size();
  return t;
}

void CQueryManager::FillMachineTime() {
  const QueryTable t = MachineTimeTable();
  const std::string t1 = Field(m_jsCond.text1);
  const std::string t2 = Field(m_jsCond.text2);
  const std::string period = QueryPeriodText(m_jsCond.begin, m_jsCond.end);
  std::string caption = Field(m_jsCond.title) + " 记录数:";
  switch (m_jsCond.kind) {
    case kDetails:
      caption += Num(static_cast<long long>(t.rows.size())) + " " + (t1.empty() ? "" : "用户名:" + t1 + " ") + period;
      // The column count is the nine cells of a detail row plus the hidden column 0. The other two
      // kinds follow the same sum: 5 + 1 = 6 and 7 + 1 = 8.
      DrawQueryTable(*m_ui, 55, 10, {}, t, caption, m_jsCond);
      break;
    case kStatistics:
      caption += Num(static_cast<long long>(t.rows.size())) + " 条件 " + (t1.empty() ? "" : t1 + " ") + period;
      DrawQueryTable(*m_ui, 56, 6, {}, t, caption, m_jsCond);
      break;
    case kGrouped:
      // Counts the name and room entries, which can be more than the rows drawn. The room text is
      // added here but not for the statistics, whose rows name their own room.
      caption += Num(static_cast<long long>(t.entries)) + " 条件 " + (t1.empty() ? "" : t1 + " ") +
                 (t2.empty() ? "" : t2 + " ") + period;
      DrawQueryTable(*m_ui, 57, 8, {}, t, caption, m_jsCond);
      break;
    default:
      break;
  }
}
