// Homework directories against the simulator: the list, the rows of the tree
// and the two lists from the users' caches, the create dialog's choices and
// checks, and create and delete.
#include "COMMON/KelError.h"
#include "console/reservations/FtpGroup.h"
#include "platform/win/CodePage.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the homework directory manager against a demo simulator, with the users' caches replaced
// by two plain vectors. The setup logs on, loads the list, keeps copies of its two directories and
// then fills the caches so that they fit the first directory only. The tests read the rows and
// choices made by joining the list with those caches, then delete and create the second directory
// and compare the local list with a fresh load.
USERCLASS Class(int id, int parent, int kind, int type, const char* name) {
  USERCLASS c{};
  c.id = id;
  c.parentId = parent;
  c.kind = kind;
  c.type = type;
  CopyToGbkField(c.name, name);
  return c;
}

USERACCOUNT Teacher(int id, int classId, int diskQuota, const char* logon, const char* name) {
  USERACCOUNT u{};
  u.id = id;
  u.identity = 512;
  u.classId = classId;
  u.diskQuota = diskQuota;
  CopyToGbkField(u.logonName, logon);
  CopyToGbkField(u.trueName, name);
  CopyToGbkField(u.note, "教研室");
  return u;
}

// Hands out copies of the vectors, so a test can change the cached people between two calls and
// the manager sees the change at its next call. A reload is only counted and leaves the vectors as
// they are.
class FakePeople : public IFtpPeople {
 public:
  std::vector<USERACCOUNT> teachers;
  std::vector<USERCLASS> classes;
  int reloads = 0;
  void ReloadTeachers() override { ++reloads; }
  std::vector<USERACCOUNT> Teachers() override { return teachers; }
  std::vector<USERCLASS> Classes() override { return classes; }
};

class FtpGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok()) << sim.error();
    ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
    group.SetPeople(&people);
    ASSERT_EQ(group.GetFtpGroup(), 0);
    ASSERT_EQ(group.Directories().size(), 2u) << "the demo's two directories";
    first = group.Directories()[0];
    // The copies outlive changes to the list: the delete test still needs the second record after
    // its directory is gone.
    second = group.Directories()[1];
    // Only the first directory's teacher is cached; the second's is not.
    people.classes = {Class(800, 0, 1, USERCLASS_GROUP, "计算机学院"),
                      Class(900, 800, 1, USERCLASS_CLASS, "计算机教师"), Class(810, 0, 2, USERCLASS_GROUP, "公共选修"),
                      Class(first.classId, 810, 2, USERCLASS_CLASS, "计算机基础选修")};
    people.teachers = {Teacher(first.teacherId, 900, 100, "t01", "张老师"), Teacher(7001, 900, 0, "t99", "无空间")};
  }
  // Members are built in this order and destroyed in reverse: the group holds the address of the
  // logon's socket, so the logon must come before it, and the simulator before both.
  SimServerProcess sim{{"--demo"}};
  SimLogon s;
  CFtpGroup group{&s.Sock()};
  FakePeople people;
  FTPGROUPREC first{}, second{};
};

