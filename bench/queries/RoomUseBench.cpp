// The utilisation chart's series for one day of a reading room of 1,000
// machines: the 0x520004 record read and the points computed, as every change
// of day or room does (target 5 ms; "of_target" is the time over the target).
#include "console/queries/QueryRoomUse.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

std::vector<BYTE> ThousandMachineDay() {
  CKelStruct<STAUTILISATION> rec;
  rec[0].SetValue(1000);
  for (int m = 0; m < kRoomUseMinutes; ++m)
    rec[static_cast<std::size_t>(3 + m)].SetValue((m * 37) % 1001);
  std::vector<BYTE> bytes;
  rec.PackNew(bytes);
  return bytes;
}

void BM_RoomUseSeries(benchmark::State& state) {
  const std::vector<BYTE> packed = ThousandMachineDay();
  const std::vector<LessonPeriodList::Entry> periods = {{"第1节", 7 * 60 + 40, 8 * 60 + 25},
                                                        {"晚自习", 21 * 60, 21 * 60 + 50}};
  const int step = static_cast<int>(state.range(0));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    RoomUseDay day;
    if (!ParseRoomUseDay(packed, &day)) {
      state.SkipWithError("record refused");
      return;
    }
    const RoomUseSeries s = RoomUseSeriesOf(periods, step, day);
    benchmark::DoNotOptimize(s.values.data());
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["of_target"] = each / 0.005;
}
BENCHMARK(BM_RoomUseSeries)->Arg(60)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
