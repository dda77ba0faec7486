#pragma once
// The console's single document: the record of the current tree node, the
// context menu and the command dispatch. Menu, toolbar and context-menu
// commands that the active view does not take reach the document, which runs
// each through its row of the command table (the row's right first, then its
// handler); an area's id without a row reports that it is not available.

#include "COMMON/records/TreeNodeRec.h"
#include "console/core/CommandTable.h"
#include "platform/afx/Afx.h"
#include "platform/afx/BCMenu.h"
#include "platform/afx/CImageList.h"

#include <memory>
#include <vector>

class CRookManagerDoc : public CDocument {
 public:
  CRookManagerDoc();
  ~CRookManagerDoc() override;

  BOOL OnNewDocument() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The current node: a copy of the 116-byte record.
  void SetCurrentNode(const TREENODEREC* pNode);
  TREENODEREC* GetCurrentNode() { return &m_node; }
  // Menu 207 with its item images, its popups filled from the command table;
  // built on first use and again when the table has changed.
  BCMenu* GetContextMenu();
  // The rows a popup of menu 207 offers (empty for an unknown index).
  const std::vector<const CommandRow*>& GetPopupRows(int popup);
  // A view shows a popup: the command chosen from it sees that popup (and
  // whether it opened on a list row) in its context.
  void NotePopupShown(int popup, BOOL fromList);
  // Shows a view's popup with the note above; the chosen command is sent to
  // `owner` as a menu choice is. A popup closed without a choice leaves no note
  // behind, so a later toolbar command or key does not take its context.
  void TrackPopup(CMenu& shown, int popup, BOOL fromList, int x, int y, CWnd* owner);
  // What a row's rules see now: the current node, the popup a command came
  // from and the rows selected in the list.
  CommandContext CommandContextFor(const CommandRow* row) const;

 private:
  int SelectedListRows() const;

  TREENODEREC m_node{};
  std::unique_ptr<BCMenu> m_pContextMenu;
  CImageList m_contextImages;
  const CCommandTable* m_builtFrom = nullptr;
  unsigned m_builtRevision = 0;
  std::vector<std::vector<const CommandRow*>> m_popupRows;
  int m_shownPopup = -1;
  BOOL m_shownFromList = FALSE;
};
