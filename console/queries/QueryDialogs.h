#pragma once
// The condition dialogs of the queries as models: control values keyed by
// control id and the OK logic, which yields the SQL text and fills the
// family's QUERYCOND. Each dialog is the class of its own name (CGroupAll is
// dialog 253); one thin window, CQueryCondDlg, shows any of them. Tests set
// values and call OnOK. Texts are UTF-8.

#include "COMMON/records/QueryCond.h"
#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"
#include "console/core/DoorRuleCall.h"
#include "console/core/SiteCalls.h"
#include "console/core/SysParamCalls.h"
#include "console/core/UserCalls.h"
#include "platform/win/WinTypes.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

inline constexpr int IDC_Q_BEGIN = 1161;
inline constexpr int IDC_Q_END = 1162;
inline constexpr int IDC_Q_CLASSGROUP = 1186;
inline constexpr int IDC_Q_CLASS = 1187;
inline constexpr int IDC_Q_KIND = 1191;
inline constexpr int IDC_Q_ADMIN = 1192;
inline constexpr int IDC_Q_ROOM = 1025;
inline constexpr int IDC_Q_USER = 1189;
inline constexpr int IDC_Q_DOC = 1190;
inline constexpr int IDC_Q_TEXT = 1157;

inline constexpr char kPeriodText[] = "开始时间应小于结束时间";
inline constexpr char kPeriodMustText[] = "开始时间必须小于结束时间";

struct QueryComboItem {
  std::string text;
  DWORD data = 0;
};

struct QueryCombo {
  std::vector<QueryComboItem> items;
  int sel = -1;
  bool enabled = true;
  bool editable = false;
  std::string text;  // an editable combo's text
  std::string label;
  const QueryComboItem* Selected() const;
  // The typed text of an editable combo, else the selected item's.
  std::string Text() const;
};

// The other managers' lists the dialogs offer (filled by whoever owns them).
struct QueryLookups {
  std::function<std::vector<QueryComboItem>()> classGroups;
  std::function<std::vector<QueryComboItem>(DWORD groupId)> classes;
  std::function<std::vector<QueryComboItem>()> rooms;
  std::function<std::vector<QueryComboItem>()> admins;
  // The course-class groups and the course classes of one group.
  std::function<std::vector<QueryComboItem>()> courseGroups;
  std::function<std::vector<QueryComboItem>(DWORD groupId)> courseClasses;
  // The rooms by number, and the door-rule manager's combos and swipe texts.
  std::function<std::vector<QueryComboItem>()> roomNumbers;
  std::function<std::vector<QueryComboItem>()> doorEvents;
  std::function<std::vector<QueryComboItem>()> entryKinds;
  // Fills the texts of each swipe (event, entry kind, rule) from its flags and rule id.
  std::function<void(std::vector<DoorSwipeTexts::Swipe>*)> describeSwipes;
  // The machine-time categories (name, number).
  std::function<std::vector<QueryComboItem>()> timeKinds;
  // The machines the console keeps (their rooms, states and descriptions).
  std::function<std::vector<ROOKMACHINE>()> machines;
  // The names of the classes the console knows, by id.
  std::function<std::map<DWORD, std::string>()> classNames;
  // One site usage query.
  std::function<BOOL(SiteUsageCall*)> siteUsage;
  // The consumption categories of the system parameters (name, id).
  std::function<std::vector<QueryComboItem>()> consumeTypes;
  // The usage statistics of a reading room (0x520003), as siteUsage answers.
  std::function<BOOL(SiteUsageCall*)> siteUsageStats;
  // The utilisation chart: one day of a reading room, the PCs of a site (-1
  // when they cannot be loaded) and the timetable's lesson periods.
  std::function<BOOL(SiteUtilisationCall*)> siteUtilisation;
  std::function<int(int siteId)> sitePcs;
  std::function<LessonPeriodList()> lessonPeriods;
  // The class groups and classes of the users area; from them the group and
  // class lookups above are made (QueryClassLookups), and the administrative
  // groups and classes below.
  std::function<std::vector<QueryComboItem>()> adminGroups;
  std::function<std::vector<QueryComboItem>(DWORD groupId)> adminClasses;
  // The cached users of one class, loaded from the server first when asked.
  std::function<BOOL(int classId, bool reload, ClassUserList*)> classUsers;
  // The class groups and classes (the current class group's id through the
  // pointer), the courses (id as data), the colleges with teachers and their
  // teachers (user id as data), and the current term's first and last day.
  std::function<std::vector<USERCLASS>(int* currentGroup)> classRecords;
  std::function<std::vector<QueryComboItem>()> courses;
  std::function<std::vector<QueryComboItem>()> colleges;
  std::function<std::vector<QueryComboItem>(DWORD collegeId)> collegeTeachers;
  std::function<BOOL(int* firstDay, int* lastDay)> termDays;
  // The site dialogs' cascade (QuerySiteCascade.h): the servers, and the
  // sites of one kind of a server, loaded from it first.
  std::function<BOOL(SiteServerList*)> siteServers;
  std::function<BOOL(SiteBranchCall*)> branchSites;
};

