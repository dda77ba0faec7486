/*
 * Gives the reservations code its view of rooms, machines, terms, classes, teachers and courses,
 * translated from the managers' GBK records into UTF-8 values. ConnectReservations builds this
 * context and the import services and hands them to the reservations and course managers;
 * ConnectHolidayTypes does the same for the holiday editor. The look-ups fetch their manager on
 * every call, and a missing one gives an empty list, an empty name, 0 or FALSE. The holiday store
 * reports -1 instead, since 0 means success there.
 */
#include "console/app/ReservationContext.h"

#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/UserRecords.h"
#include "console/app/Managers.h"
#include "console/app/PreImportServices.h"
#include "console/app/RookManagerApp.h"
#include "console/reservations/CourseManager.h"
#include "console/reservations/HolidayTypes.h"
#include "console/reservations/PreFromFileDlg.h"
#include "console/reservations/ReservationsBindings.h"
#include "platform/win/CodePage.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The last value is true only when the description is exactly this text; a longer description
// containing it gives false.
PREROOM RoomOf(const WRENPCROOM& r) {
  return {r.id, r.number, GbkFieldToUtf8(r.name), GbkFieldToUtf8(r.description) == "考勤"};
}

}  // namespace

std::vector<PREROOM> CAppReservationContext::Rooms() {
  std::vector<PREROOM> out;
  if (CMachine* m = m_app->GetMachineManager())
    for (const auto& r : m->GetRoomList())
      if (m->IsRoomVisible(r->id))
        out.push_back(RoomOf(*r));
  return out;
}

// A room that is not visible is reported as not found, which keeps this in line with Rooms. *out
// is written only on success.
BOOL CAppReservationContext::FindRoomByNumber(int number, PREROOM* out) {
  CMachine* m = m_app->GetMachineManager();
  const WRENPCROOM* r = m ? m->FindRoomByNumber(number) : nullptr;
  if (!r || !m->IsRoomVisible(r->id))
    return FALSE;
  *out = RoomOf(*r);
  return TRUE;
}

int CAppReservationContext::CountUsableMachines(int roomId, int first, int last) {
  CMachine* m = m_app->GetMachineManager();
  return m ? m->CountUsableMachines(roomId, first, last, nullptr) : 0;
}

int CAppReservationContext::MarkRoomMachines(int roomId, BYTE* table1024) {
  CMachine* m = m_app->GetMachineManager();
  return m ? m->MarkRoomMachines(roomId, table1024) : 0;
}

// Goes from the machine to its room by id. Both must be found before either output is written, so
// on FALSE the caller's values are unchanged.
BOOL CAppReservationContext::FindMachine(int machineId, int* roomNumber, int* machineNumber) {
  CMachine* m = m_app->GetMachineManager();
  const ROOKMACHINE* machine = m ? m->FindMachineById(machineId) : nullptr;
  const WRENPCROOM* room = machine ? m->FindRoomById(machine->roomId) : nullptr;
  if (!room)
    return FALSE;
  *roomNumber = room->number;
  *machineNumber = machine->number;
  return TRUE;
}

std::vector<PREWEEK> CAppReservationContext::TermWeeks() {
  std::vector<PREWEEK> out;
  CSysParamManager* p = m_app->GetSysParamManager();
  // Without a stored term there is nothing to compute weeks from, so the list stays empty.
  if (!p || !p->HasTerm())
    return out;
  // The weeks of the stored term, also before it begins: the next term's
  // lessons are reserved ahead.
  for (const TERMWEEK& w : CSysParamManager::ComputeTermWeeks(p->GetTerm()))
    out.push_back({w.firstDay, w.lastDay});
  return out;
}

std::vector<PREPERIOD> CAppReservationContext::LessonPeriods() {
  std::vector<PREPERIOD> out;
  if (CSysParamManager* p = m_app->GetSysParamManager())
    for (int i = 0; i < p->GetLessonPeriodCount(); ++i)
      if (const LESSONPERIOD* lp = p->GetLessonPeriod(i))
        out.push_back({GbkFieldToUtf8(lp->name), lp->start, lp->end});
  return out;
}

