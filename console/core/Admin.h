#pragma once
// CAdmin: the administrator manager. This part holds the logon, re-logon and
// logout of the administrator; the administrator list and the rights rows come
// with the administrator dialogs. Until the rights rows are loaded CheckRight
// grants nothing.

#include "console/core/AdminRecords.h"
#include "console/core/PasswordDigest.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

class CSockWorker;
struct NETNOTIFY;

class CAdmin {
 public:
  explicit CAdmin(CSockWorker* pSock);
  virtual ~CAdmin();
  CAdmin(const CAdmin&) = delete;
  CAdmin& operator=(const CAdmin&) = delete;

  // Request 0x240001 with the name, the digest of the password and the computer
  // name. 0 done (the logon data kept, the PC clock set from the reply as far as
  // the platform allows), else the reply's status or 0x1000001 without reply.
  int Logon(const std::string& name, const std::string& password);
  // The same request from the kept name and digest; TRUE when accepted.
  BOOL Relogon();
  // Request 0x240002; the reply's status or 0x1000001.
  int Logout();

  // 1 when the logged-on administrator holds the right.
  int CheckRight(int objectId, int group, int right) const;
  // Commands 33021-33100 of the administrator list (they come with the
  // administrator dialogs; until then none does anything).
  void OnCommand(UINT nID) {}
  // Pushes of module 0x24 change nothing.
  int OnServerPush(const NETNOTIFY* notify) { return 0; }

  // After logon (the list and rights requests arrive with the administrator
  // dialogs; until then they send nothing and accept).
  int LoadOwnRights();
  int LoadAdminList();
  // At logout: the list and the rights rows.
  void ClearAll();

  const std::string& GetName() const { return m_name; }
  int GetAdminId() const { return m_adminId; }
  int GetSecondWord() const { return m_word2; }
  int GetFlags() const { return m_flags; }
  int GetWord72() const { return m_word72; }
  const char* GetDigest() const { return m_digest; }
  const LOGONREPLY& GetLogonReply() const { return m_reply; }
  SYSTEMMODEBLOCK* GetSystemMode() { return &m_mode; }
  const ADMININFO& GetLoggedOnAdmin() const { return m_admin; }

  // The program-wide copy of the logged-on administrator's record that logon
  // fills (the application's).
  void SetProgramCopy(ADMININFO* pCopy) { m_pProgramCopy = pCopy; }
  // What sets the PC clock from the logon reply (SetLocalTime unless replaced).
  using ClockSetter = std::function<BOOL(const SYSTEMTIME&)>;
  static void SetClockSetter(ClockSetter setter);

  // The reply time-out of the logon and logout requests (60000 ms; tests
  // shorten it).
  static void SetReplyTimeout(DWORD ms);
  static DWORD GetReplyTimeout();

  // The computer's name for the logon and logout bodies.
  static std::string GetComputerName();

 private:
  int SendLogon(const char* name, const char* digest, bool keep);

  CSockWorker* m_pSock;
  ADMININFO* m_pProgramCopy = nullptr;
  int m_adminId = 0;
  int m_word2 = 0;
  int m_flags = 0;
  int m_word72 = 0;
  std::string m_name;
  char m_digest[16] = {};
  LOGONREPLY m_reply{};
  SYSTEMMODEBLOCK m_mode{};
  ADMININFO m_admin{};
};
