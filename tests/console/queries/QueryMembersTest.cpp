// The balances of one class's users (35025) from the users area's cache, and
// the class groups the condition dialogs take from the users area's records.
#include "console/queries/QueryClassMembers.h"
#include "console/queries/QueryTimeDialogs.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how class and group choices are derived from the users area's records, and how command
// 35025 shows and prints one class's members. The lookup tests feed a fixed record list through
// DeriveClassLookups and drive the dialogs directly. The fixture adds a user cache behind the
// classUsers lookup, so a command runs from the dialog's choice through loading to the drawn cells
// and the printed page. Flags in the fixture make the load fail or the lookup answer FALSE.
USERCLASS Rec(int id, int parent, int kind, int type, const char* name) {
  USERCLASS c{};
  c.id = id;
  c.parentId = parent;
  c.kind = kind;
  c.type = type;
  CopyToGbkField(c.name, name);
  return c;
}

// Two administrative groups, one course group, their classes.
std::vector<USERCLASS> Records() {
  // Groups 1 and 3 have kind 1 and group 2 has kind 2; each class names its group by id in the
  // second argument. Class 31 is the one whose user list stays empty later on.
  return {Rec(1, 0, 1, USERCLASS_GROUP, "信息学院"),    Rec(2, 0, 2, USERCLASS_GROUP, "选修课组"),
          Rec(3, 0, 1, USERCLASS_GROUP, "O'Neil学院"),  Rec(11, 1, 1, USERCLASS_CLASS, "计算机2301"),
          Rec(12, 1, 1, USERCLASS_CLASS, "计算机2302"), Rec(21, 2, 2, USERCLASS_CLASS, "Python选修"),
          Rec(31, 3, 1, USERCLASS_CLASS, "空班")};
}

std::vector<std::string> Texts(const std::vector<QueryComboItem>& items) {
  std::vector<std::string> out;
  for (const QueryComboItem& i : items)
    out.push_back(i.text);
  return out;
}

// Sets just the raw record source, so whatever the group and class lookups return was worked out
// by DeriveClassLookups.
QueryLookups Derived() {
  QueryLookups l;
  l.classRecords = [](int*) { return Records(); };
  DeriveClassLookups(&l);
  return l;
}

using V = std::vector<std::string>;

TEST(ClassLookups, GroupsAndClassesByKindBits) {
  const QueryLookups l = Derived();
  EXPECT_EQ(Texts(l.classGroups()), (V{"信息学院", "选修课组", "O'Neil学院"}));
  EXPECT_EQ(Texts(l.adminGroups()), (V{"信息学院", "O'Neil学院"}));
  EXPECT_EQ(Texts(l.courseGroups()), (V{"选修课组"}));
  EXPECT_EQ(Texts(l.classes(1)), (V{"计算机2301", "计算机2302"}));
  // Group 2 holds only class 21, of kind 2, so the administrative filter leaves nothing.
  EXPECT_EQ(Texts(l.adminClasses(2)), V{});
  EXPECT_EQ(Texts(l.courseClasses(2)), (V{"Python选修"}));
  EXPECT_EQ(l.classes(0).size(), 4u) << "without a group: every class";
  // Without a record source no lookup is set, and a caller can test for that before using it.
  QueryLookups none;
  DeriveClassLookups(&none);
  EXPECT_FALSE(none.classGroups);
}

// The course-class groups reach the machine-time dialog.
TEST(ClassLookups, TheMachineTimeDialogOffersTheCourseGroups) {
  PinTz();
  QUERYCOND cond{};
  CQueryJSByLogic dlg(&cond, Derived());
  EXPECT_EQ(Texts(dlg.combos[IDC_Q_COURSEGROUP].items), (V{"全体用户", "选修课组"}));
  // Entry 0 is the one for all users, so index 1 is the course group. Setting sel does not refill
  // the class list by itself; OnComboChanged has to follow.
  dlg.combos[IDC_Q_COURSEGROUP].sel = 1;
  dlg.OnComboChanged(IDC_Q_COURSEGROUP);
  ASSERT_EQ(dlg.combos[IDC_Q_COURSECLASS].Text(), "Python选修");
  // Derived has no room source, so the room list is supplied by hand before OnOK.
  dlg.combos[IDC_Q_ROOMNAME].items = {{"所有机房", static_cast<DWORD>(-1)}};
  dlg.combos[IDC_Q_ROOMNAME].sel = 0;
  ASSERT_TRUE(dlg.OnOK()) << dlg.message;
  EXPECT_NE(dlg.Sql().find(" AND d.ClassID=21 "), std::string::npos) << dlg.Sql();
}

