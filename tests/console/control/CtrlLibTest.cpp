// CCtrlLibManager: its requests against the simulator, the replies it must
// not take (a duplicate id, an empty or broken collection), the restriction
// texts and combos, the list rows, the candidates of the add-members editor
// and the editors' write-back rules.
#include "console/control/CtrlLibManager.h"

#include "tests/console/control/ControlFakes.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CKelStruct<KELCTRLCLASS> Library(LONG id, int type, int control, const char* name, int level = 1) {
  CKelStruct<KELCTRLCLASS> lib;
  lib[ctrlf::kLibId].SetValue(id);
  lib[ctrlf::kLibType].SetValue(type);
  lib[ctrlf::kLibLevel].SetValue(level);
  lib[ctrlf::kLibName].SetTextUtf8(name);
  lib[ctrlf::kLibControl].SetValue(control);
  lib[ctrlf::kLibAge].SetValue(99);
  return lib;
}

CKelStruct<KELPROGRAM> Program(LONG id, LONG category, int kind, const char* product) {
  CKelStruct<KELPROGRAM> p;
  p[ctrlf::kProgId].SetValue(id);
  p[ctrlf::kProgCategory].SetValue(category);
  p[ctrlf::kProgKind].SetValue(kind);
  p[ctrlf::kProgName].SetTextUtf8("NAME");
  p[ctrlf::kProgExe].SetTextUtf8("a.exe");
  p[ctrlf::kProgVersion].SetTextUtf8("1.0");
  p[ctrlf::kProgProduct].SetTextUtf8(product);
  return p;
}

class CtrlLibSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    ASSERT_TRUE(m_logon.LogOn(m_sim.port(), "admin"));
  }
  SimServerProcess m_sim{{"--demo"}};
  SimLogon m_logon;
  CCtrlLibManager m_mgr{&m_logon.Sock()};
};

TEST_F(CtrlLibSimTest, LoadAfterLogonFillsEveryCache) {
  EXPECT_TRUE(m_mgr.LoadUrlLibraries());
  EXPECT_TRUE(m_mgr.LoadUrls(0));
  EXPECT_TRUE(m_mgr.LoadSoftwareLibraries());
  EXPECT_TRUE(m_mgr.LoadSoftware());
  EXPECT_TRUE(m_mgr.LoadPrograms());
  EXPECT_TRUE(m_mgr.LoadLibraryMembers());
  EXPECT_EQ(m_mgr.Libraries().size(), 5u);
  EXPECT_EQ(m_mgr.Urls().size(), 6u);
  EXPECT_EQ(m_mgr.Members().size(), 6u);
  EXPECT_EQ(m_mgr.Software().size(), 9u);
  // The system program and the auxiliary one never reach the lists.
  EXPECT_EQ(m_mgr.Programs().size(), 7u);
  EXPECT_EQ(m_mgr.FindProgram(8), nullptr);
  EXPECT_EQ(m_mgr.FindProgram(9), nullptr);
  ASSERT_NE(m_mgr.FindProgram(1), nullptr);
  EXPECT_GT((*m_mgr.FindProgram(1))[ctrlf::kProgIcon].Length(), 22u);
  EXPECT_EQ(m_mgr.LibraryRows(kLibraryUrl, 0).size(), 3u);
  EXPECT_EQ(m_mgr.LibraryRows(kLibraryUrl, kControlDeny).size(), 2u);
  EXPECT_EQ(m_mgr.UrlRows(1).size(), 3u);
  EXPECT_EQ(m_mgr.UrlRows(1)[0].cells[1], "www.edu.cn");
}

