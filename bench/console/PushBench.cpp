// A large school's machine pushes on the console's user-interface thread:
// 5,000 machines in 50 rooms, one room of 100 machines on screen in the real
// main window (the frame, its views and the rooms area), the pushes posted to
// the main window as the transport's receive thread posts them (message 2025
// with heap records) and routed to the rooms manager.
//
// BM_FrameOfPushes: the GUI thread's cost per push. One iteration is one
// frame at 5,000 pushes/s: 80 pushes to the shown room, delivered by the
// event loop, then the frame tick and the repaint.
//
// BM_BurstOf5000: 5,000 pushes within one second from a receive thread while
// the GUI thread runs its event loop. Reported: the time from the last push to
// the paint that shows its state, a ping through the event loop every 5 ms
// (p50/p95/max), the GUI thread's CPU share, the longest queue, and the RSS
// before and after. Nothing about time is asserted. ROOK_BENCH_HEIGHT sets the
// window's height (all 100 rows are on screen from about 2,800).
#include "COMMON/codec/KelRecords.h"
#include "COMMON/net/KelClient.h"
#include "COMMON/net/NetUtil.h"
#include "COMMON/records/NetNotify.h"
#include "bench/support/GuiBenchMain.h"
#include "console/core/MgrBindings.h"
#include "console/framework/MainFrm.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManTreeView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/res/FrameResources.h"
#include "console/rooms/ComputerInfo.h"
#include "console/rooms/Machine.h"
#include "console/rooms/RoomsBindings.h"
#include "platform/afx/Afx.h"
#include "platform/afx/AfxGui.h"
#include "platform/afx/AfxTest.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/support/TestFrameHost.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRooms = 50;
constexpr int kPerRoom = 100;
constexpr int kShownRoom = 1;
constexpr int kPushesPerFrame = 80;  // 5,000/s for 16 ms
constexpr int kBurst = 5000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double RssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The application as far as the rooms need it: logged on, every right, the
// rooms area bound, machine pushes routed to the rooms manager.
class BenchHost : public TestFrameHost {
 public:
  CMachine* machine = nullptr;
  CMgrBindings* bindings = nullptr;
  BOOL RunLogonDialog(const std::string&, const std::string&) override { return TRUE; }
  BOOL LoadAfterLogon() override { return TRUE; }
  BOOL RouteNotification(NETNOTIFY* n) override {
    return NotifyFamily(n->code) == 0x220000 && machine->OnServerNotify(n) ? TRUE : FALSE;
  }
  // A branch server whose own site is a reading-room site: the tree shows
  // the machine management with its rooms.
  DWORD GetAdminSecondWord() override { return 0x100; }
  BOOL CallManager(MgrCall& call) override {
    if (call.op == MgrOp::SiteGetSite && call.Data<KELSTATION>())
      (*call.Data<KELSTATION>())[5].SetValue(2);
    return bindings->Call(call);
  }
  BOOL HasManager(RookManagerId) override { return TRUE; }
};

ROOKMACHINE Machine(int id, int room, int number) {
  ROOKMACHINE m;
  std::memset(&m, 0, sizeof m);
  m.id = id;
  m.number = number;
  m.roomId = room;
  m.flags = 0x2;
  m.ip = 0x7F000001;
  CopyToGbkField(m.name, sizeof m.name, "PC" + std::to_string(room) + "-" + std::to_string(number));
  CopyToGbkField(m.mac, sizeof m.mac, "001122AABBCC");
  return m;
}

