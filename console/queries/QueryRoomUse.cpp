/*
 * Turns a day's per-minute counts of PCs in use into a percentage curve and keeps the state behind
 * the chart dialog. The packed reply is parsed into a RoomUseDay, which is then averaged over
 * steps within the hours the lesson periods span. In the model, each change of room or day runs
 * Query and then Draw, which share the record, the failure flags and the notice. Init comes first:
 * it opens the combos and reads the periods that later draws reuse.
 */
#include "console/queries/QueryRoomUse.h"

#include "COMMON/trace/Trace.h"

#include "console/queries/QueryRunner.h"
#include "console/queries/QuerySiteUsage.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFirstMinuteField = 3;

// 505 (08:25) becomes 480; a full hour stays as it is.
int HourDown(int minute) {
  return minute / 60 * 60;
}

// 1005 (16:45) becomes 1020, while 960 stays 960.
int HourUp(int minute) {
  return (minute + 59) / 60 * 60;
}

}  // namespace

RoomUseDay RoomUseDayOf(const STAUTILISATION& rec) {
  RoomUseDay day;
  day.pcs = rec[0].Value();
  // Presence is kept apart from the value because Query replaces a missing count with the site's
  // own list.
  day.pcsPresent = rec[0].IsPresent();
  for (int m = 0; m < kRoomUseMinutes; ++m)
    day.inUse[static_cast<std::size_t>(m)] = rec[static_cast<std::size_t>(kFirstMinuteField + m)].Value();
  return day;
}

BOOL ParseRoomUseDay(const std::vector<BYTE>& packed, RoomUseDay* day) {
  // 1443 fields: too large for the stack of a GUI thread's caller to care about, but kept off it.
  auto rec = std::make_unique<CKelStruct<STAUTILISATION>>();
  // The empty check is needed because 0 bytes consumed would equal a size of 0 and pass as a whole
  // record.
  if (packed.empty() || rec->Unpack(packed.data(), static_cast<DWORD>(packed.size())) != packed.size())
    return FALSE;
  *day = RoomUseDayOf(*rec);
  return TRUE;
}

RoomUseSeries RoomUseSeriesOf(const std::vector<LessonPeriodList::Entry>& periods, int step, const RoomUseDay& day) {
  RoomUseSeries s;
  s.step = step >= 1 && step <= kRoomUseMinutes ? step : kRoomUseDefaultStep;
  if (periods.size() < 2) {
    s.message = kRoomUseNoPeriodsText;
    return s;
  }
  // Only the first and last entries are read, so the periods must be in time order.
  s.first = std::clamp(HourDown(periods.front().start), 0, kRoomUseMinutes);
  s.last = std::clamp(HourUp(periods.back().end), 0, kRoomUseMinutes);
  // Periods from 490 to 1005 give the window 480 to 1020: 9 points at step 60. At step 50 there
  // are 10, and the last 40 minutes, less than a step, are not drawn.
  const int points = s.last > s.first ? (s.last - s.first) / s.step : 0;
  if (points <= 0) {
    s.message = kRoomUseNoPeriodsText;
    return s;
  }
  s.ok = true;
  // Step 15 labels every 4th point; above 60 the quotient is 0 and is raised to 1.
  s.labelEvery = std::max(1, 60 / s.step);
  s.labels.reserve(static_cast<std::size_t>(points));
  s.values.reserve(static_cast<std::size_t>(points));
  const std::int64_t capacity = static_cast<std::int64_t>(s.step) * std::max(day.pcs, 0);
  for (int r = 0; r < points; ++r) {
    const int g = s.first + r * s.step;
    std::int64_t used = 0;
    for (int m = g; m < g + s.step && m < kRoomUseMinutes; ++m)
      used += std::max(day.inUse[static_cast<std::size_t>(m)], 0);
    s.labels.push_back(std::to_string(g / 60));
    // With 20 PCs and step 60 the capacity is 1200, so 300 used PC-minutes give 25. Fractions are
    // cut off.
    s.values.push_back(capacity > 0 ? static_cast<int>(std::min<std::int64_t>(used * 100 / capacity, 100)) : 0);
  }
  return s;
}

