// Speed of the transport's byte work against common references, measured in one
// run: AES-128 ECB against OpenSSL's EVP AES-128-ECB, LZHUF against zlib (deflate
// level 6 and inflate) on 1 MiB of mixed text, and CBuffer against std::vector
// appending 64 MiB in 2 KiB writes and draining it. The summary prints each figure
// and its ratio to the reference.

#include "COMMON/net/Buffer.h"
#include "COMMON/net/Compresser.h"
#include "COMMON/net/Encrypter.h"
#include "COMMON/net/Rijndael.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kAesBytes = 1 << 20;
constexpr std::size_t kTextBytes = 1 << 20;
constexpr std::size_t kStreamBytes = 64u << 20;
constexpr std::size_t kChunk = 2048;

const BYTE kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

std::vector<BYTE> Pattern(std::size_t n) {
  std::vector<BYTE> v(n);
  std::uint32_t x = 2463534242u;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<BYTE>(x);
  }
  return v;
}

// Text as the programs send it: words of a few hundred kinds with a skewed
// frequency, numbers, dates, addresses, SQL keywords and GBK names, in lines.
const std::vector<BYTE>& MixedText() {
  static const std::vector<BYTE> text = [] {
    std::uint32_t x = 88172645u;
    auto next = [&x] {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      return x;
    };
    static const char* const syllables[] = {"ro",  "om", "ma",  "chi", "ne", "us", "er",  "ca",  "rd",  "ba",  "la",
                                            "nce", "re", "ser", "va",  "ti", "on", "cl",  "ass", "te",  "ach", "co",
                                            "ur",  "se", "st",  "at",  "e",  "ip", "log", "in",  "out", "tim"};
    static const char* const sql[] = {"SELECT ",     "FROM ",    "WHERE ", "AND ", "OR ", "ORDER BY ", "tblUser ",
                                      "tblMachine ", "tblRoom ", "= ",     "> ",   "< ",  "LIKE "};
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 600; ++i) {
      std::string w;
      const int parts = 1 + static_cast<int>(next() % 4);
      for (int k = 0; k < parts; ++k)
        w += syllables[next() % (sizeof syllables / sizeof syllables[0])];
      vocabulary.push_back(w);
    }
    std::vector<BYTE> t;
    auto put = [&t](const std::string& s) { t.insert(t.end(), s.begin(), s.end()); };
    while (t.size() < kTextBytes) {
      const std::uint32_t kind = next() % 20;
      char tmp[64];
      if (kind < 12) {
        // Skewed choice: small indices are far more frequent.
        const std::uint32_t a = next() % 600;
        const std::uint32_t b = next() % 600;
        put(vocabulary[a < b ? a : b] + " ");
      } else if (kind < 14) {
        std::snprintf(tmp, sizeof tmp, "%u ", next() % 100000);
        put(tmp);
      } else if (kind == 14) {
        std::snprintf(tmp, sizeof tmp, "%04u-%02u-%02u %02u:%02u ", 2020 + next() % 6, 1 + next() % 12, 1 + next() % 28,
                      next() % 24, next() % 60);
        put(tmp);
      } else if (kind == 15) {
        std::snprintf(tmp, sizeof tmp, "127.0.%u.%u ", next() % 8, next() % 255);
        put(tmp);
      } else if (kind == 16) {
        put(sql[next() % (sizeof sql / sizeof sql[0])]);
      } else if (kind == 17) {
        // Two or three GBK characters from the common range.
        const int chars = 2 + static_cast<int>(next() % 2);
        for (int k = 0; k < chars; ++k) {
          t.push_back(static_cast<BYTE>(0xB0 + next() % 8));
          t.push_back(static_cast<BYTE>(0xA1 + next() % 20));
        }
        t.push_back(' ');
      } else if (kind == 18) {
        put(", ");
      } else {
        put(".\r\n");
      }
    }
    t.resize(kTextBytes);
    return t;
  }();
  return text;
}

// ---- AES-128 ECB ----

