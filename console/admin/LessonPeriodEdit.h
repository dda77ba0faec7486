#pragma once
// The lesson-period editors' rules below their dialogs: one period's fields as
// the editor shows them, and its OK once the fields are in range.

#include "console/admin/SysParamManager.h"

#include <string>

struct LessonPeriodFields {
  std::string name;  // UTF-8
  int startHour = 0;
  int startMinute = 0;
  int endHour = 0;
  int endMinute = 0;
};

inline constexpr int kPeriodNameBytes = 15;
inline constexpr int kMinPeriodsPerDay = 1;
inline constexpr int kMaxPeriodsPerDay = 20;

LessonPeriodFields PeriodFieldsOf(const LESSONPERIOD& period);

struct PeriodEditResult {
  bool stored = false;
  // What the editor shows when not stored; empty when the manager has already
  // shown the server's error text.
  std::string message;
};

// Checks the period (name length, start before end, order against the period
// before it, a name no other slot uses) and stores it through the manager,
// which moves the later periods by the change of its end and sends the table
// once. On success *record holds the new values; nothing changes otherwise.
PeriodEditResult ApplyPeriodEdit(CSysParamManager& params, int index, const LessonPeriodFields& fields,
                                 LESSONPERIOD* record);
