#pragma once
// The automatic machine assignment of the new-reservation dialog: which
// machines of a room are free in a time window on every date of a repeated
// reservation, and the lowest n of them. Pure functions over the rooms'
// machines, the existing reservations and the dates; the dialog (CPreAutoDlg)
// holds the room entries and shows them.
//
// A reservation that touches the window only at its boundary minute counts as
// overlapping. Machine numbers are 0..1023; series entries are clipped to that
// range (first at most 1024, last at most 1023).

#include "COMMON/records/PrecontractRec.h"

#include <bitset>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kAssignSlots = 1024;
using MachineSlots = std::bitset<kAssignSlots>;

struct ASSIGNROOM {
  int roomId = 0;
  int number = 0;
  MachineSlots present;   // machine numbers the room has
  MachineSlots reserved;  // taken in the window on some date
  int total = 0;          // machines of the room
  int assigned = 0;
  std::vector<std::pair<int, int>> ranges;  // assigned machines, ascending
  bool whole = false;                       // the whole room is assigned
  int Free() const { return static_cast<int>((present & ~reserved).count()); }
};

struct ASSIGNWINDOW {
  std::vector<int> dates;  // yyyymmdd, each repetition of the reservation
  int begin = 0;           // minutes after midnight
  int end = 0;
};

// Marks in every room the machines that the existing reservations take in the
// window on any of the dates. Linear in the reservations on those dates.
void MarkReservedMachines(std::vector<ASSIGNROOM>& rooms, const std::vector<PRECONTRACTREC>& existing,
                          const ASSIGNWINDOW& window);
// Marks the machines a series names in one room's table (clipped); how many
// present machines it names.
int MarkSeries(const char* series, int roomNumber, const MachineSlots& present, MachineSlots* marks);

enum class AssignResult { Done, Cleared, NotEnough, RoomPartlyReserved };
// Assigns n machines (or, with whole, the whole room) of the room: the n lowest
// free ones. Refusals leave the room as it was.
AssignResult AssignRoom(ASSIGNROOM& room, int n, bool whole);
// The lowest n free machines as ranges of consecutive free numbers (empty
// when fewer are free).
std::vector<std::pair<int, int>> LowestFree(const MachineSlots& present, const MachineSlots& reserved, int n);
// The range text of a room ("全部", or "a-b" ranges joined by ",").
std::string RangeText(const ASSIGNROOM& room);
// The machine series of the assignments in the rooms' order: the room number
// alone for a whole room, else one "room:a-b" piece per range, joined by ";".
std::string AssignedSeries(const std::vector<ASSIGNROOM>& rooms);
// Takes the owner's series as already assigned (and reserved); unknown rooms
// are left out.
void TakeOwnerSeries(std::vector<ASSIGNROOM>& rooms, const char* series);
