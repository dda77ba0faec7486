#include "COMMON/net/Packager.h"

#include "COMMON/net/NetUtil.h"
#include "tests/COMMON/net/NetTestData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Le(std::initializer_list<std::uint32_t> words) {
  Bytes out;
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<BYTE>(w >> (8 * i)));
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Contents(CBuffer& buffer) {
  const DWORD n = buffer.GetLength();
  return n ? Bytes(buffer.Peek(0), buffer.Peek(0) + n) : Bytes();
}

void Fill(CBuffer& buffer, const Bytes& bytes) {
  buffer.Clear();
  buffer.Write(bytes.data(), static_cast<DWORD>(bytes.size()));
}

Bytes Message(std::int32_t code, const Bytes& data) {
  return Cat({Le({0, static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(data.size())}), data});
}

struct Config {
  const BYTE* key;
  int bits;
  DWORD cipher;
  DWORD compression;
};

const BYTE kKeyBlock[128] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                             0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
constexpr Config kPlain{nullptr, 0, 0, 0};
constexpr Config kAes{kKeyBlock, 128, 0x100, 0};
constexpr Config kLzh{nullptr, 0, 0, 0x100};
constexpr Config kBoth{kKeyBlock, 128, 0x100, 0x100};

Bytes Pack(const Bytes& message, const Config& c) {
  CBuffer buffer;
  Fill(buffer, message);
  CPackager packager(c.key, c.bits, c.cipher, c.compression);
  EXPECT_TRUE(packager.Process(&buffer, PACK_DIRECTION_PACK));
  return Contents(buffer);
}

// A joined incoming message: the link header, then the packed bytes as a piece run.
Bytes Incoming(const Bytes& packed, std::int32_t requestId = 1) {
  CBuffer in;
  Fill(in, packed);
  CBuffer run;
  SplitPieces(&in, &run);
  return Cat({Le({33, static_cast<std::uint32_t>(requestId), 1}), Contents(run)});
}

struct Unpacked {
  BOOL ok = FALSE;
  NETLINKHEADER link{};
  std::int32_t first = 0;
  std::int32_t code = 0;
  Bytes data;
  bool nullData = false;
};

constexpr int kWhole = INT32_MIN;

Unpacked Unpack(const Bytes& raw, const Config& c, int length = kWhole) {
  Unpacked u;
  NETLINKHEADER* link = reinterpret_cast<NETLINKHEADER*>(1);
  NETREPLY* reply = reinterpret_cast<NETREPLY*>(1);
  u.ok = UnpackMessage(raw.data(), length == kWhole ? static_cast<int>(raw.size()) : length, &link, &reply, c.key,
                       c.bits, c.cipher, c.compression);
  if (!u.ok) {
    EXPECT_EQ(link, nullptr);
    EXPECT_EQ(reply, nullptr);
    return u;
  }
  u.link = *link;
  u.first = reply->first;
  u.code = reply->code;
  u.nullData = reply->data == nullptr;
  if (reply->data)
    u.data.assign(reply->data, reply->data + reply->length);
  EXPECT_EQ(reply->length, u.data.size());
  FreeReply(reply);
  delete reply;
  delete link;
  return u;
}

TEST(Packager, FiveDataBytesPackToFortyOneInOnePiece) {
  const Bytes data = {'A', 'B', 'C', 'D', 'E'};
  const Bytes message = Message(0x290001, data);
  ASSERT_EQ(message.size(), 17u);
  const Bytes packed = Pack(message, kPlain);
  const Bytes expected = Cat({Le({0, 29, 29}), Le({0, 17, 17}), Le({0, 0x290001, 5}), data});
  EXPECT_EQ(packed, expected);
  ASSERT_EQ(packed.size(), 41u);

  CBuffer in;
  Fill(in, packed);
  CBuffer run;
  EXPECT_EQ(SplitPieces(&in, &run), 1u);
  EXPECT_EQ(in.GetLength(), 0u);
  EXPECT_EQ(Contents(run), Cat({Le({41}), packed}));

  const Unpacked u = Unpack(Incoming(packed, 7), kPlain);
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.link.socket, 33);
  EXPECT_EQ(u.link.requestId, 7);
  EXPECT_EQ(u.link.replyWanted, 1);
  EXPECT_EQ(u.first, 0);
  EXPECT_EQ(u.code, 0x290001);
  EXPECT_EQ(u.data, data);

  // And back through the packager alone: the 17 message bytes.
  CBuffer joined;
  Fill(joined, packed);
  CPackager packager;
  ASSERT_TRUE(packager.Process(&joined, PACK_DIRECTION_UNPACK));
  EXPECT_EQ(Contents(joined), message);
}

