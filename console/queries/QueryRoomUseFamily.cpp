// The utilisation chart's commands: 35034 for the console's own site, 35064
// for the reading room of the current tree node.
#include "console/core/FrameHost.h"
#include "console/queries/QueryManager.h"
#include "console/queries/QueryRoomUse.h"

#include <ctime>

namespace {

int TodayOf(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm))
    return 0;
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace

BOOL CQueryManager::OnRoomUseCommand(UINT nID) {
  if (nID != 35034 && nID != 35064)
    return FALSE;
  int site = 0;
  TREENODEREC current{};
  if (nID == 35064 && m_ui->GetCurrentNode(&current))
    site = static_cast<int>(current.ItemData);
  if (site == 0)
    site = GetFrameHost()->GetCurrentSiteId();
  const int step = GetFrameHost()->ReadIniInt("COMMON", "ROOMUSESTEP", kRoomUseDefaultStep);
  CStatRoomUseModel model(m_lookups, site, step, TodayOf(CQueryDialogModel::Now()));
  model.Init();
  m_ui->RunRoomUseChart(model);
  return TRUE;
}
