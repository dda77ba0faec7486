/*
 * Reads a teaching plan into lines, resolves the names in them and creates the classes, courses
 * and reservations they call for. ReadFile hands its bytes to ReadBytes, Check rewrites the lines
 * with the names to use, and Import works from those rewritten lines. Two flags enforce this
 * order: a read after a check demands a new check, and a started import clears both for good. The
 * name maps outlive a read, so answers given for one file also serve the next.
 */
#include "console/reservations/PreFromFile.h"

#include "console/reservations/PrecontractManager.h"
#include "platform/win/CodePage.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Say(const char* format, const std::string& a, const std::string& b = {}) {
  char buf[600];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names)
    out += (out.empty() ? "" : ";") + n;
  return out;
}

// Files larger than this are no teaching plan.
constexpr std::streamoff kMaxFileBytes = 16 << 20;

}  // namespace

CPreFromFileModel::CPreFromFileModel(CPrecontractManager& manager, IPreImportServices& services)
    : m_mgr(manager), m_services(services) {}

// Without term weeks lastDay is 0; the period count comes from the same list that Import later
// indexes.
PREIMPORTTERM CPreFromFileModel::Term() const {
  PREIMPORTTERM term;
  term.weeks = m_mgr.GetContext()->TermWeeks();
  term.lastDay = term.weeks.empty() ? 0 : term.weeks.back().lastDay;
  term.periods = static_cast<int>(m_mgr.GetContext()->LessonPeriods().size());
  term.today = m_mgr.Today();
  return term;
}

// The lines are replaced before the error is looked at, so a refused text does not leave the
// former plan behind. Once an import has started both flags are false and stay so, which keeps a
// later read from enabling another one.
BOOL CPreFromFileModel::ReadBytes(const std::string& bytes) {
  PREIMPORTREAD read = PreImport::Read(bytes, Term());
  m_lines = std::move(read.lines);
  m_checked.assign(m_lines.size(), false);
  // What was read is checked before it can be imported, whatever came before.
  if (m_canImport || m_canCheck) {
    m_canCheck = true;
    m_canImport = false;
  }
  if (!read.error.empty()) {
    m_mgr.GetUi()->Message(read.error);
    return FALSE;
  }
  return TRUE;
}

BOOL CPreFromFileModel::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return FALSE;
  in.seekg(0, std::ios::end);
  // A failed tellg gives -1, which is refused together with files that are too large; the lines
  // read before are kept then.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 0 || size > kMaxFileBytes) {
    m_mgr.GetUi()->Message("文件太大,不是预约文件");
    return FALSE;
  }
  std::stringstream bytes;
  // An empty file inserts nothing and sets the stream's fail bit, but str() still returns an empty
  // string for ReadBytes.
  bytes << in.rdbuf();
  return ReadBytes(bytes.str());
}

std::string CPreFromFileModel::Status(int line) const {
  return line >= 0 && line < static_cast<int>(m_checked.size()) && m_checked[line] ? "已校验" : "未校验";
}

// Compares in GBK without case; the first match wins. The pointer goes into the vector, so it must
// not be used after a push_back on the same map.
const CPreFromFileModel::NameMap* CPreFromFileModel::Find(const std::vector<NameMap>& map, const std::string& name,
                                                          bool used) {
  const std::string wanted = Utf8ToGbk(name);
  for (const NameMap& e : map)
    if (GbkCompareNoCase(Utf8ToGbk(used ? e.used : e.file), wanted) == 0)
      return &e;
  return nullptr;
}

// Resolves one line and changes it in place. Each name is looked up in its map first, then in the
// system, and only then is the user asked, so one answer serves later lines with the same name.
// False means that the user cancelled or that a chosen room has no number.
bool CPreFromFileModel::CheckLine(PREIMPORTLINE& line) {
  IPrecontractUi* ui = m_mgr.GetUi();
  // 1. classes
  bool replaced = false;
  for (std::string& name : line.classes) {
    if (const NameMap* e = Find(m_classes, name)) {
      // Tested before name is overwritten, and exactly: Find ignores case, so a name that differs
      // only in case is rewritten too.
      replaced = replaced || e->used != name;
      name = e->used;
    } else if (m_services.FindClassId(name) != 0) {
      m_classes.push_back({name, name, 0, 1});
    } else {
      std::string chosen;
      if (!m_services.ChooseClass(name, &chosen))
        return false;
      // Stored before name changes, because the map needs the file's spelling as its key.
      m_classes.push_back({name, chosen, 0, 0});
      name = chosen;
      replaced = true;
    }
  }
  if (replaced)
    line.fields[2] = Join(line.classes);
  // 2. room
  std::string& room = line.fields[9];
  if (const NameMap* e = Find(m_rooms, room)) {
    room = e->used;
  } else if (const int number = m_services.FindRoomNumber(room); number >= 0) {
    m_rooms.push_back({room, room, number, 1});
  } else {
    std::string chosen;
    if (!m_services.ChooseRoom(room, &chosen))
      return false;
    // A choice that leads to no room number is not remembered, so the next check asks for this
    // room again.
    const int chosenNumber = m_services.FindRoomNumber(chosen);
    if (chosenNumber < 0)
      return false;
    m_rooms.push_back({room, chosen, chosenNumber, 0});
    room = chosen;
  }
  // 3. teacher
  const std::string& teacher = line.fields[10];
  if (teacher.empty() || Find(m_teachers, teacher))
    return true;
  // A teacher accepted as missing gets no map entry: a later line with the same name asks again,
  // and Import uses teacher id 0.
  const std::vector<IPrecontractContext::Item> found = m_services.FindTeachers(teacher);
  if (found.size() == 1) {
    m_teachers.push_back({teacher, teacher, found[0].id, 0});
  } else if (found.size() > 1) {
    int id = 0;
    if (!m_services.ChooseTeacher(Say("教师【%s】在系统里不唯一，请选择：", teacher), found, &id)) {
      ui->Message(Say("未选择教师【%s】，数据校验终止", teacher));
      return false;
    }
    m_teachers.push_back({teacher, teacher, id, 0});
  } else if (!ui->Ask(Say("教师【%s】在系统里不存在，是否继续？", teacher))) {
    return false;
  }
  return true;
}

