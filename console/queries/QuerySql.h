#pragma once
// Building the SQL texts of the condition dialogs: names go in as string
// literals with every apostrophe doubled, and a text travels with its zero in
// a 1024-byte buffer, so a longer one is refused (never cut).

#include <cstddef>
#include <string>

inline constexpr std::size_t kSqlBufferSize = 1024;
inline constexpr char kSqlTooLongText[] = "查询条件太长，请减少查询条件。";

// 'O''Brien' for O'Brien (UTF-8 in, UTF-8 out).
std::string SqlQuote(const std::string& text);
// Whether the text in code page 936 with its zero fits the buffer.
bool SqlFits(const std::string& utf8);
