#pragma once
// What other areas read of the door-rule manager.

#include "console/core/ObjectNameList.h"

#include <string>
#include <vector>

// Door swipes as the door-rule manager names them: the entries of its door-
// event and entry-kind combos (id = the flags), and the texts of swipes
// (filled in: event, entry and rule from the flags and rule id given).
struct DoorSwipeTexts {
  std::vector<ObjectNameList::Entry> events;
  std::vector<ObjectNameList::Entry> entryKinds;
  struct Swipe {
    int eventFlags = 0;
    int entryFlags = 0;
    int ruleId = 0;
    std::string event;
    std::string entry;
    std::string rule;
  };
  std::vector<Swipe> swipes;
};