void BM_AesEcb_Rook(benchmark::State& state) {
  const auto plain = Pattern(kAesBytes);
  std::vector<BYTE> out(kAesBytes + 16);
  CEncrypter encrypter;
  for (auto _ : state) {
    DWORD n = static_cast<DWORD>(out.size());
    encrypter.Process(kKey, 128, plain.data(), kAesBytes, out.data(), &n, AES_METHOD | AES_ENCRYPT);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAesBytes));
}

void BM_AesEcb_RookTables(benchmark::State& state) {
  const bool saved = rijndael::AllowHardware(false);
  BM_AesEcb_Rook(state);
  rijndael::AllowHardware(saved);
}

void BM_AesEcb_OpenSSL(benchmark::State& state) {
  const auto plain = Pattern(kAesBytes);
  std::vector<BYTE> out(kAesBytes + 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    int n = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kKey, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(kAesBytes));
    benchmark::DoNotOptimize(out.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAesBytes));
}

// ---- LZHUF against zlib on 1 MiB of mixed text ----
// A coded block is shorter than 64 KiB, so LZHUF works through the text block by block.

struct LzhufBlocks {
  std::vector<std::vector<BYTE>> coded;
  std::size_t total = 0;
};

const LzhufBlocks& CodedText() {
  static const LzhufBlocks blocks = [] {
    LzhufBlocks b;
    const auto& text = MixedText();
    for (std::size_t at = 0; at < text.size(); at += LZH_MAX_BLOCK) {
      const DWORD n = static_cast<DWORD>(std::min<std::size_t>(LZH_MAX_BLOCK, text.size() - at));
      std::vector<BYTE> out(n);
      DWORD length = n;
      CCompresser compresser;
      compresser.Process(text.data() + at, n, out.data(), &length, LZH_METHOD | LZH_COMPRESS);
      out.resize(length);
      b.total += length;
      b.coded.push_back(std::move(out));
    }
    return b;
  }();
  return blocks;
}

