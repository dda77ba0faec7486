#pragma once
// CCardTermManager: the registry of card-swipe terminals (requests 0x2C0001 to
// 0x2C0004) and the console's own swipe login (0x2D0002); commands 35801-35900.
// The list fill, the dialogs and the commands live in the area's GUI library;
// everything here runs without a window.

#include "console/core/Admin.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSockWorker;
struct CARDUSER;

inline constexpr std::uint32_t REQ_CARDTERM_LIST = 0x2C0001;
inline constexpr std::uint32_t REQ_CARDTERM_CREATE = 0x2C0002;
inline constexpr std::uint32_t REQ_CARDTERM_MODIFY = 0x2C0003;
inline constexpr std::uint32_t REQ_CARDTERM_DELETE = 0x2C0004;
inline constexpr std::uint32_t REQ_CARD_SWIPE_LOGIN = 0x2D0002;

// A registered terminal. The areas the console does not use belong to the
// server and the terminal and are sent back as they came.
struct CARDTERMREC {
  std::int32_t id;
  std::int32_t type;         // 1 管理机器, 2 管理座位, 4 门禁控制, 8 管理控制电源设备
  std::int32_t coefficient;  // fee coefficient in hundredths
  char computerName[32];
  std::uint8_t reserved44[20];
  char rooms[1024];  // room ids, each followed by a comma, in the chosen order
  std::int32_t siteId;
  std::uint8_t reserved1092[8];
  std::uint32_t ip;  // first dotted part in the most significant byte
  std::uint8_t reserved1104[552];
};
static_assert(sizeof(CARDTERMREC) == 1656);
static_assert(offsetof(CARDTERMREC, computerName) == 12 && offsetof(CARDTERMREC, rooms) == 64 &&
              offsetof(CARDTERMREC, siteId) == 1088 && offsetof(CARDTERMREC, ip) == 1100);

// The texts of one row of the terminal list (kind 26).
struct CardTermRow {
  std::string name, ip, type, coefficient, rooms;
};

class CCardTermManager {
 public:
  explicit CCardTermManager(CSockWorker* pSock);
  virtual ~CCardTermManager();
  CCardTermManager(const CCardTermManager&) = delete;
  CCardTermManager& operator=(const CCardTermManager&) = delete;

  // The administrator (operator names, the current site) and how messages show.
  void SetAdmin(CAdmin* pAdmin) { m_pAdmin = pAdmin; }
  void SetNoticeSink(NoticeSink sink) { m_notice = std::move(sink); }
  // The room names of the rooms manager: FALSE when the id has no room.
  using RoomNameLookup = std::function<BOOL(int roomId, std::string* name)>;
  void SetRoomNameLookup(RoomNameLookup lookup) { m_roomName = std::move(lookup); }

  void ClearAll();
  // After logon: LoadTerminals.
  int Load() { return LoadTerminals(); }
  // 0x2C0001: the count of the reply, or 0x1000001 without reply. A reply of the
  // wrong length leaves the list as it was and gives -1.
  int LoadTerminals();
  static int ParseTerminalList(const NETREPLY& reply, std::vector<CARDTERMREC>& list);
  // 0x2C0002 with the current site; the status (a refusal is shown). On 0 the
  // stored record is cached and copied into the caller's.
  int CreateTerminal(CARDTERMREC& record);
  // 0x2C0003; the status. On 0 the cached record takes the name and rooms.
  int ModifyTerminal(const CARDTERMREC& record);
  // 0x2C0004; the status (a refusal is shown). On 0 the record leaves the cache.
  int DeleteTerminal(int id);
  // 0x2D0002: the status, the reply's 1192 bytes copied back; 0x1000001.
  int SwipeLogin(CARDUSER& card);

  const std::vector<CARDTERMREC>& GetTerminals() const { return m_list; }
  const CARDTERMREC* FindTerminal(int id) const;
  // Whether this computer is registered as a terminal (the card desk).
  BOOL IsRegistered(const std::string& computerName) const;

  // The list texts of a terminal.
  CardTermRow RowTexts(const CARDTERMREC& rec) const;
  static std::string TypeText(int type);
  static std::string IpText(std::uint32_t ip);
  // The names of the rooms of a managed-rooms text, each followed by a comma.
  std::string RoomNamesText(const std::string& rooms) const;
  // The ids of a managed-rooms text in order (blanks trimmed, empty entries dropped).
  static std::vector<int> SplitRoomIds(const std::string& rooms);
  static std::string TrimSpaces(const std::string& text);
  static std::string CaptionText(int count);

 protected:
  void Notice(const std::string& text) const;
  BOOL Send(DWORD code, const void* data, DWORD length);

  CSockWorker* m_pSock;
  CAdmin* m_pAdmin = nullptr;
  NoticeSink m_notice;
  RoomNameLookup m_roomName;
  std::vector<CARDTERMREC> m_list;
};

// The rooms dialog's choice: the ordered list of managed rooms and what column
// 1 of each room's row shows ("√(n)" with the room's position, from 1).
class CCardRoomsChoice {
 public:
  CCardRoomsChoice(const std::string& roomsText, std::vector<int> roomIds);
  // A click in column 1 of the row of a room: marks or unmarks it.
  void Click(int row);
  std::string MarkText(int row) const;
  const std::vector<int>& Chosen() const { return m_chosen; }
  // The ids in order, each followed by a comma. FALSE when they would not fit
  // the 1023 bytes of the field (the last click is then undone by the caller).
  std::string RoomsText() const;
  static constexpr std::size_t kMaxRoomsText = 1023;

 private:
  std::vector<int> m_rows;  // room id of each grid row
  std::vector<int> m_chosen;
};

// The new-terminal dialog's check: "" when the input is good, else the text to show.
std::string CheckNewTerminal(const std::string& computerName, int typeIndex, const std::string& coefficient);
// A coefficient text in hundredths ("1.5" -> 150); the text passed CheckNewTerminal.
std::int32_t CoefficientToHundredths(const std::string& text);
