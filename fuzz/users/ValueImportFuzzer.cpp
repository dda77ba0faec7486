// Outside bytes as a value import file in each of its four modes.
#include "console/users/ValueImport.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ImportText text = ReadImportBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int mode = 0; mode < 4; ++mode) {
    const ValueImportFile file = ParseValueImport(text, mode);
    if (file.rows.size() + file.refusals.size() != text.lines.size())
      std::abort();
    for (const ValueImportRow& r : file.rows)
      if (r.key.empty() || GbkLength(r.key) > 31 || (mode == 2 && r.value.empty()))
        std::abort();
  }
  return 0;
}