// Stops at the first line that fails. The lines before it keep their checked mark and checking
// stays enabled, so the user can start again, from the first line.
BOOL CPreFromFileModel::Check() {
  if (!m_canCheck)
    return FALSE;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (!CheckLine(m_lines[i]))
      return FALSE;
    m_checked[i] = true;
  }
  m_mgr.GetUi()->Message("数据校验成功");
  m_canImport = true;
  m_canCheck = false;
  return TRUE;
}

std::vector<PREIMPORTITEM> CPreFromFileModel::Plan() {
  return PreImport::Plan(m_lines, Term().weeks, m_services);
}

int CPreFromFileModel::Import(const PREIMPORTOPTIONS& options) {
  if (!m_canImport)
    return -1;
  IPrecontractUi* ui = m_mgr.GetUi();
  const PREIMPORTTERM term = Term();
  if (!ui->ConfirmRows("导入将新建下列对象和预约，按【确认】后开始导入，若不想导入请按【取消】",
                       PreImport::PlanText(Plan())))
    return -1;
  // Cleared only after the confirmation, so cancelling leaves the import available, and before the
  // first creation, so a partly failed import cannot be repeated.
  m_canImport = false;
  const std::vector<PREPERIOD> periods = m_mgr.GetContext()->LessonPeriods();
  m_services.ImportStarted();
  ui->ShowWait("正在进行预约处理...");
  int created = 0;
  for (const PREIMPORTLINE& line : m_lines) {
    const std::string& groupName = line.fields[0];
    int group = m_services.FindGroupId(groupName);
    if (group == 0)
      group = m_services.CreateClassGroup(groupName);
    const int course = m_services.FindOrCreateCourse(line.fields[1]);
    // Searched by the name used, because Check has already put that name into the line.
    const NameMap* teacher = line.fields[10].empty() ? nullptr : Find(m_teachers, line.fields[10], true);
    const int teacherId = teacher ? teacher->id : 0;
    const std::string name = PreImport::CourseClassName(line);
    int courseClass = group ? m_services.FindClassInGroup(name, group) : 0;
    if (group && courseClass == 0)
      courseClass = m_services.CreateCourseClass(name, group);
    const NameMap* room = Find(m_rooms, line.fields[9], true);
    // A group that could not be created leaves courseClass at 0 and ends up here too. The period
    // test guards the indexing below: with 12 periods, index 11 is the last accepted. Only this
    // line is skipped; its group and course stay created.
    if (courseClass == 0 || !room || line.lastPeriod >= static_cast<int>(periods.size())) {
      ui->HideWait();
      ui->Message(Say("创建预约【%s】失败", name));
      ui->ShowWait("正在进行预约处理...");
      continue;
    }
    for (const std::string& member : line.classes)
      if (const int id = m_services.FindClassId(member))
        m_services.AddMemberClass(id, courseClass);
    // Asking first keeps a second line for the same teacher and class from creating the directory
    // twice.
    if (teacherId != 0 && !m_services.HasDirectory(teacherId, courseClass))
      m_services.CreateDirectory(teacherId, courseClass, name);
    PRECONTRACTREC rec{};
    rec.classId = courseClass;
    rec.courseId = course;
    rec.teacherId = teacherId;
    rec.beginPeriod = line.firstPeriod;
    rec.begin = periods[line.firstPeriod].start;
    rec.endPeriod = line.lastPeriod;
    rec.end = periods[line.lastPeriod].end;
    // The same packing as in CPreEditModel::BuildRecord, written as products: 65536 shifts by 16
    // bits and 4 by two.
    rec.kind = PRECONTRACT_KIND_CLASS + static_cast<std::uint32_t>(options.internetOption) * 65536u +
               static_cast<std::uint32_t>(options.programOption) * 4u;
    rec.flags = options.endFlags;
    // For rooms, id holds the room number, so the series is that bare number and names no single
    // machines.
    std::snprintf(rec.machines, sizeof rec.machines, "%d", room->id);
    for (int date : PreImport::Dates(line, term.weeks)) {
      // A fresh copy for each date, so that nothing written through the pointer carries over to
      // the next one.
      PRECONTRACTREC one = rec;
      one.date = date;
      // A refusal is shown by the manager; the other dates go on.
      if (m_mgr.CreateReservation(&one) == 0)
        ++created;
    }
  }
  ui->HideWait();
  return created;
}
