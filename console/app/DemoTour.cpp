#include "console/app/DemoTour.h"

#include "console/app/DemoTourQueries.h"

#include "console/framework/MainFrm.h"
#include "console/framework/RookManTreeView.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/Files.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

constexpr int kMaxNodes = 400;
constexpr int kMaxWaitTicks = 600;  // half-second ticks: five minutes for the logon

// The next node in tree order. Children that a node's selection inserts (the
// class groups and classes of the user branch) are found because the walk
// reads the tree as it is after each selection.
HTREEITEM NextNode(CTreeCtrl& tree, HTREEITEM item) {
  if (HTREEITEM child = tree.GetChildItem(item)) {
    tree.Expand(item, TVE_EXPAND);
    return child;
  }
  for (; item; item = tree.GetParentItem(item))
    if (HTREEITEM next = tree.GetNextSiblingItem(item))
      return next;
  return nullptr;
}

void RunTour(CMainFrame* frame, const std::string& folder) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  int saved = 0;
  int visited = 0;
  for (HTREEITEM item = tree.GetRootItem(); item && visited < kMaxNodes; item = NextNode(tree, item)) {
    ++visited;
    tree.SelectItem(item);
    tree.EnsureVisible(item);
    AfxTestProcessEvents();
    const std::string path = folder + "/" + TourFileName(visited, tree.GetItemText(item));
    if (AfxTestGrab(frame, path))
      ++saved;
  }
  // Lists that the demo's central server shows under no node of its tree (the
  // card terminals of a branch server's 管理端组, the lesson periods, the door
  // rules): each is visited as a node added for the picture and removed again.
  // The rooms' nodes (机器管理, 上课考勤, 机器信息) are shown only to a branch
  // server's administrator; they come with their children (rooms, classes).
  const std::pair<const char*, int> extraNodes[] = {{"管理端组", 32}, {"作息时间", 37}, {"门禁规则管理", 73},
                                                    {"机器管理", 1},  {"上课考勤", 42}, {"机器信息", 52}};
  for (const auto& [text, image] : extraNodes) {
    HTREEITEM extra = tree.InsertItem(text, image, image);
    ++visited;
    tree.SelectItem(extra);
    tree.EnsureVisible(extra);
    AfxTestProcessEvents();
    if (AfxTestGrab(frame, folder + "/" + TourFileName(visited, text)))
      ++saved;
    for (HTREEITEM child = tree.GetChildItem(extra); child; child = tree.GetNextSiblingItem(child)) {
      ++visited;
      tree.SelectItem(child);
      tree.EnsureVisible(child);
      AfxTestProcessEvents();
      if (AfxTestGrab(frame, folder + "/" + TourFileName(visited, tree.GetItemText(child))))
        ++saved;
    }
    tree.DeleteItem(extra);
  }
  TourQueries(frame, folder, &visited, &saved);
  std::fprintf(stderr, "tour: %d of %d nodes saved in %s\n", saved, visited, folder.c_str());
  frame->PostMessage(WM_CLOSE, 0, 0);
}

void Watch(CMainFrame* frame, std::string folder, int ticks) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  if (tree.GetRootItem()) {
    // Let the load after logon and the first paint settle.
    QTimer::singleShot(1000, [frame, folder] { RunTour(frame, folder); });
    return;
  }
  if (ticks >= kMaxWaitTicks) {
    std::fprintf(stderr, "tour: nobody logged on; no pictures taken\n");
    frame->PostMessage(WM_CLOSE, 0, 0);
    return;
  }
  QTimer::singleShot(500, [frame, folder, ticks] { Watch(frame, folder, ticks + 1); });
}

}  // namespace

std::string TourFileName(int index, const std::string& nodeText) {
  char number[16];
  std::snprintf(number, sizeof(number), "%03d-", index);
  std::string name = number;
  for (char c : nodeText) {
    const auto u = static_cast<unsigned char>(c);
    name += (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
             c == '>' || c == '|')
                ? '_'
                : c;
  }
  if (nodeText.empty())
    name += "node";
  return name + ".png";
}

bool StartDemoTour(CMainFrame* frame) {
  const char* dir = std::getenv("ROOK_TOUR_DIR");
  if (!frame || !dir || !*dir)
    return false;
  std::string folder = dir;
  CreateDirectoryWithParents(folder.c_str());
  QTimer::singleShot(500, [frame, folder] { Watch(frame, folder, 0); });
  return true;
}
