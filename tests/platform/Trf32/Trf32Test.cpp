#include "platform/Trf32/Trf32.h"

#include "platform/win/CodePage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A fixture from the source tree named at build time (ROOK_TEST_DATA_DIR), so
// that the binary finds it however it is started; a missing one fails the test.
std::string FixturePath(const std::string& name) {
  const std::string path = ROOK_TEST_DATA_DIR + name;
  if (!std::filesystem::is_regular_file(path))
    ADD_FAILURE() << "fixture missing: " << path;
  return path;
}

class Trf32Test : public ::testing::Test {
 protected:
  void SetUp() override { Trf32SimReset(); }
  void TearDown() override { Trf32SimReset(); }

  // Loads a script written into the test's folder; "" when it loaded, else the error.
  std::string Load(const std::string& text) {
    std::string path = m_dir.file("cards.txt");
    WriteFileBytes(path, text);
    char error[512] = {};
    if (!Trf32SimSetScript(path.c_str(), error, sizeof(error))) {
      std::string why = error;
      return why.empty() ? "failed without a reason" : why;
    }
    return "";
  }

  // Opens the reader on port 1 at the usual speed.
  int Open() { return dc_init(1, 115200); }

  TempDir m_dir;
};

std::string Query(const char* (*query)(int), int v) {
  const char* text = query(v);
  return text ? GbkToUtf8(text) : std::string("<null>");
}

}  // namespace

TEST_F(Trf32Test, ScriptErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"port 1\nbogus 2\n", "line 2: unknown keyword \"bogus\""},
      {"port 70000\n", "line 1: the port must be"},
      {"port 1\nport 2\n", "line 2: \"port\" is given twice"},
      {"baud 0\n", "line 1: the speed must be"},
      {"version 123456789012345678901234567890AB\n", "line 1: the version text must have 1 to 31 bytes"},
      {"fail later\n", "line 1: \"fail\" takes"},
      {"ic blue 123456789\n", "line 1: the serial number"},
      {"ic blue 12G4\n", "line 1: the serial number"},
      {"ic all 1\n", "line 1: a card name"},
      {"ic blue 1\nic blue 2\n", "line 2: the card \"blue\" is defined twice"},
      {"# fields\nid zhang\n  name 张三\n", "line 2: id card \"zhang\" has no \"end\""},
      {"id zhang\n  name a\n  name b\nend\n", "line 3: the field \"name\" is given twice"},
      {"id zhang\n  colour red\nend\n", "line 2: unknown id card field \"colour\""},
      {"id zhang extra\nend\n", "line 1: the fields of an id card follow"},
      {"id zhang\n  name \xF0\x9F\x98\x80\nend\n", "line 2: the text has a character that code page 936"},
      {"ic blue 1\nat 100 put blue\nat 50 take blue\n", "line 3: the time goes back"},
      {"at 0 put nobody\n", "line 1: no card is named \"nobody\""},
      {"ic blue 1\nat 0 drop blue\n", "line 2: an event puts a card on"},
      {"ic blue 1\nat 0 put\n", "line 2: an event is"},
      {"ic blue 1\nat soon put blue\n", "line 2: \"at\" needs a time"},
      {"ic blue 1\nloop 1000\nat 999 put blue\nat 1000 take blue\n",
       "line 4: the event lies at or after the loop's end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error = Load(c.script);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A broken script leaves no reader behind.
    EXPECT_LT(Open(), 0);
  }
}

TEST_F(Trf32Test, BrokenFixtureIsRefusedWithItsLine) {
  char error[512] = {};
  EXPECT_EQ(Trf32SimSetScript(FixturePath("cards/no-end.txt").c_str(), error, sizeof(error)), 0);
  EXPECT_NE(std::string(error).find("no-end.txt: line 6: unknown id card field \"at\""), std::string::npos) << error;
  EXPECT_EQ(Trf32SimSetScript(m_dir.file("missing.txt").c_str(), error, sizeof(error)), 0);
  EXPECT_NE(std::string(error).find("missing.txt"), std::string::npos) << error;
}

