#pragma once
// CDoorRuleManager: the door access rules (requests 0x220202 to 0x220204,
// commands 37000-37100) and the texts of door events and entry kinds. No
// request lists the rules, so the list holds the rules created or changed on
// this console since the logon; a rule number typed into the modify dialog
// can take over a rule stored earlier (see CDoorRuleEdit). The dialog and the
// commands live in the area's GUI library.

#include "COMMON/records/UserRecords.h"
#include "console/core/Admin.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CSockWorker;

inline constexpr std::uint32_t REQ_DOORRULE_MODIFY = 0x220202;
inline constexpr std::uint32_t REQ_DOORRULE_DELETE = 0x220203;
inline constexpr std::uint32_t REQ_DOORRULE_CREATE = 0x220204;

struct DOORRULE {
  std::int32_t number;  // 1 to 999999
  char name[32];
  std::int32_t identity;    // 0 any
  std::int32_t department;  // class group id, 0 any
  std::int32_t roomKind;    // 1 to 10, 0 any
  std::int32_t courseClass;
  std::int32_t priority;     // 1 to 5
  std::int32_t restriction;  // 0 无限制, 1 需管理员陪同, 2 需控制台刷卡
  std::int32_t earliest;     // h*100+m
  std::int32_t latest;
  char description[32];
};
static_assert(sizeof(DOORRULE) == 100 && offsetof(DOORRULE, identity) == 36 && offsetof(DOORRULE, earliest) == 60 &&
              offsetof(DOORRULE, description) == 68);

using ComboEntries = std::vector<std::pair<std::string, int>>;

class CDoorRuleManager {
 public:
  explicit CDoorRuleManager(CSockWorker* pSock);
  virtual ~CDoorRuleManager();
  CDoorRuleManager(const CDoorRuleManager&) = delete;
  CDoorRuleManager& operator=(const CDoorRuleManager&) = delete;

  void SetAdmin(CAdmin* pAdmin) { m_pAdmin = pAdmin; }
  void SetNoticeSink(NoticeSink sink) { m_notice = std::move(sink); }
  void ClearAll() { m_list.clear(); }

  // 0x220204; the status (a refusal is shown). On 0 the stored rule is copied
  // back and cached.
  int CreateRule(DOORRULE& rule);
  // 0x220202; the status. On 0 the cached rule of that number is replaced (or
  // added: a rule stored in an earlier session becomes known this way).
  int ModifyRule(const DOORRULE& rule);
  // 0x220203 with the number only; the status (a refusal is shown). On 0 it
  // leaves the cache.
  int DeleteRule(std::int32_t number);
  const std::vector<DOORRULE>& GetRules() const { return m_list; }
  const DOORRULE* FindRule(std::int32_t number) const;
  std::string GetRuleName(std::int32_t number) const;

  static ComboEntries PriorityEntries();
  static std::string GetPriorityText(int value);
  static ComboEntries RestrictionEntries();
  static std::string GetRestrictionText(int value);
  static ComboEntries DoorEventEntries();
  static std::string GetDoorEventText(int flags);
  static ComboEntries EntryKindEntries();
  static std::string GetEntryKindText(int flags);
  static std::string TimeText(int hhmm);
  static std::string CaptionText(int count);

 protected:
  void Notice(const std::string& text) const;
  int Send(DWORD code, const DOORRULE& rule, DOORRULE* stored);

  CSockWorker* m_pSock;
  CAdmin* m_pAdmin = nullptr;
  NoticeSink m_notice;
  std::vector<DOORRULE> m_list;
};

// The rule dialog's input and its checks.
struct DoorRuleInput {
  int number = 1;
  std::string name;
  bool groupOnly = false;  // 限制组用户
  int identity = 0, department = 0, roomKind = 0, courseClass = 0;
  int priority = 1, restriction = 0;
  int startHour = 7, startMinute = 30, endHour = 21, endMinute = 30;
  std::string description;
};
DoorRuleInput DoorRuleInputOf(const DOORRULE& rule);
// "" when good, else the text to show.
std::string CheckDoorRuleInput(const DoorRuleInput& in);
// The input over a copy of the old rule (zeros for a new one).
DOORRULE DoorRuleOf(const DoorRuleInput& in, const DOORRULE& old);

// Whom and where a rule admits, by the users' and the kinds' names: the
// identity types, the class groups and classes of the users area and the
// machine-time kinds, as the dialog's combos and the list show them. A value
// that none of them holds (a class deleted since, a cache not loaded) is kept
// as its number, so that a change of the rule's other fields never loses it.
struct DoorRuleTargets {
  ComboEntries identities;         // id and name; 0 is "any"
  std::vector<USERCLASS> classes;  // groups and classes
  ComboEntries timeKinds;          // number and name

  // The combos, "无限制" (0) first where the rule may leave the field open;
  // `keep` is listed even when unknown.
  ComboEntries IdentityEntries(int keep) const;
  ComboEntries DepartmentEntries(int keep) const;
  ComboEntries CourseGroupEntries(int keep) const;
  ComboEntries CourseClassEntries(int group, int keep) const;
  static ComboEntries RoomKindEntries();
  // The course-class group of a course class (0 when unknown).
  int GroupOfCourseClass(int classId) const;
  // The list's texts: the name, "无限制" for 0, the number when unknown.
  std::string IdentityText(int id) const;
  std::string DepartmentText(int id) const;
  std::string CourseClassText(int id) const;
  std::string RoomKindText(int number) const;
};