TEST_F(CtrlLibSimTest, CreateChangeAndDeleteThroughTheServer) {
  ASSERT_TRUE(m_mgr.LoadUrlLibraries());
  std::string message;
  auto lib = Library(0, kLibraryUrl, kControlDeny, "新闻网站", 2);
  lib[ctrlf::kLibId].ClearValue();  // new
  ASSERT_EQ(m_mgr.SetLibrary(lib, &message), 0) << message;
  const LONG id = lib[ctrlf::kLibId].Value();
  EXPECT_GT(id, 5);
  ASSERT_NE(m_mgr.FindLibrary(id, kLibraryUrl), nullptr);

  // A URL of the new library; the logged-on administrator is stamped by the server.
  CKelStruct<KELCTRLURL> url;
  std::string why;
  ASSERT_TRUE(ApplyUrlInput(url, {"news.example.cn", "8080", "备注"}, "admin", id, &why));
  ASSERT_EQ(m_mgr.SetUrl(url, &message), 0) << message;
  EXPECT_EQ(m_mgr.UrlRows(id).size(), 1u);

  const struct {
    const char* name;
    std::function<int()> run;
    int status;
  } cases[] = {
      {"level out of range",
       [&] {
         auto bad = Library(id, kLibraryUrl, kControlDeny, "x", 9);
         return m_mgr.SetLibrary(bad, &message);
       },
       0x1000002},
      {"delete with the other type", [&] { return m_mgr.DeleteLibrary(id, kLibrarySoftware, &message); }, 0x100000C},
      {"delete", [&] { return m_mgr.DeleteLibrary(id, kLibraryUrl, &message); }, 0},
      {"delete again", [&] { return m_mgr.DeleteLibrary(id, kLibraryUrl, &message); }, 0x100000C},
  };
  for (const auto& c : cases) {
    message.clear();
    EXPECT_EQ(c.run(), c.status) << c.name;
    if (c.status != 0) {
      EXPECT_FALSE(message.empty()) << c.name;  // the server's error record
    }
  }
  EXPECT_EQ(m_mgr.FindLibrary(id), nullptr);
  // The library's URLs went with it on the server; the next open of its list drops them.
  ASSERT_TRUE(m_mgr.LoadUrls(0));
  EXPECT_TRUE(m_mgr.UrlRows(id).empty());
}

TEST(CtrlLibRowsTest, InstalledSoftwareRows) {
  CKelSCache<KELPCSWINFO> pc;
  auto& shown = pc[0];
  shown[ctrlf::kProgId].SetValue(3);
  shown[ctrlf::kProgCategory].SetValue(0x40000);
  shown[ctrlf::kProgKind].SetValue(1);
  shown[16].SetTextUtf8("压缩工具");
  shown[17].SetTextUtf8("C:\\7-Zip");
  shown[18].SetValue(20241003);
  shown[19].SetValue(12);
  auto& system = pc[1];
  system[ctrlf::kProgCategory].SetValue(0x10000);
  system[ctrlf::kProgKind].SetValue(1);
  const auto rows = CCtrlLibManager::MachineSoftwareRows(pc);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"1", "压缩工具", "C:\\7-Zip", "20241003", "12"}));

  CKelSCache<KELROOMSWINFO> room;
  auto& r = room[0];
  r[ctrlf::kProgKind].SetValue(1);
  r[ctrlf::kProgProduct].SetTextUtf8("文字处理");
  r[16].SetValue(20);
  r[17].SetValue(7);
  EXPECT_EQ(CCtrlLibManager::RoomSoftwareRows(room)[0].cells, (std::vector<std::string>{"1", "文字处理", "20", "7"}));
}

TEST_F(CtrlLibSimTest, MachineAndRoomSoftware) {
  CKelSCache<KELPCSWINFO> pc;
  CKelSCache<KELROOMSWINFO> room;
  std::string message;
  ASSERT_EQ(m_mgr.GetMachinePrograms(1, &pc, &message), 0) << message;
  ASSERT_EQ(m_mgr.GetRoomPrograms(1, &room, &message), 0) << message;
  EXPECT_FALSE(pc.empty());
  EXPECT_FALSE(room.empty());
  EXPECT_GT(room.begin()->second[16].Value(), 0);  // machines that have it
}

TEST_F(CtrlLibSimTest, TemporaryMonitorModes) {
  std::int32_t block[13] = {2, 1, 0x400 | 2, 1, 1729000000};
  EXPECT_EQ(m_mgr.SendTempInternetMode(reinterpret_cast<const BYTE*>(block)), 0);
  block[0] = 1;
  block[1] = 3;
  EXPECT_EQ(m_mgr.SendTempSoftwareMode(reinterpret_cast<const BYTE*>(block)), 0);
  block[1] = 999;
  EXPECT_EQ(m_mgr.SendTempSoftwareMode(reinterpret_cast<const BYTE*>(block)), 0x100000C);
}

