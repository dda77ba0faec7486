#pragma once
// The managers of subsystems that are not built yet. The application creates
// each of them at start-up with its request channel and destroys it at exit, so
// the start-up and exit orders stand; each is empty: it caches nothing, sends
// nothing and accepts what is asked of it. A subsystem that arrives replaces its
// class here by its own header and source.

#include "platform/afx/Afx.h"

#include <cstdint>

class CSockWorker;
struct NETNOTIFY;

// The size of the system configuration record (SYSCONFIG).
inline constexpr std::size_t kSysConfigSize = 96;

// Rooms and machines (request family 0x220000, commands 32800-32900).
class CMachine {
 public:
  explicit CMachine(CSockWorker* pSock);
  virtual ~CMachine();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);
  // Rooms and machines after logon; 0 when loaded.
  int LoadAll();
  // Timer 2: the rooms again.
  void ReloadRooms();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Class groups, classes and users (commands 32901-33020).
class CRookUser {
 public:
  explicit CRookUser(CSockWorker* pSock);
  virtual ~CRookUser();
  void ClearAll();
  int Load();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Fee classes (request family 0x250000, commands 34001-34100).
class CFeeManager {
 public:
  explicit CFeeManager(CSockWorker* pSock);
  virtual ~CFeeManager();
  void ClearAll();
  int OnServerNotice(const NETNOTIFY* pNotify);
  int Load();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// System configuration, lesson periods, terms, holidays, consumption and damage
// types (request family 0x2B0000, commands 35400-35499).
class CSysParamManager {
 public:
  explicit CSysParamManager(CSockWorker* pSock);
  virtual ~CSysParamManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);
  int LoadConfig();
  int LoadLessonPeriods();
  // The 96-byte configuration record.
  const std::uint8_t* GetConfig() const { return m_config; }
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
  std::uint8_t m_config[kSysConfigSize] = {};
};

// Users swiped in at the console's card desk (family 0x2E0000, commands 35500-35550).
class CCardUserManager {
 public:
  explicit CCardUserManager(CSockWorker* pSock);
  virtual ~CCardUserManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);  // accepted without effect
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Messages from client users (family 0x120000, commands 35601-35700).
class CClientMsgManager {
 public:
  explicit CClientMsgManager(CSockWorker* pSock);
  virtual ~CClientMsgManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);  // accepted without effect
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Door-access rules (commands 37000-37100).
class CDoorRuleManager {
 public:
  explicit CDoorRuleManager(CSockWorker* pSock);
  virtual ~CDoorRuleManager();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Card terminals (commands 35801-35900).
class CCardTermManager {
 public:
  explicit CCardTermManager(CSockWorker* pSock);
  virtual ~CCardTermManager();
  void ClearAll();
  int Load();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Machine inventory.
class CComputerInfo {
 public:
  explicit CComputerInfo(CSockWorker* pSock);
  virtual ~CComputerInfo();
  void ClearAll();

 protected:
  CSockWorker* m_pSock;
};

// Room and machine-time categories (commands 41001-41050).
class CKindManager {
 public:
  explicit CKindManager(CSockWorker* pSock);
  virtual ~CKindManager();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Information-push columns and items (commands 42001-42100).
class CNewsManager {
 public:
  explicit CNewsManager(CSockWorker* pSock);
  virtual ~CNewsManager();
  int LoadColumns();
  int LoadItems();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Sites and branch servers (commands 43100-43150).
class CSiteManager {
 public:
  explicit CSiteManager(CSockWorker* pSock);
  virtual ~CSiteManager();
  int LoadSites();
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};

// Client-control libraries (commands 44000-44100, 44201-44299).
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
  void OnCommand(UINT nID);

 protected:
  CSockWorker* m_pSock;
};
