/*
 * Walks the user branch of the tree down to the first class, selects a row in its list, and opens
 * user dialogs by command over that selection, picturing and cancelling each. A final pass drives
 * the account import with two temporary files. Each step depends on the one before, since a
 * selection fills the tree level or list that the next step reads, and the tour stops quietly
 * where a level is empty.
 */
#include "console/tour/UsersTour.h"

#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/users/AccountImport.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Searches depth first: an item, then its whole subtree, then its next sibling, so the first match
// in tree order wins. A null item ends the recursion and gives null.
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
  // Pending events are run here because selecting a node can insert its children, and the callers
  // ask for the first child straight afterwards.
  AfxTestProcessEvents();
}

// Opens a dialog by its command over the first user of the first class,
// pictures it and cancels it.
void Picture(CMainFrame* frame, UINT command, UINT dialog, const char* name,
             const std::function<void(CWnd*, const std::string&)>& grab) {
  CAfxTestSeams seams;
  // The handler must be in place before SendMessage, which does not return until the modal dialog
  // has been closed by the handler's IDCANCEL.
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

// The account import with the second sample file loaded, then with a file
// whose lines are refused, and the list of those lines; nothing is imported.
void TourImport(CMainFrame* frame, const std::function<void(CWnd*, const std::string&)>& grab) {
  // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
  // string literal.
  char dir[] = "/tmp/rook-tour-import-XXXXXX";
  if (!mkdtemp(dir))
    return;
  const std::string sample = std::string(dir) + "/" + SampleAccountFileName(2);
  const std::string broken = std::string(dir) + "/broken.csv";
  ReplaceFileContents(sample, SampleAccountFile(2));
  ReplaceFileContents(broken,
                      Utf8ToGbk("计量技术,00测控1\r\n计量技术,PUBLIC,0021199\r\n计量技术,00测控1,0021198,,,,12.5\r\n"
                                "计量技术,00测控1,0021197,周平\r\n"));
  std::string chosen = sample;
  // The hook holds chosen by reference, so assigning another path to it changes the file that the
  // next browse click picks up.
  AfxSetFileDialogHook([&chosen](const CFileDialog&) { return chosen; });
  {
    CAfxTestSeams seams;
    seams.DriveModal(IDD_ACC_FROM_FILE, [&](CDialog& dlg) {
      AfxTestClick(&dlg, IDC_IMPORT_BROWSE);
      AfxTestProcessEvents();
      grab(&dlg, "从文件导入帐户");
      chosen = broken;
      // This second click loads the broken file. Its refused lines are shown while the click is
      // still being handled, so the handler for the error list has to be registered before the
      // command is sent.
      AfxTestClick(&dlg, IDC_IMPORT_BROWSE);
      AfxTestClick(&dlg, IDCANCEL);
    });
    seams.DriveModal(IDD_USER_ERR_INFO, [&](CDialog& dlg) {
      AfxTestProcessEvents();
      grab(&dlg, "导入错误列表");
      AfxTestClick(&dlg, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, 32975, 0);
    AfxTestProcessEvents();
    for (const std::string& problem : seams.Problems())
      std::fprintf(stderr, "tour: import: %s\n", problem.c_str());
  }
  // The hook refers to a local variable, so it is removed before the function returns.
  AfxSetFileDialogHook(nullptr);
  // rmdir removes only an empty directory, so both files go first.
  unlink(sample.c_str());
  unlink(broken.c_str());
  rmdir(dir);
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
  Picture(frame, 32901, IDD_USER_CREATE, "新建用户", grab);
  // The second row's student has violations in the demo.
  if (list.GetItemCount() > 1) {
    // Row 0 is deselected explicitly, because setting the state of row 1 does not clear it in a
    // list that allows several selections.
    list.SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    AfxTestProcessEvents();
    Picture(frame, 32922, IDD_VIOLATIONS, "用户违纪记录", grab);
  }
  TourImport(frame, grab);
}
