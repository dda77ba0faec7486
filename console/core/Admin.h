#pragma once
// CAdmin: the administrator manager: the logon, re-logon and logout of the
// administrator, the administrator list, the rights rows of the logged-on
// administrator and the requests that change administrators and rights.
// CheckRight grants nothing until the logged-on administrator's own record has
// come from the server (his level is not known before).

#include "console/core/AdminRecords.h"
#include "console/core/PasswordDigest.h"
#include "console/core/RightRules.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CSockWorker;
struct NETNOTIFY;
struct NETREPLY;

// How a manager below the UI shows a message (text, MB_ icon bits); the GUI
// sets a message box, tests record. Without one the text goes to the trace log.
using NoticeSink = std::function<void(const std::string& text, UINT type)>;
// The message-box bits of a notice (MB_OK | MB_ICONINFORMATION).
inline constexpr UINT kNoticeInfo = 0x40;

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
  // The same request from the kept name and digest; TRUE when accepted. FALSE
  // without a request when nobody is logged on.
  BOOL Relogon();
  // Request 0x240002; the reply's status or 0x1000001. The name, the digest
  // and the logon reply are forgotten, answered or not.
  int Logout();

  // 1 when the logged-on administrator holds the right (RightRules.h).
  int CheckRight(int objectId, int group, int right) const;
  // The commands 33021-33100 run in the administrator dialogs' area.
  void OnCommand(UINT nID) {}
  // Pushes of module 0x24 change nothing.
  int OnServerPush(const NETNOTIFY* notify) { return 0; }

  // After logon. 0x240004: 0 accepted, -1 refused, 0x1000001 without reply.
  int LoadAdminList();
  // 1 accepted, 0 refused. The logged-on administrator's record (level, site,
  // validity, names) is taken from the reply; a plain administrator keeps only
  // his own record. Nobody else's digest is kept.
  int ParseAdminList(const NETREPLY& reply);
  // 0x240009 for the own rows: 1 done, 0 refused, 0x1000001 without reply.
  int LoadOwnRights();
  // The rows of one administrator (the rights dialog): 0 done, 0x1000001 without
  // reply, -1 refused reply (the list is left as it was).
  int QueryRights(int adminId, std::vector<POPEDOMREC>& list);
  // Appends the rows of a count x 24 reply; 0 when its length is wrong.
  static int ParseRightRows(const NETREPLY& reply, std::vector<POPEDOMREC>& list);
  // The query text for one administrator's rows.
  static std::string RightsQueryText(int adminId);
  // 0x24000A: 1 stored, 0 refused ("在设置权限时出错,请重设!"), 0x1000001.
  int SetRight(const POPEDOMREC& row);

  // 0x240003 with the digest of `password` (never the password itself):
  // operator and creator are the logged-on name, the site is his. The status;
  // on 0 the new id is written into the record and the stored one is cached.
  int CreateAdmin(ADMININFO& record, const std::string& password);
  // 0x240006: the status (a refusal is shown). On 0 level, validity, count,
  // mode and description go into the cached record.
  int ModifyAdmin(ADMININFO& record);
  // 0x240007 with the digest of the new password; the status (shown).
  int SetPassword(int id, const std::string& password);
  // 0x240005; the status. A refusal leaves the record, silently.
  int DeleteAdmin(int id);
  // The password prompt, then the digest check: 1 when it matches.
  int ConfirmPassword();
  // Whether the text is the logged-on administrator's password.
  bool IsOwnPassword(const std::string& password) const;

  const std::vector<ADMININFO>& GetAdminList() const { return m_list; }
  const ADMININFO* FindAdmin(int id) const;
  void RemoveAdmin(int id);
  std::string GetAdminName(int id) const;
  const std::vector<POPEDOMREC>& GetOwnRights() const { return m_rights; }
  bool IsSuper() const { return m_holder.known && IsSuperLevel(m_holder.level); }
  bool IsAdminKnown() const { return m_holder.known; }
  static std::string GetLevelText(int level);
  // The entries of a level combo box: text and item data.
  static std::vector<std::pair<std::string, int>> LevelComboEntries();
  // The administrators for whom CheckRight(id, 1028, 3) holds: name and id.
  std::vector<std::pair<std::string, int>> AdminComboEntries() const;
  // " = 'a' ", " IN ( 'a','b' ) " or "" over the names of AdminComboEntries,
  // every apostrophe doubled.
  std::string BuildAdminCondition() const;
  // The same condition over a list of names.
  static std::string AdminConditionOf(const std::vector<std::string>& names);
  static std::string QuoteSqlText(const std::string& text);

  void SetNoticeSink(NoticeSink sink) { m_notice = std::move(sink); }
  void Notice(const std::string& text, UINT type) const;
  // The password prompt of ConfirmPassword: FALSE on cancel.
  using PasswordPrompt = std::function<BOOL(std::string* password)>;
  void SetPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }
  // At logout: the list, the rights rows and the logged-on administrator.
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
  // Sets the PC clock through that setter (the card desk's registration too).
  static BOOL SetPcClockFrom(const SYSTEMTIME& st);

  // The reply time-out of the logon and logout requests (60000 ms; tests
  // shorten it).
  static void SetReplyTimeout(DWORD ms);
  static DWORD GetReplyTimeout();

  // The computer's name for the logon and logout bodies.
  static std::string GetComputerName();

 private:
  int SendLogon(const char* name, const char* digest, bool keep);
  // Sends a request that wants a reply; FALSE without one.
  BOOL Send(DWORD code, const void* data, DWORD length);
  void ClearCaches();
  // Back to nobody logged on (the program-wide copy too).
  void ForgetLogon();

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
  RightHolder m_holder;
  std::vector<ADMININFO> m_list;
  std::vector<POPEDOMREC> m_rights;
  NoticeSink m_notice;
  PasswordPrompt m_prompt;
};
