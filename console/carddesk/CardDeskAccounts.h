#pragma once
// What the card desk's dialogs need of the user-account manager: look-ups by
// card number and logon name (the found user is cached there), the booking of
// money to an account and the change of an account's identity fields. The
// application gives the user manager's; tests give a scripted one.

#include "COMMON/records/UserRecords.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

class CRookUser;

class ICardDeskAccounts {
 public:
  virtual ~ICardDeskAccounts() = default;
  // 1 found (copied out), else the server's status or 0x1000001.
  virtual DWORD ByCardNo(const std::string& cardNo, USERACCOUNT* out) = 0;
  virtual DWORD ByLogonName(const std::string& logonName, USERACCOUNT* out) = 0;
  // 0x230007 for the account: 0 done, else the status.
  virtual DWORD Book(const USERACCOUNT& user, std::int32_t flags, std::int32_t amount) = 0;
  // 0x230004 with the whole record: 0 done, else the status.
  virtual DWORD Modify(const USERACCOUNT& user) = 0;
};

// The user manager's look-ups and writes.
class CRookUserAccounts : public ICardDeskAccounts {
 public:
  explicit CRookUserAccounts(CRookUser* pUser) : m_pUser(pUser) {}
  DWORD ByCardNo(const std::string& cardNo, USERACCOUNT* out) override;
  DWORD ByLogonName(const std::string& logonName, USERACCOUNT* out) override;
  DWORD Book(const USERACCOUNT& user, std::int32_t flags, std::int32_t amount) override;
  DWORD Modify(const USERACCOUNT& user) override;

 private:
  CRookUser* m_pUser;
};
