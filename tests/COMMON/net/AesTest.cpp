/*
 * Checks the AES block cipher and the encrypter built on it against published vectors, their own
 * single-block results and a table of refused calls. Hex and ToHex turn the literals into bytes
 * and results back into text, so a mismatch prints as readable hex. The AesPaths tests run under
 * both settings of AllowHardware, a switch that outlives a single cipher object and is therefore
 * put back after each test. The plain Aes tests leave that switch alone and cover key ranges,
 * length rules, refusals and the building of the tables by many threads.
 */
#include "COMMON/net/Encrypter.h"
#include "COMMON/net/Rijndael.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes two digits at a time, so "69c4" gives 0x69, 0xc4. A lone last digit is dropped because the
// loop needs i + 1 inside the string, and std::stoi throws if a pair doesn't start with a hex
// digit.
std::vector<BYTE> Hex(const std::string& hex) {
  std::vector<BYTE> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Writes the high half of the byte first and in lower case. Expected strings must be lower case
// too, as they are compared as text.
std::string ToHex(const BYTE* p, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

// Runs a test body once with the table code and once with the processor's AES
// instructions (where present), so that both paths meet the same vectors.
class AesPaths : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The earlier setting is saved before the skip below, because TearDown still runs for a
    // skipped test and would otherwise restore the wrong value.
    m_saved = rijndael::AllowHardware(GetParam());
    if (GetParam() && !rijndael::HardwareActive())
      GTEST_SKIP() << "no AES instructions on this processor";
  }
  void TearDown() override { rijndael::AllowHardware(m_saved); }
  bool m_saved = true;
};

// One known answer in hex. bits is the key length and has to match the digits in key; plain and
// cipher may hold several 16-byte blocks.
struct Vector {
  const char* name;
  int bits;
  const char* key;
  const char* plain;
  const char* cipher;
};

// The ECB test below picks the four-block entry by its index 4, so new entries belong after it, or
// that index has to change as well.
const Vector kVectors[] = {
    {"FIPS-197 C.1", 128, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2", 192, "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3", 256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"FIPS-197 Appendix B", 128, "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"SP 800-38A F.1.1", 128, "2b7e151628aed2a6abf7158809cf4f3c",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {"SP 800-38A F.1.3", 192, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "6bc1bee22e409f96e93d7e117393172a",
     "bd334f1d6e45f25ff712a214571fa5cc"},
    {"SP 800-38A F.1.5", 256, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "6bc1bee22e409f96e93d7e117393172a", "f3eed1bdb5d2a03c064b5a7e3db181f8"},
};

TEST_P(AesPaths, PublishedVectorsThroughTheBlockCipher) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.name);
    const auto key = Hex(v.key);
    const auto plain = Hex(v.plain);
    rijndael cipher;
    ASSERT_TRUE(cipher.MakeKey(key.data(), v.bits));
    std::vector<BYTE> out(plain.size());
    // The last argument counts blocks, not bytes: 128 hex digits give 64 bytes and so 4 blocks.
    cipher.EncryptBlocks(plain.data(), out.data(), plain.size() / 16);
    EXPECT_EQ(ToHex(out.data(), out.size()), v.cipher);
    std::vector<BYTE> back(plain.size());
    cipher.DecryptBlocks(out.data(), back.data(), out.size() / 16);
    EXPECT_EQ(back, plain);
    // The single-block operations agree with the bulk ones.
    BYTE block[16];
    cipher.EncryptBlock(plain.data(), block);
    // 32 hex digits are one block, so only the first block of a longer vector is compared here.
    EXPECT_EQ(ToHex(block, 16), std::string(v.cipher).substr(0, 32));
    // Source and target are the same array, which also requires that decrypting in place works.
    cipher.DecryptBlock(block, block);
    EXPECT_EQ(ToHex(block, 16), std::string(v.plain).substr(0, 32));
  }
}