// Only records of the class type are searched, so the id of a class group is not meant to give a
// name.
std::string CAppReservationContext::ClassName(int classId) {
  CRookUser* u = m_app->GetUserManager();
  const USERCLASS* c = u ? u->FindClass(classId, USERCLASS_CLASS) : nullptr;
  return c ? GbkFieldToUtf8(c->name) : std::string();
}

std::string CAppReservationContext::TeacherName(int teacherId) {
  if (CRookUser* u = m_app->GetUserManager())
    for (const USERACCOUNT& t : u->Teachers())
      if (t.id == teacherId)
        return GbkFieldToUtf8(t.trueName);
  return {};
}

std::string CAppReservationContext::AdminName(int adminId) {
  CAdmin* a = m_app->GetAdmin();
  return a ? a->GetAdminName(adminId) : std::string();
}

int CAppReservationContext::CountClassUsers(int classId) {
  CRookUser* u = m_app->GetUserManager();
  // Ids of 0 or below stand for no class and are answered without asking the manager.
  if (!u || classId <= 0)
    return 0;
  return u->CountClassUsers(classId);
}

// kindMask is a set of bits, and one shared bit is enough: a kind of 2 passes the masks 2 and 3
// but not 1. A mask of 0 gives an empty list.
std::vector<IPrecontractContext::Item> CAppReservationContext::ClassGroups(int kindMask) {
  std::vector<Item> out;
  if (CRookUser* u = m_app->GetUserManager())
    for (const USERCLASS& c : u->Classes())
      if (c.type == USERCLASS_GROUP && (c.kind & kindMask))
        out.push_back({c.id, GbkFieldToUtf8(c.name)});
  return out;
}

std::vector<IPrecontractContext::Item> CAppReservationContext::ClassesOfGroup(int groupId, int kindMask) {
  std::vector<Item> out;
  if (CRookUser* u = m_app->GetUserManager())
    for (const USERCLASS& c : u->Classes())
      if (c.type == USERCLASS_CLASS && c.parentId == groupId && (c.kind & kindMask))
        out.push_back({c.id, GbkFieldToUtf8(c.name)});
  return out;
}

std::vector<IPrecontractContext::Item> CAppReservationContext::Teachers() {
  std::vector<Item> out;
  if (CRookUser* u = m_app->GetUserManager())
    for (const USERACCOUNT& t : u->Teachers())
      out.push_back({t.id, GbkFieldToUtf8(t.trueName)});
  return out;
}

namespace {

// Compares two fixed-size GBK fields without regard to case. strnlen stops at the field's end,
// since a full field may have no terminating null. An empty first field matches nothing; otherwise
// a blank key would pair with the first blank record it met.
template <std::size_t N>
bool SameGbkText(const char (&a)[N], const char* b, std::size_t bSize) {
  return a[0] && GbkCompareNoCase(std::string_view(a, strnlen(a, N)), std::string_view(b, strnlen(b, bSize))) == 0;
}

}  // namespace

// Teach groups refer to their teacher by logon name and to their course by code, so both are
// resolved to ids here. An id stays 0 when nothing matches, and the class is still listed. The
// loops run to the end, so if two records match, the later one counts.
std::vector<IPrecontractContext::TeachClass> CAppReservationContext::TeachClasses() {
  std::vector<TeachClass> out;
  CRookUser* u = m_app->GetUserManager();
  if (!u)
    return out;
  CCourseManager* courses = m_app->GetCourseManager();
  for (const TEACHGROUP& g : u->TeachGroups()) {
    TeachClass t{g.id, GbkFieldToUtf8(g.name), g.classId, 0, 0};
    for (const USERACCOUNT& a : u->Teachers())
      if (SameGbkText(g.teacherLogon, a.logonName, sizeof a.logonName))
        t.teacherId = a.id;
    if (courses)
      for (const COURSEREC& c : courses->GetCourseList())
        if (SameGbkText(g.courseKey, c.code, sizeof c.code))
          t.courseId = c.id;
    out.push_back(std::move(t));
  }
  return out;
}

