// Outside bytes into both unpackers: single records and collections. A record
// that unpacks packs into bytes that unpack and pack again to the same bytes.
#include "COMMON/codec/KelRecords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Takes one record through unpack, pack, copy and unpack again. The reference is r's own packing,
// never the input, so bytes that unpack but pack differently still pass.
template <class T>
void OneRecord(const std::uint8_t* data, DWORD size) {
  CKelStruct<T> r;
  DWORD used = r.Unpack(data, size);
  if (used == 0)
    return;
  if (used > size)
    std::abort();
  std::vector<BYTE> packed;
  if (r.PackNew(packed) != packed.size())
    std::abort();
  CKelStruct<T> copy(r);
  CKelStruct<T> back;
  // Unpacking has to use up exactly what was packed; a shorter or longer count means the two
  // directions disagree on the layout.
  if (back.Unpack(packed.data(), static_cast<DWORD>(packed.size())) != packed.size())
    std::abort();
  std::vector<BYTE> again;
  copy.PackNew(again);
  if (again != packed)
    std::abort();
  back.PackNew(again);
  if (again != packed)
    std::abort();
}

template <class T>
void Collection(const std::uint8_t* data, DWORD size) {
  CKelSMap<unsigned long, T> map;
  DWORD used = map.Unpack(data, size);
  // A count of zero means refusal, and a refused collection may not keep records read before the
  // bad one.
  if (used > size || (used == 0 && map.GetCount() != 0))
    std::abort();
  CKelSCache<T> cache;
  map.StoreById(cache, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The shift binds before the comparison, so the limit is 1048576 bytes, which also keeps the
  // cast to DWORD lossless.
  if (size > 1 << 20)
    return 0;
  DWORD n = static_cast<DWORD>(size);
  OneRecord<KelCommError>(data, n);
  OneRecord<KELSTATION>(data, n);
  OneRecord<STAUTILISATION>(data, n);
  Collection<KELRCNAVI>(data, n);
  Collection<KELLIBQUERY>(data, n);
  Collection<STAUSESTAT>(data, n);
  return 0;
}
