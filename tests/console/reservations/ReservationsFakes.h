/*
 * Answers the reservation code from plain public fields, so a test sets up a case by assigning
 * them and checks the outcome by reading them back. FakeContext supplies school data, FakeUi
 * replays prepared answers and logs calls, and RightsHost answers right checks from one flag. The
 * fields are read at call time, so a test may change them between two steps. The context and
 * screen reach a manager by pointer through SetContext and SetUi.
 */
#pragma once
// The demo school as the reservations see it (rooms 101, 102 and the
// attendance room 201, the demo term and its six lesson periods), a scripted
// screen, and a host whose rights a test grants.

#include "console/core/FrameHost.h"
#include "console/reservations/PreDates.h"
#include "console/reservations/PrecontractContext.h"
#include "tests/console/support/TestFrameHost.h"

#include <ctime>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

// 2024-10-15 (a Tuesday of the demo term's 7th week) at hh:mm, Asia/Shanghai.
inline std::time_t DemoTime(int date, int hour, int minute) {
  // Adds plain seconds to midnight: 23:55 gives 23 * 3600 + 55 * 60 = 86100.
  return PreDates::Midnight(date) + hour * 3600 + minute * 60;
}

class FakeContext : public IPrecontractContext {
 public:
  FakeContext() {
    rooms = {{1, 101, "电子阅览室一", false}, {2, 102, "电子阅览室二", false}, {3, 201, "多媒体教室", true}};
    machines = {{1, 24}, {2, 20}, {3, 16}};
    // Index 6 starts 42 days after 20240902, so it covers 20241014 to 20241020, which the tests
    // name week 7.
    for (int w = 0; w < 20; ++w)
      weeks.push_back({PreDates::AddDays(20240902, 7 * w), PreDates::AddDays(20240902, 7 * w + 6)});
    // Begin and end are minutes since midnight: 600 to 645 is 10:00 to 10:45.
    periods = {{"第1节", 480, 525}, {"第2节", 535, 580}, {"第3节", 600, 645},
               {"第4节", 655, 700}, {"第5节", 840, 885}, {"第6节", 895, 940}};
  }
  std::vector<PREROOM> Rooms() override { return rooms; }
  BOOL FindRoomByNumber(int number, PREROOM* out) override {
    for (const PREROOM& r : rooms)
      if (r.number == number) {
        *out = r;
        return TRUE;
      }
    // *out keeps its old contents when no room has the number.
    return FALSE;
  }
  int CountUsableMachines(int roomId, int first, int last) override {
    int n = 0;
    // Machine numbers start at 1 and stop at the room's size: asking room id 2 for 15 to 30 counts
    // 15 to 20, six machines, less those in outOfUse. An unknown id gets a size of 0 from the map
    // and counts none.
    for (int m = 1; m <= machines[roomId]; ++m)
      n += m >= first && m <= last && !outOfUse.count({roomId, m});
    return n;
  }
  int MarkRoomMachines(int roomId, BYTE* table) override {
    // Entry 0 is left alone, so the table needs one entry more than the room has machines.
    for (int m = 1; m <= machines[roomId]; ++m)
      table[m] = 1;
    return machines[roomId];
  }
  BOOL FindMachine(int machineId, int* room, int* machine) override {
    *room = 101;
    *machine = machineId;
    return TRUE;
  }
  std::vector<PREWEEK> TermWeeks() override { return weeks; }
  std::vector<PREPERIOD> LessonPeriods() override { return periods; }
  std::string ClassName(int id) override { return id == 2 ? "计算机2301" : id == 3 ? "计算机2302" : ""; }
  std::string TeacherName(int id) override { return id == 1 ? "王伟" : ""; }
  std::string AdminName(int id) override { return id == 1 ? "admin" : ""; }
  int CountClassUsers(int classId) override {
    // Kept so that a test can check which class was counted; the count itself is the same for each
    // class.
    countedClass = classId;
    return classUsers;
  }
  std::vector<Item> Teachers() override { return teachers; }
  std::vector<TeachClass> TeachClasses() override { return teachClasses; }
  std::vector<Item> ClassGroups(int) override { return groups; }
  std::vector<Item> ClassesOfGroup(int groupId, int) override { return groupClasses[groupId]; }
  int AdminId() override { return 1; }
  std::string AdminLogonName() override { return "admin"; }

  std::vector<PREROOM> rooms;
  // Keyed by room id, not room number, as are the pairs in outOfUse.
  std::map<int, int> machines;
  std::set<std::pair<int, int>> outOfUse;
  std::vector<PREWEEK> weeks;
  std::vector<PREPERIOD> periods;
  int classUsers = 30;
  int countedClass = 0;
  std::vector<Item> teachers;
  std::vector<TeachClass> teachClasses;
  std::vector<Item> groups;
  std::map<int, std::vector<Item>> groupClasses;
};

class FakeUi : public IPrecontractUi {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  BOOL Ask(const std::string& text) override {
    questions.push_back(text);
    // An unscripted question is answered no, but it has already been logged.
    if (answers.empty())
      return FALSE;
    const BOOL a = answers.front();
    answers.pop_front();
    return a;
  }
  BOOL ConfirmRows(const std::string& text, const std::vector<std::string>& names) override {
    confirmed = names;
    return confirm;
  }
  BOOL IsListShown() override { return listShown; }
  void Redraw() override { ++redraws; }
  std::vector<PRESELECTION> Selection() override { return selection; }
  BOOL RunChangeDialog(PRECONTRACTREC* rec, BOOL hasOwner) override {
    // The id and the owner flag are pushed together, so changed and changeOwners match by index.
    changed.push_back(rec->id);
    changeOwners.push_back(hasOwner);
    return TRUE;
  }
  void RunWeekSchedule() override { ++schedules; }
  BOOL RunTemporaryDialog(const std::string& series) override {
    temporarySeries.push_back(series);
    return temporaryOk;
  }
  BOOL RunNewDialog(int date, int, const PRECONTRACTREC*, int classId) override {
    newDates.push_back(date);
    return TRUE;
  }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<BOOL> answers;
  std::vector<std::string> confirmed;
  BOOL confirm = TRUE;
  BOOL listShown = TRUE;
  int redraws = 0;
  std::vector<PRESELECTION> selection;
  std::vector<int> changed;
  std::vector<BOOL> changeOwners;
  std::vector<int> newDates;
  std::vector<std::string> temporarySeries;
  BOOL temporaryOk = FALSE;
  int schedules = 0;
};

class RightsHost : public TestFrameHost {
 public:
  BOOL CheckRight(int, int group, int right) override {
    // Logged before the answer, so refused checks are recorded too.
    asked.push_back({group, right});
    return grant;
  }
  bool grant = true;
  std::vector<std::pair<int, int>> asked;
};
