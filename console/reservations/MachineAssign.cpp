/*
 * Works out which machines of the rooms are free and turns assignments into ranges and series
 * text. Reservations and the owner's series are parsed by Entries(), cut to the slot range by
 * Clip() and set as bits in a room's reserved table; AssignRoom() then takes the lowest free bits
 * through LowestFree(). RangeText() and AssignedSeries() read the resulting assigned, ranges and
 * whole fields, which therefore have to be changed together.
 */
#include "console/reservations/MachineAssign.h"

#include "COMMON/records/MachineSeries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

// An entry 1000-2000 becomes 1000..1023. One wholly outside, such as 1030-1040, becomes
// 1024..1023, so the callers' loops run zero times and no bit beyond the table is touched.
void Clip(const MACHINESERIESENTRY& e, int* first, int* last) {
  *first = std::min(std::max(e.from, 0), kAssignSlots);
  *last = std::min(e.to, kAssignSlots - 1);
}

// At most 32 bytes go into a zeroed buffer of 33, so the text is terminated even when a record's
// field is full and has no terminator of its own.
CMachineSeries::EntryList Entries(const char* series) {
  char text[33] = {};
  std::strncpy(text, series, 32);
  CMachineSeries::EntryList list;
  CMachineSeries::ParseInto(text, list);
  return list;
}

}  // namespace

int MarkSeries(const char* series, int roomNumber, const MachineSlots& present, MachineSlots* marks) {
  int n = 0;
  for (const MACHINESERIESENTRY& e : Entries(series)) {
    if (e.room != roomNumber)
      continue;
    int first = 0, last = 0;
    Clip(e, &first, &last);
    for (int m = first; m <= last; ++m) {
      // marks receives every number named, while the count takes in only machines the room has.
      // marks may be null when just the count is wanted.
      if (marks)
        marks->set(static_cast<std::size_t>(m));
      n += present.test(static_cast<std::size_t>(m)) ? 1 : 0;
    }
  }
  return n;
}

void MarkReservedMachines(std::vector<ASSIGNROOM>& rooms, const std::vector<PRECONTRACTREC>& existing,
                          const ASSIGNWINDOW& window) {
  std::unordered_map<int, std::size_t> byNumber;
  // emplace() keeps the first room if two share a number.
  for (std::size_t i = 0; i < rooms.size(); ++i)
    byNumber.emplace(rooms[i].number, i);
  std::unordered_map<int, bool> dates;
  for (int d : window.dates)
    dates[d] = true;
  for (const PRECONTRACTREC& r : existing) {
    // With a window of 480..570, a reservation from 570 to 660 is kept, since 570 > 570 is false.
    if (!dates.count(r.date) || r.end < window.begin || r.begin > window.end)
      continue;
    for (const MACHINESERIESENTRY& e : Entries(r.machines)) {
      auto it = byNumber.find(e.room);
      if (it == byNumber.end())
        continue;
      int first = 0, last = 0;
      Clip(e, &first, &last);
      MachineSlots& marks = rooms[it->second].reserved;
      for (int m = first; m <= last; ++m)
        marks.set(static_cast<std::size_t>(m));
    }
  }
}

std::vector<std::pair<int, int>> LowestFree(const MachineSlots& present, const MachineSlots& reserved, int n) {
  std::vector<std::pair<int, int>> ranges;
  if (n <= 0)
    return ranges;
  int left = n;
  for (int m = 0; m < kAssignSlots && left > 0; ++m) {
    const auto s = static_cast<std::size_t>(m);
    if (!present.test(s) || reserved.test(s))
      continue;
    // A free number next to the last range extends it. With 0, 1, 3 and 4 free and n = 3 the
    // result is 0-1 and 3-3.
    if (!ranges.empty() && ranges.back().second == m - 1)
      ranges.back().second = m;
    else
      ranges.emplace_back(m, m);
    --left;
  }
  if (left > 0)
    ranges.clear();
  return ranges;
}

AssignResult AssignRoom(ASSIGNROOM& room, int n, bool whole) {
  if (whole) {
    // One reserved machine is enough to refuse the whole room; n is not looked at in this branch.
    if (room.Free() != room.total)
      return AssignResult::RoomPartlyReserved;
    room.whole = true;
    room.assigned = room.total;
    room.ranges.clear();
    return AssignResult::Done;
  }
  if (n > room.Free())
    return AssignResult::NotEnough;
  room.whole = false;
  if (n <= 0) {
    room.assigned = 0;
    room.ranges.clear();
    return AssignResult::Cleared;
  }
  room.ranges = LowestFree(room.present, room.reserved, n);
  room.assigned = n;
  // Asking for exactly the room's total counts as the whole room, so it is shown and written like
  // one.
  room.whole = n == room.total;
  return AssignResult::Done;
}

std::string RangeText(const ASSIGNROOM& room) {
  if (room.whole && room.assigned > 0)
    return "全部";
  std::string text;
  for (const auto& [a, b] : room.ranges) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%d-%d", text.empty() ? "" : ",", a, b);
    text += buf;
  }
  return text;
}

std::string AssignedSeries(const std::vector<ASSIGNROOM>& rooms) {
  std::string text;
  for (const ASSIGNROOM& r : rooms) {
    if (r.assigned <= 0)
      continue;
    char buf[32];
    // Room 3 taken whole and room 5 with ranges 0-9 and 12-12 give "3;5:0-9;5:12".
    if (r.whole || r.assigned == r.total) {
      std::snprintf(buf, sizeof buf, "%s%d", text.empty() ? "" : ";", r.number);
      text += buf;
      continue;
    }
    for (const auto& [a, b] : r.ranges) {
      if (a == b)
        std::snprintf(buf, sizeof buf, "%s%d:%d", text.empty() ? "" : ";", r.number, a);
      else
        std::snprintf(buf, sizeof buf, "%s%d:%d-%d", text.empty() ? "" : ";", r.number, a, b);
      text += buf;
    }
  }
  return text;
}

void TakeOwnerSeries(std::vector<ASSIGNROOM>& rooms, const char* series) {
  for (ASSIGNROOM& r : rooms) {
    MachineSlots marks;
    const int c = MarkSeries(series, r.number, r.present, &marks);
    if (c == 0)
      continue;
    // The owner's machines also leave Free(), so a later AssignRoom() on this room picks from the
    // others.
    r.reserved |= marks;
    // Numbers the room does not have are dropped here: 0-3 with machine 2 absent gives the ranges
    // 0-1 and 3-3.
    MachineSlots taken = marks & r.present;
    r.ranges.clear();
    for (int m = 0; m < kAssignSlots; ++m) {
      if (!taken.test(static_cast<std::size_t>(m)))
        continue;
      if (!r.ranges.empty() && r.ranges.back().second == m - 1)
        r.ranges.back().second = m;
      else
        r.ranges.emplace_back(m, m);
    }
    r.assigned = c;
    r.whole = c == r.total;
  }
}
