#pragma once
// The site usage queries that the query area asks of the site manager through
// the binding table: the manager's collection of the call's kind packed again
// as one collection (which the query area checks like any reply), or the
// failure and its text.

#include "console/core/SiteCalls.h"
#include "console/rooms/SiteManager.h"

// Kind 0 the machine-use records, 24 the web visits, 9 the usage statistics.
// FALSE without a call.
BOOL AnswerSiteUsageCall(CSiteManager& site, SiteUsageCall* call);
