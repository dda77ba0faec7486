// The user-account manager with 50,000 users: one list reply of 33 MB checked,
// cached and indexed; look-ups by logon name, card number and ID number in the
// cache; and the resident memory the cache takes against the raw record bytes
// (counter mem_per_raw: the heap bytes in use, mmapped blocks included, that
// the loaded cache adds, from mallinfo2, over 50,000 x 664 bytes).
#include "console/core/FrameHost.h"
#include "console/users/AccountImport.h"
#include "console/users/RookUser.h"
#include "platform/win/CodePage.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUsers = 50000;
constexpr int kClass = 7;

std::vector<BYTE> Reply(int n) {
  std::vector<BYTE> data(static_cast<std::size_t>(n) * sizeof(USERACCOUNT));
  for (int i = 0; i < n; ++i) {
    USERACCOUNT u;
    std::memset(&u, 0, sizeof u);
    u.id = i + 1;
    u.identity = 0x100;
    u.status = 0x10000;
    u.balance = i * 7;
    u.classId = kClass;
    std::snprintf(u.logonName, sizeof u.logonName, "s%07d", i);
    std::snprintf(u.cardNo, sizeof u.cardNo, "C%07d", i);
    std::snprintf(u.idNumber, sizeof u.idNumber, "11010120000101%04d", i);
    std::snprintf(u.trueName, sizeof u.trueName, "学生%d", i);
    std::memcpy(data.data() + static_cast<std::size_t>(i) * sizeof u, &u, sizeof u);
  }
  return data;
}

UserExchange ExchangeOf(const std::vector<BYTE>* data) {
  return [data](DWORD, const void*, DWORD, DWORD) {
    UserReply r;
    r.ok = TRUE;
    r.status = static_cast<DWORD>(data->size() / sizeof(USERACCOUNT));
    r.data = *data;
    return r;
  };
}

double HeapBytesInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_LoadClassOf50000(benchmark::State& state) {
  const std::vector<BYTE> data = Reply(kUsers);
  CRookUser user(nullptr);
  user.SetExchange(ExchangeOf(&data));
  for (auto _ : state) {
    const int ok = user.LoadClassUsers(kClass);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["users"] = static_cast<double>(user.CachedUserCount());
}
BENCHMARK(BM_LoadClassOf50000)->Unit(benchmark::kMillisecond);

// Only the cache's own growth counts: the reply is built and copied before the
// first reading, and released before the second.
void BM_MemoryOf50000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto data = std::make_unique<std::vector<BYTE>>(Reply(kUsers));
    auto user = std::make_unique<CRookUser>(nullptr);
    const std::vector<BYTE>* view = data.get();
    user->SetExchange([view](DWORD, const void*, DWORD, DWORD) {
      UserReply r;
      r.ok = TRUE;
      r.status = static_cast<DWORD>(view->size() / sizeof(USERACCOUNT));
      r.data = *view;
      return r;
    });
    const double before = HeapBytesInUse();
    state.ResumeTiming();
    user->LoadClassUsers(kClass);
    state.PauseTiming();
    const double after = HeapBytesInUse();
    state.counters["mem_per_raw"] = (after - before) / (static_cast<double>(kUsers) * sizeof(USERACCOUNT));
    user.reset();
    data.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MemoryOf50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LookUpIn50000(benchmark::State& state) {
  const std::vector<BYTE> data = Reply(kUsers);
  CRookUser user(nullptr);
  user.SetExchange(ExchangeOf(&data));
  user.LoadClassUsers(kClass);
  std::vector<std::string> keys[3];
  for (int i = 0; i < 1024; ++i) {
    const int n = (i * 7919) % kUsers;
    char buf[40];
    std::snprintf(buf, sizeof buf, "S%07d", n);  // another case than stored
    keys[0].push_back(buf);
    std::snprintf(buf, sizeof buf, "c%07d", n);
    keys[1].push_back(buf);
    std::snprintf(buf, sizeof buf, "11010120000101%04d", n);
    keys[2].push_back(buf);
  }
  const int which = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& key = keys[which][i++ & 1023];
    const USERACCOUNT* u = which == 0   ? user.FindCachedByLogonName(key)
                           : which == 1 ? user.FindCachedByCardNo(key)
                                        : user.FindCachedByIdNumber(key);
    if (!u)
      state.SkipWithError("not found");
    benchmark::DoNotOptimize(u);
  }
}
// 0 logon name, 1 card number, 2 ID number.
BENCHMARK(BM_LookUpIn50000)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// An account file of 10,000 lines (GBK, every field given) read and checked
// into rows, before any request is sent.
void BM_ParseAccountFileOf10000(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "信息学院,计算机%02d班,s%07d,学生%d,C%07d,pw%d,%d,%d,%s\r\n", i % 40, i, i, i, i,
                  i % 10000, i % 600, i % 2 ? "男" : "女");
    text += line;
  }
  const std::string bytes = Utf8ToGbk(text);
  for (auto _ : state) {
    const AccountImportFile file = ParseAccountImport(ReadImportBytes(bytes), 10000, 0);
    if (file.rows.size() != 10000)
      state.SkipWithError("rows refused");
    benchmark::DoNotOptimize(file.rows.data());
  }
}
BENCHMARK(BM_ParseAccountFileOf10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
