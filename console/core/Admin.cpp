#include "console/core/Admin.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

std::atomic<DWORD> g_replyTimeoutMs{60000};
std::mutex g_clockLock;
CAdmin::ClockSetter g_clockSetter;  // guarded by g_clockLock

BOOL SetPcClock(const SYSTEMTIME& st) {
  CAdmin::ClockSetter setter;
  {
    std::lock_guard<std::mutex> lock(g_clockLock);
    setter = g_clockSetter;
  }
  if (setter)
    return setter(st);
  if (!SetLocalTime(&st)) {
    TRACE("PC clock not set from the server's time (error %u)", GetLastError());
    return FALSE;
  }
  return TRUE;
}

}  // namespace

CAdmin::CAdmin(CSockWorker* pSock) : m_pSock(pSock) {}

CAdmin::~CAdmin() {
  ClearAll();
}

void CAdmin::SetReplyTimeout(DWORD ms) {
  g_replyTimeoutMs = ms;
}

DWORD CAdmin::GetReplyTimeout() {
  return g_replyTimeoutMs;
}

void CAdmin::SetClockSetter(ClockSetter setter) {
  std::lock_guard<std::mutex> lock(g_clockLock);
  g_clockSetter = std::move(setter);
}

BOOL CAdmin::SetPcClockFrom(const SYSTEMTIME& st) {
  return SetPcClock(st);
}

std::string CAdmin::GetComputerName() {
  char name[32] = {};
  DWORD size = sizeof(name);
  if (!GetComputerNameA(name, &size))
    return std::string();
  return std::string(name);
}

int CAdmin::SendLogon(const char* name, const char* digest, bool keep) {
  LOGONREQUEST req{};
  CopyToGbkField(req.name, name);
  std::memcpy(req.digest, digest, std::min<std::size_t>(std::strlen(digest), sizeof(req.digest) - 1));
  CopyToGbkField(req.computer, GetComputerName());
  if (!m_pSock || !m_pSock->SendRequest(REQ_ADMIN_LOGON, &req, sizeof(req), 0, 1, 1, GetReplyTimeout(), FALSE))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (status == 0 && (reply.length != sizeof(LOGONREPLY) || !reply.data)) {
    // A success without its record cannot make anybody known to the managers.
    TRACE("logon reply of %u bytes refused", reply.length);
    status = 0x1000002;
  }
  if (status == 0 && keep) {
    std::memcpy(&m_reply, reply.data, sizeof(LOGONREPLY));
    m_adminId = m_reply.adminId;
    m_word2 = m_reply.word2;
    m_flags = m_reply.flags;
    m_word72 = m_reply.word72;
    m_mode = m_reply.mode;
    m_name = name;
    std::memset(m_digest, 0, sizeof(m_digest));
    std::memcpy(m_digest, req.digest, sizeof(m_digest));
    m_admin = ADMININFO{};
    m_holder = RightHolder{};
    m_admin.id = m_adminId;
    CopyToGbkField(m_admin.logonName, m_name);
    std::memcpy(m_admin.password, m_digest, sizeof(m_admin.password));
    if (m_pProgramCopy)
      *m_pProgramCopy = m_admin;
    SetPcClock(m_reply.serverTime);
  }
  m_pSock->ReleaseReply();
  return status;
}

int CAdmin::Logon(const std::string& name, const std::string& password) {
  // Only the digest leaves this function.
  const std::string digest = HashPasswordText(password, GetDigestInitWords());
  TRACE("Now login to server Name:%s", name.c_str());
  return SendLogon(name.c_str(), digest.c_str(), true);
}

BOOL CAdmin::Relogon() {
  // After a logout there is nobody to log on again.
  if (m_name.empty())
    return FALSE;
  TRACE("Now login to server Name:%s", m_name.c_str());
  return SendLogon(m_name.c_str(), m_digest, false) == 0;
}

