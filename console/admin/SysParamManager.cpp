/*
 * Keeps a local copy of the server-wide parameters and exchanges them with the server over
 * m_pSock. Requests go through Send; a reply is checked for its exact size, copied into the cache
 * and then released, and SimpleStatus covers requests where only the status matters. Setters send
 * first and change the cache only on status 0, so a refusal leaves the last known values in place.
 * Messages reach the user through the sink given to SetNoticeSink, or the trace log without one.
 * The date functions turn yyyymmdd numbers into day counts, on which the term's week table is
 * built.
 */
#include "console/admin/SysParamManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end. For 1970-01-01 this gives year 1969, era 4, day of year 306 and day
  // of era 135080; 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The reverse of DaysFromCivil, returning the date packed as yyyymmdd. Day 0 gives 19700101.
int CivilFromDays(long z) {
  z += 719468;
  // Division truncates toward zero, so negative values are moved down first to land in the right
  // 400-year era.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return y * 10000 + m * 100 + d;
}

// Does not validate: an impossible day runs on into the next month. IsCalendarDate tells whether a
// number is a real date.
long DaysOf(int yyyymmdd) {
  return DaysFromCivil(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

std::string PeriodName(const LESSONPERIOD& p) {
  return GbkFieldToUtf8(p.name);
}

}  // namespace

// Copied with memcpy because the bytes have no guaranteed alignment for an integer. A record
// shorter than 4 bytes has id 0.
std::int32_t CategoryRecord::Id() const {
  std::int32_t id = 0;
  if (bytes.size() >= 4)
    std::memcpy(&id, bytes.data(), 4);
  return id;
}

std::string CategoryRecord::Name(const CategoryFamily& family) const {
  // The record size tells the families apart, so the three sizes must stay different. The 32-byte
  // name fills a consumption record (16 + 32 = 48) and a damage record (4 + 32 = 36) exactly to
  // the end.
  const std::size_t at = family.size == kConsumeTypes.size ? 16 : family.size == kHolidayTypes.size ? 8 : 4;
  if (bytes.size() < at + 32)
    return std::string();
  return GbkFieldToUtf8(reinterpret_cast<const char*>(bytes.data() + at), 32);
}

CSysParamManager::CSysParamManager(CSockWorker* pSock) : m_pSock(pSock) {}
CSysParamManager::~CSysParamManager() = default;

// Drops the cached server data but keeps the socket, the administrator, the notice sink and the
// clock.
void CSysParamManager::ClearAll() {
  std::memset(m_config, 0, sizeof(m_config));
  m_configLoaded = false;
  m_consume.clear();
  m_holiday.clear();
  m_damage.clear();
  // The table is reset to 24 empty slots and not cleared, since the period methods index it
  // without asking for its size.
  m_periods.assign(kLessonSlots, LESSONPERIOD{});
  m_term = TERMREC{};
  m_termLoaded = false;
  m_weeks.clear();
  m_superPassword = SUPERPASSWORD{};
}

void CSysParamManager::Notice(const std::string& text) const {
  if (m_notice)
    m_notice(text, kNoticeInfo);
  else
    TRACE("%s", text.c_str());
}

// Fails when there is no socket or the request brings no reply. After success the reply belongs to
// the socket, and the caller must call ReleaseReply once it has copied what it needs.
BOOL CSysParamManager::Send(DWORD code, const void* data, DWORD length) {
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 1, CAdmin::GetReplyTimeout(), FALSE);
}

int CSysParamManager::SimpleStatus(DWORD code, const void* data, DWORD length) {
  if (!Send(code, data, length))
    return static_cast<int>(KELERR_NO_REPLY);
  // Taken before the release, after which the reply must no longer be read.
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  return status;
}

