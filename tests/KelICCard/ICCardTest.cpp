/*
 * Tests the card library against a simulated reader, on which a script text lays IC and ID cards
 * at given times. A fixture test gets its own program folder for the ini file and the log, writes
 * a script, initialises one or more objects and reads into a record prefilled with a byte pattern.
 * It then checks the whole record, the text added to the log and the simulator's counts of calls
 * and open handles. The objects share one reader and one log, so the order of Initialize and Exit
 * across them matters. Two tests without the fixture pin the record layout and the virtual table.
 */
#include "KelICCard/ICCard.h"

#include "COMMON/trace/Trace.h"
#include "platform/Trf32/Trf32.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "platform/win/Time.h"
#include "tests/support/ScriptedReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

namespace {

// A fixture from the source tree named at build time (ROOK_TEST_DATA_DIR), so
// that the binary finds it however it is started; a missing one fails the test.
std::string FixturePath(const std::string& name) {
  const std::string path = ROOK_TEST_DATA_DIR + name;
  // ADD_FAILURE marks the test failed but lets it run on, so the path is returned either way. The
  // macro must end in a separator, since the name is appended directly.
  if (!std::filesystem::is_regular_file(path))
    ADD_FAILURE() << "fixture missing: " << path;
  return path;
}

constexpr unsigned char kPattern = 0xA5;  // what the caller left in the record

ICFULLUSERINFO Patterned() {
  ICFULLUSERINFO info;
  // memset fills padding too, so a later byte-by-byte comparison shows any byte a read changed
  // beyond the expected fields.
  std::memset(&info, kPattern, sizeof(info));
  return info;
}

// First differing offset of two records, or -1.
int FirstDifference(const ICFULLUSERINFO& a, const ICFULLUSERINFO& b) {
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  for (std::size_t i = 0; i < sizeof(a); ++i)
    if (pa[i] != pb[i])
      return static_cast<int>(i);
  return -1;
}

struct IdFields {
  std::string name, sex, birth, address, number, department;
};

// The record a read of this ID card leaves from the caller's pattern.
ICFULLUSERINFO AfterIdRead(const IdFields& f, const char* sexCode, std::int32_t birthDay) {
  // Starts from the pattern, so a field not set below, such as nUserID, is expected to stay as the
  // caller left it. The number appears in three fields, and the birth date both as text in
  // ClassName and as a number in dwBirthDay.
  ICFULLUSERINFO info = Patterned();
  CopyToGbkField(info.LogonName, f.number);
  CopyToGbkField(info.CardNo, f.number);
  CopyToGbkField(info.TrueName, f.name);
  CopyToGbkField(info.ClassName, f.birth);
  CopyToGbkField(info.GroupName, f.department);
  CopyToGbkField(info.IDCard, f.number);
  CopyToGbkField(info.Sex, sexCode);
  info.nUserWord = 0;
  info.dwBirthDay = birthDay;
  CopyToGbkField(info.ExtInfo, f.address);
  CopyToGbkField(info.CardPara, "二代身份证");
  return info;
}

// An IC card yields nothing but its number; the rest of the record must keep the pattern.
ICFULLUSERINFO AfterIcRead(const char* cardNo) {
  ICFULLUSERINFO info = Patterned();
  CopyToGbkField(info.CardNo, cardNo);
  return info;
}

// Only defines the card under the given name; a line such as "at 0 put z" must follow to lay it on
// the reader. Nation and expiry are fixed, and the test of the log's privacy searches for that
// expiry text.
std::string IdCardScript(const std::string& card, const IdFields& f) {
  return "id " + card + "\n  name " + f.name + "\n  sex " + f.sex + "\n  nation 汉\n  birth " + f.birth +
         "\n  address " + f.address + "\n  number " + f.number + "\n  department " + f.department +
         "\n  expire 2010.01.01-2030.01.01\nend\n";
}

const IdFields kZhang{"张三", "男", "19900101", "北京市海淀区学院路1号", "110108199001011234", "北京市公安局海淀分局"};

// The slot of a virtual operation in the table (Itanium C++ ABI: a pointer to a
// virtual member holds 1 + the slot's byte offset).
template <typename F>
std::size_t SlotOf(F f) {
  std::uintptr_t raw[2];
  static_assert(sizeof(F) == sizeof(raw));
  std::memcpy(raw, &f, sizeof(raw));
  // With 8-byte pointers, the third virtual member lies at offset 16, is held as 17, and gives (17
  // - 1) / 8 = 2. raw[1], the adjustment of this, plays no part.
  return (raw[0] - 1) / sizeof(void*);
}

class CICCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_reader.Start();
    // The library takes its ini file from the program directory and puts its Log folder there, so
    // each test gets its own.
    SetProgramDirectory(m_dir.path());
  }
  void TearDown() override {
    // Closes the reader and the library's log if a test left them open.
    m_reader.Stop();
    SetProgramDirectory("");
  }

  void Script(const std::string& text) { ASSERT_TRUE(m_reader.Script(m_dir.file("cards.txt"), text)); }
  void Ini(const std::string& text) { WriteFileBytes(m_dir.file("KelICCard.ini"), text); }

  // The library's log file carries the local date, for example Log/KelICCard20240305.txt, so the
  // name is worked out afresh on each call.
  std::string LogPath() const {
    SYSTEMTIME st;
    GetLocalTime(&st);
    char name[64];
    std::snprintf(name, sizeof(name), "Log/KelICCard%04d%02d%02d.txt", st.wYear, st.wMonth, st.wDay);
    return m_dir.file(name);
  }
  std::string Log() const { return ReadFileBytes(LogPath()); }

  TempDir m_dir;
  // After the folder, so that it goes first and the working directory is back before the folder goes.
  ScriptedReader m_reader;
};

}  // namespace

