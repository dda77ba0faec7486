/*
 * Computes the day chart as plain numbers, without drawing. SetTimeRange and SetRooms must run
 * before SetDay, because bands and boxes are placed from the start minute and the room columns.
 * SetDay then rebuilds the day's records, bands and boxes, which HitBox searches.
 */
#include "console/reservations/PrecontractChart.h"

#include "COMMON/records/MachineSeries.h"
#include "console/reservations/PreDates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void CPrecontractChart::SetTimeRange(const std::vector<PREPERIOD>& periods) {
  if (periods.empty()) {
    m_start = 0;
    m_end = 1320;
    return;
  }
  // The range is widened to whole hours: a first start of 8:10 (490) becomes 480, and a last end
  // of 21:50 (1310) becomes 1320.
  m_start = periods.front().start / 60 * 60;
  int last = periods.front().end;
  // A later period that starts at 0 counts as undefined and ends the scan.
  for (std::size_t i = 1; i < periods.size() && periods[i].start != 0; ++i)
    last = periods[i].end;
  m_end = (last + 59) / 60 * 60;
  if (m_end <= m_start)
    m_end = m_start + 60;
}

void CPrecontractChart::SetRooms(const std::vector<PREROOM>& rooms, IPrecontractContext& ctx) {
  m_columns.clear();
  for (const PREROOM& r : rooms) {
    CHARTCOLUMN c;
    c.roomId = r.id;
    c.number = r.number;
    c.name = r.name;
    ctx.MarkRoomMachines(r.id, c.slots.data());
    // Slots are counted by the value 1, so MarkRoomMachines has to mark with exactly that value.
    c.machines = static_cast<int>(std::count(c.slots.begin(), c.slots.end(), 1));
    if (c.machines <= 0)
      continue;
    c.x = kTimeWidth + kRoomWidth * static_cast<int>(m_columns.size());
    m_columns.push_back(std::move(c));
  }
}

BOOL CPrecontractChart::BoxOf(const PRECONTRACTREC& rec, int room, int first, int last, CHARTBOX* box) const {
  for (const CHARTCOLUMN& c : m_columns) {
    if (c.number != room)
      continue;
    box->id = rec.id;
    box->roomNumber = room;
    box->begin = rec.begin;
    box->end = rec.end;
    box->first = first;
    box->last = last;
    box->n = c.machines;
    box->m = 0;
    // Counts the booked numbers that exist in the room; the clamp keeps the index inside the 1024
    // slots.
    for (int k = std::max(first, 0); k <= std::min(last, 1023); ++k)
      box->m += c.slots[static_cast<std::size_t>(k)] ? 1 : 0;
    box->top = Y(std::max(0, rec.begin - m_start));
    box->bottom = Y(std::min(rec.end, m_end) - m_start);
    // Column x 130, 40 machines, entry 11 to 20 all present: right is 130 + 20*140/40 = 200 and
    // left is 200 - 10*140/40 = 165. When numbering has gaps and last exceeds the count, the box
    // sits against the column's right edge. The divisor is not 0, since SetRooms drops rooms
    // without machines.
    box->right = box->n < last ? c.x + kRoomWidth : c.x + last * kRoomWidth / box->n;
    box->left = box->right - box->m * kRoomWidth / box->n;
    return TRUE;
  }
  return FALSE;
}

void CPrecontractChart::SetDay(int date, const std::vector<PRECONTRACTREC>& records, IPrecontractContext& ctx,
                               const std::vector<PREPERIOD>& periods) {
  m_date = date;
  m_day.clear();
  m_boxes.clear();
  m_bands.clear();
  for (const PREPERIOD& p : periods) {
    char text[96];
    std::snprintf(text, sizeof text, "%s(%02d:%02d-%02d:%02d)", p.name.c_str(), p.start / 60, p.start % 60, p.end / 60,
                  p.end % 60);
    m_bands.push_back({Y(p.start - m_start), Y(p.end - m_start), text});
  }
  for (const PRECONTRACTREC& r : records) {
    if (r.date != date)
      continue;
    m_day.push_back(r);
    // The extra byte terminates a series that fills all 32 bytes.
    char text[33] = {};
    std::memcpy(text, r.machines, 32);
    CMachineSeries parsed;
    parsed.Parse(text);
    for (const MACHINESERIESENTRY& e : parsed.GetEntries()) {
      CHARTBOX box;
      if (!BoxOf(r, e.room, e.from, e.to, &box))
        continue;
      box.className = r.classId == -1 ? std::string("全体用户") : ctx.ClassName(r.classId);
      box.record = m_day.size() - 1;
      m_boxes.push_back(std::move(box));
    }
  }
}

const CHARTBOX* CPrecontractChart::HitBox(int x, int y) const {
  for (const CHARTBOX& b : m_boxes)
    if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
      return &b;
  return nullptr;
}

// The remainders undo whole-column and whole-row scrolling. Subitem 1 starts at 140 - 10 = 130,
// the time column's width; x 300 in subitem 2 gives 30 + 280 - 10 = 300.
void CPrecontractChart::ListToBitmap(int x, int y, int row, int subitem, int headerHeight, int* bx, int* by) {
  *bx = subitem >= 1 ? (x - kTimeWidth) % kRoomWidth + subitem * kRoomWidth - 10 : x;
  *by = (y - headerHeight) % kHourHeight + row * kHourHeight;
}
