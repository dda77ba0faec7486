#pragma once
// CKelChar: a text used as a map key, such as the file path under which the
// icon cache keeps an icon. It keeps the whole text (no fixed length), so two
// long paths that share their beginning never meet in one key.

#include <compare>
#include <string>
#include <utility>

class CKelChar {
 public:
  CKelChar() = default;
  explicit CKelChar(std::string text) : m_text(std::move(text)) {}

  const std::string& GetText() const { return m_text; }
  bool IsEmpty() const { return m_text.empty(); }

  friend bool operator==(const CKelChar&, const CKelChar&) = default;
  friend std::strong_ordering operator<=>(const CKelChar& a, const CKelChar& b) { return a.m_text <=> b.m_text; }

 private:
  std::string m_text;
};
