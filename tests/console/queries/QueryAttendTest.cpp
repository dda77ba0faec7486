// The attendance family: lessons, room sums, a lesson's roll call, their
// printouts and the save-file header.
#include "console/print/PrintDevice.h"
#include "console/print/RecordingPrintDevice.h"
#include "console/queries/QueryAttendDialogs.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"
#include "tests/console/queries/QueryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The caller sets only the id, the two head counts and the assistant; the rest is fixed. Periods 1
// to 2 make every lesson two periods long, so 38 present students give 38 x 2 = 76 in the
// person-periods column. Absent and leave counts stay zero from the initialiser.
CLASSSTATROW Lesson(int id, int expected, int present, const char* assistant) {
  CLASSSTATROW r{};
  r.preId = id;
  CopyToGbkField(r.className, "计算机2301");
  CopyToGbkField(r.courseName, "计算机基础");
  CopyToGbkField(r.teacherTrueName, "张老师");
  CopyToGbkField(r.roomName, "一室");
  CopyToGbkField(r.assistant, assistant);
  r.preDate = 20260105, r.beginSec = 1, r.endSec = 2, r.preUsers = expected, r.present = present;
  return r;
}

ROLLCALLROW Roll(int id, const char* logon, int status, int ident) {
  ROLLCALLROW r{};
  r.rollRecordId = id;
  CopyToGbkField(r.logonName, logon);
  // Bit 0 of the status means the student logged on. Status 5 gets 8 x 60 + 5 = 485 minutes, shown
  // as 08:05, and a machine; status 2 gets zero for both. The leaving time is set either way.
  r.status = status, r.ident = ident, r.logonTime = status & 1 ? 8 * 60 + 5 : 0, r.outTime = 9 * 60 + 35;
  r.machineSn = status & 1 ? 12 : 0;
  return r;
}

TEST(Attendance, GoldenTextsAndStatusTexts) {
  PinTz();
  QUERYCOND cond{};
  QueryLookups l;
  l.rooms = [] { return std::vector<QueryComboItem>{{"O'Hara室", 7}}; };

  CQClassSum sum(&cond, l);
  sum.times[IDC_Q_BEGIN] = 1767196800;
  sum.times[IDC_Q_END] = 1769875199;
  // Selection 1 is the single room of the lookup, because the entry for all rooms stands ahead of
  // it. Its apostrophe must come out doubled in the SQL text.
  sum.combos[IDC_Q_ROOM].sel = 1;
  ASSERT_TRUE(sum.OnOK());
  EXPECT_EQ(sum.Sql(),
            "SELECT RoomName,ClassName,TeacherTrueName,CourseName,COUNT(*),SUM(PreUsers),SUM(Present),\t\tSUM(Absent),"
            "SUM(ReqLeave),SUM((EndSec-BeginSec+1)*Present),SUM(EndSec-BeginSec+1) FROM tblClassUsed   WHERE  PreDate "
            ">= 20260101 AND PreDate <= 20260131 AND RoomName='O''Hara室' GROUP BY RoomName,ClassName,TeacherTrueName,"
            "CourseName  ORDER BY RoomName,ClassName ");
  CQClassDetail detail(&cond, l);
  // Just the period is carried over, not the room selection, so this text has no room clause. Both
  // dialogs write into the same condition record, so the name read from it below is the one left
  // by this second dialog.
  detail.times = sum.times;
  ASSERT_TRUE(detail.OnOK());
  EXPECT_EQ(
      detail.Sql(),
      "SELECT PreID,ClassName,RoomName, \t\tTeacherTrueName,CourseName,PreDate,BeginTime,EndTime,BeginSec,EndSec, "
      "\t\tPreUsers,Present,Absent,ReqLeave,Assistant FROM tblClassUsed   WHERE  PreDate >= 20260101 AND PreDate "
      "<= 20260131");
  EXPECT_EQ(GbkFieldToUtf8(cond.text1), "所有机房");
  EXPECT_EQ(RollCallSql(7),
            "SELECT RollRecordID,LogonName,Truename,ClassName,RoomName, \t\tTeacherName,CourseName,PreDate,BeginTime,"
            "EndTime,BeginSec,EndSec, \t\tLogonTime,Status,RollCaller,OutTime,MachineSN,Ident FROM tblRollCall "
            "\t\tWHERE PreID=7 AND (Ident & 512)=0 ORDER BY LogonName ");
  // Several bits can be set at once, and the more specific one decides: 5 is 4 + 1 and reads as
  // late rather than present, 0x12 is 0x10 + 2 and reads as leave rather than absent. No bits give
  // an empty text.
  const std::pair<int, const char*> texts[] = {{5, "迟到"},    {9, "早退"}, {1, "出席"}, {0x12, "请假"},
                                               {0x20, "事假"}, {2, "旷课"}, {0, ""}};
  for (const auto& [status, text] : texts)
    EXPECT_EQ(RollCallStatusText(status), text) << status;
}

