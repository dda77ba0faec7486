#include "console/tour/DemoTourMenus.h"

#include "console/core/CommandTable.h"
#include "console/core/FrameHost.h"
#include "console/core/ListRules.h"
#include "console/core/NodeKinds.h"
#include "console/framework/CommandMenus.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/tour/DemoTour.h"
#include "platform/afx/AfxNotify.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxNodes = 400;

struct PopupOutcome {
  bool opened = false;
  bool chosen = false;
  bool over = false;  // the right-click has returned: its popup (if any) is gone
};

// Waits for the popup that the right-click opens (its selection may first load
// the node's list), pictures the screen and chooses the item (a click on it) or
// closes it. It stops once the right-click is over.
void AnswerPopup(std::shared_ptr<PopupOutcome> outcome, UINT choose, std::string picture) {
  if (outcome->over)
    return;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) {
    QTimer::singleShot(20, [=] { AnswerPopup(outcome, choose, picture); });
    return;
  }
  if (outcome->opened) {
    // One popup per right-click: a second one is closed.
    menu->close();
    QTimer::singleShot(20, [=] { AnswerPopup(outcome, choose, picture); });
    return;
  }
  outcome->opened = true;
  QTimer::singleShot(20, [=] { AnswerPopup(outcome, choose, picture); });
  if (!picture.empty()) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QPixmap shot = screen->grabWindow(0);
      if (!shot.isNull())
        shot.save(QString::fromStdString(picture), "PNG");
    }
  }
  QAction* target = nullptr;
  for (QAction* a : menu->actions()) {
    if (choose && !a->isSeparator() && a->isEnabled() && a->data().toUInt() == choose)
      target = a;
  }
  if (target) {
    // A click on the item (a key sent to a popup that ignores it would reach the view under it).
    const QPoint at = menu->actionGeometry(target).center();
    const QPoint global = menu->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(menu, &release);
    // The click has closed the popup with its choice; one still open was not chosen.
    outcome->chosen = !menu->isVisible();
    if (!outcome->chosen)
      menu->close();
  } else {
    menu->close();
  }
}

// A right-click at a point of a view's viewport, the cursor put there first.
void RightClickAt(QAbstractItemView* view, const QPoint& local) {
  const QPoint global = view->viewport()->mapToGlobal(local);
  AfxTestSetCursorPos(global.x(), global.y());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(global), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &release);
  QContextMenuEvent e(QContextMenuEvent::Mouse, local, global);
  QApplication::sendEvent(view->viewport(), &e);
  AfxTestSetCursorPos(-32768, -32768);
}

bool RunRightClick(QAbstractItemView* view, const QPoint& local, UINT choose, const std::string& picture) {
  auto outcome = std::make_shared<PopupOutcome>();
  QTimer::singleShot(50, [=] { AnswerPopup(outcome, choose, picture); });
  RightClickAt(view, local);
  outcome->over = true;
  AfxTestProcessEvents();
  return choose ? outcome->chosen : outcome->opened;
}

HTREEITEM FindByImage(CTreeCtrl& tree, HTREEITEM item, int image, int depth = 0) {
  for (; item && depth < 8; item = tree.GetNextSiblingItem(item)) {
    int shown = -1;
    int selected = -1;
    if (tree.GetItemImage(item, shown, selected) && shown == image)
      return item;
    if (HTREEITEM found = FindByImage(tree, tree.GetChildItem(item), image, depth + 1))
      return found;
  }
  return nullptr;
}

// Nodes that their parents' selection adds: a room under 机器管理 (1), a class
// under a class group (6) under 用户管理 (5).
HTREEITEM OpenTowards(CMainFrame* frame, int image, HTREEITEM* added) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  const std::pair<int, std::vector<int>> kPaths[] = {{2, {1}}, {6, {5}}, {7, {5, 6}}};
  for (const auto& [target, path] : kPaths) {
    if (target != image)
      continue;
    for (int step : path) {
      HTREEITEM node = FindByImage(tree, tree.GetRootItem(), step);
      if (!node && step == 1)
        *added = node = tree.InsertItem("机器管理", 1, 1);
      if (!node)
        return nullptr;
      tree.SelectItem(node);
      AfxTestProcessEvents();
      if (HTREEITEM child = tree.GetChildItem(node)) {
        tree.Expand(node, TVE_EXPAND);
        tree.SelectItem(child);
        AfxTestProcessEvents();
      }
    }
    return FindByImage(tree, tree.GetRootItem(), image);
  }
  return nullptr;
}

