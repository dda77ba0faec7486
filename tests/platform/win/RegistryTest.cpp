/*
 * Drives the registry calls against a store in a temporary folder and checks both what they return
 * and the text they leave on disk. The fixture redirects the store before each test body, so no
 * key passes from one test to the next. Tests get a handle from Create or RegOpenKeyExA, write
 * through SetText and read back through QueryBytes, while StoreText goes round the calls and reads
 * the file itself. The access mask given when a handle is opened decides what it may do later, so
 * several tests close a key and open it again with another mask.
 */
#include "platform/win/Registry.h"

#include "tests/platform/win/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kCorvane = "SOFTWARE\\Corvane";

// TearDown runs before the members are destroyed, so the redirection ends while m_dir still
// exists.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the path is set here. The folder must stay absent until something is written, which
    // MissingKeysAndValuesAreNotFound checks; a test that wants a store beforehand makes the
    // folder itself.
    m_store = m_dir.file("registry");
    SetRegistryStoreDirectory(m_store);
  }
  // Back to the environment's folder: no test may write there.
  void TearDown() override { SetRegistryStoreDirectory(""); }

  // The file is named after the root key, so keys under another root do not show up in this text.
  std::string StoreText() const { return ReadFileBytes(m_store + "/HKEY_LOCAL_MACHINE.reg"); }

  // Uses EXPECT because ASSERT needs a function returning void. A failed call is therefore
  // reported and the test goes on with whatever was left in key. The caller owns the handle and
  // closes it.
  HKEY Create(const char* path, REGSAM access = KEY_ALL_ACCESS, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                              disposition),
              ERROR_SUCCESS);
    return key;
  }
  static LONG SetText(HKEY key, const char* name, const std::string& text) {
    // Written with its terminator, as the callers do.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  }
  // Asks twice: without a buffer for the size, then for the bytes. The result keeps the stored
  // terminator, so callers compare with strings of explicit length. Any error in the first call
  // gives "<missing>", not just an absent value.
  static std::string QueryBytes(HKEY key, const char* name, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
      return "<missing>";
    std::string data(size, '\0');
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size), ERROR_SUCCESS);
    // The second call writes size again, so the string is cut to what was really delivered.
    data.resize(size);
    return data;
  }

  TempDir m_dir;
  std::string m_store;
};

