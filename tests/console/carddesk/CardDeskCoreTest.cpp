// The card desk below its windows: the desk with the scripted T10 reader, the
// swipe-login model, the IC-card transfer with a purse card that fails on
// demand, the photo names, and the swiped-in users against the simulator.

#include "console/carddesk/CardDeskAccounts.h"
#include "console/carddesk/CardUserDepModel.h"
#include "console/carddesk/CardUserLoginModel.h"
#include "console/carddesk/CardUserManager.h"
#include "console/carddesk/ICTransferModel.h"
#include "console/core/CardDeskRules.h"
#include "platform/Trf32/Trf32.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/users/UsersCoreSupport.h"
#include "tests/support/ScriptedReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

USERACCOUNT Account(int id, const std::string& logon, const std::string& cardNo, const std::string& name) {
  USERACCOUNT u{};
  u.id = id;
  CopyToGbkField(u.password, "b4a28a21c0b1a4e7");
  u.identity = 256;
  CopyToGbkField(u.logonName, logon);
  CopyToGbkField(u.cardNo, cardNo);
  CopyToGbkField(u.trueName, name);
  CopyToGbkField(u.cardKind, "学生证");
  return u;
}

// Accounts a test lists, and bookings whose results it chooses in turn.
class ScriptedAccounts : public ICardDeskAccounts {
 public:
  DWORD ByCardNo(const std::string& cardNo, USERACCOUNT* out) override { return Find(byCard, cardNo, out); }
  DWORD ByLogonName(const std::string& logon, USERACCOUNT* out) override { return Find(byLogon, logon, out); }
  DWORD Book(const USERACCOUNT& user, std::int32_t flags, std::int32_t amount) override {
    bookings.push_back({flags, amount});
    const DWORD status = bookResults.empty() ? 0 : bookResults.front();
    if (!bookResults.empty())
      bookResults.erase(bookResults.begin());
    return status;
  }
  DWORD Modify(const USERACCOUNT& user) override {
    modified.push_back(user);
    return modifyResult;
  }
  void Add(const USERACCOUNT& u) {
    byCard[GbkFieldToUtf8(u.cardNo)] = u;
    byLogon[GbkFieldToUtf8(u.logonName)] = u;
  }

  std::map<std::string, USERACCOUNT> byCard, byLogon;
  std::vector<std::pair<std::int32_t, std::int32_t>> bookings;
  std::vector<DWORD> bookResults;
  std::vector<USERACCOUNT> modified;
  DWORD modifyResult = 0;
  int lookups = 0;

 private:
  DWORD Find(const std::map<std::string, USERACCOUNT>& m, const std::string& key, USERACCOUNT* out) {
    ++lookups;
    auto it = m.find(key);
    if (it == m.end())
      return 0x100000E;
    *out = it->second;
    return 1;
  }
};

class HostScope {
 public:
  HostScope() { SetFrameHost(&host); }
  ~HostScope() { SetFrameHost(nullptr); }
  CoreHost host;
};

// ---- the desk with the scripted reader ----

class CardDeskReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_reader.Start();
    SetProgramDirectory(m_dir.path());
  }
  void TearDown() override {
    m_reader.Stop();
    SetProgramDirectory("");
  }
  void Script(const std::string& text) { ASSERT_TRUE(m_reader.Script(m_dir.file("cards.txt"), text)); }
  TempDir m_dir;
  // After the folder, so that it goes first and the working directory is back before the folder goes.
  ScriptedReader m_reader;
};

const char kIdThenIc[] =
    "id zhang\n  name 张三\n  sex 男\n  birth 19900101\n  address 北京市海淀区学院路1号\n"
    "  number 110108199001011234\n  department 北京市公安局海淀分局\nend\n"
    "ic blue 2AF\n"
    "at 0 put zhang\nat 1000 take zhang\nat 1000 put blue\nat 2000 take blue\n";