TEST(ClassLookups, TheBalanceDialogOffersAdministrativeClasses) {
  QUERYCOND cond{};
  CQStdBalance dlg(&cond, Derived());
  EXPECT_EQ(dlg.TemplateId(), 323u);
  EXPECT_EQ(Texts(dlg.combos[IDC_Q_CLASSGROUP].items), (V{"信息学院", "O'Neil学院"}));
  EXPECT_EQ(dlg.combos[IDC_Q_CLASS].label, "预约班级:");
  // This dialog has no entry for everyone, so index 1 is O'Neil学院, whose single class is 31.
  dlg.combos[IDC_Q_CLASSGROUP].sel = 1;
  dlg.OnComboChanged(IDC_Q_CLASSGROUP);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.ClassId(), 31u);
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "空班");
  // An index of -1 means nothing is selected, and OnOK must refuse it rather than keep class 31.
  dlg.combos[IDC_Q_CLASS].sel = -1;
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(dlg.message, kNoClassChosenText);
  CQStdBalance empty(&cond, QueryLookups{});
  EXPECT_FALSE(empty.OnOK());
}

// Extends the printing fixture with a users cache and a log of the lookups made on it. The tests
// change the cache or the flags between commands, and the lookup reads them at the time of each
// call.
struct MembersFixture : PrintingFixture {
  // The numbers of a user are balance, subsidy and minutes: 1234, 5 and -65 are drawn as 12.34,
  // 0.05 and -1:5.
  std::map<int, std::vector<ClassUserList::User>> cache{
      {11, {{"s1", "O'Brien", 1234, 5, -65}, {"s2", "王%d", 0, 0, 30}}}, {31, {}}};
  std::vector<std::pair<int, bool>> asked;
  // Affects requests with reload set; a plain read of the cache still reports the class as loaded.
  bool loadFails = false;
  bool bound = true;
  int factoryCalls = 0;
  void SetUp() override {
    PrintingFixture::SetUp();
    // Counting the devices made lets a test tell that no print job was started, which an empty
    // page list alone would not show.
    SetPrintDeviceFactory([this](bool) {
      ++factoryCalls;
      auto d = std::make_unique<CRecordingPrintDevice>(4960, 7016, 600);
      d->keepPagesIn = &printed;
      return d;
    });
    QueryLookups l = Derived();
    l.classUsers = [this](int id, bool reload, ClassUserList* out) -> BOOL {
      // Answers before logging, so a lookup that is not bound leaves no entry in asked.
      if (!bound)
        return FALSE;
      asked.push_back({id, reload});
      out->loaded = !(reload && loadFails);
      out->users = cache[id];
      return TRUE;
    };
    mgr.SetLookups(l);
  }
  // Chooses the class of the group at `group` in the dialog.
  void Choose(int group) {
    // The lambda runs when the dialog opens, after Choose has returned, so it takes the group by
    // value.
    ui.prepare = [group](CQueryDialogModel& m) {
      m.combos[IDC_Q_CLASSGROUP].sel = group;
      m.OnComboChanged(IDC_Q_CLASSGROUP);
    };
  }
};

