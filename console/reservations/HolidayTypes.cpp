/*
 * Converts between the dialog's input, which holds zero-based radio and combo indexes, and the
 * stored record, which holds one-based weekdays or month x 100 + day. BuildHolidayType() and
 * HolidayInputOf() must stay inverse to each other, or an unchanged record would shift when
 * edited.
 */
#include "console/reservations/HolidayTypes.h"

#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>

std::string HolidayWeekdayName(int weekday) {
  static const char* const kNames[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  return weekday >= 1 && weekday <= 7 ? kNames[weekday - 1] : "";
}

std::string HolidayDescription(const HOLIDAYTYPE& rec) {
  if (rec.type == HOLIDAY_WEEKLY)
    return HolidayWeekdayName(rec.begin);
  // begin 501 and end 503 give "从05月01日到05月03日".
  char text[96];
  std::snprintf(text, sizeof text, "从%02d月%02d日到%02d月%02d日", rec.begin / 100, rec.begin % 100, rec.end / 100,
                rec.end % 100);
  return text;
}

std::string BuildHolidayType(const HOLIDAYINPUT& in, HOLIDAYTYPE* out) {
  if (!in.weekly) {
    if (in.name.empty())
      return "请输入假日名称！";
    if (in.startMonth < 0)
      return "请选择起始月份！";
    if (in.startDay < 0)
      return "请输入起始日期！";
    if (in.endMonth < 0)
      return "请输入结束月份！";
    if (in.endDay < 0)
      return "请输入结束日期！";
  }
  HOLIDAYTYPE rec;
  std::memset(&rec, 0, sizeof rec);
  if (in.weekly) {
    rec.type = HOLIDAY_WEEKLY;
    // Radio index 0 is stored as weekday 1, and a weekly type has the same begin and end.
    rec.begin = rec.end = in.weekday + 1;
    CopyToGbkField(rec.name, HolidayWeekdayName(rec.begin));
    CopyToGbkField(rec.note, CutToGbkLength(in.weekNote, 31));
  } else {
    rec.type = HOLIDAY_STATUTORY;
    // Month index 4 and day index 0 give (4 + 1) * 100 + 0 + 1 = 501.
    rec.begin = (in.startMonth + 1) * 100 + in.startDay + 1;
    rec.end = (in.endMonth + 1) * 100 + in.endDay + 1;
    CopyToGbkField(rec.name, CutToGbkLength(in.name, 31));
    CopyToGbkField(rec.note, CutToGbkLength(in.note, 31));
    // Both ends lie in one year: 1230 to 102 is refused. *out is not written then.
    if (rec.end < rec.begin)
      return "结束日期必须大于等于开始日期！";
  }
  *out = rec;
  return {};
}

HOLIDAYINPUT HolidayInputOf(const HOLIDAYTYPE& rec) {
  HOLIDAYINPUT in;
  in.weekly = rec.type == HOLIDAY_WEEKLY;
  if (in.weekly) {
    in.weekday = rec.begin - 1;
    in.weekNote = GbkFieldToUtf8(rec.note);
  } else {
    in.name = GbkFieldToUtf8(rec.name);
    in.note = GbkFieldToUtf8(rec.note);
    // 501 gives month index 501 / 100 - 1 = 4 and day index 501 % 100 - 1 = 0.
    in.startMonth = rec.begin / 100 - 1;
    in.startDay = rec.begin % 100 - 1;
    in.endMonth = rec.end / 100 - 1;
    in.endDay = rec.end % 100 - 1;
  }
  return in;
}