TEST(ICFullUserInfo, FieldOffsetsAndWidths) {
  struct Field {
    const char* name;
    std::size_t offset, expectedOffset, size, expectedSize;
  } fields[] = {
      {"LogonName", offsetof(ICFULLUSERINFO, LogonName), 16, sizeof(ICFULLUSERINFO::LogonName), 32},
      {"CardNo", offsetof(ICFULLUSERINFO, CardNo), 48, sizeof(ICFULLUSERINFO::CardNo), 20},
      {"TrueName", offsetof(ICFULLUSERINFO, TrueName), 68, sizeof(ICFULLUSERINFO::TrueName), 32},
      {"ClassName", offsetof(ICFULLUSERINFO, ClassName), 100, sizeof(ICFULLUSERINFO::ClassName), 32},
      {"GroupName", offsetof(ICFULLUSERINFO, GroupName), 132, sizeof(ICFULLUSERINFO::GroupName), 32},
      {"IDCard", offsetof(ICFULLUSERINFO, IDCard), 164, sizeof(ICFULLUSERINFO::IDCard), 32},
      {"Sex", offsetof(ICFULLUSERINFO, Sex), 196, sizeof(ICFULLUSERINFO::Sex), 4},
      {"nUserWord", offsetof(ICFULLUSERINFO, nUserWord), 200, sizeof(ICFULLUSERINFO::nUserWord), 4},
      {"nUserID", offsetof(ICFULLUSERINFO, nUserID), 204, sizeof(ICFULLUSERINFO::nUserID), 4},
      {"nReserved", offsetof(ICFULLUSERINFO, nReserved), 208, sizeof(ICFULLUSERINFO::nReserved), 4},
      {"dwBirthDay", offsetof(ICFULLUSERINFO, dwBirthDay), 212, sizeof(ICFULLUSERINFO::dwBirthDay), 4},
      {"ExtInfo", offsetof(ICFULLUSERINFO, ExtInfo), 216, sizeof(ICFULLUSERINFO::ExtInfo), 448},
      {"CardPara", offsetof(ICFULLUSERINFO, CardPara), 664, sizeof(ICFULLUSERINFO::CardPara), 64},
  };
  // Each field starts where the one before it ends: 16 + 32 = 48 for CardNo, 48 + 20 = 68 for
  // TrueName, and so on to 664 + 64 = 728, the size that ReadFullInfoFromCard asks for.
  for (const Field& f : fields) {
    EXPECT_EQ(f.offset, f.expectedOffset) << f.name;
    EXPECT_EQ(f.size, f.expectedSize) << f.name;
  }
  EXPECT_EQ(sizeof(ICFULLUSERINFO), 728u);
  EXPECT_EQ(sizeof(ICCARDINFO), 36u);
  EXPECT_EQ(offsetof(ICCARDINFO, CardNo), 4u);
}

