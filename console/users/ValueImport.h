#pragma once
// The value imports: one value a line for an existing user named by student
// number or card number: 0 machine time (minutes), 1 subsidy (yuan, at most
// two decimals), 2 a new password, 3 personal machine time (minutes, kind
// number, validity in days).
//
// Lines with an empty or over-long key, an empty password, or a value that is
// not a number of its kind are refused with their numbers and reasons; a zero
// value is nothing to do. Negative machine time goes out as a subtraction, so
// the deposit statistics count it as one. Error lines never hold a password.

#include "console/users/AccountImport.h"
#include "console/users/ImportFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct ValueImportRow {
  int line = 0;
  std::string key, name, value;
  std::int32_t amount = 0;  // minutes or fen (modes 0, 1, 3)
  std::int32_t kindNumber = 0;
  std::int32_t days = 0;
};

struct ValueImportFile {
  std::vector<ValueImportRow> rows;
  std::vector<ImportRefusal> refusals;
};

// The mode's caption, kind word and value heading.
struct ValueImportMode {
  const char* caption;
  const char* word;
  const char* heading;
};
const ValueImportMode& ValueImportModeOf(int mode);

ValueImportFile ParseValueImport(const ImportText& text, int mode);

struct ValueImportResult {
  std::string errors;
  int applied = 0;
};

ValueImportResult RunValueImport(CRookUser& user, const ValueImportFile& file, int mode, bool byCard,
                                 const ImportProgress& progress);
