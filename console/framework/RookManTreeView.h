#pragma once
// The navigation tree in the left pane. A node's image index decides its kind
// (NodeKinds.h), which decides the list shown on the right, the node's context
// menu and the manager that adds its children when it is selected. The record
// of the selected node lives in the document.

#include "COMMON/records/TreeNodeRec.h"
#include "platform/afx/Afx.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CTreeCtrl.h"

#include <string>

class CRookManagerDoc;
class CMenu;

class CRookManTreeView : public CTreeView {
 public:
  CRookManTreeView();
  ~CRookManTreeView() override;

  CRookManagerDoc* GetDocument() const;

  // Builds the tree after a logon; 1.
  BOOL LoadTree();
  void BuildTree();
  static int GetNodeKind(int image);
  static int GetNodeMenu(int image);
  // The image index of an item; -1 for none or an item that cannot be read.
  int GetItemImage(HTREEITEM hItem) const;
  // Selects the caret's parent (the frame's "up").
  void SelectParentNode();
  // Shows popup `popup` of the document's context menu at a screen point, prepared for the node.
  void ShowNodeMenu(int popup, int x, int y);
  void PrepareNodeMenu(CMenu* pPopup, int popup);
  // A copy of a popup of menu 207 as the current node shows it: greyed by the
  // rows' rules, prepared by the mode and option words. FALSE for no popup.
  BOOL BuildNodeMenu(int popup, CMenu* pShown);

  // For the managers' tree hooks: a child (the root sorted, children at the end).
  HTREEITEM InsertNode(const std::string& text, int image, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  BOOL SetNodeData(HTREEITEM hItem, DWORD_PTR data);
  void DeleteChildren(HTREEITEM hParent);
  // The manager hook of a node kind (the selection path runs it).
  void OnNodeSelected(int image);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult);
  void OnRclick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnFindClass();
  void OnFilePrint();
  DECLARE_MESSAGE_MAP()

 private:
  TREENODEREC RecordOf(HTREEITEM hItem, int image) const;
  CImageList m_images;
};
