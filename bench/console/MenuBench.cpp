// Opening a context menu on a big selection: a room's list of 5,000 machines
// with 1,000 of them selected, the machine popup (2) built from a table of 400
// command rows (40 of them on that popup, each asking a right and a selection
// rule) and greyed as it opens. The popup is answered at once (nothing chosen),
// so each iteration is the right-click's own work: finding the row, preparing
// the popup, greying its items. Also the first build of menu 207 from the rows.
#include "bench/support/GuiBenchMain.h"
#include "console/core/CommandTable.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/res/FrameResources.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CMenu.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/support/TestFrameHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int kMachines = 5000;
constexpr int kSelected = 1000;
constexpr int kRows = 400;
constexpr int kMachinePopup = 2;

class BenchHost : public TestFrameHost {
 public:
  BenchHost() {
    for (int bit = 0; bit < 32; bit += 2)
      m_rights.insert({1027, bit});
    for (int i = 0; i < kRows; ++i) {
      CommandRow r;
      r.id = static_cast<UINT>(32801 + i);
      r.text = "命令" + std::to_string(i);
      r.popups = {i % 10 == 0 ? kMachinePopup : 3 + i % 60};
      r.group = i / 80;
      r.right = CommandRight{1027, i % 32, -1, nullptr};
      r.enabled = [](const CommandContext& ctx) { return ctx.selectedRows > 0 && ctx.node != nullptr; };
      r.handler = [](UINT, const CommandContext&) { return TRUE; };
      m_table.Add(std::move(r));
    }
  }
  BOOL CheckRight(int, int group, int bit) override { return m_rights.count({group, bit}) ? TRUE : FALSE; }
  const CCommandTable* GetCommandTable() override { return &m_table; }
  CCommandTable& Table() { return m_table; }

 private:
  std::set<std::pair<int, int>> m_rights;
  CCommandTable m_table;
};

// The main window as start-up makes it, with the room's machines listed and selected.
class Console {
 public:
  Console() {
    SetFrameHost(&m_host);
    m_app = std::make_unique<CWinApp>("RookManager");
    auto* tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CRookManagerDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CRookManTreeView));
    m_app->AddDocTemplate(tmpl);
    CCommandLineInfo info;
    m_app->ProcessShellCommand(info);
    m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    m_doc = dynamic_cast<CRookManagerDoc*>(tmpl->GetDocument());
    m_list = m_frame->GetListView();
    AfxTestProcessEvents();
    TREENODEREC room{};
    room.NodeKind = 2;
    room.Image = 2;
    room.Origin = NODE_ORIGIN_LIST;
    CopyToGbkField(room.Name, "一号机房");
    m_doc->SetCurrentNode(&room);
    m_list->SetLayout(5, 13);
    for (int r = 0; r < kMachines; ++r) {
      const int at = m_list->SetCellText(r, 0, "PC" + std::to_string(r), 3);
      for (int c = 1; c < 13; ++c)
        m_list->SetCellString(at, c, std::to_string(r * c));
      m_list->GetListCtrl().SetItemData(at, static_cast<DWORD_PTR>(r + 1));
    }
    for (int r = 0; r < kSelected; ++r)
      m_list->GetListCtrl().SetItemState(r * (kMachines / kSelected), LVIS_SELECTED, LVIS_SELECTED);
    AfxTestProcessEvents();
    AfxSetPopupMenuHook([this](CMenu& menu, int, int, CWnd*) -> UINT {
      m_items = menu.GetMenuItemCount();
      return 0;
    });
  }
  ~Console() {
    AfxSetPopupMenuHook(nullptr);
    m_app->m_pMainWnd = nullptr;
    if (m_frame && m_frame->GetSafeHwnd())
      m_frame->DestroyWindow();
    AfxTestProcessEvents();
    m_app.reset();
    SetFrameHost(nullptr);
  }
  // The menu key on the list: the popup of the last selected row.
  void OpenPopup() {
    m_list->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_list->GetSafeHwnd()), MAKELPARAM(0xFFFF, 0xFFFF));
  }
  BenchHost& Host() { return m_host; }
  CRookManagerDoc* Doc() { return m_doc; }
  UINT Items() const { return m_items; }

 private:
  BenchHost m_host;
  std::unique_ptr<CWinApp> m_app;
  CMainFrame* m_frame = nullptr;
  CRookManagerDoc* m_doc = nullptr;
  CRookManListView* m_list = nullptr;
  UINT m_items = 0;
};

void BM_OpenMachinePopupOnASelectionOf1000(benchmark::State& state) {
  Console console;
  console.OpenPopup();  // the first opening builds menu 207
  for (auto _ : state)
    console.OpenPopup();
  state.counters["items"] = console.Items();
  state.counters["machines"] = kMachines;
  state.counters["selected"] = kSelected;
}

void BM_BuildContextMenuFromTheRows(benchmark::State& state) {
  Console console;
  for (auto _ : state) {
    // A changed table makes the next use build the menu again.
    CommandRow again = *console.Host().Table().Find(32801);
    console.Host().Table().Add(std::move(again));
    benchmark::DoNotOptimize(console.Doc()->GetContextMenu());
  }
}

BENCHMARK(BM_OpenMachinePopupOnASelectionOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildContextMenuFromTheRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, "menu");
}