TEST_F(CardDeskReaderTest, AnIcCardReadAfterAnIdCardCarriesNoIdData) {
  Script(kIdThenIc);
  ScriptedAccounts accounts;  // nobody has an account: both open the swipe login
  CCardUserDepModel desk(DESK_SWIPE | DESK_READER, &accounts, 0);
  std::vector<CARDUSER> opened;
  desk.SetSwipeLoginOpener([&](CARDUSER& c) { opened.push_back(c); });
  CICCard reader;
  ASSERT_EQ(reader.Initialize(nullptr, 1), 1);
  std::string number;
  ASSERT_TRUE(desk.Poll(reader, &number));
  EXPECT_EQ(number, "110108199001011234");
  EXPECT_FALSE(desk.Poll(reader, &number)) << "the same card lying on the reader is taken once";
  Trf32SimSetTime(1500);
  ASSERT_TRUE(desk.Poll(reader, &number));
  EXPECT_EQ(number, "000002AF");
  ASSERT_EQ(opened.size(), 2u);

  const CARDUSER& id = opened[0];
  EXPECT_EQ(GbkFieldToUtf8(id.trueName), "张三");
  EXPECT_EQ(GbkFieldToUtf8(id.groupName), "北京市公安局海淀分局");
  EXPECT_EQ(GbkFieldToUtf8(id.address), "北京市海淀区学院路1号");
  EXPECT_EQ(id.birthday, 19900101);
  EXPECT_EQ(id.sex, 1);

  const CARDUSER& ic = opened[1];
  EXPECT_EQ(GbkFieldToUtf8(ic.cardNo), "000002AF");
  EXPECT_EQ(ic.trueName[0], '\0');
  EXPECT_EQ(ic.address[0], '\0');
  EXPECT_EQ(ic.groupName[0], '\0');
  EXPECT_EQ(ic.className[0], '\0');
  EXPECT_EQ(ic.birthday, 0) << "no birth date from a number without one";
  EXPECT_EQ(ic.sex, 0);
  EXPECT_EQ(ic.userId, 0);
  // Typed after the ID card: nothing of the card either.
  desk.Confirm("ABC");
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2].trueName[0], '\0');
  EXPECT_EQ(opened[2].address[0], '\0');
}

TEST_F(CardDeskReaderTest, ASwipeLoginLeavesTheDeskReading) {
  Script(kIdThenIc);
  HostScope scope;
  ScriptedAccounts accounts;
  CCardUserDepModel desk(DESK_SWIPE | DESK_READER, &accounts, 0);
  std::vector<std::string> shown;
  desk.SetSwipeLoginOpener([&](CARDUSER& c) {
    // The swipe-login dialog's work, with a second object of the card
    // library opened and closed as another dialog would.
    CICCard other;
    other.Initialize(nullptr, 1);
    CCardUserLoginModel login(c, 0);
    CardLoginFields f = login.Initial();
    f.cardKind = f.cardKind.empty() ? "IC卡" : f.cardKind;
    f.idNumber = f.idNumber.empty() ? f.cardNo : f.idNumber;
    f.logonName = f.logonName.empty() ? f.cardNo : f.logonName;
    f.trueName = f.trueName.empty() ? "访客" : f.trueName;
    f.year = 2000, f.month = 1, f.day = 1;
    CardLoginServices s;
    s.swipe = [](CARDUSER& card) -> DWORD {
      card.result = 0;
      return 0;
    };
    shown.push_back(login.Commit(f, s).message);
    other.Exit();
  });
  CICCard reader;
  ASSERT_EQ(reader.Initialize(nullptr, 1), 1);
  ASSERT_TRUE(desk.Poll(reader, nullptr));
  Trf32SimSetTime(1500);
  ASSERT_TRUE(desk.Poll(reader, nullptr)) << "the desk still reads after a swipe login";
  EXPECT_EQ(shown, (std::vector<std::string>{"开通上机成功", "开通上机成功"}));
}

// ---- the desk's modes and look-ups ----

