/*
 * Declares the import's link to the managers. It keeps little state of its own: the teachers last
 * found, which tie FindTeachers to ChooseTeacher, and a flag that ImportStarted resets for every
 * import. Nothing else is cached here, so answers follow the managers' current data.
 */
#pragma once
// What the reservation import asks of the users, rooms and courses, answered
// from the application's managers, with the choosers on screen.

#include "COMMON/records/UserRecords.h"
#include "console/reservations/PreFromFile.h"

#include <vector>

class CRookManagerApp;

// Id look-ups return 0 for "not found", but FindRoomNumber returns -1.
class CAppPreImportServices : public IPreImportServices {
 public:
  explicit CAppPreImportServices(CRookManagerApp* app) : m_app(app) {}

  bool HasClassGroup(const std::string& name) override { return FindGroupId(name) != 0; }
  bool HasCourse(const std::string& name) override;
  bool HasCourseClass(const std::string& name, const std::string& group) override;
  int FindClassId(const std::string& name) override;
  int FindGroupId(const std::string& name) override;
  int FindClassInGroup(const std::string& name, int groupId) override;
  int FindRoomNumber(const std::string& name) override;
  std::vector<IPrecontractContext::Item> FindTeachers(const std::string& name) override;
  bool ChooseClass(const std::string& fileName, std::string* chosen) override;
  bool ChooseRoom(const std::string& fileName, std::string* chosen) override;
  bool ChooseTeacher(const std::string& prompt, const std::vector<IPrecontractContext::Item>& teachers,
                     int* id) override;
  int CreateClassGroup(const std::string& name) override;
  int CreateCourseClass(const std::string& name, int groupId) override;
  int FindOrCreateCourse(const std::string& name) override;
  void AddMemberClass(int classId, int courseClassId) override;
  bool HasDirectory(int teacherId, int classId) override;
  void CreateDirectory(int teacherId, int classId, const std::string& name) override;
  // Must be called at the start of an import; otherwise a directory error already shown in the
  // previous one would keep new ones silent.
  void ImportStarted() override { m_directoryNoted = false; }

 private:
  // A negative parent means any parent.
  int FindByName(const std::string& name, int type, int parent);
  int Create(const std::string& name, int parent, int type);

  // Not owned; the application must outlive this object.
  CRookManagerApp* m_app;
  std::vector<USERACCOUNT> m_found;  // the teachers of the last look-up
  // True once a directory error has been shown in this import.
  bool m_directoryNoted = false;
};
