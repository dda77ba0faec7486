#include "console/reservations/FtpGroup.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/records/NetNotify.h"
#include "COMMON/trace/Trace.h"
#include "console/core/Admin.h"
#include "platform/win/CodePage.h"
#include "platform/win/Sync.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kTeacherImage = 45;
constexpr int kDirImage = 46;

const USERCLASS* FindIn(const std::vector<USERCLASS>& classes, int id, int type) {
  for (const USERCLASS& c : classes)
    if (c.id == id && c.type == type)
      return &c;
  return nullptr;
}

// The college (class group) of a teacher's class, or null.
const USERCLASS* CollegeOf(const std::vector<USERCLASS>& classes, const USERACCOUNT& teacher) {
  const USERCLASS* c = FindIn(classes, teacher.classId, USERCLASS_CLASS);
  return c ? FindIn(classes, c->parentId, USERCLASS_GROUP) : nullptr;
}

}  // namespace

CFtpGroup::CFtpGroup(CSockWorker* pSock) : m_pSock(pSock) {}
CFtpGroup::~CFtpGroup() = default;

void CFtpGroup::ClearAll() {
  m_list.clear();
}

int CFtpGroup::OnServerNotify(const NETNOTIFY* pNotify) {
  return pNotify && (static_cast<DWORD>(pNotify->code) & 0xFFFFF000u) == 0x2F1000u;
}

BOOL CFtpGroup::Send(DWORD code, const void* data, DWORD length) {
  return m_pSock && m_pSock->SendRequest(code, data, length, 0, 1, 1, CAdmin::GetReplyTimeout(), FALSE);
}

int CFtpGroup::GetFtpGroup() {
  TRACE("Now Get FtpGroup Info");
  if (!Send(REQ_FTPGROUP_LIST, nullptr, 0)) {
    SetLastError(0x1000001);
    return 0x1000001;
  }
  const NETREPLY& reply = m_pSock->GetReply();
  const int count = reply.code;
  int status = 0;
  if (count < 0 || reply.length != static_cast<std::uint64_t>(count) * sizeof(FTPGROUPREC) ||
      (reply.length && !reply.data)) {
    status = count == 0 ? 0x1000002 : count;
    TRACE("homework directory reply of %u bytes for %d rows refused", reply.length, count);
  } else {
    std::vector<FTPGROUPREC> rows(static_cast<std::size_t>(count));
    if (!rows.empty())
      std::memcpy(rows.data(), reply.data, rows.size() * sizeof(FTPGROUPREC));
    m_list = std::move(rows);
  }
  m_pSock->ReleaseReply();
  return status;
}

int CFtpGroup::CreateDirectory(const FTPGROUPREC& record, std::string* error) {
  const std::string name = GbkFieldToUtf8(record.name);
  if (!Send(REQ_FTPGROUP_CREATE, &record, sizeof(record))) {
    if (error)
      *error = "作业目录" + name + " " + GetErrorText(0x1000001);
    return 0x1000001;
  }
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (status == 0 && (reply.length != sizeof(FTPGROUPREC) || !reply.data))
    status = 0x1000002;
  if (status == 0) {
    FTPGROUPREC stored;
    std::memcpy(&stored, reply.data, sizeof(stored));
    m_list.push_back(stored);
  }
  m_pSock->ReleaseReply();
  if (status != 0 && error)
    *error = "作业目录" + name + " " + GetErrorText(status);
  return status;
}

int CFtpGroup::DeleteDirectory(const FTPGROUPREC& record) {
  if (!Send(REQ_FTPGROUP_DELETE, &record, sizeof(record)))
    return 0x1000001;
  const int status = m_pSock->GetReply().code;
  m_pSock->ReleaseReply();
  if (status == 0)
    m_list.erase(std::remove_if(m_list.begin(), m_list.end(),
                                [&](const FTPGROUPREC& d) {
                                  return d.teacherId == record.teacherId && d.classId == record.classId;
                                }),
                 m_list.end());
  return status;
}

const FTPGROUPREC* CFtpGroup::FindDirectory(int teacherId, int classId) const {
  for (const FTPGROUPREC& d : m_list)
    if (d.teacherId == teacherId && d.classId == classId)
      return &d;
  return nullptr;
}

const USERACCOUNT* CFtpGroup::FindTeacher(const std::vector<USERACCOUNT>& teachers, int id) const {
  for (const USERACCOUNT& t : teachers)
    if (t.id == id)
      return &t;
  return nullptr;
}

std::vector<USERACCOUNT> CFtpGroup::TeacherList() const {
  std::vector<USERACCOUNT> out;
  if (!m_people)
    return out;
  const std::vector<USERACCOUNT> teachers = m_people->Teachers();
  for (const FTPGROUPREC& d : m_list) {
    if (FindTeacher(out, d.teacherId))
      continue;
    if (const USERACCOUNT* t = FindTeacher(teachers, d.teacherId))
      out.push_back(*t);
  }
  return out;
}

