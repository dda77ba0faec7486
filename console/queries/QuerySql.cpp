#include "console/queries/QuerySql.h"

#include "platform/win/CodePage.h"

std::string SqlQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'')
      out += '\'';
  }
  out += '\'';
  return out;
}

bool SqlFits(const std::string& utf8) {
  return GbkLength(utf8) + 1 <= kSqlBufferSize;
}
