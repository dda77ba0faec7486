#pragma once
// CPrecontractManager: the reservations (request family 0x270000 and the
// usage-history text of 0x290003, commands 34201-34299). It caches the
// reservations of the weeks shown, applies the server's pushes, and creates,
// changes and deletes reservations for every reservation dialog. It answers
// the rooms area's questions (IReservationSource) from today's reservations.
//
// Results as elsewhere in the console: 0 done, else the server's status or
// 0x1000001 without a reply. A list reply is taken only when its length is
// count x record size; a malformed reply leaves the caches as they were.

#include "console/core/ReservationSource.h"
#include "console/reservations/PrecontractContext.h"
#include "console/reservations/PrecontractRecords.h"
#include "platform/win/WinTypes.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CSockWorker;
class CCourseManager;
struct NETNOTIFY;
struct NETREPLY;

// One row of list layout 24.
struct PRELISTROW {
  std::vector<std::string> cells;  // 9 columns
  int image = 7;                   // 31 for a nonzero state
  int id = 0;                      // item data; 0 = usage history (red)
};

class CPrecontractManager : public IReservationSource {
 public:
  using Clock = std::function<std::time_t()>;

  explicit CPrecontractManager(CSockWorker* pSock);
  ~CPrecontractManager() override;
  CPrecontractManager(const CPrecontractManager&) = delete;
  CPrecontractManager& operator=(const CPrecontractManager&) = delete;

  void SetContext(IPrecontractContext* ctx) { m_ctx = ctx ? ctx : &m_noContext; }
  IPrecontractContext* GetContext() const { return m_ctx; }
  void SetUi(IPrecontractUi* ui) { m_ui = ui ? ui : &m_noUi; }
  IPrecontractUi* GetUi() const { return m_ui; }
  void SetCourseManager(CCourseManager* courses) { m_courses = courses; }
  CCourseManager* GetCourseManager() const { return m_courses; }
  // The clock of every date and "必须提前预约" check; the PC clock unless set.
  // The default is shared (the demo tour sets a day of the demo term).
  void SetClock(Clock clock) { m_clock = std::move(clock); }
  static void SetDefaultClock(Clock clock);
  std::time_t Now() const;
  int Today() const;

  // ---- requests ----
  // 0x270003 with the administrator's id stamped in; the replied record is
  // cached when its date is shown (unless it is a one-machine reservation).
  int CreateReservation(PRECONTRACTREC* rec) override;
  // 0x270002; TRUE when the server took it. With onlyIfCached a record that
  // is not cached is a failure (nothing is sent).
  BOOL ModifyReservation(const PRECONTRACTREC& rec, BOOL onlyIfCached);
  int DeleteReservation(int id);
  // 0x270001 with the condition; the count, the records naming a known room
  // appended. -1 for a malformed reply, 0x1000001 without reply.
  int LoadRecords(const std::string& condition, std::vector<PRECONTRACTREC>* list);
  // 0x290003 over first..min(last, today); nothing is sent for a future range.
  int LoadHistory(int first, int last, std::vector<PRECONTRACTREC>* list);
  // 0x290003 with a whole statement (the weekly schedule's own text).
  int LoadHistoryText(const std::string& sql, std::vector<PRECONTRACTREC>* list);
  int LoadRange(int first, int last, std::vector<PRECONTRACTREC>* list);
  int LoadShownRange();
  int LoadControlOptions();
  // A list reply's rows: FALSE (list untouched) unless length = count x 156.
  static BOOL ParseRecordRows(const NETREPLY& reply, std::vector<PRECONTRACTREC>* rows);
  static std::string RangeCondition(int first, int last);
  static std::string WindowCondition(int date, int begin, int end);
  static std::string HistoryText(int first, int last);
  // The weekly schedule's statement over its whole week.
  static std::string WeekHistoryText(int first, int last);
  // A history row as a record; FALSE (and a trace line) for a row without class.
  static BOOL RecordFromHistory(const CLASSUSEDROW& row, PRECONTRACTREC* rec);

  // ---- the shown range ----
  // From the week selector: weeks and view mode (0 list, 1 day chart, 2 weekly).
  void SetShownWeeks(int fromWeek, int toWeek, int mode);
  int GetFirstDate() const { return m_first; }
  int GetLastDate() const { return m_last; }
  int GetViewMode() const { return m_mode; }
  BOOL IsDateShown(int date) const { return m_first != 0 && date >= m_first && date <= m_last; }
  // The date of a weekday node (0..6) of the shown range; -1 gives today's weekday.
  int GetShownDate(int weekday) const;
  const std::vector<PRECONTRACTREC>& GetRecords() const { return m_records; }
  const std::vector<PRECTRLOPTION>& GetControlOptions() const { return m_options; }
  const PRECONTRACTREC* FindRecord(int id) const;
  // The rows of layout 24 from the cache, for a weekday filter (-1 all days).
  std::vector<PRELISTROW> ListRows(int weekdayFilter) const;
  // The series field (at most 32 bytes, or a shorter terminated text).
  BOOL SeriesHasKnownRoom(const char* series) const;
  void ClearAll();

  // ---- pushes and commands ----
  int OnServerNotify(const NETNOTIFY* pNotify);
  BOOL HasReservationRight() const;
  // 34201 new, 34203 change, 34204 delete, 34207 weekly schedule, 34208 import.
  int OnCommand(UINT nID, int shownDate);
  int ModifySelected();
  // The change of the selected reservation by double-click, Enter or 属性:
  // the right of command 34203 first.
  int ModifySelectedReservation();
  // The weekly schedule (command 34207 and the selector's third view), after
  // the right; 0 when refused.
  int ShowWeekSchedule();
  int DeleteSelected();
  // The new-reservation dialog with a class preset (the users' command).
  int NewClassReservation(int classId);

  // ---- IReservationSource ----
  BOOL GetActiveReservation(int roomId, ACTIVERESERVATION* out) override;
  BOOL GetMachineReservation(int machineId, ACTIVERESERVATION* out) override;
  BOOL ShowRoomReservations(const std::string& roomNumber) override;
  int ChooseReservationEnd(std::int64_t currentEnd, std::int64_t* newEnd) override;
  int ConfirmReservationInfo(const std::vector<RESERVATIONROW>& rows) override;

  std::string CourseName(int courseId) const;
  std::string ClassNameOf(int classId) const;

 protected:
  BOOL Send(DWORD code, const void* data, DWORD length);
  void Cache(const PRECONTRACTREC& rec);
  BOOL Drop(int id);
  const std::vector<PRECONTRACTREC>& TodayRecords();
  BOOL InForce(const PRECONTRACTREC& rec, int roomNumber, int machine, ACTIVERESERVATION* out);

  CSockWorker* m_pSock;
  IPrecontractContext m_noContext;
  IPrecontractContext* m_ctx = &m_noContext;
  IPrecontractUi m_noUi;
  IPrecontractUi* m_ui = &m_noUi;
  CCourseManager* m_courses = nullptr;
  Clock m_clock;
  std::vector<PRECONTRACTREC> m_records;
  std::vector<PRECTRLOPTION> m_options;
  int m_mode = 0;
  int m_fromWeek = 0;
  int m_toWeek = 0;
  int m_first = 0;
  int m_last = 0;
  // Today's reservations for the rooms area, reloaded once a minute.
  std::vector<PRECONTRACTREC> m_today;
  int m_todayDate = 0;
  std::time_t m_todayLoaded = 0;
};