TEST(CardDeskModel, ModesLookUpAndKeepTheText) {
  ScriptedAccounts accounts;
  accounts.Add(Account(7, "s001", "8000007", "李四"));
  struct Case {
    int mode, keep;
    const char* typed;
    const char* kept;
    const char* caption;
    int actions;
  };
  const Case cases[] = {
      {2, 1, "s001", "s001", "", 1},           // keyboard, the name stays
      {2, 0, "s001", "", "", 1},               // keyboard, emptied
      {3, 1, "8000007", "", "", 1},            // a reader: always emptied
      {5, 0, "8000007", "", "其它消费", 1},    // other consumption
      {9, 0, "nobody", "", "", 0},             // not found: nothing happens
      {32, 1, "s001", "s001", "密码修改", 1},  // password change by logon name
      {65, 0, "8000007", "", "刷卡上机", 0},   // swipe login opens the dialog instead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CCardUserDepModel desk(c.mode, &accounts, c.keep);
    int actions = 0, logins = 0;
    desk.SetUserAction([&](int mode, USERACCOUNT& u) {
      EXPECT_EQ(mode, c.mode);
      EXPECT_EQ(u.id, 7);
      ++actions;
    });
    desk.SetSwipeLoginOpener([&](CARDUSER& card) {
      EXPECT_EQ(card.userId, 7);
      EXPECT_EQ(card.reserved196[0], '\0') << "no password digest in a swipe record";
      EXPECT_EQ(GbkFieldToUtf8(card.trueName), "李四");
      ++logins;
    });
    EXPECT_EQ(desk.Confirm(c.typed), c.kept);
    EXPECT_EQ(desk.Caption(), c.caption);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(logins, c.mode == 65 ? 1 : 0);
  }
  CCardUserDepModel desk(2, &accounts, 1);
  const int before = accounts.lookups;
  EXPECT_EQ(desk.Confirm(""), "");
  EXPECT_EQ(accounts.lookups, before) << "an empty text looks nobody up";
}

TEST(CardDeskModel, IdNumberGivesBirthdayAndSexOnlyWhereItHasThem) {
  struct Case {
    const char* number;
    int birthday, sex;
  };
  const Case cases[] = {{"110108199001011234", 19900101, 1}, {"110108199001011224", 19900101, 2},
                        {"11010819900101", 19900101, 0},     {"1101081990", 0, 0},
                        {"11010819900A011234", 0, 1},        {"", 0, 0}};
  for (const Case& c : cases) {
    const CARDUSER card = CCardUserDepModel::CardOfIdRead(c.number, nullptr);
    EXPECT_EQ(card.birthday, c.birthday) << c.number;
    EXPECT_EQ(card.sex, c.sex) << c.number;
    EXPECT_EQ(GbkFieldToUtf8(card.cardKind), "二代身份证");
    EXPECT_EQ(GbkFieldToUtf8(card.logonName), c.number);
  }
}

// ---- account opening and swipe login ----

CardLoginFields GoodFields() {
  CardLoginFields f;
  f.cardKind = "二代身份证";
  f.idNumber = "110108199001011234";
  f.logonName = "zhangsan";
  f.cardNo = "110108199001011234";
  f.trueName = "张三";
  f.year = 1990, f.month = 2, f.day = 31;
  f.sex = 1;
  return f;
}

TEST(CardLoginModel, ChecksAndClampsTheFields) {
  CARDUSER card{};
  CopyToGbkField(card.cardNo, "X1");
  card.birthday = 19901399;  // month 13, day 99
  CCardUserLoginModel model(card, 0);
  EXPECT_EQ(model.Initial().month, 12);
  EXPECT_EQ(model.Initial().day, 31);
  EXPECT_EQ(model.Initial().sex, 0) << "no true name and mode 0: the identity is read";

  struct Case {
    const char* name;
    std::function<void(CardLoginFields&)> spoil;
    const char* text;
  };
  const Case cases[] = {
      {"good, 31 February", [](CardLoginFields&) {}, ""},
      {"no kind", [](CardLoginFields& f) { f.cardKind.clear(); }, "请输入或选择证件类型！"},
      {"no ID number", [](CardLoginFields& f) { f.idNumber.clear(); }, "请输入证件号！"},
      {"no logon name", [](CardLoginFields& f) { f.logonName.clear(); }, "请输入用户名！"},
      {"no card number", [](CardLoginFields& f) { f.cardNo.clear(); }, "请输入刷卡号！"},
      {"no name", [](CardLoginFields& f) { f.trueName.clear(); }, "请输入姓名！"},
      {"month 13", [](CardLoginFields& f) { f.month = 13; }, "请输入正确的出生日期！"},
      {"day 0", [](CardLoginFields& f) { f.day = 0; }, "请输入正确的出生日期！"},
      {"year 0", [](CardLoginFields& f) { f.year = 0; }, "请输入正确的出生日期！"},
      {"ID number of 20", [](CardLoginFields& f) { f.idNumber = "11010819900101123456"; }, "证件号不能超过19个字符！"},
      {"photo, name with a separator",
       [](CardLoginFields& f) {
         f.photoFile = "/tmp/a.jpg";
         f.logonName = "../x";
       },
       "用户名含有路径字符，不能作为照片文件名"},
  };
  for (const Case& c : cases) {
    CardLoginFields f = GoodFields();
    c.spoil(f);
    EXPECT_EQ(model.Check(f), c.text) << c.name;
  }
  CCardUserLoginModel relaxed(card, 1);
  CardLoginFields f = GoodFields();
  f.idNumber.clear();
  f.trueName.clear();
  EXPECT_EQ(relaxed.Check(f), "") << "a system mode above 0 skips the identity checks";
}

