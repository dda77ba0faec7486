#include "console/rooms/SiteUsageCalls.h"

BOOL AnswerSiteUsageCall(CSiteManager& site, SiteUsageCall* call) {
  if (!call)
    return FALSE;
  const CSiteManager::UsageQuery q{call->begin, call->end, call->by, call->text, call->siteId};
  call->collection.clear();
  call->error.clear();
  switch (call->kind) {
    case 24:
      call->result = site.QueryWebVisits(q);
      if (call->result == 0)
        site.WebVisits().PackNew(call->collection);
      break;
    case 9:
      call->result = site.QueryUsageStats(q);
      if (call->result == 0)
        site.UsageStats().PackNew(call->collection);
      break;
    default:
      call->result = site.QueryUsageRecords(q);
      if (call->result == 0)
        site.UsageRecords().PackNew(call->collection);
      break;
  }
  if (call->result != 0)
    call->error = site.LastError();
  return TRUE;
}