// The replaceable clock comes first. Otherwise the local date is packed as yyyymmdd, with tm_year
// counting from 1900 and tm_mon from 0: 124, 8 and 4 give 20240904.
int CSysParamManager::Today() const {
  if (m_today)
    return m_today();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Returns 1 if the push was taken, 0 if it is another notification or has the wrong size. The full
// 96 bytes are replaced, including the server's part that SetConfig leaves alone.
int CSysParamManager::OnServerNotify(const NETNOTIFY* pNotify) {
  if (!pNotify || pNotify->code != static_cast<std::int32_t>(REQ_CONFIG_WRITE))
    return 0;
  if (pNotify->length != kSysConfigSize || !pNotify->data) {
    TRACE("configuration push of %u bytes ignored", pNotify->length);
    return 0;
  }
  std::memcpy(m_config, pNotify->data, kSysConfigSize);
  m_configLoaded = true;
  return 1;
}

int CSysParamManager::LoadConfig() {
  int first = static_cast<int>(KELERR_NO_REPLY);
  if (Send(REQ_CONFIG_READ, nullptr, 0)) {
    const NETREPLY& reply = m_pSock->GetReply();
    first = reply.code;
    if (first == STATUS_READ_DONE && reply.length == kSysConfigSize && reply.data) {
      std::memcpy(m_config, reply.data, kSysConfigSize);
      m_configLoaded = true;
    } else if (first == STATUS_READ_DONE) {
      // The server reported success but the record has the wrong size or no data. The cache stays
      // as it was, and the caller gets an error status.
      first = 0x1000002;
    }
    // Released before the next requests go out; first already holds the status, so the reply is
    // not needed again.
    m_pSock->ReleaseReply();
    if (first != STATUS_READ_DONE)
      Notice(GetErrorText(first));
  }
  // These loads run even if the configuration failed, and their own statuses are dropped. The
  // lesson periods are not among them and need a call to LoadLessonPeriods.
  LoadCategories(kConsumeTypes);
  LoadCategories(kDamageTypes);
  LoadCategories(kHolidayTypes);
  LoadTerm();
  return first;
}

SYSCONFIG CSysParamManager::GetConfigRecord() const {
  SYSCONFIG c;
  // m_config is a plain byte array, so the record is copied out and not reached through a cast
  // pointer. Before the first load the fields are zero.
  std::memcpy(&c, m_config, sizeof(c));
  return c;
}

int CSysParamManager::SetConfig(const SYSCONFIG& config) {
  const int status = SimpleStatus(REQ_CONFIG_WRITE, &config, sizeof(config));
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  // The server's 32 bytes stay as it sent them.
  std::memcpy(m_config, &config, offsetof(SYSCONFIG, server));
  return status;
}

bool CSysParamManager::MaySwitchMode(const std::string& logonName) {
  return GbkCompareNoCase(Utf8ToGbk(logonName), "admin") == 0;
}

int CSysParamManager::InitializeSystem() {
  return SimpleStatus(REQ_SYSTEM_INIT, nullptr, 0);
}

std::vector<CategoryRecord>& CSysParamManager::Cache(const CategoryFamily& family) {
  // Chosen by the list request code. A family that is neither consumption nor holiday types gets
  // the damage list, so a fourth family would need its own branch.
  return family.list == kConsumeTypes.list ? m_consume : family.list == kHolidayTypes.list ? m_holiday : m_damage;
}

const std::vector<CategoryRecord>& CSysParamManager::GetCategories(const CategoryFamily& family) const {
  // The cast only avoids a second copy of the choice in Cache, which changes nothing; the result
  // is const again.
  return const_cast<CSysParamManager*>(this)->Cache(family);
}

int CSysParamManager::LoadCategories(const CategoryFamily& family) {
  if (!Send(family.list, nullptr, 0))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  // In this reply the code is the number of records, and a negative one is a failure status.
  const int count = reply.code;
  // The length must match the count exactly: 3 consumption types need 3 * 48 = 144 bytes. The
  // product is formed in 64 bits so that a huge count cannot wrap to a matching length. A count of
  // 0 with no data is valid and empties the cache.
  const bool ok = count >= 0 && reply.length == static_cast<std::uint64_t>(count) * family.size &&
                  (reply.length == 0 || reply.data);
  if (ok) {
    std::vector<CategoryRecord>& cache = Cache(family);
    cache.clear();
    for (int i = 0; i < count; ++i)
      cache.push_back(
          CategoryRecord{std::vector<std::uint8_t>(reply.data + i * family.size, reply.data + (i + 1) * family.size)});
  }
  m_pSock->ReleaseReply();
  // A failure status from the server also ends up as -1 here, and the cache keeps its previous
  // records.
  return ok ? count : -1;
}

int CSysParamManager::AddCategory(const CategoryFamily& family, CategoryRecord& record) {
  // A record of the wrong size is refused before anything is sent, and without a notice.
  if (record.bytes.size() != family.size)
    return 0x1000002;
  if (!Send(family.add, record.bytes.data(), static_cast<DWORD>(family.size))) {
    Notice(GetErrorText(KELERR_NO_REPLY));
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (status == 0 && (reply.length != family.size || !reply.data))
    status = 0x1000002;
  if (status == 0) {
    // The caller's record takes over the bytes the server sent back, its id included, and that
    // version is cached. Later changes and deletions find the record by this id.
    record.bytes.assign(reply.data, reply.data + family.size);
    Cache(family).push_back(record);
  }
  m_pSock->ReleaseReply();
  if (status != 0)
    Notice(GetErrorText(status));
  return status;
}

int CSysParamManager::ModifyCategory(const CategoryFamily& family, const CategoryRecord& record) {
  if (record.bytes.size() != family.size)
    return 0x1000002;
  const int status = SimpleStatus(family.modify, record.bytes.data(), static_cast<DWORD>(family.size));
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  // The cached record is matched by id; if none matches, nothing is added.
  for (CategoryRecord& r : Cache(family)) {
    if (r.Id() == record.Id())
      r = record;
  }
  return status;
}

int CSysParamManager::DeleteCategory(const CategoryFamily& family, std::int32_t id) {
  // Zeroed first, so the operator name is blank when no administrator has been set.
  DELETEREQUEST req{};
  req.id = id;
  if (m_pAdmin)
    CopyToGbkField(req.operatorName, m_pAdmin->GetName());
  const int status = SimpleStatus(family.remove, &req, sizeof(req));
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  auto& cache = Cache(family);
  cache.erase(std::remove_if(cache.begin(), cache.end(), [id](const CategoryRecord& r) { return r.Id() == id; }),
              cache.end());
  return status;
}

// Searches only the cache, so an unknown id, or a list that has not been loaded, gives an empty
// string.
std::string CSysParamManager::GetConsumeTypeName(std::int32_t id) const {
  for (const CategoryRecord& r : m_consume) {
    if (r.Id() == id)
      return r.Name(kConsumeTypes);
  }
  return std::string();
}

// ---- lesson periods ----

int CSysParamManager::LoadLessonPeriods() {
  if (!Send(REQ_PERIODS_READ, nullptr, 0))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  const int count = reply.code;
  // A count of 0 is a day without periods, not a failure: the table is taken
  // whenever it came whole.
  if (count >= 0 && count <= kLessonSlots && reply.length == kLessonSlots * sizeof(LESSONPERIOD) && reply.data)
    std::memcpy(m_periods.data(), reply.data, reply.length);
  else
    TRACE("lesson periods reply of %u bytes refused", reply.length);
  m_pSock->ReleaseReply();
  return count;
}

const LESSONPERIOD* CSysParamManager::GetLessonPeriod(int i) const {
  if (i < 0 || i >= kLessonSlots)
    return nullptr;
  // Points into m_periods: the content changes when a new table is stored.
  return &m_periods[static_cast<std::size_t>(i)];
}

std::string CSysParamManager::GetLessonPeriodName(int i) const {
  const LESSONPERIOD* p = GetLessonPeriod(i);
  return p ? PeriodName(*p) : std::string();
}

// Counts up to the first slot whose start is 0: starts of 480, 540, 0 give 2. A defined slot
// behind such a gap is not counted, and a period cannot begin at midnight.
int CSysParamManager::GetLessonPeriodCount() const {
  for (int i = 0; i < kLessonSlots; ++i) {
    if (m_periods[static_cast<std::size_t>(i)].start == 0)
      return i;
  }
  return kLessonSlots;
}

const LESSONPERIOD* CSysParamManager::FindLessonPeriod(int t, int* index) const {
  for (int i = 1; i < kLessonSlots; ++i) {
    if (m_periods[static_cast<std::size_t>(i)].start >= t) {
      if (index)
        *index = i - 1;
      return &m_periods[static_cast<std::size_t>(i - 1)];
    }
  }
  if (index)
    *index = 0;
  return &m_periods[0];
}

int CSysParamManager::CheckLessonPeriod(int i, const LESSONPERIOD& period) const {
  // Touching periods are allowed: with the previous one ending at 520, a start of 520 passes and
  // 519 returns 1. Slot 0 has no predecessor.
  if (i > 0 && i < kLessonSlots && period.start < m_periods[static_cast<std::size_t>(i - 1)].end)
    return 1;
  if (i >= 0 && i < kLessonSlots - 1) {
    const LESSONPERIOD& next = m_periods[static_cast<std::size_t>(i + 1)];
    // An undefined next slot has start 0 and sets no limit.
    if (next.start != 0 && next.start < period.end)
      return 2;
  }
  // A name may fill its 16 bytes without a terminator, so its length is bounded by strnlen. Both
  // names are compared in GBK, as they are stored.
  const std::string gbk(period.name, strnlen(period.name, sizeof(period.name)));
  for (int k = 0; k < kLessonSlots; ++k) {
    const LESSONPERIOD& other = m_periods[static_cast<std::size_t>(k)];
    if (k != i && other.start != 0 && GbkCompareNoCase(std::string(other.name, strnlen(other.name, 16)), gbk) == 0)
      return 3;
  }
  return 0;
}

// Changes only the cached table and sends nothing. Any mode other than 0 moves the following
// periods.
void CSysParamManager::ShiftLessonPeriods(int i, int mode, int delta) {
  if (i < 0 || i >= kLessonSlots)
    return;
  if (mode == 0) {
    m_periods[static_cast<std::size_t>(i)].end -= delta;
    return;
  }
  // Stops at the first undefined slot, whose start must stay 0 because it marks the end of the
  // list. With delta 5, a period of 540 to 580 becomes 545 to 585.
  for (int k = i + 1; k < kLessonSlots && m_periods[static_cast<std::size_t>(k)].start != 0; ++k) {
    m_periods[static_cast<std::size_t>(k)].start += delta;
    m_periods[static_cast<std::size_t>(k)].end += delta;
  }
}

// The server takes the table as a whole, so table must hold all 24 slots, unused ones included. On
// refusal the cache keeps the old table and the user is told.
int CSysParamManager::SendPeriods(const std::vector<LESSONPERIOD>& table) {
  const int status = SimpleStatus(REQ_PERIODS_WRITE, table.data(), kLessonSlots * sizeof(LESSONPERIOD));
  if (status == 0)
    m_periods = table;
  else
    Notice(GetErrorText(status));
  return status;
}

int CSysParamManager::SetLessonPeriod(int i, const LESSONPERIOD& period) {
  if (i < 0 || i >= kLessonSlots)
    return 0x1000002;
  std::vector<LESSONPERIOD> table = m_periods;
  table[static_cast<std::size_t>(i)] = period;
  return SendPeriods(table);
}

int CSysParamManager::ChangeLessonPeriod(int i, const LESSONPERIOD& period) {
  if (i < 0 || i >= kLessonSlots)
    return 0x1000002;
  std::vector<LESSONPERIOD> table = m_periods;
  // Taken before the slot is overwritten, as the old end is lost afterwards. If the end moves from
  // 520 to 530, delta is 10 and a next period of 530 to 570 becomes 540 to 580. An unchanged end
  // moves nothing.
  const int delta = period.end - table[static_cast<std::size_t>(i)].end;
  table[static_cast<std::size_t>(i)] = period;
  for (int k = i + 1; delta != 0 && k < kLessonSlots && table[static_cast<std::size_t>(k)].start != 0; ++k) {
    table[static_cast<std::size_t>(k)].start += delta;
    table[static_cast<std::size_t>(k)].end += delta;
  }
  return SendPeriods(table);
}

std::vector<LESSONPERIOD> CSysParamManager::LessonTableForCount(const std::vector<LESSONPERIOD>& table, int n) {
  std::vector<LESSONPERIOD> out = table;
  // Makes sure of 24 slots, which the loops below and SendPeriods rely on.
  out.resize(kLessonSlots);
  n = std::clamp(n, 0, kLessonSlots);
  // Starts at 1 because a new slot takes its time from the one before it. Filling upward lets
  // several new slots build on each other: after an end of 520 come 530 to 570, then 580 to 620.
  // Periods already defined keep their names and times.
  for (int i = 1; i < n; ++i) {
    LESSONPERIOD& p = out[static_cast<std::size_t>(i)];
    if (p.start != 0)
      continue;
    const int end = out[static_cast<std::size_t>(i - 1)].end;
    // Named by its number from 1, as the periods before it are.
    CopyToGbkField(p.name, "第" + std::to_string(i + 1) + "节");
    p.start = end + 10;
    p.end = end + 50;
  }
  // Clearing the rest puts start 0 right behind the last period, which is how GetLessonPeriodCount
  // finds the end. With n = 0 the whole table is emptied.
  for (int i = n; i < kLessonSlots; ++i)
    out[static_cast<std::size_t>(i)] = LESSONPERIOD{};
  return out;
}

int CSysParamManager::SetLessonPeriodCount(int n) {
  return SendPeriods(LessonTableForCount(m_periods, n));
}

std::string CSysParamManager::PeriodTimeText(int minutes) {
  char text[16];
  // 485 gives "08:05". The hours are not wrapped at 24, so 1500 gives "25:00".
  std::snprintf(text, sizeof(text), "%.2d:%.2d", minutes / 60, minutes % 60);
  return text;
}

std::string CSysParamManager::PeriodCaption(int count) {
  return "作息时间表      节次总数:" + std::to_string(count);
}

// ---- term ----

bool CSysParamManager::IsCalendarDate(int v) {
  const int y = v / 10000, m = v / 100 % 100, d = v % 100;
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1)
    return false;
  // The round trip catches days the month does not have: 20230230 comes back as 20230302 and is
  // refused. The month is limited to 1 to 12 beforehand because the conversion expects that.
  return CivilFromDays(DaysFromCivil(y, m, d)) == v;
}

// Goes through the day count, so month ends and leap years come out right: 20240228 plus 2 days is
// 20240301.
int CSysParamManager::AddDays(int yyyymmdd, int days) {
  return CivilFromDays(DaysOf(yyyymmdd) + days);
}

int CSysParamManager::Weekday(int yyyymmdd) {
  // 1970-01-01 was a Thursday.
  const long z = DaysOf(yyyymmdd);
  // Day 0 gives 3, Thursday counted from Monday as 0. Adding 7 before the last remainder keeps
  // dates before 1970 from giving a negative result.
  return static_cast<int>(((z % 7) + 7 + 3) % 7);
}

int CSysParamManager::FirstWeekDays(int firstDay) {
  // The days left in the first week, the first day included: 7 for a Monday, 1 for a Sunday.
  return 7 - Weekday(firstDay);
}

int CSysParamManager::TermWeekCount(int firstDay, int lastDay) {
  // The days of the term that lie beyond its first calendar week. From Wednesday 20240904 to
  // Sunday 20240915 this is 11 - 5 + 1 = 7.
  const long t = DaysOf(lastDay) - DaysOf(firstDay) - FirstWeekDays(firstDay) + 1;
  // A term that ends within its first week has that one week (the division
  // below would give a negative t a second week).
  if (t < 1)
    return 1;
  const long whole = t / 7;  // C division
  // The first week counts as one, each whole week adds one and a remainder adds another. So t = 7
  // gives 2 weeks, and t = 8, a term ending on Monday 20240916, gives 3.
  return static_cast<int>(whole + (t - 7 * whole ? 2 : 1));
}

std::vector<TERMWEEK> CSysParamManager::ComputeTermWeeks(const TERMREC& term) {
  std::vector<TERMWEEK> weeks;
  if (!IsCalendarDate(term.firstDay))
    return weeks;
  // Only the low byte holds the days of the first week; the higher byte can carry the request to
  // delete old logs.
  const int w = term.weekDays & 0xFF;
  // Goes back to the Monday of the first week, so that every week runs from Monday to Sunday. For
  // 20240904 w is 5, and two days back is 20240902. The first week can thus begin before the term
  // does.
  const int start = AddDays(term.firstDay, -(7 - w));
  const int count = std::clamp(term.weeks, 0, kMaxTermWeeks);
  for (int i = 0; i < count; ++i)
    weeks.push_back(TERMWEEK{AddDays(start, 7 * i), AddDays(start, 7 * i + 6)});
  return weeks;
}

bool CSysParamManager::IsTermCurrent() const {
  // Only the last day is compared, so a loaded term that has not begun yet also counts as current.
  // Packed yyyymmdd numbers sort like the dates they stand for.
  return m_termLoaded && Today() <= m_term.lastDay;
}

int CSysParamManager::LoadTerm() {
  if (!Send(REQ_TERM_READ, nullptr, 0))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (status == STATUS_READ_DONE && (reply.length != sizeof(TERMREC) || !reply.data))
    status = 0x1000002;
  if (status == STATUS_READ_DONE) {
    std::memcpy(&m_term, reply.data, sizeof(TERMREC));
    // Set before IsTermCurrent is asked, since that method reads both m_termLoaded and m_term.
    m_termLoaded = true;
    if (IsTermCurrent())
      m_weeks = ComputeTermWeeks(m_term);
  }
  m_pSock->ReleaseReply();
  return status;
}

int CSysParamManager::WriteTerm(const TERMREC& term) {
  const int status = SimpleStatus(REQ_TERM_WRITE, &term, sizeof(term));
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  m_term = term;
  // The upper bits are an instruction to the server for this one write, so the cached term keeps
  // just the day count.
  m_term.weekDays &= 0xFF;
  m_termLoaded = true;
  if (IsTermCurrent())
    m_weeks = ComputeTermWeeks(m_term);
  return status;
}

TERMWEEK CSysParamManager::GetTermWeek(int i) const {
  if (m_weeks.empty())
    return TERMWEEK{};
  if (i < 0 || i >= static_cast<int>(m_weeks.size()))
    return m_weeks[0];
  return m_weeks[static_cast<std::size_t>(i)];
}

int CSysParamManager::FindTermWeek(int date, int* weekday) const {
  // The weekday is set even when no week matches. An impossible date gives 0, the same value as a
  // Monday, so the return value has to be looked at as well.
  if (weekday)
    *weekday = IsCalendarDate(date) ? Weekday(date) : 0;
  for (std::size_t i = 0; i < m_weeks.size(); ++i) {
    if (date >= m_weeks[i].firstDay && date <= m_weeks[i].lastDay)
      return static_cast<int>(i);
  }
  return -1;
}

std::time_t CSysParamManager::GetTermWeekDayTime(int i, int days, int hour, int minute) const {
  // Without a week table the first day is 0, which is no date to calculate with; 19700101 takes
  // its place.
  const int day = AddDays(GetTermWeek(i).firstDay ? GetTermWeek(i).firstDay : 19700101, days);
  std::tm tm{};
  tm.tm_year = day / 10000 - 1900;
  tm.tm_mon = day / 100 % 100 - 1;
  tm.tm_mday = day % 100;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // Lets mktime work out whether daylight saving time applies on that day.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t CSysParamManager::GetTermWeekDay(int i, int days) const {
  return GetTermWeekDayTime(i, days, 0, 0);
}

std::vector<std::string> CSysParamManager::TermWeekComboTexts() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < m_weeks.size(); ++i) {
    char text[64];
    const TERMWEEK& w = m_weeks[i];
    // Weeks are numbered from 1 here but from 0 in the table: entry 0 may read "1 周(09/02-09/08)".
    std::snprintf(text, sizeof(text), "%d 周(%02d/%02d-%02d/%02d)", static_cast<int>(i + 1), w.firstDay / 100 % 100,
                  w.firstDay % 100, w.lastDay / 100 % 100, w.lastDay % 100);
    out.push_back(text);
  }
  return out;
}

