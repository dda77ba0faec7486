/*
 * Turns typed times and a machine series into a same-day reservation and computes new end times
 * for a running one. Run checks the input, stops at the first failure, then hands the record from
 * BuildRecord to the manager. The remaining functions are static calculations that touch no state.
 */
#include "console/reservations/PreTemporary.h"

#include "console/reservations/PreDates.h"
#include "console/reservations/PreEditModel.h"
#include "console/reservations/PrecontractManager.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Works in minutes after midnight: at 23:00 begin is 1380, and 1470 is cut to 1439, which is
// 23:59.
void CPreTemporaryModel::Propose(std::time_t now, int* begin, int* end) {
  *begin = PreDates::MinuteOf(now);
  *end = std::min(*begin + 90, 23 * 60 + 59);
}

PRECONTRACTREC CPreTemporaryModel::BuildRecord(const PRETEMPORARY& t, int today) const {
  PRECONTRACTREC rec;
  // Zeroing the whole record leaves the fields not set below, such as id and teacherId, at 0.
  std::memset(&rec, 0, sizeof rec);
  rec.classId = t.classId;
  rec.courseId = t.courseId;
  CopyToGbkField(rec.machines, t.series);
  rec.date = today;
  rec.begin = t.beginHour * 60 + t.beginMinute;
  rec.end = t.endHour * 60 + t.endMinute;
  rec.beginPeriod = rec.endPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
  // The masks keep the options in separate bit ranges: internetOption in bits 16 to 31,
  // programOption in bits 2 to 15. Options 1 and 3 add 0x10000 and 0xC, giving 0x1000C beside the
  // class kind.
  rec.kind = PRECONTRACT_KIND_CLASS | static_cast<std::uint32_t>(t.internetOption & 0xFFFF) << 16 |
             static_cast<std::uint32_t>(t.programOption & 0x3FFF) << 2;
  rec.flags = PRECONTRACT_NO_LOGON | CPreEditModel::EndHandlingFlag(t.endHandling);
  return rec;
}

int CPreTemporaryModel::Run(const PRETEMPORARY& t) {
  const std::string refused = CPreEditModel::TimeFieldsError(t.beginHour, t.beginMinute, t.endHour, t.endMinute);
  if (!refused.empty()) {
    m_ui.Message(refused);
    return -1;
  }
  if (t.classId == 0) {
    m_ui.Message("请选择一个预约班级");
    return -1;
  }
  const std::time_t now = m_manager.Now();
  const int today = PreDates::DateOf(now);
  const std::time_t midnight = PreDates::Midnight(today);
  const std::time_t begin = midnight + (t.beginHour * 60 + t.beginMinute) * 60;
  const std::time_t end = midnight + (t.endHour * 60 + t.endMinute) * 60;
  if (begin >= end) {
    m_ui.Message("开始时间必须小于结束时间");
    return -1;
  }
  // Just the end is compared with the clock, so at 10:00 a booking from 9:30 to 11:00 passes.
  if (end <= now) {
    m_ui.Message("必须提前预约");
    return -1;
  }
  if (t.series.empty()) {
    m_ui.Message("未设置预约机器");
    return -1;
  }
  if (!CPreEditModel::CheckSeries(*m_manager.GetContext(), m_ui, t.series))
    return -1;
  m_ui.ShowWait("正在进行预约处理...");
  PRECONTRACTREC rec = BuildRecord(t, today);
  const int status = m_manager.CreateReservation(&rec);
  m_ui.HideWait();
  return status;
}

std::int64_t CPreTemporaryModel::NewEndTime(std::int64_t currentEnd, int hour, int minute) {
  const int day = PreDates::DateOf(static_cast<std::time_t>(currentEnd));
  return static_cast<std::int64_t>(PreDates::Midnight(day)) + (hour * 60 + minute) * 60;
}

std::string CPreTemporaryModel::ChangeQuestion(std::int64_t currentEnd, int hour, int minute) {
  const int m = PreDates::MinuteOf(static_cast<std::time_t>(currentEnd));
  char text[128];
  std::snprintf(text, sizeof text, "是否将预约结束时间从%d点%d分修改为%d点%d分", m / 60, m % 60, hour, minute);
  return text;
}
