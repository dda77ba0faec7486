#pragma once
// Courses (request family 0x280000, commands 35701-35800).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;
struct NETNOTIFY;

class CCourseManager {
 public:
  explicit CCourseManager(CSockWorker* pSock);
  virtual ~CCourseManager();
  void ClearCourses();
  int OnServerNotify(const NETNOTIFY* pNotify);

 protected:
  CSockWorker* m_pSock;
};
