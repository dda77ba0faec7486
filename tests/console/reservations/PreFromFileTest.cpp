// The reservation import's check and import: names resolved from the maps, the
// consoles' caches and the choosers (a teacher asked once), the state of
// "数据校验" and "导入", the plan confirmed, and the reservations created on
// the simulator, in the order of the objects they need.
#include "console/reservations/PreFromFile.h"

#include "console/reservations/CourseManager.h"
#include "console/reservations/PrecontractManager.h"
#include "tests/console/reservations/DemoZone.h"
#include "tests/console/reservations/ReservationsFakes.h"
#include "tests/console/reservations/ReservationsSim.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Runs the import model from the file's bytes to reservations on the simulator, with the lookups,
// choosers and creating calls replaced by a fake that logs them in order. A read must be followed
// by a successful check before an import is allowed. The check replaces unknown names by chosen
// ones and remembers the answers; the import then creates group, course, class, members and
// directory before the reservations that need their ids. The tests compare the log, the messages
// and the simulator's request count.
class FakeServices : public IPreImportServices {
 public:
  int FindClassId(const std::string& name) override {
    return name == "计算机2301" ? 2 : name == "计算机2302" ? 3 : created.count(name) ? created[name] : 0;
  }
  int FindGroupId(const std::string& name) override { return groups.count(name) ? groups[name] : 0; }
  int FindClassInGroup(const std::string& name, int) override { return created.count(name) ? created[name] : 0; }
  // A missing room is -1, while a missing class or group is 0; the model opens a chooser on
  // either.
  int FindRoomNumber(const std::string& name) override {
    return name == "电子阅览室一" ? 101 : name == "电子阅览室二" ? 102 : -1;
  }
  // The three answers cover the three ways a teacher can resolve: one match is taken, two need the
  // chooser, and none leads to the question whether to go on.
  std::vector<IPrecontractContext::Item> FindTeachers(const std::string& name) override {
    ++teacherLookups;
    if (name == "王伟")
      return {{1, "王伟"}};
    if (name == "李明")
      return {{7, "李明"}, {8, "李明"}};
    return {};
  }
  bool ChooseClass(const std::string& name, std::string* chosen) override {
    log.push_back("choose class " + name);
    if (classChoice.empty())
      return false;
    *chosen = classChoice;
    return true;
  }
  bool ChooseRoom(const std::string& name, std::string* chosen) override {
    log.push_back("choose room " + name);
    *chosen = "电子阅览室二";
    return true;
  }
  // Takes the last candidate, so 李明 becomes teacher 8 and not 7; a model that ignored the choice
  // and took the first match would be noticed.
  bool ChooseTeacher(const std::string& prompt, const std::vector<IPrecontractContext::Item>& t, int* id) override {
    log.push_back(prompt);
    *id = t.back().id;
    return true;
  }
  int CreateClassGroup(const std::string& name) override {
    log.push_back("group " + name);
    return groups[name] = 90;
  }
  int CreateCourseClass(const std::string& name, int group) override {
    log.push_back("class " + name);
    // The right side is evaluated before the map gets its new entry, so the first class is 100 and
    // the next one 101. Ids from 100 up mark the classes an import made.
    return created[name] = 100 + static_cast<int>(created.size());
  }
  int FindOrCreateCourse(const std::string& name) override {
    log.push_back("course " + name);
    return 1;
  }
  void AddMemberClass(int id, int courseClass) override {
    log.push_back("member " + std::to_string(id) + " " + std::to_string(courseClass));
  }
  void CreateDirectory(int teacher, int courseClass, const std::string& name) override {
    log.push_back("directory " + std::to_string(teacher) + " " + name);
  }

  std::map<std::string, int> groups;
  std::map<std::string, int> created;
  std::vector<std::string> log;
  std::string classChoice;
  int teacherLookups = 0;
};

class PreFromFileTest : public ReservationsSimTest {
 protected:
  FakeServices services;
  CPreFromFileModel model{mgr, services};
};

