/*
 * Answers the reservation import's questions by searching the application's managers, and creates
 * the classes, courses and directories it lacks. Names arrive in UTF-8 while the records hold GBK,
 * so they are converted on the way in and out. Each method fetches its manager when called and
 * returns its "nothing found" value if there is none. FindTeachers must run before ChooseTeacher,
 * which offers the accounts that the search left in m_found.
 */
#include "console/app/PreImportServices.h"

#include "COMMON/KelError.h"
#include "console/app/Managers.h"
#include "console/app/RookManagerApp.h"
#include "console/core/MgrBindings.h"
#include "console/reservations/PreFromFileDlg.h"
#include "console/users/AccountDialogs.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace {

constexpr int kTeacherIdentity = 512;

CWnd* MainWindow() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

}  // namespace

// Returns the id of the first class record with this type and name, ignoring case, or 0. A
// negative parent accepts any parent, while 0 matches only records whose parentId is 0. For
// example, FindClassId passes -1 and finds a class in whatever group it is, but FindGroupId passes
// 0.
int CAppPreImportServices::FindByName(const std::string& name, int type, int parent) {
  CRookUser* u = m_app->GetUserManager();
  if (!u || name.empty())
    return 0;
  // Converted once before the loop, so the records can be compared in their own encoding.
  const std::string wanted = Utf8ToGbk(name);
  for (const USERCLASS& c : u->Classes())
    if (c.type == type && (parent < 0 || c.parentId == parent) &&
        GbkCompareNoCase(std::string(c.name, strnlen(c.name, sizeof c.name)), wanted) == 0)
      return c.id;
  return 0;
}

bool CAppPreImportServices::HasCourse(const std::string& name) {
  CCourseManager* c = m_app->GetCourseManager();
  return c && c->FindCourseIdByName(name) != 0;
}

// Both steps are needed because a class of the same name in another group does not count. An
// unknown group ends the search, as its id 0 would otherwise be taken for a parent.
bool CAppPreImportServices::HasCourseClass(const std::string& name, const std::string& group) {
  const int id = FindGroupId(group);
  return id != 0 && FindClassInGroup(name, id) != 0;
}

int CAppPreImportServices::FindClassId(const std::string& name) {
  return FindByName(name, USERCLASS_CLASS, -1);
}

int CAppPreImportServices::FindGroupId(const std::string& name) {
  return FindByName(name, USERCLASS_GROUP, 0);
}

int CAppPreImportServices::FindClassInGroup(const std::string& name, int groupId) {
  return FindByName(name, USERCLASS_CLASS, groupId);
}

// A room that is not visible gives -1, just like one that does not exist.
int CAppPreImportServices::FindRoomNumber(const std::string& name) {
  CMachine* m = m_app->GetMachineManager();
  const WRENPCROOM* r = m && !name.empty() ? m->FindRoomByName(name) : nullptr;
  return r && m->IsRoomVisible(r->id) ? r->number : -1;
}

std::vector<IPrecontractContext::Item> CAppPreImportServices::FindTeachers(const std::string& name) {
  std::vector<IPrecontractContext::Item> out;
  // Cleared before the early return, so a failed look-up cannot leave the previous teachers for
  // ChooseTeacher to offer.
  m_found.clear();
  CRookUser* u = m_app->GetUserManager();
  if (!u || name.empty())
    return out;
  u->FindUsersByTrueName(name, &m_found, true, kTeacherIdentity);
  for (const USERACCOUNT& t : m_found)
    out.push_back({t.id, GbkFieldToUtf8(t.trueName)});
  return out;
}

// On cancel the result is false and *chosen keeps its old value; the other choosers treat their
// output the same way.
bool CAppPreImportServices::ChooseClass(const std::string& fileName, std::string* chosen) {
  CPreClassSelDlg dlg(m_app->GetPrecontractManager(), fileName, MainWindow());
  if (dlg.DoModal() != IDOK)
    return false;
  *chosen = dlg.m_chosen;
  return true;
}

bool CAppPreImportServices::ChooseRoom(const std::string& fileName, std::string* chosen) {
  CPreRoomSelDlg dlg(m_app->GetPrecontractManager(), fileName, MainWindow());
  if (dlg.DoModal() != IDOK)
    return false;
  *chosen = dlg.m_chosen;
  return true;
}

// The dialog needs whole account records, so it lists m_found and not the id and name pairs passed
// in. Closing it with OK but no user selected counts as cancelled.
bool CAppPreImportServices::ChooseTeacher(const std::string& prompt, const std::vector<IPrecontractContext::Item>&,
                                          int* id) {
  CRookUser* u = m_app->GetUserManager();
  if (!u)
    return false;
  AfxMessageBox(prompt, MB_OK | MB_ICONINFORMATION);
  CUserSelect dlg(*u, m_found, MainWindow());
  if (dlg.DoModal() != IDOK || dlg.m_userId == 0)
    return false;
  *id = dlg.m_userId;
  return true;
}

// The record starts zeroed, so fields not set here go out as 0. On success the new id is read back
// from the same record; on failure the user sees the error text and the caller gets 0.
int CAppPreImportServices::Create(const std::string& name, int parent, int type) {
  CRookUser* u = m_app->GetUserManager();
  if (!u)
    return 0;
  USERCLASS rec{};
  rec.parentId = parent;
  rec.kind = CLASSKIND_COURSE;
  rec.type = type;
  CopyToGbkField(rec.name, name);
  const DWORD status = u->CreateClass(&rec);
  if (status != 0) {
    AfxMessageBox(GetErrorText(static_cast<LONG>(status)), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  return rec.id;
}

int CAppPreImportServices::CreateClassGroup(const std::string& name) {
  return Create(name, 0, USERCLASS_GROUP);
}

int CAppPreImportServices::CreateCourseClass(const std::string& name, int groupId) {
  return Create(name, groupId, USERCLASS_CLASS);
}

int CAppPreImportServices::FindOrCreateCourse(const std::string& name) {
  CCourseManager* c = m_app->GetCourseManager();
  return c ? c->FindOrCreateCourseByName(name) : 0;
}

void CAppPreImportServices::AddMemberClass(int classId, int courseClassId) {
  // Whether the class is a member already is the server's matter; the
  // result does not stop the import.
  if (CRookUser* u = m_app->GetUserManager())
    u->AddUserToOtherClass(classId, courseClassId, 2);
}

// Fetches the directories before searching, so each call costs a refresh.
bool CAppPreImportServices::HasDirectory(int teacherId, int classId) {
  CFtpGroup* g = m_app->GetFtpGroup();
  if (!g)
    return false;
  // The directories as the server holds them now (another console may have made one).
  g->GetFtpGroup();
  return g->FindDirectory(teacherId, classId) != nullptr;
}

void CAppPreImportServices::CreateDirectory(int teacherId, int classId, const std::string& name) {
  CFtpGroup* g = m_app->GetFtpGroup();
  if (!g)
    return;
  FTPGROUPREC rec{};
  rec.teacherId = teacherId;
  rec.classId = classId;
  // The limit counts GBK bytes, not UTF-8 bytes: a common Chinese character takes two in GBK but
  // three in UTF-8. Cutting by the UTF-8 size would shorten such names too much.
  CopyToGbkField(rec.name, CutToGbkLength(name, kFtpDirNameBytes));
  std::string error;
  // A refusal is shown once per import, with the directory's name; the import goes on.
  if (g->CreateDirectory(rec, &error) != 0 && !m_directoryNoted) {
    AfxMessageBox(error, MB_OK | MB_ICONINFORMATION);
    m_directoryNoted = true;
  }
}