TEST(CtrlLibWireTest, AnUnsetIdPacksOnlyItsFlagWord) {
  CKelStruct<KELCTRLCLASS> lib;
  lib[ctrlf::kLibType].SetValue(1);
  std::vector<BYTE> packed;
  lib.PackNew(packed);
  // "KelS", then the id's flag word without a value, then the type with its value.
  const BYTE head[] = {'K', 'e', 'l', 'S', 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x50, 0x01, 0x00, 0x00, 0x00};
  ASSERT_GE(packed.size(), sizeof head);
  EXPECT_EQ(std::memcmp(packed.data(), head, sizeof head), 0);
  EXPECT_EQ(packed.size(), 4u + 10 * 4 + 4);
}

TEST(CtrlLibWireTest, RepliesTheCacheMustNotTake) {
  ScriptedChannel channel;
  CCtrlLibManager mgr(nullptr);
  mgr.Channel().SetSender(channel.Sender());
  auto first = Library(3, kLibraryUrl, kControlAllow, "先来的");
  auto second = Library(3, kLibraryUrl, kControlDeny, "后来的");
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&first, &second})});
  std::string message;
  ASSERT_EQ(mgr.GetLibraries(kLibraryUrl, &message), 0);
  ASSERT_NE(mgr.FindLibrary(3), nullptr);
  EXPECT_EQ(ServerText((*mgr.FindLibrary(3))[ctrlf::kLibName]), "先来的");

  // A broken collection and no reply leave the cache as it was.
  std::vector<BYTE> broken = Collection<KELCTRLCLASS>({&first});
  broken.resize(broken.size() - 3);
  channel.replies.push_back({true, 0, broken});
  EXPECT_EQ(mgr.GetLibraries(kLibraryUrl, &message), KELREQ_FAILED);
  EXPECT_EQ(message, kImportErrorText);
  EXPECT_EQ(mgr.GetLibraries(kLibraryUrl, &message), KELREQ_FAILED);
  EXPECT_EQ(message, "获取监控库超时");
  EXPECT_EQ(mgr.Libraries().size(), 1u);
  // A well-formed empty one says the server has none of that type any more.
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({})});
  EXPECT_EQ(mgr.GetLibraries(kLibrarySoftware, &message), 0);
  EXPECT_EQ(mgr.Libraries().size(), 1u);
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({})});
  EXPECT_EQ(mgr.GetLibraries(kLibraryUrl, &message), 0);
  EXPECT_TRUE(mgr.Libraries().empty());
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&first})});
  ASSERT_EQ(mgr.GetLibraries(kLibraryUrl, &message), 0);

  // A URL and a software library may share an id: each is its own record.
  auto software = Library(3, kLibrarySoftware, kControlDeny, "软件库");
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&software})});
  ASSERT_EQ(mgr.GetLibraries(kLibrarySoftware, &message), 0);
  EXPECT_EQ(mgr.Libraries().size(), 2u);
  channel.replies.push_back({true, 0, {}});
  ASSERT_EQ(mgr.DeleteLibrary(3, kLibrarySoftware, &message), 0);
  CKelStruct<KELCTRLCLASS> sentArg;
  ASSERT_TRUE(sentArg.Unpack(channel.sent.back().second.data(), static_cast<DWORD>(channel.sent.back().second.size())));
  EXPECT_EQ(sentArg[ctrlf::kLibType].Value(), kLibrarySoftware);
  EXPECT_NE(mgr.FindLibrary(3, kLibraryUrl), nullptr);
}

