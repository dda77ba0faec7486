#pragma once
// The password digest that the console and the server share: MD5's rounds over
// the password's first 14 bytes, started from the installation's own four
// chaining words instead of MD5's standard ones. Only the first 7 digest bytes are
// used. The words are a setting of the installation (key DIGESTINIT of section
// SERVER in RookManager.ini, four hexadecimal words); without the key they are
// MD5's standard initial words, which the simulator uses by default too.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct DigestInitWords {
  std::uint32_t a, b, c, d;
  bool operator==(const DigestInitWords&) const = default;
};
inline constexpr DigestInitWords kMd5StandardInitWords{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// The ini key of the setting and its default text.
inline constexpr const char* kDigestInitSection = "SERVER";
inline constexpr const char* kDigestInitKey = "DIGESTINIT";
inline constexpr const char* kDigestInitDefault = "67452301,EFCDAB89,98BADCFE,10325476";

// "67452301,EFCDAB89,98BADCFE,10325476": four hexadecimal words (an optional 0x
// each) separated by commas or blanks. FALSE for anything else; *out untouched.
BOOL ParseDigestInitWords(const std::string& text, DigestInitWords* out);
std::string FormatDigestInitWords(const DigestInitWords& words);

// The words HashPassword and MakeDigitPassword use (process-wide; the console
// sets them from its ini file at start-up and before each logon).
void SetDigestInitWords(const DigestInitWords& words);
DigestInitWords GetDigestInitWords();

// The 16-byte digest of a byte string under the given chaining words.
void ComputeDigest(const void* data, std::size_t length, const DigestInitWords& words, std::uint8_t out[16]);

// In place: the text (UTF-8; digested as its GBK bytes, of which the first 14)
// becomes the 14 lowercase hexadecimal digits of the digest's first 7 bytes and a
// NUL. The buffer holds at least 15 bytes.
void HashPassword(char* text);
// In place: the text's first 8 GBK bytes are digested and the text becomes 8
// decimal digits, digit i being ((i + 1) x digest byte i) mod 10, and a NUL. The
// buffer holds at least 9 bytes.
void MakeDigitPassword(char* text);
// The same on strings, with explicit words (for the tests and the tools).
std::string HashPasswordText(const std::string& password, const DigestInitWords& words);
std::string MakeDigitPasswordText(const std::string& text, const DigestInitWords& words);
