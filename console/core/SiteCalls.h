#pragma once
// What the queries and the site dialogs ask of the sites manager.

#include "console/core/ObjectNameList.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

// A site usage query: kind 0 the machine-use records (0x520002), 24 the web
// visits (0x520005), 9 the usage statistics (0x520003); dates yyyymmdd, the search kind and text, the reading
// room. Back: 0 and the records as one collection, or the failure and its text.
struct SiteUsageCall {
  int kind = 0;
  int begin = 0, end = 0, by = 0, siteId = 0;
  std::string text;
  int result = 0;
  std::string error;
  std::vector<BYTE> collection;
};

// A day's utilisation of an e-reading room (0x520004): the day yyyymmdd and
// the site. Back: 0 and the STAUTILISATION record packed, or the failure and its text.
struct SiteUtilisationCall {
  int day = 0, siteId = 0;
  int result = 0;
  std::string error;
  std::vector<BYTE> record;
};

// The server combo of the site dialogs (data = SiteServerList*): this server
// (its id and name) and the branch servers it knows, in id order.
struct SiteServerList {
  int ownId = 0;
  std::string ownName;
  std::vector<ObjectNameList::Entry> servers;
};

// The sites of one kind that a server holds (data = SiteBranchCall*): they are
// loaded from that server first (this server's own list for this server).
// `loadKind` travels with the request. Back: 0 and the sites, or the failure
// and its text (the sites loaded earlier stay listed).
struct SiteBranchCall {
  int serverId = 0;
  int loadKind = 0;
  int siteKind = 0;
  int result = 0;
  std::string error;
  std::vector<ObjectNameList::Entry> sites;
};
