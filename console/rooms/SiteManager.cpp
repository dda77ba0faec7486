#include "console/rooms/SiteManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "console/core/LogonSequence.h"
#include "console/rooms/MachineText.h"
#include "console/rooms/MachineUi.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr DWORD kGetSites = 0x510001;
constexpr DWORD kSaveSite = 0x510002;
constexpr DWORD kDeleteSite = 0x510003;
constexpr DWORD kBranchSites = 0x510101;
constexpr DWORD kSitePcs = 0x510111;
constexpr DWORD kBranchWaitMs = 3000;
constexpr int kConnectSeconds = 5;

template <class T>
std::vector<BYTE> Packed(const CKelStruct<T>& rec) {
  std::vector<BYTE> out;
  rec.PackNew(out);
  return out;
}

std::vector<BYTE> IdQuery(int siteId, int kind = 0) {
  CKelStruct<KELIDQUERY> q;
  q[0].SetValue(kind);
  q[1].SetValue(siteId);
  return Packed(q);
}

std::string Format(const char* format, const std::string& text) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, text.c_str());
  return buf;
}

// The error record's message when a failed reply carries one, else the shared text.
std::string StatusText(int status, const CMachine::Reply& reply) {
  char text[256] = "";
  if (!reply.data.empty() &&
      ParseErrorReply(static_cast<DWORD>(reply.data.size()), reply.data.data(), text, sizeof text))
    return text;
  return GetErrorText(status);
}

std::string Field(const KelField& f) {
  return f.TextUtf8();
}

}  // namespace

CSiteManager::CSiteManager(CSockWorker* pSock) : m_pSock(pSock) {
  m_localVersion.major = 6;
}

CSiteManager::~CSiteManager() = default;

void CSiteManager::ClearAll() {
  m_sites.clear();
  m_origin.clear();
  m_pcs.clear();
}

int CSiteManager::Fail(int code, const std::string& text) {
  m_lastError = text;
  return code;
}

void CSiteManager::Say(const std::string& text) {
  if (m_ui)
    m_ui->Message(text);
}

int CSiteManager::MainRequest(DWORD code, const std::vector<BYTE>& body, CMachine::Reply* reply, DWORD timeoutMs) {
  if (m_sender)
    return m_sender(code, body.data(), static_cast<DWORD>(body.size()), TRUE, timeoutMs, FALSE, reply)
               ? reply->status
               : MACHINE_NO_REPLY;
  if (!m_pSock || !m_pSock->SendRequest(code, body.data(), static_cast<DWORD>(body.size()), 0, 1, 1, timeoutMs, FALSE))
    return MACHINE_NO_REPLY;
  const NETREPLY& r = m_pSock->GetReply();
  reply->status = r.code;
  reply->data.assign(r.data, r.data + (r.data ? r.length : 0));
  m_pSock->ReleaseReply();
  return reply->status;
}

int CSiteManager::DefaultBranch(const std::string& ip, int port, DWORD code, const std::vector<BYTE>& body,
                                DWORD timeoutMs, CMachine::Reply* reply) {
  CSockWorker channel;
  if (!channel.Connect(ip.c_str(), port, nullptr, 0, 1, kConnectSeconds))
    return SITE_NO_CONNECT;
  VERSIONBLOCK local = m_localVersion;
  VERSIONBLOCK server{};
  std::string mismatch;
  // Nothing is asked of a server whose version block does not match.
  const int exchanged = ExchangeVersionBlocks(channel, local, &server, &mismatch, timeoutMs);
  if (exchanged != 0) {
    channel.Close();
    return exchanged == static_cast<int>(KELERR_NO_REPLY) ? MACHINE_NO_REPLY : SITE_VERSION;
  }
  int status = MACHINE_NO_REPLY;
  if (channel.SendRequest(code, body.data(), static_cast<DWORD>(body.size()), 0, 1, 1, timeoutMs, FALSE)) {
    const NETREPLY& r = channel.GetReply();
    reply->status = r.code;
    reply->data.assign(r.data, r.data + (r.data ? r.length : 0));
    channel.ReleaseReply();
    status = reply->status;
  }
  channel.Close();
  return status;
}

