/*
 * Computes the machine board without drawing it: the state of each machine, where its icon stands,
 * and the fixed-size file that keeps the positions. Records read by ReadDevInfoFile go into
 * FillBoard, which puts known machines back in place and gives the others grid cells;
 * WriteDevInfoFile saves the result for the next load. The drop and scroll helpers work in the
 * same pixel coordinates. Apart from BoardAutoScroll, which counts ticks between calls, nothing
 * here holds state.
 */
#include "terminal/core/BoardModel.h"

#include "platform/win/Profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

BOARDENTRY MakeBoardEntry(const ROOKMACHINE& m, std::int32_t roomNumber) {
  BOARDENTRY e{};
  e.key = BoardKey(m.number, m.roomId);
  e.machineId = m.id;
  e.machineNumber = m.number;
  e.roomId = m.roomId;
  e.roomNumber = roomNumber;
  std::memcpy(e.userText1, m.logonName, sizeof e.userText1);
  std::memcpy(e.userText2, m.trueName, sizeof e.userText2);
  // The copies may fill the fields with no terminator, so byte 31 is forced to zero before the
  // texts are tested below.
  e.userText1[31] = e.userText2[31] = '\0';
  // Out of use wins over a logged-on user; a machine in service is in use as soon as either name
  // is not empty.
  if (m.flags & MACHINE_OUT_OF_USE)
    e.state = BOARD_OUT_OF_SERVICE;
  else if (e.userText1[0] || e.userText2[0])
    e.state = BOARD_IN_USE;
  else
    e.state = BOARD_FREE;
  return e;
}

std::vector<int> ParseRoomSn(const std::string& text) {
  std::vector<int> rooms;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    // atoi gives 0 for an empty or non-numeric part, and 0 is dropped: "12,,x,7" gives 12 and 7.
    const int n = std::atoi(part.c_str());
    if (n != 0)
      rooms.push_back(n);
  }
  return rooms;
}

BoardGrid ComputeBoardGrid(std::size_t n) {
  BoardGrid g;
  // Adding 1 keeps both counts above zero for an empty board, since GridPosition divides by them,
  // and makes columns times rows exceed n. For n = 12 the roots are 4 and 3, giving 5 columns and
  // 4 rows, 20 cells.
  g.columns = static_cast<int>(std::floor(std::sqrt(4.0 * n / 3.0))) + 1;
  g.rows = static_cast<int>(std::floor(std::sqrt(3.0 * n / 4.0))) + 1;
  return g;
}

BoardPos GridPosition(std::size_t i, std::size_t n, const BoardRect& b, int itemHeight) {
  const BoardGrid g = ComputeBoardGrid(n);
  const int w = b.right - b.left, h = b.bottom - b.top;
  const int col = static_cast<int>(i % g.columns), row = static_cast<int>(i / g.columns);
  // Cells fill from left to right and rows from the bottom up. With 12 items on a board of 1000 by
  // 800 at 0,0 and itemHeight 60, item 6 is column 1, row 1: x = 198 + 100 - 40 = 258, y = 800 -
  // 200 - 60 - 3 = 537.
  return {col * (w / g.columns - 2) + w / 2 / g.columns + b.left - 40, b.bottom - row * (h / g.rows) - itemHeight - 3};
}

std::string EncodeDevInfo(const std::vector<BoardItem>& items) {
  // The size is the same for any number of items, with zeros after the last record; DecodeDevInfo
  // relies on it. Items beyond kDevInfoRecords are not stored.
  std::string bytes(kDevInfoBytes, '\0');
  const std::size_t n = std::min(items.size(), kDevInfoRecords);
  for (std::size_t i = 0; i < n; ++i) {
    const BOARDENTRY& e = items[i].entry;
    const DEVINFOREC r{static_cast<std::int32_t>(n),
                       e.key,
                       static_cast<std::int32_t>(i),
                       e.state,
                       e.machineNumber,
                       e.roomId,
                       0,
                       items[i].pos.x,
                       items[i].pos.y,
                       0};
    std::memcpy(&bytes[i * sizeof r], &r, sizeof r);
  }
  return bytes;
}

std::vector<DEVINFOREC> DecodeDevInfo(const std::string& bytes) {
  std::vector<DEVINFOREC> out;
  if (bytes.size() != kDevInfoBytes)
    return out;
  DEVINFOREC first;
  std::memcpy(&first, bytes.data(), sizeof first);
  // The count comes from the file, so it is held between 0 and kDevInfoRecords before it bounds
  // the loop; a negative count reads as no records.
  const std::size_t n = first.count > 0 ? std::min<std::size_t>(first.count, kDevInfoRecords) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    DEVINFOREC r;
    std::memcpy(&r, &bytes[i * sizeof r], sizeof r);
    if (r.page == 0)
      out.push_back(r);
  }
  return out;
}

