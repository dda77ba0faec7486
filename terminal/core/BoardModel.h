#pragma once
// The machine board: one entry per machine of the served rooms, their grid
// layout, and DevInfo.tmp, where the icons' positions are kept (500 records of
// 40 bytes). Machines without a kept position take the next free grid cell, so
// that machines added after the first start appear.

#include "COMMON/records/RoomRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr std::int32_t BOARD_FREE = 1;
inline constexpr std::int32_t BOARD_IN_USE = 2;
inline constexpr std::int32_t BOARD_OUT_OF_SERVICE = 3;

struct BOARDENTRY {
  std::int32_t key;  // machine number x 1000000 + room id
  std::int32_t machineId;
  std::int32_t machineNumber;
  std::int32_t roomId;
  std::int32_t roomNumber;  // from ROOMSN
  std::int32_t state;       // BOARD_*
  char userText1[32];
  char userText2[32];
};
static_assert(sizeof(BOARDENTRY) == 88);

struct DEVINFOREC {
  std::int32_t count;  // records written; the first record's value counts
  std::int32_t key;
  std::int32_t index;
  std::int32_t state;
  std::int32_t machineNumber;
  std::int32_t roomId;
  std::int32_t zero;
  std::int32_t x;
  std::int32_t y;
  std::int32_t page;  // always 0
};
static_assert(sizeof(DEVINFOREC) == 40);
inline constexpr std::size_t kDevInfoRecords = 500;
inline constexpr std::size_t kDevInfoBytes = kDevInfoRecords * sizeof(DEVINFOREC);
inline constexpr char kDevInfoFile[] = "DevInfo.tmp";

constexpr std::int32_t BoardKey(std::int32_t machineNumber, std::int32_t roomId) {
  return machineNumber * 1000000 + roomId;
}
// An entry of a machine record: out of service when flag bit 0 is set, in use
// when a user text is not empty, else free.
BOARDENTRY MakeBoardEntry(const ROOKMACHINE& m, std::int32_t roomNumber);

// The ROOMSN list: comma-separated room numbers; empty entries and 0 are left out.
std::vector<int> ParseRoomSn(const std::string& text);

struct BoardGrid {
  int columns = 1, rows = 1;
};
// c = floor(sqrt(4n/3)) + 1, r = floor(sqrt(3n/4)) + 1.
BoardGrid ComputeBoardGrid(std::size_t n);

struct BoardRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
struct BoardPos {
  int x = 0, y = 0;
  bool operator==(const BoardPos&) const = default;
};
// The cell of item i of n, rows counted from the bottom.
BoardPos GridPosition(std::size_t i, std::size_t n, const BoardRect& board, int itemHeight);

struct BoardItem {
  BOARDENTRY entry{};
  BoardPos pos;
};

// DevInfo.tmp as bytes: exactly kDevInfoBytes; at most 500 items are kept.
std::string EncodeDevInfo(const std::vector<BoardItem>& items);
// The kept records; an image of another size gives none.
std::vector<DEVINFOREC> DecodeDevInfo(const std::string& bytes);

// Lays out the entries: kept positions first; entries without one take grid
// cells in key order, skipping cells that a kept icon already occupies.
std::vector<BoardItem> FillBoard(const std::map<std::int32_t, BOARDENTRY>& entries, const std::vector<DEVINFOREC>& kept,
                                 const BoardRect& board, int itemHeight);

struct BoardTotals {
  int all = 0, free = 0;
};
BoardTotals CountBoard(const std::map<std::int32_t, BOARDENTRY>& entries);

// Where a dragged icon lands: the pointer less a quarter of the item width and
// half its height, inside the board inset by half an item.
BoardPos DropPosition(BoardPos pointer, const BoardRect& board, int itemWidth, int itemHeight);

// The board scrolls over its icons' list coordinates, down to the lowest icon:
// the largest scroll position (0 when every icon lies on the board).
int BoardScrollLimit(const std::vector<BoardItem>& items, const BoardRect& board, int itemHeight);

// Scrolling while an icon is dragged. The drag's timer ticks every
// kBoardScrollTickMs; while the pointer is within 10 pixels of the board's right
// edge less half an item width, the board scrolls down one line, the first time
// at once and then every 6 - d/20 ticks, d being how far the pointer is into
// that band (the mouse is captured, so it may be past the edge). Near the left
// edge it scrolls back up the same way, so that icons scrolled away can be
// reached again.
inline constexpr int kBoardScrollTickMs = 800;
class BoardAutoScroll {
 public:
  void Move(BoardPos pointer, const BoardRect& board, int itemWidth);
  // One tick: +1 to scroll a line down, -1 a line up, 0 to stay.
  int Tick();
  void Stop();

 private:
  int m_direction = 0;
  int m_period = 0;
  int m_waited = 0;
};

bool ReadDevInfoFile(const std::string& path, std::vector<DEVINFOREC>& out);
bool WriteDevInfoFile(const std::string& path, const std::vector<BoardItem>& items);
