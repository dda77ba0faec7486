#pragma once
// CKindManager: room kinds and machine-time kinds (commands 41001-41050). No
// request fills the lists: they hold what was created or changed in this run.
// This part keeps the machine-time kinds (0x230302-0x230304); the room kinds
// come with the rooms' category dialogs.

#include "console/users/UserChannel.h"
#include "console/users/UsersRecords.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CSockWorker;

class CKindManager {
 public:
  explicit CKindManager(CSockWorker* pSock);
  virtual ~CKindManager();
  CKindManager(const CKindManager&) = delete;
  CKindManager& operator=(const CKindManager&) = delete;

  void SetExchange(UserExchange exchange) { m_exchange = std::move(exchange); }
  // 0x230304: the stored record copied back into *rec and cached; the status.
  DWORD AddTimeKind(TIMEKIND* rec);
  DWORD ModifyTimeKind(const TIMEKIND& rec);
  DWORD DeleteTimeKind(int number);
  const TIMEKIND* FindTimeKind(int number) const;
  const std::vector<TIMEKIND>& TimeKinds() const { return m_timeKinds; }

 private:
  CSockWorker* m_pSock;
  UserExchange m_exchange;
  std::vector<TIMEKIND> m_timeKinds;
};

// The machine-time kind editor: new mode numbers the kinds it creates one
// after another and stays open; minutes = hours x 60 + minutes.
struct TimeKindInput {
  int number = 1;
  int roomKind = 1;
  int days = 1;
  long long hours = 0;    // 0 to 99999999
  long long minutes = 0;  // 0 to 59
  std::string name, note;
};
// FALSE with the refusal text; else the record.
bool BuildTimeKind(const TimeKindInput& in, TIMEKIND* rec, std::string* text);

// The personal machine-time dialog's OK: add or subtract hours and minutes of
// a kind; the total is computed in 64 bits and refused beyond 32.
struct FreeTimeInput {
  long long hours = 0;    // 0 to 99999999
  long long minutes = 0;  // 0 to 99999999
  int days = 1;           // 1 to 999999999
  bool subtract = false;
  int kindId = 0;
};
struct FreeTimeResult;
bool BuildFreeTime(const FreeTimeInput& in, FreeTimeResult* out, std::string* text);

// The deposit and refund dialog's OK (amount text in yuan, MAXMONEY and
// MINMONEY in fen). kind 0 deposit, 1 refund, 2 fine.
struct BalanceResult;
// The deposit dialog's limits on an amount in fen: not zero, at most maxFen,
// at least minFen (deposits; refunds and fines pass minFen = 0). FALSE with
// the dialog's text otherwise; a negative amount is refused.
bool CheckDepositFen(long long fen, int maxFen, int minFen, std::string* text);
bool BuildBalance(const std::string& amountText, int kind, int maxFen, int minFen, BalanceResult* out,
                  std::string* text);
// The other-consumption dialog's OK.
struct ConsumeResult;
bool BuildConsume(int categoryId, const std::string& amountText, ConsumeResult* out, std::string* text);
// A consumption-category name for add or rename: "" when accepted.
std::string CheckConsumeTypeName(const std::string& name, const std::vector<std::string>& existing);
