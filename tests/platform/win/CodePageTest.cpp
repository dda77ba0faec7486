#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "癆" is B0 41 in GBK: its trail byte is 'A'. Folded naively it would become B0 61, "癮".
const std::string kLaoGbk = "\xB0\x41";
const std::string kYinGbk = "\xB0\x61";

struct ConversionCase {
  const char* utf8;
  const char* gbk;
};

TEST(CodePage, ConvertsBothWays) {
  const ConversionCase cases[] = {
      {"", ""},
      {"RookManager 1.0", "RookManager 1.0"},
      {"人工指定机器", "\xC8\xCB\xB9\xA4\xD6\xB8\xB6\xA8\xBB\xFA\xC6\xF7"},
      {"癆", "\xB0\x41"},
      {"a表b",
       "a\xB1\xED"
       "b"},
      {"€", "\x80"},
  };
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
  }
}

TEST(CodePage, UnconvertibleInputBecomesQuestionMark) {
  std::string gbk;
  EXPECT_FALSE(
      TryUtf8ToGbk("a\xF0\x9F\x98\x80"
                   "b",
                   gbk));  // an emoji has no GBK form
  EXPECT_EQ(gbk, "a?b");
  EXPECT_TRUE(TryUtf8ToGbk("机房", gbk));
  EXPECT_EQ(Utf8ToGbk("a\xFF"
                      "b"),
            "a?b");                       // not UTF-8
  EXPECT_EQ(GbkToUtf8("ab\xC8"), "ab?");  // lead byte cut off at the end
  EXPECT_EQ(GbkToUtf8("a\x81\x7F"
                      "b"),
            "a?\x7F"
            "b");  // 7F is no trail byte: one '?', the rest kept
  EXPECT_EQ(GbkToUtf8("\xFF"
                      "A"),
            "?A");
}

TEST(CodePage, ValidatesUtf8Strictly) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"人工指定机器", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC0\x80", false},          // overlong NUL
      {"\xE0\x80\xAF", false},      // overlong '/'
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE4\xBA", false},          // cut off
      {"\x80", false},
      {"\xC8\xCB\xB9\xA4", false},  // GBK "人工"
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(CodePage, GbkLengthCountsGbkBytes) {
  EXPECT_EQ(GbkLength(""), 0u);
  EXPECT_EQ(GbkLength("abc"), 3u);
  EXPECT_EQ(GbkLength("人工指定机器"), 12u);
  EXPECT_EQ(GbkLength("a人b"), 4u);
  EXPECT_EQ(GbkLength("\xF0\x9F\x98\x80"), 1u);  // written as '?'
}

TEST(CodePage, CutLengthsEndOnCharacterBoundaries) {
  const struct {
    std::string gbk;
    std::size_t max;
    std::size_t cut;
  } gbkCases[] = {
      {"abc", 2, 2},
      {"a\xC8\xCB", 2, 1},
      {"a\xC8\xCB", 3, 3},
      {"\xC8\xCB\xB9\xA4", 3, 2},
      {"a" + kLaoGbk + "b", 2, 1},
      {"a" + kLaoGbk + "b", 3, 3},
      {"ab\xC8", 9, 2},  // a lone lead byte at the end is half a character
      {"", 5, 0},
  };
  for (const auto& c : gbkCases)
    EXPECT_EQ(GbkCutLength(c.gbk, c.max), c.cut) << c.max;

  EXPECT_EQ(Utf8CutLength("a人b", 3), 1u);
  EXPECT_EQ(Utf8CutLength("a人b", 4), 4u);
  EXPECT_EQ(Utf8CutLength("a人b", 9), 5u);
  EXPECT_EQ(CutToGbkLength("人工指定机器", 5), "人工");
  EXPECT_EQ(CutToGbkLength("ab人工", 3), "ab");
  EXPECT_EQ(CutToGbkLength("ab人工", 4), "ab人");
  EXPECT_EQ(CutToGbkLength("short", 31), "short");
}

