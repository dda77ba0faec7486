#pragma once
// The course-class import: course-class group, course class and student
// number, one existing user a line, added to the course class (created, with
// its group, when missing). Groups and classes are looked for in the course
// branch only. Every course class that could not be created is remembered, so
// its later lines are not tried again.

#include "console/users/AccountImport.h"
#include "console/users/ImportFile.h"

#include <string>
#include <vector>

struct CourseImportRow {
  int line = 0;
  std::string group, courseClass, number;
};

struct CourseImportFile {
  std::vector<CourseImportRow> rows;
  std::vector<ImportRefusal> refusals;
};

CourseImportFile ParseCourseImport(const ImportText& text);

struct CourseImportResult {
  std::string errors;
  int added = 0;
};

CourseImportResult RunCourseImport(CRookUser& user, const CourseImportFile& file, const ImportProgress& progress);

// The sample file (GBK, CRLF).
std::string SampleCourseFile();
inline constexpr const char* kSampleCourseFileName = "CourseAccount.txt";