TEST_P(AesPaths, Sp800_38aEcbThroughTheEncrypter) {
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const auto plain = Hex(kVectors[4].plain);
  CEncrypter encrypter;
  DWORD size = 0;
  // With a null output pointer the call only reports the room needed through size.
  ASSERT_TRUE(encrypter.Process(key.data(), 128, plain.data(), 64, nullptr, &size, AES_METHOD | AES_ENCRYPT));
  ASSERT_EQ(size, 80u);  // a multiple of 16 gets a further block
  // The 0xEE fill shows that the zeros expected in the last 16 bytes were written by the call and
  // weren't there before.
  std::vector<BYTE> out(size, 0xEE);
  ASSERT_TRUE(encrypter.Process(key.data(), 128, plain.data(), 64, out.data(), &size, AES_METHOD | AES_ENCRYPT));
  EXPECT_EQ(ToHex(out.data(), 64), kVectors[4].cipher);
  EXPECT_EQ(ToHex(out.data() + 64, 16), std::string(32, '0'));  // plain zero bytes, not enciphered

  std::vector<BYTE> back(80);
  // Decryption takes the plain length, 64, as its length argument and the cipher text length, 80,
  // as the last one. backLength goes in as the room available and comes back as the plain length.
  DWORD backLength = 80;
  ASSERT_TRUE(
      encrypter.Process(key.data(), 128, out.data(), 64, back.data(), &backLength, AES_METHOD | AES_DECRYPT, 80));
  EXPECT_EQ(backLength, 64u);
  EXPECT_EQ(std::vector<BYTE>(back.begin(), back.begin() + 64), plain);
}

// 37 blocks are four batches of eight and five left over.
TEST_P(AesPaths, LargeBuffersAgreeWithTheBlockOperation) {
  // More than one batch of eight, plus a remainder, in place.
  std::vector<BYTE> data(16 * 37);
  // The pattern repeats after 256 bytes, so any sixteen blocks in a row differ from one another
  // and a block stored at the wrong place in a batch is noticed.
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<BYTE>(i * 31 + 7);
  const auto key = Hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  rijndael cipher;
  ASSERT_TRUE(cipher.MakeKey(key.data(), 256));
  std::vector<BYTE> expected(data.size());
  // The reference comes from single-block calls on data, which stays unchanged for the comparison
  // after decryption.
  for (std::size_t b = 0; b < 37; ++b)
    cipher.EncryptBlock(data.data() + 16 * b, expected.data() + 16 * b);
  std::vector<BYTE> inPlace = data;
  cipher.EncryptBlocks(inPlace.data(), inPlace.data(), 37);
  EXPECT_EQ(inPlace, expected);
  cipher.DecryptBlocks(inPlace.data(), inPlace.data(), 37);
  EXPECT_EQ(inPlace, data);
}

INSTANTIATE_TEST_SUITE_P(Paths, AesPaths, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hardware" : "Tables"; });

// Accepted bit counts are 97 to 128, 161 to 192 and 225 to 256, giving 16, 24 and 32 key bytes.
// Values in the gaps, above 256 or below zero give 0, and MakeKey must fail for exactly those.
TEST(Aes, KeySizesFollowTheBitRanges) {
  struct Range {
    int bits;
    int bytes;
  };
  const Range ranges[] = {{0, 0},   {96, 0},  {97, 16},  {128, 16}, {129, 0}, {160, 0},  {161, 24}, {192, 24},
                          {193, 0}, {224, 0}, {225, 32}, {256, 32}, {257, 0}, {1024, 0}, {-128, 0}};
  BYTE key[32] = {};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.bits);
    EXPECT_EQ(rijndael::KeyBytesForBits(r.bits), r.bytes);
    rijndael cipher;
    EXPECT_EQ(cipher.MakeKey(key, r.bits), r.bytes ? TRUE : FALSE);
  }
}

