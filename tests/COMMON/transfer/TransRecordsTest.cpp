// Records, reply parsers, name reduction, state texts and the CRC-32 of the file transfer.
#include "COMMON/transfer/Crc32.h"
#include "COMMON/transfer/TransRecords.h"
#include "COMMON/transfer/TransferSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Builds the body of a key reply: bytes A0 to AF at offset 0, three little-endian numbers at 128,
// 132 and 136, and the identity text from 140. Everything else stays zero.
Bytes KeyReply(std::int32_t bits, std::int32_t cipher, std::int32_t compression, std::size_t size = 332) {
  Bytes b(size, 0);
  for (int i = 0; i < 16 && static_cast<std::size_t>(i) < size; ++i)
    b[i] = static_cast<BYTE>(0xA0 + i);
  // The size checks keep short bodies within bounds: 331 bytes get the numbers but no identity,
  // 100 bytes only the key bytes.
  if (size >= 140) {
    WriteLe32(&b[128], static_cast<std::uint32_t>(bits));
    WriteLe32(&b[132], static_cast<std::uint32_t>(cipher));
    WriteLe32(&b[136], static_cast<std::uint32_t>(compression));
  }
  // The text is copied without its terminator; the zero fill ends it.
  if (size >= 332)
    std::memcpy(&b[140], "server-id", 9);
  return b;
}

}  // namespace

TEST(TransRecords, StateTexts) {
  // Besides the states 1 to 7 and -1 to -10, the table holds 0, 8 and -11, which lie just outside
  // those ranges and must give the general error text.
  const struct {
    int state;
    const char* text;
  } cases[] = {{1, "传输初始化"},  {2, "开始传输"},       {3, "传输中"},    {4, "用户取消"},  {5, "传输被拒绝"},
               {6, "文件移动中"},  {7, "传输完成"},       {-1, "连接失败"}, {-2, "握手失败"}, {-3, "加解密失败"},
               {-4, "找不到文件"}, {-5, "打开出错"},      {-6, "数据出错"}, {-7, "发送出错"}, {-8, "接收出错"},
               {-9, "传输超时"},   {-10, "复制文件出错"}, {0, "错误"},      {8, "错误"},      {-11, "错误"}};
  for (const auto& c : cases)
    EXPECT_STREQ(TransferStateText(c.state), c.text) << c.state;
}

TEST(TransRecords, KeyReplyIsCheckedBeforeUse) {
  // Each refused row changes exactly one thing in the first, accepted row, so a wrong result
  // points to the check concerned.
  const struct {
    const char* name;
    std::int32_t code;
    Bytes body;
    BOOL allowPlain;
    bool ok;
  } cases[] = {
      {"aes-128", FT_KEY_OK, KeyReply(128, 0x100, 0), FALSE, true},
      {"aes-256 with lzhuf", FT_KEY_OK, KeyReply(256, 0x100, 0x100), FALSE, true},
      {"plaintext refused", FT_KEY_OK, KeyReply(128, 0, 0), FALSE, false},
      {"plaintext allowed by setting", FT_KEY_OK, KeyReply(0, 0, 0), TRUE, true},
      {"331 bytes", FT_KEY_OK, KeyReply(128, 0x100, 0, 331), FALSE, false},
      {"100 bytes", FT_KEY_OK, KeyReply(128, 0x100, 0, 100), FALSE, false},
      {"another code", FT_KEY_OK + 1, KeyReply(128, 0x100, 0), FALSE, false},
      {"bits the cipher cannot take", FT_KEY_OK, KeyReply(144, 0x100, 0), FALSE, false},
      {"unknown cipher", FT_KEY_OK, KeyReply(128, 0x200, 0), FALSE, false},
      {"unknown compression", FT_KEY_OK, KeyReply(128, 0x100, 7), FALSE, false},
  };
  for (const auto& c : cases) {
    // Fresh, zeroed outputs for each row, so values left by an earlier success cannot satisfy the
    // checks below.
    TRANSKEYREC key{};
    TRANSIDENTITY identity{};
    EXPECT_EQ(ParseKeyReply(c.code, c.body.data(), c.body.size(), c.allowPlain, &key, &identity) != 0, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(key.keyBlock[0], 0xA0) << c.name;
      EXPECT_STREQ(identity.uniqueId, "server-id") << c.name;
    }
  }
  // The length is right, so the refusal has to come from the null body, before the null outputs
  // are touched.
  EXPECT_FALSE(ParseKeyReply(FT_KEY_OK, nullptr, 332, FALSE, nullptr, nullptr));
}