TEST(CardLoginModel, SwipeResultsAndTheMachine) {
  CARDTERMREG reg{};
  reg.terminalId = 9, reg.terminalType = 1, reg.terminalWord = 150;
  struct Case {
    const char* name;
    const char* machine;
    DWORD status;
    int result;
    const char* message;
    int option;
    const char* shown;
    bool close;
    int machineId;
    int swipes;
  };
  const Case cases[] = {
      {"opened", "", 0, 0, "", 0, "开通上机成功", true, 0, 1},
      {"opened, server's words", "", 0, 0, "请到3号机", 0, "请到3号机", true, 0, 1},
      {"swiped off", "", 0, 2, "", 0, "刷卡下机成功！", true, 0, 1},
      {"other code", "", 0, 5, "", 0, "", true, 0, 1},
      {"refused", "", 0x100000E, 0, "", 0, "开通上机失败，请检查该用户状态", false, 0, 1},
      {"refused with a text", "", 0x1000009, 0, "余额不足", 0, "余额不足", false, 0, 1},
      {"no machine, option 1", "", 0x1000009, 0, "没有空闲机器", 1, "开通用户成功", false, 0, 1},
      {"no reply", "", 0x1000001, 0, "", 0, "开通上机失败，请检查该用户状态", false, 0, 1},
      {"machine chosen", "三号机", 0, 0, "", 0, "开通上机成功", true, 33, 1},
      {"unknown machine", "九号机", 0, 0, "", 0, "该机器不存在", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCardUserLoginModel model(CARDUSER{}, 0);
    CardLoginServices s;
    s.registration = &reg;
    s.swipeOption = c.option;
    s.findMachine = [](const std::string& note) { return note == "三号机" ? 33 : 0; };
    int swipes = 0;
    CARDUSER sent{};
    s.swipe = [&](CARDUSER& card) {
      ++swipes;
      sent = card;
      card.result = c.result;
      CopyToGbkField(card.message, c.message);
      return c.status;
    };
    CardLoginFields f = GoodFields();
    f.machineText = c.machine;
    const auto out = model.Commit(f, s);
    EXPECT_EQ(out.message, c.shown);
    EXPECT_EQ(out.close, c.close);
    EXPECT_EQ(swipes, c.swipes);
    if (swipes) {
      EXPECT_EQ(sent.machineId, c.machineId);
      EXPECT_EQ((std::vector<int>{sent.terminalId, sent.terminalType, sent.terminalWord}),
                (std::vector<int>{9, 1, 150}));
      EXPECT_EQ(sent.birthday, 19900231);
      EXPECT_EQ(GbkFieldToUtf8(sent.logonName), "zhangsan");
    }
  }
}

TEST(CardLoginModel, AccountModeModifiesAndStoresThePhoto) {
  TempDir dir;
  const std::string photo = dir.file("me.jpg");
  WriteFileBytes(photo, "JPEGDATA");
  ScriptedAccounts accounts;
  USERACCOUNT u = Account(5, "zhangsan", "8000005", "张三");
  CopyToGbkField(u.note, "旧机关");
  u.birthday = 19900101;
  CCardUserLoginModel model(u, 0);
  EXPECT_EQ(model.Initial().authority, "旧机关");
  CardLoginFields f = GoodFields();
  f.authority = "北京市公安局";
  f.photoFile = photo;
  CardLoginServices s;
  s.modify = [&](const USERACCOUNT& a) { return accounts.Modify(a); };
  s.picFolder = dir.file("Pic");
  accounts.modifyResult = 0x1000009;
  auto out = model.Commit(f, s);
  EXPECT_EQ(out.message, "修改用户失败");
  EXPECT_FALSE(out.close);
  EXPECT_FALSE(std::filesystem::exists(dir.file("Pic")));
  accounts.modifyResult = 0;
  out = model.Commit(f, s);
  EXPECT_EQ(out.message, "");
  EXPECT_TRUE(out.close);
  ASSERT_EQ(accounts.modified.size(), 2u);
  EXPECT_EQ(accounts.modified[1].id, 5);
  EXPECT_EQ(GbkFieldToUtf8(accounts.modified[1].note), "北京市公安局");
  EXPECT_EQ(ReadFileBytes(dir.file("Pic/zhangsan.JPG")), "JPEGDATA");
  EXPECT_EQ(FindPhotoFor(dir.file("Pic"), "zhangsan"), dir.file("Pic/zhangsan.JPG"));
}

TEST(PhotoNames, HostileNamesAreRefused) {
  TempDir dir;
  const std::string folder = dir.file("Pic");
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"zhangsan", true},  {"张三", true},
      {"s2301.001", true}, {"", false},
      {"..", false},       {"../etc", false},
      {"a/b", false},      {"a\\b", false},
      {"/abs", false},     {std::string("a\0b", 3), false},
      {"C:x", false},      {"\xF0\x9F\x98\x80", false},  // not in code page 936
  };
  for (const Case& c : cases) {
    std::string problem;
    const std::string path = PhotoPathFor(folder, c.name, &problem);
    EXPECT_EQ(!path.empty(), c.ok) << c.name;
    EXPECT_EQ(problem.empty(), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(path, folder + "/" + c.name + ".JPG");
    }
  }
  // One rule for every caller: an older ".JPEG" is found again.
  std::filesystem::create_directories(folder);
  WriteFileBytes(folder + "/old.JPEG", "x");
  EXPECT_EQ(FindPhotoFor(folder, "old"), folder + "/old.JPEG");
  EXPECT_EQ(FindPhotoFor(folder, "nobody"), "");
}

