/*
 * Measures, writes, reads, copies and releases an array of fields. Packing measures first, and
 * both passes walk the fields with the same two tests, defined and ValueTravels, so the bytes
 * written match the size returned. Unpacking walks the receiver's own fields in order and lets
 * each incoming flag word decide whether a value follows. Words are little-endian whatever the
 * host's byte order.
 */
#include "COMMON/codec/KelStruct.h"

#include <cstdint>
#include <cstring>

namespace {

DWORD ReadLe(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

void WriteLe(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

// Whether a value follows a field's flag word in the packed form.
bool ValueTravels(DWORD flags) {
  return (flags & KELF_PRESENT) && !(flags & KELF_LOCKED);
}

}  // namespace

DWORD KelFieldsSize(const KelField* fields, std::size_t count) {
  // Sixteen texts of the greatest length pass 32 bits with their flag words, so the sum is kept in
  // 64. Seven unset fields measure 4 + 7 x 4 = 32 bytes; setting one number makes it 36.
  std::uint64_t size = 4;
  for (std::size_t i = 0; i < count; ++i) {
    const KelField& f = fields[i];
    if (!f.IsDefined())
      continue;
    size += 4;
    if (ValueTravels(f.flags))
      size += f.IsVariable() ? f.Length() : 4;
  }
  // A record beyond 4 GiB cannot be sent; measure it as nothing rather than wrap.
  return size > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(size);
}

DWORD KelFieldsPack(const KelField* fields, std::size_t count, BYTE* buffer, DWORD capacity) {
  DWORD size = KelFieldsSize(fields, count);
  if (!buffer || size == 0 || capacity < size)
    return 0;
  BYTE* p = buffer;
  WriteLe(p, KELS_RECORD_MAGIC);
  p += 4;
  for (std::size_t i = 0; i < count; ++i) {
    const KelField& f = fields[i];
    if (!f.IsDefined())
      continue;
    WriteLe(p, f.flags);
    p += 4;
    if (!ValueTravels(f.flags))
      continue;
    if (f.IsVariable()) {
      if (f.Length() > 0)
        std::memcpy(p, f.data, f.Length());
      p += f.Length();
    } else {
      WriteLe(p, static_cast<DWORD>(f.value));
      p += 4;
    }
  }
  return size;
}

DWORD KelFieldsUnpack(KelField* fields, std::size_t count, const BYTE* buffer, DWORD length) {
  if (!buffer || length < 4 || ReadLe(buffer) != KELS_RECORD_MAGIC)
    return 0;
  // consumed never exceeds length, so the subtractions below cannot wrap.
  DWORD consumed = 4;
  for (std::size_t i = 0; i < count; ++i) {
    KelField& f = fields[i];
    if (!f.IsDefined())
      continue;
    // The whole flag word must lie inside the data.
    if (length - consumed < 4)
      return 0;
    DWORD incoming = ReadLe(buffer + consumed);
    consumed += 4;
    if ((incoming & KELF_VARIABLE) != (f.flags & KELF_VARIABLE))
      return 0;
    bool follows = ValueTravels(incoming);
    // Without a value the length bits are ignored. A text's flag word 0xD0000004 claims 4 bytes,
    // which must fit in what is left before they are copied.
    DWORD valueSize = follows ? (f.IsVariable() ? (incoming & KELF_LENGTH_MASK) : 4) : 0;
    if (valueSize > length - consumed)
      return 0;
    const BYTE* value = buffer + consumed;
    if (f.IsVariable()) {
      f.Free();
      if (!f.IsLocked() && follows)
        f.SetBytes(value, valueSize);
    } else {
      f.ClearValue();
      if (!f.IsLocked() && follows)
        f.SetValue(static_cast<LONG>(ReadLe(value)));
    }
    // A locked field takes no value, but the incoming bytes are still skipped so that the next
    // flag word is found.
    consumed += valueSize;
  }
  return consumed;
}

void KelFieldsCopy(KelField* to, const KelField* from, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    KelField& d = to[i];
    const KelField& s = from[i];
    if (d.IsVariable() != s.IsVariable())
      return;
    if (d.IsVariable()) {
      d.CopyFrom(s);
    } else {
      d.flags = s.flags;
      d.value = s.value;
    }
  }
}

void KelFieldsRelease(KelField* fields, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    KelField& f = fields[i];
    if (f.IsVariable() && !f.IsLocked()) {
      // The present bit and length stay set, so the fields must not be read or packed after this.
      delete[] f.data;
      f.data = nullptr;
    }
  }
}
