#pragma once
// The screen side of client control, the information push and the inbox:
// tree nodes, list fills, custom drawing and the commands of the three
// managers, on the tree and list views they were last called with.

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlCommands.h"
#include "console/control/CtrlLibManager.h"
#include "console/control/NewsManager.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CWnd;
class CRookManListView;
class CRookManTreeView;
struct NMHDR;
struct TREENODEREC;

class CControlViewUi {
 public:
  CControlViewUi(CCtrlLibManager* pLib, CNewsManager* pNews, CClientMsgManager* pMsg);

  void RememberView(CWnd* view);

  // ---- client control ----
  BOOL AddLibraryNodes(int type, int filter);
  BOOL ShowUrlLibraries(int filter);
  BOOL ShowLibraryUrls();
  BOOL ShowSoftwareLibraries(int filter);
  BOOL ShowLibraryMembers();
  BOOL ShowSoftwareCategories();
  BOOL ShowCategoryPrograms();
  BOOL CustomDrawMembers(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnLibraryCommand(UINT nID);

  // ---- information push ----
  BOOL AddColumnNodes();
  BOOL ShowColumns();
  BOOL ShowItems();
  BOOL CustomDrawNews(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnNewsCommand(UINT nID);

  // ---- messages ----
  BOOL ShowMessages();
  BOOL OpenMessage();
  BOOL OnMessageCommand(UINT nID);
  // The inbox changed (a push): refilled while it shows.
  void MessagesChanged();

 private:
  BOOL Allowed();
  BOOL CurrentNode(TREENODEREC* node);
  std::vector<DWORD> SelectedRows();
  int SelectedCount();
  // The item data of the one selected row; FALSE unless exactly one is selected.
  BOOL OneSelected(DWORD* id);
  BOOL Fill(int layout, const std::vector<ListRow>& rows, const std::string& caption);
  void RebuildNodes(int type);
  std::string AdminName();

  BOOL NewLibrary(int type);
  BOOL EditLibrary(int type);
  BOOL DeleteLibraries(int type);
  BOOL NewUrl();
  BOOL EditUrl();
  BOOL DeleteUrls();
  BOOL BrowseUrls();
  BOOL EditProgram(bool software);
  BOOL AddLibraryMembers();
  BOOL ShowAddToLibrarySheet();
  BOOL DeleteMembers();
  BOOL RefillLibraries(int type);

  BOOL NewColumn();
  BOOL EditColumn();
  BOOL DeleteColumns();
  BOOL NewItem();
  BOOL EditItem();
  BOOL DeleteItems();
  BOOL Preview();

  BOOL ReplyToMessage(DWORD messageId);
  BOOL DeleteMessages();

  CCtrlLibManager* m_pLib;
  CNewsManager* m_pNews;
  CClientMsgManager* m_pMsg;
  CRookManListView* m_pList = nullptr;
  CRookManTreeView* m_pTree = nullptr;
};