// ---- the IC-card transfer ----

// A card reader with a purse: the card lying on it, and writes that fail on demand.
class PurseCard : public CICCard {
 public:
  int ReadInfoFromCard(ICCARDINFO* info) override {
    if (cardNo.empty())
      return 0;
    *info = ICCARDINFO{};
    info->nMoney = money;
    std::snprintf(info->CardNo, sizeof info->CardNo, "%s", cardNo.c_str());
    return 1;
  }
  int WriteUsedMoneyToCard(const char* no, std::int32_t amount) override {
    writes.push_back({no, amount});
    if (failWrite)
      return 0;
    money -= amount;
    return 1;
  }
  std::string cardNo;
  std::int32_t money = 0;
  bool failWrite = false;
  std::vector<std::pair<std::string, std::int32_t>> writes;
};

TEST(ICTransfer, AmountsAreChecked) {
  ScriptedAccounts accounts;
  accounts.Add(Account(3, "s003", "A1", "王五"));
  PurseCard card;
  CICTransferModel model(&accounts, 10000, 100);
  EXPECT_EQ(model.Transfer(card, "1").message, "请先刷卡");
  EXPECT_FALSE(model.Poll(card)) << "no card: the view stays as it is";
  card.cardNo = "a1";
  card.money = 20000;
  accounts.byCard["a1"] = accounts.byCard["A1"];
  ASSERT_TRUE(model.Poll(card));
  EXPECT_EQ(model.View().status, "请输入转帐金额");
  EXPECT_EQ(model.View().amount, "200.00");
  EXPECT_EQ(model.View().trueName, "王五");
  struct Case {
    const char* amount;
    const char* message;
  };
  const Case cases[] = {{"abc", "输入金额不合法"},          {"1.234", "输入金额不合法"},
                        {"0.00", "转帐金额不能为零"},       {"100.01", "转帐金额不能大于100.00元"},
                        {"0.99", "转帐金额不能小于1.00元"}, {"-5", "输入金额不合法"}};
  for (const Case& c : cases)
    EXPECT_EQ(model.Transfer(card, c.amount).message, c.message) << c.amount;
  EXPECT_TRUE(accounts.bookings.empty());
  card.money = 5000;
  CICTransferModel small(&accounts, 10000, 0);
  ASSERT_TRUE(small.Poll(card));
  EXPECT_EQ(small.Transfer(card, "50.01").message, "转帐金额不能大于现额");
  card.money = 20000;
  CICTransferModel full(&accounts, 10000, 0);
  ASSERT_TRUE(full.Poll(card));
  const auto out = full.Transfer(card, "100");
  EXPECT_TRUE(out.done) << "an amount equal to MAXMONEY is taken";
  EXPECT_EQ(full.View().status, "转帐成功，请移走IC卡");
  EXPECT_EQ(accounts.bookings, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0x1004, 10000}}));
  EXPECT_FALSE(full.Poll(card)) << "the same card is not taken again";
}

