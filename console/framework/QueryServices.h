#pragma once
// What the console framework needs of the queries-and-reports subsystem: its two
// managers owned by the application, the redisplay of their last results, and
// the list printer. The managers come with that subsystem; until then they are
// created empty (ManagerStubs.cpp) and the printer is declared only.

#include "COMMON/records/QueryCond.h"
#include "platform/afx/Afx.h"

#include <string>

class CSockWorker;
class CRookManTreeView;
class CRookManListView;
class CListCtrl;

// Queries and statistics (commands 35000-35100).
class CQueryManager {
 public:
  explicit CQueryManager(CSockWorker* pSock);
  virtual ~CQueryManager();
  void ClearAll();
  void OnCommand(UINT nID);
  // The last result of a node kind (43-49, 151, 201, 211, 405, 413); the fill
  // sets its own layout.
  void ShowResult(CRookManListView* pList, int nodeKind);
  void SetTreeView(CRookManTreeView* pTree);
  void SetListView(CRookManListView* pList);
  // Extra header lines of the CSV export of a result of this query kind.
  std::string GetExportHeaderText(int queryKind) const;
  // The current result's kind (the list view's popup for node kind 48 reads it).
  int GetResultKind() const;

 protected:
  CSockWorker* m_pSock;
};

// Deposit and refund statistics (commands 35200-35300, node kind 42).
class CDepositQuery {
 public:
  explicit CDepositQuery(CSockWorker* pSock);
  virtual ~CDepositQuery();
  void ClearAll();
  void OnCommand(UINT nID);
  void ShowResult(CRookManListView* pList);

 protected:
  CSockWorker* m_pSock;
};

// Prints every row of a list control under the title of the query condition.
class CListPrinter {
 public:
  CListPrinter();
  ~CListPrinter();
  // The list view passes the number of header items minus 1 as the column count.
  BOOL PrintListView(CListCtrl* pList, const QUERYCOND* pCond, int columns, int mode);
};
