#pragma once
// What other areas read of the system parameters' timetable.

#include <string>
#include <vector>

// The defined lesson periods of the timetable, in slot order (minutes after midnight).
struct LessonPeriodList {
  struct Entry {
    std::string name;
    int start = 0, end = 0;
  };
  std::vector<Entry> periods;
};