class CQueryDialogModel {
 public:
  CQueryDialogModel(UINT templateId, std::string caption, QUERYCOND* cond);
  virtual ~CQueryDialogModel() = default;

  UINT TemplateId() const { return m_templateId; }
  const std::string& Caption() const { return m_caption; }
  // OK: TRUE closes the dialog; FALSE keeps it open with `message` to show.
  virtual BOOL OnOK() = 0;
  virtual void OnComboChanged(int id) {}

  // The SQL text built on OK.
  const std::string& Sql() const { return m_sql; }

  // The fixed condition record built on OK, for the families that send one.
  const std::vector<BYTE>& Record() const { return m_record; }
  std::string message;

  std::map<int, QueryCombo> combos;
  std::map<int, std::time_t> times;  // date pickers
  std::map<int, std::string> edits;  // edit fields

  // "Today" of the pickers' presets (tests pin it).
  using Clock = std::function<std::time_t()>;
  static void SetClock(Clock clock);
  static std::time_t Now();

 protected:
  void PresetPeriod();
  // The period check; FALSE with the message when the end is before the start.
  BOOL PeriodOk(const char* text);
  // The same on the calendar days of the pickers (equal days pass).
  BOOL PeriodDaysOk(const char* text);
  void StorePeriod();
  template <class Rec>
  void SetRecord(const Rec& rec) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&rec);
    m_record.assign(p, p + sizeof rec);
  }
  QUERYCOND* m_cond;
  std::string m_sql;
  std::vector<BYTE> m_record;

 private:
  UINT m_templateId;
  std::string m_caption;
};

// Dialog 253 "上机记录查询": the usage totals of all classes (mode 0) or all rooms (mode 1).
class CGroupAll : public CQueryDialogModel {
 public:
  CGroupAll(QUERYCOND* cond, int mode);
  BOOL OnOK() override;

 private:
  int m_mode;
};

// Dialog 294 "班级内个人合计": the per-user sums of one class.
class CQueryClassPerAll : public CQueryDialogModel {
 public:
  CQueryClassPerAll(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
  void OnComboChanged(int id) override;

 private:
  QueryLookups m_lookups;
};

// Dialog 252 "机房内机器合计": the per-machine sums of one room.
class CQueryPerAll : public CQueryDialogModel {
 public:
  CQueryPerAll(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};

// Dialog 319 "系统日志": the administrators' log.
class CQAdminDlg : public CQueryDialogModel {
 public:
  CQAdminDlg(QUERYCOND* cond, const QueryLookups& lookups);
  BOOL OnOK() override;
};

// A combo whose first entry stands for "all" (item data `firstData`), then a
// lookup's items (none when the lookup is not set); the first entry selected.
QueryCombo QueryComboWithFirst(const char* label, const char* first, DWORD firstData,
                               const std::function<std::vector<QueryComboItem>()>& items);

// The editable administrator combo: a typed name, or one of the
// administrators the logged-on one may see.
QueryCombo QueryAdminCombo(const QueryLookups& lookups);

// A combo of a lookup's groups, the first selected (none without items).
QueryCombo QueryGroupCombo(const char* label, const std::function<std::vector<QueryComboItem>()>& groups);
// The classes of the group selected in `groups`, the first selected; when
// there are no groups and `everyWithoutGroups`, the classes of every group.
void RefillClassCombo(QueryCombo* classes, const QueryCombo& groups,
                      const std::function<std::vector<QueryComboItem>(DWORD)>& lookup, bool everyWithoutGroups);

// " UsedDate >= b AND UsedDate <= e" of the local dates of two moments.
std::string UsedDateCondition(std::time_t begin, std::time_t end);

// The text of an operation kind of the administrators' log.
std::string ManagerLogKindText(int kind);
