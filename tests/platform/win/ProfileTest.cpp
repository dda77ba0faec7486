/*
 * Runs the INI functions against real files in temporary folders and checks both what they return
 * and the exact bytes they leave on disk. The parameterised tests copy a UTF-8 or a GBK fixture
 * into a fresh folder and expect the same UTF-8 answers from both, while writes must keep the
 * file's own encoding and line ends. The plain tests build small files for single rules: buffer
 * cutting, number parsing, refused texts, failed writes, file mode and concurrent writers. Small
 * helpers turn returned buffers, file contents and folder listings into values that can be
 * compared.
 */
#include "platform/win/Profile.h"

#include "platform/win/CodePage.h"
#include "tests/platform/win/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// A fixture from the source tree named at build time (ROOK_TEST_DATA_DIR), so
// that the binary finds it however it is started; a missing one fails the test.
std::string FixturePath(const std::string& name) {
  // Nothing is put between the two parts, so the macro must end in a path separator.
  const std::string path = ROOK_TEST_DATA_DIR + name;
  // ADD_FAILURE marks the test as failed but does not stop it; the path is still returned, and the
  // caller has to cope with a file that cannot be read.
  if (!std::filesystem::is_regular_file(path))
    ADD_FAILURE() << "fixture missing: " << path;
  return path;
}

// The default "?" marks a key that was not found and keeps it apart from one with an empty value.
// Values are cut to the 256-byte buffer.
std::string Read(const std::string& file, const char* section, const char* key, const char* def = "?") {
  char buf[256];
  GetPrivateProfileStringA(section, key, def, buf, sizeof buf, file.c_str());
  return buf;
}

// A double-NUL list as a vector.
std::vector<std::string> List(const char* buf) {
  std::vector<std::string> out;
  // Steps over one name and its NUL at a time and stops at an empty name: "k\0x\0\0" gives k and
  // x. The buffer must end in two NULs, or the walk would run past it.
  for (const char* p = buf; *p; p += std::strlen(p) + 1)
    out.emplace_back(p);
  return out;
}

// Counts matches that do not overlap. The text searched for must not be empty, because pos would
// then never advance.
std::size_t Count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t pos = 0; (pos = s.find(what, pos)) != std::string::npos; pos += what.size())
    ++n;
  return n;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  // The order of a directory iterator is unspecified, so the names are sorted before they are
  // compared.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The same settings, once as UTF-8 with LF and once as GBK with CRLF.
class ProfileFixture : public ::testing::TestWithParam<const char*> {
 protected:
  // Works on a copy, so writes never touch the fixture in the source tree; the original bytes are
  // kept for comparison.
  void SetUp() override {
    m_original = ReadFileBytes(FixturePath(std::string("win/") + GetParam()));
    ASSERT_FALSE(m_original.empty()) << "fixture missing";
    m_file = m_dir.file("RookManager.ini");
    WriteFileBytes(m_file, m_original);
  }
  // Decides by the fixture's file name, so a GBK fixture must have "gbk" in its name.
  bool IsGbk() const { return std::string(GetParam()).find("gbk") != std::string::npos; }

  TempDir m_dir;
  std::string m_original;
  std::string m_file;
};