// The eight ff bytes after the first 16 would change the result if 100 bits made the cipher read
// more of the key.
TEST(Aes, KeyBitsInsideARangeUseTheSameKeyBytes) {
  // 100 bits selects AES-128 with the first 16 bytes, as 128 does.
  const auto key = Hex("000102030405060708090a0b0c0d0e0fffffffffffffffff");
  const auto plain = Hex("00112233445566778899aabbccddeeff");
  rijndael a;
  rijndael b;
  ASSERT_TRUE(a.MakeKey(key.data(), 100));
  ASSERT_TRUE(b.MakeKey(key.data(), 128));
  BYTE x[16];
  BYTE y[16];
  a.EncryptBlock(plain.data(), x);
  b.EncryptBlock(plain.data(), y);
  EXPECT_EQ(ToHex(x, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(ToHex(y, 16), ToHex(x, 16));
}

// The cipher length is the next multiple of 16 above the plain length, never the same length: 15
// gives 16, 16 gives 32, and 180 gives 12 * 16 = 192.
TEST(Aes, CipherLengthRule) {
  struct Case {
    DWORD plain;
    DWORD cipher;
  };
  const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}, {180, 192}};
  const BYTE key[16] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(CEncrypter::CipherLength(c.plain), c.cipher);
    CEncrypter encrypter;
    DWORD size = 0;
    ASSERT_TRUE(encrypter.Process(key, 128, nullptr, c.plain, nullptr, &size, AES_METHOD | AES_ENCRYPT));
    EXPECT_EQ(size, c.cipher);
    size = 0;
    // The size query answers with the cipher length for decryption too, and it needs no input
    // pointer in either direction.
    ASSERT_TRUE(encrypter.Process(key, 128, nullptr, c.plain, nullptr, &size, AES_METHOD | AES_DECRYPT));
    EXPECT_EQ(size, c.cipher);

    std::vector<BYTE> plain(c.plain);
    // Values run from 1 to at most 180, so no plain byte can be mistaken for zero fill.
    for (std::size_t i = 0; i < plain.size(); ++i)
      plain[i] = static_cast<BYTE>(i + 1);
    std::vector<BYTE> out(c.cipher);
    size = c.cipher;
    ASSERT_TRUE(encrypter.Process(key, 128, plain.data(), c.plain, out.data(), &size, AES_METHOD | AES_ENCRYPT));
    EXPECT_EQ(size, c.cipher);
    // For a multiple of 16, zero included, the further block holds no data and stays zero in the
    // output.
    if (c.plain % 16 == 0) {
      EXPECT_EQ(std::vector<BYTE>(out.end() - 16, out.end()), std::vector<BYTE>(16, 0));
    }
    std::vector<BYTE> back(c.cipher);
    DWORD backLength = c.cipher;
    ASSERT_TRUE(
        encrypter.Process(key, 128, out.data(), c.plain, back.data(), &backLength, AES_METHOD | AES_DECRYPT, c.cipher));
    EXPECT_EQ(backLength, c.plain);
    // Only the first c.plain bytes are compared; what follows them in back isn't part of the
    // result.
    EXPECT_EQ(std::vector<BYTE>(back.begin(), back.begin() + c.plain), plain);
  }
}

TEST(Aes, PartialBlockIsZeroCompleted) {
  const BYTE key[16] = {9};
  const BYTE plain[5] = {'h', 'e', 'l', 'l', 'o'};
  // The eleven elements without an initializer are zero, which makes this the completed block to
  // compare with.
  BYTE padded[16] = {'h', 'e', 'l', 'l', 'o'};
  CEncrypter encrypter;
  BYTE out[16];
  DWORD size = 16;
  ASSERT_TRUE(encrypter.Process(key, 128, plain, 5, out, &size, AES_METHOD | AES_ENCRYPT));
  rijndael cipher;
  cipher.MakeKey(key, 128);
  BYTE expected[16];
  cipher.EncryptBlock(padded, expected);
  EXPECT_EQ(ToHex(out, 16), ToHex(expected, 16));
}

