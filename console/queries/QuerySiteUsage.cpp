#include "console/queries/QuerySiteUsage.h"

#include "console/queries/QueryFormat.h"
#include "console/queries/QuerySiteStats.h"
#include "platform/win/CodePage.h"

#include <cstdio>

namespace {

std::string Num(LONG v) {
  return std::to_string(v);
}

std::string Stamp(const KelField& f) {
  return QueryStampText(static_cast<std::int32_t>(f.Value()));
}

std::string Ip(const KelField& f) {
  return SiteIpText(static_cast<std::uint32_t>(f.Value()));
}

template <class T, class Row>
QueryTable TableOf(const CKelSMap<int, T>& records, Row row) {
  QueryTable table;
  std::size_t n = 0;
  for (const auto& [key, rec] : records)
    table.rows.push_back(row(++n, rec));
  table.entries = table.rows.size();
  return table;
}

template <class T>
BOOL Parse(const std::vector<BYTE>& bytes, QueryTable* table, QueryTable (*draw)(const CKelSMap<int, T>&)) {
  CKelSMap<int, T> records;
  const DWORD used = records.Unpack(bytes.data(), static_cast<DWORD>(bytes.size()));
  if (used == 0 || used != bytes.size())
    return FALSE;
  *table = draw(records);
  return TRUE;
}

}  // namespace

std::string SiteIpText(std::uint32_t ip) {
  char dotted[20];
  std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
  return dotted;
}

SiteUsageCall SiteUsageCallOf(int kind, const SiteUsageArgs& args) {
  SiteUsageCall call;
  call.kind = kind;
  call.begin = args.begin;
  call.end = args.end;
  call.by = args.by;
  call.text = args.text;
  call.siteId = args.siteId;
  return call;
}

QueryCombo SiteSearchKindCombo(int kind) {
  QueryCombo c;
  c.label = "查询类别:";
  c.items.push_back({"查询全部", 0});
  if (kind == kSiteWebVisits)
    c.items.push_back({"根据网址", 5});
  c.items.push_back({"根据证件号", 1});
  c.items.push_back({"根据姓名", 2});
  c.items.push_back({"根据机器编号", 3});
  c.items.push_back({"根据机器名", 6});
  c.items.push_back({"根据房间编号", 4});
  c.sel = 0;
  return c;
}

CQStaUserRec::CQStaUserRec(QUERYCOND* cond, int kind, const QueryLookups& lookups, DWORD nodeValue)
    : CQueryDialogModel(1375, kind == kSiteUsageDetails ? "上机记录明细" : "上网日志记录", cond),
      m_kind(kind),
      m_cascade(lookups, nodeValue) {
  m_cascade.Open(combos);
  LockInWebLog();
  combos[IDC_Q_KIND] = SiteSearchKindCombo(kind);
  edits[IDC_Q_SEARCH] = "";
  PresetPeriod();
}

void CQStaUserRec::LockInWebLog() {
  if (m_kind == kSiteUsageDetails)
    return;
  combos[IDC_Q_SERVER].enabled = false;
  combos[IDC_Q_READROOM].enabled = false;
}

void CQStaUserRec::OnComboChanged(int id) {
  if (m_cascade.Changed(id, combos))
    LockInWebLog();
}

BOOL CQStaUserRec::OnOK() {
  if (!PeriodOk(kPeriodMustText))
    return FALSE;
  const QueryComboItem* room = CSiteCascade::Room(combos);
  if (!room) {
    message = m_cascade.NoRoomText();
    return FALSE;
  }
  const std::string& search = edits[IDC_Q_SEARCH];
  if (GbkLength(search) > kSiteSearchMax) {
    message = kSearchTooLongText;
    return FALSE;
  }
  const QueryComboItem* by = combos[IDC_Q_KIND].Selected();
  m_args.siteId = static_cast<int>(room->data);
  m_args.by = by ? static_cast<int>(by->data) : 0;
  m_args.text = search;
  m_args.begin = QueryYmdOf(times[IDC_Q_BEGIN]);
  m_args.end = QueryYmdOf(times[IDC_Q_END]);
  m_cond->kind = m_kind;
  CopyToGbkField(m_cond->title, m_kind == kSiteUsageDetails ? "上机记录查询明细" : "上网记录查询明细");
  CopyToGbkField(m_cond->text1, room->text);
  CopyToGbkField(m_cond->text2, search);
  StorePeriod();
  return TRUE;
}

QueryTable SiteUsageDetailTable(const CKelSMap<int, STAUSERECORD>& records) {
  return TableOf(records, [](std::size_t n, const CKelStruct<STAUSERECORD>& r) {
    return std::vector<std::string>{std::to_string(n), Num(r[1].Value()), Num(r[9].Value()),
                                    r[15].TextUtf8(),  r[2].TextUtf8(),   r[3].TextUtf8(),
                                    Stamp(r[12]),      Stamp(r[13]),      Ip(r[8])};
  });
}

QueryTable WebVisitTable(const CKelSMap<int, VISITWEBREC>& records) {
  return TableOf(records, [](std::size_t n, const CKelStruct<VISITWEBREC>& r) {
    return std::vector<std::string>{std::to_string(n), r[4].TextUtf8(),   r[2].TextUtf8(),   r[3].TextUtf8(),
                                    Num(r[6].Value()), Ip(r[5]),          Num(r[7].Value()), Stamp(r[9]),
                                    Ip(r[10]),         Num(r[11].Value())};
  });
}

std::string SiteUsageCaption(const QUERYCOND& cond, std::size_t count) {
  std::string s = GbkFieldToUtf8(cond.title, sizeof cond.title) + " 记录数:" + std::to_string(count) + " 条件:";
  const std::string site = GbkFieldToUtf8(cond.text1, sizeof cond.text1);
  const std::string text = GbkFieldToUtf8(cond.text2, sizeof cond.text2);
  if (!site.empty())
    s += " 站点:" + site + " ";
  if (!text.empty())
    s += " 条件:" + text + " ";
  return s + QueryPeriodText(cond.begin, cond.end);
}

BOOL ParseSiteUsageReply(int kind, const std::vector<BYTE>& bytes, QueryTable* table) {
  if (kind == kSiteWebVisits)
    return Parse<VISITWEBREC>(bytes, table, &WebVisitTable);
  if (kind == kSiteStats)
    return Parse<STAUSESTAT>(bytes, table, &SiteStatsTable);
  return Parse<STAUSERECORD>(bytes, table, &SiteUsageDetailTable);
}