TEST_P(ProfileFixture, ReadsChineseSectionsAndKeys) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"SERVER", "IP", "127.0.0.1"},
      {"server", "port", "5000"},  // names compare without regard to ASCII case
      {"OPTION", "人工指定机器", "1"},
      {"OPTION", "刷卡模式", "0"},  // blanks around '=' are not part of key or value
      {"OPTION", "认证模式", "2"},
      {"OPTION", "Note", "说明 ; 行内注释"},   // inline comments stay in the value
      {"OPTION", "Quoted", "  两边有空格  "},  // quotes go, what they enclose stays
      {"OPTION", ";注释键", "?"},              // a comment line is no key
      {"人工指定机器", "机器", "机房一"},
      {"OPTION", "missing", "?"},
      {"MISSING", "IP", "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(m_file, c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_EQ(GetPrivateProfileIntA("OPTION", "人工指定机器", 0, m_file.c_str()), 1u);
  EXPECT_EQ(ReadProfileInt(m_file, "OPTION", "认证模式", 0), 2);
  EXPECT_EQ(ReadProfileText(m_file, "人工指定机器", "机器", ""), "机房一");

  char buf[256];
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, nullptr, buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(List(buf), (std::vector<std::string>{"SERVER", "OPTION", "人工指定机器"}));
  // Each '|' stands for one NUL, and the list's final extra NUL is not counted. The result is 7 +
  // 7 + 19 = 33 bytes for both fixtures, because names are handed out as UTF-8 even from the GBK
  // file.
  EXPECT_EQ(n, std::string("SERVER|OPTION|人工指定机器|").size());
  EXPECT_EQ(ReadProfileSections(m_file), (std::vector<std::string>{"SERVER", "OPTION", "人工指定机器"}));
  // A null key lists the section's keys in file order. The commented-out key must not appear.
  GetPrivateProfileStringA("option", nullptr, nullptr, buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(List(buf), (std::vector<std::string>{"人工指定机器", "刷卡模式", "认证模式", "Note", "Quoted"}));
}

// The four writes take different paths: two change existing keys, one adds a key to an existing
// section and one adds a section.
TEST_P(ProfileFixture, WriteBackKeepsEncodingLineEndsAndUntouchedBytes) {
  ASSERT_TRUE(WritePrivateProfileStringA("OPTION", "刷卡模式", "1", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("人工指定机器", "机器", "机房二", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("OPTION", "新键", "新值", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("新节", "名称", "中文", m_file.c_str()));

  std::string after = ReadFileBytes(m_file);
  // Expected texts are written here as UTF-8 and converted to the file's encoding before its raw
  // bytes are searched.
  auto enc = [&](const std::string& utf8) { return IsGbk() ? Utf8ToGbk(utf8) : utf8; };
  const std::string eol = IsGbk() ? "\r\n" : "\n";
  EXPECT_EQ(IsValidUtf8(after), !IsGbk());
  // In the CRLF file a line written with a bare LF would raise the first count but not the second.
  EXPECT_EQ(Count(after, "\n"), Count(after, eol)) << "line ends changed";
  // Untouched lines stand byte for byte, the GBK fixture's malformed comment included.
  std::string firstLine = m_original.substr(0, m_original.find('\n') + 1);
  EXPECT_EQ(after.substr(0, firstLine.size()), firstLine);
  EXPECT_NE(after.find(enc("Note = 说明 ; 行内注释") + eol), std::string::npos);
  // A changed line keeps the key's spelling and the blanks around '='.
  EXPECT_NE(after.find(enc("刷卡模式 = 1") + eol), std::string::npos);
  EXPECT_NE(after.find(enc("机器=机房二") + eol), std::string::npos);
  // A new key joins its section before the blank line that ends it; a new section goes last.
  EXPECT_NE(after.find(enc(";注释键=9") + eol + enc("新键=新值") + eol + eol + enc("[人工指定机器]")),
            std::string::npos);
  // The expected text is encoded before its length is taken, since its byte count differs between
  // UTF-8 and GBK; the comparison then covers exactly the file's tail.
  EXPECT_EQ(after.substr(after.size() - enc("[新节]" + eol + "名称=中文" + eol).size()),
            enc("[新节]" + eol + "名称=中文" + eol));

  EXPECT_EQ(Read(m_file, "OPTION", "刷卡模式"), "1");
  EXPECT_EQ(Read(m_file, "OPTION", "新键"), "新值");
  EXPECT_EQ(Read(m_file, "新节", "名称"), "中文");
  EXPECT_EQ(Read(m_file, "SERVER", "IP"), "127.0.0.1");
  EXPECT_EQ(FilesIn(m_dir.path()), std::vector<std::string>{"RookManager.ini"}) << "temporary file left behind";
}

TEST_P(ProfileFixture, DeletesKeysAndSections) {
  // A null value deletes the key and a null key the whole section. The lower-case name shows that
  // deleting finds sections as reading does, without regard to ASCII case.
  ASSERT_TRUE(WritePrivateProfileStringA("option", "人工指定机器", nullptr, m_file.c_str()));
  EXPECT_EQ(Read(m_file, "OPTION", "人工指定机器"), "?");
  EXPECT_EQ(Read(m_file, "OPTION", "刷卡模式"), "0");
  ASSERT_TRUE(WritePrivateProfileStringA("OPTION", nullptr, nullptr, m_file.c_str()));
  EXPECT_EQ(ReadProfileSections(m_file), (std::vector<std::string>{"SERVER", "人工指定机器"}));
  EXPECT_EQ(Read(m_file, "人工指定机器", "机器"), "机房一");
  EXPECT_EQ(IsValidUtf8(ReadFileBytes(m_file)), !IsGbk());
  // Deleting what is not there changes nothing.
  std::string before = ReadFileBytes(m_file);
  // The section is already gone at this point. Deleting still reports success and must leave the
  // bytes as they are.
  EXPECT_TRUE(WritePrivateProfileStringA("OPTION", "Note", nullptr, m_file.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringA("NOPE", nullptr, nullptr, m_file.c_str()));
  EXPECT_EQ(ReadFileBytes(m_file), before);
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, ProfileFixture, ::testing::Values("profile-utf8.ini", "profile-gbk.ini"));

TEST(Profile, NewFileIsUtf8WithLf) {
  TempDir dir;
  std::string file = dir.file("new.ini");
  ASSERT_TRUE(WritePrivateProfileStringA("OPTION", "人工指定机器", "1", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("SERVER", "IP", "127.0.0.1", file.c_str()));
  // A blank line is put before a section that is added to a file with content, but none before the
  // first.
  EXPECT_EQ(ReadFileBytes(file), "[OPTION]\n人工指定机器=1\n\n[SERVER]\nIP=127.0.0.1\n");
}

TEST(Profile, BomAndCrlfOfAUtf8FileStay) {
  TempDir dir;
  std::string file = dir.file("bom.ini");
  WriteFileBytes(file, "\xEF\xBB\xBF[SERVER]\r\nIP=127.0.0.1");  // no line end on the last line
  // The byte order mark stands directly before the first '[', so it has to be skipped for this
  // header to be recognised.
  EXPECT_EQ(Read(file, "SERVER", "IP"), "127.0.0.1");
  ASSERT_TRUE(WritePrivateProfileStringA("SERVER", "名称", "机房", file.c_str()));
  // The last line first gets its missing CRLF; otherwise the new key would run on from the
  // address.
  EXPECT_EQ(ReadFileBytes(file), "\xEF\xBB\xBF[SERVER]\r\nIP=127.0.0.1\r\n名称=机房\r\n");
}

TEST(Profile, ADefaultLosesTrailingBlanksAndNullMeansEmpty) {
  TempDir dir;
  std::string file = dir.file("none.ini");
  // Filled beforehand so that an empty result proves the buffer was written.
  char buf[32] = "junk";
  EXPECT_EQ(GetPrivateProfileStringA("A", "B", "dflt  ", buf, sizeof buf, file.c_str()), 4u);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(GetPrivateProfileStringA("A", "B", nullptr, buf, sizeof buf, file.c_str()), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_FALSE(std::filesystem::exists(file)) << "a read created the file";
  // Listing a missing file gives an empty list.
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, nullptr, buf, sizeof buf, file.c_str()), 0u);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], '\0');
}

TEST(Profile, TextsAreCutToTheBufferAsWindowsCountsThem) {
  TempDir dir;
  std::string file = dir.file("cut.ini");
  WriteFileBytes(file, "[S]\nk=abcdef\nc=机房\n[Second]\n[Third]\n");
  char buf[16];
  // The size includes the NUL and the result does not: a size of 4 gives three characters and
  // returns 3.
  EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", buf, 4, file.c_str()), 3u);
  EXPECT_STREQ(buf, "abc");
  // 机 is three bytes: a buffer of 5 holds one character, never part of the next.
  EXPECT_EQ(GetPrivateProfileStringA("S", "c", "", buf, 5, file.c_str()), 3u);
  EXPECT_STREQ(buf, "机");
  EXPECT_EQ(GetPrivateProfileStringA("S", "c", "", buf, 1, file.c_str()), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetPrivateProfileStringA("S", "c", "", nullptr, 0, file.c_str()), 0u);

  // The whole section list "S\0Second\0Third\0\0" takes 16 bytes; a shorter buffer cuts
  // the last name that starts in it and still ends the list with two NULs.
  const struct {
    DWORD size;
    // The bytes before the closing NULs: 15 when the list fits in 16. A cut list gives size - 2,
    // as in 15 to 13 and 12 to 10, because both NULs must still fit.
    DWORD result;
    // The literal's own hidden NUL supplies the last byte, so comparing c.size bytes stays within
    // it.
    const char* bytes;
  } lists[] = {
      {16, 15, "S\0Second\0Third\0"},  // exact fit
      {15, 13, "S\0Second\0Thir\0"},
      {12, 10, "S\0Second\0T\0"},
      {11, 9, "S\0Second\0\0"},
      {8, 6, "S\0Seco\0"},
      {2, 0, "\0"},
  };
  for (const auto& c : lists) {
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, nullptr, buf, c.size, file.c_str()), c.result) << c.size;
    EXPECT_EQ(std::string(buf, c.size), std::string(c.bytes, c.size)) << c.size;
    // With size 16 the whole array is in use and there is no byte behind it to check.
    if (c.size < sizeof buf) {
      EXPECT_EQ(buf[c.size], 'x') << "wrote past the buffer";
    }
  }
}

TEST(Profile, IntegersReadAsWindowsReadsThem) {
  TempDir dir;
  std::string file = dir.file("int.ini");
  // An empty value and a missing key both give the default 33, while a word that is no number
  // gives 0. Digits count up to the first other character, and values out of range stop at the
  // limits of INT.
  WriteFileBytes(file,
                 "[N]\nplain=12\nblank=   -5\nplus=+7\ntail=7x\nword=abc\nempty=\nhuge=99999999999\n"
                 "tiny=-99999999999\nquoted=\"42\"\n");
  const struct {
    const char* key;
    INT expected;
  } cases[] = {
      {"plain", 12}, {"blank", -5},   {"plus", 7},       {"tail", 7},       {"word", 0},
      {"empty", 33}, {"missing", 33}, {"huge", INT_MAX}, {"tiny", INT_MIN}, {"quoted", 42},
  };
  // The function returns an unsigned value; the cast brings back negative numbers such as -5.
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("N", c.key, 33, file.c_str())), c.expected) << c.key;
  EXPECT_EQ(GetPrivateProfileIntA("N", "plain", 33, dir.file("nofile.ini").c_str()), 33u);
}

