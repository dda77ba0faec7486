#pragma once
// CCardUserManager: the users swiped in at card terminals (0x2E0001 to
// 0x2E0003, 0x2D0010) and the console's own registration as a card terminal
// (0x2D0001), which the card desk and the swipe-login dialog need; commands
// 35501 to 35507. Runs without a window: the list view and the dialogs are
// reached through ICardUserScreen.

#include "COMMON/records/UserRecords.h"
#include "console/carddesk/CardDeskRecords.h"
#include "console/users/UserChannel.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CSockWorker;
struct NETNOTIFY;

// One row of the swiped-in users' list (layout 20).
struct CardUserRow {
  std::vector<std::string> cells;  // 11 columns
  DWORD itemData = 0;              // index of the record in the cache
  bool loggedOn = false;
};

struct CardUserFill {
  std::vector<CardUserRow> rows;
  std::string status;  // the status bar's text
};

class ICardUserScreen {
 public:
  virtual ~ICardUserScreen() = default;
  // Item data of the selected rows, in list order.
  virtual std::vector<DWORD> SelectedRows() = 0;
  virtual void Message(const std::string& text) = 0;
  virtual bool AskOkCancel(const std::string& text) = 0;
  virtual bool Confirm(const std::vector<std::string>& names, const std::string& prompt) = 0;
  virtual void ShowWait(const std::string& text) = 0;
  virtual void HideWait() = 0;
  // The list shows the cache again.
  virtual void Refill() = 0;
  // The room choice (413): FALSE on cancel; *roomId 0 for every room.
  virtual bool ChooseRoom(int* roomId) = 0;
  // The extension dialog (1377) for a user; `ok` runs on OK with the minutes
  // typed and returns whether the dialog may close.
  virtual void RunExtension(const std::string& trueName, const std::function<bool(int minutes)>& ok) = 0;
  // The find dialog (263): FALSE on cancel.
  virtual bool AskLogonName(std::string* name) = 0;
  // Selects, shows and focuses the row with this item data.
  virtual void SelectRow(DWORD itemData) = 0;
};

class CCardUserManager {
 public:
  explicit CCardUserManager(CSockWorker* pSock);
  virtual ~CCardUserManager();
  CCardUserManager(const CCardUserManager&) = delete;
  CCardUserManager& operator=(const CCardUserManager&) = delete;

  void SetExchange(UserExchange exchange) { m_exchange = std::move(exchange); }
  // Room names for the list (FALSE when the id names no room).
  using RoomNameLookup = std::function<BOOL(int roomId, std::string* name)>;
  void SetRoomNameLookup(RoomNameLookup lookup) { m_roomName = std::move(lookup); }

  // After logout: the users and the registration.
  void ClearAll();
  // Pushes of family 0x2E0000 are taken and change nothing.
  int OnServerNotify(const NETNOTIFY* pNotify);

  // 0x2D0001 with the computer name: TRUE on status 0 with a 1720-byte record
  // (kept; the clock is set from it where the platform allows).
  BOOL RegisterConsole(const std::string& computerName);
  BOOL IsRegistered() const { return m_registered; }
  const CARDTERMREG& Registration() const { return m_reg; }

  // 0x2E0001: 0 done, 0x1000001 without reply; a reply of the wrong length
  // keeps the cache and gives 0x1000002.
  DWORD Load();
  const std::vector<CARDUSER>& Users() const { return m_users; }

  // The room filter: 0 for every room.
  void SetRoomFilter(int roomId) { m_roomFilter = roomId; }
  int RoomFilter() const { return m_roomFilter; }
  // Rows of the records the filter and the room rights (1027/1) let through.
  CardUserFill Rows() const;
  static std::string TimeText(std::int32_t seconds);
  static std::string IdentityText(std::int32_t identity);

  // 0x2E0002 for the cached record with this card number (without case):
  // 0 done (the record leaves the cache), else the status; 0 records found
  // gives 0x1000002 and *text "未找到该用户".
  DWORD ForceOff(const std::string& cardNo, std::string* text);
  // 0x2E0003; on 0 the cache is emptied.
  DWORD ForceAllOff();
  // 0x2D0010: 0 done, else the status with the reply's message in *text.
  DWORD Extend(const std::string& logonName, int minutes, std::string* text);

  // The first cached record whose logon name (without case) is the text.
  int FindByLogonName(const std::string& logonName) const;

  // Commands 35501 to 35507. 35501, 35503, 35504, 35506 and 35507 need the
  // right 262/3.
  static BOOL CheckCommandRight(UINT command);
  BOOL OnCommand(UINT command, ICardUserScreen& ui);

 protected:
  UserReply Send(DWORD code, const void* body, DWORD length);
  const CARDUSER* Record(DWORD index) const;
  void ForceSelectedOff(ICardUserScreen& ui);
  void ExtendSelected(ICardUserScreen& ui);

  UserExchange m_exchange;
  RoomNameLookup m_roomName;
  std::vector<CARDUSER> m_users;
  CARDTERMREG m_reg{};
  BOOL m_registered = FALSE;
  int m_roomFilter = 0;
};
