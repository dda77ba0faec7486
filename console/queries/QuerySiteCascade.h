#pragma once
// The server / branch-server / e-reading-room combos of the site dialogs
// (1375, 392, 414): 1385 "服务器:" lists this server first, then the branch
// servers the site manager knows; 1387 "分服务器:" the chosen server itself,
// then its branch servers; 1386 "电子阅览室:" the reading rooms of the chosen
// branch server. Each change asks the site manager for the sites of the newly
// chosen server (a branch server is asked over a channel of its own).
//
// The node value of the command presets the combos: its thousand block (÷ 1000)
// is the server, the value itself the reading room. A branch server that
// cannot be reached leaves the room combo empty, and the failure's text is
// kept for the message on OK.

#include "console/queries/QueryDialogs.h"

#include <map>
#include <string>

inline constexpr int IDC_Q_SERVER = 1385;
inline constexpr int IDC_Q_BRANCH = 1387;
inline constexpr int IDC_Q_READROOM = 1386;

// The kinds of sites and the kinds their loads are asked with.
inline constexpr int kBranchServerKind = 1;
inline constexpr int kReadingRoomKind = 2;
inline constexpr int kServerLoadKind = 4;
inline constexpr int kBranchLoadKind = 6;

inline constexpr char kNoReadingRoomText[] = "请选择查询的阅览室";
// Shown for this server when the site manager has no name for it.
inline constexpr char kOwnServerText[] = "本服务器";

// The server combo: this server first, then every branch server but this one;
// the entry whose id is `preset` is selected, else the one whose id is
// `preset` / 100 (the server above it), else this server.
QueryCombo SiteServerCombo(const SiteServerList& list, DWORD preset);

class CSiteCascade {
 public:
  CSiteCascade(QueryLookups lookups, DWORD nodeValue);

  // Fills the server combo, then runs the server step and the branch step.
  void Open(std::map<int, QueryCombo>& combos);
  // After the selection of 1385 or 1387 changed: refills the combos after it.
  // FALSE for any other combo.
  bool Changed(int id, std::map<int, QueryCombo>& combos);

  // The chosen reading room, or null.
  static const QueryComboItem* Room(const std::map<int, QueryCombo>& combos);
  // The message for OK without a reading room: why the list is empty (the
  // site manager's text) before "请选择查询的阅览室".
  std::string NoRoomText() const;
  // The text of the last failed load ("" when the rooms came in).
  const std::string& Failure() const { return m_failure; }
  // Loads asked of the site manager so far (tests count them).
  int Loads() const { return m_loads; }

 private:
  void ServerStep(std::map<int, QueryCombo>& combos);
  void BranchStep(std::map<int, QueryCombo>& combos);
  // The sites of a kind that a server holds; FALSE (and the failure kept) when they cannot be loaded.
  bool Load(int serverId, int loadKind, int siteKind, std::vector<ObjectNameList::Entry>* sites);

  QueryLookups m_lookups;
  DWORD m_node;
  std::string m_failure;
  int m_loads = 0;
  // The server the server step asked last, and the text when it failed.
  int m_lastServer = -1;
  bool m_lastServerFailed = false;
  std::string m_lastServerError;
};
