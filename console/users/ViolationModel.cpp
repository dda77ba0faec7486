/*
 * Holds one user's violations for display and keeps them in step with the server. Load replaces
 * the list, while Add and Delete change it only after the server has answered 0, so a refused
 * request leaves the rows as they were. The question counts these rows, so Load has to come first
 * for a true number.
 */
#include "console/users/ViolationModel.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RookUser.h"
#include "platform/win/CodePage.h"

#include <cstdio>

// The user record is held by value, but pUser is only pointed to: it must outlive the model, and
// may be null.
CViolationModel::CViolationModel(CRookUser* pUser, const USERACCOUNT& user) : m_pUser(pUser), m_user(user) {}

void CViolationModel::Load() {
  m_records.clear();
  if (m_pUser)
    m_pUser->LoadViolations(m_user.id, &m_records);
}

std::string CViolationModel::Label() const {
  return "当前用户：" + GbkFieldToUtf8(m_user.logonName) + "\t真实姓名:" + GbkFieldToUtf8(m_user.trueName);
}

std::string CViolationModel::TimeText(std::int32_t time) {
  const std::time_t t = time;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d  %H:%M", &tm);
  return buf;
}

bool CViolationModel::Add(const std::string& text, std::time_t now, std::string* message) {
  message->clear();
  if (text.empty() || !m_pUser)
    return false;
  VIOLATIONREC rec{};
  rec.userId = m_user.id;
  rec.time = static_cast<std::int32_t>(now);
  CopyToGbkField(rec.text, text);
  const DWORD status = m_pUser->AddViolation(rec);
  // No reply leaves the message empty; only a refusal gets a text.
  if (status == KELERR_NO_REPLY)
    return false;
  if (status != 0) {
    *message = GetErrorText(static_cast<LONG>(status));
    return false;
  }
  // The record just sent is appended as it stands, without a reload.
  m_records.push_back(rec);
  return true;
}

bool CViolationModel::Delete(std::size_t index, std::string* message) {
  message->clear();
  if (index >= m_records.size() || !m_pUser)
    return false;
  const DWORD status = m_pUser->DeleteViolation(m_records[index]);
  if (status != 0) {
    *message = GetErrorText(static_cast<LONG>(status));
    return false;
  }
  // Later rows move up by one, so indexes taken before the deletion no longer fit.
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

std::string CViolationModel::Question() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "该用户已违纪%zu次，要禁止该用户上机吗?", m_records.size());
  return buf;
}

bool CViolationModel::DisableUser(std::string* message) {
  message->clear();
  if (!GetFrameHost()->CheckRight(0, 259, 7)) {
    *message = "当前管理员不能进行本操作！";
    return false;
  }
  // The mask 0x30000 with the value 0x20000 clears the normal bit and sets the disabled one in a
  // single request.
  const DWORD status = m_pUser ? m_pUser->ChangeStatusBits(GbkFieldToUtf8(m_user.logonName),
                                                           STATUS_NORMAL | STATUS_LOCAL_DISABLED, STATUS_LOCAL_DISABLED)
                               : KELERR_NO_REPLY;
  if (status != 0) {
    *message = GetErrorText(static_cast<LONG>(status));
    return false;
  }
  return true;
}
