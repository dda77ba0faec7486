/*
 * Passes the card desk's account look-ups and writes on to the user manager, and answers 0x1000001
 * itself when there is none.
 */
#include "console/carddesk/CardDeskAccounts.h"

#include "console/users/RookUser.h"
#include "console/users/UsersRecords.h"

#include <cstring>

DWORD CRookUserAccounts::ByCardNo(const std::string& cardNo, USERACCOUNT* out) {
  return m_pUser ? m_pUser->GetUserByCardNo(cardNo, out) : 0x1000001;
}

DWORD CRookUserAccounts::ByLogonName(const std::string& logonName, USERACCOUNT* out) {
  return m_pUser ? m_pUser->GetUserByLogonName(logonName, out) : 0x1000001;
}

DWORD CRookUserAccounts::Book(const USERACCOUNT& user, std::int32_t flags, std::int32_t amount) {
  if (!m_pUser)
    return 0x1000001;
  // Zeroed first, so fields not set below go out as zero.
  ACCOUNTCHANGE c{};
  c.amount = amount;
  c.flags = flags;
  c.userId = user.id;
  // Copies the whole fixed-size field, so the source field must be at least as large.
  std::memcpy(c.logonName, user.logonName, sizeof c.logonName);
  return m_pUser->PostAccountChange(c);
}

DWORD CRookUserAccounts::Modify(const USERACCOUNT& user) {
  return m_pUser ? m_pUser->ModifyUser(user) : 0x1000001;
}
