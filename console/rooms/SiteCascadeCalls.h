#pragma once
// The site dialogs' cascade of server, branch server and e-reading room, as
// the query area asks it of the site manager through the binding table.

#include "console/core/SiteCalls.h"
#include "console/rooms/SiteManager.h"

// This server (`ownId`, its name when the site manager knows it) and every
// branch server but this one; the sites are loaded first when none are.
// FALSE without a list.
BOOL AnswerSiteServers(CSiteManager& sites, int ownId, SiteServerList* list);

// The sites of the call's kind that its server holds: this server's own list
// (loaded when empty), or what the branch server answers now. A server that
// cannot be reached gives its failure and no sites. FALSE without a call.
BOOL AnswerBranchSites(CSiteManager& sites, int ownId, SiteBranchCall* call);
