// Outside bytes into the reservation import's reader: any text, GBK or not.
// A read either refuses (with its message and no lines) or gives lines whose
// fields fit their records and whose dates lie in the term.
#include "console/reservations/PreDates.h"
#include "console/reservations/ReservationImport.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

PREIMPORTTERM Term() {
  PREIMPORTTERM t;
  for (int w = 0; w < 20; ++w)
    t.weeks.push_back({PreDates::AddDays(20240902, 7 * w), PreDates::AddDays(20240902, 7 * w + 6)});
  t.lastDay = t.weeks.back().lastDay;
  t.periods = 8;
  t.today = 20240910;
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const PREIMPORTTERM term = Term();
  const PREIMPORTREAD read = PreImport::Read(std::string_view(reinterpret_cast<const char*>(data), size), term);
  if (!read.error.empty() && !read.lines.empty())
    std::abort();
  for (const PREIMPORTLINE& line : read.lines) {
    if (GbkLength(line.fields[0]) > PreImport::kGroupBytes || GbkLength(line.fields[10]) > PreImport::kTeacherBytes)
      std::abort();
    if (line.firstPeriod > line.lastPeriod || line.lastPeriod >= term.periods)
      std::abort();
    for (int date : PreImport::Dates(line, term.weeks))
      if (date < term.today || date > term.lastDay)
        std::abort();
  }
  return 0;
}