int CAdmin::Logout() {
  LOGOUTREQUEST req{};
  CopyToGbkField(req.name, m_name);
  CopyToGbkField(req.computer, GetComputerName());
  TRACE("Now logout from server Name:%s", m_name.c_str());
  // Whatever the server answers, this administrator is gone from the console.
  ForgetLogon();
  if (!m_pSock || !m_pSock->SendRequest(REQ_ADMIN_LOGOUT, &req, sizeof(req), 0, 1, 1, GetReplyTimeout(), FALSE))
    return static_cast<int>(KELERR_NO_REPLY);
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  return status;
}

void CAdmin::ForgetLogon() {
  m_adminId = 0;
  m_word2 = 0;
  m_flags = 0;
  m_word72 = 0;
  m_name.clear();
  std::memset(m_digest, 0, sizeof(m_digest));
  m_reply = LOGONREPLY{};
  m_mode = SYSTEMMODEBLOCK{};
  m_admin = ADMININFO{};
  if (m_pProgramCopy)
    *m_pProgramCopy = m_admin;
}

void CAdmin::ClearAll() {
  ForgetLogon();
  ClearCaches();
}

namespace {

constexpr std::size_t kAdminSize = sizeof(ADMININFO);
constexpr std::size_t kRightSize = sizeof(POPEDOMREC);

// A count x size reply: the length must match exactly, and data must be there
// when the length is not 0.
bool IsListReply(const NETREPLY& reply, std::size_t size) {
  if (reply.code < 0 || reply.length != static_cast<std::uint64_t>(reply.code) * size)
    return false;
  return reply.length == 0 || reply.data != nullptr;
}

}  // namespace

void CAdmin::Notice(const std::string& text, UINT type) const {
  if (m_notice)
    m_notice(text, type);
  else
    TRACE("%s", text.c_str());
}

BOOL CAdmin::Send(DWORD code, const void* data, DWORD length) {
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 1, GetReplyTimeout(), FALSE);
}

void CAdmin::ClearCaches() {
  m_list.clear();
  m_rights.clear();
  m_holder = RightHolder{};
}

int CAdmin::CheckRight(int objectId, int group, int right) const {
  return HoldsRight(m_holder, m_rights, objectId, group, right) ? 1 : 0;
}

int CAdmin::LoadAdminList() {
  TRACE("Now Get all Admin Info --GetAllAdmin--Start");
  if (!Send(REQ_ADMIN_LIST, nullptr, 0)) {
    SetLastError(KELERR_NO_REPLY);
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const int accepted = ParseAdminList(m_pSock->GetReply());
  m_pSock->ReleaseReply();
  return accepted ? 0 : -1;
}

int CAdmin::ParseAdminList(const NETREPLY& reply) {
  if (!IsListReply(reply, kAdminSize)) {
    TRACE("administrator list of %u bytes for %d records refused", reply.length, reply.code);
    return 0;
  }
  std::vector<ADMININFO> all(static_cast<std::size_t>(reply.code));
  if (!all.empty())
    std::memcpy(all.data(), reply.data, all.size() * kAdminSize);
  const ADMININFO* own = nullptr;
  for (const ADMININFO& a : all) {
    if (a.id == m_adminId && m_adminId != 0)
      own = &a;
  }
  if (!own) {
    // Without his own record nobody can tell what the administrator may do.
    TRACE("administrator list without the logged-on administrator %d refused", m_adminId);
    return 0;
  }
  // The logged-on record from the server; the digest is the one he logged on with.
  m_admin = *own;
  std::memset(m_admin.password, 0, sizeof(m_admin.password));
  std::memcpy(m_admin.password, m_digest, sizeof(m_admin.password));
  m_holder.known = true;
  m_holder.id = m_adminId;
  m_holder.level = m_admin.level;
  if (m_pProgramCopy)
    *m_pProgramCopy = m_admin;

  m_list.clear();
  const bool super = IsSuperLevel(m_admin.level);
  for (ADMININFO a : all) {
    if (!super && a.id != m_adminId)
      continue;
    if (a.id == m_adminId)
      std::memcpy(a.password, m_admin.password, sizeof(a.password));
    else
      std::memset(a.password, 0, sizeof(a.password));  // a password equivalent
    m_list.push_back(a);
  }
  return 1;
}

std::string CAdmin::RightsQueryText(int adminId) {
  return "SELECT * FROM tblPopedom WHERE AdminID=" + std::to_string(adminId);
}

int CAdmin::ParseRightRows(const NETREPLY& reply, std::vector<POPEDOMREC>& list) {
  if (!IsListReply(reply, kRightSize))
    return 0;
  const std::size_t first = list.size();
  list.resize(first + static_cast<std::size_t>(reply.code));
  if (reply.code > 0)
    std::memcpy(list.data() + first, reply.data, static_cast<std::size_t>(reply.code) * kRightSize);
  return 1;
}

int CAdmin::QueryRights(int adminId, std::vector<POPEDOMREC>& list) {
  const std::string sql = RightsQueryText(adminId);
  if (!Send(REQ_ADMIN_QUERY_RIGHTS, sql.c_str(), static_cast<DWORD>(sql.size() + 1)))
    return static_cast<int>(KELERR_NO_REPLY);
  std::vector<POPEDOMREC> rows;
  const int ok = ParseRightRows(m_pSock->GetReply(), rows);
  m_pSock->ReleaseReply();
  if (!ok)
    return -1;
  list.insert(list.end(), rows.begin(), rows.end());
  return 0;
}

int CAdmin::LoadOwnRights() {
  std::vector<POPEDOMREC> rows;
  const int status = QueryRights(m_adminId, rows);
  if (status == static_cast<int>(KELERR_NO_REPLY))
    return status;
  if (status != 0)
    return 0;
  m_rights = std::move(rows);
  return 1;
}

int CAdmin::SetRight(const POPEDOMREC& row) {
  if (!Send(REQ_ADMIN_SET_RIGHT, &row, sizeof(row)))
    return static_cast<int>(KELERR_NO_REPLY);
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status != 0) {
    Notice("在设置权限时出错,请重设!", kNoticeInfo);
    return 0;
  }
  return 1;
}

