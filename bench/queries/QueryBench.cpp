// The query road at its sizes: a reply of 100,000 48-byte rows checked,
// parsed and drawn into a list (target 100 ms), and a 10,000-row result
// printed to PDF (target 10 ms a page, reported as the "per_page" counter).
#include "console/print/ListPrinter.h"
#include "console/print/QtPrintDevice.h"
#include "console/queries/QueryManager.h"
#include "console/queries/QueryRows.h"
#include "platform/win/CodePage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A list that keeps its cells as the list model does: rows of texts.
class ListUi : public IQueryUi {
 public:
  BOOL HasList() override { return TRUE; }
  void BeginFill() override { rows.clear(); }
  void SetCell(int row, int column, const std::string& text) override {
    if (row >= static_cast<int>(rows.size()))
      rows.resize(row + 1);
    auto& r = rows[row];
    if (column >= static_cast<int>(r.size()))
      r.resize(column + 1);
    r[column] = text;
  }
  std::vector<std::vector<std::string>> rows;
};

std::vector<BYTE> SumReply(int count) {
  std::vector<BYTE> out(static_cast<std::size_t>(count) * sizeof(USEDSUMROW));
  for (int i = 0; i < count; ++i) {
    USEDSUMROW r{};
    CopyToGbkField(r.name, "用户" + std::to_string(i));
    r.usedTime = i % 600, r.usedJS = i % 60, r.fee = i % 1000, r.usedSubsidy = i % 7;
    std::memcpy(out.data() + i * sizeof r, &r, sizeof r);
  }
  return out;
}

void BM_ReplyToList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<BYTE> reply = SumReply(count);
  ListUi ui;
  CQueryManager mgr(nullptr);
  mgr.SetUi(&ui);
  mgr.SetSender([&](DWORD, const void*, DWORD, CQueryRunner::Reply* r) {
    r->status = count;
    r->data = reply;
    return TRUE;
  });
  for (auto _ : state) {
    mgr.QueryUsageSums(3, "SELECT 1");
    benchmark::DoNotOptimize(ui.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReplyToList)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  char dir[] = "/tmp/rook-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string pdf = std::string(dir) + "/print.pdf";
  setenv("ROOK_PRINT_PDF", pdf.c_str(), 1);
  InstallQtPrintDevices();
  QUERYCOND cond{};
  CopyToGbkField(cond.title, "上机记录--所有班级合计");
  int pages = 0;
  for (auto _ : state) {
    CListPrinter p;
    if (!p.BeginPrint(5, rows, &cond)) {
      state.SkipWithError("the printer did not start");
      break;
    }
    for (int r = 0; r < rows; ++r) {
      p.SetCell(r, 0, std::to_string(r + 1), kCellRight);
      p.SetCell(r, 1, "计算机2301", kCellLeft);
      p.SetCell(r, 2, "3:35", kCellRight);
      p.SetCell(r, 3, "0:30", kCellRight);
      p.SetCell(r, 4, "3.08", kCellRight);
      p.SetCell(r, 5, "0.70", kCellRight);
    }
    p.EndPrint();
    pages += p.PagesPrinted();
  }
  // The time of a page (shown in its unit, e.g. "3.1ms").
  state.counters["per_page"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  unsetenv("ROOK_PRINT_PDF");
  std::remove(pdf.c_str());
  rmdir(dir);
}
BENCHMARK(BM_PrintToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
