#pragma once
// The machine utilisation chart of an e-reading room (dialog 414, commands
// 35034 and 35064): for one day, the share of the room's PCs in use in steps
// of a configurable number of minutes across the opening hours that the lesson
// periods give. The series is a pure function of the periods, the step and the
// day's per-minute record (0x520004); the dialog model asks the site manager
// and keeps the record; a thin window draws the series.

#include "COMMON/codec/KelRecords.h"
#include "COMMON/codec/KelStruct.h"
#include "console/core/SysParamCalls.h"
#include "console/queries/QueryDialogs.h"
#include "console/queries/QuerySiteCascade.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr UINT IDD_Q_ROOMUSE = 414;
inline constexpr int IDC_Q_CALENDAR = 1290;
inline constexpr int IDC_Q_CHART = 1291;
inline constexpr int IDC_Q_CHARTCOPY = 1292;

inline constexpr int kRoomUseDefaultStep = 60;
inline constexpr int kRoomUseMinutes = 1440;

inline constexpr char kRoomUseCaption[] = "机器利用率统计";
inline constexpr char kRoomUseTitle[] = "机器利用率曲线";
inline constexpr char kRoomUseSeriesName[] = "阅览室";
inline constexpr char kRoomUseCopiedText[] = "曲线图已拷贝到剪贴版上，如需编辑或打印请用【画图】处理";
inline constexpr char kRoomUseNoPeriodsText[] = "作息时间表不足两节，无法绘制机器利用率曲线。";
inline constexpr char kRoomUseBadReplyText[] = "服务器的查询结果不完整，未能绘制机器利用率曲线。";
inline constexpr char kRoomUseNoPcsText[] = "未能取得该阅览室的机器数，利用率按0显示。";

// One day of a reading room as the chart reads it: the number of PCs (field 0)
// and the PCs in use in each minute (fields 3 to 1442); a field without its
// value counts as 0.
struct RoomUseDay {
  std::int32_t pcs = 0;
  bool pcsPresent = false;
  std::array<std::int32_t, kRoomUseMinutes> inUse{};
};

// The packed record into `day`; FALSE (and `day` as it was) when the bytes are
// not exactly one record.
BOOL ParseRoomUseDay(const std::vector<BYTE>& packed, RoomUseDay* day);
RoomUseDay RoomUseDayOf(const STAUTILISATION& rec);

struct RoomUseSeries {
  bool ok = false;
  std::string message;  // why there is no curve
  int first = 0, last = 0, step = 0;
  int labelEvery = 1;               // a label and a tick every this many points
  std::vector<std::string> labels;  // the hour of each point's first minute ("%d")
  std::vector<int> values;          // 0 to 100
};

// The chart window runs from the start of period 0 rounded down to the hour to
// the end of the last period rounded up to the hour (at most midnight); with
// fewer than two periods, or a window that does not hold one step, there is no
// curve. A step outside 1 to 1440 minutes is taken as 60. The value of a point
// is the used PC-minutes of its interval x 100 / (step x PCs), at most 100,
// and 0 without a PC count.
RoomUseSeries RoomUseSeriesOf(const std::vector<LessonPeriodList::Entry>& periods, int step, const RoomUseDay& day);

// "%d/%02d/%02d" of a yyyymmdd day: the category axis title.
std::string RoomUseAxisTitle(int day);

// Dialog 414 "机器利用率统计" as a model: the server, branch-server and
// e-reading-room combos (QuerySiteCascade.h, preset by the preset site), the
// shown day (yyyymmdd) and the step. Every change of a combo or the day asks
// the site manager again; a failed query keeps the record as it was and the
// chart shows the failure instead of a curve.
class CStatRoomUseModel {
 public:
  CStatRoomUseModel(const QueryLookups& lookups, int presetSite, int step, int today);

  // Fills the combos, reads the lesson periods and queries the shown day.
  void Init();
  // A new selection of the server, branch-server or reading-room combo: the
  // combos after it are refilled, then the shown day is queried again.
  void SelectServer(int index) { Select(IDC_Q_SERVER, index); }
  void SelectBranch(int index) { Select(IDC_Q_BRANCH, index); }
  void SelectRoom(int index) { Select(IDC_Q_READROOM, index); }
  void SelectDay(int day);

  // The three combos by control id (1385, 1387, 1386).
  const std::map<int, QueryCombo>& Combos() const { return m_combos; }
  const QueryCombo& Rooms() { return m_combos[IDC_Q_READROOM]; }
  const CSiteCascade& Cascade() const { return m_cascade; }
  int Day() const { return m_day; }
  int Step() const { return m_step; }
  int SiteId() const;
  const RoomUseDay& Record() const { return m_record; }
  const RoomUseSeries& Series() const { return m_series; }
  std::string AxisTitle() const { return RoomUseAxisTitle(m_day); }
  // The text shown in the chart's place when there is no curve, or a note
  // beside it ("" when none).
  const std::string& Notice() const { return m_notice; }
  // Queries sent so far (tests count them).
  int Queries() const { return m_queries; }

 private:
  void Select(int id, int index);
  void QueryAndDraw();
  void Query();
  void Draw();

  QueryLookups m_lookups;
  int m_step;
  int m_day;
  CSiteCascade m_cascade;
  std::map<int, QueryCombo> m_combos;
  std::vector<LessonPeriodList::Entry> m_periods;
  RoomUseDay m_record;
  bool m_failed = false;
  bool m_pcsUnknown = false;
  RoomUseSeries m_series;
  std::string m_notice;
  int m_queries = 0;
};