// ---- super password ----

int CSysParamManager::ReadSuperPassword() {
  if (!Send(REQ_SUPER_PASSWORD_READ, nullptr, 0))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  const int status = reply.code;
  // The record is cached whenever it arrives in full size, whatever the status says; otherwise the
  // previous one stays.
  if (reply.length == sizeof(SUPERPASSWORD) && reply.data)
    std::memcpy(&m_superPassword, reply.data, sizeof(SUPERPASSWORD));
  m_pSock->ReleaseReply();
  if (status != 0)
    Notice(GetErrorText(status));
  return status;
}

int CSysParamManager::RenewSuperPassword() {
  if (!Send(REQ_SUPER_PASSWORD_RENEW, nullptr, 0)) {
    Notice(GetErrorText(KELERR_NO_REPLY));
    return static_cast<int>(KELERR_NO_REPLY);
  }
  const NETREPLY& reply = m_pSock->GetReply();
  const int status = reply.code;
  if (reply.length == sizeof(SUPERPASSWORD) && reply.data)
    std::memcpy(&m_superPassword, reply.data, sizeof(SUPERPASSWORD));
  m_pSock->ReleaseReply();
  // Neither the seed nor the password goes to the trace log.
  TRACE("super password renewal: status %d", status);
  if (status != 0)
    Notice(GetErrorText(status));
  return status;
}

