#pragma once
// The machine-use details and the web-visit log of the e-reading rooms
// (commands 35002, 35061, 35062, 35065): the condition dialog 1375 as a model,
// and the rows drawn from the site manager's collections (0x520002, 0x520005).
// The search text is handed to the site manager as a text field of its own
// record; no SQL is built from it.

#include "COMMON/codec/KelRecords.h"
#include "COMMON/codec/KelStruct.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QuerySiteCascade.h"
#include "console/queries/QueryTable.h"

#include <string>
#include <vector>

inline constexpr int IDC_Q_SEARCH = 1388;

inline constexpr int kSiteUsageDetails = 0;
inline constexpr int kSiteWebVisits = 24;
// The longest search text sent, in GBK bytes.
inline constexpr std::size_t kSiteSearchMax = 255;

inline constexpr char kSearchTooLongText[] = "查询条件太长，请减少查询条件。";

// The site manager's query argument: dates yyyymmdd, the search kind, the
// search text and the reading room's id.
struct SiteUsageArgs {
  int begin = 0, end = 0;
  int by = 0;
  std::string text;
  int siteId = 0;
};

// The call of the binding table for a query of the family `kind`.
SiteUsageCall SiteUsageCallOf(int kind, const SiteUsageArgs& args);

// Dialog 1375 "用户上机记录明细": the server, branch-server and reading-room
// combos (QuerySiteCascade.h) preset by `nodeValue`. In the web-visit log the
// server and reading-room combos are disabled.
class CQStaUserRec : public CQueryDialogModel {
 public:
  CQStaUserRec(QUERYCOND* cond, int kind, const QueryLookups& lookups, DWORD nodeValue);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;
  const SiteUsageArgs& Args() const { return m_args; }
  const CSiteCascade& Cascade() const { return m_cascade; }

 private:
  void LockInWebLog();

  int m_kind;
  CSiteCascade m_cascade;
  SiteUsageArgs m_args;
};

// The search kinds: "查询全部" 0, "根据网址" 5 (the web-visit log only),
// "根据证件号" 1, "根据姓名" 2, "根据机器编号" 3, "根据机器名" 6, "根据房间编号" 4.
QueryCombo SiteSearchKindCombo(int kind);

// Layout 12: row number, site, machine number, machine name, ID number, true
// name, begin, end, machine IP.
QueryTable SiteUsageDetailTable(const CKelSMap<int, STAUSERECORD>& records);
// Layout 101: row number, address, ID number, name, machine number, machine IP,
// room number, visit time, visited IP, visited port.
QueryTable WebVisitTable(const CKelSMap<int, VISITWEBREC>& records);
// The caption: title, " 记录数:%d ", "条件:", " 站点:%s ", " 条件:%s ", the period.
std::string SiteUsageCaption(const QUERYCOND& cond, std::size_t count);

// Reads a collection reply of the family `kind` (0 details, 24 web visits, 9
// the usage statistics) into `table`. FALSE (and the
// table as it was) when the bytes are not one whole collection.
BOOL ParseSiteUsageReply(int kind, const std::vector<BYTE>& bytes, QueryTable* table);

// "a.b.c.d" of a host-order address.
std::string SiteIpText(std::uint32_t ip);
