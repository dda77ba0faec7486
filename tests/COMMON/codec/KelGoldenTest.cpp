// The codec against the golden vectors that the simulator's codec also checks
// (tests/data/kels/vectors.txt; its head describes the format). A vector that
// one side fails and the other passes is a wire-format disagreement.

#include "COMMON/codec/KelRecords.h"
#include "COMMON/codec/KelStruct.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifndef ROOK_KELS_VECTORS
#error "ROOK_KELS_VECTORS must name the golden vector file"
#endif

namespace {

using Bytes = std::vector<BYTE>;

struct Value {
  bool unset = true;
  bool variable = false;
  LONG number = 0;
  Bytes bytes;
};
using Values = std::vector<Value>;

struct Vector {
  std::string op, name, kinds;
  Values fields;
  Bytes data;
  DWORD consumed = 0;
  std::vector<Values> records;
  int line = 0;
};

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos)
    return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep))
    out.push_back(Trim(part));
  if (!s.empty() && s.back() == sep)
    out.emplace_back();
  return out;
}

Bytes Hex(const std::string& text) {
  Bytes out;
  std::string digits;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c)))
      digits += c;
  EXPECT_EQ(digits.size() % 2, 0u) << text;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ExpandKinds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char letter = text[i++];
    std::size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
      ++digits;
    std::size_t repeat = digits > i ? std::stoul(text.substr(i, digits - i)) : 1;
    out.append(repeat, letter);
    i = digits;
  }
  return out;
}

Values ParseFields(const std::string& text) {
  Values out;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    Value v;
    if (token == "-") {
    } else if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
      v.unset = false;
      v.variable = true;
      v.bytes.assign(token.begin() + 1, token.end() - 1);
      v.bytes.push_back(0);
    } else if (token.rfind("x:", 0) == 0) {
      v.unset = false;
      v.variable = true;
      v.bytes = Hex(token.substr(2));
    } else {
      v.unset = false;
      v.number = static_cast<LONG>(std::stoll(token, nullptr, 0));
    }
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<Vector> Load() {
  std::vector<Vector> out;
  std::ifstream in(ROOK_KELS_VECTORS);
  EXPECT_TRUE(in.good()) << "cannot read " << ROOK_KELS_VECTORS;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#')
      continue;
    std::vector<std::string> cols = Split(t, '|');
    cols.resize(6);
    Vector v;
    v.op = cols[0];
    v.name = cols[1];
    v.kinds = ExpandKinds(cols[2]);
    v.line = number;
    if (v.op == "pack") {
      v.fields = ParseFields(cols[3]);
      v.data = Hex(cols[4]);
    } else if (v.op == "unpack" || v.op == "collection") {
      v.data = Hex(cols[3]);
      v.consumed = static_cast<DWORD>(std::stoul(cols[4]));
      if (v.op == "unpack")
        v.fields = ParseFields(cols[5]);
      else if (!cols[5].empty())
        for (const std::string& r : Split(cols[5], ';'))
          v.records.push_back(ParseFields(r));
    } else {
      EXPECT_EQ(v.op, "type") << "line " << number;
    }
    out.push_back(std::move(v));
  }
  return out;
}

const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> all = Load();
  return all;
}

std::vector<const Vector*> Of(const std::string& op) {
  std::vector<const Vector*> out;
  for (const Vector& v : Vectors())
    if (v.op == op)
      out.push_back(&v);
  EXPECT_FALSE(out.empty()) << "no " << op << " vectors";
  return out;
}

// A record of the vector's kinds, through the codec's core functions.
class Fields {
 public:
  explicit Fields(const std::string& kinds) : m_count(kinds.size()), m_fields(new KelField[kinds.size()]) {
    for (std::size_t i = 0; i < m_count; ++i) {
      if (kinds[i] == 'n')
        m_fields[i].InitNumber();
      else if (kinds[i] == 't')
        m_fields[i].InitText();
      // 'x': flag word 0, not defined
    }
  }
  ~Fields() { KelFieldsRelease(m_fields.get(), m_count); }
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  KelField* get() { return m_fields.get(); }
  std::size_t count() const { return m_count; }
  KelField& operator[](std::size_t i) { return m_fields[i]; }

 private:
  std::size_t m_count;
  std::unique_ptr<KelField[]> m_fields;
};

void Set(Fields& r, const Values& values) {
  ASSERT_EQ(values.size(), r.count());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    if (v.unset || !r[i].IsDefined())
      continue;
    if (v.variable)
      r[i].SetBytes(v.bytes.data(), static_cast<DWORD>(v.bytes.size()));
    else
      r[i].SetValue(v.number);
  }
}

void ExpectHolds(const KelField* fields, const std::string& kinds, const Values& values) {
  ASSERT_EQ(values.size(), kinds.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE("field " + std::to_string(i));
    const KelField& f = fields[i];
    const Value& v = values[i];
    if (kinds[i] == 'x')
      continue;
    if (v.unset) {
      EXPECT_FALSE(f.IsPresent());
      EXPECT_EQ(f.flags, kinds[i] == 't' ? KELF_UNSET_TEXT : KELF_UNSET_NUMBER);
      continue;
    }
    ASSERT_TRUE(f.IsPresent());
    if (v.variable) {
      ASSERT_EQ(f.Length(), v.bytes.size());
      EXPECT_EQ(Bytes(f.data, f.data + f.Length()), v.bytes);
    } else {
      EXPECT_EQ(f.Value(), v.number);
    }
  }
}