TEST(TransRecords, FileInfoAndBlockReplies) {
  // The record has 320 bytes, with the size's low part at offset 32 and a 260-byte name field at
  // 44 to 303.
  Bytes info(320, 0);
  WriteLe32(&info[32], 1234);
  std::memcpy(&info[44], "a.jpg", 5);
  TRANSFILEINFO out{};
  // Only the refusal says "no record": any other code carries it, a file
  // server's own success code as well as 0 or one outside the table.
  for (const std::int32_t code : {FT_INFO_OK, FT_DOWNLOAD_INFO_OK, 0, 4242}) {
    // Cleared each time, or the 1234 from the previous code could hide a parser that writes
    // nothing.
    out = TRANSFILEINFO{};
    EXPECT_TRUE(ParseFileInfoReply(code, info.data(), info.size(), &out)) << code;
    EXPECT_EQ(out.nFileSizeLow, 1234u) << code;
  }
  EXPECT_FALSE(ParseFileInfoReply(FT_NOT_FOUND, info.data(), info.size(), &out));
  // The record's length and its name's end are checked whatever the code.
  for (const std::int32_t code : {FT_INFO_OK, 0, 4242}) {
    EXPECT_FALSE(ParseFileInfoReply(code, info.data(), 319, &out)) << code;
    EXPECT_FALSE(ParseFileInfoReply(code, nullptr, 320, &out)) << code;
  }
  Bytes unterminated = info;
  // Fills the name field to its last byte. The zeros from offset 304 on belong to later fields, so
  // a search for the terminator that ran past the field would wrongly accept this record.
  std::memset(&unterminated[44], 'x', 260);
  EXPECT_FALSE(ParseFileInfoReply(FT_INFO_OK, unterminated.data(), unterminated.size(), &out));
  EXPECT_FALSE(ParseFileInfoReply(0, unterminated.data(), unterminated.size(), &out));

  // count is what the block header claims, present is how many bytes really follow it. 2049 is
  // refused although all its bytes are there, 10 because only 9 are, and -1 because a count may
  // not be negative.
  const struct {
    std::int32_t code;
    std::int32_t count;
    std::size_t present;
    bool ok;
  } blocks[] = {{FT_BLOCK, 0, 0, true},   {FT_BLOCK, 2048, 2048, true}, {FT_BLOCK, 2049, 2049, false},
                {FT_BLOCK, 10, 9, false}, {FT_BLOCK, -1, 0, false},     {FT_BLOCK + 1, 1, 1, false}};
  for (const auto& b : blocks) {
    // The block header is three 32-bit numbers, 12 bytes, with the byte count at offset 8.
    Bytes data(12 + b.present, 0x55);
    WriteLe32(&data[0], 1);
    WriteLe32(&data[4], 0);
    WriteLe32(&data[8], static_cast<std::uint32_t>(b.count));
    TRANSBLOCKHEADER h{};
    const BYTE* bytes = nullptr;
    EXPECT_EQ(ParseBlock(b.code, data.data(), data.size(), &h, &bytes) != 0, b.ok) << b.count << " " << b.present;
  }
  // One byte less than the header. The temporary vector lives until the call has returned, so its
  // pointer stays valid.
  EXPECT_FALSE(ParseBlock(FT_BLOCK, Bytes(11).data(), 11, nullptr, nullptr));
  EXPECT_EQ(ReplyInt(nullptr, 0), 0);
  const BYTE reason[4] = {7, 0, 0, 0};
  // Fewer than four bytes read as 0, so a caller cannot tell a missing number from a real 0.
  EXPECT_EQ(ReplyInt(reason, 3), 0);
  EXPECT_EQ(ReplyInt(reason, 4), 7);
}

TEST(TransRecords, ServerNamesAreReducedToABaseName) {
  // What follows the last '/', '\' or ':' is kept, so "C:\Windows\x.dll" gives "x.dll". An empty
  // rest, "." or "..", or a control character gives an empty name. The scan must step over GBK
  // pairs whole, or the 5C in the last row would count as a separator.
  const struct {
    std::string field;
    std::string safe;
  } cases[] = {
      {"photo.jpg", "photo.jpg"},
      {"..\\..\\x", "x"},
      {"/etc/passwd", "passwd"},
      {"a/../../b", "b"},
      {"C:\\Windows\\x.dll", "x.dll"},
      {"C:x", "x"},
      {"..", ""},
      {".", ""},
      {"", ""},
      {"dir\\", ""},
      {"bad\x01name", ""},
      {"\xd5\x5c.jpg", "\xd5\x5c.jpg"},  // a GBK character whose trail byte is '\'
  };
  for (const auto& c : cases) {
    char field[260] = {};
    std::memcpy(field, c.field.data(), c.field.size());
    EXPECT_EQ(SafeBaseName(field, sizeof field), c.safe) << c.field;
  }
  // A field without a terminator gives an empty name, so the reader must stop at the size it was
  // given.
  char full[260];
  std::memset(full, 'a', sizeof full);
  EXPECT_EQ(SafeBaseName(full, sizeof full), "");
}

TEST(Crc32, PublishedCheckValueAndContinuation) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  // With no input the starting value FFFFFFFF is only inverted at the end, which gives 0.
  EXPECT_EQ(Crc32("", 0), 0u);
  std::string text(1000, '\0');
  // As 7 is odd, the bytes run through all 256 values before they repeat.
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>(i * 7 + 3);
  // Any split gives the CRC of the whole, also inside the sixteen-byte steps.
  for (std::size_t cut : {0u, 1u, 15u, 16u, 17u, 999u})
    EXPECT_EQ(Crc32Update(Crc32(text.data(), cut), text.data() + cut, text.size() - cut),
              Crc32(text.data(), text.size()));
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
}

