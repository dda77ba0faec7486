// The editors' checks and names, the automatic creation's scan with a fake
// lookup, the command dialogs' results and the client-information file.
#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/CtrlDialogModels.h"
#include "console/rooms/DamageTypes.h"
#include "console/rooms/ExportPCInfo.h"
#include "console/rooms/RoomEditors.h"
#include "platform/win/CodePage.h"

#include "tests/support/TempDir.h"

#include <arpa/inet.h>
#include <dirent.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

MachineCreateInput Batch(const char* prefix, long long count, long long firstNumber = 0) {
  MachineCreateInput in;
  in.prefix = prefix;
  in.count = count;
  in.firstNumber = firstNumber;
  return in;
}

TEST(MachineCreate, TheTenChecksInTheirOrder) {
  struct Case {
    const char* what;
    MachineCreateInput in;
    const char* text;
  };
  auto with = [](MachineCreateInput in, auto change) {
    change(in);
    return in;
  };
  const MachineCreateInput ok = with(Batch("PC", 5), [](auto& i) { i.suffixLength = 2; });
  const Case cases[] = {
      {"1 number range", with(ok, [](auto& i) { i.firstNumber = 1024; }), "请输入一个介于 0 和 1023 之间的整数。"},
      {"1 description length", with(ok, [](auto& i) { i.description = std::string(32, 'd'); }),
       "描述最长只能为31个字符"},
      {"2 public", with(ok, [](auto& i) { i.prefix = "Public"; }), "机器名不能使用public"},
      {"4 empty", with(ok, [](auto& i) { i.prefix = ""; }), "机器名不能为空"},
      {"5 too long", with(ok, [](auto& i) { i.prefix = "ABCDEFGHIJKLMN"; }), "机器名最长只能为15位"},
      {"5 GBK bytes", with(ok, [](auto& i) { i.prefix = "机房机器名七个"; }), "机器名最长只能为15位"},
      {"6 digits", with(ok, [](auto& i) { i.prefix = "77"; }), "机器名不能完全由数字组成"},
      {"7 suffix too wide", with(ok, [](auto& i) { i.firstSuffix = 96; }),
       "机器名不合法(生成的后缀长度超过指定的位数)"},
      {"7 two with defaults", Batch("PC", 2), "机器名不合法(生成的后缀长度超过指定的位数)"},
      {"8 length 7",
       with(ok,
            [](auto& i) {
              i.suffixLength = 7;
              i.prefix = "P";
            }),
       "可变位数最多只能为6位"},
      {"9 count",
       with(ok,
            [](auto& i) {
              i.count = 201;
              i.suffixLength = 3;
            }),
       "一次最多只能创建200台机器"},
      {"10 1000 + 24",
       with(ok,
            [](auto& i) {
              i.firstNumber = 1000;
              i.count = 24;
            }),
       "机器编号不能大于1023"},
      {"accepted", ok, ""},
      {"B77", Batch("B77", 1), ""},
      {"1000 + 23",
       with(ok,
            [](auto& i) {
              i.firstNumber = 1000;
              i.count = 23;
            }),
       ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckMachineCreate(c.in), c.text) << c.what;
}

TEST(MachineCreate, Names) {
  MachineCreateInput free = Batch("PC", 3);
  free.fixedLength = false;
  free.firstSuffix = 8;
  EXPECT_EQ(MachineCreateNames(free), (std::vector<std::string>{"PC8", "PC9", "PC10"}));
  EXPECT_EQ(SuffixWidth(free), 2);
  EXPECT_EQ(MachineCreateNames(Batch("LAB", 1)), (std::vector<std::string>{"LAB"}));
  MachineCreateInput fixed = Batch("A", 2);
  fixed.suffixLength = 3;
  fixed.firstSuffix = 9;
  EXPECT_EQ(MachineCreateNames(fixed), (std::vector<std::string>{"A009", "A010"}));

  MachineCreateInput last = Batch("PC", 23, 1000);
  last.suffixLength = 2;
  last.description = "一楼";
  ASSERT_EQ(CheckMachineCreate(last), "");
  const std::vector<ROOKMACHINE> recs = MachineCreateRecords(last, 7);
  ASSERT_EQ(recs.size(), 23u);
  EXPECT_EQ(recs.back().number, 1022);
  EXPECT_STREQ(recs.back().name, "PC22");
  EXPECT_EQ(recs[0].roomId, 7);
  EXPECT_EQ(recs[0].feeCoefficient, 100);
  EXPECT_EQ(GbkFieldToUtf8(recs[0].description), "一楼");
}

TEST(RoomCreate, SiteNamesAndTheMachineRange) {
  EXPECT_EQ(SitePrefix(1), "Y001");
  EXPECT_EQ(SitePrefix(12345), "Y345");
  const std::vector<ROOKMACHINE> recs = RoomMachineRecords(1, 9, 6, 2);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_STREQ(recs[0].name, "Y001_07");
  EXPECT_STREQ(recs[0].description, "Y001_07");
  EXPECT_EQ(recs[1].number, 8);
  EXPECT_EQ(recs[1].roomId, 9);
  EXPECT_TRUE(RoomMachineRecords(1, 9, 6, 0).empty());
  EXPECT_TRUE(RoomMachineRecords(1, 9, 6, -3).empty());
  EXPECT_EQ(RoomTerminalName(1, 3), "Y001_GL03");

  RoomCreateInput in;
  in.name = "机房";
  in.machineCount = 24;
  EXPECT_EQ(CheckRoomCreate(in, 999), "");
  EXPECT_EQ(CheckRoomCreate(in, 1000), "机器编号不能大于1023");
  in.machineCount = 5000;
  EXPECT_EQ(CheckRoomCreate(in, 0), "机器编号不能大于1023");
  in.machineCount = 0;
  in.name = "PUBLIC";
  EXPECT_EQ(CheckRoomCreate(in, 0), "机房名不能使用public");
  in.name = "三楼";
  in.number = 12345678;  // above the old page limit of 999999
  EXPECT_EQ(CheckRoomCreate(in, 0), "");
  const WRENPCROOM room = RoomCreateRecord(in);
  EXPECT_EQ(room.closingTime, 1320);
  EXPECT_EQ(room.roomType, 1);

  // The same room can be saved from its page, with the number changed alone.
  RoomPropInput page = RoomPropFromRecord(room);
  EXPECT_EQ(page.hour, 22);
  EXPECT_EQ(CheckRoomProp(page), "");
  page.number = 99999999;
  EXPECT_EQ(CheckRoomProp(page), "");
  EXPECT_EQ(ApplyRoomProp(room, page).number, 99999999);
  page.number = 100000000;
  EXPECT_EQ(CheckRoomProp(page), "请输入一个介于 0 和 99999999 之间的整数。");
}

TEST(MachineProp, NumberAndFields) {
  MachinePropInput in{"PC01", "窗边", 1023, 0x7F000005};
  EXPECT_EQ(CheckMachineProp(in), "");
  in.number = 1024;
  EXPECT_EQ(CheckMachineProp(in), "机器编号不能大于1023");
  in.number = 12;
  ROOKMACHINE stored{};
  stored.id = 44;
  stored.roomId = 3;
  const ROOKMACHINE m = ApplyMachineProp(stored, in);
  EXPECT_EQ(m.id, 44);
  EXPECT_EQ(m.roomId, 3);
  EXPECT_EQ(m.ip, 0x7F000005u);
  EXPECT_STREQ(m.name, "PC01");
}

// ---- automatic creation ----

TEST(AutoCreate, RangeRule) {
  const std::uint32_t a = 0x0A000001;  // 10.0.0.1
  EXPECT_EQ(CheckScanRange(a, a), "");
  EXPECT_EQ(CheckScanRange(a, a + 254), "");  // 255 addresses
  EXPECT_EQ(CheckScanRange(a, a + 255), "");  // 256 addresses
  EXPECT_EQ(CheckScanRange(a, a + 256), "IP地址范围不能大于256");
  EXPECT_EQ(CheckScanRange(a, a - 1), "结束地址不能小于开始地址");
  std::uint32_t s = 0, e = 0;
  DefaultScanRange(0x7F000063, &s, &e);
  EXPECT_EQ(s, 0x7F000001u);
  EXPECT_EQ(e, 0x7F0000FEu);
}

TEST(AutoCreate, NumberFromName) {
  struct Case {
    const char* name;
    int digits;
    int number;
  };
  int counter = 300;
  const Case cases[] = {{"PC-A017", 3, 17}, {"PC12345", 3, 345}, {"LAB", 3, 300},
                        {"LAB2", 0, 301},   {"R9", 1, 9},        {"X", 3, 302}};
  for (const Case& c : cases)
    EXPECT_EQ(NumberFromName(c.name, c.digits, &counter), c.number) << c.name;
}

// A lookup that answers as the library does: a progress call without user
// value per address, then the answers (one from outside the range, one twice).
std::vector<std::pair<std::uint32_t, std::uint32_t>> g_lookups;
int FakeLookup(std::uint32_t start, std::uint32_t end, CAutoCreateScan::Callback cb, void* user) {
  g_lookups.emplace_back(start, end);
  if (end < start || end - start >= kMaxScanAddresses)  // the library's own rule
    return static_cast<int>(end);
  for (std::uint32_t ip = start; ip <= end; ++ip)
    if (!cb(nullptr, htonl(ip), nullptr, nullptr))
      return 0;
  cb(user, htonl(start), "PC-A017", "00E04CAB12FE");
  cb(user, htonl(0x7F0001FE), "SPOOF", "666666666666");  // outside
  cb(user, htonl(start + 1), "LAB", "");
  cb(user, htonl(start + 1), "LAB", "");
  return 0;
}

TEST(AutoCreate, ScanCollectsTheAnswersOfTheRange) {
  CAutoCreateScan scan(FakeLookup, 5, 3);
  ASSERT_EQ(scan.Run(0x7F000001, 0x7F000003), 0);
  EXPECT_EQ(scan.ErrorText(), "");
  EXPECT_EQ(scan.Dropped(), 1);
  const std::vector<ROOKMACHINE> found = scan.Found();
  ASSERT_EQ(found.size(), 2u);
  const ROOKMACHINE& m = found[0];
  const auto* bytes = reinterpret_cast<const unsigned char*>(&m);
  EXPECT_EQ(bytes[12], 0x01);  // host order: 127.0.0.1 with the first octet highest
  EXPECT_EQ(bytes[15], 0x7F);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 48)), "00E04CAB12FE");
  EXPECT_EQ(m.feeCoefficient, 100);
  EXPECT_EQ(m.number, 17);
  EXPECT_EQ(m.roomId, 5);
  EXPECT_EQ(found[1].number, 300);
  EXPECT_EQ(found[1].mac[0], '\0');
  EXPECT_EQ(scan.ProgressText(), "正在收集IP地址为127.0.0.3机器的信息");
}