TEST(CtrlLibTextTest, LimitTexts) {
  ScriptedChannel channel;
  CCtrlLibManager mgr(nullptr);
  mgr.Channel().SetSender(channel.Sender());
  auto lib = Library(7, kLibraryUrl, kControlDeny, "游戏网站");
  // An id the restriction code cannot hold (kind x 1000000000 + id) is in no combo.
  auto huge = Library(1500000000, kLibraryUrl, kControlAllow, "大编号");
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&lib, &huge})});
  std::string message;
  ASSERT_EQ(mgr.GetLibraries(kLibraryUrl, &message), 0);
  const ComboFill limits = mgr.FillLibraryLimitCombo(1000000007, kLibraryUrl);
  ASSERT_EQ(limits.entries.size(), 2u);
  EXPECT_EQ(limits.entries[1], (std::pair<std::string, LONG>{"只禁止【游戏网站】", 1000000007}));
  EXPECT_EQ(limits.selected, 1);
  EXPECT_EQ(mgr.FillLibraryLevelLimitCombo(0, kLibraryUrl).entries.size(), 2u);
  const struct {
    DWORD mode;
    LONG value;
    const char* text;
  } cases[] = {
      {0x400 | 1, 7, "只禁止【游戏网站】"},
      {0x400 | 2, 7, "只允许【游戏网站】"},
      {0x400 | 3, 7, "只禁止【游戏网站】"},  // both bits read as deny
      {0x400 | 1, 99, "无限制"},             // unknown library
      {0x400, 7, "无限制"},                  // neither bit
      {0x100 | 2, 3, "允许【3级】及以下的库"},
      {0x200 | 1, 7, "禁止【游戏网站】及该库级别以下的库"},
      {0x200 | 2, 8, "无限制"},
      {1, 7, "无限制"},  // no kind of restriction
  };
  for (const auto& c : cases)
    EXPECT_EQ(mgr.GetLimitText(c.mode, c.value), c.text) << std::hex << c.mode << " " << c.value;

  // A software library of the same id: each monitoring kind names its own.
  auto software = Library(7, kLibrarySoftware, kControlDeny, "游戏软件");
  channel.replies.push_back({true, 0, Collection<KELCTRLCLASS>({&software})});
  ASSERT_EQ(mgr.GetLibraries(kLibrarySoftware, &message), 0);
  EXPECT_EQ(mgr.GetLimitText(0x400 | 1, 7, kLibrarySoftware), "只禁止【游戏软件】");
  EXPECT_EQ(mgr.GetLimitText(0x400 | 1, 7, kLibraryUrl), "只禁止【游戏网站】");
  EXPECT_EQ(mgr.GetLimitText(0x200 | 1, 7, kLibrarySoftware), "禁止【游戏软件】及该库级别以下的库");
}

TEST(CtrlLibTextTest, CombosAndTexts) {
  const ComboFill levels = CCtrlLibManager::FillLevelLimitCombo(2000000003);
  ASSERT_EQ(levels.entries.size(), 11u);
  EXPECT_EQ(levels.entries[0], (std::pair<std::string, LONG>{"不限制", 0}));
  EXPECT_EQ(levels.entries[1], (std::pair<std::string, LONG>{"禁止到1级库", 1000000001}));
  EXPECT_EQ(levels.entries[2], (std::pair<std::string, LONG>{"允许到1级库", 2000000001}));
  EXPECT_EQ(levels.selected, 6);
  EXPECT_EQ(CCtrlLibManager::FillAgeCombo(0).selected, 0);
  EXPECT_EQ(CCtrlLibManager::FillAgeCombo(1899).selected, 5);
  EXPECT_EQ(CCtrlLibManager::FillControlCombo(7).selected, 0);
  EXPECT_EQ(CCtrlLibManager::FillSoftwareCategoryCombo(0x20000 | 0x80000).selected, 2);  // 游戏软件 first
  EXPECT_EQ(CCtrlLibManager::GetAgeText(0), "无限制");
  EXPECT_EQ(CCtrlLibManager::GetControlText(3), "");
  EXPECT_EQ(CCtrlLibManager::GetCategoryText(0x10000 | 0x40000), "系统软件");
  EXPECT_EQ(CCtrlLibManager::GetCategoryText(0), "未分类");
  EXPECT_EQ(CCtrlLibManager::GetMemberTypeColour("软件"), 0xFF0000u);
  EXPECT_EQ(CCtrlLibManager::GetMemberTypeColour("软件类别"), 0x0000FFu);
  EXPECT_EQ(CCtrlLibManager::GetMemberTypeColour("类别"), 0u);
  EXPECT_EQ(CCtrlLibManager::CategoryRows().size(), 4u);  // with an empty cache too
}

