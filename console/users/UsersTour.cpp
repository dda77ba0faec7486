/*
 * Walks the tree from the user branch to its first class, selects the first listed user and lets a
 * callback picture the deposit dialog over that user. Each level is selected, and its events run,
 * before its children are asked for. The tour ends without a message when a level or the list is
 * empty.
 */
#include "console/users/UsersTour.h"

#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"

#include <cstdio>

namespace {

// Searches depth first: an item's whole subtree is tried before its next sibling, so the first
// match from the top wins.
HTREEITEM FindText(CTreeCtrl& tree, HTREEITEM item, const std::string& text) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemText(item) == text)
      return item;
    if (HTREEITEM found = FindText(tree, tree.GetChildItem(item), text))
      return found;
  }
  return nullptr;
}

void Select(CTreeCtrl& tree, HTREEITEM item) {
  tree.SelectItem(item);
  tree.EnsureVisible(item);
  AfxTestProcessEvents();
}

// Opens a dialog by its command over the first user of the first class,
// pictures it and cancels it.
void Picture(CMainFrame* frame, UINT command, UINT dialog, const char* name,
             const std::function<void(CWnd*, const std::string&)>& grab) {
  // The handler must be in place before the command is sent, because SendMessage returns only
  // after the command is handled and the handler's cancel click ends the dialog.
  CAfxTestSeams seams;
  seams.DriveModal(dialog, [&](CDialog& dlg) {
    AfxTestProcessEvents();
    grab(&dlg, name);
    AfxTestClick(&dlg, IDCANCEL);
  });
  frame->SendMessage(WM_COMMAND, command, 0);
  AfxTestProcessEvents();
  for (const std::string& problem : seams.Problems())
    std::fprintf(stderr, "tour: %s: %s\n", name, problem.c_str());
}

}  // namespace

void TourUsersDialogs(CMainFrame* frame, const std::function<void(CWnd*, const std::string&)>& grab) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM branch = FindText(tree, tree.GetRootItem(), "用户管理");
  if (!branch)
    return;
  Select(tree, branch);
  HTREEITEM group = tree.GetChildItem(branch);
  if (!group)
    return;
  Select(tree, group);
  HTREEITEM cls = tree.GetChildItem(group);
  if (!cls)
    return;
  Select(tree, cls);
  CListCtrl& list = frame->GetListView()->GetListCtrl();
  if (list.GetItemCount() == 0)
    return;
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  AfxTestProcessEvents();
  Picture(frame, 32907, IDD_BALANCE, "存退款", grab);
}
