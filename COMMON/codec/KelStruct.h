#pragma once
// The tagged-field record codec. A record type is a fixed sequence of KelFields,
// each a number or a text; its packed form is the magic "KelS" followed, for every
// defined field in order, by the field's flag word and, when it is present and
// not locked, its value. A collection is "KeST", a count and the packed records.
// No field identifiers travel: both ends must agree on the order and the kinds.

#include "COMMON/codec/KelField.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <vector>

inline constexpr DWORD KELS_RECORD_MAGIC = 0x536C654Bu;      // "KelS"
inline constexpr DWORD KELS_COLLECTION_MAGIC = 0x5453654Bu;  // "KeST"

// One body for every record type: the fields as an array of `count`.
DWORD KelFieldsSize(const KelField* fields, std::size_t count);
// Writes the packed record; 0 when the buffer is null or smaller than the packed size.
DWORD KelFieldsPack(const KelField* fields, std::size_t count, BYTE* buffer, DWORD capacity);
// Bytes consumed (at least 4), or 0 when the data is rejected. On rejection the
// fields decoded before the fault hold their new values, the rest their old ones.
DWORD KelFieldsUnpack(KelField* fields, std::size_t count, const BYTE* buffer, DWORD length);
// Field by field; stops at the first pair whose kinds differ.
void KelFieldsCopy(KelField* to, const KelField* from, std::size_t count);
// Frees the buffer of every variable field that is not locked.
void KelFieldsRelease(KelField* fields, std::size_t count);

// Storage of a record type of N fields. The type's constructor names its text
// fields; every field starts defined and unset.
template <std::size_t N>
struct KelRecord {
  static constexpr std::size_t kFieldCount = N;
  KelField fields[N];

  KelRecord(const KelRecord&) = delete;
  KelRecord& operator=(const KelRecord&) = delete;

  KelField& operator[](std::size_t i) { return fields[i]; }
  const KelField& operator[](std::size_t i) const { return fields[i]; }

 protected:
  explicit KelRecord(std::initializer_list<std::size_t> texts) { Init(texts.begin(), texts.size()); }
  KelRecord(const std::size_t* texts, std::size_t textCount) { Init(texts, textCount); }
  ~KelRecord() { KelFieldsRelease(fields, N); }

 private:
  void Init(const std::size_t* texts, std::size_t textCount) {
    for (auto& f : fields)
      f.InitNumber();
    for (std::size_t i = 0; i < textCount; ++i)
      if (texts[i] < N)
        fields[texts[i]].InitText();
  }
};

// The codec operations over a record type T (a KelRecord).
template <class T>
class CKelStruct : public T {
 public:
  CKelStruct() = default;
  CKelStruct(const CKelStruct& other) : T() { *this = other; }
  ~CKelStruct() = default;

  // Packed size, at least 4.
  DWORD GetSize() const { return KelFieldsSize(this->fields, T::kFieldCount); }
  // The packed size, or 0 when the buffer is null or has less room than GetSize().
  DWORD Pack(BYTE* buffer, DWORD capacity) const {
    return KelFieldsPack(this->fields, T::kFieldCount, buffer, capacity);
  }
  // Packs into a buffer of its own, handed to the caller; returns the size.
  DWORD PackNew(std::vector<BYTE>& out) const {
    out.assign(GetSize(), 0);
    return Pack(out.data(), static_cast<DWORD>(out.size()));
  }
  DWORD Unpack(const BYTE* buffer, DWORD length) {
    return KelFieldsUnpack(this->fields, T::kFieldCount, buffer, length);
  }
  CKelStruct& operator=(const CKelStruct& other) {
    if (this != &other)
      KelFieldsCopy(this->fields, other.fields, T::kFieldCount);
    return *this;
  }
};

// A cache of records by identifier, as the managers keep them.
template <class T>
using CKelSCache = std::map<unsigned long, CKelStruct<T>>;

// The temporary target of one collection reply: records under keys 0 to count - 1.
template <class KEY, class T>
class CKelSMap : public std::map<KEY, CKelStruct<T>> {
 public:
  void RemoveAll() { this->clear(); }
  std::size_t GetCount() const { return this->size(); }

  // Bytes consumed, or 0 (and an empty map) when the collection is rejected.
  DWORD Unpack(const BYTE* buffer, DWORD length) {
    RemoveAll();
    if (!buffer || length < 8 || ReadWord(buffer) != KELS_COLLECTION_MAGIC)
      return 0;
    DWORD count = ReadWord(buffer + 4);
    if (count == 0)
      return 8;
    CKelStruct<T> record;
    DWORD consumed = 8;
    DWORD i = 0;
    while (consumed < length) {
      DWORD n = record.Unpack(buffer + consumed, length - consumed);
      if (n == 0)
        break;
      (*this)[static_cast<KEY>(i)] = record;
      ++i;
      consumed += n;
      if (i == count)
        return consumed;
    }
    RemoveAll();
    return 0;
  }

  // Moves the records into a cache by their identifier field (0 when unset),
  // from the last to the first, so that of two records with one identifier the
  // one that came first stays.
  void StoreById(CKelSCache<T>& cache, std::size_t idField) const {
    for (std::size_t i = this->size(); i-- > 0;) {
      auto it = this->find(static_cast<KEY>(i));
      if (it == this->end())
        continue;
      cache[static_cast<DWORD>(it->second.fields[idField].Value())] = it->second;
    }
  }

  // The records as one collection again (magic, count, the records in key
  // order): what Unpack reads.
  void PackNew(std::vector<BYTE>& out) const {
    out.clear();
    auto word = [&out](DWORD v) {
      for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    word(KELS_COLLECTION_MAGIC);
    word(static_cast<DWORD>(this->size()));
    std::vector<BYTE> one;
    for (const auto& entry : *this) {
      entry.second.PackNew(one);
      out.insert(out.end(), one.begin(), one.end());
    }
  }

 private:
  static DWORD ReadWord(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
  }
};
