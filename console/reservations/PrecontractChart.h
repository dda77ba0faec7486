#pragma once
// CPrecontractChart: the geometry of the day chart (one column per room that
// has machines, 35 pixels per hour, lesson periods as bands, each reservation
// as a box over the machines it books) and its hit test. The GUI library
// paints it with QPainter into the list's background.

#include "COMMON/records/PrecontractRec.h"
#include "console/reservations/PrecontractContext.h"

#include <array>
#include <string>
#include <vector>

struct CHARTCOLUMN {
  int roomId = 0;
  int number = 0;
  int machines = 0;  // machines of the room
  std::array<unsigned char, 1024> slots{};
  std::string name;
  int x = 0;
};

struct CHARTBOX {
  int id = 0;  // 0: a usage-history record
  int roomNumber = 0;
  std::string className;
  int begin = 0, end = 0;
  int first = 0, last = 0;
  int n = 0, m = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::size_t record = 0;  // index in the day's records
};

struct CHARTBAND {
  int top = 0, bottom = 0;
  std::string text;
};

class CPrecontractChart {
 public:
  static constexpr int kTimeWidth = 130;
  static constexpr int kRoomWidth = 140;
  static constexpr int kHourHeight = 35;

  // f(t): pixels of t minutes after the chart's start.
  static int Y(int t) { return (t / 60) * kHourHeight + (t % 60) * kHourHeight / 60; }
  // Start and end from the lesson periods: 0:00-22:00 without any.
  void SetTimeRange(const std::vector<PREPERIOD>& periods);
  // A column per room with machines; MarkRoomMachines fills the slot table.
  void SetRooms(const std::vector<PREROOM>& rooms, IPrecontractContext& ctx);
  // The day's records (those of other dates are left out) and their boxes.
  void SetDay(int date, const std::vector<PRECONTRACTREC>& records, IPrecontractContext& ctx,
              const std::vector<PREPERIOD>& periods);
  // The box for one series entry of a record (FALSE when its room has no column).
  BOOL BoxOf(const PRECONTRACTREC& rec, int room, int first, int last, CHARTBOX* box) const;

  int Width() const { return static_cast<int>(m_columns.size()) * kRoomWidth + kTimeWidth; }
  int Height() const { return Hours() * kHourHeight; }
  int Hours() const { return (m_end - m_start + 59) / 60; }
  int Start() const { return m_start; }
  int End() const { return m_end; }
  int Date() const { return m_date; }
  const std::vector<CHARTCOLUMN>& Columns() const { return m_columns; }
  const std::vector<CHARTBOX>& Boxes() const { return m_boxes; }
  const std::vector<CHARTBAND>& Bands() const { return m_bands; }
  const std::vector<PRECONTRACTREC>& DayRecords() const { return m_day; }
  // The box at a bitmap point (edges included, first in order), or null.
  const CHARTBOX* HitBox(int x, int y) const;
  // A list point to a bitmap point from the row and subitem under it.
  static void ListToBitmap(int x, int y, int row, int subitem, int headerHeight, int* bx, int* by);

 private:
  int m_start = 480;
  int m_end = 1320;
  int m_date = 0;
  std::vector<CHARTCOLUMN> m_columns;
  std::vector<CHARTBOX> m_boxes;
  std::vector<CHARTBAND> m_bands;
  std::vector<PRECONTRACTREC> m_day;
};