TEST_F(PreFromFileTest, CheckedFileIsImportedAfterItsPlanIsConfirmed) {
  // Saturdays of weeks 8 to 15 in room 101, and Sundays of weeks 8 and 9 in the room chosen for "机房X".
  ASSERT_TRUE(
      model.ReadBytes("计算机系,C语言,计算机2301;计算机2302,8,6,8,7,0,1,电子阅览室一,王伟\n"
                      "计算机系,C语言,计算机2301,8,7,2,7,2,3,机房X,李明\n"
                      "计算机系,数据库,计算机2301,10,7,1,7,4,5,机房X,李明\n"));
  EXPECT_FALSE(model.CanImport());
  EXPECT_EQ(model.Status(0), "未校验");
  ASSERT_TRUE(model.Check());
  EXPECT_EQ(model.Status(2), "已校验");
  EXPECT_EQ(ui.messages.back(), "数据校验成功");
  // The second and third line both name 机房X and 李明, yet each chooser opens once: the third line
  // takes the answers given for the second.
  EXPECT_EQ(services.log, (std::vector<std::string>{"choose room 机房X", "教师【李明】在系统里不唯一，请选择："}));
  EXPECT_EQ(services.teacherLookups, 2);  // the second 李明 comes from the map
  EXPECT_EQ(model.Lines()[1].fields[9], "电子阅览室二");
  EXPECT_FALSE(model.CanCheck());
  ASSERT_TRUE(model.CanImport());

  services.log.clear();
  const int creates = Count("0x270003");
  PREIMPORTOPTIONS options;
  options.internetOption = 4;
  options.endFlags = 4;
  // The three lines book 8 Saturdays, 2 Sundays and 1 Sunday, which makes 11 create requests.
  EXPECT_EQ(model.Import(options), 11);
  EXPECT_EQ(Count("0x270003"), creates + 11);
  EXPECT_FALSE(model.CanImport());  // one import per opening
  EXPECT_EQ(ui.confirmed.front(), "新建班级组【计算机系】");
  EXPECT_EQ(ui.confirmed.back(), "预约【数据库_计算机2301(李明)】1次");
  EXPECT_EQ(services.log[0], "group 计算机系");
  EXPECT_EQ(services.log[1], "course C语言");
  EXPECT_EQ(services.log[2], "class C语言_计算机2301;计算机2302(王伟)");
  // Both classes of the first line, ids 2 and 3, join the new course class 100 before its
  // directory is made.
  EXPECT_EQ(services.log[3], "member 2 100");
  EXPECT_EQ(services.log[4], "member 3 100");
  EXPECT_EQ(services.log[5], "directory 1 C语言_计算机2301;计算机2302(王伟)");
  std::vector<PRECONTRACTREC> booked;
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241026, 20241026), &booked);
  ASSERT_EQ(booked.size(), 1u);
  EXPECT_EQ(booked[0].classId, 100);
  EXPECT_EQ(booked[0].teacherId, 1);
  // Periods 0 to 1 become minutes: 480 is 08:00 and 580 is 09:40.
  EXPECT_EQ(booked[0].begin, 480);
  EXPECT_EQ(booked[0].end, 580);
  EXPECT_STREQ(booked[0].machines, "101");
  // The low part marks a class reservation and the internet option 4 sits from bit 16 up.
  EXPECT_EQ(booked[0].kind, 1u + 4u * 65536u);
  EXPECT_EQ(booked[0].flags, 4u);
  booked.clear();
  mgr.LoadRecords(CPrecontractManager::RangeCondition(20241027, 20241103), &booked);
  // The range also holds the demo's own reservations, with class ids below 100, and the first
  // line's Saturday, 2 November; without both the Sundays 27 October and 3 November remain.
  std::erase_if(booked, [](const PRECONTRACTREC& r) { return r.classId < 100 || r.date % 100 == 2; });  // Sundays only
  ASSERT_EQ(booked.size(), 2u);
  EXPECT_STREQ(booked[0].machines, "102");
  EXPECT_EQ(booked[0].teacherId, 8);
}

TEST_F(PreFromFileTest, ACancelledChooserOrANewFileLeavesImportDisabled) {
  ASSERT_TRUE(model.ReadBytes("G,C,未知班,8,6,1,7,0,1,电子阅览室一,\n"));
  // The class chooser has no answer yet, so the check fails, but it can be run again on the same
  // lines once an answer is set.
  EXPECT_FALSE(model.Check());
  EXPECT_FALSE(model.CanImport());
  EXPECT_TRUE(model.CanCheck());
  services.classChoice = "计算机2302";
  ASSERT_TRUE(model.Check());
  EXPECT_EQ(model.Lines()[0].fields[2], "计算机2302");
  // A file read after the check is checked again before it is imported.
  ASSERT_TRUE(model.ReadBytes("G,C,未知班,8,6,1,7,0,1,电子阅览室一,无名\n"));
  EXPECT_FALSE(model.CanImport());
  EXPECT_EQ(model.Import({}), -1);
  ui.answers = {FALSE};
  EXPECT_FALSE(model.Check());  // "教师【无名】在系统里不存在，是否继续？" answered No
  EXPECT_EQ(ui.questions.back(), "教师【无名】在系统里不存在，是否继续？");
  // A refused file also drops the lines read before it, so nothing of the earlier file can be
  // imported by mistake.
  EXPECT_FALSE(model.ReadBytes("G,C,K,0,6,1,7,0,1,R,T\n"));
  EXPECT_EQ(ui.messages.back(), "【0周】超出学期范围");
  EXPECT_TRUE(model.Lines().empty());
}

}  // namespace
