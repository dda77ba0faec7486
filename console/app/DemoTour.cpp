#include "console/app/DemoTour.h"

#include "console/framework/MainFrm.h"
#include "console/framework/RookManTreeView.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/Files.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaxNodes = 400;
constexpr int kMaxWaitTicks = 600;  // half-second ticks: five minutes for the logon

void CollectNodes(CTreeCtrl& tree, HTREEITEM item, std::vector<HTREEITEM>& out) {
  for (; item && static_cast<int>(out.size()) < kMaxNodes; item = tree.GetNextSiblingItem(item)) {
    out.push_back(item);
    tree.Expand(item, TVE_EXPAND);
    CollectNodes(tree, tree.GetChildItem(item), out);
  }
}

void RunTour(CMainFrame* frame, const std::string& folder) {
  CTreeCtrl& tree = frame->GetTreeView()->GetTreeCtrl();
  std::vector<HTREEITEM> nodes;
  CollectNodes(tree, tree.GetRootItem(), nodes);
  int saved = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    tree.SelectItem(nodes[i]);
    tree.EnsureVisible(nodes[i]);
    AfxTestProcessEvents();
    const std::string path = folder + "/" + TourFileName(static_cast<int>(i + 1), tree.GetItemText(nodes[i]));
    if (AfxTestGrab(frame, path))
      ++saved;
  }
  std::fprintf(stderr, "tour: %d of %zu nodes saved in %s\n", saved, nodes.size(), folder.c_str());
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
