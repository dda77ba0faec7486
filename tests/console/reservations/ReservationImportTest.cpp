// The reservation import's file: the checks of each field from one table, the
// lines (GBK, CRLF, empty, too long), the dates a line books and the plan of
// what an import creates.
#include "console/reservations/ReservationImport.h"

#include "console/reservations/PreDates.h"
#include "platform/win/CodePage.h"
#include "tests/console/reservations/DemoZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The demo term: 20 weeks from Monday 2024-09-02, six periods, today Tuesday 2024-10-15 (week 7).
PREIMPORTTERM Term() {
  PREIMPORTTERM t;
  for (int w = 0; w < 20; ++w)
    t.weeks.push_back({PreDates::AddDays(20240902, 7 * w), PreDates::AddDays(20240902, 7 * w + 6)});
  t.lastDay = t.weeks.back().lastDay;
  t.periods = 6;
  t.today = 20241015;
  return t;
}

struct Case {
  const char* line;
  const char* error;  // "" when the line is taken
};

TEST(ReservationImportTest, EachFieldIsCheckedInOrder) {
  ASSERT_TRUE(kZone);
  const Case cases[] = {
      {"预约组,课程名称, 班 级,起始周,星期,次数,周期,起始节次,结束节次,预约机房,任课教师", "起始周【起始周】不是数字"},
      {"G,C,K1,0,1,8,7,0,1,R,T", "【0周】超出学期范围"},
      {"G,C,K1,21,1,1,7,0,1,R,T", "【21周】超出学期范围"},
      {"G,C,K1,8,0,8,7,0,1,R,T", "【星期0】超出工作日范围"},
      {"G,C,K1,8,8,8,7,0,1,R,T", "【星期8】超出工作日范围"},
      {"G,C,K1,8,7,8,7,0,1,R,T", ""},              // Sunday is a weekday of the file
      {"G,C,K1,7,2,8,7,0,1,R,T", ""},              // today can still be booked
      {"G,C,K1,7,1,8,7,0,1,R,T", "必须提前预约"},  // yesterday cannot
      {"G,C,K1, 8 ,\t1,8,7, 0,1 ,R,T", ""},        // numbers are trimmed
      {"G,C,K1,8,1,x,7,0,1,R,T", "预约次数【x】不是数字"},
      {"G,C,K1,8,1,0,7,0,1,R,T", "预约次数【0】必须大于0"},
      {"G,C,K1,8,1,8,-7,0,1,R,T", "预约周期【-7】不是数字"},
      {"G,C,K1,8,1,8,0,0,1,R,T", "以【0】为周期【8】次的预约时间超出学期范围"},
      {"G,C,K1,19,1,2,7,0,1,R,T", ""},  // weeks 19 and 20: the term's last
      {"G,C,K1,19,1,3,7,0,1,R,T", "以【7】为周期【3】次的预约时间超出学期范围"},
      {"G,C,K1,8,1,99999999,7,0,1,R,T", "以【7】为周期【99999999】次的预约时间超出学期范围"},
      {"G,C,K1,8,1,1,2147483647,0,1,R,T", "以【2147483647】为周期【1】次的预约时间超出学期范围"},
      {"G,C,K1,8,1,1,366,0,1,R,T", ""},  // one date: the cycle reaches past the span
      {"G,C,K1,8,1,8,7,0,6,R,T", "节次[6]不能大于5"},
      {"G,C,K1,8,1,8,7,a,1,R,T", "节次[a]不是数字"},
      {"G,C,K1,8,1,8,7,3,1,R,T", "预约开始节次不能大于结束节次"},
      {"G,C,K1,8,1,8,7,0,1,R,T,extra,fields", ""},
      {"G,C,K1,8,1,8,7,0", "节次[]不是数字"},
      {"G,C,K1,8,1,8,7,99999999999,1,R,T", "节次[99999999999]不是数字"},
      {"G,一二三四五六七八九十一二三四五六,K1,8,1,8,7,0,1,R,T", "【一二三四五六七八九十一二三四五六】超过31个字节"},
  };
  for (const Case& c : cases) {
    PREIMPORTLINE line;
    EXPECT_EQ(PreImport::CheckLine(c.line, Term(), &line), c.error) << c.line;
  }
}

