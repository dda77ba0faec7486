// The password digest against vectors computed apart from this code: MD5's
// published values (RFC 1321) for the standard words, and the simulator's own
// implementation (simserver/handlers/logon.py) for other words.
#include "console/core/PasswordDigest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr DigestInitWords kOther{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};

std::string Hex(const std::uint8_t* d, int n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += digits[d[i] >> 4];
    s += digits[d[i] & 15];
  }
  return s;
}

struct DigestCase {
  const char* input;
  const char* md5;
};

}  // namespace

TEST(PasswordDigest, Md5CoreMatchesRfc1321) {
  const DigestCase cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const DigestCase& c : cases) {
    std::uint8_t d[16];
    ComputeDigest(c.input, std::strlen(c.input), kMd5StandardInitWords, d);
    EXPECT_EQ(Hex(d, 16), c.md5) << c.input;
  }
}

TEST(PasswordDigest, HashPasswordVectors) {
  struct Case {
    DigestInitWords words;
    const char* password;
    const char* digest;
  } cases[] = {
      // MD5's standard words: the first 14 digits of MD5.
      {kMd5StandardInitWords, "", "d41d8cd98f00b2"},
      {kMd5StandardInitWords, "abc", "900150983cd24f"},
      // 20 characters are digested from their first 14 (MD5 of "12345678901234").
      {kMd5StandardInitWords, "12345678901234567890", "100416b93d34d3"},
      {kMd5StandardInitWords, "12345678901234", "100416b93d34d3"},
      // Chinese passwords are digested as their GBK bytes.
      {kMd5StandardInitWords, "口令abc", "d63c9408615f37"},
      {kMd5StandardInitWords, "管理员口令一二三四", "0475b4d1384fbf"},
      // The installation's own words, as the simulator computes them.
      {kOther, "", "d67dfb7e907840"},
      {kOther, "rook", "7a2bce379ed5b2"},
      {kOther, "12345678901234567890", "9ac991c877ffce"},
      {kOther, "口令abc", "4003370cf11ce5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HashPasswordText(c.password, c.words), c.digest) << c.password;
}

TEST(PasswordDigest, MakeDigitPasswordVectors) {
  struct Case {
    DigestInitWords words;
    const char* text;
    const char* digits;
  } cases[] = {
      {kMd5StandardInitWords, "", "28085062"},
      {kMd5StandardInitWords, "123456", "50085638"},
      {kMd5StandardInitWords, "1234567890", "76005080"},  // cut to 8
      {kOther, "", "40340086"},
      {kOther, "123456", "24845468"},
      {kOther, "1234567890", "08825054"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeDigitPasswordText(c.text, c.words), c.digits) << c.text;
}

TEST(PasswordDigest, InPlaceFormsUseTheSettingAndTerminate) {
  SetDigestInitWords(kOther);
  char buf[32];
  std::memset(buf, 'x', sizeof(buf));
  std::strcpy(buf, "rook");
  HashPassword(buf);
  EXPECT_STREQ(buf, "7a2bce379ed5b2");
  EXPECT_EQ(buf[15], 'x');  // 15 bytes written, nothing after the NUL
  std::memset(buf, 'x', sizeof(buf));
  std::strcpy(buf, "123456");
  MakeDigitPassword(buf);
  EXPECT_STREQ(buf, "24845468");
  EXPECT_EQ(buf[9], 'x');
  SetDigestInitWords(kMd5StandardInitWords);
  std::strcpy(buf, "");
  HashPassword(buf);
  EXPECT_STREQ(buf, "d41d8cd98f00b2");
}

TEST(PasswordDigest, SettingText) {
  DigestInitWords w{};
  ASSERT_TRUE(ParseDigestInitWords(kDigestInitDefault, &w));
  EXPECT_EQ(w, kMd5StandardInitWords);
  ASSERT_TRUE(ParseDigestInitWords(" 0x01234567 89abcdef,FEDCBA98 , 76543210 ", &w));
  EXPECT_EQ(w, kOther);
  EXPECT_EQ(FormatDigestInitWords(kOther), "01234567,89ABCDEF,FEDCBA98,76543210");
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "123456789,1,2,3", "g,1,2,3", "1;2;3;4", "0x,1,2,3"}) {
    DigestInitWords keep = kOther;
    EXPECT_FALSE(ParseDigestInitWords(bad, &keep)) << bad;
    EXPECT_EQ(keep, kOther) << bad;
  }
}