TEST(AutoCreate, RefusedRangesAndCancel) {
  CAutoCreateScan scan(FakeLookup, 5, 3);
  g_lookups.clear();
  EXPECT_EQ(scan.Run(0x7F000000, 0x7F000100), -2);  // 257 addresses
  EXPECT_EQ(scan.ErrorText(), "IP地址范围不能大于256");
  EXPECT_TRUE(g_lookups.empty());
  // 256 addresses are scanned, in parts the library takes.
  CAutoCreateScan full(FakeLookup, 5, 3);
  EXPECT_EQ(full.Run(0x7F000000, 0x7F0000FF), 0);
  EXPECT_EQ(full.ErrorText(), "");
  EXPECT_EQ(g_lookups,
            (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x7F000000, 0x7F0000FE}, {0x7F0000FF, 0x7F0000FF}}));
  EXPECT_EQ(full.Found().size(), 3u);  // two from the first part, one from the last address
  // A library that refuses by itself (its result examined, not taken as done).
  CAutoCreateScan refusing([](std::uint32_t, std::uint32_t end, auto, void*) { return static_cast<int>(end); }, 5, 3);
  EXPECT_NE(refusing.Run(0x7F000001, 0x7F000002), 0);
  EXPECT_EQ(refusing.ErrorText(), "IP地址范围不能大于256");
  CAutoCreateScan noSocket([](std::uint32_t, std::uint32_t, auto, void*) { return -1; }, 5, 3);
  noSocket.Run(0x7F000001, 0x7F000002);
  EXPECT_FALSE(noSocket.ErrorText().empty());

  CAutoCreateScan cancelled(FakeLookup, 5, 3);
  cancelled.Cancel();
  ASSERT_TRUE(cancelled.Start(0x7F000001, 0x7F0000FE));
  cancelled.Join();
  EXPECT_TRUE(cancelled.Done());
  EXPECT_TRUE(cancelled.Found().empty());
}