class School {
 public:
  School() {
    m_host.machine = &m_machine;
    m_host.bindings = &m_bindings;
    SetFrameHost(&m_host);
    std::vector<WRENPCROOM> rooms(kRooms);
    for (int r = 0; r < kRooms; ++r) {
      std::memset(&rooms[static_cast<size_t>(r)], 0, sizeof(WRENPCROOM));
      rooms[static_cast<size_t>(r)].id = r + 1;
      rooms[static_cast<size_t>(r)].number = 101 + r;
      CopyToGbkField(rooms[static_cast<size_t>(r)].name, sizeof rooms[0].name, "机房" + std::to_string(r + 1));
    }
    for (int r = 0; r < kRooms; ++r)
      for (int i = 0; i < kPerRoom; ++i)
        m_records.push_back(Machine(r * kPerRoom + i + 1, r + 1, i + 1));
    m_machine.StoreRooms(kRooms, reinterpret_cast<const BYTE*>(rooms.data()),
                         static_cast<DWORD>(rooms.size() * sizeof(WRENPCROOM)));
    m_machine.StoreMachines(static_cast<int>(m_records.size()), reinterpret_cast<const BYTE*>(m_records.data()),
                            static_cast<DWORD>(m_records.size() * sizeof(ROOKMACHINE)), -1);
    BindRoomsArea(m_bindings, &m_machine, &m_info, nullptr, nullptr, nullptr, nullptr);

    m_app = std::make_unique<CWinApp>("RookManager");
    m_tmpl = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CRookManagerDoc), RUNTIME_CLASS(CMainFrame),
                                    RUNTIME_CLASS(CRookManTreeView));
    m_app->AddDocTemplate(m_tmpl);
    CCommandLineInfo info;
    m_app->ProcessShellCommand(info);
    frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    // The window keeps its own size (800 x 540) unless a height is asked for:
    // ROOK_BENCH_HEIGHT=2800 shows every row of the room.
    if (const char* h = std::getenv("ROOK_BENCH_HEIGHT"))
      frame->MoveWindow(0, 0, 1000, std::atoi(h));
    AfxTestProcessEvents();
    AfxTestFireTimer(frame, kTimerFirstLogon);
    AfxTestProcessEvents();
    Select("机器管理");
    Select("机房" + std::to_string(kShownRoom));
    list = frame->GetListView();
    view = static_cast<QTreeView*>(list->GetListCtrl().GetWidget());
  }
  ~School() {
    m_app->m_pMainWnd = nullptr;
    frame->DestroyWindow();
    AfxTestProcessEvents();
    m_app.reset();
    SetFrameHost(nullptr);
  }

  // Posts the n-th push: machine n of the shown room (round robin), its user
  // a text of its own, as the transport's receive thread posts it.
  void Post(int n) {
    ROOKMACHINE m = m_records[static_cast<size_t>((kShownRoom - 1) * kPerRoom + n % kPerRoom)];
    CopyToGbkField(m.logonName, sizeof m.logonName, "u" + std::to_string(n));
    auto* link = new NETLINKHEADER{3, 0, 0};
    auto* reply = new NETREPLY{0, 0x22000A, sizeof m, AllocReplyData(sizeof m)};
    std::memcpy(reply->data, &m, sizeof m);
    if (!PostMessage(frame->GetSafeHwnd(), WM_NETNOTIFY, reinterpret_cast<WPARAM>(link),
                     reinterpret_cast<LPARAM>(reply)))
      FreeNetNotify(reinterpret_cast<WPARAM>(link), reinterpret_cast<LPARAM>(reply));
  }

  CMainFrame* frame = nullptr;
  CRookManListView* list = nullptr;
  QTreeView* view = nullptr;

 private:
  void Select(const std::string& text) {
    CTreeCtrl& t = frame->GetTreeView()->GetTreeCtrl();
    std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM h) -> HTREEITEM {
      for (; h; h = t.GetNextSiblingItem(h)) {
        if (t.GetItemText(h) == text)
          return h;
        if (HTREEITEM r = walk(t.GetChildItem(h)))
          return r;
      }
      return nullptr;
    };
    if (HTREEITEM item = walk(t.GetRootItem()))
      t.SelectItem(item);
    AfxTestProcessEvents();
  }

  BenchHost m_host;
  CMachine m_machine{nullptr};
  CComputerInfo m_info{nullptr};
  CMgrBindings m_bindings;
  std::vector<ROOKMACHINE> m_records;
  std::unique_ptr<CWinApp> m_app;
  CSingleDocTemplate* m_tmpl = nullptr;
};

// Made once, ended before the GUI thread ends.
std::unique_ptr<School> g_school;
School& TheSchool() {
  if (!g_school)
    g_school = std::make_unique<School>();
  return *g_school;
}