TEST(ICTransfer, AFailedCardWriteIsReversedAndAFailedReversalReported) {
  ScriptedAccounts accounts;
  accounts.Add(Account(3, "s003", "A1", "王五"));
  PurseCard card;
  card.cardNo = "A1";
  card.money = 5000;
  card.failWrite = true;

  CICTransferModel model(&accounts, 10000, 0);
  ASSERT_TRUE(model.Poll(card));
  auto out = model.Transfer(card, "12.50");
  EXPECT_FALSE(out.done);
  EXPECT_EQ(out.message, "转帐失败：写卡失败，已从帐户冲回12.50元");
  EXPECT_EQ(accounts.bookings, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0x1004, 1250}, {0x1002, -1250}}));
  EXPECT_EQ(card.money, 5000);

  accounts.bookings.clear();
  accounts.bookResults = {0, 0x1000001};
  ASSERT_TRUE(model.Poll(card)) << "after a failure the card is read again";
  out = model.Transfer(card, "12.50");
  EXPECT_FALSE(out.done);
  EXPECT_NE(out.message.find("冲回帐户失败"), std::string::npos) << out.message;
  EXPECT_NE(out.message.find("12.50元"), std::string::npos) << out.message;
  EXPECT_NE(out.message.find("s003"), std::string::npos) << out.message;
  EXPECT_EQ(accounts.bookings.size(), 2u);

  accounts.bookings.clear();
  accounts.bookResults = {0x1000009};
  ASSERT_TRUE(model.Poll(card));
  out = model.Transfer(card, "1");
  EXPECT_EQ(out.message, "转帐失败");
  EXPECT_EQ(card.writes.size(), 2u) << "a refused booking writes nothing to the card";
}

// ---- the swiped-in users against the simulator ----

class CardUserSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    m_manager.SetExchange(m_sim.Exchange());
    SetFrameHost(&m_host);
  }
  void TearDown() override { SetFrameHost(nullptr); }

  SimConsole m_sim;
  CoreHost m_host;
  CCardUserManager m_manager{nullptr};
};

class ScriptedScreen : public ICardUserScreen {
 public:
  std::vector<DWORD> SelectedRows() override { return selected; }
  void Message(const std::string& text) override { messages.push_back(text); }
  bool AskOkCancel(const std::string&) override { return true; }
  bool Confirm(const std::vector<std::string>& names, const std::string&) override {
    confirmed = names;
    return true;
  }
  void ShowWait(const std::string&) override {}
  void HideWait() override {}
  void Refill() override { ++refills; }
  bool ChooseRoom(int* roomId) override {
    *roomId = room;
    return true;
  }
  void RunExtension(const std::string&, const std::function<bool(int)>& ok) override {
    for (int m : minutes) {
      if (ok(m))
        break;
    }
  }
  bool AskLogonName(std::string* name) override {
    *name = findName;
    return true;
  }
  void SelectRow(DWORD itemData) override { found.push_back(itemData); }

  std::vector<DWORD> selected, found;
  std::vector<std::string> messages, confirmed;
  std::vector<int> minutes;
  int room = 0, refills = 0;
  std::string findName;
};

TEST_F(CardUserSimTest, ListsFiltersAndCountsTheLoggedOn) {
  ASSERT_EQ(m_manager.Load(), 0u);
  ASSERT_EQ(m_manager.Users().size(), 5u);
  CardUserFill fill = m_manager.Rows();
  EXPECT_EQ(fill.status, "刷卡总人数:5 已登录机器人数:3 未登录机器人数:2");
  int unlimited = 0;
  for (const CardUserRow& r : fill.rows) {
    ASSERT_EQ(r.cells.size(), 11u);
    unlimited += r.cells[5] == "无限制";
    EXPECT_EQ(r.cells[9].empty(), !r.loggedOn) << "a user not at a machine has empty logon columns";
  }
  EXPECT_EQ(unlimited, 1) << "more than a day left";
  m_manager.SetRoomNameLookup([](int id, std::string* name) {
    *name = id == 2 ? "电子阅览室二" : "";
    return TRUE;
  });
  m_manager.SetRoomFilter(2);
  fill = m_manager.Rows();
  EXPECT_EQ(fill.status, "查看机房:电子阅览室二 刷卡总人数:2 已登录机器人数:1 未登录机器人数:1");
  m_host.grantAll = false;  // rooms nobody may see are not listed
  EXPECT_TRUE(m_manager.Rows().rows.empty());
  // A malformed reply keeps what was loaded.
  m_sim.spoil = [](DWORD, UserReply& r) { r.data.pop_back(); };
  EXPECT_EQ(m_manager.Load(), 0x1000002u);
  EXPECT_EQ(m_manager.Users().size(), 5u);
}