// Blocks are enciphered independently of their position. The output needs 48 bytes because 32 is
// already a multiple of 16.
TEST(Aes, IdenticalBlocksGiveIdenticalCipherBlocks) {
  const BYTE key[16] = {7, 7, 7};
  std::vector<BYTE> plain(32, 0x41);
  std::vector<BYTE> out(48);
  DWORD size = 48;
  CEncrypter encrypter;
  ASSERT_TRUE(encrypter.Process(key, 128, plain.data(), 32, out.data(), &size, AES_METHOD | AES_ENCRYPT));
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 16, out.begin() + 16));
}

TEST(Aes, EncrypterRefusesWhatItCannotDo) {
  const BYTE key[32] = {};
  BYTE in[64] = {};
  BYTE out[64];
  CEncrypter encrypter;
  struct Case {
    const char* name;
    int bits;
    DWORD length;
    DWORD outSize;
    DWORD flags;
    DWORD cipherLength;
  };
  // Each row breaks one condition. 33 plain bytes need three blocks, 48 bytes, but only 32 are
  // given; 16 plain bytes need 32 bytes of output, not 16. Rounding 0xFFFFFFF8 up to a full block
  // gives 2^32, which no longer fits a DWORD.
  const Case cases[] = {
      {"no method bit", 128, 16, 64, AES_ENCRYPT, 0},
      {"no direction", 128, 16, 64, AES_METHOD, 0},
      {"both directions", 128, 16, 64, AES_METHOD | AES_ENCRYPT | AES_DECRYPT, 0},
      {"key bits between the ranges", 144, 16, 64, AES_METHOD | AES_ENCRYPT, 0},
      {"key bits above 256", 512, 16, 64, AES_METHOD | AES_ENCRYPT, 0},
      {"output too small to encrypt", 128, 16, 16, AES_METHOD | AES_ENCRYPT, 0},
      {"plain length beyond the cipher text", 128, 40, 64, AES_METHOD | AES_DECRYPT, 32},
      {"partial block beyond the cipher text", 128, 33, 64, AES_METHOD | AES_DECRYPT, 32},
      {"output too small to decrypt", 128, 33, 32, AES_METHOD | AES_DECRYPT, 64},
      {"length past 32 bits", 128, 0xFFFFFFF8u, 64, AES_METHOD | AES_ENCRYPT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // size is passed by pointer, so it is set again for each case.
    DWORD size = c.outSize;
    EXPECT_FALSE(encrypter.Process(key, c.bits, in, c.length, out, &size, c.flags, c.cipherLength));
  }
  DWORD size = 64;
  EXPECT_FALSE(encrypter.Process(nullptr, 128, in, 16, out, &size, AES_METHOD | AES_ENCRYPT));
}

TEST(Aes, TablesAreBuiltOnceWhenManyThreadsKeyAtOnce) {
  // Under CTest every test runs in a process of its own, so this is the first key.
  if (rijndael::TablesBuilt())
    GTEST_SKIP() << "tables already built by an earlier test in this process";
  constexpr int kThreads = 16;
  // ready and go form a starting gate: every thread reports in and then spins, so the first
  // MakeKey calls come as close together as possible.
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::string> results(kThreads);
  std::vector<std::thread> threads;
  const auto key = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex("00112233445566778899aabbccddeeff");
  // t is captured by value because the loop goes on changing it while the threads run.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ready++;
      while (!go.load()) {
      }
      rijndael cipher;
      cipher.MakeKey(key.data(), 128);
      BYTE out[16];
      cipher.EncryptBlock(plain.data(), out);
      // Each thread writes only its own element of a vector that was sized beforehand, so no lock
      // is needed; the joins come before the results are read.
      results[t] = ToHex(out, 16);
    });
  while (ready.load() < kThreads) {
  }
  go = true;
  for (auto& th : threads)
    th.join();
  EXPECT_TRUE(rijndael::TablesBuilt());
  for (const auto& r : results)
    EXPECT_EQ(r, "69c4e0d86a7b0430d8cdb78070b4c55a");
}

}  // namespace
