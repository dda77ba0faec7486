#pragma once
// Code page 936 (GBK) at the edges: record fields, record files and the files of
// the original installation hold GBK; everything inside the programs is UTF-8.
// Lengths that the system limits ("at most 15 characters") are GBK byte counts.

#include <cstddef>
#include <string>
#include <string_view>

// A GBK lead byte (0x81-0xFE): it and the byte after it form one character.
constexpr bool IsGbkLeadByte(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}

// Unconvertible input becomes '?'; nothing is dropped silently.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// false (and gbk holds the '?' form) when a character of the text has no GBK form,
// for writers that must not lose characters.
bool TryUtf8ToGbk(std::string_view utf8, std::string& gbk);
bool IsValidUtf8(std::string_view text);
// Longest prefix of a UTF-8 text of at most maxBytes that ends on a character boundary.
std::size_t Utf8CutLength(std::string_view utf8, std::size_t maxBytes);

// Bytes of the text in GBK.
std::size_t GbkLength(std::string_view utf8);
// Longest prefix of a GBK text of at most maxBytes that ends on a character boundary.
std::size_t GbkCutLength(std::string_view gbk, std::size_t maxBytes);
// Cuts a UTF-8 text so that its GBK form fits in maxBytes, never inside a character.
std::string CutToGbkLength(std::string_view utf8, std::size_t maxBytes);

// Copies a UTF-8 text into a fixed GBK record field of `size` bytes: at most
// size - 1 bytes, cut at a character boundary, NUL-terminated, the rest zeroed.
void CopyToGbkField(char* field, std::size_t size, std::string_view utf8);
template <std::size_t N>
void CopyToGbkField(char (&field)[N], std::string_view utf8) {
  CopyToGbkField(field, N, utf8);
}
// Reads a GBK record field up to its first NUL (or its end) as UTF-8.
std::string GbkFieldToUtf8(const char* field, std::size_t size);
template <std::size_t N>
std::string GbkFieldToUtf8(const char (&field)[N]) {
  return GbkFieldToUtf8(field, N);
}

// ASCII case folding that leaves both bytes of a double-byte character alone.
std::string GbkToLowerAscii(std::string_view gbk);
std::string GbkToUpperAscii(std::string_view gbk);
// Case-insensitive comparison as _mbsicmp does it: <0, 0, >0.
int GbkCompareNoCase(std::string_view a, std::string_view b);