// ---- command and state dialogs ----

TEST(CtrlDialogs, CaptionsStatesAndOptions) {
  EXPECT_STREQ(CtrlCaption(3), "管理客户机");
  EXPECT_STREQ(CtrlCaption(97), "卸载客户端");
  EXPECT_STREQ(CtrlCaption(14), "允许客户端自动升级");

  const MachineStateChoice damaged = MachineStateResult(0, 4, "屏幕");
  EXPECT_EQ(damaged.value, 0x2001);
  EXPECT_EQ(damaged.damageType, 4);
  EXPECT_EQ(MachineStateResult(1, 4, "屏幕").value, 0x4001);
  const MachineStateChoice normal = MachineStateResult(2, 4, "屏幕");
  EXPECT_EQ(normal.value, 1);
  EXPECT_EQ(normal.damageType, 0);
  EXPECT_EQ(normal.damageName, "");
  EXPECT_FALSE(DamageComboEnabled(2));

  EXPECT_EQ(LogonOptionOf(32876).bit, 0x1000u);
  EXPECT_EQ(LogonOptionOf(32830).bit, 0x10000u);
  EXPECT_EQ(LogonOptionOf(32850).bit, 0x20000u);
  EXPECT_EQ(LogonOptionOf(32801).bit, 0u);
  EXPECT_EQ(LogonOptionState(0, 4), 0);
  EXPECT_EQ(LogonOptionState(4, 4), 1);
  EXPECT_EQ(LogonOptionState(2, 4), 2);
  int state = 2;
  state = NextCheckState(state);
  EXPECT_EQ(state, 1);
  state = NextCheckState(state);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(LogonOptionValue(0x1000, 0)), 0xFFFFEFFFu);
  EXPECT_EQ(static_cast<std::uint32_t>(LogonOptionValue(0x20000, 0)), 0xFFFDFFFFu);
  EXPECT_EQ(LogonOptionValue(0x10000, 1), 0x10000);
}