void RunUntil(const std::function<bool()>& done) {
  while (!done())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_FrameOfPushes(benchmark::State& state) {
  School& s = TheSchool();
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPushesPerFrame; ++i)
      s.Post(n++);
    RunUntil([] { return AfxPendingCount() == 0; });
    AfxFlushFrame();
    QCoreApplication::processEvents();  // the repaint
  }
  state.SetItemsProcessed(state.iterations() * kPushesPerFrame);
  state.counters["us_per_push"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kPushesPerFrame),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Notes the paints of the list and answers the pings.
class Probe : public QObject {
 public:
  static const QEvent::Type kPing = static_cast<QEvent::Type>(QEvent::User + 0x3B1);
  struct Ping : QEvent {
    explicit Ping(Clock::time_point t) : QEvent(kPing), sent(t) {}
    Clock::time_point sent;
  };
  std::vector<double> pings;
  std::function<void()> onPaint;
  bool event(QEvent* e) override {
    if (e->type() == kPing) {
      pings.push_back(Ms(Clock::now() - static_cast<Ping*>(e)->sent));
      return true;
    }
    return QObject::event(e);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && onPaint)
      onPaint();
    return false;
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void BM_BurstOf5000(benchmark::State& state) {
  School& s = TheSchool();
  Probe probe;
  s.view->viewport()->installEventFilter(&probe);
  static int round = 0;
  for (auto _ : state) {
    // The last push goes to the sixth machine, a row on screen.
    const int first = 1000000 * ++round + 6;
    const int last = first + kBurst - 1;
    const std::string lastUser = "u" + std::to_string(last);
    const int lastRow = last % kPerRoom;
    const double rssBefore = RssMb();
    std::atomic<bool> stop{false};
    std::atomic<size_t> longest{0};
    Clock::time_point lastPost{};
    Clock::time_point shown{};
    bool isShown = false;
    probe.pings.clear();
    QEventLoop loop;
    // The last user's name comes only with the last push, so a paint that shows
    // it counts whether or not the receive thread has noted its last post yet.
    probe.onPaint = [&] {
      if (isShown)
        return;
      const QRect cell = s.view->visualRect(s.view->model()->index(lastRow, 3));
      if (s.list->GetListCtrl().GetItemText(lastRow, 3) == lastUser && !AfxHasFrameWork(s.view->model()) &&
          !cell.isEmpty()) {
        isShown = true;
        shown = Clock::now();
        loop.quit();
      }
    };
    const double cpuStart = ThreadCpuMs();
    const Clock::time_point start = Clock::now();
    // The receive thread: 5 pushes a millisecond for one second.
    std::thread receiver([&] {
      Clock::time_point tick = Clock::now();
      for (int n = first; n <= last; n += 5) {
        for (int k = n; k < n + 5 && k <= last; ++k) {
          s.Post(k);
          if (k == last)
            lastPost = Clock::now();
          longest = std::max(longest.load(), AfxPendingCount());
        }
        tick += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(tick);
      }
    });
    // Pings through the event loop every 5 ms until the last state shows.
    std::thread pinger([&] {
      while (!stop.load()) {
        QCoreApplication::postEvent(&probe, new Probe::Ping(Clock::now()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = ThreadCpuMs() - cpuStart;
    const Clock::time_point end = isShown ? shown : Clock::now();
    stop = true;
    receiver.join();
    pinger.join();
    QCoreApplication::processEvents();
    state.counters["last_shown_after_ms"] = isShown ? std::max(0.0, Ms(shown - lastPost)) : -1;
    // Not shown in time: whether the list holds the last state at least.
    state.counters["last_in_list"] = s.list->GetListCtrl().GetItemText(lastRow, 3) == lastUser ? 1 : 0;
    state.counters["ping_p50_ms"] = Percentile(probe.pings, 0.50);
    state.counters["ping_p95_ms"] = Percentile(probe.pings, 0.95);
    state.counters["ping_max_ms"] = Percentile(probe.pings, 1.0);
    state.counters["gui_cpu_pct"] = 100.0 * cpu / Ms(end - start);
    state.counters["longest_queue"] = static_cast<double>(longest.load());
    state.counters["rss_before_mb"] = rssBefore;
    state.counters["rss_after_mb"] = RssMb();
  }
  s.view->viewport()->removeEventFilter(&probe);
}

BENCHMARK(BM_FrameOfPushes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstOf5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, "push", {}, [] { g_school.reset(); });
}
