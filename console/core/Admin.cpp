#include "console/core/Admin.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Sync.h"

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
  TRACE("Now login to server Name:%s", m_name.c_str());
  return SendLogon(m_name.c_str(), m_digest, false) == 0;
}

int CAdmin::Logout() {
  LOGOUTREQUEST req{};
  CopyToGbkField(req.name, m_name);
  CopyToGbkField(req.computer, GetComputerName());
  TRACE("Now logout from server Name:%s", m_name.c_str());
  if (!m_pSock || !m_pSock->SendRequest(REQ_ADMIN_LOGOUT, &req, sizeof(req), 0, 1, 1, GetReplyTimeout(), FALSE))
    return static_cast<int>(KELERR_NO_REPLY);
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  return status;
}

int CAdmin::CheckRight(int objectId, int group, int right) const {
  // Rights come with the administrator list and rights rows; none are held yet.
  return 0;
}

int CAdmin::LoadOwnRights() {
  return 1;
}

int CAdmin::LoadAdminList() {
  return 0;
}

void CAdmin::ClearAll() {}
