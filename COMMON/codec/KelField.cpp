/*
 * Changes a field's flag word, number and heap buffer together, so that the present bit and the
 * length describe what is stored. The setters do nothing on a locked field or on one of the other
 * kind, so InitNumber or InitText has to fix the kind first. SetTextUtf8 converts to GBK and
 * passes the result to SetText, which stores a private copy.
 */
#include "COMMON/codec/KelField.h"

#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstring>

namespace {

// Keeps the defined, locked and variable bits.
constexpr DWORD kKeepOnFree = KELF_VARIABLE | KELF_LOCKED | KELF_DEFINED;

// A buffer of count bytes and one zero byte after them.
BYTE* CopyBuffer(const void* bytes, DWORD count) {
  BYTE* p = new BYTE[static_cast<std::size_t>(count) + 1];
  std::memcpy(p, bytes, count);
  p[count] = 0;
  return p;
}

}  // namespace

void KelField::InitNumber() {
  flags = KELF_UNSET_NUMBER;
  value = 0;
  data = nullptr;
}

void KelField::InitText(const char* text) {
  if (IsLocked())
    return;
  flags = KELF_UNSET_TEXT;
  value = 0;
  data = nullptr;
  SetText(text);
}

void KelField::SetText(const char* text) {
  if (IsLocked() || !IsVariable())
    return;
  // Free below would delete the buffer before strlen reads it, so a text inside it ends here. The
  // addresses are compared as integers because the order of unrelated pointers is unspecified.
  if (text && data) {
    auto t = reinterpret_cast<std::uintptr_t>(text);
    auto b = reinterpret_cast<std::uintptr_t>(data);
    if (t >= b && t <= b + Length())
      return;
  }
  Free();
  if (!text)
    return;
  std::size_t n = std::strlen(text) + 1;
  if (n > KELF_LENGTH_MASK)
    return;
  data = CopyBuffer(text, static_cast<DWORD>(n));
  // The length counts the zero: "abc" gives n = 4 and turns 0x90000000 into 0xD0000004.
  flags |= KELF_PRESENT | static_cast<DWORD>(n);
}

void KelField::SetBytes(const void* bytes, DWORD count) {
  if (IsLocked() || !IsVariable())
    return;
  delete[] data;
  data = nullptr;
  flags &= ~(KELF_PRESENT | KELF_LENGTH_MASK);
  if (!bytes || count == 0 || count > KELF_LENGTH_MASK)
    return;
  data = CopyBuffer(bytes, count);
  flags = KELF_SET_TEXT + count;
}

void KelField::CopyFrom(const KelField& other) {
  if (IsLocked() || !IsVariable() || other.data == data)
    return;
  if (other.IsPresent() && other.data && other.Length() > 0) {
    // Copied before the old buffer goes, so a failed allocation leaves the field as it was.
    BYTE* copy = CopyBuffer(other.data, other.Length());
    delete[] data;
    data = copy;
    flags = (flags & kKeepOnFree) | KELF_PRESENT | other.Length();
  } else {
    Free();
  }
}

void KelField::Free() {
  if (IsLocked())
    return;
  flags &= kKeepOnFree;
  delete[] data;
  data = nullptr;
}

void KelField::SetValue(LONG v) {
  if (IsLocked() || IsVariable())
    return;
  flags |= KELF_PRESENT;
  value = v;
}

void KelField::ClearValue() {
  if (IsLocked() || IsVariable())
    return;
  flags &= ~KELF_PRESENT;
  value = 0;
}

void KelField::SetTextUtf8(std::string_view utf8) {
  std::string gbk = Utf8ToGbk(utf8);
  SetText(gbk.c_str());
}

std::string KelField::TextUtf8() const {
  const char* t = Text();
  return t ? GbkToUtf8(t) : std::string();
}
