// The usage statistics of an e-reading room, a machine-statistics query whose
// rows come from the site manager (0x520003).
#include "console/queries/QueryManager.h"

#include "console/core/FrameHost.h"
#include "console/queries/QuerySiteStats.h"
#include "platform/win/CodePage.h"

DWORD CQueryManager::SiteNodeValue(bool fromTreeNode) {
  DWORD node = 0;
  TREENODEREC current{};
  if (fromTreeNode && m_ui->GetCurrentNode(&current))
    node = current.ItemData;
  if (node == 0)
    node = static_cast<DWORD>(GetFrameHost()->GetCurrentSiteId());
  return node;
}

BOOL CQueryManager::OnSiteStatsCommand(UINT nID) {
  if (nID != 35027 && nID != 35063)
    return FALSE;
  // The dialog fills a copy: a refused or failed query leaves the record of
  // the result on screen as it was.
  QUERYCOND cond = m_statCond;
  CQUserStatDlg dlg(&cond, m_lookups, SiteNodeValue(nID == 35063));
  if (!RunConditionDialog(dlg))
    return TRUE;
  cond.kind = kSiteStats;
  CopyToGbkField(cond.title, "上机统计");
  QuerySiteStats(cond, dlg.Args());
  return TRUE;
}

int CQueryManager::QuerySiteStats(const QUERYCOND& cond, const SiteUsageArgs& args) {
  SiteUsageCall call = SiteUsageCallOf(kSiteStats, args);
  if (!m_lookups.siteUsageStats || !m_lookups.siteUsageStats(&call)) {
    m_ui->Message(kQueryNotBuiltText);
    return -1;
  }
  if (call.result != 0) {
    m_ui->Message(call.error.empty() ? std::string(kQueryFailedText) : call.error);
    return call.result;
  }
  QueryTable table;
  if (!ParseSiteUsageReply(kSiteStats, call.collection, &table)) {
    m_ui->Message(kBadReplyText);
    return -1;
  }
  m_statCond = cond;
  m_siteStats = std::move(table);
  FillSiteStats();
  return 0;
}

void CQueryManager::FillSiteStats() {
  DrawQueryTable(*m_ui, 13, 5, {}, m_siteStats, SiteStatsCaption(m_statCond, m_siteStats.rows.size()), m_statCond);
}