// Each text is one GBK byte longer than the field holds (size - 1 bytes before the NUL).
TEST(CodePage, FieldCopyOfATextOneByteTooLongNeverLeavesHalfACharacter) {
  const struct {
    const char* utf8;
    std::size_t size;
    const char* expected;
  } cases[] = {
      {"abcd", 4, "abc"},  // ASCII just loses its last byte
      {"ab人", 4, "ab"},   // the character would straddle the end
      {"a人b", 4, "a人"},  // the character fits, the last byte does not
      {"人人", 4, "人"},
      {"人", 2, ""},
      {"a癆", 3, "a"},  // trail byte in 'A'..'Z' must not pass for ASCII
      {"用户甲乙丙丁戊己庚辛壬癸子丑寅卯", 32, "用户甲乙丙丁戊己庚辛壬癸子丑寅"},
      {"1234567890abcd人", 16, "1234567890abcd"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(GbkLength(c.utf8), c.size) << c.utf8;
    char field[64];
    std::memset(field, 'x', sizeof field);
    CopyToGbkField(field, c.size, c.utf8);
    std::size_t len = strnlen(field, c.size);
    ASSERT_LT(len, c.size) << c.utf8;
    // The field walks as whole characters up to its NUL, and everything after it is zero.
    for (std::size_t i = 0; i < len; i += IsGbkLeadByte(static_cast<unsigned char>(field[i])) ? 2 : 1)
      ASSERT_LT(i + (IsGbkLeadByte(static_cast<unsigned char>(field[i])) ? 1 : 0), len) << c.utf8;
    for (std::size_t i = len; i < c.size; ++i)
      EXPECT_EQ(field[i], '\0') << c.utf8;
    EXPECT_EQ(field[c.size], 'x') << "wrote past the field";
    EXPECT_EQ(GbkFieldToUtf8(field, c.size), c.expected);
  }
}

TEST(CodePage, FieldCopyKeepsATextThatFits) {
  char name[13];
  CopyToGbkField(name, "人工指定机器");  // 12 bytes + NUL
  EXPECT_EQ(std::string(name, 12), Utf8ToGbk("人工指定机器"));
  EXPECT_EQ(GbkFieldToUtf8(name), "人工指定机器");

  char full[4] = {'a', '\xC8', '\xCB', 'b'};  // no NUL: the field ends where the array does
  EXPECT_EQ(GbkFieldToUtf8(full), "a人b");
  char empty[4];
  CopyToGbkField(empty, "");
  EXPECT_EQ(std::string(empty, 4), std::string(4, '\0'));
}

TEST(CodePage, CaseFoldingLeavesDoubleByteCharactersAlone) {
  EXPECT_EQ(GbkToLowerAscii("ABC" + kLaoGbk + "Z"), "abc" + kLaoGbk + "z");
  EXPECT_EQ(GbkToUpperAscii("abc" + kYinGbk + "z"), "ABC" + kYinGbk + "Z");
  EXPECT_EQ(GbkToLowerAscii("\xC8\xCB"
                            "ABC"),
            "\xC8\xCB"
            "abc");
  EXPECT_EQ(GbkToLowerAscii("A\x81"), "a\x81");  // a lone lead byte at the end
  EXPECT_EQ(GbkToUpperAscii(""), "");
}

TEST(CodePage, CompareNoCaseComparesWholeCharacters) {
  const struct {
    std::string a, b;
    int sign;
  } cases[] = {
      {"SERVER", "server", 0}, {"Option" + kLaoGbk, "OPTION" + kLaoGbk, 0},
      {kLaoGbk, kYinGbk, -1},  // different characters, though their trail bytes differ only in case
      {"a", "B", -1},          {"abc", "ab", 1},
      {"_", "a", -1},  // folded to lower case, as _mbsicmp does
      {"\xC8\xCB", "z", 1},
  };
  for (const auto& c : cases) {
    int r = GbkCompareNoCase(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    int back = GbkCompareNoCase(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

}  // namespace