std::vector<FtpRow> CFtpGroup::TeacherTreeRows() const {
  std::vector<FtpRow> rows;
  for (const USERACCOUNT& t : TeacherList())
    rows.push_back({{GbkFieldToUtf8(t.trueName)}, kTeacherImage, static_cast<DWORD>(t.id)});
  return rows;
}

std::vector<FtpRow> CFtpGroup::TeacherRows() const {
  std::vector<FtpRow> rows;
  const std::vector<USERCLASS> classes = m_people ? m_people->Classes() : std::vector<USERCLASS>();
  for (const USERACCOUNT& t : TeacherList()) {
    FtpRow row{{GbkFieldToUtf8(t.logonName), GbkFieldToUtf8(t.trueName)}, kTeacherImage, 0};
    if (const USERCLASS* college = CollegeOf(classes, t)) {
      row.cells.push_back(GbkFieldToUtf8(college->name));
      row.cells.push_back(GbkFieldToUtf8(t.note));
      row.data = static_cast<DWORD>(t.id);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<FtpRow> CFtpGroup::TeacherDirRows(int teacherId, std::string* caption) const {
  std::vector<FtpRow> rows;
  if (!m_people)
    return rows;
  const std::vector<USERACCOUNT> teachers = m_people->Teachers();
  const USERACCOUNT* t = FindTeacher(teachers, teacherId);
  if (!t)
    return rows;
  const std::vector<USERCLASS> classes = m_people->Classes();
  for (const FTPGROUPREC& d : m_list) {
    if (d.teacherId != teacherId)
      continue;
    const USERCLASS* c = FindIn(classes, d.classId, USERCLASS_CLASS);
    if (!c)
      continue;
    rows.push_back(
        {{GbkFieldToUtf8(d.name), GbkFieldToUtf8(t->logonName), GbkFieldToUtf8(t->trueName), GbkFieldToUtf8(c->name)},
         kDirImage,
         static_cast<DWORD>(d.classId)});
  }
  if (caption)
    *caption = "教师:" + GbkFieldToUtf8(t->trueName);
  return rows;
}

std::vector<FtpChoice> CFtpGroup::Colleges() const {
  std::vector<FtpChoice> out;
  if (!m_people)
    return out;
  const std::vector<USERCLASS> classes = m_people->Classes();
  const std::vector<USERACCOUNT> teachers = m_people->Teachers();
  for (const USERCLASS& g : classes) {
    if (g.type != USERCLASS_GROUP)
      continue;
    const bool hasTeacher = std::any_of(teachers.begin(), teachers.end(), [&](const USERACCOUNT& t) {
      const USERCLASS* college = CollegeOf(classes, t);
      return t.diskQuota > 0 && college && college->id == g.id;
    });
    if (hasTeacher)
      out.push_back({g.id, GbkFieldToUtf8(g.name)});
  }
  return out;
}

std::vector<FtpChoice> CFtpGroup::TeachersOf(int collegeId) const {
  std::vector<FtpChoice> out;
  if (!m_people)
    return out;
  const std::vector<USERCLASS> classes = m_people->Classes();
  for (const USERACCOUNT& t : m_people->Teachers()) {
    const USERCLASS* college = CollegeOf(classes, t);
    if (t.diskQuota > 0 && college && college->id == collegeId)
      out.push_back({t.id, GbkFieldToUtf8(t.trueName)});
  }
  return out;
}

std::vector<FtpChoice> CFtpGroup::CourseGroups() const {
  std::vector<FtpChoice> out;
  if (!m_people)
    return out;
  for (const USERCLASS& g : m_people->Classes())
    if (g.type == USERCLASS_GROUP && (g.kind & CLASSKIND_COURSE))
      out.push_back({g.id, GbkFieldToUtf8(g.name)});
  return out;
}

std::vector<FtpChoice> CFtpGroup::CourseClassesOf(int groupId) const {
  std::vector<FtpChoice> out;
  if (!m_people)
    return out;
  for (const USERCLASS& c : m_people->Classes())
    if (c.type == USERCLASS_CLASS && c.parentId == groupId && (c.kind & CLASSKIND_COURSE))
      out.push_back({c.id, GbkFieldToUtf8(c.name)});
  return out;
}

void CFtpGroup::ReloadTeachers() {
  if (m_people)
    m_people->ReloadTeachers();
}

std::string CFtpGroup::CheckCreate(const std::string& name, int teacherId, int classId) {
  if (GbkLength(name) > static_cast<std::size_t>(kFtpDirNameBytes))
    return "课程名称不能超过63个字节";
  if (teacherId <= 0)
    return "请选择教师!";
  if (classId <= 0)
    return "请选择有效的课程班!";
  return std::string();
}
