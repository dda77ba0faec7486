/*
 * Turns the text of a reservation list, one comma-separated line per row, into checked rows, and
 * lists what importing them would create. Read decodes and splits the text and passes each line to
 * CheckLine, which reports a refusal as message text and success as an empty string; one refused
 * line discards the rows gathered before it. Plan then takes the accepted rows in order, asks the
 * lookup what already exists, and uses Dates to count the bookings. PlanText words the plan for
 * display. Nothing is created or sent here.
 */
#include "console/reservations/ReservationImport.h"

#include "console/reservations/PreDates.h"
#include "platform/win/CodePage.h"

#include <climits>
#include <cstdio>
#include <set>

namespace PreImport {

// The first eleven entries follow the order of PREIMPORTLINE::fields; CheckLine does not read a
// twelfth column.
const char* const kColumns[12] = {"预约组", "课程名称", " 班 级",   "起始周",   "星期",     "次数",
                                  "周期",   "起始节次", "结束节次", "预约机房", "任课教师", "状态"};

namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  const std::size_t a = s.find_first_not_of(ws);
  // A blank text has no first character to keep, so it must leave before the substr below, which
  // would throw on npos.
  if (a == std::string_view::npos)
    return {};
  const std::size_t b = s.find_last_not_of(ws);
  return s.substr(a, b - a + 1);
}

std::string Say(const char* format, const std::string& a) {
  char buf[2048];
  std::snprintf(buf, sizeof buf, format, a.c_str());
  return buf;
}

std::string Say(const char* format, const std::string& a, const std::string& b) {
  char buf[2048];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

std::string Say(const char* format, const std::string& a, int n) {
  char buf[2048];
  std::snprintf(buf, sizeof buf, format, a.c_str(), n);
  return buf;
}

// The field widths, in field order; 0 for the numbers.
constexpr std::size_t kWidths[11] = {kGroupBytes, kCourseBytes, 0, 0, 0, 0, 0, 0, 0, kRoomBytes, kTeacherBytes};

}  // namespace

// Accepts plain decimal digits only: a sign, an inner space or an empty text fails, and *value is
// then left as it was. Ten digits are enough for INT_MAX and cannot overflow the long long, so the
// range test can wait until after the loop.
bool ReadNumber(std::string_view text, int* value) {
  if (text.empty() || text.size() > 10)
    return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  if (v > INT_MAX)
    return false;
  *value = static_cast<int>(v);
  return true;
}

std::string CheckLine(std::string_view text, const PREIMPORTTERM& term, PREIMPORTLINE* out) {
  PREIMPORTLINE line;
  std::size_t pos = 0;
  // Missing columns stay empty and text after the eleventh is ignored. A trailing comma leaves pos
  // equal to the size, which still yields one empty field; size + 1 marks the end.
  for (int i = 0; i < 11 && pos <= text.size(); ++i) {
    const std::size_t comma = text.find(',', pos);
    const std::string_view field = text.substr(pos, comma == std::string_view::npos ? text.size() - pos : comma - pos);
    line.fields[i] = std::string(Trim(field));
    pos = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
  }
  // Field 2 has width 0 although it is text, because its limit applies to each class name
  // separately below.
  for (int i = 0; i < 11; ++i)
    if (kWidths[i] && GbkLength(line.fields[i]) > kWidths[i])
      return Say("【%s】超过%d个字节", line.fields[i], static_cast<int>(kWidths[i]));
  // The classes of field 2, each bounded to a class name.
  std::string_view rest = line.fields[2];
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    const std::string name(Trim(rest.substr(0, semi)));
    if (!name.empty()) {
      if (GbkLength(name) > kClassBytes)
        return Say("【%s】超过%d个字节", name, static_cast<int>(kClassBytes));
      line.classes.push_back(name);
    }
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
  }
  const std::string* f = line.fields;
  const int weeks = static_cast<int>(term.weeks.size());
  if (!ReadNumber(f[3], &line.startWeek))
    return Say("起始周【%s】不是数字", f[3]);
  // Weeks and weekdays count from 1 in the text, so week 3 is weeks[2] and weekday 1 is that
  // week's firstDay.
  if (line.startWeek < 1 || line.startWeek > weeks)
    return Say("【%s周】超出学期范围", f[3]);
  if (!ReadNumber(f[4], &line.weekday))
    return Say("工作日【%s】不是数字", f[4]);
  if (line.weekday < 1 || line.weekday > 7)
    return Say("【星期%s】超出工作日范围", f[4]);
  // The day checked is the day booked; today itself can still be booked.
  const int firstDate = PreDates::AddDays(term.weeks[line.startWeek - 1].firstDay, line.weekday - 1);
  if (firstDate < term.today)
    return "必须提前预约";
  if (!ReadNumber(f[5], &line.count))
    return Say("预约次数【%s】不是数字", f[5]);
  if (line.count <= 0)
    return Say("预约次数【%s】必须大于0", f[5]);
  if (!ReadNumber(f[6], &line.cycle))
    return Say("预约周期【%s】不是数字", f[6]);
  // The span counts from the start week and stays within the term's weeks.
  const long long lastWeek = static_cast<long long>(line.startWeek) - 1 + line.count - 1;
  // The count is a span in weeks: start week 3 with count 4 gives lastWeek 5, the sixth week. The
  // bound test must precede the indexing of weeks, and long long keeps a huge count from
  // overflowing.
  if (line.cycle <= 0 || line.cycle > kMaxCycleDays || lastWeek >= weeks ||
      (term.lastDay && PreDates::AddDays(term.weeks[lastWeek].firstDay, line.weekday - 1) > term.lastDay))
    return Say("以【%s】为周期【%s】次的预约时间超出学期范围", f[6], f[5]);
  // Periods count from 0, so with 12 periods the highest accepted is 11. ReadNumber already
  // refuses negative ones.
  for (int i : {7, 8}) {
    int* period = i == 7 ? &line.firstPeriod : &line.lastPeriod;
    if (!ReadNumber(f[i], period))
      return Say("节次[%s]不是数字", f[i]);
    if (*period >= term.periods)
      return Say("节次[%s]不能大于%d", f[i], term.periods - 1);
  }
  if (line.lastPeriod < line.firstPeriod)
    return "预约开始节次不能大于结束节次";
  *out = std::move(line);
  return {};
}