bool ChooseOnNodeOfImage(CMainFrame* frame, int image, bool listRow, bool mayAdd, UINT id, const std::string& picture) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  HTREEITEM added = nullptr;
  HTREEITEM node = FindByImage(tree, tree.GetRootItem(), image);
  if (!node && (listRow || mayAdd))
    node = OpenTowards(frame, image, &added);
  if (!node && !added && !mayAdd)
    return false;
  if (!node && !added) {
    // A node the administrator's tree does not carry: added for the choice.
    added = node =
        tree.InsertItem(ContextPopupName(NodeMenuOfImage(image) >= 0 ? NodeMenuOfImage(image) : 0), image, image);
  }
  tree.SelectItem(node);
  tree.EnsureVisible(node);
  AfxTestProcessEvents();
  bool chosen = false;
  if (listRow) {
    // The room's node lists its machines; a node with children lists them.
    if (frame->GetListView()->GetListCtrl().GetItemCount() == 0) {
      if (HTREEITEM child = tree.GetChildItem(node)) {
        tree.SelectItem(child);
        AfxTestProcessEvents();
      }
    }
    chosen = RightClickListRow(frame, 0, id, picture);
  } else {
    chosen = RightClickTreeItem(frame, node, id, picture);
  }
  if (added)
    tree.DeleteItem(added);
  return chosen;
}

}  // namespace

HTREEITEM NextTreeNode(CTreeCtrl& tree, HTREEITEM item) {
  if (HTREEITEM child = tree.GetChildItem(item)) {
    tree.Expand(item, TVE_EXPAND);
    return child;
  }
  for (; item; item = tree.GetParentItem(item))
    if (HTREEITEM next = tree.GetNextSiblingItem(item))
      return next;
  return nullptr;
}

bool RightClickTreeItem(CMainFrame* frame, HTREEITEM item, UINT choose, const std::string& picture) {
  CRookManTreeView* view = frame ? frame->GetTreeView() : nullptr;
  if (!view || !item)
    return false;
  CTreeCtrl& tree = view->GetTreeCtrl();
  tree.EnsureVisible(item);
  AfxTestProcessEvents();
  CRect r;
  if (!tree.GetItemRect(item, &r, TRUE))
    return false;
  auto* qview = static_cast<QAbstractItemView*>(view->GetWidget());
  const QPoint at = qview->viewport()->mapFrom(qview, QPoint(r.CenterPoint().x, r.CenterPoint().y));
  return RunRightClick(qview, at, choose, picture);
}

