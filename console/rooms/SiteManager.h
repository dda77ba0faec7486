#pragma once
// CSiteManager: sites and branch servers (commands 43101-43104, tree nodes
// 450-454). It keeps the sites of this server (0x510001), saves and deletes
// them (0x510002, 0x510003), asks a branch server for its own sites over a
// channel of its own (0x510101) and a site's server for its PCs (0x510111).
//
// The branch channel connects only to the address held in the site record (the
// own server's when the record has none), exchanges the version blocks before
// anything else, waits 5 s for the connect and 3 s for the reply, and checks
// the reply like every other (status, then the whole collection). A branch
// server that does not answer marks its site "离线".
//
// Results: 0 done, else the server's status, 0x1000001 without reply, or one
// of the SITE_* codes below; LastError() holds the text shown for it.

#include "COMMON/codec/KelRecords.h"
#include "COMMON/records/VersionBlock.h"
#include "console/rooms/Machine.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CSockWorker;
class IMachineUi;

inline constexpr int SITE_BAD_REPLY = 0x1000005;
inline constexpr int SITE_NO_CONNECT = -3;
inline constexpr int SITE_VERSION = -4;
inline constexpr int kBranchPort = 10403;

class CSiteManager {
 public:
  explicit CSiteManager(CSockWorker* pSock);
  virtual ~CSiteManager();
  CSiteManager(const CSiteManager&) = delete;
  CSiteManager& operator=(const CSiteManager&) = delete;

  // The main channel (as CMachine's seam) and the screen.
  void SetSender(CMachine::Sender sender) { m_sender = std::move(sender); }
  void SetUi(IMachineUi* ui) { m_ui = ui; }
  // One request to another server: connect, exchange versions, send, wait.
  using BranchExchange = std::function<int(const std::string& ip, int port, DWORD code, const std::vector<BYTE>& body,
                                           DWORD timeoutMs, CMachine::Reply* reply)>;
  void SetBranchExchange(BranchExchange fn) { m_branch = std::move(fn); }
  // The port of branch servers (ini SITE BRANCHPORT, 10403) and the own server's address.
  void SetBranchPort(int port) { m_branchPort = port; }
  void SetOwnServer(const std::string& ip) { m_ownServer = ip; }
  void SetLocalVersion(const VERSIONBLOCK& v) { m_localVersion = v; }

  int LoadSites();
  // Creates or changes a site; on success the cache holds the stored record.
  int SaveSite(const CKelStruct<KELSTATION>& site);
  int DeleteSite(int id);
  // The branch server's sites into the cache (e-reading rooms without an IP of
  // their own get the branch server's, and the sites it sent before are
  // replaced); the site's state becomes 在线 or 离线. `kind` travels in the
  // request's first field.
  int LoadBranchSites(int siteId, int kind = 0);
  int LoadSitePcs(int siteId);
  void ClearAll();

  // ---- site usage (the query area shows them) ----
  struct UsageQuery {
    int begin = 0, end = 0;  // yyyymmdd
    int by = 0;              // FillQueryByCombo's values
    std::string text;
    int siteId = 0;
  };
  // Each clears its collection first; 0 done, else the failure (LastError()).
  int QueryUsageRecords(const UsageQuery& q);
  int QueryUsageStats(const UsageQuery& q);
  int QueryUtilisation(const UsageQuery& q);
  int QueryWebVisits(const UsageQuery& q);
  const CKelSMap<int, STAUSERECORD>& UsageRecords() const { return m_useRecords; }
  const CKelSMap<int, STAUSESTAT>& UsageStats() const { return m_useStats; }
  const CKelStruct<STAUTILISATION>& Utilisation() const { return m_utilisation; }
  const CKelSMap<int, VISITWEBREC>& WebVisits() const { return m_webVisits; }
  // "查询全部" 0, "根据网址" 5 (report kind 24 only), "根据证件号" 1, "根据姓名" 2,
  // "根据机器编号" 3, "根据机器名" 6, "根据房间编号" 4.
  static std::vector<COMBOITEM> QueryByComboItems(int reportKind);

  const CKelSCache<KELSTATION>& Sites() const { return m_sites; }
  const CKelSCache<STAPCINFO>& SitePcs() const { return m_pcs; }
  const CKelStruct<KELSTATION>* GetSite(int id) const;
  std::string GetSiteName(int id) const;
  std::vector<int> SiteIds(int kind) const;  // 0: every kind, in id order
  // The sites of a kind (0 every kind) that LoadBranchSites(server) brought,
  // or with kOwnSiteList those of this server's own list; in id order.
  static constexpr int kOwnSiteList = -1;
  std::vector<int> SitesFrom(int server, int kind) const;
  const std::string& LastError() const { return m_lastError; }

  // ---- ids and texts ----
  // An e-reading room: own site x 1000 + number; a branch server: its number.
  static int SiteId(int kind, int ownSite, int number);
  // The number shown and edited: id % 1000 for an e-reading room.
  static int SiteNumber(int kind, int id);
  // The online view's id text: "%d0%d" of id / 100 and id % 100 above 10000000.
  static std::string OnlineIdText(int id);
  static const char* StateText(int state);
  static const char* KindText(int kind);
  static const char* LevelText(int level);
  // Layout 88 (12 columns), layout 99 (9), layout 100 (16).
  static std::vector<std::string> SiteRowTexts(const KELSTATION& s);
  static std::vector<std::string> OnlineRowTexts(const KELSTATION& s);
  std::vector<std::string> PcRowTexts(const STAPCINFO& pc) const;
  // The sites of the online view below a site (0: the top): of the sites the
  // branch server sent (this server's own list below any other site), all but
  // branch servers of level 2 or less (or unset); at the top only level-2
  // branch servers of the own list.
  std::vector<int> OnlineSiteIds(int belowSite) const;
  // State texts of the PCs (the rooms manager's), for the PC list.
  void SetPcStateText(std::function<std::string(int flags)> fn) { m_pcState = std::move(fn); }

 private:
  template <class Target>
  int Usage(DWORD code, const UsageQuery& q, const char* timeoutText, Target* target);
  int MainRequest(DWORD code, const std::vector<BYTE>& body, CMachine::Reply* reply, DWORD timeoutMs = 60000);
  int DefaultBranch(const std::string& ip, int port, DWORD code, const std::vector<BYTE>& body, DWORD timeoutMs,
                    CMachine::Reply* reply);
  int Fail(int code, const std::string& text);
  void Say(const std::string& text);
  void SetState(int siteId, int state);

  CSockWorker* m_pSock;
  IMachineUi* m_ui = nullptr;
  CMachine::Sender m_sender;
  BranchExchange m_branch;
  int m_branchPort = kBranchPort;
  std::string m_ownServer = "127.0.0.1";
  VERSIONBLOCK m_localVersion{};
  CKelSCache<KELSTATION> m_sites;
  std::map<DWORD, int> m_origin;  // site id -> the branch server it came from (none: the own list)
  CKelSCache<STAPCINFO> m_pcs;
  std::string m_lastError;
  CKelSMap<int, STAUSERECORD> m_useRecords;
  CKelSMap<int, STAUSESTAT> m_useStats;
  CKelStruct<STAUTILISATION> m_utilisation;
  CKelSMap<int, VISITWEBREC> m_webVisits;
  std::function<std::string(int flags)> m_pcState;
};
