#pragma once
// Client-control libraries (commands 44000-44100, 44201-44299).
// Not built yet: it keeps nothing and sends nothing; the binding table marks
// its operations as waiting for this area.

#include "platform/win/WinTypes.h"

class CSockWorker;

class CCtrlLibManager {
 public:
  explicit CCtrlLibManager(CSockWorker* pSock);
  virtual ~CCtrlLibManager();
  int LoadUrlLibraries();
  int LoadUrls(int libraryId);
  int LoadSoftwareLibraries();
  int LoadSoftware();
  int LoadPrograms();
  int LoadLibraryMembers();

 protected:
  CSockWorker* m_pSock;
};
