#pragma once
// Holiday types: a weekly holiday is one weekday, a statutory holiday a range
// of calendar days. The system parameters keep them and send their requests
// (0x2B00CA..CC); CHolidayTypeSet (dialog 370) lists them and CAddHolidayType
// (dialog 371) adds or changes one. Weekdays here are 1 Sunday .. 7 Saturday.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HOLIDAYTYPE {
  std::int32_t id;    // 0 when adding
  std::int32_t type;  // 1 周假日, 2 法定假日
  char name[32];
  std::int32_t begin;  // weekday 1..7, or month x 100 + day
  std::int32_t end;
  char note[32];
};
static_assert(sizeof(HOLIDAYTYPE) == 80 && offsetof(HOLIDAYTYPE, begin) == 40 && offsetof(HOLIDAYTYPE, note) == 48);
inline constexpr std::int32_t HOLIDAY_WEEKLY = 1;
inline constexpr std::int32_t HOLIDAY_STATUTORY = 2;

// Where the holiday types are kept: the system parameters' cache and requests.
class IHolidayStore {
 public:
  virtual ~IHolidayStore() = default;
  virtual std::vector<HOLIDAYTYPE> List() { return {}; }
  // The server's status; on 0 an added record carries its id.
  virtual int Add(HOLIDAYTYPE* rec) { return -1; }
  virtual int Modify(const HOLIDAYTYPE& rec) { return -1; }
  virtual int Delete(int id) { return -1; }
};

// What dialog 371 holds.
struct HOLIDAYINPUT {
  bool weekly = true;
  int weekday = 0;  // radio index 0 (星期天) .. 6 (星期六)
  std::string weekNote;
  std::string name;
  int startMonth = -1, startDay = -1, endMonth = -1, endDay = -1;  // combo indexes, -1 none
  std::string note;
};

// "星期天" for 1 .. "星期六" for 7.
std::string HolidayWeekdayName(int weekday);
// The description under the list: the weekday, or "从%02d月%02d日到%02d月%02d日".
std::string HolidayDescription(const HOLIDAYTYPE& rec);
// Checks in the dialog's order and builds the record; "" when good, else the text to show.
std::string BuildHolidayType(const HOLIDAYINPUT& in, HOLIDAYTYPE* out);
// The input of a stored record (change mode).
HOLIDAYINPUT HolidayInputOf(const HOLIDAYTYPE& rec);
