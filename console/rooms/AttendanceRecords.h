#pragma once
// The records of the current lessons and their attendance (0x2F0001).

#include <cstdint>

// One attendance record of a current lesson (0x2F0001, 0x2F0004).
struct ROLLCALLREC {
  std::int32_t classId;
  std::int32_t id;
  char studentNo[32];
  char studentName[32];
  std::uint8_t reserved72[20];
  char className[64];
  char roomName[32];
  char teacher[32];  // logon name
  char course[32];
  std::uint8_t reserved252[36];
  std::int32_t lessonStart;  // minutes after midnight
  std::int32_t lessonEnd;
  std::uint8_t reserved296[8];
  std::int32_t logonTime;  // minutes after midnight
  std::uint32_t flags;     // 1 present, 2 absent, 4 late, 8 left early, 0x10 leave, 0x20 personal leave
  char admin[32];
  std::uint8_t reserved344[20];
};
static_assert(sizeof(ROLLCALLREC) == 364);

// The console's summary of one class in a lesson now.
struct CURCLASSREC {
  std::int32_t classId;
  char className[64];
  char teacher[32];
  char course[64];
  char roomName[32];
  std::int32_t lessonStart;
  std::int32_t lessonEnd;
  std::int32_t counts[5];  // present, absent, late, left early, on leave
  std::int32_t reserved224;
  char teacherName[32];
};
static_assert(sizeof(CURCLASSREC) == 260);