TEST_F(CardUserSimTest, ForcedOffNeedsItsRight) {
  ASSERT_EQ(m_manager.Load(), 0u);
  ScriptedScreen ui;
  ui.selected = {0};
  m_host.grantAll = false;
  for (UINT command : {35501u, 35503u, 35504u, 35506u, 35507u}) {
    ui.messages.clear();
    EXPECT_FALSE(m_manager.OnCommand(command, ui)) << command;
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"当前管理员不能进行本操作！"})) << command;
  }
  EXPECT_EQ(m_sim.Count(REQ_CARDUSER_OFF) + m_sim.Count(REQ_CARDUSER_ALL_OFF) + m_sim.Count(REQ_SESSION_EXTEND), 0);
  m_host.granted = {{262, 3}};
  EXPECT_TRUE(m_manager.OnCommand(35506, ui));
  EXPECT_EQ(ui.confirmed.size(), 1u);
  EXPECT_EQ(m_sim.Count(REQ_CARDUSER_OFF), 1);
  EXPECT_EQ(m_manager.Users().size(), 4u);
  // Another console took the next one off meanwhile.
  const std::string cardNo = GbkFieldToUtf8(m_manager.Users()[0].cardNo);
  CCardUserManager other(nullptr);
  other.SetExchange(m_sim.Exchange());
  ASSERT_EQ(other.Load(), 0u);
  std::string text;
  ASSERT_EQ(other.ForceOff(cardNo, &text), 0u);
  EXPECT_NE(m_manager.ForceOff(cardNo, &text), 0u);
  EXPECT_EQ(text, "数据库里无数据!");
  ASSERT_EQ(m_manager.Load(), 0u);
  EXPECT_EQ(m_manager.ForceOff(cardNo, &text), 0x1000002u);
  EXPECT_EQ(text, "未找到该用户");
}

TEST_F(CardUserSimTest, FindExtendAndTakeEverybodyOff) {
  ASSERT_EQ(m_manager.Load(), 0u);
  ScriptedScreen ui;
  const CARDUSER& third = m_manager.Users()[2];
  ui.findName = GbkToUpperAscii(GbkFieldToUtf8(third.logonName));
  EXPECT_TRUE(m_manager.OnCommand(35502, ui)) << "the find compares the logon name";
  EXPECT_EQ(ui.found, (std::vector<DWORD>{2}));

  ui.selected = {2};
  ui.minutes = {0, 45};
  const int before = third.timeLeftSession;
  EXPECT_TRUE(m_manager.OnCommand(35507, ui));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"请输入续期时间"}));
  EXPECT_EQ(m_sim.Count(REQ_SESSION_EXTEND), 1);
  EXPECT_EQ(m_manager.Users()[2].timeLeftSession, before + 45);
  std::string text;
  EXPECT_NE(m_manager.Extend("nobody", 10, &text), 0u);
  EXPECT_EQ(text, "该用户没有刷卡上机") << "the server's own words";
  ui.selected = {};
  ui.messages.clear();
  m_manager.OnCommand(35507, ui);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"续时失败，请重新尝试。"}));

  EXPECT_TRUE(m_manager.OnCommand(35501, ui));
  EXPECT_TRUE(m_manager.Users().empty());
  ASSERT_EQ(m_manager.Load(), 0u);
  EXPECT_TRUE(m_manager.Users().empty());
}

TEST_F(CardUserSimTest, RegistersTheConsoleByItsName) {
  EXPECT_FALSE(m_manager.RegisterConsole("NOT-A-TERMINAL"));
  EXPECT_FALSE(m_manager.IsRegistered());
  ASSERT_TRUE(m_manager.RegisterConsole("ENTRANCE-A"));
  EXPECT_EQ(m_manager.Registration().terminalId, 1);
  EXPECT_EQ(m_manager.Registration().terminalType, 1);
  EXPECT_GE(m_manager.Registration().serverTime.wYear, 2024);
  m_manager.ClearAll();
  EXPECT_FALSE(m_manager.IsRegistered());
}

}  // namespace