int CAppReservationContext::AdminId() {
  CAdmin* a = m_app->GetAdmin();
  return a ? a->GetAdminId() : 0;
}

std::string CAppReservationContext::AdminLogonName() {
  CAdmin* a = m_app->GetAdmin();
  return a ? a->GetName() : std::string();
}

void ConnectHolidayTypes(CRookManagerApp& app);

// Called again, it replaces the objects made by the earlier call. They are held in statics because
// they must live on after this function returns.
void ConnectReservations(CRookManagerApp& app) {
  static CAppReservationContext* s_context = nullptr;
  delete s_context;
  s_context = new CAppReservationContext(&app);
  CPrecontractManager* pre = app.GetPrecontractManager();
  CCourseManager* courses = app.GetCourseManager();
  if (courses)
    courses->SetAdminName([&app] { return app.GetAdmin() ? app.GetAdmin()->GetName() : std::string(); });
  // Done before the check of the reservations manager, so the holiday editor gets its store even
  // without one.
  ConnectHolidayTypes(app);
  if (!pre)
    return;
  pre->SetContext(s_context);
  static CAppPreImportServices* s_import = nullptr;
  delete s_import;
  s_import = new CAppPreImportServices(&app);
  SetPreImportServices(s_import);
  pre->SetCourseManager(courses);
  // The machine manager gets the reservations manager only after its context and course manager
  // are set.
  if (CMachine* machine = app.GetMachineManager())
    machine->SetReservationSource(pre);
}

namespace {

// The holiday types of the system parameters' cache, as the editor sees them.
class CSysParamHolidays : public IHolidayStore {
 public:
  explicit CSysParamHolidays(CRookManagerApp* app) : m_app(app) {}
  std::vector<HOLIDAYTYPE> List() override {
    std::vector<HOLIDAYTYPE> out;
    if (CSysParamManager* p = m_app->GetSysParamManager())
      for (const CategoryRecord& c : p->GetCategories(kHolidayTypes))
        if (c.bytes.size() == sizeof(HOLIDAYTYPE)) {
          HOLIDAYTYPE h;
          std::memcpy(&h, c.bytes.data(), sizeof h);
          out.push_back(h);
        }
    return out;
  }
  int Add(HOLIDAYTYPE* rec) override {
    CSysParamManager* p = m_app->GetSysParamManager();
    if (!p)
      return -1;
    CategoryRecord r = Record(*rec);
    const int status = p->AddCategory(kHolidayTypes, r);
    // Copies the record back, so that what AddCategory changed in it reaches the caller. On an
    // error the caller's record is unchanged.
    if (status == 0 && r.bytes.size() == sizeof *rec)
      std::memcpy(rec, r.bytes.data(), sizeof *rec);
    return status;
  }
  int Modify(const HOLIDAYTYPE& rec) override {
    CSysParamManager* p = m_app->GetSysParamManager();
    return p ? p->ModifyCategory(kHolidayTypes, Record(rec)) : -1;
  }
  int Delete(int id) override {
    CSysParamManager* p = m_app->GetSysParamManager();
    return p ? p->DeleteCategory(kHolidayTypes, id) : -1;
  }

 private:
  // Wraps the structure's raw bytes as a category record, the reverse of the copy in List. The
  // size always equals sizeof(HOLIDAYTYPE), so List accepts what is stored this way.
  static CategoryRecord Record(const HOLIDAYTYPE& rec) {
    CategoryRecord r;
    r.bytes.resize(sizeof rec);
    std::memcpy(r.bytes.data(), &rec, sizeof rec);
    return r;
  }
  CRookManagerApp* m_app;
};

}  // namespace

// Can also be called on its own; each call puts a new store in place of the old one.
void ConnectHolidayTypes(CRookManagerApp& app) {
  static CSysParamHolidays* s_store = nullptr;
  delete s_store;
  s_store = new CSysParamHolidays(&app);
  SetHolidayStore(s_store);
}
