#pragma once
// CFeeManager: the fee classes (request family 0x250000, commands 34001-34100).
// It caches the classes, answers the fee-class names of the user list, and is
// kept in step by the server's notices: 0x250002 replaces a class, 0x250003
// adds one and 0x250004 removes one (a class deleted at another console leaves
// this one's cache and list too).

#include "console/users/UserChannel.h"
#include "console/users/UsersRecords.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CSockWorker;
struct NETNOTIFY;

// What the new-fee-class dialog holds (texts as typed, UTF-8).
struct FeeAddInput {
  std::string name;
  int minCharge = 0;  // minutes, 0 to 600
  int unit = 1;       // minutes, 1 to 60
  std::string rate = "1";
  int p1StartH = 0, p1StartM = 0, p1EndH = 0, p1EndM = 0;
  int p2StartH = 0, p2StartM = 0, p2EndH = 0, p2EndM = 0;
  std::string p1Rate, p2Rate;
  std::string dailyMoney = "10000";
  int freeMinutes = 0;  // 0 to 10000
  std::string overdraft = "0";
  int identity = 0x100;
};
// The new class, or the refusal text and the control to focus.
struct FeeAddCheck {
  bool ok = false;
  std::string text;
  int focus = 0;
  FEECLASS rec{};
};
FeeAddCheck CheckFeeAddInput(const FeeAddInput& in);

class CFeeManager {
 public:
  explicit CFeeManager(CSockWorker* pSock);
  virtual ~CFeeManager();
  CFeeManager(const CFeeManager&) = delete;
  CFeeManager& operator=(const CFeeManager&) = delete;

  void SetExchange(UserExchange exchange) { m_exchange = std::move(exchange); }
  void ClearAll() { m_fees.clear(); }
  // 0x250001; 1 done, 0 without reply or for a malformed reply (cache unchanged).
  int Load();
  // Notices of family 0x250000; TRUE when the cache changed.
  int OnServerNotice(const NETNOTIFY* pNotify);

  const std::vector<FEECLASS>& Classes() const { return m_fees; }
  const FEECLASS* FindFeeClass(int id) const;
  std::string FeeClassName(int id) const;

  // 0x250003: the stored record appended; the status (0x1000001 without reply).
  DWORD CreateFeeClass(const FEECLASS& rec, FEECLASS* stored);
  // 0x250002: copied into the cache on success.
  DWORD ModifyFeeClass(const FEECLASS& rec);
  // 0x250004 {id, administrator}: removed from the cache on success.
  DWORD DeleteFeeClass(int id);

 private:
  UserReply Send(DWORD code, const void* body, DWORD length);
  void Replace(const FEECLASS& rec, bool append);

  CSockWorker* m_pSock;
  UserExchange m_exchange;
  std::vector<FEECLASS> m_fees;
};