using AttendFixture = PrintingFixture;

TEST_F(AttendFixture, LessonsRollCallAndTheirPrintouts) {
  Answer(2, RowBytes({Lesson(7, 40, 38, "王辅导"), Lesson(8, 41, 41, "")}));
  ASSERT_TRUE(mgr.OnCommand(35021));
  EXPECT_EQ(ui.layout, 73);
  EXPECT_EQ(ui.Cell(0, 7), "1-2节");
  EXPECT_EQ(ui.Cell(0, 11), "76");
  // The list row carries the lesson's id. The roll call depends on this link: with row 0 selected
  // below, the request asks for PreID=7.
  EXPECT_EQ(ui.itemData[1], 8u);
  EXPECT_EQ(mgr.GetExportHeaderText(34), " 机房:所有机房\n");
  // Every column of table 34, the last three included, on a landscape page.
  ASSERT_TRUE(mgr.OnCommand(35023));
  EXPECT_TRUE(landscape);
  EXPECT_TRUE(Printed(" 76 "));
  EXPECT_TRUE(Printed(" 41 "));

  // Nothing selected: no roll call.
  codes.clear();
  // The command still counts as handled, so the empty list of request codes is what proves that
  // nothing was sent.
  EXPECT_TRUE(mgr.OnCommand(35024));
  EXPECT_TRUE(codes.empty());
  ui.selected = 0;
  Answer(2, RowBytes({Roll(1, "s1", 5, 256), Roll(2, "s2", 2, 256)}));
  ASSERT_TRUE(mgr.OnCommand(35024));
  EXPECT_EQ(codes, std::vector<DWORD>{0x290201});
  EXPECT_NE(sent.back().find("PreID=7 AND (Ident & 512)=0"), std::string::npos);
  EXPECT_EQ(ui.layout, 18);
  EXPECT_EQ((std::vector<std::string>{ui.Cell(0, 4), ui.Cell(0, 5), ui.Cell(0, 6), ui.Cell(0, 7)}),
            (std::vector<std::string>{"迟到", "08:05", "09:35", "12"}));
  // A logon time of zero is shown as an empty cell, not as midnight.
  EXPECT_EQ(ui.Cell(1, 5), "");
  EXPECT_EQ(ui.caption,
            "班级:计算机2301 课程:计算机基础 教师:张老师 辅导员:王辅导 上机时间:2026/01/05(1-2节) 应到人数:40 "
            "实到人数:38");
  EXPECT_EQ(mgr.GetExportHeaderText(12),
            "班级:计算机2301 ,课程:计算机基础 ,教师:张老师 ,辅导员:王辅导 \n上机时间:2026/01/05(1-2节) ,应到人数:40 "
            ",实到人数:38\n");
  // The texts of the lesson printout must go first, or the checks below could match them. The same
  // print command now prints the roll call, this time on an upright page.
  printed.clear();
  ASSERT_TRUE(mgr.OnCommand(35023));
  EXPECT_FALSE(landscape);
  EXPECT_TRUE(Printed("班级:计算机2301 /课程:计算机基础 /教师:张老师  /辅导员:王辅导"));
  EXPECT_TRUE(Printed("上机时间:2026/01/05(1-2节) 应到人数:40 实到人数:38"));
  EXPECT_TRUE(Printed(" 迟到 "));
}

TEST_F(AttendFixture, RoomSumsAverageTheExpectedStudents) {
  ROOMSUMROW r{};
  CopyToGbkField(r.roomName, "一室");
  // The average is cut, not rounded: 122 expected students over 3 lessons are 40.67 and show as
  // 40.
  r.lessons = 3, r.preUsers = 40 + 41 + 41, r.present = 119, r.personPeriods = 197, r.periods = 5;
  ROOMSUMROW none{};
  Answer(2, RowBytes({r, none}));
  ASSERT_TRUE(mgr.OnCommand(35022));
  EXPECT_EQ(ui.layout, 19);
  EXPECT_EQ(ui.Cell(0, 6), "40");
  EXPECT_EQ(ui.Cell(1, 6), "0");  // no lessons: no division
  EXPECT_EQ(ui.Cell(3, 1), "合计");
  EXPECT_EQ(ui.Cell(3, 9), "197");
}

}  // namespace
