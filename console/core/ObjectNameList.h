#pragma once
// Objects of one area that another area lists by name (the rights grids, the
// terminal's rooms): ids with their UTF-8 names, in the owner's list order.

#include <string>
#include <vector>

struct ObjectNameList {
  struct Entry {
    int id = 0;
    std::string name;
  };
  std::vector<Entry> entries;
};
