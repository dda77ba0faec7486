/*
 * Holds the rules behind the teaching class dialog as functions over the loaded users and classes,
 * with no window involved. Colleges and TeachersOf decide what can be chosen, and both rely on
 * CollegeOf to get from a teacher's class to its parent group. An edit passes through Check, then
 * Build, then Save, which sends the record through CRookUser.
 */
#include "console/users/TeachGroupModel.h"

#include "console/users/RookUser.h"
#include "console/users/UsersText.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace TeachGroupModel {

namespace {

// Gives 0 for a class that is not found, so such a teacher counts for no group with a nonzero id.
int CollegeOf(const CRookUser& user, int classId) {
  const USERCLASS* c = user.FindClass(classId, USERCLASS_CLASS);
  return c ? c->parentId : 0;
}

}  // namespace

// The pointers refer to the user's own list and last only as long as its elements stay in place.
std::vector<const USERCLASS*> Colleges(const CRookUser& user) {
  std::vector<const USERCLASS*> out;
  for (const USERCLASS& g : user.Classes()) {
    if (g.type != USERCLASS_GROUP || !(g.kind & CLASSKIND_ADMINISTRATIVE))
      continue;
    for (const USERACCOUNT& t : user.Teachers())
      if (CollegeOf(user, t.classId) == g.id) {
        // One teacher is enough; leaving the loop here also keeps a group from being listed twice.
        out.push_back(&g);
        break;
      }
  }
  return out;
}

std::vector<const USERACCOUNT*> TeachersOf(const CRookUser& user, int collegeId) {
  std::vector<const USERACCOUNT*> out;
  for (const USERACCOUNT& t : user.Teachers())
    if (CollegeOf(user, t.classId) == collegeId)
      out.push_back(&t);
  return out;
}

// Cut to 63, the same limit that Check applies, so a long teacher or course name still yields a
// name that can be saved.
std::string ProposedName(const std::string& teacher, const std::string& course) {
  return CutToGbkLength(teacher + "_" + course, 63);
}

std::string Check(const TEACHEDIT& e) {
  if (e.name.empty())
    return "请输入教学班名称";
  // Lengths are measured in GBK, the encoding of the record fields, not in the UTF-8 of the edit.
  if (GbkLength(e.name) > 63)
    return "教学班名称不能超过63个字符";
  if (GbkLength(e.note) > 31)
    return "说明不能超过31个字符";
  if (e.lessons < 0 || e.lessons > 999999)
    return "授课次数必须在0到999999之间";
  return {};
}

TEACHGROUP Build(const TEACHEDIT& e, const TEACHGROUP* base, int termKey, const CRookUser& user,
                 const CourseNameList& courses) {
  TEACHGROUP rec{};
  if (base) {
    rec = *base;
  } else {
    rec.termKey = termKey;
  }
  CopyToGbkField(rec.name, e.name);
  rec.collegeId = e.collegeId;
  // Cleared first so that a teacher id without a match leaves both fields blank instead of keeping
  // those of the base record.
  std::memset(rec.teacherLogon, 0, sizeof rec.teacherLogon);
  std::memset(rec.teacherName, 0, sizeof rec.teacherName);
  for (const USERACCOUNT& t : user.Teachers())
    if (t.id == e.teacherId) {
      // Both sides already hold GBK, so the bytes are copied without conversion, and the last byte
      // is then forced to zero to end the text.
      std::memcpy(rec.teacherLogon, t.logonName, sizeof rec.teacherLogon);
      std::memcpy(rec.teacherName, t.trueName, sizeof rec.teacherName);
      rec.teacherLogon[sizeof rec.teacherLogon - 1] = 0;
      rec.teacherName[sizeof rec.teacherName - 1] = 0;
    }
  // Without a matching course the key and name stay as they are: those of the base in change mode,
  // blank in create mode.
  for (const CourseNameList::Entry& c : courses.entries)
    if (c.id == e.courseId) {
      CopyToGbkField(rec.courseKey, c.code);
      CopyToGbkField(rec.courseName, c.name);
    }
  rec.classId = e.classId;
  CopyToGbkField(rec.className, user.ClassNameText(e.classId, USERCLASS_CLASS));
  rec.lessons = e.lessons;
  CopyToGbkField(rec.note, e.note);
  return rec;
}

std::string Save(CRookUser& user, TEACHGROUP* rec, bool create) {
  if (create)
    rec->id = 0;
  const DWORD status = user.SaveTeachGroup(rec);
  if (status == 0)
    return std::string();
  if (create)
    return "创建教学班失败！";
  // Only this status gets a text of its own; other failed changes share the general message, as
  // failed creations do.
  return status == 0x1000009 ? ModifyErrorText(status) : "修改教学班失败！";
}

}  // namespace TeachGroupModel
