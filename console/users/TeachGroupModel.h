#pragma once
// The teaching-class dialog (CTeachGpChange, dialog 1054 "新建教学班") without
// its window: the colleges and their teachers, the proposed name, the checks
// of OK and the record it saves. A teaching class is a teacher teaching a
// course to a class during the current term.

#include "console/core/CourseList.h"
#include "console/users/UsersRecords.h"

#include <string>
#include <vector>

class CRookUser;

struct TEACHEDIT {
  std::string name;
  int collegeId = 0;
  int teacherId = 0;
  int courseId = 0;
  int classId = 0;
  int lessons = 0;
  std::string note;
};

namespace TeachGroupModel {

// Administrative class groups with at least one teacher among their classes.
std::vector<const USERCLASS*> Colleges(const CRookUser& user);
// The teachers whose class lies in the college.
std::vector<const USERACCOUNT*> TeachersOf(const CRookUser& user, int collegeId);
// "%s_%s" of the teacher's true name and the course name.
std::string ProposedName(const std::string& teacher, const std::string& course);
// "" when the edit may be saved, else the text to show.
std::string Check(const TEACHEDIT& e);
// The record of the edit: a copy of `base` in change mode, a zeroed one with
// id 0 and the term key in create mode.
TEACHGROUP Build(const TEACHEDIT& e, const TEACHGROUP* base, int termKey, const CRookUser& user,
                 const CourseNameList& courses);
// Saves it (0x270102): "" when done, else the text to show.
std::string Save(CRookUser& user, TEACHGROUP* rec, bool create);

}  // namespace TeachGroupModel
