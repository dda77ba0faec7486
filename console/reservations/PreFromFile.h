#pragma once
// The reservation import (CPreFromFile, dialog 427) without its window: read
// the teaching plan, check it line by line resolving its class, room and
// teacher names (asking the administrator where a name is missing or not
// unique), then import it: for every line the class group, the course, the
// course class with its member classes, the teacher's homework directory and
// one reservation per date.
//
// A file read after a check has to be checked itself before it can be
// imported, and the administrator confirms the plan of what the import
// creates before anything is sent. At most one import per opening.

#include "console/reservations/PrecontractContext.h"
#include "console/reservations/ReservationImport.h"

#include <string>
#include <vector>

class CPrecontractManager;

// What the import asks of the users, rooms, courses and homework areas.
class IPreImportServices : public IPreImportLookup {
 public:
  // ---- look-ups (0 / -1 when not found) ----
  // An administrative or course class (type 15) by name, without case.
  virtual int FindClassId(const std::string& name) { return 0; }
  // The class group of that name with parent 0.
  virtual int FindGroupId(const std::string& name) { return 0; }
  virtual int FindClassInGroup(const std::string& name, int groupId) { return 0; }
  // The number of the room of that name, -1 when none.
  virtual int FindRoomNumber(const std::string& name) { return -1; }
  // Teachers (identity 512) of exactly that true name.
  virtual std::vector<IPrecontractContext::Item> FindTeachers(const std::string& name) { return {}; }
  virtual bool HasDirectory(int teacherId, int classId) { return false; }
  // ---- choosers: false when cancelled ----
  virtual bool ChooseClass(const std::string& fileName, std::string* chosen) { return false; }
  virtual bool ChooseRoom(const std::string& fileName, std::string* chosen) { return false; }
  virtual bool ChooseTeacher(const std::string& prompt, const std::vector<IPrecontractContext::Item>& teachers,
                             int* id) {
    return false;
  }
  // ---- creation: the new id, 0 on failure (the owner shows why) ----
  virtual int CreateClassGroup(const std::string& name) { return 0; }
  virtual int CreateCourseClass(const std::string& name, int groupId) { return 0; }
  virtual int FindOrCreateCourse(const std::string& name) { return 0; }
  virtual void AddMemberClass(int classId, int courseClassId) {}
  virtual void CreateDirectory(int teacherId, int classId, const std::string& name) {}
  // Before the first creation of an import.
  virtual void ImportStarted() {}
};

// The control options of the dialog's combos.
struct PREIMPORTOPTIONS {
  int internetOption = 0;  // item data of the selected option, 0 without
  int programOption = 0;
  std::uint32_t endFlags = 0;  // the end handling's item data when not the first entry
};

class CPreFromFileModel {
 public:
  CPreFromFileModel(CPrecontractManager& manager, IPreImportServices& services);

  // Reads the file's bytes; FALSE (list emptied, message shown) when a line is refused.
  BOOL ReadBytes(const std::string& bytes);
  // Reads the file; a file that cannot be opened leaves the list as it was.
  BOOL ReadFile(const std::string& path);
  // "数据校验": TRUE when every line passed.
  BOOL Check();
  // "导入": the number of reservations created, -1 when nothing was done.
  int Import(const PREIMPORTOPTIONS& options);

  const std::vector<PREIMPORTLINE>& Lines() const { return m_lines; }
  // "未校验" / "已校验" of a line.
  std::string Status(int line) const;
  bool CanCheck() const { return m_canCheck; }
  bool CanImport() const { return m_canImport; }
  PREIMPORTTERM Term() const;
  std::vector<PREIMPORTITEM> Plan();

 private:
  struct NameMap {
    std::string file;
    std::string used;
    int id = 0;  // room number or user id
    int found = 0;
  };
  // By the file's name, or by the name used.
  static const NameMap* Find(const std::vector<NameMap>& map, const std::string& name, bool used = false);
  bool CheckLine(PREIMPORTLINE& line);

  CPrecontractManager& m_mgr;
  IPreImportServices& m_services;
  std::vector<PREIMPORTLINE> m_lines;
  std::vector<bool> m_checked;
  std::vector<NameMap> m_classes;
  std::vector<NameMap> m_rooms;
  std::vector<NameMap> m_teachers;
  bool m_canCheck = true;
  bool m_canImport = false;
};
