/*
 * Quotes cells for CSV and writes finished UTF-8 text to disk as GBK, reporting success as TRUE or
 * FALSE.
 */
#include "console/core/CsvText.h"

#include "platform/win/CodePage.h"

#include <cstdio>

std::string CsvQuoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos)
    return text;
  return CsvQuoted(text);
}

BOOL WriteGbkTextFile(const std::string& path, const std::string& utf8) {
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  if (!f)
    return FALSE;
  const std::string bytes = Utf8ToGbk(utf8);
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close runs even after a short write, and its result counts because buffered bytes may only
  // fail when flushed here.
  const bool closed = std::fclose(f) == 0;
  return ok && closed ? TRUE : FALSE;
}
