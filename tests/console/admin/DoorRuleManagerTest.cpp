// Door rules against the simulator, and their texts.
#include "console/admin/DoorRuleManager.h"
#include "platform/win/CodePage.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Covers door rules in two ways: the texts, input conversion and target names are checked on plain
// values, and creating, changing and deleting rules is checked against a simulator. User input
// becomes a DOORRULE through DoorRuleOf, is sent by the manager, and enters its cache only once
// the server accepts it. Rules are found by their number, which has to be unique.
TEST(DoorRuleTexts, Tables) {
  const struct {
    int flags;
    const char* text;
  } kinds[] = {{0, "未知|"},
               {0x109, "管理员进入|控制台已刷卡|允许开门"},
               {0x81, "未知|"},
               {0x6, "指定用户组|"},
               {0x204, "来宾|禁止开门"}},
    events[] = {{0, "未知"}, {1, "门外刷卡"}, {0x1001, "门外按钮"}, {2, "门内刷卡"}, {0x1002, "门内按钮"}, {4, ""}};
  for (const auto& k : kinds)
    EXPECT_EQ(CDoorRuleManager::GetEntryKindText(k.flags), k.text) << k.flags;
  for (const auto& e : events)
    EXPECT_EQ(CDoorRuleManager::GetDoorEventText(e.flags), e.text) << e.flags;
  // Times are stored as hour times 100 plus minute: 705 is hour 7, minute 5, and neither part is
  // padded with a zero.
  EXPECT_EQ(CDoorRuleManager::TimeText(705), "7:5");
  EXPECT_EQ(CDoorRuleManager::TimeText(2130), "21:30");
  EXPECT_EQ(CDoorRuleManager::GetPriorityText(3), "3级");
  EXPECT_EQ(CDoorRuleManager::GetRestrictionText(2), "需控制台刷卡");
  EXPECT_EQ(CDoorRuleManager::GetRestrictionText(3), "");
  EXPECT_EQ(CDoorRuleManager::CaptionText(2), "门禁准入规则      总规则数:2");
}

TEST(DoorRuleInput, GroupUsersReplaceIdentityAndDepartment) {
  DoorRuleInput in;
  in.name = "实验室";
  in.identity = 3;
  in.department = 4;
  in.courseClass = 9;
  DOORRULE r = DoorRuleOf(in, DOORRULE{});
  EXPECT_EQ(r.identity, 3);
  // Without groupOnly the course class is dropped, although the input names class 9.
  EXPECT_EQ(r.courseClass, 0);
  // The input's times were not set here, so these are its defaults, 7:30 and 21:30.
  EXPECT_EQ(r.earliest, 730);
  EXPECT_EQ(r.latest, 2130);
  in.groupOnly = true;
  r = DoorRuleOf(in, DOORRULE{});
  // With groupOnly the choice turns round: identity and department are cleared and the course
  // class is kept.
  EXPECT_EQ(r.identity, 0);
  EXPECT_EQ(r.department, 0);
  EXPECT_EQ(r.courseClass, 9);
  EXPECT_TRUE(DoorRuleInputOf(r).groupOnly);
  EXPECT_EQ(CheckDoorRuleInput(in), "");
  // Minutes end at 59, so 60 has to give a message.
  in.startMinute = 60;
  EXPECT_NE(CheckDoorRuleInput(in), "");
}

TEST(DoorRuleTargets, NamesAndValuesTheCachesDoNotHold) {
  DoorRuleTargets t;
  t.identities = {{"学生", 256}};
  USERCLASS g{};
  g.id = 3;
  g.type = USERCLASS_GROUP;
  g.kind = CLASSKIND_ADMINISTRATIVE;
  CopyToGbkField(g.name, "理学院");
  USERCLASS c{};
  c.id = 8;
  c.parentId = 4;
  c.type = USERCLASS_CLASS;
  c.kind = CLASSKIND_COURSE;
  CopyToGbkField(c.name, "选修一");
  t.classes = {g, c};
  EXPECT_EQ(t.IdentityText(0), "无限制");
  EXPECT_EQ(t.IdentityText(256), "学生");
  EXPECT_EQ(t.DepartmentText(3), "理学院");
  EXPECT_EQ(t.CourseClassText(8), "选修一");
  // The group is read from the class's own parentId; group 4 itself is not in the list.
  EXPECT_EQ(t.GroupOfCourseClass(8), 4);
  EXPECT_EQ(t.RoomKindText(3), "类别3");
  // A value no cache holds is offered as its number, so that it is kept.
  EXPECT_EQ(t.IdentityText(999), "999");
  EXPECT_EQ(t.DepartmentEntries(77).back(), (std::pair<std::string, int>{"77", 77}));
  // 256 is already listed, so no extra entry is added: the unrestricted one and 学生 make two.
  EXPECT_EQ(t.IdentityEntries(256).size(), 2u);
  EXPECT_EQ(t.CourseClassEntries(4, 0).size(), 1u);
  // Group 5 has no course class here, yet the current value 8 is added at the end, so opening and
  // saving a rule does not lose it.
  EXPECT_EQ(t.CourseClassEntries(5, 8).back().second, 8);

  // Group users without a course class would admit everyone.
  DoorRuleInput in;
  in.name = "x";
  in.groupOnly = true;
  EXPECT_EQ(CheckDoorRuleInput(in), "请选择课程班！");
  in.courseClass = 8;
  EXPECT_EQ(CheckDoorRuleInput(in), "");
}

TEST(DoorRuleManager, CreateModifyDeleteAgainstTheServer) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  SimLogon s;
  ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
  CDoorRuleManager rules(&s.Sock());
  std::vector<std::string> notices;
  rules.SetNoticeSink([&](const std::string& t, UINT) { notices.push_back(t); });
  DoorRuleInput in;
  in.number = 4711;
  in.name = "夜间";
  in.priority = 2;
  DOORRULE r = DoorRuleOf(in, DOORRULE{});
  ASSERT_EQ(rules.CreateRule(r), 0);
  EXPECT_EQ(rules.GetRuleName(4711), "夜间");
  // A copy with the same number. The server refuses it and the cache keeps one rule.
  DOORRULE again = r;
  EXPECT_EQ(rules.CreateRule(again), 0x100000D);
  EXPECT_EQ(notices.back(), "编号已存在！");
  EXPECT_EQ(rules.GetRules().size(), 1u);

  // A rule stored before this session is taken over by its number.
  DOORRULE old{};
  old.number = 1;
  CopyToGbkField(old.name, "旧规则");
  old.priority = 1;
  old.earliest = 800;
  old.latest = 1700;
  ASSERT_EQ(rules.ModifyRule(old), 0);
  EXPECT_EQ(rules.GetRules().size(), 2u);
  old.priority = 9;
  // Priority 9 is refused, and the cached rule keeps the 1 accepted before.
  EXPECT_EQ(rules.ModifyRule(old), 0x1000002);
  EXPECT_EQ(rules.FindRule(1)->priority, 1);

  ASSERT_EQ(rules.DeleteRule(4711), 0);
  EXPECT_EQ(rules.FindRule(4711), nullptr);
}

}  // namespace
