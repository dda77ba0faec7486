#pragma once
// The import files of the user area: comma-separated text, one record a line,
// read as GBK, or as UTF-8 when the bytes are valid UTF-8 (a byte-order mark
// is dropped). Lines end at LF with one CR before it removed; empty lines are
// skipped. A line longer than 510 GBK bytes is one refused line (never read
// in pieces). Fields are split at every comma, without quoting.
//
// Every refused line is kept with its number and reason, and the import goes
// on with the other lines; the refusals open the error list shown afterwards.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kImportLineLimit = 510;

struct ImportLine {
  int number = 0;    // 1-based, counting every line of the file
  std::string text;  // UTF-8
  bool tooLong = false;
};

struct ImportText {
  bool utf8 = false;  // the file was UTF-8 (else GBK)
  std::vector<ImportLine> lines;
};

struct ImportRefusal {
  int line = 0;
  std::string reason;
};

// The records of a file's bytes.
ImportText ReadImportBytes(std::string_view bytes);
// FALSE when the file cannot be read (nothing is changed then).
bool ReadImportFile(const std::string& path, ImportText* out);

// At most `maxFields` fields; the last one holds the rest of the line.
std::vector<std::string> SplitImportFields(const std::string& line, std::size_t maxFields);

// "第%d行: %s\r\n" for each refusal.
std::string RefusalText(const std::vector<ImportRefusal>& refusals);

// One check of a named text field: not empty when required, not "public"
// (without case) when so marked, within its GBK byte limit. The reason is the
// message of the account import (without its final "." when `noStop`).
struct ImportFieldRule {
  const char* emptyText;      // nullptr: may be empty
  const char* tooLongFormat;  // "...【%s】长度超出%d字节，不能导入帐户."
  std::size_t limit;
  bool notPublic;
};
bool CheckImportField(const std::string& value, const ImportFieldRule& rule, bool noStop, std::string* reason);

// A decimal integer, optionally signed; FALSE for anything else or beyond 32 bits.
bool ParseImportInt(const std::string& text, long long* value);

// Eight decimal digits from the system's random source (getrandom).
std::string RandomDigitPassword();