int CSiteManager::LoadSites() {
  CKelStruct<KELSITELISTQUERY> arg;
  arg[0].SetValue(0);
  CMachine::Reply reply;
  const int status = MainRequest(kGetSites, Packed(arg), &reply);
  if (status == MACHINE_NO_REPLY)
    return Fail(status, "获取站点超时");
  if (status != 0)
    return Fail(status, StatusText(status, reply));
  CKelSMap<int, KELSTATION> map;
  if (map.Unpack(reply.data.data(), static_cast<DWORD>(reply.data.size())) != reply.data.size())
    return Fail(SITE_BAD_REPLY, "数据导入出错");
  // Checked whole before the cache is replaced.
  m_sites.clear();
  m_origin.clear();
  map.StoreById(m_sites, 0);
  return 0;
}

int CSiteManager::SaveSite(const CKelStruct<KELSTATION>& site) {
  CMachine::Reply reply;
  const int status = MainRequest(kSaveSite, Packed(site), &reply);
  if (status == MACHINE_NO_REPLY)
    return Fail(status, "设置站点超时");
  if (status != 0)
    return Fail(status, StatusText(status, reply));
  CKelStruct<KELSTATION> stored;
  if (stored.Unpack(reply.data.data(), static_cast<DWORD>(reply.data.size())) != reply.data.size())
    return Fail(SITE_BAD_REPLY, "数据导入出错");
  m_sites[static_cast<DWORD>(stored[0].Value())] = stored;
  return 0;
}

int CSiteManager::DeleteSite(int id) {
  CKelStruct<KELSTATION> site;
  site[0].SetValue(id);
  CMachine::Reply reply;
  const int status = MainRequest(kDeleteSite, Packed(site), &reply);
  if (status == MACHINE_NO_REPLY)
    return Fail(status, GetErrorText(status));
  if (status != 0)
    return Fail(status, StatusText(status, reply));
  m_sites.erase(static_cast<DWORD>(id));
  m_origin.erase(static_cast<DWORD>(id));
  return 0;
}

void CSiteManager::SetState(int siteId, int state) {
  auto it = m_sites.find(static_cast<DWORD>(siteId));
  if (it != m_sites.end() && !it->second[6].IsLocked())
    it->second[6].SetValue(state);
}

int CSiteManager::LoadBranchSites(int siteId, int kind) {
  const KELSTATION* site = GetSite(siteId);
  if (!site)
    return Fail(SITE_BAD_REPLY, "数据导入出错");
  std::string ip = Field((*site)[2]);
  if (ip.empty())
    ip = m_ownServer;
  CMachine::Reply reply;
  const std::vector<BYTE> body = IdQuery(siteId, kind);
  const int status = m_branch ? m_branch(ip, m_branchPort, kBranchSites, body, kBranchWaitMs, &reply)
                              : DefaultBranch(ip, m_branchPort, kBranchSites, body, kBranchWaitMs, &reply);
  if (status == SITE_NO_CONNECT || status == SITE_VERSION) {
    SetState(siteId, 1);
    return Fail(status, Format("无法连接IP为%s的支服务器", ip));
  }
  if (status == MACHINE_NO_REPLY) {
    SetState(siteId, 1);
    return Fail(status, Format("获取IP为%s的站点信息超时", ip));
  }
  if (status != 0)
    return Fail(status, StatusText(status, reply));
  CKelSMap<int, KELSTATION> map;
  if (map.Unpack(reply.data.data(), static_cast<DWORD>(reply.data.size())) != reply.data.size())
    return Fail(SITE_BAD_REPLY, "数据导入出错");
  CKelSCache<KELSTATION> branch;
  map.StoreById(branch, 0);
  // What the server sent before goes; what it sends now comes in.
  for (auto it = m_origin.begin(); it != m_origin.end();)
    if (it->second == siteId) {
      m_sites.erase(it->first);
      it = m_origin.erase(it);
    } else {
      ++it;
    }
  for (auto& [id, s] : branch) {
    if (id == static_cast<DWORD>(siteId))
      continue;  // the server itself stays as this server lists it
    if (s[5].Value() == 2 && !s[2].IsLocked() && Field(s[2]).empty())
      s[2].SetTextUtf8(ip);
    m_sites[id] = s;
    m_origin[id] = siteId;
  }
  SetState(siteId, 2);
  return 0;
}

