#pragma once
// Homework directories (request family 0x2F1000, commands 33101-33104): a
// place on the server's network disk for one teacher's course class. The
// manager keeps the server's list and the teachers who own directories, and
// builds the rows of the tree and the two lists; the create dialog's choices
// come from the users' caches (IFtpPeople).

#include "COMMON/records/UserRecords.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CSockWorker;
struct NETNOTIFY;

inline constexpr DWORD REQ_FTPGROUP_LIST = 0x2F1001;
inline constexpr DWORD REQ_FTPGROUP_CREATE = 0x2F1002;
inline constexpr DWORD REQ_FTPGROUP_DELETE = 0x2F1003;

struct FTPGROUPREC {
  std::int32_t teacherId;
  std::int32_t classId;  // a course class
  char name[64];
  char extra[32];  // the server's own text, not shown
};
static_assert(sizeof(FTPGROUPREC) == 104);

inline constexpr int kFtpDirNameBytes = 63;

// What the directories need of the users' caches.
class IFtpPeople {
 public:
  virtual ~IFtpPeople() = default;
  // Loads the teachers again (the create dialog opens on fresh ones).
  virtual void ReloadTeachers() {}
  virtual std::vector<USERACCOUNT> Teachers() = 0;
  virtual std::vector<USERCLASS> Classes() = 0;
};

struct FtpChoice {
  int id = 0;
  std::string name;  // UTF-8
};

struct FtpRow {
  std::vector<std::string> cells;  // UTF-8
  int image = 0;
  DWORD data = 0;
};

class CFtpGroup {
 public:
  explicit CFtpGroup(CSockWorker* pSock);
  virtual ~CFtpGroup();
  void SetPeople(IFtpPeople* people) { m_people = people; }
  void ClearAll();
  // Module 0x2F1000 is taken and changes nothing.
  int OnServerNotify(const NETNOTIFY* pNotify);

  // 0x2F1001: the list replaced by the reply's rows, 0; a failed send keeps the
  // list (0x1000001); a reply whose rows do not fit keeps it too and gives the
  // reply's status (a malformed reply never empties the cache).
  int GetFtpGroup();
  // 0x2F1002; on 0 the server's record is appended. A refusal's text is
  // "作业目录<name> <error text>" in *error.
  int CreateDirectory(const FTPGROUPREC& record, std::string* error = nullptr);
  // 0x2F1003; on 0 the entry of the same teacher and course class goes.
  int DeleteDirectory(const FTPGROUPREC& record);
  const FTPGROUPREC* FindDirectory(int teacherId, int classId) const;
  const std::vector<FTPGROUPREC>& Directories() const { return m_list; }

  // The teachers who own a directory and are known, in the order of their first directory.
  std::vector<USERACCOUNT> TeacherList() const;
  // The tree's children of "作业管理": true name, item data = user id.
  std::vector<FtpRow> TeacherTreeRows() const;
  // Layout 37 ("登录名", "真实姓名", "学院", "说明").
  std::vector<FtpRow> TeacherRows() const;
  // Layout 38 ("课程名", "登录名", "真实姓名", "班级名") of one teacher; the
  // caption "教师:<true name>". Empty when the teacher is not known.
  std::vector<FtpRow> TeacherDirRows(int teacherId, std::string* caption) const;

  // The create dialog's choices: colleges with teachers who have disk space,
  // their teachers, the course-class groups and their course classes.
  std::vector<FtpChoice> Colleges() const;
  std::vector<FtpChoice> TeachersOf(int collegeId) const;
  std::vector<FtpChoice> CourseGroups() const;
  std::vector<FtpChoice> CourseClassesOf(int groupId) const;
  void ReloadTeachers();
  // Empty when the directory may be created; else the message to show.
  static std::string CheckCreate(const std::string& name, int teacherId, int classId);

 protected:
  BOOL Send(DWORD code, const void* data, DWORD length);
  const USERACCOUNT* FindTeacher(const std::vector<USERACCOUNT>& teachers, int id) const;
  CSockWorker* m_pSock;
  IFtpPeople* m_people = nullptr;
  std::vector<FTPGROUPREC> m_list;
};
