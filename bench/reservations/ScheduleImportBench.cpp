// The weekly room schedule and the reservation import, below the UI.
// Schedule: one week of 8 periods x 7 days, the first days as lessons held
// (rows of the usage history turned into records) and the rest as pending
// reservations, written into the grid. Target: at most 20 ms.
// Import: a 2,000-line teaching plan read, checked and planned. Target: at
// most 200 ms.
#include "console/reservations/PreDates.h"
#include "console/reservations/PrecontractManager.h"
#include "console/reservations/ReservationImport.h"
#include "console/reservations/WeekSchedule.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kPeriods[8][2] = {{480, 525}, {535, 580}, {600, 645},  {655, 700},
                            {840, 885}, {895, 940}, {960, 1005}, {1015, 1060}};

class BenchContext : public IPrecontractContext {
 public:
  BOOL FindRoomByNumber(int number, PREROOM* out) override {
    if (number < 101 || number > 106)
      return FALSE;
    *out = {number - 100, number, "机房" + std::to_string(number), false};
    return TRUE;
  }
  std::vector<PREWEEK> TermWeeks() override {
    std::vector<PREWEEK> weeks;
    for (int w = 0; w < 20; ++w)
      weeks.push_back({PreDates::AddDays(20240902, 7 * w), PreDates::AddDays(20240902, 7 * w + 6)});
    return weeks;
  }
  std::string ClassName(int id) override { return "计算机" + std::to_string(2300 + id); }
};

void BM_WeekScheduleFill(benchmark::State& state) {
  BenchContext ctx;
  CPrecontractManager mgr(nullptr);
  mgr.SetContext(&ctx);
  CWeekSchedule week(mgr);
  std::vector<CLASSUSEDROW> history;
  for (int d = 0; d < 3; ++d)
    for (int p = 0; p < 8; ++p) {
      CLASSUSEDROW row;
      std::memset(&row, 0, sizeof row);
      row.preDate = PreDates::AddDays(20241014, d);
      row.beginTime = kPeriods[p][0];
      row.endTime = kPeriods[p][1];
      row.kind = 1;
      std::snprintf(row.memo, sizeof row.memo, "%d,1,1", 1 + p);
      std::snprintf(row.pcNo, sizeof row.pcNo, "%d:1-%d", 101 + p % 6, 20 + p);
      history.push_back(row);
    }
  std::vector<PRECONTRACTREC> pending;
  for (int d = 3; d < 7; ++d)
    for (int p = 0; p < 8; ++p) {
      PRECONTRACTREC r;
      std::memset(&r, 0, sizeof r);
      r.id = d * 10 + p;
      r.classId = 1 + p;
      r.date = PreDates::AddDays(20241014, d);
      r.begin = kPeriods[p][0];
      r.end = kPeriods[p][1];
      std::snprintf(r.machines, sizeof r.machines, "%d;%d:1-10", 101 + p % 6, 102 + p % 5);
      pending.push_back(r);
    }
  for (auto _ : state) {
    std::vector<PRECONTRACTREC> records;
    for (const CLASSUSEDROW& row : history) {
      PRECONTRACTREC rec;
      if (CPrecontractManager::RecordFromHistory(row, &rec))
        records.push_back(rec);
    }
    records.insert(records.end(), pending.begin(), pending.end());
    week.SetRecords(std::move(records));
    benchmark::DoNotOptimize(week.CellText(7, 6));
  }
}
BENCHMARK(BM_WeekScheduleFill)->Unit(benchmark::kMillisecond);

class NothingExists : public IPreImportLookup {};

void BM_ImportReadAndPlan(benchmark::State& state) {
  BenchContext ctx;
  PREIMPORTTERM term;
  term.weeks = ctx.TermWeeks();
  term.lastDay = term.weeks.back().lastDay;
  term.periods = 8;
  term.today = 20240902;
  std::string file;
  for (int i = 0; i < 2000; ++i) {
    char line[256];
    std::snprintf(line, sizeof line, "计算机系%d,课程%d,计算机%d;软件%d,%d,%d,8,7,%d,%d,机房%d,教师%d\r\n", i % 10,
                  i % 50, 2300 + i % 40, 2300 + i % 30, 1 + i % 10, 1 + i % 7, i % 4, 4 + i % 4, 101 + i % 6, i % 80);
    file += line;
  }
  NothingExists lookup;
  for (auto _ : state) {
    const PREIMPORTREAD read = PreImport::Read(file, term);
    if (!read.error.empty() || read.lines.size() != 2000)
      state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(PreImport::Plan(read.lines, term.weeks, lookup));
  }
}
BENCHMARK(BM_ImportReadAndPlan)->Unit(benchmark::kMillisecond);

}  // namespace