int CSiteManager::LoadSitePcs(int siteId) {
  const KELSTATION* site = GetSite(siteId);
  const std::string ip = site ? Field((*site)[2]) : std::string();
  CMachine::Reply reply;
  const std::vector<BYTE> body = IdQuery(siteId);
  int status = 0;
  if (!ip.empty())
    status = m_branch ? m_branch(ip, m_branchPort, kSitePcs, body, 60000, &reply)
                      : DefaultBranch(ip, m_branchPort, kSitePcs, body, 60000, &reply);
  else
    status = MainRequest(kSitePcs, body, &reply);
  if (status == MACHINE_NO_REPLY)
    return Fail(status, "获取分站点超时");
  if (status == SITE_NO_CONNECT || status == SITE_VERSION)
    return Fail(status, Format("无法连接IP为%s的支服务器", ip));
  if (status != 0)
    return Fail(status, StatusText(status, reply));
  CKelSMap<int, STAPCINFO> map;
  if (map.Unpack(reply.data.data(), static_cast<DWORD>(reply.data.size())) != reply.data.size())
    return Fail(SITE_BAD_REPLY, "数据导入出错");
  m_pcs.clear();
  for (auto& [key, pc] : map)
    m_pcs[static_cast<DWORD>(key)] = pc;
  return 0;
}

const CKelStruct<KELSTATION>* CSiteManager::GetSite(int id) const {
  auto it = m_sites.find(static_cast<DWORD>(id));
  return it == m_sites.end() ? nullptr : &it->second;
}

std::string CSiteManager::GetSiteName(int id) const {
  const KELSTATION* s = GetSite(id);
  return s ? Field((*s)[1]) : std::string();
}

std::vector<int> CSiteManager::SiteIds(int kind) const {
  std::vector<int> out;
  for (const auto& [id, s] : m_sites)
    if (kind == 0 || s[5].Value() == kind)
      out.push_back(static_cast<int>(id));
  return out;
}

std::vector<int> CSiteManager::SitesFrom(int server, int kind) const {
  std::vector<int> out;
  for (const auto& [id, s] : m_sites) {
    auto origin = m_origin.find(id);
    const int from = origin == m_origin.end() ? kOwnSiteList : origin->second;
    if (from == server && (kind == 0 || s[5].Value() == kind))
      out.push_back(static_cast<int>(id));
  }
  return out;
}

std::vector<int> CSiteManager::OnlineSiteIds(int belowSite) const {
  // Below a branch server, the sites it sent (none while it is offline);
  // below this server's own site or at the top, this server's own list.
  const CKelStruct<KELSTATION>* below = belowSite != 0 ? GetSite(belowSite) : nullptr;
  const int server = below && (*below)[5].Value() == 1 ? belowSite : kOwnSiteList;
  std::vector<int> out;
  for (int id : SitesFrom(server, 0)) {
    const CKelStruct<KELSTATION>& s = *GetSite(id);
    const bool branch = s[5].Value() == 1;
    const int level = s[3].Value();
    if (belowSite != 0 ? !(branch && level <= 2) : (branch && level == 2))
      out.push_back(id);
  }
  return out;
}

// ---- site usage ----

template <class Target>
int CSiteManager::Usage(DWORD code, const UsageQuery& q, const char* timeoutText, Target* target) {
  CKelStruct<STAQUERY> arg;
  arg[0].SetValue(q.begin);
  arg[1].SetValue(q.end);
  arg[2].SetValue(q.by);
  arg[3].SetTextUtf8(q.text);
  arg[4].SetValue(q.siteId);
  CMachine::Reply reply;
  const int status = MainRequest(code, Packed(arg), &reply);
  if (status == MACHINE_NO_REPLY)
    return Fail(status, timeoutText);
  if (status != 0)
    return Fail(status, StatusText(status, reply));
  if (target->Unpack(reply.data.data(), static_cast<DWORD>(reply.data.size())) != reply.data.size())
    return Fail(SITE_BAD_REPLY, "数据导入出错");
  return 0;
}

int CSiteManager::QueryUsageRecords(const UsageQuery& q) {
  m_useRecords.RemoveAll();
  return Usage(0x520002, q, "查询使用记录超时", &m_useRecords);
}

int CSiteManager::QueryUsageStats(const UsageQuery& q) {
  m_useStats.RemoveAll();
  return Usage(0x520003, q, "查询使用统计超时", &m_useStats);
}