TEST_F(Trf32Test, OversizedScriptIsRefused) {
  std::string big(1 << 20, '#');
  big += "\n";
  EXPECT_NE(Load(big).find("larger than 1 MiB"), std::string::npos);
}

TEST_F(Trf32Test, WithoutScriptTheReaderIsNotConnected) {
  unsetenv("ROOK_T10_SCRIPT");
  EXPECT_LT(Open(), 0);
  EXPECT_EQ(Trf32SimSetScript(nullptr, nullptr, 0), 1);
  EXPECT_LT(Open(), 0);
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
}

TEST_F(Trf32Test, EnvironmentNamesTheScriptAtFirstOpen) {
  setenv("ROOK_T10_SCRIPT", FixturePath("cards/reader.txt").c_str(), 1);
  Trf32SimSetTime(0);
  int h = dc_init(3, 115200);
  unsetenv("ROOK_T10_SCRIPT");
  ASSERT_GE(h, 0);
  unsigned int serial = 0;
  EXPECT_EQ(dc_card(h, 0, &serial), 0);
  EXPECT_EQ(serial, 0xABCu);
  // A chosen "no script" wins over the environment.
  Trf32SimReset();
  setenv("ROOK_T10_SCRIPT", FixturePath("cards/reader.txt").c_str(), 1);
  Trf32SimSetScript(nullptr, nullptr, 0);
  EXPECT_LT(dc_init(3, 115200), 0);
  unsetenv("ROOK_T10_SCRIPT");
}

TEST_F(Trf32Test, OpeningFollowsPortSpeedAndFaults) {
  struct Case {
    const char* script;
    int port;
    int baud;
    bool opens;
    bool answers;
  } cases[] = {
      {"", 1, 115200, true, true},
      {"port 3\n", 3, 115200, true, true},
      {"port 3\n", 1, 115200, false, false},
      {"", -1, 115200, false, false},
      {"", 1, 9600, true, false},
      {"baud 9600\n", 1, 9600, true, true},
      {"fail init\n", 1, 115200, false, false},
      {"fail getver\n", 1, 115200, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " port " + std::to_string(c.port) + " baud " + std::to_string(c.baud));
    ASSERT_EQ(Load(c.script), "");
    int h = dc_init(c.port, c.baud);
    EXPECT_EQ(h >= 0, c.opens);
    if (h < 0)
      continue;
    unsigned char version[32];
    EXPECT_EQ(dc_getver(h, version) == 0, c.answers);
    EXPECT_EQ(dc_config_card(h, 'A') == 0, c.answers);
    EXPECT_EQ(dc_exit(h), 0);
  }
}

TEST_F(Trf32Test, VersionPortSharingAndClosedHandles) {
  ASSERT_EQ(Load(ReadFileBytes(FixturePath("cards/reader.txt"))), "");
  int h = dc_init(3, 115200);
  ASSERT_GE(h, 0);
  unsigned char version[32] = {};
  ASSERT_EQ(dc_getver(h, version), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(version), "T10-SIM 2.1");
  EXPECT_EQ(dc_getver(h, nullptr), -1);
  // One handle per port.
  EXPECT_LT(dc_init(3, 115200), 0);
  EXPECT_EQ(Trf32SimOpenHandles(), 1);
  EXPECT_EQ(dc_exit(h), 0);
  EXPECT_EQ(Trf32SimOpenHandles(), 0);
  // A closed handle answers nothing.
  unsigned int serial = 0;
  EXPECT_EQ(dc_exit(h), -1);
  EXPECT_LT(dc_getver(h, version), 0);
  EXPECT_NE(dc_config_card(h, 'A'), 0);
  EXPECT_LT(dc_card(h, 0, &serial), 0);
  EXPECT_LT(DC_start_i_d(h), 0);
  EXPECT_LT(DC_start_i_d(-1), 0);
  int again = dc_init(3, 115200);
  EXPECT_GE(again, 0);
  EXPECT_NE(again, h);
}

