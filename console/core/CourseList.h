#pragma once
// The courses as another area lists them (the teaching-class dialog of the
// users area): the payload of MgrOp::CourseGetCourseList, filled by the
// courses' owner in its list order.

#include <string>
#include <vector>

struct CourseNameList {
  struct Entry {
    int id = 0;
    std::string code;  // the course key, UTF-8
    std::string name;
    int lessons = 0;
  };
  std::vector<Entry> entries;
};
