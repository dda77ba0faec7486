#pragma once
// CCurrentClasses: the attendance records of the lessons now and the summary
// of each class (its counters per attendance kind), with the class the
// attendance list shows. CMachine asks the server and hands the reply over.

#include "console/rooms/AttendanceRecords.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCurrentClasses {
 public:
  using TeacherNameLookup = std::function<std::string(const std::string&)>;

  // Looks up a teacher's true name (the user area answers it); empty when unknown.
  void SetTeacherNameLookup(TeacherNameLookup fn) { m_teacherName = std::move(fn); }

  // Replaces the records with the reply's count records; false (nothing
  // replaced) unless count x the record size is the reply's length.
  bool Store(int count, const BYTE* data, std::size_t length);
  // Drops the records, the summaries and the current class.
  void Clear();
  void AddToClassSummary(const ROLLCALLREC& rec);
  bool Select(int classId);
  // The counters of a class after its records' kinds changed.
  void Recount(int classId);

  const std::vector<std::unique_ptr<CURCLASSREC>>& Classes() const { return m_classList; }
  const std::vector<std::unique_ptr<ROLLCALLREC>>& Attendance() const { return m_attendList; }
  const CURCLASSREC& Current() const { return m_currentClass; }
  // The records of the current class among the ids.
  std::vector<ROLLCALLREC*> CurrentClassRecords(const std::vector<DWORD>& ids) const;

 private:
  TeacherNameLookup m_teacherName;
  CURCLASSREC m_currentClass{};
  std::vector<std::unique_ptr<ROLLCALLREC>> m_attendList;
  std::vector<std::unique_ptr<CURCLASSREC>> m_classList;
};
