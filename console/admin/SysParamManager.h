#pragma once
// CSysParamManager: the server-wide parameters (request family 0x2B0000,
// commands 35400-35499): the system configuration, consumption categories,
// holiday and damage types, the lesson periods, the term with its weeks and the
// client super password. The commands and dialogs live in the area's GUI
// library; everything here runs without a window.

#include "console/core/Admin.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CSockWorker;
struct NETNOTIFY;

inline constexpr std::uint32_t REQ_CONFIG_READ = 0x2B0001;
inline constexpr std::uint32_t REQ_CONFIG_WRITE = 0x2B0002;
inline constexpr std::uint32_t REQ_SYSTEM_INIT = 0x2B0003;
inline constexpr std::uint32_t REQ_TERM_WRITE = 0x2B0004;
inline constexpr std::uint32_t REQ_TERM_READ = 0x2B0005;
inline constexpr std::uint32_t REQ_SUPER_PASSWORD_READ = 0x2B0006;
inline constexpr std::uint32_t REQ_SUPER_PASSWORD_RENEW = 0x2B0007;
inline constexpr std::uint32_t REQ_PERIODS_READ = 0x2B012D;
inline constexpr std::uint32_t REQ_PERIODS_WRITE = 0x2B012E;
// The server's answer of a successful read of the configuration and the term.
inline constexpr std::int32_t STATUS_READ_DONE = 1;

// The size of the system configuration record (SYSCONFIG).
inline constexpr std::size_t kSysConfigSize = 96;

struct SYSCONFIG {
  std::int32_t noLogon;            // 0  客户端不需登录
  std::int32_t noLockOnFailure;    // 4  网络故障时不锁定客户机
  std::int32_t modeWord;           // 8  bit 0x2: card-swipe modes
  std::int32_t recoverMinutes;     // 12 0-60
  std::int32_t noMessages;         // 16 禁止客户端向管理员发消息。
  std::int32_t stopChargeOnFault;  // 20
  std::int32_t lowBalanceMinutes;  // 24 0-2000
  std::int32_t remindMinutes;      // 28 1-30
  std::int32_t earlyMinutes;       // 32 0-60
  std::int32_t reservedNoSwipe;    // 36 预约用户免刷卡
  std::int32_t cancelMinutes;      // 40 0-2000
  std::int32_t oneWaySwipe;        // 44 1 on
  std::int32_t shutDownAtLogoff;   // 48
  std::int32_t allocation;         // 52 1 指定机器, 2 指定机房, 4 无限制
  std::int32_t noLogonScreen;      // 56
  std::int32_t syncMinutes;        // 60 minutes after midnight
  std::uint8_t server[32];         // 64 the server's
};
static_assert(sizeof(SYSCONFIG) == kSysConfigSize && offsetof(SYSCONFIG, syncMinutes) == 60);

struct LESSONPERIOD {
  char name[16];
  std::int32_t start;  // minutes after midnight; 0 ends the defined periods
  std::int32_t end;
};
static_assert(sizeof(LESSONPERIOD) == 24);
inline constexpr int kLessonSlots = 24;

struct TERMREC {
  char name[128];
  std::int32_t firstDay;  // yyyymmdd
  std::int32_t lastDay;
  std::int32_t weekDays;  // low byte: 7 - weekday of the first day; +0xFF00 deletes the old logs
  std::int32_t weeks;
};
static_assert(sizeof(TERMREC) == 144 && offsetof(TERMREC, firstDay) == 128);

struct TERMWEEK {
  std::int32_t firstDay;
  std::int32_t lastDay;
};
inline constexpr int kMaxTermWeeks = 56;

struct SUPERPASSWORD {
  std::int32_t seed;
  std::int32_t password;
  struct Pair {
    std::int32_t seed;
    std::int32_t password;
  } history[9];  // newest first; a seed of 0 ends it
};
static_assert(sizeof(SUPERPASSWORD) == 80);