// A caller built against the header calls by slot number, so reordering or inserting a virtual
// member would send its calls to another method. The casts choose between the two overloads of
// WriteUsedMoneyToCard.
TEST(CICCardTable, OperationsStandInTheirSlots) {
  using Full = int (CICCard::*)(ICFULLUSERINFO*, int);
  using ByNumber = int (CICCard::*)(const char*, std::int32_t);
  EXPECT_EQ(SlotOf(&CICCard::Initialize), 0u);
  EXPECT_EQ(SlotOf(&CICCard::Exit), 1u);
  EXPECT_EQ(SlotOf(&CICCard::ReadInfoFromCard), 2u);
  EXPECT_EQ(SlotOf(static_cast<Full>(&CICCard::WriteUsedMoneyToCard)), 3u);
  EXPECT_EQ(SlotOf(static_cast<ByNumber>(&CICCard::WriteUsedMoneyToCard)), 4u);
  EXPECT_EQ(SlotOf(&CICCard::CardOpOver), 5u);
  EXPECT_EQ(SlotOf(&CICCard::HaveLastFailed), 6u);
  EXPECT_EQ(SlotOf(&CICCard::ProcessLastFailed), 7u);
  EXPECT_EQ(SlotOf(&CICCard::ClearLastFailed), 8u);
  EXPECT_EQ(SlotOf(&CICCard::WriteUserInfoToCard), 9u);
  EXPECT_EQ(SlotOf(&CICCard::InitializeCard), 10u);
  EXPECT_EQ(SlotOf(&CICCard::ReadFullInfoFromCard), 11u);
  EXPECT_EQ(SlotOf(&CICCard::AssignCardID), 12u);
  EXPECT_EQ(SlotOf(&CICCard::ClearCard), 13u);
  // Nothing but the table: callers may hold the object by value.
  EXPECT_EQ(sizeof(CICCard), sizeof(void*));
}