std::string Where(const Vector& v) {
  return v.name + " (line " + std::to_string(v.line) + ")";
}

template <class T>
std::string KindsOf() {
  CKelStruct<T> r;
  std::string kinds;
  for (const KelField& f : r.fields)
    kinds += f.IsVariable() ? 't' : 'n';
  return kinds;
}

}  // namespace

TEST(KelGoldenTest, RecordTypesHaveTheKindsOfTheVectors) {
  // The two argument records without a name of their own are named in the
  // vector file after what they carry.
  const std::map<std::string, std::string (*)()> types = {
      {"KELCTRLCLASS", KindsOf<KELCTRLCLASS>},
      {"KELCTRLURL", KindsOf<KELCTRLURL>},
      {"KELCTRLSW", KindsOf<KELCTRLSW>},
      {"KELSOFTWARE", KindsOf<KELSOFTWARE>},
      {"KELPROGRAM", KindsOf<KELPROGRAM>},
      {"KELPCSWINFO", KindsOf<KELPCSWINFO>},
      {"KELROOMSWINFO", KindsOf<KELROOMSWINFO>},
      {"KELLIBQUERY", KindsOf<KELLIBQUERY>},
      {"KELSWINFOQUERY", KindsOf<KELSWINFOQUERY>},
      {"KELIDQUERY", KindsOf<KELIDQUERY>},
      {"SITELISTQUERY", KindsOf<KELSITELISTQUERY>},
      {"KELRCNAVICLASS", KindsOf<KELRCNAVICLASS>},
      {"KELRCNAVI", KindsOf<KELRCNAVI>},
      {"KELNAVICLASSQUERY", KindsOf<KELNAVICLASSQUERY>},
      {"SITEUSAGEQUERY", KindsOf<STAQUERY>},
      {"KELNAVIQUERY", KindsOf<KELNAVIQUERY>},
      {"KELSTATION", KindsOf<KELSTATION>},
      {"STAPCINFO", KindsOf<STAPCINFO>},
      {"STAUSERECORD", KindsOf<STAUSERECORD>},
      {"STAUSESTAT", KindsOf<STAUSESTAT>},
      {"STAUTILISATION", KindsOf<STAUTILISATION>},
      {"VISITWEBREC", KindsOf<VISITWEBREC>},
      {"KelCommError", KindsOf<KelCommError>},
  };
  std::size_t seen = 0;
  for (const Vector* v : Of("type")) {
    SCOPED_TRACE(Where(*v));
    auto it = types.find(v->name);
    ASSERT_NE(it, types.end()) << "no record type " << v->name;
    EXPECT_EQ(it->second(), v->kinds);
    ++seen;
  }
  EXPECT_EQ(seen, types.size());
}

TEST(KelGoldenTest, PackVectors) {
  for (const Vector* v : Of("pack")) {
    SCOPED_TRACE(Where(*v));
    Fields r(v->kinds);
    Set(r, v->fields);
    DWORD size = KelFieldsSize(r.get(), r.count());
    ASSERT_EQ(size, v->data.size());
    Bytes out(size);
    EXPECT_EQ(KelFieldsPack(r.get(), r.count(), out.data(), size), size);
    EXPECT_EQ(out, v->data);

    Fields back(v->kinds);
    EXPECT_EQ(KelFieldsUnpack(back.get(), back.count(), v->data.data(), static_cast<DWORD>(v->data.size())),
              v->data.size());
    ExpectHolds(back.get(), v->kinds, v->fields);
  }
}

TEST(KelGoldenTest, UnpackVectors) {
  for (const Vector* v : Of("unpack")) {
    SCOPED_TRACE(Where(*v));
    Fields r(v->kinds);
    DWORD n = KelFieldsUnpack(r.get(), r.count(), v->data.data(), static_cast<DWORD>(v->data.size()));
    EXPECT_EQ(n, v->consumed);
    if (n != 0 && v->consumed != 0)
      ExpectHolds(r.get(), v->kinds, v->fields);
  }
}

TEST(KelGoldenTest, CollectionVectors) {
  for (const Vector* v : Of("collection")) {
    SCOPED_TRACE(Where(*v));
    ASSERT_EQ(v->kinds, KindsOf<KELLIBQUERY>()) << "collection vectors hold number-and-text records";
    CKelSMap<unsigned long, KELLIBQUERY> map;
    EXPECT_EQ(map.Unpack(v->data.data(), static_cast<DWORD>(v->data.size())), v->consumed);
    ASSERT_EQ(map.GetCount(), v->records.size());
    for (std::size_t i = 0; i < v->records.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i));
      ExpectHolds(map[i].fields, v->kinds, v->records[i]);
    }
  }
}
