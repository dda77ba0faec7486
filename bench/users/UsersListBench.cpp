// A class of 2,000 users shown in the list view (layout 3, 14 columns): the
// manager's rows built from its cache and written into the view's own model,
// laid out and painted once. Offscreen.
#include "console/framework/RookManListView.h"
#include "console/users/RookUser.h"
#include "console/users/UsersBindings.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/win/Files.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kUsers = 2000;
constexpr int kClass = 15;

class BenchListView : public CRookManListView {
 public:
  using CRookManListView::OnInitialUpdate;
};

void BM_ShowClassOf2000(benchmark::State& state) {
  std::vector<BYTE> data(kUsers * sizeof(USERACCOUNT));
  for (int i = 0; i < kUsers; ++i) {
    USERACCOUNT u;
    std::memset(&u, 0, sizeof u);
    u.id = i + 1;
    u.identity = 0x100;
    u.category = 0x10000;
    u.status = 0x10000;
    u.balance = i * 13;
    u.machineTime = i;
    u.classId = kClass;
    std::snprintf(u.logonName, sizeof u.logonName, "s%07d", i);
    std::snprintf(u.cardNo, sizeof u.cardNo, "C%07d", i);
    std::memcpy(data.data() + static_cast<std::size_t>(i) * sizeof u, &u, sizeof u);
  }
  CRookUser user(nullptr);
  user.SetExchange([&data](DWORD, const void*, DWORD, DWORD) {
    UserReply r;
    r.ok = TRUE;
    r.status = kUsers;
    r.data = data;
    return r;
  });
  user.LoadClassUsers(kClass);

  CWnd top;
  top.Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, 0);
  auto* view = new BenchListView;
  view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &top, 1, nullptr);
  view->OnInitialUpdate();
  top.ShowWindow(SW_SHOW);
  for (auto _ : state) {
    view->SetLayout(3, 14);
    WriteUserListFill(view, user.UserRows(kClass, "一班"));
    AfxTestProcessEvents();
    view->GetWidget()->grab();
  }
  state.counters["rows"] = view->GetListCtrl().GetItemCount();
  top.DestroyWindow();
  AfxTestProcessEvents();
}
BENCHMARK(BM_ShowClassOf2000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char dir[] = "/tmp/rook-users-bench-XXXXXX";
  if (!mkdtemp(dir))
    return 1;
  SetProgramDirectory(std::string(dir) + "/");
  QApplication app(argc, argv);
  AfxInitGuiThread();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  AfxTermGuiThread();
  std::system((std::string("rm -rf ") + dir).c_str());
  return 0;
}