TEST(Crc32, LongBuffersAgreeWithTheBitwiseDefinition) {
  std::string text(70001, '\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>((i * 2654435761u) >> 13);
  // The definition one bit at a time: the low bit decides whether the polynomial is XORed in after
  // the shift. The register starts as all ones and is inverted at the end.
  std::uint32_t reference = 0xFFFFFFFFu;
  for (unsigned char c : text) {
    reference ^= c;
    for (int k = 0; k < 8; ++k)
      reference = (reference & 1) ? 0xEDB88320u ^ (reference >> 1) : reference >> 1;
  }
  reference = ~reference;
  // 16384 and 65536 are multiples of sixteen; 16385 and 70001 leave one byte over for the tail.
  for (std::size_t length : {16384u, 16385u, 65536u, 70001u}) {
    std::uint32_t bitwise = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
      bitwise ^= static_cast<unsigned char>(text[i]);
      for (int k = 0; k < 8; ++k)
        bitwise = (bitwise & 1) ? 0xEDB88320u ^ (bitwise >> 1) : bitwise >> 1;
    }
    EXPECT_EQ(Crc32(text.data(), length), ~bitwise) << length;
  }
  EXPECT_EQ(Crc32(text.data(), text.size()), reference);
  // Both parts must be right for a match. Cut 53617, for example, leaves exactly 16384 bytes to
  // continue with.
  for (std::size_t cut : {1u, 20000u, 33333u, 53617u})
    EXPECT_EQ(Crc32Update(Crc32(text.data(), cut), text.data() + cut, text.size() - cut), reference) << cut;
}

TEST(Crc32, FingerprintWholeOrSampled) {
  TempDir dir;
  // The sizes lie around 3072, three samples of 1024 bytes, where sampling begins.
  for (std::size_t size : {0u, 1u, 3071u, 3072u, 3073u, 10000u}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>(i * 13 + size);
    const std::string path = dir.file("f" + std::to_string(size));
    WriteFileBytes(path, bytes);
    std::string sampled = bytes;
    // From 3072 bytes on, only the first, middle and last 1024 count. At 3072 the middle starts at
    // 1024 and the samples cover the whole file; at 3073 it starts there too, the last sample
    // starts at 2049, and byte 2048 is left out.
    if (size >= 3072)
      sampled = bytes.substr(0, 1024) + bytes.substr((size - 1024) / 2, 1024) + bytes.substr(size - 1024);
    EXPECT_EQ(FileFingerprint(path), Crc32(sampled.data(), sampled.size())) << size;
  }
  // A missing file gives 0, the same as an empty one.
  EXPECT_EQ(FileFingerprint(dir.file("missing")), 0u);
}

TEST(TransferSettings, KeyFromTheIniFileOrTheDefault) {
  TempDir dir;
  const TransferSettings defaults = DefaultTransferSettings();
  EXPECT_EQ(std::memcmp(defaults.key.keyBlock, "RookFileTransfer", 16), 0);
  // 128 bits take the first 16 bytes of the block; the byte after them must be zero.
  EXPECT_EQ(defaults.key.keyBlock[16], 0);
  EXPECT_EQ(defaults.key.keyBits, 128);
  EXPECT_EQ(defaults.key.cipherMethod, 0x100);
  EXPECT_FALSE(defaults.allowPlain);

  const std::string ini = dir.file("WRENCARD.ini");
  WriteFileBytes(ini, "[FILETRANSFER]\nKEY=000102030405060708090a0b0c0d0e0f\nTIMEOUT=250\nPLAINTEXT=1\n");
  const TransferSettings s = ReadTransferSettings(ini);
  // Two hex digits make one byte, so the 32 digits fill bytes 0 to 15 and the last pair, 0f, is
  // byte 15.
  EXPECT_EQ(s.key.keyBlock[15], 0x0F);
  EXPECT_EQ(s.ioTimeoutMs, 250u);
  EXPECT_TRUE(s.allowPlain);
  // A key that cannot be parsed, be it for its characters or an odd number of digits, is replaced
  // by the default key and not reported as an error.
  for (const char* bad : {"xyz", "abc", ""}) {
    WriteFileBytes(ini, std::string("[FILETRANSFER]\nKEY=") + bad + "\n");
    EXPECT_EQ(std::memcmp(ReadTransferSettings(ini).key.keyBlock, "RookFileTransfer", 16), 0) << bad;
  }
  BYTE block[128];
  // 258 digits would need 129 bytes, one more than the block holds; 256 digits fill it exactly.
  EXPECT_FALSE(ParseTransferKey(std::string(258, 'a'), block));
  EXPECT_TRUE(ParseTransferKey(std::string(256, 'a'), block));
}
