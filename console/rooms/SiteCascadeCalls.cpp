#include "console/rooms/SiteCascadeCalls.h"

namespace {

void AddEntries(const CSiteManager& sites, const std::vector<int>& ids, int except,
                std::vector<ObjectNameList::Entry>* out) {
  for (int id : ids)
    if (id != except)
      out->push_back({id, sites.GetSiteName(id)});
}

}  // namespace

BOOL AnswerSiteServers(CSiteManager& sites, int ownId, SiteServerList* list) {
  if (!list)
    return FALSE;
  if (sites.Sites().empty())
    sites.LoadSites();
  list->ownId = ownId;
  list->ownName = sites.GetSiteName(ownId);
  list->servers.clear();
  AddEntries(sites, sites.SiteIds(1), ownId, &list->servers);
  return TRUE;
}

BOOL AnswerBranchSites(CSiteManager& sites, int ownId, SiteBranchCall* call) {
  if (!call)
    return FALSE;
  call->sites.clear();
  call->error.clear();
  int origin = call->serverId;
  if (call->serverId == ownId) {
    origin = CSiteManager::kOwnSiteList;
    call->result = sites.Sites().empty() ? sites.LoadSites() : 0;
  } else {
    call->result = sites.LoadBranchSites(call->serverId, call->loadKind);
  }
  if (call->result != 0) {
    call->error = sites.LastError();
    return TRUE;
  }
  AddEntries(sites, sites.SitesFrom(origin, call->siteKind), ownId, &call->sites);
  return TRUE;
}