TEST_F(CICCardTest, CardWritingOperationsGiveFixedAnswers) {
  Script("ic blue 1\nat 0 put blue\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  ICFULLUSERINFO info = Patterned();
  ICCARDINFO purse;
  std::memset(&purse, kPattern, sizeof(purse));
  unsigned char buffer[16] = {};
  // Counted after Initialize, which itself talks to the reader, so that any later increase comes
  // from the operations below.
  long long calls = Trf32SimCallCount();
  struct Answer {
    const char* name;
    std::function<int()> call;
    int result;
  } answers[] = {
      {"ReadInfoFromCard", [&] { return card.ReadInfoFromCard(&purse); }, 0},
      {"WriteUsedMoneyToCard(info)", [&] { return card.WriteUsedMoneyToCard(&info, 728); }, 1},
      {"WriteUsedMoneyToCard(no)", [&] { return card.WriteUsedMoneyToCard("00000001", -500); }, 1},
      {"CardOpOver", [&] { return card.CardOpOver(); }, 1},
      {"HaveLastFailed", [&] { return card.HaveLastFailed("00000001"); }, 0},
      {"ProcessLastFailed", [&] { return card.ProcessLastFailed("00000001"); }, 1},
      {"ClearLastFailed", [&] { return card.ClearLastFailed("00000001"); }, 1},
      {"WriteUserInfoToCard", [&] { return card.WriteUserInfoToCard(&info, 728); }, 1},
      {"InitializeCard", [&] { return card.InitializeCard(&info, 728); }, 1},
      {"AssignCardID", [&] { return card.AssignCardID("00000001", buffer); }, 1},
      {"ClearCard", [&] { return card.ClearCard(0); }, 1},
  };
  for (const Answer& a : answers)
    EXPECT_EQ(a.call(), a.result) << a.name;
  // None of them touches the reader or the caller's records.
  EXPECT_EQ(Trf32SimCallCount(), calls);
  EXPECT_EQ(FirstDifference(info, Patterned()), -1);
  for (unsigned char b : std::string(reinterpret_cast<char*>(&purse), sizeof(purse)))
    EXPECT_EQ(b, kPattern);
  EXPECT_EQ(card.Exit(), 1);
}

// Each row lays cards on the reader, does one read and compares the whole record. The sex text
// becomes 1 for 男, 2 for 女 and 0 for the other texts tried; an IC number becomes eight upper-case
// hex digits, so ABC reads as 00000ABC.
TEST_F(CICCardTest, ReadsFromTheSimulatedReader) {
  IdFields female = kZhang;
  female.sex = "女";
  IdFields unknown = kZhang;
  unknown.sex = "未知";
  IdFields blankSex = kZhang;
  blankSex.sex = "";
  IdFields latin = kZhang;
  latin.sex = "M";
  // The number is taken from the leading digits: 1990年01月01日 gives 1990, while 99999999999, too
  // big for 32 bits, and a missing date give 0.
  IdFields wordyBirth = kZhang;
  wordyBirth.birth = "1990年01月01日";
  IdFields hugeBirth = kZhang;
  hugeBirth.birth = "99999999999";
  IdFields noBirth = kZhang;
  noBirth.birth = "";

  struct Case {
    const char* name;
    std::string script;  // cards put on the reader at 0
    int size;
    bool nullRecord;
    bool open;  // Initialize first
    int result;
    ICFULLUSERINFO expected;
    const char* trace;  // a line the read adds to the log ("" none to check)
    bool noDeviceCall;
  } cases[] = {
      {"size 727", "ic blue ABC\nat 0 put blue\n", 727, false, true, 0, Patterned(), "参数结构大小不匹配，", true},
      {"size 729", "ic blue ABC\nat 0 put blue\n", 729, false, true, 0, Patterned(), "参数结构大小不匹配，", true},
      {"size 0", "ic blue ABC\nat 0 put blue\n", 0, false, true, 0, Patterned(), "参数结构大小不匹配，", true},
      {"null record", "ic blue ABC\nat 0 put blue\n", 728, true, true, 0, Patterned(), "参数结构大小不匹配，", true},
      {"no card", "", 728, false, true, 0, Patterned(), "寻卡失败!", false},
      {"IC card", "ic blue ABC\nat 0 put blue\n", 728, false, true, 1, AfterIcRead("00000ABC"), "szCardNo=00000ABC",
       false},
      {"IC card all ones", "ic blue 0xFFFFFFFF\nat 0 put blue\n", 728, false, true, 1, AfterIcRead("FFFFFFFF"),
       "szCardNo=FFFFFFFF", false},
      {"IC card zero", "ic blue 0\nat 0 put blue\n", 728, false, true, 1, AfterIcRead("00000000"), "", false},
      {"ID card male", IdCardScript("z", kZhang) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(kZhang, "1", 19900101), "读取身份证信息成功,CardPara=二代身份证", false},
      {"ID card female", IdCardScript("z", female) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(female, "2", 19900101), "", false},
      {"ID card sex unknown", IdCardScript("z", unknown) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(unknown, "0", 19900101), "", false},
      {"ID card sex blank", IdCardScript("z", blankSex) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(blankSex, "0", 19900101), "", false},
      {"ID card sex latin", IdCardScript("z", latin) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(latin, "0", 19900101), "", false},
      {"ID card wins over IC card", IdCardScript("z", kZhang) + "ic blue ABC\nat 0 put blue\nat 0 put z\n", 728, false,
       true, 1, AfterIdRead(kZhang, "1", 19900101), "", false},
      {"birth with words", IdCardScript("z", wordyBirth) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(wordyBirth, "1", 1990), "", false},
      {"birth too large", IdCardScript("z", hugeBirth) + "at 0 put z\n", 728, false, true, 1,
       AfterIdRead(hugeBirth, "1", 0), "", false},
      {"birth missing", IdCardScript("z", noBirth) + "at 0 put z\n", 728, false, true, 1, AfterIdRead(noBirth, "1", 0),
       "", false},
      {"card type refused", "fail config\nic blue ABC\nat 0 put blue\n", 728, false, true, 0, Patterned(),
       "设置卡型失败!", false},
      {"reader never opened", "ic blue ABC\nat 0 put blue\n", 728, false, false, 0, Patterned(), "", false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.script);
    // A new object for each row, closed by Exit at the end, so that the next row opens the reader
    // afresh.
    CICCard card;
    if (c.open) {
      ASSERT_EQ(card.Initialize(nullptr, 1), 1);
    }
    // The log grows over the rows; only the text past this length belongs to the read.
    std::string logBefore = Log();
    long long calls = Trf32SimCallCount();
    ICFULLUSERINFO info = Patterned();
    // For the null row info is never passed and so must equal the untouched pattern.
    EXPECT_EQ(card.ReadFullInfoFromCard(c.nullRecord ? nullptr : &info, c.size), c.result);
    EXPECT_EQ(FirstDifference(info, c.expected), -1);
    if (c.noDeviceCall) {
      EXPECT_EQ(Trf32SimCallCount(), calls);
    }
    std::string added = Log().substr(logBefore.size());
    EXPECT_NE(added.find(c.trace), std::string::npos) << added;
    EXPECT_EQ(card.Exit(), 1);
  }
}

TEST_F(CICCardTest, LongTextsAreCutAtACharacterBoundary) {
  IdFields f = kZhang;
  f.address.clear();
  for (int i = 0; i < 300; ++i)
    f.address += "路";  // 600 bytes in GBK
  f.name = "欧阳" + std::string(40, 'x');
  Script(IdCardScript("z", f) + "at 0 put z\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  ICFULLUSERINFO info = Patterned();
  ASSERT_EQ(card.ReadFullInfoFromCard(&info, 728), 1);
  // 447 bytes would split a character: 223 characters and the terminator remain.
  EXPECT_EQ(strnlen(info.ExtInfo, sizeof(info.ExtInfo)), 446u);
  // Each of these characters is three bytes in UTF-8, hence 223 * 3 = 669 bytes.
  EXPECT_EQ(GbkFieldToUtf8(info.ExtInfo), f.address.substr(0, 223 * 3));
  EXPECT_EQ(strnlen(info.TrueName, sizeof(info.TrueName)), 31u);
  // The field holds 31 bytes and a terminator; 欧阳 takes four in GBK, which leaves 27 for the x's.
  EXPECT_EQ(GbkFieldToUtf8(info.TrueName), "欧阳" + std::string(27, 'x'));
  EXPECT_EQ(static_cast<unsigned char>(info.Reserved[0]), kPattern);
  card.Exit();
}

TEST_F(CICCardTest, CardsOnAndOffTheReaderOverTime) {
  // The reader lies on port 3; the ini file's IDCOM names it over the caller's port.
  Script(ReadFileBytes(FixturePath("cards/reader.txt")));
  Ini("[OPTION]\r\nIDCOM=3\r\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  // What lies on the reader follows from the time set for each row, not from earlier reads: the
  // last row goes back from 3000 to 999 and finds the first card again. A card is still there at
  // 2999 and gone at 3000.
  struct Poll {
    long long ms;
    int result;
    const char* cardNo;
  } polls[] = {{0, 1, "00000ABC"},
               {500, 1, "00000ABC"},
               {1000, 0, ""},
               {2000, 1, "110108199001011234"},
               {2999, 1, "110108199001011234"},
               {3000, 0, ""},
               {999, 1, "00000ABC"}};
  for (const Poll& p : polls) {
    SCOPED_TRACE(p.ms);
    Trf32SimSetTime(p.ms);
    // Zeroed rather than patterned, so that CardNo still reads as empty text after a read that
    // fails.
    ICFULLUSERINFO info{};
    EXPECT_EQ(card.ReadFullInfoFromCard(&info, sizeof(info)), p.result);
    EXPECT_STREQ(info.CardNo, p.cardNo);
  }
  EXPECT_EQ(card.Exit(), 1);
}

TEST_F(CICCardTest, InitializeOpensTheReaderOrSaysWhy) {
  // An IDCOM under [OPTION] beats the port the caller passes; one in another section is ignored,
  // as the row with [SERVER] shows, and the caller's port 3 stands.
  struct Case {
    const char* name;
    const char* script;  // nullptr: no script, the reader is not connected
    const char* ini;     // nullptr: no ini file
    int port;
    int result;
    const char* trace;
  } cases[] = {
      {"not connected", nullptr, nullptr, 1, 0, "连接端口失败,端口无法使用!返回值:-1,端口:1"},
      {"connected", "", nullptr, 1, 1, ""},
      {"wrong port", "port 3\n", nullptr, 1, 0, "连接端口失败,端口无法使用!返回值:-1,端口:1"},
      {"IDCOM over the port", "port 3\n", "[OPTION]\nIDCOM=3\n", 1, 1, ""},
      {"IDCOM to a wrong port", "port 1\n", "[OPTION]\nIDCOM=7\n", 1, 0, "返回值:-1,端口:7"},
      {"IDCOM absent", "port 3\n", "[OPTION]\nOTHER=7\n[SERVER]\nIDCOM=7\n", 3, 1, ""},
      {"port cannot be used", "fail init\n", nullptr, 1, 0, "连接端口失败,端口无法使用!返回值:-1,端口:1"},
      {"reader does not answer", "fail getver\n", nullptr, 1, 0, "连接端口失败,可能设备没有连接或者波特率使用错误!"},
      {"reader at another speed", "baud 9600\n", nullptr, 1, 0, "连接端口失败,可能设备没有连接或者波特率使用错误!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the reader of the previous row, since a row without a script needs it disconnected;
    // the ini file is removed below for the same reason.
    Trf32SimReset();
    if (c.script)
      Script(c.script);
    std::remove(m_dir.file("KelICCard.ini").c_str());
    if (c.ini)
      Ini(c.ini);
    // Moves away from the folder first, so that the check after Initialize proves it set the
    // current directory itself.
    ASSERT_EQ(chdir("/"), 0);
    std::string logBefore = Log();
    CICCard card;
    EXPECT_EQ(card.Initialize(nullptr, c.port), c.result);
    EXPECT_EQ(Trf32SimOpenHandles(), c.result);  // a failed open leaves no handle behind
    // Either way the program's folder is the current one and the log lies in it.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), m_dir.path()));
    EXPECT_TRUE(PathIsDirectory(m_dir.file("Log")));
    std::string added = Log().substr(logBefore.size());
    EXPECT_NE(added.find(c.trace), std::string::npos) << added;
    // Exit answers 1 even where Initialize failed.
    EXPECT_EQ(card.Exit(), 1);
    EXPECT_EQ(Trf32SimOpenHandles(), 0);
  }
}

TEST_F(CICCardTest, LogLinesHaveTheProgramsFormat) {
  CICCard card;
  EXPECT_EQ(card.Initialize(nullptr, 4), 0);
  card.Exit();
  // The source line may be any number, so edits in the library do not break the match; the CRLF
  // ending is part of the format.
  std::regex line(R"(\d\d:\d\d:\d\d  IDCardReader\.cpp +\d+:  连接端口失败,端口无法使用!返回值:-1,端口:4\r\n)");
  EXPECT_TRUE(std::regex_search(Log(), line)) << Log();
}

// The objects share one open reader, and each one whose Initialize succeeded counts as a user
// until its Exit. Here desk and dialog make two users of one handle, so dialog's Exit leaves it
// open and desk's Exit closes it.
TEST_F(CICCardTest, OneExitDoesNotCloseTheReaderAnotherObjectUses) {
  Script("ic blue ABC\nat 0 put blue\n");
  CICCard desk, dialog;
  ASSERT_EQ(desk.Initialize(nullptr, 1), 1);
  ASSERT_EQ(dialog.Initialize(nullptr, 1), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  EXPECT_EQ(dialog.Exit(), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  ICFULLUSERINFO info{};
  EXPECT_EQ(desk.ReadFullInfoFromCard(&info, 728), 1);
  EXPECT_STREQ(info.CardNo, "00000ABC");
  // An object that never opened the reader does not close it either, nor does a copy.
  CICCard stranger;
  EXPECT_EQ(stranger.Exit(), 1);
  CICCard copy(desk);
  EXPECT_EQ(copy.Exit(), 1);
  CICCard assigned;
  assigned = desk;
  EXPECT_EQ(assigned.Exit(), 1);
  EXPECT_EQ(desk.ReadFullInfoFromCard(&info, 728), 1);
  // After the last Exit a read returns 0 and writes nothing, so the size taken here must still
  // hold at the end.
  std::size_t logSize = Log().size();
  EXPECT_GT(logSize, 0u);
  // The last user closes the reader and the log.
  EXPECT_EQ(desk.Exit(), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
  EXPECT_EQ(desk.ReadFullInfoFromCard(&info, 728), 0);
  EXPECT_EQ(Log().size(), logSize);
}

TEST_F(CICCardTest, SecondInitializeKeepsOneHandle) {
  Script("ic blue ABC\nat 0 put blue\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  // The same object again is no second user.
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  // Counted once: one Exit closes it.
  EXPECT_EQ(card.Exit(), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
}

TEST_F(CICCardTest, SecondInitializeReopensAReaderThatStoppedAnswering) {
  Script("ic blue ABC\nat 0 put blue\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  // The reader goes away under the open handle and comes back.
  Trf32SimReset();
  Trf32SimSetTime(0);
  ICFULLUSERINFO info{};
  EXPECT_EQ(card.ReadFullInfoFromCard(&info, 728), 0);
  Script("ic blue ABC\nat 0 put blue\n");
  // Initialize must notice that the held handle no longer answers, open the port again and log the
  // fact, instead of keeping the dead handle as it would keep a working one.
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  EXPECT_EQ(card.ReadFullInfoFromCard(&info, 728), 1);
  EXPECT_NE(Log().find("读卡器没有响应,重新连接端口:1"), std::string::npos);
  card.Exit();
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
}

TEST_F(CICCardTest, AnotherPortWhileTheReaderIsSharedIsRefused) {
  Script("");
  CICCard desk, dialog;
  ASSERT_EQ(desk.Initialize(nullptr, 1), 1);
  // The refused object does not become a user, which is why desk counts as alone below and may
  // move to port 2. dialog then asks for the port in use and joins it.
  EXPECT_EQ(dialog.Initialize(nullptr, 2), 0);
  EXPECT_NE(Log().find("读卡器正在端口1上使用,不能改用端口:2"), std::string::npos);
  // Alone with the reader, an object may move it to another port.
  EXPECT_EQ(desk.Initialize(nullptr, 2), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  EXPECT_EQ(dialog.Initialize(nullptr, 2), 1);
  desk.Exit();
  dialog.Exit();
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
}

// An object destroyed without Exit leaves the handle open but drops out of the count. The next
// object finds the reader open, is its only user, and closes it with one Exit.
TEST_F(CICCardTest, DestroyingAnObjectNeitherClosesTheReaderNorKeepsItCounted) {
  Script("");
  {
    CICCard shortLived;
    ASSERT_EQ(shortLived.Initialize(nullptr, 1), 1);
  }
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  EXPECT_EQ(card.Exit(), 1);
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
}

TEST_F(CICCardTest, HoldersTextsStayOutOfTheLog) {
  Script(IdCardScript("z", kZhang) + "at 0 put z\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  ICFULLUSERINFO info{};
  ASSERT_EQ(card.ReadFullInfoFromCard(&info, 728), 1);
  card.Exit();
  std::string log = Log();
  EXPECT_NE(log.find("读取身份证信息成功,CardPara=二代身份证"), std::string::npos) << log;
  for (const std::string& text : {kZhang.name, kZhang.number, kZhang.address, kZhang.department, kZhang.birth,
                                  std::string("2010.01.01-2030.01.01")}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text;
    // Searched in both encodings, UTF-8 and GBK, so that a holder's text is found whichever one
    // the log uses.
    EXPECT_EQ(log.find(Utf8ToGbk(text)), std::string::npos) << text;
  }
}

TEST_F(CICCardTest, TheProgramsOwnTraceLogIsNotTouched) {
  ASSERT_TRUE(CreateDirectoryWithParents(m_dir.file("HostLog")));
  // Opens the process-wide trace as a host program would, beside the library's own log; TRACE_CRLF
  // gives the line ends expected below.
  TraceInit("Host", TRACE_FILE | TRACE_CRLF, "TraceWin", m_dir.file("HostLog").c_str());
  TRACE("host line one");
  Script("ic blue ABC\nat 0 put blue\n");
  CICCard card;
  ASSERT_EQ(card.Initialize(nullptr, 1), 1);
  ICFULLUSERINFO info{};
  ASSERT_EQ(card.ReadFullInfoFromCard(&info, 728), 1);
  EXPECT_EQ(card.Exit(), 1);
  // The library's Exit closed its own log only.
  EXPECT_TRUE(TraceIsOpen());
  TRACE("host line two");
  TraceExit();
  SYSTEMTIME st;
  GetLocalTime(&st);
  char name[64];
  std::snprintf(name, sizeof(name), "HostLog/Host%04d%02d%02d.txt", st.wYear, st.wMonth, st.wDay);
  // The host file must hold exactly its own two lines: no library line may appear in it, and the
  // second line shows that it was still open after Exit.
  EXPECT_EQ(ReadFileBytes(m_dir.file(name)), "host line one\r\nhost line two\r\n");
  EXPECT_NE(Log().find("szCardNo=00000ABC"), std::string::npos);
}
