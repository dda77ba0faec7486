#include "console/reservations/CourseManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/core/Admin.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kSize = sizeof(COURSEREC);

// Names are compared without case on their ASCII letters only, so that the
// trail bytes of two different Chinese characters never fold together.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

CCourseManager::CCourseManager(CSockWorker* pSock) : m_pSock(pSock) {}
CCourseManager::~CCourseManager() = default;

BOOL CCourseManager::Send(DWORD code, const void* data, DWORD length) {
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 1, CAdmin::GetReplyTimeout(), FALSE);
}

void CCourseManager::Show(int status) const {
  const std::string text = GetErrorText(status);
  if (m_notice)
    m_notice(text);
  else
    TRACE("%s", text.c_str());
}

void CCourseManager::Put(const COURSEREC& rec) {
  for (COURSEREC& c : m_list) {
    if (c.id == rec.id) {
      c = rec;
      return;
    }
  }
  m_list.push_back(rec);
}

int CCourseManager::LoadCourses() {
  if (!Send(REQ_COURSE_LIST, nullptr, 0))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  const int count = reply.code;
  int status = 0;
  if (count < 0 || reply.length != static_cast<std::uint64_t>(count) * kSize || (reply.length && !reply.data)) {
    TRACE("course list reply refused");
    status = -1;
  } else {
    m_list.assign(static_cast<std::size_t>(count), COURSEREC{});
    if (count)
      std::memcpy(m_list.data(), reply.data, reply.length);
  }
  m_pSock->ReleaseReply();
  return status;
}

int CCourseManager::ModifyCourse(const COURSEREC& rec) {
  if (!Send(REQ_COURSE_MODIFY, &rec, kSize))
    return static_cast<int>(KELERR_NO_REPLY);
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status == 0)
    Put(rec);
  return status;
}

int CCourseManager::CreateCourse(COURSEREC* rec) {
  rec->id = 0;
  if (!Send(REQ_COURSE_CREATE, rec, kSize)) {
    Show(static_cast<int>(KELERR_NO_REPLY));
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (status == 0 && (reply.length != kSize || !reply.data))
    status = 0x1000002;
  if (status == 0) {
    std::memcpy(rec, reply.data, kSize);
    Put(*rec);  // the push of one's own create may have come first
  }
  m_pSock->ReleaseReply();
  if (status != 0)
    Show(status);
  return status;
}

int CCourseManager::DeleteCourse(int id) {
  PREDELETEBODY body{};
  body.id = id;
  if (m_adminName)
    CopyToGbkField(body.adminName, m_adminName());
  if (!Send(REQ_COURSE_DELETE, &body, sizeof body)) {
    Show(static_cast<int>(KELERR_NO_REPLY));
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status != 0) {
    Show(status);
    return status;
  }
  m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [id](const COURSEREC& c) { return c.id == id; }),
               m_list.end());
  return 0;
}

int CCourseManager::OnServerNotify(const NETNOTIFY* pNotify) {
  const int taken = ApplyNotify(pNotify);
  if (taken && m_changed)
    m_changed();
  return taken;
}

int CCourseManager::ApplyNotify(const NETNOTIFY* pNotify) {
  if (!pNotify || (pNotify->length && !pNotify->data))
    return FALSE;
  COURSEREC rec{};
  switch (static_cast<std::uint32_t>(pNotify->code)) {
    case REQ_COURSE_MODIFY:
      if (pNotify->length != kSize)
        return FALSE;
      std::memcpy(&rec, pNotify->data, kSize);
      for (COURSEREC& c : m_list)
        if (c.id == rec.id)
          c = rec;
      return TRUE;
    case REQ_COURSE_CREATE:
      if (pNotify->length != kSize)
        return FALSE;
      std::memcpy(&rec, pNotify->data, kSize);
      Put(rec);
      return TRUE;
    case REQ_COURSE_DELETE: {
      if (pNotify->length < 4)
        return FALSE;
      std::int32_t id = 0;
      std::memcpy(&id, pNotify->data, 4);
      m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [id](const COURSEREC& c) { return c.id == id; }),
                   m_list.end());
      return TRUE;
    }
    default:
      return FALSE;
  }
}

const COURSEREC* CCourseManager::FindCourse(int id) const {
  for (const COURSEREC& c : m_list)
    if (c.id == id)
      return &c;
  return nullptr;
}

std::string CCourseManager::GetCourseName(int id) const {
  const COURSEREC* c = FindCourse(id);
  return c ? GbkFieldToUtf8(c->name) : std::string();
}

int CCourseManager::FindCourseIdByName(const std::string& name) const {
  for (const COURSEREC& c : m_list)
    if (SameText(GbkFieldToUtf8(c.name), name))
      return c.id;
  return 0;
}

const COURSEREC* CCourseManager::FindCourseByCode(const std::string& code) const {
  for (const COURSEREC& c : m_list)
    if (SameText(GbkFieldToUtf8(c.code), code))
      return &c;
  return nullptr;
}

int CCourseManager::FindOrCreateCourseByName(const std::string& name) {
  if (const int id = FindCourseIdByName(name))
    return id;
  COURSEREC rec{};
  CopyToGbkField(rec.name, CutToGbkLength(name, 31));
  return CreateCourse(&rec) == 0 ? rec.id : 0;
}

std::string CCourseManager::CaptionText(int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "课程设置      总课程数:%d", count);
  return buf;
}

std::string CCourseManager::CheckCourse(const std::string& code, const std::string& name, int lessons,
                                        const std::string& note) {
  if (name.empty())
    return "名字不能为空";
  if (GbkLength(code) > 20 || GbkLength(name) > 31 || GbkLength(note) > 30 || lessons < 0 || lessons > 999999)
    return "输入数据不正确";
  return {};
}