TEST(CtrlDialogs, MonitorBlockBytes) {
  const MONITORBLOCK b = BuildMonitorBlock(1, 42, MonitorRadio::Level, 2000000003LL, 0x01020304);
  unsigned char bytes[52];
  std::memcpy(bytes, &b, sizeof bytes);
  const unsigned char expected[52] = {1, 0, 0, 0, 42, 0, 0, 0, 0x02, 0x01, 0, 0, 3, 0, 0, 0, 0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);

  const MONITORBLOCK lib = BuildMonitorBlock(2, 7, MonitorRadio::Library, 1000000000LL + 15, 100);
  EXPECT_EQ(lib.modeWord, 0x401);
  EXPECT_EQ(lib.value, 15);
  EXPECT_EQ(BuildMonitorBlock(2, 7, MonitorRadio::MultiLibrary, 2000000001LL, 100).modeWord, 0x202);
  const MONITORBLOCK none = BuildMonitorBlock(2, 7, MonitorRadio::MultiLibrary, 99, 12345);
  EXPECT_EQ(none.modeWord, 0);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.endTime, 12345);

  EXPECT_EQ(RadioOfModeWord(0x202), MonitorRadio::MultiLibrary);
  EXPECT_EQ(RadioOfModeWord(0x101), MonitorRadio::Level);
  EXPECT_EQ(RadioOfModeWord(0), MonitorRadio::Library);
  EXPECT_EQ(ModeItemData(0x402, 9), 2000000009LL);
  EXPECT_EQ(InitialEndTime(0, 1000), 6400);
  EXPECT_EQ(InitialEndTime(77, 1000), 77);
}

// ---- client-information file ----

ROOKMACHINE Machine(const char* name, const char* mac, std::uint32_t ip) {
  ROOKMACHINE m{};
  std::strcpy(m.name, name);
  std::strcpy(m.mac, mac);
  m.ip = ip;
  m.id = 9;
  m.roomId = 3;
  m.flags = 2;
  return m;
}

TEST(PCInfoFile, GoldenBytes) {
  const std::vector<unsigned char> empty = BuildPCInfoFile({}, true, true);
  std::vector<unsigned char> header(68, 0);
  header[1] = 1;
  EXPECT_EQ(empty, header);
  EXPECT_EQ(BuildPCInfoFile({}, false, false)[0], 1);

  const std::vector<unsigned char> one = BuildPCInfoFile({Machine("PC01", "00E04CAB12FE", 0x7F000002)}, true, true);
  ASSERT_EQ(one.size(), 616u);
  EXPECT_EQ(one[64], 1);
  std::vector<unsigned char> rec(548, 0);
  auto put32 = [&rec](int at, std::uint32_t v) { std::memcpy(&rec[at], &v, 4); };
  for (int at : {0, 4, 8, 64, 68, 72, 76, 176, 180, 184, 188, 192, 196, 200, 204, 208})
    put32(at, 0xFFFFFFFF);
  put32(12, 0x7F000002);
  std::memcpy(&rec[16], "PC01", 4);
  std::memcpy(&rec[48], "00E04CAB12FE", 12);
  for (int at : {80, 112, 144, 260})
    rec[at] = '\t';
  EXPECT_EQ(std::vector<unsigned char>(one.begin() + 68, one.end()), rec);
}