TEST_F(MembersFixture, TheClassIsLoadedThenItsUsersAreDrawn) {
  Choose(0);
  ASSERT_TRUE(mgr.OnCommand(35025));
  EXPECT_EQ(host.asked.back(), (std::pair<int, int>{1028, 0}));
  ASSERT_FALSE(asked.empty());
  // The first request must ask for a reload, so that the list is fresh before it is drawn; later
  // reads of the same class are not restricted here.
  EXPECT_EQ(asked.front(), (std::pair<int, bool>{11, true}));
  EXPECT_TRUE(sent.empty()) << "no query goes to the server";
  EXPECT_EQ(mgr.BalanceCond().kind, 8);
  EXPECT_EQ(ui.layout, 34);
  EXPECT_EQ(ui.Cell(0, 1), "1");
  EXPECT_EQ(ui.Cell(0, 2), "s1");
  EXPECT_EQ(ui.Cell(0, 3), "O'Brien");
  EXPECT_EQ(ui.Cell(0, 4), "12.34");
  EXPECT_EQ(ui.Cell(0, 5), "-1:5");
  EXPECT_EQ(ui.Cell(0, 6), "0.05");
  // A percent sign in a name must come out unchanged, so names may not be used as format strings.
  EXPECT_EQ(ui.Cell(1, 3), "王%d");
  EXPECT_EQ(ui.Cell(2, 1), "<none>");
  EXPECT_EQ(ui.Cell(3, 1), "总余额");
  EXPECT_EQ(ui.Cell(3, 4), "12.34");
  // The total adds signed minutes: -65 + 30 = -35, drawn as -0:35 with the sign kept although the
  // hour is zero.
  EXPECT_EQ(ui.Cell(3, 5), "-0:35");
  EXPECT_EQ(ui.caption, "班内个人余额 记录数:2 ");
  EXPECT_EQ(GbkFieldToUtf8(ui.copied.text1), "计算机2301");

  // Redisplay reads the cache again without a request.
  cache[11][0].balance = 100;
  // Clearing the log and the cells makes the checks below count only what the redisplay does.
  asked.clear();
  ui.cells.clear();
  ASSERT_TRUE(mgr.ShowResult(46));
  EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{11, false}}));
  EXPECT_EQ(ui.Cell(0, 4), "1.00");
}

TEST_F(MembersFixture, FailuresKeepTheLastResult) {
  Answer(1, RowBytes({CLASSBALANCEROW{11, 1234, 65, 5}}));
  // Replaces the fixture's lookups, because the class sums of 35016 need class names to draw their
  // rows. The lambda is called at once and only its result is passed on.
  mgr.SetLookups([&] {
    QueryLookups l = Derived();
    l.classNames = [] { return std::map<DWORD, std::string>{{11, "计算机2301"}}; };
    l.classUsers = [this](int id, bool reload, ClassUserList* out) -> BOOL {
      out->loaded = !(reload && loadFails);
      out->users = cache[id];
      return bound;
    };
    return l;
  }());
  mgr.OnCommand(35016);
  // Kind 7 marks the class sums as the balances on show; the failed load below must leave it and
  // the drawn row alone.
  ASSERT_EQ(mgr.BalanceCond().kind, 7);
  Choose(0);
  loadFails = true;
  mgr.OnCommand(35025);
  EXPECT_EQ(ui.messages.back(), kClassUsersFailedText);
  EXPECT_EQ(mgr.BalanceCond().kind, 7);
  EXPECT_EQ(GbkFieldToUtf8(mgr.BalanceCond().text1), "") << "the record is untouched";
  EXPECT_EQ(ui.Cell(0, 2), "计算机2301");
  // Without the users area the command says it is not available.
  bound = false;
  QueryLookups l = Derived();
  // These lookups have no classUsers at all, which has to give the message for an unavailable
  // query instead of a call through an empty function.
  mgr.SetLookups(l);
  mgr.OnCommand(35025);
  EXPECT_EQ(ui.messages.back(), kQueryNotBuiltText);
  // Refused: nothing is asked.
  host.refused.insert({1028, 0});
  asked.clear();
  EXPECT_FALSE(mgr.OnCommand(35025));
  EXPECT_EQ(ui.messages.back(), kNoRightText);
}

TEST_F(MembersFixture, PrintsTheMembersAndNothingForAnEmptyClass) {
  Choose(0);
  mgr.OnCommand(35025);
  ASSERT_TRUE(mgr.OnCommand(35017));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(Printed("学号"));
  // Cell values are looked up with a space on either side, which keeps them apart from the heading
  // texts.
  EXPECT_TRUE(Printed(" O'Brien "));
  EXPECT_TRUE(Printed(" 王%d "));
  EXPECT_TRUE(Printed(" 总余额 "));
  EXPECT_TRUE(Printed(" -0:35 "));
  EXPECT_TRUE(Printed("班  级:计算机2301"));
  EXPECT_TRUE(Printed("班内个人余额"));

  // The empty class: an empty list, no caption and no print job.
  printed.clear();
  factoryCalls = 0;
  Choose(1);
  ASSERT_TRUE(mgr.OnCommand(35025));
  // An empty class is still a successful query, so the record changes to kind 8 although there is
  // nothing to print.
  EXPECT_EQ(mgr.BalanceCond().kind, 8);
  EXPECT_EQ(ui.Cell(0, 1), "<none>");
  EXPECT_FALSE(mgr.PrintBalances());
  EXPECT_EQ(factoryCalls, 0);
  EXPECT_TRUE(printed.empty());
}

}  // namespace
