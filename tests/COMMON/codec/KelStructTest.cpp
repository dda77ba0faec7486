#include "COMMON/codec/KelStruct.h"

#include "COMMON/codec/KelRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Hex(const std::string& text) {
  Bytes out;
  std::string digits;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c)))
      digits += c;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

void Put(Bytes& b, DWORD v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<BYTE>(v >> (8 * i)));
}

void PutText(Bytes& b, const std::string& s) {
  Put(b, KELF_SET_TEXT + static_cast<DWORD>(s.size() + 1));
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
}

template <class T>
Bytes Packed(const CKelStruct<T>& r) {
  Bytes out;
  DWORD n = r.PackNew(out);
  EXPECT_EQ(n, out.size());
  return out;
}

// Two fields: a number, then a text.
using NumText = CKelStruct<KELLIBQUERY>;

}  // namespace

TEST(KelStructTest, WorkedExamplesPackByteExact) {
  CKelStruct<KELNAVICLASSQUERY> column;
  column.fields[0].SetValue(0);
  EXPECT_EQ(column.GetSize(), 28u);
  EXPECT_EQ(Packed(column), Hex("4B656C53 00000050 00000000 00000090 00000010 00000010 00000090"));

  NumText two;
  two.fields[0].SetValue(1);
  two.fields[1].SetText("12");
  EXPECT_EQ(two.GetSize(), 19u);
  EXPECT_EQ(Packed(two), Hex("4B656C53 00000050 01000000 030000D0 313200"));
}

TEST(KelStructTest, EmptyCollectionIsEightBytes) {
  CKelSMap<unsigned long, KELSTATION> map;
  Bytes empty = Hex("4B655354 00000000");
  EXPECT_EQ(map.Unpack(empty.data(), static_cast<DWORD>(empty.size())), 8u);
  EXPECT_EQ(map.GetCount(), 0u);
}

TEST(KelStructTest, SetTextPacksLengthWordAndZero) {
  NumText r;
  r.fields[1].SetText("abcde");
  EXPECT_EQ(r.fields[1].flags, 0xD0000006u);
  Bytes b = Packed(r);
  Bytes want = Hex("4B656C53 00000010 060000D0 616263646500");
  EXPECT_EQ(b, want);
}

