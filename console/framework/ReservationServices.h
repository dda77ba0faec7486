#pragma once
// What the console framework and the rooms-and-machines code need of the
// reservations-and-teaching subsystem: its three managers owned by the
// application, and the dialogs that other parts open. The managers come with
// that subsystem; until then they are created empty (ManagerStubs.cpp) and the
// dialogs are declared only.

#include "COMMON/records/PrecontractRec.h"
#include "platform/afx/Afx.h"

#include <cstdint>
#include <string>
#include <vector>

class CSockWorker;
class CMachine;
class CRookManTreeView;
class CRookManListView;
struct NETNOTIFY;

// Reservations (request family 0x270000, commands 34201-34299).
class CPrecontractManager {
 public:
  explicit CPrecontractManager(CSockWorker* pSock);
  virtual ~CPrecontractManager();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);
  void OnCommand(UINT nID);  // 34204 deletes the selected reservations
  void FillListView();       // F5 on node kind 61
  // Re-reads the main frame's week selector and redraws.
  void ShowSelectedWeek();
  // Remembers the tree view; whether one is set.
  BOOL SetTreeView(CRookManTreeView* pTree);
  // The reservations of the selected week on the list view (node kind 61 or 62).
  void ShowInListView(CRookManListView* pList, int nodeKind);
  void ModifySelectedReservation();
  void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  // Request 0x270003; status 0 done, 0x1000018 a conflict, 0x1000001 no reply.
  int CreateReservation(PRECONTRACTREC* pRecord);
  // 1 when the room reservation dialog ended with OK.
  int ShowRoomReservations(const std::string& roomNumber);

 protected:
  CSockWorker* m_pSock;
};

// Courses (request family 0x280000, commands 35701-35800).
class CCourseManager {
 public:
  explicit CCourseManager(CSockWorker* pSock);
  virtual ~CCourseManager();
  void ClearCourses();
  int OnServerNotify(const NETNOTIFY* pNotify);
  void OnCommand(UINT nID);  // 35703 deletes the selected courses
  void Refresh();            // F5 on node kind 81
  void ShowInListView(CRookManListView* pList);
  void ModifySelectedCourse();

 protected:
  CSockWorker* m_pSock;
};

// Homework directories (request family 0x2F1000, commands 33101-33200).
class CFtpGroup {
 public:
  explicit CFtpGroup(CSockWorker* pSock);
  virtual ~CFtpGroup();
  void ClearAll();
  int OnServerNotify(const NETNOTIFY* pNotify);  // accepted without effect
  void OnCommand(UINT nID);
  void FillTeacherTree();  // F5 on node kind 141
  void RefreshDirList();   // F5 on node kind 142
  // One node per teacher (image 45, item data the teacher's id) under the caret node.
  void ShowInTree(CRookManTreeView* pTree);
  void ShowTeacherList(CRookManListView* pList);  // layout 37
  void ShowTeacherDirs(CRookManListView* pList);  // layout 38

 protected:
  CSockWorker* m_pSock;
};

// The new end of the room's reservation in force (dialog 443); the caller sends
// it with request 0x220107.
class CPCRoomPreChg : public CDialog {
 public:
  CPCRoomPreChg(int reservationId, CWnd* pParent = nullptr);
  int GetNewEnd() const;  // minutes after midnight
};

// Reservation information of the selected machines (dialog 218).
class CPreInfoDlg : public CDialog {
 public:
  explicit CPreInfoDlg(CMachine* pMachine, CWnd* pParent = nullptr);
};

// Attendance kinds of the selected rows (dialog 147): "出席" 1, "旷课" 2, "迟到" 4,
// "早退" 8, "请假" 16.
class CRollcallChg : public CDialog {
 public:
  CRollcallChg(const std::vector<const void*>& rows, CWnd* pParent = nullptr);
  int GetFlags() const;
};

// Holiday types (dialog 370), edited through the system-parameter manager.
class CHolidayTypeSet : public CDialog {
 public:
  explicit CHolidayTypeSet(CWnd* pParent = nullptr);
};

// One lesson period (dialog 144): index 0-23 and a copy of its 24-byte record.
class CWRChg : public CDialog {
 public:
  CWRChg(int index, const void* period24, CWnd* pParent = nullptr);
};

// The number of lesson periods (dialog 416), 1 to 24.
class CWRNumDlg : public CDialog {
 public:
  explicit CWRNumDlg(CWnd* pParent = nullptr);
  int m_nCount = 0;
};

// The term record (144 bytes); after OK the caller sends the edited bytes with
// request 0x2B0004.
class CTermInit : public CDialog {
 public:
  explicit CTermInit(const void* term144, CWnd* pParent = nullptr);
  const std::uint8_t* GetTerm() const;
};