// One of the three category families: its request codes and record size.
struct CategoryFamily {
  std::uint32_t list, modify, add, remove;
  std::size_t size;
};
inline constexpr CategoryFamily kConsumeTypes{0x2B0065, 0x2B0066, 0x2B0067, 0x2B0068, 48};
inline constexpr CategoryFamily kHolidayTypes{0x2B00C9, 0x2B00CA, 0x2B00CB, 0x2B00CC, 80};
inline constexpr CategoryFamily kDamageTypes{0x2B0191, 0x2B0192, 0x2B0193, 0x2B0194, 36};

// A record of a category family as it came (its id first).
struct CategoryRecord {
  std::vector<std::uint8_t> bytes;
  std::int32_t Id() const;
  // The name field (offset 16 for consumption categories, 4 for damage types,
  // 8 for holiday types).
  std::string Name(const CategoryFamily& family) const;
};

class CSysParamManager {
 public:
  explicit CSysParamManager(CSockWorker* pSock);
  virtual ~CSysParamManager();
  CSysParamManager(const CSysParamManager&) = delete;
  CSysParamManager& operator=(const CSysParamManager&) = delete;

  void SetAdmin(CAdmin* pAdmin) { m_pAdmin = pAdmin; }
  void SetNoticeSink(NoticeSink sink) { m_notice = std::move(sink); }
  // Today (yyyymmdd) for the term; the local calendar unless replaced.
  using TodayClock = std::function<int()>;
  void SetToday(TodayClock today) { m_today = std::move(today); }

  void ClearAll();
  // The 0x2B0002 push replaces the configuration with its 96 bytes.
  int OnServerNotify(const NETNOTIFY* pNotify);
  // After logon: configuration, categories, damage and holiday types, term.
  // The first status (1 done), 0x1000001 without reply.
  int LoadConfig();
  // 0x2B012D: the count; the table is stored whenever the reply carries it
  // whole. 0x1000001 without reply.
  int LoadLessonPeriods();

  // The 96-byte configuration record.
  const std::uint8_t* GetConfig() const { return m_config; }
  SYSCONFIG GetConfigRecord() const;
  bool IsConfigLoaded() const { return m_configLoaded; }
  // 0x2B0002; the status (a refusal is shown). On 0 the record is cached.
  int SetConfig(const SYSCONFIG& config);
  // Only the built-in "admin" switches the system mode (compared without case,
  // as everywhere else); logonName is UTF-8.
  static bool MaySwitchMode(const std::string& logonName);
  // 0x2B0003; the status.
  int InitializeSystem();

  // Category families.
  int LoadCategories(const CategoryFamily& family);
  int AddCategory(const CategoryFamily& family, CategoryRecord& record);
  int ModifyCategory(const CategoryFamily& family, const CategoryRecord& record);
  int DeleteCategory(const CategoryFamily& family, std::int32_t id);
  const std::vector<CategoryRecord>& GetCategories(const CategoryFamily& family) const;
  std::string GetConsumeTypeName(std::int32_t id) const;

  // Lesson periods.
  const LESSONPERIOD* GetLessonPeriod(int i) const;
  std::string GetLessonPeriodName(int i) const;
  int GetLessonPeriodCount() const;
  // The period that holds minute t: the one before the first of slots 1 to 23
  // that starts at or after t, else period 0.
  const LESSONPERIOD* FindLessonPeriod(int t, int* index) const;
  // 0 good; 1 starts before the end of the one before; 2 ends after the start
  // of the next; 3 its name is another slot's (without case).
  int CheckLessonPeriod(int i, const LESSONPERIOD& period) const;
  // mode 0: period i ends delta earlier; mode 1: the periods after i move by delta.
  void ShiftLessonPeriods(int i, int mode, int delta);
  // Sends the table with slot i replaced; stored on status 0. The status.
  int SetLessonPeriod(int i, const LESSONPERIOD& period);
  // Slot i replaced and every defined period after it moved by the change of
  // its end, sent as one table; stored (the moves included) only on status 0.
  int ChangeLessonPeriod(int i, const LESSONPERIOD& period);
  // The table for n periods a day (new slots "第k节", 10 minutes after the one
  // before, 40 minutes long), sent; stored only on status 0. The status.
  int SetLessonPeriodCount(int n);
  static std::vector<LESSONPERIOD> LessonTableForCount(const std::vector<LESSONPERIOD>& table, int n);
  const std::vector<LESSONPERIOD>& GetLessonTable() const { return m_periods; }
  static std::string PeriodTimeText(int minutes);
  static std::string PeriodCaption(int count);

