/*
 * Turns the raw attendance reply into owned records and one summary per class. Store feeds each
 * record through AddToClassSummary, Select copies one summary as the current class, and Recount
 * rebuilds counters once record flags have changed.
 */
#include "console/rooms/CurrentClasses.h"

#include "console/rooms/MachineText.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstring>

bool CCurrentClasses::Store(int count, const BYTE* data, std::size_t length) {
  // The 64-bit product cannot wrap, so a huge count cannot match a short reply. Count 0 with
  // length 0 passes and empties both lists.
  if (count < 0 || static_cast<std::uint64_t>(count) * sizeof(ROLLCALLREC) != length)
    return false;
  m_attendList.clear();
  m_classList.clear();
  for (int i = 0; i < count; ++i) {
    auto rec = std::make_unique<ROLLCALLREC>();
    std::memcpy(rec.get(), data + i * sizeof(ROLLCALLREC), sizeof(ROLLCALLREC));
    AddToClassSummary(*rec);
    m_attendList.push_back(std::move(rec));
  }
  return true;
}

void CCurrentClasses::Clear() {
  m_attendList.clear();
  m_classList.clear();
  m_currentClass = CURCLASSREC{};
}

// The first record of a class creates its summary and supplies names and lesson times; later ones
// only raise a counter. Three records of one class give one summary whose counters add up to 3.
void CCurrentClasses::AddToClassSummary(const ROLLCALLREC& rec) {
  for (auto& s : m_classList) {
    if (s->classId == rec.classId) {
      ++s->counts[AttendanceKindOf(rec.flags)];
      return;
    }
  }
  auto s = std::make_unique<CURCLASSREC>();
  s->classId = rec.classId;
  std::memcpy(s->className, rec.className, sizeof s->className);
  std::memcpy(s->course, rec.course, sizeof rec.course);
  std::memcpy(s->teacher, rec.teacher, sizeof s->teacher);
  std::memcpy(s->roomName, rec.roomName, sizeof s->roomName);
  s->lessonStart = rec.lessonStart;
  s->lessonEnd = rec.lessonEnd;
  if (rec.teacher[0] && m_teacherName) {
    const std::string name = m_teacherName(GbkFieldToUtf8(rec.teacher));
    CopyToGbkField(s->teacherName, sizeof s->teacherName, name);
  }
  ++s->counts[AttendanceKindOf(rec.flags)];
  m_classList.push_back(std::move(s));
}

bool CCurrentClasses::Select(int classId) {
  for (const auto& s : m_classList) {
    if (s->classId == classId) {
      // This is a copy, so it survives Store replacing the summaries and keeps its values until
      // the next Select, Recount or Clear.
      m_currentClass = *s;
      return true;
    }
  }
  return false;
}

// Results follow the order of ids. The pointers belong to m_attendList and dangle after the next
// Store or Clear.
std::vector<ROLLCALLREC*> CCurrentClasses::CurrentClassRecords(const std::vector<DWORD>& ids) const {
  std::vector<ROLLCALLREC*> chosen;
  for (DWORD id : ids)
    for (const auto& rec : m_attendList)
      if (rec->id == static_cast<int>(id) && rec->classId == m_currentClass.classId)
        chosen.push_back(rec.get());
  return chosen;
}

void CCurrentClasses::Recount(int classId) {
  for (auto& s : m_classList) {
    if (s->classId != classId)
      continue;
    // Counting restarts from zero, because a changed flag moves a record from one kind to another.
    std::memset(s->counts, 0, sizeof s->counts);
    for (const auto& rec : m_attendList)
      if (rec->classId == classId)
        ++s->counts[AttendanceKindOf(rec->flags)];
    if (m_currentClass.classId == classId)
      std::memcpy(m_currentClass.counts, s->counts, sizeof s->counts);
  }
}
