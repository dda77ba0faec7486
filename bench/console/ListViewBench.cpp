// The list view with many rows: filling 100,000 rows of the machines layout (13
// columns) and sorting them by a column, through the view's own model as the
// managers fill it, against one widget item per row (QTreeWidget) doing the
// same. Offscreen; each fill ends with the view laid out and painted once.
#include "bench/support/GuiBenchMain.h"
#include "console/framework/ListSort.h"
#include "console/framework/RookManListView.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/win/Files.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 13;

// The texts of one machine row, as the rooms manager writes them.
struct Rows {
  std::vector<std::vector<std::string>> cells;
  Rows() {
    cells.resize(kRows);
    unsigned seed = 12345;
    for (int r = 0; r < kRows; ++r) {
      seed = seed * 1103515245u + 12345u;
      const unsigned v = (seed >> 8) % 100000;
      auto& row = cells[static_cast<size_t>(r)];
      row = {"机器" + std::to_string(v),
             std::to_string(v % 500),
             v % 3 ? "运行" : "关机",
             "user" + std::to_string(v % 997),
             "张三" + std::to_string(v % 31),
             v % 2 ? "成年人" : "未成年人",
             v % 2 ? "男" : "女",
             std::to_string(18 + v % 40),
             "08:" + std::to_string(10 + v % 50),
             "否",
             "正常",
             "00-1A-2B-3C-4D-" + std::to_string(10 + v % 90),
             "127.0." + std::to_string(v % 256) + "." + std::to_string(v % 254 + 1)};
    }
  }
};

const Rows& Data() {
  static const Rows rows;
  return rows;
}

class BenchListView : public CRookManListView {
 public:
  using CRookManListView::OnInitialUpdate;
};

// A top-level window holding one list view, as the main window's right pane.
class Host {
 public:
  Host() {
    m_top.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, 0);
    m_view = new BenchListView;
    m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &m_top, 1, nullptr);
    m_view->OnInitialUpdate();
    m_top.ShowWindow(SW_SHOW);
  }
  ~Host() {
    m_top.DestroyWindow();
    AfxTestProcessEvents();
  }
  CRookManListView* view() { return m_view; }

 private:
  CWnd m_top;
  BenchListView* m_view;
};

void FillModel(CRookManListView* view) {
  view->SetLayout(5, kColumns);
  const auto& cells = Data().cells;
  for (int r = 0; r < kRows; ++r) {
    const auto& row = cells[static_cast<size_t>(r)];
    const int at = view->SetCellText(r, 0, row[0], 2);
    for (int c = 1; c < kColumns; ++c)
      view->SetCellString(at, c, row[static_cast<size_t>(c)]);
    view->GetListCtrl().SetItemData(at, static_cast<DWORD_PTR>(r));
  }
  // The view learns of the rows, lays them out and paints once.
  AfxTestProcessEvents();
  view->GetWidget()->grab();
}

void FillWidgets(QTreeWidget* tree) {
  tree->clear();
  const auto& cells = Data().cells;
  for (int r = 0; r < kRows; ++r) {
    auto* item = new QTreeWidgetItem(tree);
    const auto& row = cells[static_cast<size_t>(r)];
    for (int c = 0; c < kColumns; ++c)
      item->setText(c, QString::fromStdString(row[static_cast<size_t>(c)]));
  }
  QCoreApplication::processEvents();
  tree->grab();
}

QTreeWidget* NewTree() {
  auto* tree = new QTreeWidget;
  tree->setColumnCount(kColumns);
  tree->setRootIsDecorated(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->resize(900, 600);
  tree->show();
  return tree;
}

void BM_FillModel(benchmark::State& state) {
  Host host;
  for (auto _ : state)
    FillModel(host.view());
  state.counters["rows"] = kRows;
}

void BM_SortModelText(benchmark::State& state) {
  Host host;
  FillModel(host.view());
  BOOL ascending = TRUE;
  for (auto _ : state) {
    CListSort sorter(&host.view()->GetListCtrl(), 0, FALSE);
    sorter.Sort(ascending);
    ascending = !ascending;
  }
}

void BM_SortModelNumeric(benchmark::State& state) {
  Host host;
  FillModel(host.view());
  BOOL ascending = TRUE;
  for (auto _ : state) {
    CListSort sorter(&host.view()->GetListCtrl(), 1, TRUE);
    sorter.Sort(ascending);
    ascending = !ascending;
  }
}

void BM_FillWidgetItems(benchmark::State& state) {
  std::unique_ptr<QTreeWidget> tree(NewTree());
  for (auto _ : state)
    FillWidgets(tree.get());
}

void BM_SortWidgetItems(benchmark::State& state) {
  std::unique_ptr<QTreeWidget> tree(NewTree());
  FillWidgets(tree.get());
  bool ascending = true;
  for (auto _ : state) {
    tree->sortItems(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    ascending = !ascending;
  }
}

BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortModelText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortModelNumeric)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillWidgetItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortWidgetItems)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, "list");
}