  // Term.
  const TERMREC& GetTerm() const { return m_term; }
  bool HasTerm() const { return m_termLoaded; }
  // 0x2B0005: 1 done (stored, weeks recomputed), else the status.
  int LoadTerm();
  // 0x2B0004; the status (a refusal is shown). On 0 stored, weeks recomputed.
  int WriteTerm(const TERMREC& term);
  // The first day's weekday value and the week count the term dialog writes.
  static int FirstWeekDays(int firstDay);
  static int TermWeekCount(int firstDay, int lastDay);
  // Today lies in the term (its last day included).
  bool IsTermCurrent() const;
  int GetTermWeekCount() const { return static_cast<int>(m_weeks.size()); }
  // Week i; an index outside the table gives week 0 (or a zero week without one).
  TERMWEEK GetTermWeek(int i) const;
  int FindTermWeek(int date, int* weekday) const;
  // Local midnight of the day `days` after the first day of week i, seconds.
  std::time_t GetTermWeekDay(int i, int days) const;
  std::time_t GetTermWeekDayTime(int i, int days, int hour, int minute) const;
  std::vector<std::string> TermWeekComboTexts() const;
  static std::vector<TERMWEEK> ComputeTermWeeks(const TERMREC& term);

  // Super password.
  int ReadSuperPassword();
  int RenewSuperPassword();
  const SUPERPASSWORD& GetSuperPassword() const { return m_superPassword; }
  static std::string SuperPasswordText(const SUPERPASSWORD& sp);
  static std::vector<std::pair<std::string, std::string>> SuperPasswordHistory(const SUPERPASSWORD& sp);

  // yyyymmdd arithmetic on the calendar.
  static int AddDays(int yyyymmdd, int days);
  static int Weekday(int yyyymmdd);  // Monday 0 ... Sunday 6
  static bool IsCalendarDate(int yyyymmdd);

 protected:
  void Notice(const std::string& text) const;
  BOOL Send(DWORD code, const void* data, DWORD length);
  int SimpleStatus(DWORD code, const void* data, DWORD length);
  std::vector<CategoryRecord>& Cache(const CategoryFamily& family);
  int SendPeriods(const std::vector<LESSONPERIOD>& table);
  int Today() const;

  CSockWorker* m_pSock;
  CAdmin* m_pAdmin = nullptr;
  NoticeSink m_notice;
  TodayClock m_today;
  std::uint8_t m_config[kSysConfigSize] = {};
  bool m_configLoaded = false;
  std::vector<CategoryRecord> m_consume, m_holiday, m_damage;
  std::vector<LESSONPERIOD> m_periods = std::vector<LESSONPERIOD>(kLessonSlots);
  TERMREC m_term{};
  bool m_termLoaded = false;
  std::vector<TERMWEEK> m_weeks;
  SUPERPASSWORD m_superPassword{};
};

// The options dialogs' mappings. Allocation: values 1, 2, 4 are combo
// entries 0, 1, 2; any other value selects none. Entry 1 stores 2, entry 2
// stores 4, anything else 1.
int AllocationIndex(int value);
int AllocationValue(int index);
// The synchronisation time: minutes after midnight and hour/minute.
void SyncTimeParts(int minutes, int* hour, int* minute);
// The card reader's port settings (section SCPORT): "" when in range.
std::string CheckReaderPort(int port, int baud);