TEST(KelStructTest, UnpackFieldCases) {
  struct Case {
    const char* name;
    std::string data;  // after the magic; field 0 is a number, field 1 a text
    DWORD consumed;    // 0 = rejected
    DWORD numberFlags;
    LONG number;
    DWORD textFlags;
    const char* text;  // null = unset
  };
  const Case cases[] = {
      {"both unset", "00000010 00000090", 12, 0x10000000, 0, 0x90000000, nullptr},
      {"number set", "00000050 2A000000 00000090", 16, 0x50000000, 42, 0x90000000, nullptr},
      {"text field sent as a number word", "00000010 00000050", 0, 0, 0, 0, nullptr},
      {"text present length 0", "00000010 000000D0", 12, 0x10000000, 0, 0x90000000, nullptr},
      {"text set", "00000010 030000D0 414200", 15, 0x10000000, 0, 0xD0000003, "AB"},
      {"locked number carries nothing", "00000070 00000090", 12, 0x10000000, 0, 0x90000000, nullptr},
      {"locked text carries nothing", "00000010 050000F0", 12, 0x10000000, 0, 0x90000000, nullptr},
      {"text where a number is declared", "030000D0 414200 00000090", 0, 0, 0, 0, nullptr},
      {"number where a text is declared", "00000010 00000050 01000000", 0, 0, 0, 0, nullptr},
      {"incoming defined bit not examined", "00000040 07000000 00000080", 16, 0x50000000, 7, 0x90000000, nullptr},
      {"text runs past the end", "00000010 050000D0 414200", 0, 0, 0, 0, nullptr},
      {"number value cut", "00000050 2A00", 0, 0, 0, 0, nullptr},
      {"flag word cut", "00000010 0000", 0, 0, 0, 0, nullptr},
      {"no flag word", "00000010", 0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data = Hex("4B656C53 " + c.data);
    NumText r;
    DWORD n = r.Unpack(data.data(), static_cast<DWORD>(data.size()));
    EXPECT_EQ(n, c.consumed);
    if (c.consumed == 0)
      continue;
    EXPECT_EQ(r.fields[0].flags, c.numberFlags);
    EXPECT_EQ(r.fields[0].value, c.number);
    EXPECT_EQ(r.fields[1].flags, c.textFlags);
    if (c.text)
      EXPECT_STREQ(r.fields[1].Text(), c.text);
    else
      EXPECT_EQ(r.fields[1].Text(), nullptr);
  }
}

TEST(KelStructTest, UnpackRejectsBadHeads) {
  NumText r;
  Bytes wrongMagic = Hex("4B655354 00000010 00000090");
  Bytes shortHead = Hex("4B656C");
  EXPECT_EQ(r.Unpack(nullptr, 12), 0u);
  EXPECT_EQ(r.Unpack(wrongMagic.data(), static_cast<DWORD>(wrongMagic.size())), 0u);
  EXPECT_EQ(r.Unpack(shortHead.data(), static_cast<DWORD>(shortHead.size())), 0u);
}

TEST(KelStructTest, ExactLengthSucceedsOneLessRejects) {
  CKelStruct<KELSTATION> r;
  for (std::size_t i = 0; i < KELSTATION::kFieldCount; ++i) {
    if (r.fields[i].IsVariable())
      r.fields[i].SetText(("text" + std::to_string(i)).c_str());
    else
      r.fields[i].SetValue(static_cast<LONG>(i * 1000));
  }
  Bytes b = Packed(r);
  CKelStruct<KELSTATION> back;
  EXPECT_EQ(back.Unpack(b.data(), static_cast<DWORD>(b.size())), b.size());
  EXPECT_EQ(Packed(back), b);
  // Every shorter length is refused, whatever field it cuts into.
  for (DWORD len = 0; len < b.size(); ++len) {
    CKelStruct<KELSTATION> cut;
    EXPECT_EQ(cut.Unpack(b.data(), len), 0u) << len;
  }
  // Bytes after the last field are not examined.
  Bytes longer = b;
  longer.push_back(0xEE);
  EXPECT_EQ(back.Unpack(longer.data(), static_cast<DWORD>(longer.size())), b.size());
}

TEST(KelStructTest, AllUnsetPacksFourBytesPerField) {
  EXPECT_EQ(CKelStruct<KELCTRLCLASS>().GetSize(), 4u + 4 * 10);
  EXPECT_EQ(CKelStruct<KELRCNAVI>().GetSize(), 4u + 4 * 20);
  EXPECT_EQ(CKelStruct<KelCommError>().GetSize(), 4u + 4 * 7);
}

TEST(KelStructTest, UndefinedFieldsTravelNot) {
  NumText r;
  r.fields[0].flags = 0;  // not defined
  r.fields[1].SetText("x");
  Bytes b = Packed(r);
  EXPECT_EQ(b, Hex("4B656C53 020000D0 7800"));
  NumText back;
  back.fields[0].flags = 0;
  back.fields[0].value = 99;
  EXPECT_EQ(back.Unpack(b.data(), static_cast<DWORD>(b.size())), b.size());
  EXPECT_EQ(back.fields[0].value, 99);
  EXPECT_STREQ(back.fields[1].Text(), "x");
}

TEST(KelStructTest, PackHonoursCapacity) {
  NumText r;
  r.fields[1].SetText("abc");
  DWORD size = r.GetSize();
  Bytes buf(size + 4, 0xCC);
  EXPECT_EQ(r.Pack(nullptr, 100), 0u);
  EXPECT_EQ(r.Pack(buf.data(), size - 1), 0u);
  EXPECT_EQ(buf, Bytes(size + 4, 0xCC));  // nothing written
  EXPECT_EQ(r.Pack(buf.data(), size), size);
  EXPECT_EQ(buf[size], 0xCC);
}

TEST(KelStructTest, LockedFieldsNeverPackedFreedOrOverwritten) {
  static char borrowed[] = "borrowed";
  {
    NumText r;
    r.fields[0].SetValue(5);
    r.fields[1].data = reinterpret_cast<BYTE*>(borrowed);
    r.fields[1].flags = KELF_SET_TEXT | KELF_LOCKED | 9;
    // Packed: the flag word only.
    EXPECT_EQ(Packed(r), Hex("4B656C53 00000050 05000000 090000F0"));
    r.fields[1].SetText("other");
    r.fields[1].SetBytes("xy", 2);
    r.fields[1].Free();
    EXPECT_EQ(r.fields[1].data, reinterpret_cast<BYTE*>(borrowed));

    Bytes incoming = Hex("4B656C53 00000050 07000000 030000D0 414200");
    EXPECT_EQ(r.Unpack(incoming.data(), static_cast<DWORD>(incoming.size())), incoming.size());
    EXPECT_EQ(r.fields[0].value, 7);
    EXPECT_EQ(r.fields[1].data, reinterpret_cast<BYTE*>(borrowed));
    EXPECT_EQ(r.fields[1].flags, KELF_SET_TEXT | KELF_LOCKED | 9u);

    NumText source;
    source.fields[1].SetText("copy");
    r = source;
    EXPECT_EQ(r.fields[1].data, reinterpret_cast<BYTE*>(borrowed));
  }  // the destructor leaves the borrowed buffer alone (ASan would report a bad free)
  EXPECT_STREQ(borrowed, "borrowed");

  // A locked number field keeps its value through setters and unpacking.
  NumText n;
  n.fields[0].flags = KELF_SET_NUMBER | KELF_LOCKED;
  n.fields[0].value = 3;
  n.fields[0].SetValue(4);
  n.fields[0].ClearValue();
  Bytes incoming = Hex("4B656C53 00000050 07000000 00000090");
  EXPECT_EQ(n.Unpack(incoming.data(), static_cast<DWORD>(incoming.size())), 16u);
  EXPECT_EQ(n.fields[0].value, 3);
}

TEST(KelStructTest, RejectionKeepsOldValuesAfterTheFault) {
  CKelStruct<KELIDQUERY> r;  // number, number, text
  r.fields[0].SetValue(1);
  r.fields[1].SetValue(2);
  r.fields[2].SetText("old");
  Bytes bad = Hex("4B656C53 00000050 09000000 030000D0");  // second field is a text: mismatch
  EXPECT_EQ(r.Unpack(bad.data(), static_cast<DWORD>(bad.size())), 0u);
  EXPECT_EQ(r.fields[0].Value(), 9);
  EXPECT_EQ(r.fields[1].Value(), 2);
  EXPECT_STREQ(r.fields[2].Text(), "old");
}

TEST(KelStructTest, ReusedRecordHoldsNoStaleValues) {
  NumText r;
  Bytes first = Hex("4B656C53 00000050 01000000 030000D0 414200");
  Bytes second = Hex("4B656C53 00000010 00000090");
  EXPECT_EQ(r.Unpack(first.data(), static_cast<DWORD>(first.size())), first.size());
  EXPECT_EQ(r.Unpack(second.data(), static_cast<DWORD>(second.size())), second.size());
  EXPECT_FALSE(r.fields[0].IsPresent());
  EXPECT_EQ(r.fields[0].value, 0);
  EXPECT_EQ(r.fields[1].Text(), nullptr);
}

TEST(KelStructTest, TextFromOutsideIsAlwaysEnded) {
  NumText r;
  Bytes unterminated = Hex("4B656C53 00000010 030000D0 414243");
  ASSERT_EQ(r.Unpack(unterminated.data(), static_cast<DWORD>(unterminated.size())), unterminated.size());
  EXPECT_EQ(r.fields[1].Length(), 3u);
  EXPECT_STREQ(r.fields[1].Text(), "ABC");
  // The packed form keeps the bytes as they came.
  EXPECT_EQ(Packed(r), unterminated);
}

TEST(KelStructTest, CopiesAreIndependent) {
  CKelStruct<KELSTATION> a;
  a.fields[0].SetValue(10);
  a.fields[1].SetText("site");
  CKelStruct<KELSTATION> b(a);
  CKelStruct<KELSTATION> c;
  c = a;
  b.fields[1].SetText("changed");
  c.fields[1].Free();
  EXPECT_STREQ(a.fields[1].Text(), "site");
  EXPECT_NE(b.fields[1].data, a.fields[1].data);
  EXPECT_EQ(b.fields[0].Value(), 10);
  EXPECT_EQ(c.fields[0].flags, a.fields[0].flags);
  CKelStruct<KELSTATION>& same = c;
  c = same;  // self-assignment keeps the record
  EXPECT_EQ(c.fields[0].Value(), 10);
}

TEST(KelStructTest, CopyStopsAtKindMismatch) {
  KelField to[3];
  KelField from[3];
  to[0].InitNumber();
  to[1].InitNumber();
  to[2].InitNumber();
  from[0].InitNumber();
  from[0].SetValue(1);
  from[1].InitText("t");
  from[2].InitNumber();
  from[2].SetValue(3);
  KelFieldsCopy(to, from, 3);
  EXPECT_EQ(to[0].Value(), 1);
  EXPECT_FALSE(to[2].IsPresent());
  KelFieldsRelease(from, 3);
}

TEST(KelFieldTest, FieldOperations) {
  KelField f;
  f.InitText("abc");
  EXPECT_EQ(f.flags, 0xD0000004u);
  f.SetText(f.Text() + 1);  // inside its own buffer: nothing
  EXPECT_STREQ(f.Text(), "abc");
  f.SetText(nullptr);
  EXPECT_EQ(f.flags, KELF_UNSET_TEXT);
  EXPECT_EQ(f.data, nullptr);

  static const char big[4] = "xyz";
  f.SetBytes(big, 0x10000000);  // does not fit 28 bits: unset, nothing read
  EXPECT_EQ(f.flags, KELF_UNSET_TEXT);
  f.SetBytes(big, 0);
  EXPECT_EQ(f.flags, KELF_UNSET_TEXT);
  f.SetBytes(big, 2);
  EXPECT_EQ(f.flags, 0xD0000002u);
  EXPECT_STREQ(f.Text(), "xy");

  KelField g;
  g.InitText();
  g.CopyFrom(f);
  EXPECT_STREQ(g.Text(), "xy");
  EXPECT_NE(g.data, f.data);
  KelField unset;
  unset.InitText();
  g.CopyFrom(unset);
  EXPECT_EQ(g.flags, KELF_UNSET_TEXT);

  f.Free();
  EXPECT_EQ(f.flags, KELF_UNSET_TEXT);

  KelField n;
  n.InitNumber();
  n.SetValue(-5);
  EXPECT_EQ(n.flags, KELF_SET_NUMBER);
  EXPECT_EQ(n.Value(), -5);
  n.ClearValue();
  EXPECT_EQ(n.flags, KELF_UNSET_NUMBER);
  EXPECT_EQ(n.value, 0);
  n.SetText("no");  // a number field takes no text
  EXPECT_EQ(n.flags, KELF_UNSET_NUMBER);
}

TEST(KelFieldTest, Utf8TextIsStoredAsGbk) {
  KelField f;
  f.InitText();
  f.SetTextUtf8("机房");
  EXPECT_EQ(f.Length(), 5u);
  EXPECT_EQ(std::string(f.Text()), "\xBB\xFA\xB7\xBF");
  EXPECT_EQ(f.TextUtf8(), "机房");
  f.Free();
}

TEST(KelSMapTest, CollectionCases) {
  auto record = [](LONG id, const std::string& name) {
    Bytes b;
    Put(b, KELS_RECORD_MAGIC);
    Put(b, KELF_SET_NUMBER);
    Put(b, static_cast<DWORD>(id));
    PutText(b, name);
    return b;
  };
  auto collection = [](DWORD count, std::initializer_list<Bytes> records) {
    Bytes b;
    Put(b, KELS_COLLECTION_MAGIC);
    Put(b, count);
    for (const Bytes& r : records)
      b.insert(b.end(), r.begin(), r.end());
    return b;
  };
  Bytes a = record(7, "a"), b = record(8, "bb");
  Bytes mismatch = Hex("4B656C53 030000D0 414200 00000090");
  struct Case {
    const char* name;
    Bytes data;
    DWORD consumed;
    std::size_t count;
  };
  Bytes two = collection(2, {a, b});
  Bytes cut = two;
  cut.pop_back();
  Bytes wrongMagic = two;
  wrongMagic[3] = 'X';
  const Case cases[] = {
      {"two records", two, static_cast<DWORD>(two.size()), 2},
      {"count smaller than the records", collection(1, {a, b}), static_cast<DWORD>(8 + a.size()), 1},
      {"count larger than the records", collection(3, {a, b}), 0, 0},
      {"a rejected record", collection(2, {a, mismatch}), 0, 0},
      {"data cut", cut, 0, 0},
      {"wrong magic", wrongMagic, 0, 0},
      {"shorter than 8", Bytes(two.begin(), two.begin() + 7), 0, 0},
      {"count 0 ignores the rest", collection(0, {a}), 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKelSMap<unsigned long, KELLIBQUERY> map;
    map[99];  // emptied by every Unpack
    EXPECT_EQ(map.Unpack(c.data.data(), static_cast<DWORD>(c.data.size())), c.consumed);
    EXPECT_EQ(map.GetCount(), c.count);
  }
  CKelSMap<unsigned long, KELLIBQUERY> map;
  EXPECT_EQ(map.Unpack(nullptr, 100), 0u);
  ASSERT_EQ(map.Unpack(two.data(), static_cast<DWORD>(two.size())), two.size());
  EXPECT_EQ(map[0].fields[0].Value(), 7);
  EXPECT_STREQ(map[1].fields[1].Text(), "bb");
}

TEST(KelSMapTest, StoreByIdKeepsTheFirstOfTwoWithOneId) {
  Bytes data;
  Put(data, KELS_COLLECTION_MAGIC);
  Put(data, 3);
  const std::pair<LONG, const char*> rows[] = {{5, "first"}, {6, "other"}, {5, "second"}};
  for (const auto& [id, name] : rows) {
    Put(data, KELS_RECORD_MAGIC);
    Put(data, KELF_SET_NUMBER);
    Put(data, static_cast<DWORD>(id));
    PutText(data, name);
  }
  CKelSMap<unsigned long, KELLIBQUERY> reply;
  ASSERT_EQ(reply.Unpack(data.data(), static_cast<DWORD>(data.size())), data.size());
  CKelSCache<KELLIBQUERY> cache;
  reply.StoreById(cache, 0);
  ASSERT_EQ(cache.size(), 2u);
  EXPECT_STREQ(cache[5].fields[1].Text(), "first");
  EXPECT_STREQ(cache[6].fields[1].Text(), "other");
  // The cache holds copies of its own.
  reply.RemoveAll();
  EXPECT_STREQ(cache[5].fields[1].Text(), "first");
}