std::vector<BoardItem> FillBoard(const std::map<std::int32_t, BOARDENTRY>& entries, const std::vector<DEVINFOREC>& kept,
                                 const BoardRect& board, int itemHeight) {
  std::vector<BoardItem> items;
  std::set<std::pair<int, int>> taken;
  // Machines without a kept position wait until all kept ones are in, so a new icon avoids
  // positions that a later entry would claim.
  std::vector<const BOARDENTRY*> unplaced;
  for (const auto& entry : entries) {
    const std::int32_t key = entry.first;
    const BOARDENTRY& e = entry.second;
    const auto k = std::find_if(kept.begin(), kept.end(), [&](const DEVINFOREC& r) { return r.key == key; });
    if (k != kept.end()) {
      items.push_back({e, {k->x, k->y}});
      taken.insert({k->x, k->y});
    } else {
      unplaced.push_back(&e);
    }
  }
  const std::size_t n = entries.size();
  std::size_t cell = 0;
  for (const BOARDENTRY* e : unplaced) {
    BoardPos p = GridPosition(cell++, n, board, itemHeight);
    // cell runs on across machines, so no cell is tried twice. The limit ends the search: with n =
    // 2 it stops once cell reaches 12, and the last position is used even if taken.
    while (taken.count({p.x, p.y}) && cell < n * 4 + 4)
      p = GridPosition(cell++, n, board, itemHeight);
    taken.insert({p.x, p.y});
    items.push_back({*e, p});
  }
  return items;
}

BoardTotals CountBoard(const std::map<std::int32_t, BOARDENTRY>& entries) {
  BoardTotals t;
  for (const auto& [key, e] : entries) {
    ++t.all;
    if (e.state == BOARD_FREE)
      ++t.free;
  }
  return t;
}

BoardPos DropPosition(BoardPos pointer, const BoardRect& b, int itemWidth, int itemHeight) {
  const int x =
      std::clamp(pointer.x, b.left + itemWidth / 2, std::max(b.left + itemWidth / 2, b.right - itemWidth / 2));
  const int y =
      std::clamp(pointer.y, b.top + itemHeight / 2, std::max(b.top + itemHeight / 2, b.bottom - itemHeight / 2));
  return {x - itemWidth / 4, y - itemHeight / 2};
}

int BoardScrollLimit(const std::vector<BoardItem>& items, const BoardRect& board, int itemHeight) {
  // Starting from the board's bottom edge makes the limit 0 when everything fits, not negative.
  int lowest = board.bottom;
  for (const BoardItem& it : items)
    lowest = std::max(lowest, it.pos.y + itemHeight);
  return lowest - board.bottom;
}

void BoardAutoScroll::Move(BoardPos pointer, const BoardRect& b, int itemWidth) {
  const int right = b.right - itemWidth / 2 - 10, left = b.left + itemWidth / 2 + 10;
  int direction = 0, depth = 0;
  if (pointer.x >= right) {
    direction = 1;
    depth = pointer.x - right;
  } else if (pointer.x <= left) {
    direction = -1;
    depth = left - pointer.x;
  }
  if (direction != m_direction)
    m_waited = 0;
  m_direction = direction;
  // The deeper the pointer is in the edge band, the shorter the period: depth 0 gives 6 ticks, 40
  // gives 4, and 100 or more gives 1.
  m_period = std::max(1, 6 - depth / 20);
}

int BoardAutoScroll::Tick() {
  if (m_direction == 0)
    return 0;
  // The first tick in the band scrolls; then one line every m_period ticks.
  if (m_waited > 0 && m_waited < m_period) {
    ++m_waited;
    return 0;
  }
  // This tick counts as the first of the period. With a period of 6 the next five ticks return 0
  // and the sixth scrolls again.
  m_waited = 1;
  return m_direction;
}

void BoardAutoScroll::Stop() {
  m_direction = 0;
  m_waited = 0;
}

bool ReadDevInfoFile(const std::string& path, std::vector<DEVINFOREC>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Checked here as well as in DecodeDevInfo, so that a file of the wrong size returns false and
  // leaves out unchanged, while a valid file without records returns true and an empty list.
  if (bytes.size() != kDevInfoBytes)
    return false;
  out = DecodeDevInfo(bytes);
  return true;
}

bool WriteDevInfoFile(const std::string& path, const std::vector<BoardItem>& items) {
  return ReplaceFileContents(path, EncodeDevInfo(items));
}
