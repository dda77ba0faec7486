#include "console/admin/LessonPeriodEdit.h"

#include "platform/win/CodePage.h"

LessonPeriodFields PeriodFieldsOf(const LESSONPERIOD& period) {
  LessonPeriodFields f;
  f.name = GbkFieldToUtf8(period.name);
  f.startHour = period.start / 60;
  f.startMinute = period.start % 60;
  f.endHour = period.end / 60;
  f.endMinute = period.end % 60;
  return f;
}

PeriodEditResult ApplyPeriodEdit(CSysParamManager& params, int index, const LessonPeriodFields& fields,
                                 LESSONPERIOD* record) {
  PeriodEditResult r;
  // The record keeps 15 bytes of name and its terminator: a longer name would
  // be cut without a word.
  if (GbkLength(fields.name) > static_cast<std::size_t>(kPeriodNameBytes)) {
    r.message = "节次名不能超过15个字节";
    return r;
  }
  LESSONPERIOD p{};
  CopyToGbkField(p.name, fields.name);
  p.start = fields.startHour * 60 + fields.startMinute;
  p.end = fields.endHour * 60 + fields.endMinute;
  if (p.start >= p.end) {
    r.message = "开始时间必须小于结束时间";
    return r;
  }
  const int check = params.CheckLessonPeriod(index, p);
  if (check == 1 || check == 3) {
    r.message = "输入数据不正确";
    return r;
  }
  if (params.ChangeLessonPeriod(index, p) != 0)
    return r;
  if (record)
    *record = p;
  r.stored = true;
  return r;
}
