#pragma once
// The teaching plan a reservation import reads (CPreFromFile, dialog 427):
// one line per course and class, eleven comma-separated fields, no header.
//
//   group, course, classes (";"-separated), start week (1 = the term's first),
//   weekday (1 Monday .. 7 Sunday), weeks spanned, cycle in days,
//   first period, last period (0 .. n-1), room, teacher
//
// The file is outside input: fields are trimmed and bounded to the widths of
// the records they go into; every number is digits only. Reading stops at the
// first refused field with its message. The plan lists what an import would
// create, so the administrator sees it before anything is sent.

#include "console/reservations/PrecontractContext.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct PREIMPORTLINE {
  std::string fields[11];  // trimmed, UTF-8 (the list's columns)
  int startWeek = 0;
  int weekday = 0;
  int count = 0;
  int cycle = 0;
  int firstPeriod = 0;
  int lastPeriod = 0;
  std::vector<std::string> classes;  // field 2 split on ";"
};

// What the checks read: the term's weeks, its last day, the number of lesson
// periods and today's date.
struct PREIMPORTTERM {
  std::vector<PREWEEK> weeks;
  int lastDay = 0;
  int periods = 0;
  int today = 0;
};

struct PREIMPORTREAD {
  std::vector<PREIMPORTLINE> lines;  // empty when reading was refused
  std::string error;                 // the refusal's message, "" when read whole
  int errorLine = 0;                 // 1-based line of the refusal
};

// One object an import creates, for the plan the administrator confirms.
struct PREIMPORTITEM {
  enum Kind { ClassGroup, Course, CourseClass, Directory, Reservation } kind;
  std::string name;
  int count = 1;  // reservations of a line
};

// What already exists, for the plan.
class IPreImportLookup {
 public:
  virtual ~IPreImportLookup() = default;
  virtual bool HasClassGroup(const std::string& name) { return false; }
  virtual bool HasCourse(const std::string& name) { return false; }
  virtual bool HasCourseClass(const std::string& name, const std::string& group) { return false; }
};

namespace PreImport {

inline constexpr std::size_t kMaxLineChars = 510;
// Byte widths of the records the fields go into (GBK, terminator excluded).
inline constexpr std::size_t kGroupBytes = 63;    // USERCLASS name
inline constexpr std::size_t kCourseBytes = 31;   // COURSEREC name
inline constexpr std::size_t kClassBytes = 63;    // a class of field 2
inline constexpr std::size_t kRoomBytes = 63;     // the room map's name
inline constexpr std::size_t kTeacherBytes = 31;  // the teacher map's name
inline constexpr std::size_t kCourseClassBytes = 63;
// No term is longer: a longer cycle is refused with the span's message.
inline constexpr int kMaxCycleDays = 366;

// The column titles of the list (the twelfth is "状态").
extern const char* const kColumns[12];

// Reads the file's bytes (UTF-8 when valid, else GBK).
PREIMPORTREAD Read(std::string_view bytes, const PREIMPORTTERM& term);
// Checks one line's text (already UTF-8); "" when good.
std::string CheckLine(std::string_view text, const PREIMPORTTERM& term, PREIMPORTLINE* out);
// "Number": 1 to 10 digits and no more than INT32 holds.
bool ReadNumber(std::string_view text, int* value);
// The dates a line books: the weekday of term week s-1, every cycle days,
// up to the same weekday of week s-1+k-1.
std::vector<int> Dates(const PREIMPORTLINE& line, const std::vector<PREWEEK>& weeks);
// "%s_%s(%s)" of course, classes and teacher, cut to 63 bytes.
std::string CourseClassName(const PREIMPORTLINE& line);
// The objects an import of the lines would create, in the order it creates them.
std::vector<PREIMPORTITEM> Plan(const std::vector<PREIMPORTLINE>& lines, const std::vector<PREWEEK>& weeks,
                                IPreImportLookup& lookup);
// The plan as the confirmation lists it, one line each.
std::vector<std::string> PlanText(const std::vector<PREIMPORTITEM>& plan);

}  // namespace PreImport