bool RightClickListRow(CMainFrame* frame, int row, UINT choose, const std::string& picture) {
  CRookManListView* view = frame ? frame->GetListView() : nullptr;
  if (!view || row < 0 || row >= view->GetListCtrl().GetItemCount())
    return false;
  CListCtrl& list = view->GetListCtrl();
  list.EnsureVisible(row, FALSE);
  AfxTestProcessEvents();
  CRect r;
  if (!list.GetItemRect(row, &r, LVIR_LABEL))
    return false;
  auto* qview = static_cast<QAbstractItemView*>(view->GetWidget());
  // The row's rectangle is in the list's client co-ordinates (under its header).
  const QPoint at = qview->viewport()->mapFrom(qview, QPoint(r.left + 8, r.CenterPoint().y));
  // A left click first selects the row, as a user does before the right-click.
  const QPoint global = qview->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(qview->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(qview->viewport(), &release);
  AfxTestProcessEvents();
  return RunRightClick(qview, at, choose, picture);
}

bool ChooseThroughMenu(CMainFrame* frame, UINT id, const std::string& picture) {
  const CCommandTable* table = GetFrameHost()->GetCommandTable();
  const CommandRow* row = table ? table->Find(id) : nullptr;
  if (!frame || !row) {
    std::fprintf(stderr, "tour: %u is on no menu (no row)\n", id);
    return false;
  }
  if (!row->mainMenu.empty()) {
    if (AfxTestChooseMenuCommand(frame, id)) {
      AfxTestProcessEvents();
      return true;
    }
  }
  // A node of the tree whose kind shows the popup, then a row of a list that
  // shows it (under a node found or opened), and only then a node added for it.
  for (bool mayAdd : {false, true}) {
    for (int popup : row->popups) {
      for (int image = 0; image < kNodeImageCount; ++image) {
        if (NodeMenuOfImage(image) == popup && ChooseOnNodeOfImage(frame, image, false, mayAdd, id, picture))
          return true;
      }
      for (int image = 0; image < kNodeImageCount; ++image) {
        const int kind = NodeKindOfImage(image);
        if (ListMenuOfKind(kind, -1) == popup && ChooseOnNodeOfImage(frame, image, true, mayAdd, id, picture))
          return true;
      }
    }
  }
  std::fprintf(stderr, "tour: %u \"%s\" could not be chosen from a menu\n", id, row->text.c_str());
  return false;
}

void TourPopups(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  int nodes = 0;
  for (HTREEITEM item = tree.GetRootItem(); item && nodes < kMaxNodes; item = NextTreeNode(tree, item)) {
    ++nodes;
    int image = -1;
    int selected = -1;
    tree.GetItemImage(item, image, selected);
    const std::string name = tree.GetItemText(item);
    if (NodeMenuOfImage(image) >= 0) {
      const std::string path = folder + "/" + TourFileName(++*visited, name + "--右键菜单");
      if (RightClickTreeItem(frame, item, 0, path))
        ++*saved;
    } else {
      tree.SelectItem(item);
      AfxTestProcessEvents();
    }
    const TREENODEREC* node = frame->GetListView()->GetCurrentNode();
    // A row of the node's own list (a kind without a fill keeps the list before it).
    ListFill fill;
    if (node && ListMenuOfKind(node->NodeKind, -1) >= 0 && ListFillOfKind(node->NodeKind, &fill) &&
        frame->GetListView()->GetListCtrl().GetItemCount() > 0) {
      const std::string path = folder + "/" + TourFileName(++*visited, name + "--行右键菜单");
      if (RightClickListRow(frame, 0, 0, path))
        ++*saved;
    }
  }
}

void TourMainRoads(CMainFrame* frame, const std::string& folder, int* visited, int* saved) {
  CAfxTestSeams seams;
  // Each dialog a road opens is pictured as it opens and then cancelled; the
  // message to the machines is written and sent.
  auto picture = [&](const std::string& name) {
    return [&, name](CDialog& dlg) {
      AfxTestProcessEvents();
      if (AfxTestGrab(&dlg, folder + "/" + TourFileName(++*visited, name)))
        ++*saved;
      AfxTestClick(&dlg, IDCANCEL);
    };
  };
  struct Road {
    UINT id;
    const char* name;
    UINT dialog;  // 0: any dialog it opens
    bool send;    // the message dialog: text typed and sent
  };
  const Road roads[] = {
      {32864, "开机--从机器的右键菜单", 0, false},
      {32859, "发送消息--从机器的右键菜单", 189, true},
      {32907, "存退款--从用户的右键菜单", 0, false},
  };
  for (const Road& road : roads) {
    if (road.send) {
      seams.DriveModal(road.dialog, [&, road](CDialog& dlg) {
        AfxTestProcessEvents();
        AfxTestType(dlg.GetDlgItem(1029), "请保存文件，十分钟后下课");
        if (AfxTestGrab(&dlg, folder + "/" + TourFileName(++*visited, road.name)))
          ++*saved;
        AfxTestClick(&dlg, IDOK);
      });
    } else {
      seams.DriveModal(road.dialog, picture(road.name));
    }
    const std::string menu = folder + "/" + TourFileName(++*visited, std::string(road.name) + "--菜单");
    if (ChooseThroughMenu(frame, road.id, menu))
      ++*saved;
  }
  for (const std::string& problem : seams.Problems())
    std::fprintf(stderr, "tour: main roads: %s\n", problem.c_str());
  for (const AfxMessageBoxCall& box : seams.MessageBoxes())
    std::fprintf(stderr, "tour: main roads: message %s\n", box.text.c_str());
}