TEST_F(Trf32Test, CardTypeAndSearchMode) {
  ASSERT_EQ(Load("ic blue 1\nat 0 put blue\n"), "");
  Trf32SimSetTime(0);
  int h = Open();
  ASSERT_GE(h, 0);
  unsigned int serial = 0;
  EXPECT_EQ(dc_card(h, 0, &serial), 0);
  EXPECT_EQ(dc_card(h, 1, &serial), 0);
  EXPECT_LT(dc_card(h, 2, &serial), 0);
  EXPECT_LT(dc_card(h, 0, nullptr), 0);
  EXPECT_NE(dc_config_card(h, 'C'), 0);
  EXPECT_EQ(dc_config_card(h, 'B'), 0);
  EXPECT_LT(dc_card(h, 0, &serial), 0);  // the card is of type A
  EXPECT_EQ(dc_config_card(h, 'A'), 0);
  EXPECT_EQ(dc_card(h, 0, &serial), 0);
  ASSERT_EQ(Load("fail config\nic blue 1\nat 0 put blue\n"), "");
  dc_exit(h);
  h = Open();
  EXPECT_NE(dc_config_card(h, 'A'), 0);
}

TEST_F(Trf32Test, CardsComeAndGoWithScriptTime) {
  ASSERT_EQ(Load(ReadFileBytes(FixturePath("cards/reader.txt"))), "");
  Trf32SimSetTime(0);
  int h = dc_init(3, 115200);
  ASSERT_GE(h, 0);
  struct Step {
    long long ms;
    std::optional<unsigned int> ic;
    bool id;
  } steps[] = {
      {0, 0xABC, false},           {999, 0xABC, false}, {1000, std::nullopt, false},
      {1999, std::nullopt, false}, {2000, 0xABC, true}, {2999, 0xABC, true},
      {3000, std::nullopt, false}, {-5, 0xABC, false},  {1'000'000, std::nullopt, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    Trf32SimSetTime(s.ms);
    unsigned int serial = 0;
    int found = dc_card(h, 0, &serial);
    EXPECT_EQ(found == 0, s.ic.has_value());
    if (s.ic) {
      EXPECT_EQ(serial, *s.ic);
    }
    int v = DC_start_i_d(h);
    EXPECT_EQ(v >= 0, s.id);
    if (v >= 0) {
      EXPECT_EQ(DC_end_i_d(v), 0);
    }
  }
}

TEST_F(Trf32Test, LoopStartsAgainWithAnEmptyReader) {
  ASSERT_EQ(Load("loop 1000\nic a 1\nic b 2\nat 100 put a\nat 300 put b\nat 600 take a\n"), "");
  int h = Open();
  ASSERT_GE(h, 0);
  struct Step {
    long long ms;
    int serial;  // 0: none
  } steps[] = {{0, 0}, {100, 1}, {300, 1}, {600, 2}, {999, 2}, {1000, 0}, {1100, 1}, {2650, 2}, {3050, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    Trf32SimSetTime(s.ms);
    unsigned int serial = 0;
    int found = dc_card(h, 0, &serial);
    EXPECT_EQ(found == 0 ? static_cast<int>(serial) : 0, s.serial);
  }
}

TEST_F(Trf32Test, IdCardTextsAreGbkUntilTheSessionEnds) {
  ASSERT_EQ(Load(ReadFileBytes(FixturePath("cards/reader.txt"))), "");
  Trf32SimSetTime(2000);
  int h = dc_init(3, 115200);
  int v = DC_start_i_d(h);
  ASSERT_GE(v, 0);
  EXPECT_EQ(std::string(DC_i_d_query_name(v)), Utf8ToGbk("张三"));
  EXPECT_EQ(Query(DC_i_d_query_name, v), "张三");
  EXPECT_EQ(Query(DC_i_d_query_sex, v), "男");
  EXPECT_EQ(Query(DC_i_d_query_nation, v), "汉");
  EXPECT_EQ(Query(DC_i_d_query_birth, v), "19900101");
  EXPECT_EQ(Query(DC_i_d_query_address, v), "北京市海淀区学院路1号");
  EXPECT_EQ(Query(DC_i_d_query_id_number, v), "110108199001011234");
  EXPECT_EQ(Query(DC_i_d_query_department, v), "北京市公安局海淀分局");
  EXPECT_EQ(Query(DC_i_d_query_expire_day, v), "2010.01.01-2030.01.01");
  // A second read on the handle ends the first session.
  int w = DC_start_i_d(h);
  ASSERT_GE(w, 0);
  EXPECT_NE(w, v);
  EXPECT_EQ(Query(DC_i_d_query_name, v), "<null>");
  EXPECT_EQ(DC_end_i_d(v), -1);
  EXPECT_EQ(DC_end_i_d(w), 0);
  EXPECT_EQ(Query(DC_i_d_query_name, w), "<null>");
  EXPECT_EQ(DC_end_i_d(w), -1);
  // Closing the handle ends its session.
  int x = DC_start_i_d(h);
  ASSERT_GE(x, 0);
  dc_exit(h);
  EXPECT_EQ(Query(DC_i_d_query_address, x), "<null>");
}

TEST_F(Trf32Test, GbkScriptAndEmptyFields) {
  ASSERT_EQ(Load(ReadFileBytes(FixturePath("cards/gbk.txt"))), "");
  Trf32SimSetTime(0);
  int h = Open();
  int v = DC_start_i_d(h);
  ASSERT_GE(v, 0);
  EXPECT_EQ(Query(DC_i_d_query_name, v), "李四");
  EXPECT_EQ(Query(DC_i_d_query_sex, v), "女");
  EXPECT_EQ(Query(DC_i_d_query_department, v), "上海市公安局徐汇分局");
  Trf32SimSetTime(500);
  unsigned int serial = 0;
  EXPECT_LT(DC_start_i_d(h), 0);
  EXPECT_EQ(dc_card(h, 0, &serial), 0);
  EXPECT_EQ(serial, 0xFFFFFFFFu);

  ASSERT_EQ(Load("id blank\n  sex\nend\nat 0 put blank\n"), "");
  dc_exit(h);
  h = Open();
  v = DC_start_i_d(h);
  ASSERT_GE(v, 0);
  EXPECT_EQ(Query(DC_i_d_query_sex, v), "");
  EXPECT_EQ(Query(DC_i_d_query_name, v), "");
}

TEST_F(Trf32Test, CallCountCountsTheMakersFunctionsOnly) {
  ASSERT_EQ(Load(""), "");
  EXPECT_EQ(Trf32SimCallCount(), 0);
  int h = Open();
  unsigned char version[32];
  dc_getver(h, version);
  DC_i_d_query_name(12345);
  DC_end_i_d(12345);
  dc_exit(h);
  EXPECT_EQ(Trf32SimCallCount(), 5);
  Trf32SimSetTime(10);
  Trf32SimOpenHandles();
  EXPECT_EQ(Trf32SimCallCount(), 5);
  Trf32SimReset();
  EXPECT_EQ(Trf32SimCallCount(), 0);
}

TEST_F(Trf32Test, DemoScriptLoadsAndLoops) {
  char error[512] = {};
  // The demo's own script, beside the simulator.
  ASSERT_EQ(Trf32SimSetScript(FixturePath("../../simserver/data/cards.txt").c_str(), error, sizeof(error)), 1) << error;
  int h = Open();
  ASSERT_GE(h, 0);
  unsigned int serial = 0;
  Trf32SimSetTime(45000);
  ASSERT_EQ(dc_card(h, 0, &serial), 0);
  EXPECT_EQ(serial, 0x0A1B2C3Du);
  Trf32SimSetTime(24000);
  int v = DC_start_i_d(h);
  ASSERT_GE(v, 0);
  EXPECT_EQ(Query(DC_i_d_query_id_number, v), "110108199805120019");
}
