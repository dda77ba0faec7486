/*
 * Fills three dependent combos, each from the selection in the one before. Open runs ServerStep
 * and then BranchStep, and Changed repeats the steps below the combo that changed; the order
 * matters because BranchStep reads the combo ServerStep has just stored. Both steps fetch through
 * Load, which leaves its error text in m_failure for NoRoomText.
 */
#include "console/queries/QuerySiteCascade.h"

#include "console/queries/QueryRunner.h"

#include <utility>

namespace {

// The sites after any first entries; the one whose id is `preset` selected and
// the combo disabled, else the first entry selected.
void AddSites(QueryCombo* combo, const std::vector<ObjectNameList::Entry>& sites, DWORD preset) {
  // Entries already present are left out of the preset search, so a match on the leading server
  // entry neither selects by preset nor locks the combo.
  const std::size_t first = combo->items.size();
  for (const ObjectNameList::Entry& s : sites)
    combo->items.push_back({s.name, static_cast<DWORD>(s.id)});
  combo->enabled = true;
  combo->sel = combo->items.empty() ? -1 : 0;
  for (std::size_t i = first; i < combo->items.size(); ++i)
    if (preset != 0 && combo->items[i].data == preset) {
      combo->sel = static_cast<int>(i);
      combo->enabled = false;
      break;
    }
}

QueryCombo Labelled(const char* label) {
  QueryCombo c;
  c.label = label;
  return c;
}

}  // namespace

QueryCombo SiteServerCombo(const SiteServerList& list, DWORD preset) {
  QueryCombo c = Labelled("服务器:");
  c.items.push_back(
      {list.ownName.empty() ? std::string(kOwnServerText) : list.ownName, static_cast<DWORD>(list.ownId)});
  for (const ObjectNameList::Entry& s : list.servers)
    if (s.id != list.ownId)
      c.items.push_back({s.name, static_cast<DWORD>(s.id)});
  c.sel = 0;
  auto find = [&c](DWORD id) {
    for (std::size_t i = 0; i < c.items.size(); ++i)
      if (c.items[i].data == id)
        return static_cast<int>(i);
    return -1;
  };
  // Preset 102 takes entry 102 if listed, otherwise entry 102 / 100 = 1, otherwise index 0, which
  // is this server.
  const int exact = find(preset);
  const int block = find(preset / 100);
  c.sel = exact >= 0 ? exact : block >= 0 ? block : 0;
  return c;
}

CSiteCascade::CSiteCascade(QueryLookups lookups, DWORD nodeValue) : m_lookups(std::move(lookups)), m_node(nodeValue) {}

void CSiteCascade::Open(std::map<int, QueryCombo>& combos) {
  SiteServerList list;
  if (m_lookups.siteServers)
    m_lookups.siteServers(&list);
  combos[IDC_Q_SERVER] = SiteServerCombo(list, m_node / 1000);
  ServerStep(combos);
  BranchStep(combos);
}

bool CSiteCascade::Changed(int id, std::map<int, QueryCombo>& combos) {
  if (id == IDC_Q_SERVER) {
    ServerStep(combos);
    BranchStep(combos);
    return true;
  }
  if (id == IDC_Q_BRANCH) {
    // Forgetting the last server makes BranchStep load again even when that same server failed a
    // moment ago.
    m_lastServer = -1;  // a branch server chosen by hand is asked again
    BranchStep(combos);
    return true;
  }
  return false;
}

// Writes to sites only on success, so after a failure the caller's list stays empty and its combo
// gets no sites. The counter rises for each attempt, even when no lookup is set.
bool CSiteCascade::Load(int serverId, int loadKind, int siteKind, std::vector<ObjectNameList::Entry>* sites) {
  SiteBranchCall call;
  call.serverId = serverId;
  call.loadKind = loadKind;
  call.siteKind = siteKind;
  ++m_loads;
  if (!m_lookups.branchSites || !m_lookups.branchSites(&call)) {
    m_failure = kQueryNotBuiltText;
    return false;
  }
  if (call.result != 0) {
    m_failure = call.error.empty() ? std::string(kQueryFailedText) : call.error;
    return false;
  }
  *sites = std::move(call.sites);
  return true;
}

void CSiteCascade::ServerStep(std::map<int, QueryCombo>& combos) {
  QueryCombo branches = Labelled("分服务器:");
  const QueryComboItem* server = combos[IDC_Q_SERVER].Selected();
  m_lastServer = -1;
  if (server) {
    const int id = static_cast<int>(server->data);
    branches.items.push_back(*server);
    std::vector<ObjectNameList::Entry> sites;
    m_failure.clear();
    m_lastServer = id;
    m_lastServerFailed = !Load(id, kServerLoadKind, kBranchServerKind, &sites);
    // Kept apart because BranchStep clears m_failure before it decides whether to ask the same
    // server again.
    m_lastServerError = m_failure;
    std::vector<ObjectNameList::Entry> others;
    // The server already stands first in its own list, so its id is dropped here to avoid a
    // duplicate.
    for (ObjectNameList::Entry& s : sites)
      if (s.id != id)
        others.push_back(std::move(s));
    // Node value 102005 gives 102005 / 1000 = 102: a branch server with that id is selected and
    // locked. BranchStep compares the full 102005 with the rooms.
    AddSites(&branches, others, m_node / 1000);
  }
  combos[IDC_Q_BRANCH] = std::move(branches);
}

void CSiteCascade::BranchStep(std::map<int, QueryCombo>& combos) {
  QueryCombo rooms = Labelled("电子阅览室:");
  const QueryComboItem* branch = combos[IDC_Q_BRANCH].Selected();
  m_failure.clear();
  if (branch) {
    const int id = static_cast<int>(branch->data);
    std::vector<ObjectNameList::Entry> sites;
    // A server that has just failed to answer is not asked again at once.
    if (id == m_lastServer && m_lastServerFailed)
      m_failure = m_lastServerError;
    else
      Load(id, kBranchLoadKind, kReadingRoomKind, &sites);
    AddSites(&rooms, sites, m_node);
  }
  combos[IDC_Q_READROOM] = std::move(rooms);
}

const QueryComboItem* CSiteCascade::Room(const std::map<int, QueryCombo>& combos) {
  auto it = combos.find(IDC_Q_READROOM);
  const QueryComboItem* room = it == combos.end() ? nullptr : it->second.Selected();
  // An entry with an empty text counts as no choice, like a missing combo or selection.
  return room && !room->text.empty() ? room : nullptr;
}

std::string CSiteCascade::NoRoomText() const {
  return m_failure.empty() ? std::string(kNoReadingRoomText) : m_failure + "\n" + kNoReadingRoomText;
}