int CAdmin::CreateAdmin(ADMININFO& record, const std::string& password) {
  CopyToGbkField(record.operatorName, m_name);
  CopyToGbkField(record.creator, m_name);
  const std::string digest = HashPasswordText(password, GetDigestInitWords());
  std::memset(record.password, 0, sizeof(record.password));
  std::memcpy(record.password, digest.data(), std::min(digest.size(), sizeof(record.password) - 1));
  record.siteId = m_admin.siteId;
  const std::string name = GbkFieldToUtf8(record.logonName);
  TRACE("Now Create Admin Info:%s", name.c_str());
  if (!Send(REQ_ADMIN_CREATE, &record, sizeof(record)))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (status == 0) {
    if (reply.length == kAdminSize && reply.data) {
      ADMININFO stored;
      std::memcpy(&stored, reply.data, kAdminSize);
      std::memset(stored.password, 0, sizeof(stored.password));
      record.id = stored.id;
      m_list.push_back(stored);
    } else {
      TRACE("create reply of %u bytes without the stored record", reply.length);
      status = 0x1000002;
    }
  }
  m_pSock->ReleaseReply();
  return status;
}

int CAdmin::ModifyAdmin(ADMININFO& record) {
  CopyToGbkField(record.operatorName, m_name);
  if (!Send(REQ_ADMIN_MODIFY, &record, sizeof(record))) {
    Notice(GetErrorText(KELERR_NO_REPLY), kNoticeInfo);
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status != 0) {
    Notice(GetErrorText(status), kNoticeInfo);
    return status;
  }
  for (ADMININFO& a : m_list) {
    if (a.id != record.id)
      continue;
    a.level = record.level;
    a.validDate = record.validDate;
    a.maxLogons = record.maxLogons;
    a.logonMode = record.logonMode;
    std::memcpy(a.description, record.description, sizeof(a.description));
    if (a.id == m_adminId) {
      m_admin = a;
      if (m_pProgramCopy)
        *m_pProgramCopy = m_admin;
    }
  }
  return status;
}

