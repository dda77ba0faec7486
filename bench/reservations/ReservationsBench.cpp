// The automatic machine assignment over one term: 20 weeks of 5 weekdays with
// 8 lesson periods, 6 rooms of 60 machines and 2,000 reservations already
// made. A new reservation of one period is assigned 20 machines in every room
// for a number of its dates (20 = weekly over the term, 100 = every weekday);
// the cost should grow linearly with the dates. Target: at most 50 ms.
#include "console/reservations/MachineAssign.h"
#include "console/reservations/PreDates.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWeeks = 20;
constexpr int kRooms = 6;
constexpr int kMachines = 60;
const int kPeriods[8][2] = {{480, 525}, {535, 580}, {600, 645},  {655, 700},
                            {840, 885}, {895, 940}, {960, 1005}, {1015, 1060}};

std::vector<int> TermDays() {
  std::vector<int> days;
  for (int w = 0; w < kWeeks; ++w)
    for (int d = 0; d < 5; ++d)
      days.push_back(PreDates::AddDays(20240902, 7 * w + d));
  return days;
}

std::vector<PRECONTRACTREC> Existing(const std::vector<int>& days) {
  std::mt19937 rng(7);
  std::vector<PRECONTRACTREC> out;
  for (int i = 0; i < 2000; ++i) {
    PRECONTRACTREC r;
    std::memset(&r, 0, sizeof r);
    r.id = i + 1;
    r.date = days[rng() % days.size()];
    const int p = static_cast<int>(rng() % 8);
    r.begin = kPeriods[p][0];
    r.end = kPeriods[p][1];
    const int first = 1 + static_cast<int>(rng() % 50);
    std::snprintf(r.machines, sizeof r.machines, "%d:%d-%d", 101 + static_cast<int>(rng() % kRooms), first,
                  first + static_cast<int>(rng() % 10));
    out.push_back(r);
  }
  return out;
}

void BM_AssignTermPeriod(benchmark::State& state) {
  const std::vector<int> days = TermDays();
  const std::vector<PRECONTRACTREC> existing = Existing(days);
  ASSIGNWINDOW window;
  const int dates = static_cast<int>(state.range(0));
  // Every weekday's Monday first, so 20 dates are the weekly repetition.
  for (int i = 0; i < dates; ++i)
    window.dates.push_back(days[static_cast<std::size_t>((i % kWeeks) * 5 + i / kWeeks)]);
  window.begin = kPeriods[2][0];
  window.end = kPeriods[2][1];
  for (auto _ : state) {
    std::vector<ASSIGNROOM> rooms(kRooms);
    for (int k = 0; k < kRooms; ++k) {
      rooms[static_cast<std::size_t>(k)].number = 101 + k;
      for (int m = 1; m <= kMachines; ++m)
        rooms[static_cast<std::size_t>(k)].present.set(static_cast<std::size_t>(m));
      rooms[static_cast<std::size_t>(k)].total = kMachines;
    }
    MarkReservedMachines(rooms, existing, window);
    for (ASSIGNROOM& r : rooms)
      AssignRoom(r, 5, false);
    benchmark::DoNotOptimize(AssignedSeries(rooms));
  }
  state.SetComplexityN(dates);
}
BENCHMARK(BM_AssignTermPeriod)
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->Arg(80)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