void BM_Lzhuf_Compress(benchmark::State& state) {
  const auto& text = MixedText();
  std::vector<BYTE> out(LZH_MAX_BLOCK);
  CCompresser compresser;
  std::size_t packed = 0;
  for (auto _ : state) {
    packed = 0;
    for (std::size_t at = 0; at < text.size(); at += LZH_MAX_BLOCK) {
      const DWORD n = static_cast<DWORD>(std::min<std::size_t>(LZH_MAX_BLOCK, text.size() - at));
      DWORD length = n;
      compresser.Process(text.data() + at, n, out.data(), &length, LZH_METHOD | LZH_COMPRESS);
      packed += length;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Lzhuf_Expand(benchmark::State& state) {
  const auto& blocks = CodedText();
  std::vector<BYTE> out(LZH_MAX_BLOCK);
  CCompresser compresser;
  for (auto _ : state) {
    for (const auto& block : blocks.coded) {
      DWORD length = LZH_MAX_BLOCK;
      compresser.Process(block.data(), static_cast<DWORD>(block.size()), out.data(), &length, LZH_METHOD | LZH_EXPAND);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MixedText().size()));
}

void BM_Zlib_Deflate6(benchmark::State& state) {
  const auto& text = MixedText();
  std::vector<BYTE> out(compressBound(text.size()));
  uLongf length = 0;
  for (auto _ : state) {
    length = out.size();
    compress2(out.data(), &length, text.data(), text.size(), 6);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["ratio"] = static_cast<double>(length) / static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Zlib_Inflate(benchmark::State& state) {
  const auto& text = MixedText();
  std::vector<BYTE> packed(compressBound(text.size()));
  uLongf packedLength = packed.size();
  compress2(packed.data(), &packedLength, text.data(), text.size(), 6);
  std::vector<BYTE> out(text.size());
  for (auto _ : state) {
    uLongf length = out.size();
    uncompress(out.data(), &length, packed.data(), packedLength);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// ---- CBuffer against std::vector: 64 MiB in 2 KiB writes, then drained ----

void BM_CBuffer_AppendDrain(benchmark::State& state) {
  const auto chunk = Pattern(kChunk);
  std::vector<BYTE> sink(kChunk);
  for (auto _ : state) {
    CBuffer buffer;
    for (std::size_t n = 0; n < kStreamBytes; n += kChunk)
      buffer.Write(chunk.data(), kChunk);
    while (buffer.Read(sink.data(), kChunk)) {
    }
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kStreamBytes));
}

void BM_Vector_AppendDrain(benchmark::State& state) {
  const auto chunk = Pattern(kChunk);
  std::vector<BYTE> sink(kChunk);
  for (auto _ : state) {
    std::vector<BYTE> buffer;
    for (std::size_t n = 0; n < kStreamBytes; n += kChunk)
      buffer.insert(buffer.end(), chunk.begin(), chunk.end());
    for (std::size_t at = 0; at < buffer.size(); at += kChunk)
      std::memcpy(sink.data(), buffer.data() + at, kChunk);
    buffer.clear();
    buffer.shrink_to_fit();
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kStreamBytes));
}

BENCHMARK(BM_AesEcb_Rook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AesEcb_RookTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AesEcb_OpenSSL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lzhuf_Compress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib_Deflate6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lzhuf_Expand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib_Inflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CBuffer_AppendDrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vector_AppendDrain)->Unit(benchmark::kMillisecond);

// Keeps each run's throughput and time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred)
        continue;
      // With --benchmark_repetitions the medians stand for the figures.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median)
        continue;
      const std::string name = run.run_name.function_name;
      if (!median && m_fromMedian.count(name))
        continue;
      if (median)
        m_fromMedian.insert(name);
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end())
        m_mbps[name] = it->second.value / 1e6;
      m_ms[name] = run.GetAdjustedRealTime() * ToMs(run.time_unit);
    }
  }
  void Summary() const {
    std::printf("\nSummary (this run; medians when repeated; throughput in MB/s, 1 MB = 10^6 bytes)\n");
    Ratio("AES-128 ECB", "BM_AesEcb_Rook", "BM_AesEcb_OpenSSL", 0.5, true);
    Ratio("AES-128 ECB, tables only (no target)", "BM_AesEcb_RookTables", "BM_AesEcb_OpenSSL", 0.0, true);
    Ratio("LZHUF compress vs deflate 6", "BM_Lzhuf_Compress", "BM_Zlib_Deflate6", 0.5, true);
    Ratio("LZHUF expand vs inflate", "BM_Lzhuf_Expand", "BM_Zlib_Inflate", 0.3, true);
    Ratio("CBuffer 64 MiB append+drain vs vector (time)", "BM_CBuffer_AppendDrain", "BM_Vector_AppendDrain", 2.0,
          false);
  }

 private:
  static double ToMs(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-6;
      case benchmark::kMicrosecond:
        return 1e-3;
      case benchmark::kMillisecond:
        return 1.0;
      case benchmark::kSecond:
        return 1e3;
    }
    return 1.0;
  }
  // Throughput ratios must reach the target; time ratios must stay at or below it.
  void Ratio(const char* label, const std::string& ours, const std::string& theirs, double target,
             bool throughput) const {
    if (throughput) {
      if (!m_mbps.count(ours) || !m_mbps.count(theirs))
        return;
      const double a = m_mbps.at(ours);
      const double b = m_mbps.at(theirs);
      const double ratio = a / b;
      std::printf("  %-48s %10.1f MB/s vs %10.1f MB/s  ratio %.3fx", label, a, b, ratio);
      if (target > 0)
        std::printf("  target >= %.1fx: %s", target, ratio >= target ? "met" : "NOT met");
      std::printf("\n");
    } else {
      if (!m_ms.count(ours) || !m_ms.count(theirs))
        return;
      const double a = m_ms.at(ours);
      const double b = m_ms.at(theirs);
      const double ratio = a / b;
      std::printf("  %-48s %10.2f ms   vs %10.2f ms    ratio %.3fx  target <= %.1fx: %s\n", label, a, b, ratio, target,
                  ratio <= target ? "met" : "NOT met");
    }
  }
  std::map<std::string, double> m_mbps;
  std::map<std::string, double> m_ms;
  std::set<std::string> m_fromMedian;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
