#pragma once
// The commands of the reservations and teaching area as rows of the command
// table: the reservations (34201-34299), the courses (35701-35800) and the
// homework directories (33101-33200), with their popups of context menu 207,
// the right each asks and when the selection allows it.

#include "console/core/CommandTable.h"

#include <functional>

// What runs a command of one manager; empty when that manager is not built
// (its rows are then left out).
struct ReservationsCommandHandlers {
  std::function<BOOL(UINT id)> reservations;
  std::function<BOOL(UINT id)> courses;
  std::function<BOOL(UINT id)> homework;
};

// The popups of this area's node kinds.
inline constexpr int kPopupReservationRoot = 16;  // "预约管理": the reservations node
inline constexpr int kPopupReservation = 17;      // "预约": a reservation row
inline constexpr int kPopupCourseRoot = 19;       // "课程管理"
inline constexpr int kPopupCourse = 20;           // "课程": a course row
inline constexpr int kPopupHomeworkRoot = 36;     // "作业管理": the teachers
inline constexpr int kPopupHomeworkTeacher = 37;  // "教师列表": one teacher
inline constexpr int kPopupHomeworkDir = 38;      // "作业目录": a directory row

// The right of every reservation command (and of the roads to its dialogs).
inline constexpr int kReservationRightGroup = 261;
inline constexpr int kReservationRightBit = 2;

void AddReservationsCommands(CCommandTable& table, const ReservationsCommandHandlers& handlers);