TEST(Profile, RefusesTextsTheFileCouldNotGiveBack) {
  TempDir dir;
  std::string utf8 = dir.file("u.ini");
  std::string gbk = dir.file("g.ini");
  WriteFileBytes(utf8, "[S]\nk=v\n");
  WriteFileBytes(gbk, Utf8ToGbk("[机房]\nk=v\n"));
  const std::string utf8Before = ReadFileBytes(utf8), gbkBefore = ReadFileBytes(gbk);

  // Written as it stands, this value would become three lines and create a section of its own,
  // which the read of "Evil" further down would find.
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "one\n[Evil]\nx=1", utf8.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "a\rb", utf8.c_str()));
  // Read back, the line "a=b=v" would be key a with the value "b=v".
  EXPECT_FALSE(WritePrivateProfileStringA("S", "a=b", "v", utf8.c_str()));
  // A line that starts with ';' reads as a comment, so this key could never be found again.
  EXPECT_FALSE(WritePrivateProfileStringA("S", ";k", "v", utf8.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "", "v", utf8.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("S\n[T]", "k", "v", utf8.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "\xC8\xCB", utf8.c_str()));  // GBK bytes, not UTF-8
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", utf8.c_str()));
  EXPECT_FALSE(WritePrivateProfileStringA("机房", "k", "\xF0\x9F\x98\x80", gbk.c_str()));  // no GBK form
  EXPECT_EQ(ReadFileBytes(utf8), utf8Before);
  EXPECT_EQ(ReadFileBytes(gbk), gbkBefore);
  EXPECT_EQ(Read(utf8, "Evil", "x"), "?");

  // The same file still takes a value that has a GBK form, so it was the text that caused the
  // refusal and not the file.
  ASSERT_TRUE(WritePrivateProfileStringA("机房", "k", "机房二", gbk.c_str()));
  EXPECT_EQ(ReadFileBytes(gbk), Utf8ToGbk("[机房]\nk=机房二\n"));
}

