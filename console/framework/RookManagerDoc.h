#pragma once
// The console's single document: the record of the current tree node and the
// command routing. Menu, toolbar and context-menu commands that the active
// view does not take reach the document, which hands each range of ids to the
// manager that owns it; the user commands are checked against the
// administrator's rights first.

#include "COMMON/records/TreeNodeRec.h"
#include "console/core/CommandRules.h"
#include "console/core/FrameHost.h"
#include "platform/afx/Afx.h"
#include "platform/afx/BCMenu.h"
#include "platform/afx/CImageList.h"

#include <memory>

class CRookManagerDoc : public CDocument {
 public:
  CRookManagerDoc();
  ~CRookManagerDoc() override;

  BOOL OnNewDocument() override;

  // The current node: a copy of the 116-byte record.
  void SetCurrentNode(const TREENODEREC* pNode);
  TREENODEREC* GetCurrentNode() { return &m_node; }
  // Menu 207, built on first use with its item images, then kept.
  BCMenu* GetContextMenu();

 protected:
  void OnManagerCommand(UINT nID);
  void OnUserCommand(UINT nID);
  void OnIgnoredCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  TREENODEREC m_node{};
  std::unique_ptr<BCMenu> m_pContextMenu;
  CImageList m_contextImages;
};