TEST_F(Registry, StoreFolderIsRedirected) {
  // The folder was given without a trailing slash and is reported with one.
  EXPECT_EQ(GetRegistryStoreDirectory(), m_store + "/");
  HKEY key = Create(kCorvane);
  ASSERT_EQ(SetText(key, "UniqueID", "0a1b2c"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(std::filesystem::exists(m_store + "/HKEY_LOCAL_MACHINE.reg"));

  // Another folder is another registry.
  TempDir other;
  SetRegistryStoreDirectory(other.path());
  // Starts as a non-null value, so the null check below proves that a failed open clears the
  // output handle.
  HKEY missing = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, nullptr);

  // Without an override the environment chooses.
  const char* old = std::getenv("ROOK_REGISTRY_DIR");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("ROOK_REGISTRY_DIR", other.path().c_str(), 1);
  SetRegistryStoreDirectory("");
  EXPECT_EQ(GetRegistryStoreDirectory(), other.path());
  // The environment belongs to the whole process, so it is put back for later tests. A variable
  // that was not set is removed, which is not the same as setting it to empty text.
  if (old)
    setenv("ROOK_REGISTRY_DIR", saved.c_str(), 1);
  else
    unsetenv("ROOK_REGISTRY_DIR");
}

TEST_F(Registry, ValuesRoundTripThroughTheStore) {
  DWORD disposition = 0;
  HKEY key = Create(kCorvane, KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(SetText(key, "UniqueID", "3f2a9c"), ERROR_SUCCESS);
  // Quotes and a backslash force escaping in the file, and the non-ASCII name and text must pass
  // through unchanged.
  ASSERT_EQ(SetText(key, "名称", "机房 \"一\" C:\\Rook"), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, nullptr, "default"), ERROR_SUCCESS);
  DWORD number = 0x2A;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  // Holds a zero and a line feed, bytes that could not stand as they are in a line of text.
  const BYTE blob[] = {0x00, 0xFF, 0x10, 0x0A};
  ASSERT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  // Text stored without its terminator comes back as it was given.
  ASSERT_EQ(RegSetValueExA(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // Names compare without regard to case; a read-only key reads.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\CORVANE", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  // The length is explicit since a plain literal would end at its zero: six characters and the
  // terminator make 7.
  EXPECT_EQ(QueryBytes(key, "uniqueid", &type), std::string("3f2a9c\0", 7));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(QueryBytes(key, "名称"), std::string("机房 \"一\" C:\\Rook") + '\0');
  // Written under a null name and read under an empty one: both mean the key's default value,
  // which the file shows as @.
  EXPECT_EQ(QueryBytes(key, ""), std::string("default\0", 8));
  // The number comes back in memory order, lowest byte first: 0x2A is 2A 00 00 00, while the file
  // has the digits as 0000002a.
  EXPECT_EQ(QueryBytes(key, "Count", &type), std::string("\x2A\0\0\0", 4));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(QueryBytes(key, "Blob", &type), std::string(reinterpret_cast<const char*>(blob), sizeof blob));
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(QueryBytes(key, "Bare", &type), "abc");
  EXPECT_EQ(type, REG_SZ);
  RegCloseKey(key);

  // The store stays readable by people.
  std::string text = StoreText();
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"UniqueID\"=\"3f2a9c\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"名称\"=\"机房 \\\"一\\\" C:\\\\Rook\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("@=\"default\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Count\"=dword:0000002a\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Blob\"=hex:00,ff,10,0a\n"), std::string::npos) << text;
  // Quoted text stands for a value with its terminator, so text without one needs another form:
  // hex(1) carries the type number of REG_SZ and 61,62,63 are the letters abc.
  EXPECT_NE(text.find("\"Bare\"=hex(1):61,62,63\n"), std::string::npos) << text;

  // Differs from the first path in case only, so it must open the same key and not add a second
  // one.
  key = Create("Software\\Corvane", KEY_ALL_ACCESS, &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
}

TEST_F(Registry, MissingKeysAndValuesAreNotFound) {
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(std::filesystem::exists(m_store)) << "a read created the store";

  key = Create(kCorvane);
  DWORD size = 99;
  EXPECT_EQ(RegQueryValueExA(key, "UniqueID", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // The key exists but was never given a default value, which counts as missing like any other.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "UniqueID"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nobody"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // Parents exist with their children; another root is another file.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kCorvane, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, ShortBufferGetsMoreDataAndTheSize) {
  HKEY key = Create(kCorvane);
  ASSERT_EQ(SetText(key, "UniqueID", "0123456789"), ERROR_SUCCESS);
  const struct {
    DWORD size;
    // The text has 10 characters and takes 11 bytes with its terminator, so 10 is one byte short
    // and 11 just fits.
    LONG result;
  } cases[] = {{0, ERROR_MORE_DATA}, {10, ERROR_MORE_DATA}, {11, ERROR_SUCCESS}, {64, ERROR_SUCCESS}};
  for (const auto& c : cases) {
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    // Carries the capacity in and the value's size out, so it is set anew each round.
    DWORD size = c.size;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "UniqueID", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size), c.result)
        << c.size;
    EXPECT_EQ(size, 11u) << "size including the terminator";
    EXPECT_EQ(type, REG_SZ);
    if (c.result == ERROR_SUCCESS) {
      EXPECT_STREQ(buf, "0123456789");
    } else {
      EXPECT_EQ(buf[0], 'x') << "a short buffer is left alone";
    }
  }
  // A data pointer without a size is refused.
  char buf[4];
  EXPECT_EQ(RegQueryValueExA(key, "UniqueID", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(Registry, AReadOnlyKeyRefusesWrites) {
  HKEY key = Create(kCorvane);
  ASSERT_EQ(SetText(key, "UniqueID", "keep"), ERROR_SUCCESS);
  HKEY child = nullptr;
  // Made while the key is writable, so that the refused delete below fails for lack of access and
  // not because the child is missing.
  ASSERT_EQ(RegCreateKeyExA(key, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr), ERROR_SUCCESS);
  RegCloseKey(child);
  RegCloseKey(key);
  const std::string before = StoreText();

  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, "UniqueID", "lost"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(key, "UniqueID"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  // Full access is asked for the new key, but the parent handle was opened for reading, and that
  // decides.
  EXPECT_EQ(RegCreateKeyExA(key, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(sub, nullptr);
  // Opening an existing subkey is no write.
  EXPECT_EQ(RegCreateKeyExA(key, "Child", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_SUCCESS);
  RegCloseKey(sub);
  RegCloseKey(key);
  // Comparing the whole text shows that none of the refused calls changed the store.
  EXPECT_EQ(StoreText(), before);

  // A key opened for writing only may not read.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_WRITE, &key), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "UniqueID", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

TEST_F(Registry, DeletesKeysAsWindowsDoes) {
  HKEY key = Create("SOFTWARE\\Corvane\\Child");
  ASSERT_EQ(SetText(key, "v", "1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kCorvane), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
  // The child goes first, since its parent can be deleted only once it has no subkeys.
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "software\\corvane\\child"), ERROR_SUCCESS);
  // The handle outlives its key and says so.
  EXPECT_EQ(SetText(key, "v", "2"), ERROR_KEY_DELETED);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE) << "closed twice";
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kCorvane), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED) << "a root key stays";
}

TEST_F(Registry, ReadsAHandEditedStoreAndKeepsWhatItCannotRead) {
  std::filesystem::create_directories(m_store);
  // Differs from what the store writes: CRLF line ends, a header without the root's name, a dword
  // of four digits and a value in no known form.
  WriteFileBytes(m_store + "/HKEY_LOCAL_MACHINE.reg",
                 "; edited by hand\r\n"
                 "[SOFTWARE\\Corvane]  \r\n"  // trailing blanks after a header are no part of it
                 "\"UniqueID\"=\"abc\"\r\n"
                 "; a note\r\n"
                 "\"Odd\"=something\r\n"
                 "\"Port\"=dword:1F90\r\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryBytes(key, "UniqueID"), std::string("abc\0", 4));
  // The short number is filled up with zeros: 1F90 becomes the bytes 90 1F 00 00.
  EXPECT_EQ(QueryBytes(key, "Port"), std::string("\x90\x1F\0\0", 4));
  EXPECT_EQ(QueryBytes(key, "Odd"), "<missing>");
  // Changing one value rewrites the text, which the checks below need: the header gains its root
  // name, line ends become LF, and the comment and the unreadable line are carried over.
  ASSERT_EQ(SetText(key, "UniqueID", "def"), ERROR_SUCCESS);
  RegCloseKey(key);
  std::string text = StoreText();
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane]\n\"UniqueID\"=\"def\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; a note\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Odd\"=something\n"), std::string::npos) << text;
}

TEST_F(Registry, AFailedWriteLosesNothing) {
  HKEY key = Create(kCorvane);
  ASSERT_EQ(SetText(key, "UniqueID", "keep"), ERROR_SUCCESS);
  const std::string before = StoreText();
  {
    // The new text is 60 characters longer than "keep" but the limit leaves room for 4, so the
    // write must fail. The block confines the limit to this one call.
    FileSizeLimit limit(before.size() + 4);
    EXPECT_NE(SetText(key, "UniqueID", std::string(64, 'x')), ERROR_SUCCESS);
  }
  EXPECT_EQ(StoreText(), before);
  // The old value must survive for readers too, not just in the file.
  EXPECT_EQ(QueryBytes(key, "UniqueID"), std::string("keep\0", 5));
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(m_store))
    files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "temporary file left behind";
  RegCloseKey(key);
}

TEST_F(Registry, RefusesBadHandlesAndNames) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(nullptr, kCorvane, 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCorvane, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  // The store keeps a header or a value name on one line, so a line feed inside a name would break
  // its format.
  EXPECT_EQ(
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Bad\nName", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_INVALID_PARAMETER);
  key = Create(kCorvane);
  EXPECT_EQ(SetText(key, "a\nb", "v"), ERROR_INVALID_PARAMETER);
  // Four bytes are announced but no data is given.
  EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

}  // namespace
