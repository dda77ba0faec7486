#pragma once
// The site dialogs' cascade over a table of sites that a test sets: this
// server, its branch servers and the reading rooms, each with the server that
// holds it. A server in `offline` does not answer.

#include "console/queries/QueryDialogs.h"
#include "console/queries/QuerySiteCascade.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// The texts of a combo's entries.
inline std::vector<std::string> ComboTexts(const QueryCombo& c) {
  std::vector<std::string> out;
  for (const QueryComboItem& i : c.items)
    out.push_back(i.text);
  return out;
}

struct FakeSite {
  int id = 0;
  std::string name;
  int kind = 0;
  int server = 0;
};

struct FakeSites {
  int ownId = 0;
  std::string ownName;
  std::vector<FakeSite> sites;
  std::set<int> offline;
  std::vector<SiteBranchCall> calls;  // as asked
};

inline std::shared_ptr<FakeSites> UseFakeSites(QueryLookups& l, FakeSites table) {
  auto s = std::make_shared<FakeSites>(std::move(table));
  l.siteServers = [s](SiteServerList* q) {
    q->ownId = s->ownId;
    q->ownName = s->ownName;
    for (const FakeSite& f : s->sites)
      if (f.kind == kBranchServerKind && f.server == s->ownId)
        q->servers.push_back({f.id, f.name});
    return TRUE;
  };
  l.branchSites = [s](SiteBranchCall* q) {
    s->calls.push_back(*q);
    if (s->offline.count(q->serverId)) {
      q->result = -3;
      q->error = "无法连接IP为127.0.0.3的支服务器";
      return TRUE;
    }
    for (const FakeSite& f : s->sites)
      if (f.server == q->serverId && f.kind == q->siteKind)
        q->sites.push_back({f.id, f.name});
    q->result = 0;
    return TRUE;
  };
  return s;
}

// Reading rooms of this server (id 0) only.
inline std::shared_ptr<FakeSites> UseFlatRooms(QueryLookups& l, const std::vector<QueryComboItem>& rooms) {
  FakeSites t;
  t.ownName = "本站";
  for (const QueryComboItem& r : rooms)
    t.sites.push_back({static_cast<int>(r.data), r.text, kReadingRoomKind, 0});
  return UseFakeSites(l, std::move(t));
}
