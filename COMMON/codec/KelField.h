#pragma once
// One field of a tagged record: a flag word that says whether the field is a
// number or a byte string and whether it holds a value, and the value itself.
// Text fields own a heap buffer; a locked field's value belongs to someone else
// and is never packed, freed or overwritten.

#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

inline constexpr DWORD KELF_VARIABLE = 0x80000000u;  // a byte string (as a rule a text with its zero)
inline constexpr DWORD KELF_PRESENT = 0x40000000u;   // a value is set
inline constexpr DWORD KELF_LOCKED = 0x20000000u;    // the value is never packed, freed or overwritten
inline constexpr DWORD KELF_DEFINED = 0x10000000u;   // the field takes part in measuring and packing
inline constexpr DWORD KELF_LENGTH_MASK = 0x0FFFFFFFu;
inline constexpr DWORD KELF_TOP_MASK = 0xF0000000u;

// Flag words of the initial states.
inline constexpr DWORD KELF_UNSET_NUMBER = KELF_DEFINED;                             // 0x10000000
inline constexpr DWORD KELF_UNSET_TEXT = KELF_VARIABLE | KELF_DEFINED;               // 0x90000000
inline constexpr DWORD KELF_SET_NUMBER = KELF_PRESENT | KELF_DEFINED;                // 0x50000000
inline constexpr DWORD KELF_SET_TEXT = KELF_VARIABLE | KELF_PRESENT | KELF_DEFINED;  // 0xD0000000 + length

struct KelField {
  DWORD flags = 0;
  LONG value = 0;        // number fields
  BYTE* data = nullptr;  // variable fields: the owned buffer, or null

  KelField() = default;
  KelField(const KelField&) = delete;
  KelField& operator=(const KelField&) = delete;

  bool IsVariable() const { return (flags & KELF_VARIABLE) != 0; }
  bool IsPresent() const { return (flags & KELF_PRESENT) != 0; }
  bool IsLocked() const { return (flags & KELF_LOCKED) != 0; }
  bool IsDefined() const { return (flags & KELF_DEFINED) != 0; }
  DWORD Length() const { return flags & KELF_LENGTH_MASK; }

  // Number field, defined and unset.
  void InitNumber();
  // Makes the field an unset variable field, then SetText(text).
  void InitText(const char* text = nullptr);

  // Copies a text with its terminating zero; null leaves the field unset. A text
  // that lies in the field's own buffer is left as it is.
  void SetText(const char* text);
  // Copies count bytes; null bytes, count 0 or a count that does not fit 28 bits
  // leave the field unset.
  void SetBytes(const void* bytes, DWORD count);
  // Variable fields: a deep copy of the other field's bytes; unset when it has none.
  void CopyFrom(const KelField& other);
  // Drops the value and the buffer; keeps the defined, locked and variable bits.
  void Free();
  void SetValue(LONG v);
  void ClearValue();

  // Number value; 0 when unset.
  LONG Value() const { return IsPresent() ? value : 0; }
  // The bytes of a present variable field, else null. Every buffer ends with a
  // zero byte after its Length() bytes, so a text from outside is always ended.
  const char* Text() const { return IsVariable() && IsPresent() ? reinterpret_cast<const char*>(data) : nullptr; }
  // The text, or "" when unset.
  const char* TextOrEmpty() const {
    const char* t = Text();
    return t ? t : "";
  }

  // Texts in records are GBK; these convert at the field.
  void SetTextUtf8(std::string_view utf8);
  std::string TextUtf8() const;
};