TEST(Packager, PiecesAreFullExceptTheLast) {
  struct Case {
    DWORD length;
    std::vector<DWORD> pieces;
  };
  const Case cases[] = {{0, {}},        {1, {1}},          {41, {41}},           {2047, {2047}},
                        {2048, {2048}}, {2049, {2048, 1}}, {4096, {2048, 2048}}, {4097, {2048, 2048, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const Bytes packed = MakeData(DataKind::Random, c.length, c.length);
    CBuffer in;
    Fill(in, packed);
    CBuffer run;
    ASSERT_EQ(SplitPieces(&in, &run), c.pieces.size());
    Bytes expected;
    std::size_t at = 0;
    for (DWORD p : c.pieces) {
      expected = Cat({expected, Le({p}), Bytes(packed.begin() + at, packed.begin() + at + p)});
      at += p;
    }
    EXPECT_EQ(Contents(run), expected);

    CBuffer joined;
    EXPECT_EQ(JoinPieces(&run, &joined), c.pieces.size());
    EXPECT_EQ(Contents(joined), packed);
  }
}

TEST(Packager, JoinRefusesRunsThatAreNotWellFormed) {
  const Bytes piece = MakeData(DataKind::Random, 100);
  struct Case {
    const char* name;
    Bytes run;
  };
  const Case cases[] = {
      {"piece length 0", Cat({Le({0}), piece})},
      {"piece above 2048", Cat({Le({2049}), MakeData(DataKind::Random, 2049)})},
      {"piece longer than the bytes left", Cat({Le({101}), piece})},
      {"huge piece length", Cat({Le({0xFFFFFFFF}), piece})},
      {"bytes after the last piece", Cat({Le({100}), piece, Bytes{1, 2, 3}})},
      {"four bytes after the last piece", Cat({Le({100}), piece, Le({5})})},
      {"lone short tail", Bytes{1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBuffer in;
    Fill(in, c.run);
    CBuffer out;
    const Bytes junk = {9, 9, 9};
    out.Write(junk.data(), 3);
    EXPECT_EQ(JoinPieces(&in, &out), 0u);
    EXPECT_EQ(out.GetLength(), 0u);
  }
}

TEST(Packager, MethodsMustMatchOrBeOff) {
  const Bytes message = Message(0x2D0002, MakeData(DataKind::Spaces, 300));
  struct Case {
    const char* name;
    Config sender;
    Config receiver;
    bool accepted;
  };
  const Case cases[] = {
      {"plain to plain", kPlain, kPlain, true},
      {"plain to a packager configured for AES", kPlain, kAes, true},
      {"AES to a packager with no cipher", kAes, kPlain, false},
      {"AES to AES", kAes, kAes, true},
      {"plain to a packager configured for LZHUF", kPlain, kLzh, true},
      {"LZHUF to a packager with no compression", kLzh, kPlain, false},
      {"LZHUF to LZHUF", kLzh, kLzh, true},
      {"both to both", kBoth, kBoth, true},
      {"both to AES only", kBoth, kAes, false},
      {"both to LZHUF only", kBoth, kLzh, false},
      {"AES to a packager whose cipher method differs", kAes, Config{kKeyBlock, 128, 0x300, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Unpacked u = Unpack(Incoming(Pack(message, c.sender)), c.receiver);
    EXPECT_EQ(u.ok, c.accepted ? TRUE : FALSE);
    if (c.accepted) {
      EXPECT_EQ(u.code, 0x2D0002);
      EXPECT_EQ(u.data, Bytes(message.begin() + 12, message.end()));
    }
  }
}

TEST(Packager, DataThatDoesNotShrinkGoesStored) {
  const Bytes message = Message(0x230001, MakeData(DataKind::Random, 500));
  const Bytes packed = Pack(message, kLzh);
  const std::uint32_t L = static_cast<std::uint32_t>(message.size());
  EXPECT_EQ(packed, Cat({Le({0, L + 12, L + 12}), Le({0, L, L}), message}));
}

TEST(Packager, CompressibleDataGoesCompressed) {
  const Bytes message = Message(0x230001, MakeData(DataKind::Text, 5000));
  const Bytes packed = Pack(message, kLzh);
  ASSERT_GE(packed.size(), 24u);
  EXPECT_LT(packed.size(), message.size());
  EXPECT_EQ(ReadLe32(&packed[12]), 0x100u);              // compression method
  EXPECT_EQ(ReadLe32(&packed[16]), message.size());      // plain length
  EXPECT_EQ(ReadLe32(&packed[20]), packed.size() - 24);  // packed length
  EXPECT_EQ(ReadLe32(&packed[24]), message.size());      // the coder's size field
  const Unpacked u = Unpack(Incoming(packed), kLzh);
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.data, Bytes(message.begin() + 12, message.end()));
}

TEST(Packager, FileTransferGreetingLayout) {
  // 156 data bytes under AES without compression: 204 packed bytes.
  const Bytes message = Message(20, MakeData(DataKind::Text, 156));
  const Bytes packed = Pack(message, kAes);
  ASSERT_EQ(packed.size(), 204u);
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 12), Le({0x100, 180, 192}));
  const Unpacked u = Unpack(Incoming(packed), kAes);
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.code, 20);
  EXPECT_EQ(u.data, Bytes(message.begin() + 12, message.end()));
}

TEST(Packager, MultiPieceMessagesRoundTrip) {
  for (const Config& c : {kPlain, kAes, kLzh, kBoth}) {
    const Bytes message = Message(0x290001, MakeData(DataKind::Text, 9000, 3));
    const Bytes raw = Incoming(Pack(message, c));
    const Unpacked u = Unpack(raw, c);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(u.data, Bytes(message.begin() + 12, message.end()));
  }
}

TEST(Packager, EmptyReplyDataGivesANullPointer) {
  const Unpacked u = Unpack(Incoming(Pack(Message(0x1000018, {}), kPlain)), kPlain);
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.code, 0x1000018);
  EXPECT_TRUE(u.nullData);
}

TEST(Packager, EncryptionThatCannotBeDoneFails) {
  const Bytes message = Message(1, {1, 2, 3});
  for (const Config& c : {Config{kKeyBlock, 0, 0x100, 0}, Config{kKeyBlock, 144, 0x100, 0},
                          Config{nullptr, 128, 0x100, 0}, Config{kKeyBlock, 128, 0x001, 0}}) {
    CBuffer buffer;
    Fill(buffer, message);
    CPackager packager(c.key, c.bits, c.cipher, c.compression);
    EXPECT_FALSE(packager.Process(&buffer, PACK_DIRECTION_PACK));
  }
  CBuffer buffer;
  CPackager packager;
  EXPECT_FALSE(packager.Process(&buffer, 3));
  EXPECT_FALSE(packager.Process(nullptr, PACK_DIRECTION_PACK));
}

TEST(Packager, BadMessagesAreRefused) {
  const Bytes data = {'A', 'B', 'C', 'D', 'E'};
  const Bytes good = Message(0x290001, data);
  // A packed message with a damaged LZHUF stream that still carries valid headers.
  const Bytes text = Message(0x290001, MakeData(DataKind::Text, 3000));
  Bytes lzh = Pack(text, kLzh);
  Bytes damaged = lzh;
  damaged.resize(damaged.size() - 20);
  WriteLe32(&damaged[8], static_cast<std::uint32_t>(damaged.size() - 12));   // enc packed length
  WriteLe32(&damaged[4], static_cast<std::uint32_t>(damaged.size() - 12));   // enc plain length
  WriteLe32(&damaged[20], static_cast<std::uint32_t>(damaged.size() - 24));  // comp packed length
  Bytes otherSize = lzh;
  WriteLe32(&otherSize[16], static_cast<std::uint32_t>(text.size() - 1));  // header disagrees with the stream
  Bytes hugePlain = lzh;
  WriteLe32(&hugePlain[16], 0xFFFFFFF0u);
  Bytes aes = Pack(good, kAes);
  Bytes aesLong = aes;
  WriteLe32(&aesLong[4], 200);  // plain length beyond the cipher text
  Bytes aesHuge = aes;
  WriteLe32(&aesHuge[4], 0xF5FFFFC2u);  // refused before anything is allocated for it

  const Bytes plainHeaders = Cat({Le({0, 29, 29}), Le({0, 17, 17})});
  struct Case {
    const char* name;
    Bytes raw;
    Config config;
    int length;
  };
  const Case cases[] = {
      {"length 0", Incoming(Pack(good, kPlain)), kPlain, 0},
      {"negative length", Incoming(Pack(good, kPlain)), kPlain, -5},
      {"shorter than the link header", Incoming(Pack(good, kPlain)), kPlain, 11},
      {"link header only", Le({1, 2, 3}), kPlain, kWhole},
      {"piece length above 2048", Cat({Le({1, 2, 3}), Le({2049}), MakeData(DataKind::Random, 2049)}), kPlain, kWhole},
      {"piece longer than the bytes", Cat({Le({1, 2, 3}), Le({50}), good}), kPlain, kWhole},
      {"cut inside the piece run", Incoming(Pack(good, kPlain)), kPlain, 40},
      {"truncated encryption header", Incoming(Bytes{0, 0, 0, 0, 29, 0}), kPlain, kWhole},
      {"stored step longer than its bytes", Incoming(Cat({Le({0, 100, 100}), Le({0, 17, 17}), good})), kPlain, kWhole},
      {"no compression header", Incoming(Le({0, 0, 0})), kPlain, kWhole},
      {"message header cut", Incoming(Cat({Le({0, 20, 20}), Le({0, 8, 8}), Le({0, 1})})), kPlain, kWhole},
      {"data length beyond the bytes", Incoming(Cat({Le({0, 29, 29}), Le({0, 17, 17}), Le({0, 0x290001, 6}), data})),
       kPlain, kWhole},
      {"data length huge", Incoming(Cat({plainHeaders, Le({0, 0x290001, 0xFFFFFFFF}), data})), kPlain, kWhole},
      {"plain length beyond the cipher text", Incoming(aesLong), kAes, kWhole},
      {"plain length near 4 GiB", Incoming(aesHuge), kAes, kWhole},
      {"damaged compressed stream", Incoming(damaged), kLzh, kWhole},
      {"expanded length differs from the header", Incoming(otherSize), kLzh, kWhole},
      {"plain length no stream can reach", Incoming(hugePlain), kLzh, kWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Unpack(c.raw, c.config, c.length).ok);
  }
  // The unchanged forms of the same messages are accepted.
  EXPECT_TRUE(Unpack(Incoming(lzh), kLzh).ok);
  EXPECT_TRUE(Unpack(Incoming(aes), kAes).ok);
  NETLINKHEADER* link = nullptr;
  NETREPLY* reply = nullptr;
  EXPECT_FALSE(UnpackMessage(nullptr, 50, &link, &reply, nullptr, 0, 0, 0));
}

TEST(Packager, WrongKeyNeverGivesTheMessage) {
  // No integrity check: decryption succeeds, but the bytes are not the message, so
  // the compression header that follows is refused here.
  const Bytes message = Message(0x290001, MakeData(DataKind::Text, 64));
  BYTE otherKey[128] = {1};
  const Unpacked u = Unpack(Incoming(Pack(message, kAes)), Config{otherKey, 128, 0x100, 0});
  if (u.ok) {
    EXPECT_NE(u.data, Bytes(message.begin() + 12, message.end()));
  }
}

}  // namespace