TEST(CtrlLibEditorTest, ProgramAndSoftwareEditorsWriteBackTheirOwnFields) {
  auto original = Program(5, 0x40000 | 0x80000, 1, "旧名");
  original[ctrlf::kProgNote].SetTextUtf8("旧备注");

  CKelStruct<KELPROGRAM> program = original;
  ApplyProgramInput(program, {"新显示名", "新备注"});
  EXPECT_EQ(ServerText(program[ctrlf::kProgProduct]), "新显示名");
  EXPECT_EQ(ServerText(program[ctrlf::kProgNote]), "新备注");
  EXPECT_EQ(program[ctrlf::kProgCategory].Value(), 0x40000 | 0x80000);
  EXPECT_EQ(program[ctrlf::kProgKind].Value(), 1);
  EXPECT_EQ(ServerText(program[ctrlf::kProgExe]), "a.exe");
  EXPECT_EQ(ServerText(program[ctrlf::kProgVersion]), "1.0");

  CKelStruct<KELPROGRAM> software = original;
  ApplySoftwareInput(software, {"产品", "所属", "公司", 0x20000, "备注"});
  EXPECT_EQ(software[ctrlf::kProgCategory].Value(), 0x20000);  // in place of the old bits
  EXPECT_EQ(ServerText(software[ctrlf::kProgParent]), "所属");
  EXPECT_EQ(ServerText(software[ctrlf::kProgCompany]), "公司");
  EXPECT_EQ(ServerText(software[ctrlf::kProgExe]), "a.exe");
  EXPECT_EQ(ServerText(software[ctrlf::kProgVersion]), "1.0");
  EXPECT_EQ(software[ctrlf::kProgKind].Value(), 1);

  CKelStruct<KELCTRLURL> url;
  std::string why;
  EXPECT_FALSE(ApplyUrlInput(url, {"a.cn", "100000000", ""}, "admin", 1, &why));
  EXPECT_FALSE(ApplyUrlInput(url, {"a.cn", "-1", ""}, "admin", 1, &why));
  EXPECT_FALSE(ApplyUrlInput(url, {"  ", "80", ""}, "admin", 1, &why));
  EXPECT_FALSE(url[ctrlf::kUrlDomain].IsPresent());  // nothing written on a refusal
  EXPECT_TRUE(ApplyUrlInput(url, {"a.cn", "99999999", ""}, "admin", 4, &why));
  EXPECT_EQ(url[ctrlf::kUrlLibrary].Value(), 4);
  EXPECT_EQ(ServerText(url[ctrlf::kUrlOperator]), "admin");
}

TEST(CtrlLibEditorTest, CandidatesLeaveOutMembersAndSystemSoftware) {
  ScriptedChannel channel;
  CCtrlLibManager mgr(nullptr);
  mgr.Channel().SetSender(channel.Sender());
  auto office = Program(1, 0x20000, 1, "文字处理");
  auto tool = Program(2, 0x40000, 1, "压缩工具");
  auto system = Program(3, 0x10000 | 0x20000, 1, "资源管理器");
  auto helper = Program(4, 0x20000, 2, "帮助程序");
  channel.replies.push_back({true, 0, Collection<KELPROGRAM>({&office, &tool, &system, &helper})});
  CKelStruct<KELCTRLSW> member, category;
  member[ctrlf::kMemId].SetValue(1);
  member[ctrlf::kMemLibrary].SetValue(9);
  member[ctrlf::kMemType].SetValue(kMemberSoftware);
  member[ctrlf::kMemObject].SetValue(2);
  category[ctrlf::kMemId].SetValue(2);
  category[ctrlf::kMemLibrary].SetValue(9);
  category[ctrlf::kMemType].SetValue(kMemberCategory);
  category[ctrlf::kMemObject].SetValue(0x80000);
  channel.replies.push_back({true, 0, Collection<KELCTRLSW>({&member, &category})});
  std::string message;
  ASSERT_EQ(mgr.GetPrograms(&message), 0);
  ASSERT_EQ(mgr.GetMembers(&message), 0);

  const auto software = mgr.Candidates(kMemberSoftware, 9);
  ASSERT_EQ(software.size(), 1u);
  EXPECT_EQ(software[0].data, 1u);
  EXPECT_EQ(software[0].cells[0], "文字处理");
  EXPECT_EQ(mgr.Candidates(kMemberSoftware, 10).size(), 2u);  // another library has no members

  std::vector<DWORD> bits;
  for (const ListRow& r : mgr.Candidates(kMemberCategory, 9))
    bits.push_back(r.data);
  // 系统软件 is offered; the category already in the library is not.
  EXPECT_EQ(bits, (std::vector<DWORD>{0x10000, 0x20000, 0x40000, 0x100000}));

  // The add-to-library sheet: the cached programs among the rows, and its title.
  const auto objects = mgr.FillSelectedProgramList({2, 3, 1});
  ASSERT_EQ(objects.size(), 2u);  // the system program is not cached
  EXPECT_EQ(objects[0], (std::pair<std::string, LONG>{"压缩工具", 2}));
  EXPECT_EQ(mgr.AddToLibraryTitle({1, 2}), "添加软件到指定库");
  EXPECT_EQ(mgr.AddToLibraryTitle({1}), "添加 到指定库");  // no software record for it
}

}  // namespace