TEST(ReservationImportTest, FileLinesAreReadGbkWithOneErrorForALongLine) {
  const std::string good = "班级组,C语言,计算机2301;计算机2302,8,1,8,7,0,1,电子阅览室一,王伟";
  const PREIMPORTREAD read = PreImport::Read(Utf8ToGbk(good + "\r\n\r\n\n" + good + "\r\n"), Term());
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.lines[0].fields[9], "电子阅览室一");
  EXPECT_EQ(read.lines[0].classes, (std::vector<std::string>{"计算机2301", "计算机2302"}));
  EXPECT_EQ(PreImport::CourseClassName(read.lines[0]), "C语言_计算机2301;计算机2302(王伟)");

  // 600 characters: one refused line, the rest never becomes a line of its own.
  const std::string longLine = good + "," + std::string(600, 'x');
  const PREIMPORTREAD tooLong = PreImport::Read(good + "\n" + longLine + "\n" + good, Term());
  EXPECT_EQ(tooLong.error, "第2行超过510个字符");
  EXPECT_EQ(tooLong.errorLine, 2);
  EXPECT_TRUE(tooLong.lines.empty());  // a refusal empties the list

  const PREIMPORTREAD header = PreImport::Read("a,b,c,起始周,1\n" + good, Term());
  EXPECT_EQ(header.error, "起始周【起始周】不是数字");
  EXPECT_TRUE(header.lines.empty());
}

TEST(ReservationImportTest, DatesStepByTheCycleFromTheStartWeek) {
  PREIMPORTLINE line;
  ASSERT_EQ(PreImport::CheckLine("G,C,K,8,1,8,7,0,1,R,T", Term(), &line), "");
  std::vector<int> dates = PreImport::Dates(line, Term().weeks);
  ASSERT_EQ(dates.size(), 8u);
  EXPECT_EQ(dates.front(), 20241021);  // Monday of week 8
  EXPECT_EQ(dates.back(), 20241209);   // Monday of week 15
  line.cycle = 14;
  EXPECT_EQ(PreImport::Dates(line, Term().weeks), (std::vector<int>{20241021, 20241104, 20241118, 20241202}));
  line.cycle = 1;
  line.count = 2;
  EXPECT_EQ(PreImport::Dates(line, Term().weeks).size(), 8u);  // Monday to the next Monday
  line.weekday = 7;
  EXPECT_EQ(PreImport::Dates(line, Term().weeks).front(), 20241027);  // the Sunday checked is the Sunday booked
}

class Existing : public IPreImportLookup {
 public:
  bool HasClassGroup(const std::string& name) override { return name == "计算机系"; }
  bool HasCourse(const std::string& name) override { return name == "C语言"; }
};

TEST(ReservationImportTest, PlanListsEveryObjectTheFileCreates) {
  const PREIMPORTREAD read = PreImport::Read(
      "计算机系,C语言,K1,8,1,8,7,0,1,R,王伟\n新系,数据库,K2,8,2,2,7,0,1,R,\n新系,数据库,K2,9,2,2,7,0,1,R,\n", Term());
  ASSERT_EQ(read.error, "");
  Existing lookup;
  const std::vector<std::string> text = PreImport::PlanText(PreImport::Plan(read.lines, Term().weeks, lookup));
  EXPECT_EQ(text, (std::vector<std::string>{"新建课程班【C语言_K1(王伟)】", "新建作业目录【C语言_K1(王伟)】",
                                            "预约【C语言_K1(王伟)】8次", "新建班级组【新系】", "新建课程【数据库】",
                                            "新建课程班【数据库_K2()】", "预约【数据库_K2()】2次",
                                            "预约【数据库_K2()】2次"}));
}

}  // namespace
