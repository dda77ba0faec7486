// Outside bytes as an account import file: every line is a row or a refusal
// with its number, and no row breaks a limit its checks stand for.
#include "console/users/AccountImport.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ImportText text = ReadImportBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const AccountImportFile file = ParseAccountImport(text, 10000, 0);
  if (file.rows.size() + file.refusals.size() != text.lines.size())
    std::abort();
  for (const AccountImportRow& r : file.rows) {
    if (r.fields[2].empty() || GbkLength(r.fields[0]) > 63 || GbkLength(r.fields[2]) > 31 || r.balance < 0 ||
        r.balance > 10000 || r.minutes < 0)
      std::abort();
  }
  return 0;
}
