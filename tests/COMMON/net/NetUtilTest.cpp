#include "COMMON/net/NetUtil.h"

#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(NetUtil, RandomBytesFillsTheWholeBuffer) {
  // 1000 bytes of zeros from a working source would be a one-in-2^8000 event.
  BYTE a[1000] = {};
  BYTE b[1000] = {};
  ASSERT_TRUE(RandomBytes(a, sizeof a));
  ASSERT_TRUE(RandomBytes(b, sizeof b));
  EXPECT_NE(0, std::memcmp(a, b, sizeof a));
  int zeroTail = 0;
  for (int i = 999; i >= 0 && a[i] == 0; --i)
    ++zeroTail;
  EXPECT_LT(zeroTail, 8);
  EXPECT_TRUE(RandomBytes(a, 0));
}

TEST(NetUtil, BytesToHexAppendsLowerCasePairs) {
  const BYTE bytes[] = {0x00, 0x0f, 0xa0, 0xff, 0x5c};
  std::string text = "id:";
  BytesToHex(bytes, sizeof bytes, text);
  EXPECT_EQ(text, "id:000fa0ff5c");
}

TEST(NetUtil, EnsureRandomIdFillsOnlyAnEmptyText) {
  char id[31] = "";
  ASSERT_TRUE(EnsureRandomId(id));
  ASSERT_EQ(std::strlen(id), 30u);
  for (char c : std::string(id))
    EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << c;

  char other[31] = "";
  ASSERT_TRUE(EnsureRandomId(other));
  EXPECT_STRNE(id, other);

  char kept[31] = "MY-TERMINAL";
  EXPECT_FALSE(EnsureRandomId(kept));
  EXPECT_STREQ(kept, "MY-TERMINAL");
}

TEST(NetUtil, CreateDirectoryTreeCreatesMissingLevels) {
  TempDir dir;
  const std::string three = dir.file("one\\two\\three");
  EXPECT_FALSE(PathIsDirectory(dir.file("one")));
  ASSERT_TRUE(CreateDirectoryTree(three.c_str()));
  EXPECT_TRUE(PathIsDirectory(dir.file("one/two")));
  EXPECT_TRUE(PathIsDirectory(dir.file("one/two/three")));
  // Existing: TRUE, nothing else happens.
  EXPECT_TRUE(CreateDirectoryTree(three.c_str()));
  EXPECT_TRUE(CreateDirectoryTree(dir.path().c_str()));
}

TEST(NetUtil, CreateDirectoryTreeFailsOverAFile) {
  TempDir dir;
  WriteFileBytes(dir.file("plain"), "x");
  EXPECT_FALSE(CreateDirectoryTree(dir.file("plain").c_str()));
  EXPECT_FALSE(CreateDirectoryTree(dir.file("plain/below").c_str()));
  EXPECT_FALSE(CreateDirectoryTree(""));
}

TEST(NetUtil, GetModuleDirEndsWithASeparator) {
  char out[MAX_PATH];
  ASSERT_TRUE(GetModuleDir(out));
  const std::string dir = out;
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(dir, GetProgramDirectory());
}

TEST(NetUtil, FileExistsReturnsTheFindData) {
  TempDir dir;
  WriteFileBytes(dir.file("photo.jpg"), "12345");
  WIN32_FIND_DATAA data{};
  ASSERT_TRUE(FileExists(dir.file("photo.jpg").c_str(), &data));
  EXPECT_STREQ(data.cFileName, "photo.jpg");
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_TRUE(FileExists(dir.file("*.jpg").c_str(), nullptr));
  EXPECT_FALSE(FileExists(dir.file("missing.jpg").c_str(), &data));
}

TEST(NetUtil, FormattersAreBounded) {
  char hex[3];
  EXPECT_TRUE(FormatHexByte(hex, "%02x", 0xab));
  EXPECT_STREQ(hex, "ab");
  EXPECT_FALSE(FormatHexByte(hex, "%04x", 0xabcd));
  EXPECT_STREQ(hex, "ab");

  char path[MAX_PATH + 8];
  std::memset(path, 'Z', sizeof path);
  const std::string longName(400, 'n');
  EXPECT_FALSE(FormatPath(path, "%s\\%s", "dir", longName.c_str()));
  EXPECT_EQ(std::strlen(path), MAX_PATH - 1);
  EXPECT_EQ(path[MAX_PATH], 'Z');
  EXPECT_TRUE(FormatPath(path, "%s\\%d.jpg", "photos", 42));
  EXPECT_STREQ(path, "photos\\42.jpg");
}

TEST(NetUtil, RegistryStringsRoundTripAndFallBack) {
  TempDir dir;
  SetRegistryStoreDirectory(dir.path());
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  EXPECT_EQ(WriteRegString(key, "UniqueID", "0123456789abcdef0123456789abcd"), S_OK);

  char value[64];
  EXPECT_EQ(ReadRegString(key, "UniqueID", value, sizeof value, "none"), 0);
  EXPECT_STREQ(value, "0123456789abcdef0123456789abcd");
  EXPECT_EQ(ReadRegString(key, "Missing", value, sizeof value, "none"), 0);
  EXPECT_STREQ(value, "none");
  // Too small for the value: the default, cut to the buffer.
  char small[4];
  EXPECT_EQ(ReadRegString(key, "UniqueID", small, sizeof small, "default"), 0);
  EXPECT_STREQ(small, "def");
  // A value that is not a string is no text (its bytes need not end in a
  // terminator): the default.
  const BYTE number[4] = {0x31, 0x32, 0x33, 0x34};
  for (DWORD type : {REG_DWORD, REG_BINARY}) {
    ASSERT_EQ(RegSetValueExA(key, "NotText", 0, type, number, sizeof number), ERROR_SUCCESS);
    EXPECT_EQ(ReadRegString(key, "NotText", value, sizeof value, "none"), 0);
    EXPECT_STREQ(value, "none") << type;
  }
  RegCloseKey(key);

  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvane", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  EXPECT_EQ(WriteRegString(readOnly, "UniqueID", "x"), E_FAIL);
  RegCloseKey(readOnly);
}

TEST(NetUtil, FreeReplyReleasesOnlyTheData) {
  NETREPLY reply{0, 5, 3, AllocReplyData(3)};
  std::memcpy(reply.data, "abc", 3);
  FreeReply(&reply);
  EXPECT_EQ(reply.data, nullptr);
  EXPECT_EQ(reply.code, 5);
  EXPECT_EQ(reply.length, 3u);
  FreeReply(&reply);  // twice is harmless
  FreeReply(nullptr);
}

TEST(NetUtil, InitWinsockSucceeds) {
  EXPECT_TRUE(InitWinsock());
}

}  // namespace