TEST(PCInfoFile, IncompleteMachines) {
  const std::vector<ROOKMACHINE> ms = {Machine("A", "00E04CAB12FE", 0), Machine("B", "", 0x7F000002),
                                       Machine("C", "00E04CAB12FF", 0x7F000003)};
  EXPECT_EQ(IncompleteMachines(ms, true).size(), 1u);
  EXPECT_EQ(IncompleteMachines(ms, false).size(), 2u);
  EXPECT_EQ(BadPCRowTexts(ms[1], false), (std::vector<std::string>{"B", "未设置", "127.0.0.2"}));
  EXPECT_EQ(BadPCRowTexts(ms[0], false)[2], "未设置");
  EXPECT_EQ(BadPCRowTexts(ms[0], true)[2], "");
}

int FilesIn(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = d ? readdir(d) : nullptr)
    n += e->d_name[0] != '.';
  if (d)
    closedir(d);
  return n;
}

TEST(PCInfoFile, AFailedWriteLeavesNoFile) {
  TempDir dir;
  const std::string path = dir.file("pcinfo.wren");
  const std::vector<unsigned char> bytes = BuildPCInfoFile({Machine("PC01", "00E04CAB12FE", 1)}, true, true);
  std::size_t budget = 100;
  const FileWriter failing = [&budget](int fd, const void* data, std::size_t size) -> ssize_t {
    if (budget == 0)
      return -1;
    const std::size_t n = std::min(size, budget);
    budget -= n;
    return ::write(fd, data, n);
  };
  EXPECT_FALSE(WritePCInfoFile(path, bytes, failing));
  EXPECT_EQ(FilesIn(dir.path()), 0);  // neither the file nor its temporary
  WriteFileBytes(path, "old");
  budget = 100;
  EXPECT_FALSE(WritePCInfoFile(path, bytes, failing));
  EXPECT_EQ(ReadFileBytes(path), "old");  // the earlier file is untouched
  EXPECT_EQ(FilesIn(dir.path()), 1);
  ASSERT_TRUE(WritePCInfoFile(path, bytes));
  EXPECT_EQ(ReadFileBytes(path).size(), 616u);
  EXPECT_EQ(FilesIn(dir.path()), 1);
  EXPECT_FALSE(WritePCInfoFile(dir.file("missing/pcinfo.wren"), bytes));
}

TEST(PCInfoFile, TheFileTakesTheModeOfTheUmask) {
  TempDir dir;
  const std::vector<unsigned char> bytes = BuildPCInfoFile({Machine("PC01", "00E04CAB12FE", 1)}, true, true);
  const mode_t before = ::umask(0);
  for (const auto& [mask, mode] : std::vector<std::pair<mode_t, mode_t>>{{022, 0644}, {027, 0640}, {002, 0664}}) {
    ::umask(mask);
    const std::string path = dir.file("pcinfo" + std::to_string(mask) + ".wren");
    ASSERT_TRUE(WritePCInfoFile(path, bytes));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode) << std::oct << mask;
  }
  ::umask(before);
}

TEST(DamageTypes, NameChecks) {
  const std::vector<std::pair<int, std::string>> list = {{1, "Screen"}, {2, "键盘"}};
  struct Case {
    const char* what;
    std::string name;
    int selected;
    const char* text;
  };
  const Case cases[] = {
      {"31 bytes", std::string(31, 'a'), -1, ""},
      {"32 bytes", std::string(32, 'a'), -1, "类别最长不能超过31个字符"},
      {"GBK bytes", "一二三四五六七八九十一二三四五六", -1, "类别最长不能超过31个字符"},
      {"empty", "", -1, "-"},
      {"taken, other case", "screen", -1, "已存在"},
      {"rename to itself", "SCREEN", 0, "-"},
      {"rename to another's", "键盘", 0, "已存在"},
      {"new name", "鼠标", 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckDamageTypeName(c.name, list, c.selected), c.text) << c.what;
}

}  // namespace