std::string CSysParamManager::SuperPasswordText(const SUPERPASSWORD& sp) {
  char text[96];
  // Padded with zeros to eight digits, so 1234 is shown as 00001234.
  std::snprintf(text, sizeof(text), "当前种子：%08d    当前密码：%08d", sp.seed, sp.password);
  return text;
}

std::vector<std::pair<std::string, std::string>> CSysParamManager::SuperPasswordHistory(const SUPERPASSWORD& sp) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& p : sp.history) {
    // Ends at the first empty pair, so the rows keep the positions they have in sp.history.
    // CSetSuppPsd::Fill relies on this when it takes the seed by row number.
    if (p.seed == 0)
      break;
    char seed[16], pw[16];
    std::snprintf(seed, sizeof(seed), "%08d", p.seed);
    std::snprintf(pw, sizeof(pw), "%08d", p.password);
    rows.emplace_back(seed, pw);
  }
  return rows;
}

int AllocationIndex(int value) {
  switch (value) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return -1;
  }
}

int AllocationValue(int index) {
  return index == 1 ? 2 : index == 2 ? 4 : 1;
}

void SyncTimeParts(int minutes, int* hour, int* minute) {
  // Anything outside one day falls back to midnight: 1439 gives 23 and 59, while 1440 gives 0 and
  // 0.
  if (minutes < 0 || minutes > 1439)
    minutes = 0;
  *hour = minutes / 60;
  *minute = minutes % 60;
}

// The limits are the same as in CSCCardConfig::DoDataExchange and have to be changed together with
// those. The port is checked first, so only one message is returned when both values are out of
// range.
std::string CheckReaderPort(int port, int baud) {
  if (port < 0 || port > 10)
    return "请输入一个介于0和10之间的整数。";
  if (baud < 0 || baud > 10000000)
    return "请输入一个介于0和10000000之间的整数。";
  return std::string();
}
