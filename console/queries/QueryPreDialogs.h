#pragma once
// The reservation queries' condition dialogs (254 "预约查询", 396 "教师预约表",
// 1044 "预约机时统计"), their records and the pure helpers of the family: the
// rooms text of a machine series and the teacher-table row of a reservation.

#include "COMMON/records/PrecontractRec.h"
#include "console/core/ClassUsedRow.h"
#include "console/queries/QueryDialogs.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

inline constexpr int IDC_Q_PRE_COURSE = 1026;
inline constexpr int IDC_Q_PRE_COLLEGE = 1190;
inline constexpr int IDC_Q_PRE_TEACHER = 1191;

inline constexpr int kPreDetails = 0;
inline constexpr int kPreClassSums = 3;
inline constexpr int kPreCourseSums = 5;
inline constexpr int kPreTeacher = 11;
inline constexpr int kPreStatistics = 18;

inline constexpr char kNoTeacherText[] = "未选择教师!";

// One row of the sums by class or course (0x290004).
struct PRESUMROW {
  char name[32];
  std::int32_t count;
  std::int32_t minutes;
  std::int32_t fee;  // fen
};
static_assert(sizeof(PRESUMROW) == 44 && offsetof(PRESUMROW, count) == 32 && offsetof(PRESUMROW, fee) == 40);

// The period of the machine-time statistics (0x290006), yyyymmdd.
struct PRESTATCOND {
  std::int32_t firstDay;
  std::int32_t lastDay;
};
static_assert(sizeof(PRESTATCOND) == 8);

// One row of the machine-time statistics.
struct PRESTATROW {
  char className[64];
  char teacherName[32];
  char courseName[64];
  std::int32_t count;    // reservations
  std::int32_t people;   // users of the class
  std::int32_t minutes;  // machine time of one person
};
static_assert(sizeof(PRESTATROW) == 172 && offsetof(PRESTATROW, courseName) == 96 &&
              offsetof(PRESTATROW, count) == 160 && offsetof(PRESTATROW, minutes) == 168);

// Dialog 254: details (mode 0), sums by class (3) or by course (5).
class CQPreDetail : public CQueryDialogModel {
 public:
  CQPreDetail(QUERYCOND* cond, int mode, const QueryLookups& lookups);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;

 private:
  int m_mode;
  QueryLookups m_lookups;
};

// Dialog 396: one teacher's lessons held and reservations pending.
class CQPreTeacher : public CQueryDialogModel {
 public:
  CQPreTeacher(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;
  // The condition of the pending reservations (0x270001), built on OK from
  // integers only.
  const std::string& ReservationCondition() const { return m_reservation; }

 private:
  QueryLookups m_lookups;
  std::string m_reservation;
};

// Dialog 1044: the period of the statistics, preset to the term's days
// (today when either is no valid yyyymmdd).
class CQPreStat : public CQueryDialogModel {
 public:
  CQPreStat(PRESTATCOND* pair, QUERYCOND* cond);
  BOOL OnOK() override;

 private:
  PRESTATCOND* m_pair;
};

// " TeacherID=t AND PreDate>=a AND PreDate<=b ORDER BY PreDate,BeginTime".
std::string PreTeacherCondition(int teacherId, int firstDay, int lastDay);
// The rooms of a machine series: "name(first-last)" or "name" for a whole
// room, ";" between; rooms not in `roomsByNumber` are left out.
std::string PreRoomsText(const char* series, std::size_t size, const std::map<int, std::string>& roomsByNumber);
// The teacher-table row of a pending reservation (the course name empty when
// the course is not known).
CLASSUSEDROW PreRowOfReservation(const PRECONTRACTREC& rec, const std::map<DWORD, std::string>& classNames,
                                 const std::map<DWORD, std::string>& courseNames);
