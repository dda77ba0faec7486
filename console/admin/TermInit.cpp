#include "console/admin/TermInit.h"

#include "platform/win/CodePage.h"

std::string BuildTermRecord(const TermInitFields& fields, TERMREC* out) {
  if (fields.name.empty())
    return "请输入学期名称！";
  if (GbkLength(fields.name) > static_cast<std::size_t>(kTermNameBytes))
    return "学期名称不能超过127个字节";
  if (!CSysParamManager::IsCalendarDate(fields.firstDay) || !CSysParamManager::IsCalendarDate(fields.lastDay) ||
      fields.lastDay <= fields.firstDay)
    return "结束日期必须大于开始日期！";
  TERMREC t{};
  CopyToGbkField(t.name, fields.name);
  t.firstDay = fields.firstDay;
  t.lastDay = fields.lastDay;
  t.weekDays = CSysParamManager::FirstWeekDays(fields.firstDay) + (fields.deleteOldLogs ? kTermDeleteOldLogs : 0);
  t.weeks = CSysParamManager::TermWeekCount(fields.firstDay, fields.lastDay);
  if (out)
    *out = t;
  return std::string();
}

std::string TermInitQuestion(bool deleteOldLogs) {
  if (!deleteOldLogs)
    return "是否决定进行学期初始化操作？";
  return "是否决定进行学期初始化操作？\n\n学期初始化操作将创建新学期，并删除当前学期的预约信息以及当前学期的所有日志"
         "信息。\n\n请在学期初始化操作前对数据库中的数据进行备份！";
}

int TermKeyOf(const TERMREC& term) {
  if (!CSysParamManager::IsCalendarDate(term.firstDay) || !CSysParamManager::IsCalendarDate(term.lastDay))
    return 0;
  const int firstYear = term.firstDay / 10000;
  const int lastYear = term.lastDay / 10000;
  const int month = term.firstDay / 100 % 100;
  return firstYear % 100 * 10000 + lastYear % 100 * 100 + (month > 7 ? 1 : 2);
}
