#include "console/users/CourseImport.h"

#include "COMMON/KelError.h"
#include "console/users/RookUser.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace {

const ImportFieldRule kRules[4] = {
    {"班级组名不能为空", "班级组名【%s】长度超出%d字节，不能导入帐户.", 63, false},
    {"班级名不能为空.", "班级名【%s】长度超出%d字节，不能导入帐户.", 63, true},
    {"学号不能为空", "学号【%s】长度超出%d字节，不能导入帐户.", 31, true},
    {nullptr, "姓名【%s】长度超出%d字节，不能导入帐户.", 31, false},
};

std::string Printf(const char* fmt, const std::string& a, const std::string& b = std::string()) {
  char buf[700];
  std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str());
  return buf;
}

}  // namespace

CourseImportFile ParseCourseImport(const ImportText& text) {
  CourseImportFile out;
  for (const ImportLine& line : text.lines) {
    if (line.tooLong) {
      out.refusals.push_back({line.number, "行长度超出510字节，不能导入帐户"});
      continue;
    }
    const std::vector<std::string> f = SplitImportFields(line.text, 5);
    std::string fields[4];
    for (std::size_t i = 0; i < f.size() && i < 4; ++i)
      fields[i] = f[i];
    std::string reason;
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i)
      ok = CheckImportField(fields[i], kRules[i], true, &reason);
    if (!ok) {
      out.refusals.push_back({line.number, reason});
      continue;
    }
    out.rows.push_back({line.number, fields[0], fields[1], fields[2]});
  }
  return out;
}

CourseImportResult RunCourseImport(CRookUser& user, const CourseImportFile& file, const ImportProgress& progress) {
  CourseImportResult result;
  result.errors = RefusalText(file.refusals);
  std::set<std::string> failedGroups, failedClasses;
  std::set<int> createdGroups;
  const int total = static_cast<int>(file.rows.size());
  int done = 0;
  for (const CourseImportRow& row : file.rows) {
    if (progress)
      progress("正在导入" + row.number, done, total);
    ++done;
    if (failedGroups.count(row.group) || failedClasses.count(row.group + "\n" + row.courseClass))
      continue;
    const USERCLASS* group = user.FindGroupByName(row.group, CLASSKIND_COURSE);
    if (!group) {
      USERCLASS rec{};
      rec.kind = CLASSKIND_COURSE;
      rec.type = USERCLASS_GROUP;
      CopyToGbkField(rec.name, row.group);
      if (user.CreateClass(&rec) != 0) {
        failedGroups.insert(row.group);
        result.errors += Printf("创建班级组%s失败\r\n", row.group);
        continue;
      }
      group = user.FindClass(rec.id, USERCLASS_GROUP);
      createdGroups.insert(rec.id);
    }
    const int groupId = group->id;
    const USERCLASS* cls = user.FindClassByNameInGroup(row.courseClass, groupId);
    if (!cls) {
      USERCLASS rec{};
      rec.parentId = groupId;
      rec.kind = CLASSKIND_COURSE;
      rec.type = USERCLASS_CLASS;
      CopyToGbkField(rec.name, row.courseClass);
      if (user.CreateClass(&rec) != 0) {
        failedClasses.insert(row.group + "\n" + row.courseClass);
        result.errors += Printf("创建班级%s失败\r\n", row.courseClass);
        // A group made for it alone is not left behind empty.
        if (createdGroups.count(groupId) && user.DeleteEmptyGroup(groupId) == 0)
          createdGroups.erase(groupId);
        continue;
      }
      cls = user.FindClass(rec.id, USERCLASS_CLASS);
    }
    const int classId = cls->id;
    USERACCOUNT u;
    std::memset(&u, 0, sizeof u);
    if (user.GetUserByLogonName(row.number, &u) != 1) {
      result.errors += Printf("帐户%s不存在,不能导入。\r\n", row.number);
      continue;
    }
    const DWORD status = user.AddUserToOtherClass(u.id, classId, 1);
    if (status != 0) {
      result.errors += Printf("导入逻辑帐户%s出错，原因:%s\r\n", row.number, GetErrorText(static_cast<LONG>(status)));
      continue;
    }
    ++result.added;
  }
  return result;
}

std::string SampleCourseFile() {
  static const char* const kRows[6][2] = {{"计量技术", "0021101"}, {"计量技术", "0021102"}, {"计量技术", "0021141"},
                                          {"机电工程", "0013209"}, {"机电工程", "0013210"}, {"机电工程", "0013211"}};
  std::string text;
  for (const auto& r : kRows)
    text += std::string("计算机2级考试,") + r[0] + "," + r[1] + "\r\n";
  return Utf8ToGbk(text);
}