int CSiteManager::QueryUtilisation(const UsageQuery& q) {
  m_utilisation = CKelStruct<STAUTILISATION>();
  const int result = Usage(0x520004, q, "查询使用统计超时", &m_utilisation);
  if (result != 0)
    m_utilisation = CKelStruct<STAUTILISATION>();  // nothing half-read stays
  return result;
}

int CSiteManager::QueryWebVisits(const UsageQuery& q) {
  m_webVisits.RemoveAll();
  return Usage(0x520005, q, "查询使用统计超时", &m_webVisits);
}

std::vector<COMBOITEM> CSiteManager::QueryByComboItems(int reportKind) {
  std::vector<COMBOITEM> out = {{"查询全部", 0}};
  if (reportKind == 24)
    out.push_back({"根据网址", 5});
  for (const COMBOITEM& item : std::initializer_list<COMBOITEM>{
           {"根据证件号", 1}, {"根据姓名", 2}, {"根据机器编号", 3}, {"根据机器名", 6}, {"根据房间编号", 4}})
    out.push_back(item);
  return out;
}

// ---- ids and texts ----

int CSiteManager::SiteId(int kind, int ownSite, int number) {
  return kind == 2 ? ownSite * 1000 + number : number;
}

int CSiteManager::SiteNumber(int kind, int id) {
  return kind == 2 ? id % 1000 : id;
}

std::string CSiteManager::OnlineIdText(int id) {
  char buf[32];
  if (id > 10000000)
    std::snprintf(buf, sizeof buf, "%d0%d", id / 100, id % 100);
  else
    std::snprintf(buf, sizeof buf, "%d", id);
  return buf;
}

const char* CSiteManager::StateText(int state) {
  return state == 2 ? "在线" : "离线";
}

const char* CSiteManager::KindText(int kind) {
  return kind == 1 ? "分服务器" : kind == 2 ? "电子阅览室" : "";
}

const char* CSiteManager::LevelText(int level) {
  switch (level) {
    case 2:
      return "省分中心";
    case 4:
      return "地市级支中心";
    case 6:
      return "县级支中心";
    default:
      return "";
  }
}

std::vector<std::string> CSiteManager::SiteRowTexts(const KELSTATION& s) {
  const int kind = s[5].Value();
  return {std::to_string(SiteNumber(kind, s[0].Value())),
          Field(s[1]),
          KindText(kind),
          Field(s[2]),
          StateText(s[6].Value()),
          Field(s[4]),
          LevelText(s[3].Value()),
          Field(s[7]),
          Field(s[8]),
          Field(s[9]),
          Field(s[10]),
          Field(s[11])};
}

std::vector<std::string> CSiteManager::OnlineRowTexts(const KELSTATION& s) {
  return {OnlineIdText(s[0].Value()),
          Field(s[1]),
          KindText(s[5].Value()),
          Field(s[2]),
          StateText(s[6].Value()),
          Field(s[4]),
          Field(s[7]),
          Field(s[8]),
          Field(s[11])};
}

std::vector<std::string> CSiteManager::PcRowTexts(const STAPCINFO& pc) const {
  auto minutes = [](LONG m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(m / 60), static_cast<int>(m % 60));
    return std::string(buf);
  };
  char number[16];
  std::snprintf(number, sizeof number, "%03d", static_cast<int>(pc[2].Value()));
  const LONG identity = pc[10].Value();
  const LONG sex = pc[13].Value();
  std::string logon;
  if (pc[8].Value() > 0) {
    const std::time_t t = pc[8].Value();
    std::tm tm{};
    char buf[16] = "";
    if (localtime_r(&t, &tm))
      std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    logon = buf;
  }
  const auto ip = static_cast<std::uint32_t>(pc[3].Value());
  const std::string dotted = DottedIpText(ip);
  return {number,
          m_pcState ? m_pcState(pc[5].Value()) : std::to_string(pc[5].Value()),
          Field(pc[7]),
          Field(pc[9]),
          Field(pc[6]),
          identity == 512   ? "成年人"
          : identity == 256 ? "未成年人"
                            : "",
          sex == 1   ? "男"
          : sex == 2 ? "女"
                     : "未知",
          pc[12].Value() > 0 ? std::to_string(pc[12].Value()) : "未知",
          minutes(pc[14].Value()),
          minutes(pc[16].Value()),
          minutes(pc[15].Value()),
          logon,
          Field(pc[4]),
          dotted,
          Field(pc[17]),
          Field(pc[18])};
}
