#pragma once
// The parser of a machine-series text, with which an administrator names machines
// of several rooms in one field: "1:1-10;2:11-30" is machines 1 to 10 of room 1
// and 11 to 30 of room 2, "1;2" every machine of rooms 1 and 2.
//
//   series = piece { ";" piece } [ ";" ]
//   piece  = room | room ":" machines
//   machines = number | number "-" number
//   room, number = empty (0) or 1 to 4 decimal digits; anything else is -1
//
// The parser accepts any room, -1 included; callers check that the rooms exist.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <vector>

struct MACHINESERIESENTRY {
  std::int32_t room;  // 0 when the room part is empty, -1 when it is not 1 to 4 digits
  std::int32_t from;
  std::int32_t to;  // 9999 when the piece names a whole room
};
static_assert(sizeof(MACHINESERIESENTRY) == 12);

class CMachineSeries {
 public:
  using EntryList = std::vector<MACHINESERIESENTRY>;

  static constexpr std::int32_t kWholeRoomLast = 9999;
  // Longest piece, room part or machines part the parser takes.
  static constexpr std::size_t kMaxPartLength = 51;

  // 1 when the whole text was parsed. Null fails; an empty text gives no entries.
  // The entries of the pieces before a failed one stay in the list.
  BOOL Parse(const char* text);
  const EntryList& GetEntries() const { return m_entries; }

  // As Parse, but appends to the caller's list without emptying it.
  static BOOL ParseInto(const char* text, EntryList& list);

 private:
  EntryList m_entries;
};
