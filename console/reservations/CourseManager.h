#pragma once
// CCourseManager: the courses (request family 0x280000, commands 35701-35800)
// that reservations, teaching classes and queries name. The list fill and the
// dialogs live in the area's GUI library; everything here runs without a
// window. Results: 0 done, else the server's status, 0x1000001 without reply.

#include "console/reservations/PrecontractRecords.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CSockWorker;
struct NETNOTIFY;

class CCourseManager {
 public:
  explicit CCourseManager(CSockWorker* pSock);
  virtual ~CCourseManager();
  CCourseManager(const CCourseManager&) = delete;
  CCourseManager& operator=(const CCourseManager&) = delete;

  // How refusals show (the shared error text); traced without one.
  using Notice = std::function<void(const std::string& text)>;
  void SetNotice(Notice notice) { m_notice = std::move(notice); }
  // The logged-on administrator's name for the delete body.
  using NameSource = std::function<std::string()>;
  void SetAdminName(NameSource name) { m_adminName = std::move(name); }

  // Called after a push changed the list (the list view is filled again).
  void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

  void ClearCourses() { m_list.clear(); }
  // 0x280001: the status; the list is replaced only by a whole reply.
  int LoadCourses();
  int ModifyCourse(const COURSEREC& rec);
  // On 0 the stored record is cached (by id) and copied into rec.
  int CreateCourse(COURSEREC* rec);
  int DeleteCourse(int id);
  // 0x280002 replace, 0x280003 add (by id), 0x280004 remove; TRUE when the list changed.
  int OnServerNotify(const NETNOTIFY* pNotify);

  const std::vector<COURSEREC>& GetCourseList() const { return m_list; }
  const COURSEREC* FindCourse(int id) const;
  std::string GetCourseName(int id) const;
  int FindCourseIdByName(const std::string& name) const;
  const COURSEREC* FindCourseByCode(const std::string& code) const;
  int FindOrCreateCourseByName(const std::string& name);
  static std::string CaptionText(int count);
  // The new and change dialogs' check: "" when good, else the text to show.
  static std::string CheckCourse(const std::string& code, const std::string& name, int lessons,
                                 const std::string& note);

 private:
  BOOL Send(DWORD code, const void* data, DWORD length);
  int ApplyNotify(const NETNOTIFY* pNotify);
  void Show(int status) const;
  void Put(const COURSEREC& rec);

  CSockWorker* m_pSock;
  Notice m_notice;
  NameSource m_adminName;
  std::function<void()> m_changed;
  std::vector<COURSEREC> m_list;
};