int CAdmin::SetPassword(int id, const std::string& password) {
  SETPASSWORDREQUEST req{};
  req.id = id;
  const std::string digest = HashPasswordText(password, GetDigestInitWords());
  std::memcpy(req.digest, digest.data(), std::min(digest.size(), sizeof(req.digest) - 1));
  CopyToGbkField(req.operatorName, m_name);
  if (!Send(REQ_ADMIN_SET_PASSWORD, &req, sizeof(req))) {
    Notice(GetErrorText(KELERR_NO_REPLY), kNoticeInfo);
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status != 0) {
    Notice(GetErrorText(status), kNoticeInfo);
    return status;
  }
  if (id == m_adminId) {
    // A re-logon after a lost link sends the new digest.
    std::memset(m_digest, 0, sizeof(m_digest));
    std::memcpy(m_digest, digest.data(), std::min(digest.size(), sizeof(m_digest) - 1));
    std::memcpy(m_admin.password, m_digest, sizeof(m_admin.password));
    for (ADMININFO& a : m_list) {
      if (a.id == id)
        std::memcpy(a.password, m_digest, sizeof(a.password));
    }
    if (m_pProgramCopy)
      *m_pProgramCopy = m_admin;
  }
  Notice("管理员" + GetAdminName(id) + "的口令设置成功", kNoticeInfo);
  return status;
}

int CAdmin::DeleteAdmin(int id) {
  DELETEREQUEST req{};
  req.id = id;
  CopyToGbkField(req.operatorName, m_name);
  if (!Send(REQ_ADMIN_DELETE, &req, sizeof(req)))
    return static_cast<int>(KELERR_NO_REPLY);
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status == 0)
    RemoveAdmin(id);
  return status;
}

bool CAdmin::IsOwnPassword(const std::string& password) const {
  if (m_digest[0] == 0)
    return false;
  const std::string digest = HashPasswordText(password, GetDigestInitWords());
  return digest == std::string(m_digest, strnlen(m_digest, sizeof(m_digest)));
}

int CAdmin::ConfirmPassword() {
  std::string text;
  if (!m_prompt || !m_prompt(&text))
    return 0;
  if (IsOwnPassword(text))
    return 1;
  Notice("您的口令不正确", kNoticeInfo);
  return 0;
}

const ADMININFO* CAdmin::FindAdmin(int id) const {
  for (const ADMININFO& a : m_list) {
    if (a.id == id)
      return &a;
  }
  return nullptr;
}

void CAdmin::RemoveAdmin(int id) {
  m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [id](const ADMININFO& a) { return a.id == id; }),
               m_list.end());
}

std::string CAdmin::GetAdminName(int id) const {
  const ADMININFO* a = FindAdmin(id);
  return a ? GbkFieldToUtf8(a->logonName) : std::string();
}

std::string CAdmin::GetLevelText(int level) {
  switch (level) {
    case ADMIN_LEVEL_SUPER:
      return "超级";
    case ADMIN_LEVEL_SYSTEM:
      return "系统高级";
    case ADMIN_LEVEL_SITE:
      return "站点高级";
    default:
      return std::string();
  }
}

std::vector<std::pair<std::string, int>> CAdmin::LevelComboEntries() {
  return {{"系统高级", ADMIN_LEVEL_SYSTEM}, {"站点高级", ADMIN_LEVEL_SITE}};
}

std::vector<std::pair<std::string, int>> CAdmin::AdminComboEntries() const {
  std::vector<std::pair<std::string, int>> out;
  for (const ADMININFO& a : m_list) {
    if (CheckRight(a.id, 1028, 3))
      out.emplace_back(GbkFieldToUtf8(a.logonName), a.id);
  }
  return out;
}

std::string CAdmin::QuoteSqlText(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'')
      out += '\'';
  }
  return out + "'";
}

std::string CAdmin::BuildAdminCondition() const {
  std::vector<std::string> names;
  for (const auto& n : AdminComboEntries())
    names.push_back(n.first);
  return AdminConditionOf(names);
}

std::string CAdmin::AdminConditionOf(const std::vector<std::string>& names) {
  if (names.empty())
    return std::string();
  if (names.size() == 1)
    return " = " + QuoteSqlText(names[0]) + " ";
  std::string joined;
  for (const std::string& n : names) {
    if (!joined.empty())
      joined += ",";
    joined += QuoteSqlText(n);
  }
  return " IN ( " + joined + " ) ";
}