PREIMPORTREAD Read(std::string_view bytes, const PREIMPORTTERM& term) {
  PREIMPORTREAD result;
  // Text that is not valid UTF-8 is taken as GBK. The views below point into this string, so it
  // must outlive the loop.
  const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : GbkToUtf8(bytes);
  std::string_view rest = text;
  int number = 0;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    // Empty lines are counted too, so errorLine matches the line number an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty())
      continue;
    // A line too long is one refused line, never the start of another.
    if (GbkLength(line) > kMaxLineChars) {
      result.error = Say("第%s行超过%d个字符", std::to_string(number), static_cast<int>(kMaxLineChars));
    } else {
      PREIMPORTLINE parsed;
      result.error = CheckLine(line, term, &parsed);
      if (result.error.empty()) {
        result.lines.push_back(std::move(parsed));
        continue;
      }
    }
    // Reached only after a refusal, since an accepted line continues the loop above.
    result.errorLine = number;
    result.lines.clear();
    return result;
  }
  return result;
}

std::vector<int> Dates(const PREIMPORTLINE& line, const std::vector<PREWEEK>& weeks) {
  std::vector<int> out;
  const int s = line.startWeek - 1;
  const long long lastWeek = static_cast<long long>(s) + line.count - 1;
  if (s < 0 || lastWeek >= static_cast<long long>(weeks.size()) || line.cycle <= 0 || line.cycle > kMaxCycleDays ||
      line.weekday < 1 || line.weekday > 7)
    return out;
  const int last = PreDates::AddDays(weeks[lastWeek].firstDay, line.weekday - 1);
  // The cycle is in days and the count only sets the last week. With weeks seven days apart, count
  // 3 gives three dates for cycle 7 but two for cycle 14.
  for (int d = PreDates::AddDays(weeks[s].firstDay, line.weekday - 1); d <= last; d = PreDates::AddDays(d, line.cycle))
    out.push_back(d);
  return out;
}

std::string CourseClassName(const PREIMPORTLINE& line) {
  // Course C, classes A;B and teacher T give "C_A;B(T)"; the cut can take off the end of a long
  // name.
  return CutToGbkLength(line.fields[1] + "_" + line.fields[2] + "(" + line.fields[10] + ")", kCourseClassBytes);
}

std::vector<PREIMPORTITEM> Plan(const std::vector<PREIMPORTLINE>& lines, const std::vector<PREWEEK>& weeks,
                                IPreImportLookup& lookup) {
  std::vector<PREIMPORTITEM> plan;
  std::set<std::string> groups, courses, classes;
  for (const PREIMPORTLINE& line : lines) {
    const std::string& group = line.fields[0];
    if (!lookup.HasClassGroup(group) && groups.insert(group).second)
      plan.push_back({PREIMPORTITEM::ClassGroup, group});
    if (!lookup.HasCourse(line.fields[1]) && courses.insert(line.fields[1]).second)
      plan.push_back({PREIMPORTITEM::Course, line.fields[1]});
    const std::string name = CourseClassName(line);
    // A course class is distinct per group. The newline cannot occur in fields that Read split, so
    // it keeps group and name apart in the key.
    if (!lookup.HasCourseClass(name, group) && classes.insert(group + "\n" + name).second) {
      plan.push_back({PREIMPORTITEM::CourseClass, name});
      if (!line.fields[10].empty())
        plan.push_back({PREIMPORTITEM::Directory, name});
    }
    plan.push_back({PREIMPORTITEM::Reservation, name, static_cast<int>(Dates(line, weeks).size())});
  }
  return plan;
}

std::vector<std::string> PlanText(const std::vector<PREIMPORTITEM>& plan) {
  // Indexed by item.kind, so the order must match the enum. The count is passed to every format;
  // those without %d ignore it.
  static const char* const kFormats[] = {"新建班级组【%s】", "新建课程【%s】", "新建课程班【%s】", "新建作业目录【%s】",
                                         "预约【%s】%d次"};
  std::vector<std::string> out;
  out.reserve(plan.size());
  for (const PREIMPORTITEM& item : plan)
    out.push_back(Say(kFormats[item.kind], item.name, item.count));
  return out;
}

}  // namespace PreImport