std::string RoomUseAxisTitle(int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%02d/%02d", day / 10000, day / 100 % 100, day % 100);
  return text;
}

// ---- the dialog model ----

CStatRoomUseModel::CStatRoomUseModel(const QueryLookups& lookups, int presetSite, int step, int today)
    : m_lookups(lookups), m_step(step), m_day(today), m_cascade(lookups, static_cast<DWORD>(presetSite)) {}

// 0 stands for no room selected; Query then reports the cascade's text and sends nothing.
int CStatRoomUseModel::SiteId() const {
  const QueryComboItem* item = CSiteCascade::Room(m_combos);
  return item ? static_cast<int>(item->data) : 0;
}

void CStatRoomUseModel::Init() {
  TRACE("begin Initdialog");
  TRACE("start Initdialog");
  m_cascade.Open(m_combos);
  TRACE("start GetUsingRateInfo");
  Query();
  TRACE("end GetUsingRateInfo");
  TRACE("start InitWRInfo");
  // The periods are read once, here, and must be in place before Draw; later selections do not
  // read them again.
  m_periods = m_lookups.lessonPeriods ? m_lookups.lessonPeriods().periods : std::vector<LessonPeriodList::Entry>{};
  TRACE("end InitWRInfo");
  Draw();
}

void CStatRoomUseModel::Select(int id, int index) {
  QueryCombo& combo = m_combos[id];
  // An index outside the list becomes -1, no selection, before the cascade refills the dependent
  // combos.
  combo.sel = index >= 0 && index < static_cast<int>(combo.items.size()) ? index : -1;
  m_cascade.Changed(id, m_combos);
  QueryAndDraw();
}

void CStatRoomUseModel::SelectDay(int day) {
  m_day = day;
  QueryAndDraw();
}

void CStatRoomUseModel::QueryAndDraw() {
  Query();
  Draw();
}

void CStatRoomUseModel::Query() {
  // The state of the previous query is cleared first, or an old failure would keep hiding the
  // curve. m_record is assigned only at the very end, after every check has passed.
  m_failed = false;
  m_pcsUnknown = false;
  m_notice.clear();
  const int site = SiteId();
  if (site == 0) {
    m_failed = true;
    m_notice = m_cascade.NoRoomText();
  } else if (!m_lookups.siteUtilisation) {
    m_failed = true;
    m_notice = kQueryNotBuiltText;
  } else {
    SiteUtilisationCall call;
    call.day = m_day;
    call.siteId = site;
    ++m_queries;
    RoomUseDay day;
    // A false return means the call could not be made at all; a non-zero result is a failure of
    // the call itself, shown with its own text if it has one.
    if (!m_lookups.siteUtilisation(&call)) {
      m_failed = true;
      m_notice = kQueryNotBuiltText;
    } else if (call.result != 0) {
      m_failed = true;
      m_notice = call.error.empty() ? std::string(kQueryFailedText) : call.error;
    } else if (!ParseRoomUseDay(call.record, &day)) {
      m_failed = true;
      m_notice = kRoomUseBadReplyText;
    } else {
      // A record that does not count the room's PCs takes the site's own list
      // (a lock never travels, so a record from the server is never locked).
      if (!day.pcsPresent || day.pcs == 0) {
        // A missing lookup counts as -1 and ends as 0 PCs, which gives a flat curve at 0 and the
        // notice that the count is unknown.
        const int pcs = m_lookups.sitePcs ? m_lookups.sitePcs(site) : -1;
        day.pcs = std::max(pcs, 0);
        day.pcsPresent = true;
        m_pcsUnknown = pcs <= 0;
      }
      m_record = day;
    }
  }
}

void CStatRoomUseModel::Draw() {
  if (m_failed) {
    // The record of another day or room is not shown under this one's title.
    m_series = RoomUseSeries{};
    m_series.message = m_notice;
    return;
  }
  m_series = RoomUseSeriesOf(m_periods, m_step, m_record);
  // A missing curve takes precedence over the note on the PC count, as there is only one notice.
  if (!m_series.ok)
    m_notice = m_series.message;
  else if (m_pcsUnknown)
    m_notice = kRoomUseNoPcsText;
}