TEST_F(FtpGroupTest, RowsComeOnlyForCachedTeachersAndClasses) {
  const auto tree = group.TeacherTreeRows();
  ASSERT_EQ(tree.size(), 1u) << "a teacher no longer cached adds no node";
  EXPECT_EQ(tree[0].cells, std::vector<std::string>{"张老师"});
  EXPECT_EQ(tree[0].image, 45);
  EXPECT_EQ(tree[0].data, static_cast<DWORD>(first.teacherId));
  const auto teachers = group.TeacherRows();
  ASSERT_EQ(teachers.size(), 1u);
  EXPECT_EQ(teachers[0].cells, (std::vector<std::string>{"t01", "张老师", "计算机学院", "教研室"}));

  std::string caption = "unchanged";
  // The second teacher is not cached, so the call gives no rows and must leave the caller's
  // caption untouched; only a teacher who is found writes it.
  EXPECT_TRUE(group.TeacherDirRows(second.teacherId, &caption).empty());
  EXPECT_EQ(caption, "unchanged");
  const auto dirs = group.TeacherDirRows(first.teacherId, &caption);
  ASSERT_EQ(dirs.size(), 1u);
  EXPECT_EQ(dirs[0].cells, (std::vector<std::string>{GbkFieldToUtf8(first.name), "t01", "张老师", "计算机基础选修"}));
  EXPECT_EQ(dirs[0].image, 46);
  EXPECT_EQ(dirs[0].data, static_cast<DWORD>(first.classId));
  EXPECT_EQ(caption, "教师:张老师");
  // A course class no longer cached gives no row.
  people.classes.pop_back();
  EXPECT_TRUE(group.TeacherDirRows(first.teacherId, &caption).empty());
}

TEST_F(FtpGroupTest, ChoicesOfferOnlyTeachersWithDiskSpace) {
  const auto colleges = group.Colleges();
  ASSERT_EQ(colleges.size(), 1u);
  EXPECT_EQ(colleges[0].id, 800);
  // The college is the parent of the teacher's class: class 900 lies under 800. Both teachers are
  // in it, but t99 has a disk quota of 0.
  const auto teachers = group.TeachersOf(800);
  ASSERT_EQ(teachers.size(), 1u) << "the teacher without disk space is not offered";
  EXPECT_EQ(teachers[0].name, "张老师");
  const auto groups = group.CourseGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(group.CourseClassesOf(groups[0].id).size(), 1u);
  group.ReloadTeachers();
  EXPECT_EQ(people.reloads, 1);

  // Each refused row breaks one rule only, so its message names the check that caught it. The name
  // limit counts bytes: 64 are one too many.
  const struct {
    std::string name;
    int teacher, cls;
    const char* message;
  } checks[] = {{"作业", 0, 5, "请选择教师!"},
                {"作业", 5, 0, "请选择有效的课程班!"},
                {std::string(64, 'a'), 5, 5, "课程名称不能超过63个字节"},
                {"作业", 5, 5, ""}};
  for (const auto& c : checks)
    EXPECT_EQ(CFtpGroup::CheckCreate(c.name, c.teacher, c.cls), c.message) << c.name;
}

TEST_F(FtpGroupTest, CreateAndDeleteKeepTheListInStep) {
  // Deleting first frees the pair of teacher and class, which the create below uses again.
  ASSERT_EQ(group.DeleteDirectory(second), 0);
  EXPECT_EQ(group.Directories().size(), 1u);
  EXPECT_EQ(group.FindDirectory(second.teacherId, second.classId), nullptr);
  EXPECT_NE(group.DeleteDirectory(second), 0) << "not there any more";
  EXPECT_EQ(group.Directories().size(), 1u);

  FTPGROUPREC rec{};
  rec.teacherId = second.teacherId;
  rec.classId = second.classId;
  CopyToGbkField(rec.name, "网络作业");
  std::string error;
  ASSERT_EQ(group.CreateDirectory(rec, &error), 0) << error;
  ASSERT_NE(group.FindDirectory(rec.teacherId, rec.classId), nullptr);
  EXPECT_EQ(GbkFieldToUtf8(group.FindDirectory(rec.teacherId, rec.classId)->name), "网络作业");
  // The same pair a second time is refused by the server; the error text joins the directory's
  // name with the text of the code, and the list must not grow.
  EXPECT_NE(group.CreateDirectory(rec, &error), 0);
  EXPECT_EQ(error, std::string("作业目录网络作业 ") + GetErrorText(0x1000008));
  EXPECT_EQ(group.Directories().size(), 2u);
  ASSERT_EQ(group.GetFtpGroup(), 0);
  EXPECT_EQ(group.Directories().size(), 2u) << "the server holds what the list shows";
}

}  // namespace
