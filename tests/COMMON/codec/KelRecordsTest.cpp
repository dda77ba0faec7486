#include "COMMON/codec/KelRecords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The field kinds of a record type as a string: 'n' number, 't' text.
template <class T>
std::string Kinds() {
  CKelStruct<T> r;
  std::string s;
  for (const KelField& f : r.fields) {
    EXPECT_TRUE(f.IsDefined());
    EXPECT_FALSE(f.IsPresent());
    EXPECT_EQ(f.flags, f.IsVariable() ? KELF_UNSET_TEXT : KELF_UNSET_NUMBER);
    s += f.IsVariable() ? 't' : 'n';
  }
  return s;
}

std::string Layout(std::size_t count, std::set<std::size_t> texts) {
  std::string s(count, 'n');
  for (std::size_t t : texts)
    s[t] = 't';
  return s;
}

// Every field set: numbers to their position, texts to "f<position>".
template <class T>
void FillAll(CKelStruct<T>& r) {
  for (std::size_t i = 0; i < T::kFieldCount; ++i) {
    if (r.fields[i].IsVariable())
      r.fields[i].SetText(("f" + std::to_string(i)).c_str());
    else
      r.fields[i].SetValue(static_cast<LONG>(i));
  }
}

}  // namespace

TEST(KelRecordsTest, FieldCountsAndKinds) {
  struct Row {
    const char* type;
    std::string kinds;
    std::string want;
  };
  const Row rows[] = {
      {"KELCTRLCLASS", Kinds<KELCTRLCLASS>(), Layout(10, {3, 9})},
      {"KELCTRLURL", Kinds<KELCTRLURL>(), Layout(13, {1, 6, 11, 12})},
      {"KELCTRLSW", Kinds<KELCTRLSW>(), Layout(14, {2, 8, 12, 13})},
      {"KELSOFTWARE", Kinds<KELSOFTWARE>(), Layout(10, {2, 3, 4, 5, 6, 9})},
      {"KELPROGRAM", Kinds<KELPROGRAM>(), Layout(15, {5, 6, 7, 8, 9, 10, 13, 14})},
      {"KELPCSWINFO", Kinds<KELPCSWINFO>(), Layout(21, {5, 6, 7, 8, 9, 10, 13, 14, 16, 17})},
      {"KELROOMSWINFO", Kinds<KELROOMSWINFO>(), Layout(19, {5, 6, 7, 8, 9, 10, 13, 14})},
      {"KELLIBQUERY", Kinds<KELLIBQUERY>(), "nt"},
      {"KELSWINFOQUERY", Kinds<KELSWINFOQUERY>(), "nnnt"},
      {"KELIDQUERY", Kinds<KELIDQUERY>(), "nnt"},
      {"KELSITELISTQUERY", Kinds<KELSITELISTQUERY>(), "ntn"},
      {"KELRCNAVICLASS", Kinds<KELRCNAVICLASS>(), Layout(10, {2, 8, 9})},
      {"KELRCNAVI", Kinds<KELRCNAVI>(), Layout(20, {1, 4, 5, 13, 14, 16, 17, 18, 19})},
      {"KELNAVICLASSQUERY", Kinds<KELNAVICLASSQUERY>(), "ntnnt"},
      {"KELNAVIQUERY", Kinds<KELNAVIQUERY>(), "ntnnnt"},
      {"STAQUERY", Kinds<STAQUERY>(), "nnntn"},
      {"KELSTATION", Kinds<KELSTATION>(), Layout(12, {1, 2, 4, 7, 8, 9, 10, 11})},
      {"STAPCINFO", Kinds<STAPCINFO>(), Layout(20, {1, 4, 6, 7, 9, 17, 18, 19})},
      {"STAUSERECORD", Kinds<STAUSERECORD>(), Layout(16, {2, 3, 4, 15})},
      {"STAUSESTAT", Kinds<STAUSESTAT>(), "nnnnn"},
      {"STAUTILISATION", Kinds<STAUTILISATION>(), std::string(1443, 'n')},
      {"VISITWEBREC", Kinds<VISITWEBREC>(), Layout(12, {2, 3, 4})},
      {"KelCommError", Kinds<KelCommError>(), "ntnnttt"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.kinds, r.want) << r.type;
}

TEST(KelRecordsTest, UtilisationSizes) {
  CKelStruct<STAUTILISATION> u;
  EXPECT_EQ(u.GetSize(), 5776u);
  FillAll(u);
  EXPECT_EQ(u.GetSize(), 11548u);
  std::vector<BYTE> packed;
  ASSERT_EQ(u.PackNew(packed), 11548u);
  CKelStruct<STAUTILISATION> back;
  EXPECT_EQ(back.Unpack(packed.data(), static_cast<DWORD>(packed.size())), 11548u);
  EXPECT_EQ(back.fields[1442].Value(), 1442);
}

TEST(KelRecordsTest, SoftwareInfoRecordsBeginWithAProgram) {
  CKelStruct<KELPCSWINFO> pc;
  FillAll(pc);
  std::vector<BYTE> data;
  pc.PackNew(data);

  CKelStruct<KELPROGRAM> program;
  DWORD used = program.Unpack(data.data(), static_cast<DWORD>(data.size()));
  ASSERT_GT(used, 0u);
  EXPECT_LT(used, data.size());
  CKelStruct<KELROOMSWINFO> room;  // fields 15 to 18 are numbers: 15 agrees, 16 is a text in the data
  EXPECT_EQ(room.Unpack(data.data(), static_cast<DWORD>(data.size())), 0u);

  CKelStruct<KELPCSWINFO> back;
  ASSERT_EQ(back.Unpack(data.data(), static_cast<DWORD>(data.size())), data.size());
  for (std::size_t i = 0; i < KELPROGRAM::kFieldCount; ++i) {
    EXPECT_EQ(back.fields[i].flags, program.fields[i].flags) << i;
    if (program.fields[i].IsVariable())
      EXPECT_STREQ(back.fields[i].Text(), program.fields[i].Text()) << i;
    else
      EXPECT_EQ(back.fields[i].Value(), program.fields[i].Value()) << i;
  }

  // A room record packed alone agrees with the program in its first 15 fields too.
  CKelStruct<KELROOMSWINFO> roomRec;
  FillAll(roomRec);
  std::vector<BYTE> roomData;
  roomRec.PackNew(roomData);
  CKelStruct<KELPROGRAM> program2;
  ASSERT_GT(program2.Unpack(roomData.data(), static_cast<DWORD>(roomData.size())), 0u);
  for (std::size_t i = 0; i < KELPROGRAM::kFieldCount; ++i)
    EXPECT_EQ(program2.fields[i].flags, roomRec.fields[i].flags) << i;
}

TEST(KelRecordsTest, CollectionWithAMismatchedKindIsRejectedWhole) {
  // Three KELIDQUERY records (number, number, text) read as KELSITELISTQUERY
  // (number, text, number): the second field's kind differs.
  std::vector<BYTE> data = {0x4B, 0x65, 0x53, 0x54, 3, 0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    CKelStruct<KELIDQUERY> q;
    q.fields[0].SetValue(i);
    std::vector<BYTE> one;
    q.PackNew(one);
    data.insert(data.end(), one.begin(), one.end());
  }
  CKelSMap<unsigned long, KELIDQUERY> same;
  EXPECT_EQ(same.Unpack(data.data(), static_cast<DWORD>(data.size())), data.size());
  EXPECT_EQ(same.GetCount(), 3u);
  CKelSMap<unsigned long, KELSITELISTQUERY> other;
  EXPECT_EQ(other.Unpack(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_EQ(other.GetCount(), 0u);
}