TEST(Profile, AFailedWriteLosesNothing) {
  TempDir dir;
  std::string file = dir.file("a.ini");
  const std::string original = "[S]\nk=old\nother=kept\n";
  WriteFileBytes(file, original);
  {
    // The original has 21 bytes, so the limit is 25. With the 30-byte value in place of "old" the
    // new content needs 48 and cannot be written in full. The inner block ends the limit before
    // the last write, which must succeed.
    FileSizeLimit limit(original.size() + 4);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "a value too long for the limit", file.c_str()));
  }
  EXPECT_EQ(ReadFileBytes(file), original);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"a.ini"}) << "temporary file left behind";
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "a value too long for the limit", file.c_str()));
}

TEST(Profile, AWriteToAMissingFolderFails) {
  TempDir dir;
  std::string file = dir.file("no/such/a.ini");
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", file.c_str()));
  // A failed write must not create the missing parent folders either.
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(Profile, KeepsTheModeOfTheFile) {
  TempDir dir;
  std::string file = dir.file("m.ini");
  WriteFileBytes(file, "[S]\n");
  // 0640 gives others no access, so a replacement file with common default rights such as 0644
  // would be noticed.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", file.c_str()));
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask removes the file type bits from st_mode and leaves the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Profile, BackslashPathsWork) {
  TempDir dir;
  std::string windowsPath = dir.file("a.ini");
  // Replaces the separators in the whole path, the temporary folder's part included.
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", windowsPath.c_str()));
  // Read through the ordinary path, which proves that the write reached that file and did not
  // create one with backslashes in its name.
  EXPECT_EQ(ReadFileBytes(dir.file("a.ini")), "[S]\nk=v\n");
  EXPECT_EQ(Read(windowsPath, "S", "k"), "v");
}

TEST(Profile, OddLinesAreKeptAndIgnored) {
  TempDir dir;
  std::string file = dir.file("odd.ini");
  // "[broken" has no closing bracket, so section S goes on and x=2 belongs to it. Lines without
  // '=' or without a key are not listed, yet a later write must keep them.
  WriteFileBytes(file, "orphan=1\n[S]\njunk line\n=novalue\nk=v\n[broken\nx=2\n");
  EXPECT_EQ(Read(file, "S", "orphan"), "?");  // keys before any section belong to none
  EXPECT_EQ(Read(file, "S", "x"), "2");       // "[broken" is no section header
  char buf[64];
  GetPrivateProfileStringA("S", nullptr, nullptr, buf, sizeof buf, file.c_str());
  EXPECT_EQ(List(buf), (std::vector<std::string>{"k", "x"}));
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "w", file.c_str()));
  EXPECT_EQ(ReadFileBytes(file), "orphan=1\n[S]\njunk line\n=novalue\nk=w\n[broken\nx=2\n");
}

// Four threads add ten distinct keys each, k0_0 to k3_9, to one file that does not exist at first.
// If two writers started from the same old content, one would overwrite the other's key.
TEST(Profile, ConcurrentWritersLoseNoKey) {
  TempDir dir;
  std::string file = dir.file("shared.ini");
  constexpr int kThreads = 4, kKeys = 10;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The file name is taken by reference, which holds because the threads are joined before it
    // goes away; t is copied because the loop goes on changing it.
    threads.emplace_back([&file, t] {
      for (int k = 0; k < kKeys; ++k) {
        std::string key = "k" + std::to_string(t) + "_" + std::to_string(k);
        WritePrivateProfileStringA("S", key.c_str(), std::to_string(k).c_str(), file.c_str());
      }
    });
  }
  for (std::thread& th : threads)
    th.join();
  for (int t = 0; t < kThreads; ++t)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(ReadProfileInt(file, "S", "k" + std::to_string(t) + "_" + std::to_string(k), -1), k);
}

}  // namespace
