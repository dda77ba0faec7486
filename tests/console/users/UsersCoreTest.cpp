// The user-account, fee and time-kind managers below the UI, against the
// simulator's demo school: the bytes of the requests, what the caches hold
// after each reply (also after a lost, refused or spoiled one), and the
// command loops with a scripted screen.
#include "console/core/PasswordDigest.h"
#include "console/core/RightRules.h"
#include "console/users/FeeManager.h"
#include "console/users/KindManager.h"
#include "console/users/PhotoFile.h"
#include "console/users/RookUser.h"
#include "console/users/TeachGroupModel.h"
#include "console/users/UsersText.h"
#include "console/users/ViolationModel.h"
#include "platform/win/CodePage.h"
#include "platform/win/Files.h"
#include "tests/console/users/UsersCoreSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

// Demo school: class 2 (计算机2301, group 1) holds users 1-50; user 10 is at a
// machine (deletes, moves and closes are refused), user 50's account is closed.
constexpr int kClass = 2;
// Nobody in this class is at a machine, so deleting or graduating it runs to the end. The tests
// set it against class 2, where user 10 makes the same commands stop short.
constexpr int kOtherClass = 3;
constexpr int kBusyUser = 10;
// In class 2 the digits of a logon name run one behind the id: user 2 is s2301001, user 5 is
// s2301004 and user 50 is s2301049. The expected texts and look-ups below depend on that offset.
constexpr int kClosedUser = 50;

// Two lowercase digits per byte, so that a request body can be compared as text and a mismatch
// prints legibly. Expected strings must be lowercase too.
std::string Hex(const std::vector<BYTE>& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (BYTE c : b) {
    // High half first: the byte 0x1f becomes "1f".
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}
// Low byte first, as 32-bit numbers stand in the request bodies: 1000 is 0x3e8 and gives
// "e8030000".
std::string Le(int v) {
  return Hex({static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)});
}
// Hex of a fixed text field of n bytes, zero-filled. At most n - 1 bytes are copied, so a
// terminating zero is always left; n must be at least 1. The text goes in unconverted, which is
// why Chinese names are passed through Utf8ToGbk instead.
std::string Txt(const std::string& ascii, std::size_t n) {
  std::vector<BYTE> b(n, 0);
  std::memcpy(b.data(), ascii.data(), std::min(ascii.size(), n - 1));
  return Hex(b);
}

// Gives each test its own simulator, managers and scripted screen. The three managers talk to the
// same simulator, whose sent list records the requests in order and whose spoil hook can damage a
// reply before the manager sees it.
class UsersCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrameHost(&m_host);
    // A fatal failure in SetUp keeps the test body from running, so the tests may assume a working
    // simulator and loaded class and fee caches.
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    m_user.SetExchange(m_sim.Exchange());
    m_fee.SetExchange(m_sim.Exchange());
    m_kind.SetExchange(m_sim.Exchange());
    // The user list shows the name of a user's fee class, such as 教师收费, and the fee manager holds
    // those names.
    m_user.SetFeeManager(&m_fee);
    // Two conventions meet in this file: the Load calls return 1 for success and 0 for failure,
    // while the calls that change something return 0 for success and an error code otherwise.
    ASSERT_EQ(m_user.Load(), 1);
    ASSERT_EQ(m_fee.Load(), 1);
  }
  // The frame host is a global pointer to a member of this fixture. It is cleared before the
  // fixture is destroyed, or it would dangle into the next test.
  void TearDown() override { SetFrameHost(nullptr); }

  // Builds a list row as the screen would hand it over, with the id and the UTF-8 logon name. The
  // name comes from the user cache, so the user's class must be loaded first; an id that is not
  // cached gets an empty name.
  SelectedRow Row(int id) {
    const USERACCOUNT* u = m_user.FindUser(id);
    return {static_cast<DWORD>(id), u ? GbkFieldToUtf8(u->logonName) : std::string()};
  }
  // Stands for a click on a class in the tree: node kind 13, the class id as item data and the GBK
  // name. Tests that reset m_ui must call this again, since the node is part of it, and must clear
  // the sent list afterwards if they count requests.
  void OnClassNode(int classId) {
    m_ui.node = TREENODEREC{};
    m_ui.node.NodeKind = 13;
    m_ui.node.Origin = NODE_ORIGIN_TREE;
    m_ui.node.ItemData = static_cast<std::uint32_t>(classId);
    CopyToGbkField(m_ui.node.Name, m_user.ClassNameText(classId, USERCLASS_CLASS));
    // Called for its side effect: it brings the class's users into the cache, which Row and
    // FindUser read. The returned list is not needed.
    m_user.UserRows(classId, "");
  }
  // Counts how often the cached class of a user lists him. More than one means that a record
  // fetched singly and the same record from a class load were both kept.
  int CountOfId(int id) const {
    const auto users = m_user.UsersOfClass(m_user.FindUser(id) ? m_user.FindUser(id)->classId : -1);
    return static_cast<int>(
        std::count_if(users.begin(), users.end(), [id](const USERACCOUNT* u) { return u->id == id; }));
  }

  CoreHost m_host;
  // Declared before the managers and therefore destroyed after them, as they hold its exchange.
  SimConsole m_sim;
  CRookUser m_user{nullptr};
  CFeeManager m_fee{nullptr};
  CKindManager m_kind{nullptr};
  // Supplies the answers of the dialogs and records messages, lists, notes and events. Assigning
  // ScriptedUi{} between commands drops the recorded output, and with it the node and the
  // selection.
  ScriptedUi m_ui;
};

// Makes four calls, then compares the whole list of sent requests, code and body, with bytes
// written out by hand. A change of field order, width or padding shows up here.
TEST_F(UsersCoreTest, RequestBytes) {
  USERACCOUNT found{};
  m_sim.sent.clear();
  // The result is the number of users found. The look-up also puts user 5 into the cache, which
  // the balance check after the deposit needs because no class has been loaded.
  ASSERT_EQ(m_user.GetUserByCardNo("80000005", &found), 1u);
  ACCOUNTCHANGE change{};
  // Amounts are in fen, so 1000 is 10 yuan. The record names no administrator; the manager adds
  // "admin" to the request, as the expected bytes show.
  change.amount = 1000;
  change.flags = OP_DEPOSIT;
  change.userId = 5;
  CopyToGbkField(change.logonName, "s2301004");
  EXPECT_EQ(m_user.PostAccountChange(change), 0u);
  ASSERT_NE(m_user.FindUser(5), nullptr);
  EXPECT_EQ(m_user.FindUser(5)->balance, found.balance + 1000) << "the cache follows the posted deposit";
  EXPECT_EQ(m_user.SetDiskQuota(kClass, USERCLASS_CLASS, 0x100, 500, "计算机2301"), 0u);
  // Has to be the last of the four calls: it empties the user cache, and the checks on user 5
  // above still read it.
  EXPECT_EQ(m_user.ClearMachineTime(0, 0), 0u);
  // Fatal on purpose, as the loop below indexes the list from 0 to 3.
  ASSERT_EQ(m_sim.sent.size(), 4u);
  // In GBK the three Chinese characters take two bytes each and the four digits one each, 10 bytes
  // together. The 64-byte name field is therefore filled up with 54 zero bytes in the expected
  // body.
  const std::string className = Utf8ToGbk("计算机2301");
  const struct {
    DWORD code;
    std::string hex;
  } want[] = {
      {REQ_QUERY_USERS, Le(2) + Le(0) + Txt("80000005", 32)},
      {REQ_ACCOUNT_CHANGE, Le(1000) + Le(0x1001) + Le(5) + Txt("s2301004", 32) + Txt("admin", 32)},
      {REQ_DISK_QUOTA, Le(kClass) + Le(15) + Le(1) + Le(0x100) + Le(500) +
                           Hex(std::vector<BYTE>(className.begin(), className.end())) +
                           std::string(2 * (64 - 10), '0')},
      {REQ_CLEAR_TIME, std::string(2 * 76, '0')},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m_sim.sent[i].code, want[i].code) << i;
    EXPECT_EQ(Hex(m_sim.sent[i].body), want[i].hex) << i;
  }
  EXPECT_EQ(m_user.FindUser(5), nullptr) << "clearing everybody's time drops the user cache";
}

// Fills the three caches once, then repeats the loads with damaged replies. Each must report 0 and
// leave the earlier contents whole: 50 users, 10 classes, 3 fee classes. A load that emptied its
// cache before checking the reply would fail here.
TEST_F(UsersCoreTest, LoadsAndKeepsTheCacheOnBadReplies) {
  EXPECT_EQ(m_user.Classes().size(), 10u);
  EXPECT_EQ(m_user.Teachers().size(), 6u);
  EXPECT_EQ(m_user.FindClass(1, USERCLASS_CLASS), nullptr) << "a group is no class";
  ASSERT_NE(m_user.FindClass(1, USERCLASS_GROUP), nullptr);
  EXPECT_EQ(m_user.ClassNameText(-1, 15), "全体用户");
  // The class must be in the cache before the replies are spoiled, otherwise there would be
  // nothing to lose.
  ASSERT_EQ(m_user.LoadClassUsers(kClass), 1);
  ASSERT_EQ(m_user.UsersOfClass(kClass).size(), 50u);

  // The status of a good reply is its record count, and that of a refusal an error code such as
  // 0x1000009. The count has to agree with the length of the data: 50 records announced as 51, or
  // a last record lacking a byte, make the whole reply invalid.
  const struct {
    const char* name;
    std::function<void(DWORD, UserReply&)> spoil;
  } cases[] = {
      {"no reply", [](DWORD, UserReply& r) { r = UserReply{}; }},
      {"one byte short", [](DWORD, UserReply& r) { r.data.pop_back(); }},
      {"count one too many", [](DWORD, UserReply& r) { r.status += 1; }},
      {"refused",
       [](DWORD, UserReply& r) {
         r.status = 0x1000009;
         r.data.clear();
       }},
  };
  for (const auto& c : cases) {
    // The hook gets the reply after the simulator has made it, and it stays set until replaced.
    // The three loads below thus meet the same damage.
    m_sim.spoil = c.spoil;
    EXPECT_EQ(m_user.LoadClassUsers(kClass), 0) << c.name;
    EXPECT_EQ(m_user.UsersOfClass(kClass).size(), 50u) << c.name;
    EXPECT_EQ(m_user.LoadClasses(), 0) << c.name;
    EXPECT_EQ(m_user.Classes().size(), 10u) << c.name;
    EXPECT_EQ(m_fee.Load(), 0) << c.name;
    EXPECT_EQ(m_fee.Classes().size(), 3u) << c.name;
  }
  m_sim.spoil = [](DWORD, UserReply& r) { r = UserReply{}; };
  // The id 77 is a marker. Finding it still there after a failed look-up shows that the output
  // record was not touched.
  USERACCOUNT untouched{};
  untouched.id = 77;
  // A lost reply and an unknown user must stay apart: 0x1000001 when no answer came, 0x100000E
  // when the server answered that there is no such user.
  EXPECT_EQ(m_user.GetUserByLogonName("s2301001", &untouched), 0x1000001u);
  EXPECT_EQ(untouched.id, 77);
  m_sim.spoil = nullptr;
  EXPECT_EQ(m_user.GetUserByLogonName("nobody", &untouched), 0x100000Eu);
  EXPECT_EQ(untouched.id, 77);
}

// Looking up one user caches him, but must not mark his class as loaded, or the list would show a
// class of one. The later full load must in turn replace the single record and not add a second
// one.
TEST_F(UsersCoreTest, ALookUpDoesNotPassForTheWholeClass) {
  USERACCOUNT u{};
  ASSERT_EQ(m_user.GetUserByCardNo("80000005", &u), 1u);
  ASSERT_EQ(m_user.GetUserByLogonName("s2301004", &u), 1u) << "the same user again";
  EXPECT_EQ(u.id, 5);
  EXPECT_FALSE(m_user.IsClassLoaded(kClass));
  EXPECT_EQ(m_user.UsersOfClass(kClass).size(), 1u);
  // The cache holds user 5 alone at this point, so these 50 rows prove that the fill asked the
  // server for the class.
  const UserListFill fill = m_user.UserRows(kClass, "计算机2301");
  EXPECT_EQ(fill.rows.size(), 50u);
  EXPECT_EQ(CountOfId(5), 1) << "listed once";
  EXPECT_EQ(fill.caption, "当前部门: 计算机2301      用户数:50");
  m_sim.sent.clear();
  m_user.UserRows(kClass, "");
  EXPECT_EQ(m_sim.sent.size(), 0u) << "a loaded class is not asked for again";
}

TEST_F(UsersCoreTest, UserRowsShowImagesMoneyAndTime) {
  const UserListFill fill = m_user.UserRows(kClass, "");
  // Finds a row by the user id in its item data, so the expectations do not depend on the order of
  // the list.
  auto row = [&](int id) {
    for (const UserListRow& r : fill.rows)
      if (r.itemData == static_cast<DWORD>(id))
        return r;
    return UserListRow{};
  };
  EXPECT_EQ(row(1).image, 8);
  EXPECT_EQ(row(8).image, 27) << "locally disabled";
  EXPECT_EQ(row(8).cells[7], "本地禁用");
  EXPECT_EQ(row(kClosedUser).image, 29);
  const USERACCOUNT* u = m_user.FindUser(3);
  ASSERT_NE(u, nullptr);
  // The cache holds the balance in fen; the cell must show the same amount converted to yuan.
  EXPECT_EQ(row(3).cells[4], FenToYuanText(u->balance));
  EXPECT_EQ(row(1).cells[9], "教师收费");
  EXPECT_EQ(fill.hiddenColumn, 10);
  // The option word is read at each fill: the same manager, its users already cached, changes the
  // title of column 4 as soon as bit 0x4 is set.
  m_host.optionWord = 0x4;
  EXPECT_EQ(m_user.UserRows(kClass, "").column4Title, "未结算额");
}

// Covers deletion at three levels: selected users, a class with a user who cannot go, and a class
// that can be emptied. The cache may drop only what the server has agreed to delete.
TEST_F(UsersCoreTest, DeleteLoopWithOneRefusal) {
  OnClassNode(kClass);
  // The busy user stands in the middle, so that the deletion of user 12 proves the loop goes on
  // after a refusal.
  m_ui.selection = {Row(11), Row(kBusyUser), Row(12)};
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  // The result is true although one of the three was refused; the refusal shows in the single
  // message. The deposit command further down returns false in the like case.
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::DeleteUser, 0, 32903, m_ui));
  EXPECT_EQ(m_sim.Count(REQ_DELETE_USER), 3);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0], "用户在使用计算机，不能修改");
  EXPECT_EQ(m_user.FindUser(11), nullptr);
  EXPECT_EQ(m_user.FindUser(12), nullptr);
  EXPECT_NE(m_user.FindUser(kBusyUser), nullptr);

  // The class with the busy user stays, with the user.
  m_ui = ScriptedUi{};
  // Needed again after the reset of m_ui: the class command takes its class from the node. Users
  // 11 and 12 are gone by now.
  OnClassNode(kClass);
  m_sim.sent.clear();
  // A class is deleted by deleting its users first. One refusal among them ends the command before
  // the request for the class itself, hence the count of 0 below.
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::DeleteUserClass, 0, 32939, m_ui));
  EXPECT_EQ(m_ui.messages.back(), "删除用户时出错，本操作失败！");
  EXPECT_EQ(m_sim.Count(REQ_DELETE_CLASS), 0);
  EXPECT_NE(m_user.FindClass(kClass, USERCLASS_CLASS), nullptr);
  EXPECT_NE(m_user.FindUser(kBusyUser), nullptr);
  // A class whose users can all go goes with them.
  ScriptedUi ui;
  EXPECT_TRUE(m_user.DeleteClassWithUsers(kOtherClass, ui));
  EXPECT_EQ(m_user.FindClass(kOtherClass, USERCLASS_CLASS), nullptr);
  EXPECT_TRUE(m_user.UsersOfClass(kOtherClass).empty());
  // Collected from the list cleared before the class 2 attempt. Exactly one class deletion in it
  // shows that the failed attempt sent none and the good one did not repeat itself.
  std::vector<SentRequest> deletes;
  for (const SentRequest& s : m_sim.sent)
    if (s.code == REQ_DELETE_CLASS)
      deletes.push_back(s);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(Hex(deletes[0].body), Le(kOtherClass) + Txt("admin", 32)) << "deletes carry the administrator";
}

// Moving checks the target first, then skips closed accounts, then asks the server for each
// remaining user. The result counts the users actually moved.
TEST_F(UsersCoreTest, MovingToTheSameClassSendsNothing) {
  OnClassNode(kClass);
  m_sim.sent.clear();
  EXPECT_EQ(m_user.MoveUsers({3, 4}, kClass, kClass, m_ui), 0);
  EXPECT_TRUE(m_sim.sent.empty());
  EXPECT_EQ(m_ui.messages, std::vector<std::string>{"所选用户已属于此班级"});
  // Of the three, user 3 moves, user 10 is asked for and refused, and user 50 is passed over
  // without a request: two requests, one success.
  EXPECT_EQ(m_user.MoveUsers({3, kBusyUser, kClosedUser}, kClass, kOtherClass, m_ui), 1);
  EXPECT_EQ(m_sim.Count(REQ_MOVE_USER), 2) << "closed accounts stay";
  // Loads the target class from the server after user 3 has already been moved in the cache. He
  // must end up there once, which CountOfId checks.
  m_user.UserRows(kOtherClass, "");
  EXPECT_EQ(m_user.FindUser(3)->classId, kOtherClass);
  EXPECT_EQ(CountOfId(3), 1);
}

// Runs a deposit over three users of whom the closed one is refused. The loop must carry on to
// user 21, and the failures are gathered into one list by logon name.
TEST_F(UsersCoreTest, DepositBatchNamesTheRefusedUser) {
  OnClassNode(kClass);
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  m_ui.selection = {Row(20), Row(kClosedUser), Row(21)};
  // 12345 fen, that is 123.45 yuan, for each selected user.
  m_ui.balance = {OP_DEPOSIT, 12345};
  // Read before the command, because the cache is changed as the deposits succeed.
  const int before20 = m_user.FindUser(20)->balance, before21 = m_user.FindUser(21)->balance;
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnDeposit, 0, 32907, m_ui));
  // Unlike a move, a deposit is sent for the closed account as well; here it is the server that
  // refuses.
  EXPECT_EQ(m_sim.Count(REQ_ACCOUNT_CHANGE), 3);
  ASSERT_EQ(m_ui.lists.size(), 1u);
  EXPECT_EQ(m_ui.lists[0], "以下用户存退款失败:\ns2301049,在执行本操作时发生异常，未完成本操作！\r\n");
  EXPECT_EQ(m_user.FindUser(20)->balance, before20 + 12345);
  EXPECT_EQ(m_user.FindUser(21)->balance, before21 + 12345);
  // What the server holds agrees to the fen.
  m_user.LoadClassUsers(kClass);
  EXPECT_EQ(m_user.FindUser(20)->balance, before20 + 12345);
  // A refund beyond the balance is refused by the server and reported the same way.
  m_ui.lists.clear();
  m_ui.selection = {Row(20)};
  // User 20 now holds before20 + 12345 fen, so this refund asks for exactly one fen too much.
  // Refunds travel as negative amounts.
  m_ui.balance = {OP_REFUND, -(before20 + 12346)};
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnDeposit, 0, 32907, m_ui));
  ASSERT_EQ(m_ui.lists.size(), 1u);
  EXPECT_NE(m_ui.lists[0].find("用户余额不足"), std::string::npos);
}

// Gives a user a name with a comma and quotation marks, then checks his line in the export, the
// heading and the number of lines.
TEST_F(UsersCoreTest, ExportQuotesFieldsAndLeavesPasswordsOut) {
  USERACCOUNT change{};
  // Marks the fields as unset, so that the change below carries nothing but the id and the new
  // name. A zeroed record would read as a request to set balance and class to zero.
  USERACCOUNT::InitUnset(change);
  change.id = 2;
  CopyToGbkField(change.trueName, "张,\"三\"");
  m_user.LoadClassUsers(kClass);
  ASSERT_EQ(m_user.ModifyUser(change), 0u);
  // Class 2 is the one class loaded before this call, yet the text holds 1 + 6 × 49 = 295 lines.
  // The export therefore has to fetch the remaining classes itself.
  const std::string text = m_user.BuildExportText();
  // rfind with position 0 is a test for "begins with".
  EXPECT_EQ(text.rfind("班级组,班级,学号,姓名,卡号,密码,余额(分),机时(分钟)\r\n", 0), 0u);
  const USERACCOUNT* u = m_user.FindUser(2);
  // The name 张,"三" is put in quotation marks and the marks within it are doubled. The password
  // column stays in the line but is empty, which gives the two commas after the card number.
  const std::string line = "计算机学院,计算机2301,s2301001,\"张,\"\"三\"\"\",80000002,," + std::to_string(u->balance) +
                           "," + std::to_string(u->machineTime) + "\r\n";
  EXPECT_NE(text.find(line), std::string::npos) << text.substr(0, 400);
  EXPECT_EQ(text.find("s2301049"), std::string::npos) << "closed accounts are left out";
  EXPECT_EQ(text.find("b4a28a21"), std::string::npos) << "no digest in the file";
  // 6 administrative classes of 50, each with one closed account.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 6 * 49);
}

// One account closes and the next is refused. The command then returns false, but the note of the
// closed account must still reach the screen, since it shows the balance he had.
TEST_F(UsersCoreTest, ClosingShowsTheNotesOfEveryAccountThatClosed) {
  OnClassNode(kClass);
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  m_ui.selection = {Row(30), Row(kBusyUser)};
  // Taken before closing, as the note has to show the balance from before the account was closed.
  const int balance = m_user.FindUser(30)->balance;
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnCloseAccounts, 0, 32987, m_ui));
  ASSERT_EQ(m_ui.notes.size(), 1u) << "the last request failed; the earlier close is still shown";
  EXPECT_EQ(GbkFieldToUtf8(m_ui.notes[0].logonName), "s2301029");
  EXPECT_EQ(m_ui.notes[0].balance, balance);
  EXPECT_EQ(GbkFieldToUtf8(m_ui.notes[0].groupName), "计算机学院");
  ASSERT_EQ(m_ui.lists.size(), 1u);
  // Closed accounts again: nothing sent, no dialog.
  m_ui = ScriptedUi{};
  m_ui.selection = {Row(kClosedUser)};
  m_sim.sent.clear();
  // The account is already closed, so the command has nothing to do. What it returns in that case
  // is left open here.
  m_user.OnOperation(RookUserOp::OnCloseAccounts, 0, 32987, m_ui);
  EXPECT_EQ(m_sim.Count(REQ_CLOSE_ACCOUNT), 0);
  EXPECT_TRUE(m_ui.notes.empty());
}

// Closes the open accounts of a class one by one and deletes the class if none is left open. Class
// 2 shows the blocked run, class 3 the complete one.
TEST_F(UsersCoreTest, GraduationDeletesTheClassOnlyWhenEveryAccountClosed) {
  OnClassNode(kClass);
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnGraduateClass, 0, 32988, m_ui));
  EXPECT_EQ(m_sim.Count(REQ_DELETE_CLASS), 0);
  // 50 users less the one closed already make 49 requests. User 10 is refused, which leaves 48
  // notes.
  EXPECT_EQ(m_sim.Count(REQ_CLOSE_ACCOUNT), 49) << "every open account was tried";
  EXPECT_EQ(m_ui.notes.size(), 48u);
  EXPECT_NE(m_user.FindClass(kClass, USERCLASS_CLASS), nullptr);
  m_ui = ScriptedUi{};
  OnClassNode(kOtherClass);
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnGraduateClass, 0, 32988, m_ui));
  EXPECT_EQ(m_ui.notes.size(), 49u);
  EXPECT_EQ(m_user.FindClass(kOtherClass, USERCLASS_CLASS), nullptr);
}

// With no right granted, each command must ask the host for its own right, show the refusal and
// stop before any request. The table pairs the command with the right it has to ask for.
TEST_F(UsersCoreTest, RightsAreAskedForEveryCommand) {
  OnClassNode(kClass);
  m_host.grantAll = false;
  // The right can depend on more than the operation: the card desk asks for a different one with
  // argument 65 than with 32, and finding a user does so by command number.
  const struct {
    RookUserOp op;
    int arg;
    UINT command;
    std::pair<int, int> right;
  } cases[] = {
      {RookUserOp::OnDeposit, 0, 32907, {258, 0}},   {RookUserOp::OnGraduateClass, 0, 32988, {259, 18}},
      {RookUserOp::OnFindUser, 0, 32976, {259, 16}}, {RookUserOp::OnCardDesk, 65, 32919, {259, 2}},
      {RookUserOp::OnFindUser, 0, 32926, {258, 3}},  {RookUserOp::OnCardDesk, 32, 32919, {258, 1}},
  };
  for (const auto& c : cases) {
    m_ui = ScriptedUi{};
    m_host.asked.clear();
    m_sim.sent.clear();
    EXPECT_FALSE(m_user.OnOperation(c.op, c.arg, c.command, m_ui)) << c.command;
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{"当前管理员不能进行本操作！"}) << c.command;
    // A command may ask for several rights, so the expected one is searched for among all that
    // were asked.
    EXPECT_NE(std::find(m_host.asked.begin(), m_host.asked.end(), c.right), m_host.asked.end()) << c.command;
    EXPECT_TRUE(m_sim.sent.empty()) << c.command;
  }
  // The deposit right alone does not pass the re-check of the money rights.
  m_host.granted = {{258, 0}};
  m_ui = ScriptedUi{};
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnDeposit, 0, 32907, m_ui));
  EXPECT_EQ(m_ui.messages, std::vector<std::string>{"当前管理员不能进行本操作！"});
  // With this right alone the card desk opens for 32 but not for 7. The check is static and goes
  // by the frame host, not by a manager.
  m_host.granted = {{258, 1}};
  EXPECT_TRUE(CRookUser::CheckCardDeskRight(32));
  EXPECT_FALSE(CRookUser::CheckCardDeskRight(7));
}

// A change of one setting sends that field alone: every other field the
// server keeps, the guardian among them, stays as it was.
TEST_F(UsersCoreTest, PartialChangesKeepTheGuardian) {
  // Loads the class, so that user 5 is in the cache for Row and for the comparisons below.
  OnClassNode(kClass);
  USERACCOUNT rec{};
  USERACCOUNT::InitUnset(rec);
  rec.id = 5;
  CopyToGbkField(rec.guardian, "李监护");
  // Stores the guardian on the server before the loop. Each of the five commands then has a value
  // it could wipe out.
  ASSERT_EQ(m_user.ModifyUser(rec), 0u);
  // Kept for the look-ups in the loop, which read the record back from the server.
  const std::string logon = GbkFieldToUtf8(m_user.FindUser(5)->logonName);
  const struct {
    RookUserOp op;
    UINT command;
  } changes[] = {{RookUserOp::OnSetUserCategory, 32916},
                 {RookUserOp::OnSetFeeClass, 32911},
                 {RookUserOp::OnSetDisabledMachines, 32913},
                 {RookUserOp::OnReportLoss, 32906},
                 {RookUserOp::DiskQuota, 32996}};
  for (const auto& c : changes) {
    m_ui = ScriptedUi{};
    m_ui.node = TREENODEREC{};
    m_ui.node.NodeKind = 13;
    m_ui.selection = {Row(5)};
    m_ui.setting.first = 1;
    m_ui.setting.text = "1:1-2";
    // The disk-quota operation takes the command number as its argument as well; the other four
    // get 0.
    m_user.OnOperation(c.op, c.op == RookUserOp::DiskQuota ? 32996 : 0, c.command, m_ui);
    // An empty list means that no user was reported as failed. Without this a command that was
    // refused would pass, as it leaves the guardian alone too.
    EXPECT_TRUE(m_ui.lists.empty()) << c.command;
    USERACCOUNT fresh{};
    ASSERT_EQ(m_user.GetUserByLogonName(logon, &fresh), 1u);
    EXPECT_EQ(GbkFieldToUtf8(fresh.guardian), "李监护") << c.command;
    EXPECT_EQ(GbkFieldToUtf8(m_user.FindUser(5)->guardian), "李监护") << c.command;
  }
}

// A disk-space change whose reply is lost is never taken as done on its own
// word: a user's quota is read back from the server, and the list shows what
// the server holds; a change the server's record cannot confirm says that its
// outcome is unknown. A silent command means the server holds the new quota.
TEST_F(UsersCoreTest, LostQuotaReplyIsNeverTakenAsDone) {
  EXPECT_EQ(m_user.SetDiskQuota(kClass, USERCLASS_CLASS, 0x100, 500, "x"), 0u);
  // Loses the replies to quota requests and no others, so a command can still read the user back.
  // The request itself has reached the simulator, which is what makes the outcome doubtful.
  m_sim.spoil = [](DWORD code, UserReply& r) {
    if (code == REQ_DISK_QUOTA)
      r = UserReply{};
  };
  // A lost reply has a result of its own, apart from 0 and from the server's refusals, so that
  // callers can tell "not done" from "not known".
  EXPECT_EQ(m_user.SetDiskQuota(kClass, USERCLASS_CLASS, 0x100, 500, "x"), CRookUser::kOutcomeUnknown);
  OnClassNode(kClass);
  const std::string logon = GbkFieldToUtf8(m_user.FindUser(5)->logonName);
  // The course class is found by its kind bit instead of a fixed id; kind is a set of flags, hence
  // the & and no comparison.
  const auto course = std::find_if(m_user.Classes().begin(), m_user.Classes().end(), [](const USERCLASS& c) {
    return c.type == USERCLASS_CLASS && (c.kind & CLASSKIND_COURSE);
  });
  ASSERT_NE(course, m_user.Classes().end());
  int wanted = m_user.FindUser(5)->diskQuota;
  // Runs the same loss through four disk-space commands. 32998 works on the course class, node
  // kind 123, and the others on class 2, node kind 13.
  for (UINT command : {32994u, 32993u, 32998u, 32929u}) {
    m_user.SetCurrentNode(command == 32998 ? 123 : 13, static_cast<DWORD>(command == 32998 ? course->id : kClass));
    m_ui.messages.clear();
    m_ui.selection = {Row(5)};
    // Each round asks for 100 more than the last. A value left over from an earlier command can
    // therefore not be mistaken for the new one.
    wanted += 100;
    m_ui.megabytes = wanted;
    m_user.OnOperation(RookUserOp::DiskQuota, static_cast<int>(command), command, m_ui);
    m_sim.spoil = nullptr;
    USERACCOUNT held{};
    ASSERT_EQ(m_user.GetUserByLogonName(logon, &held), 1u) << command;
    // Two endings are allowed. Silence is a claim that the server holds the new value, and that is
    // checked. Otherwise the message must say that no answer came, and must not call the change
    // failed, since it may have been carried out.
    if (m_ui.messages.empty()) {
      EXPECT_EQ(held.diskQuota, wanted) << command;
    } else {
      EXPECT_NE(m_ui.messages.front().find("未收到服务端的响应"), std::string::npos) << command;
      EXPECT_EQ(m_ui.messages.front().find("修改用户磁盘空间失败"), std::string::npos) << command;
    }
    // The command may have dropped the user from the cache. If he is still there, his quota must
    // be the server's.
    if (const USERACCOUNT* cached = m_user.FindUser(5)) {
      EXPECT_EQ(cached->diskQuota, held.diskQuota) << command;
    }
    // Lifted above while the result was examined, the loss is put back for the next command.
    m_sim.spoil = [](DWORD code, UserReply& r) {
      if (code == REQ_DISK_QUOTA)
        r = UserReply{};
    };
  }
  m_sim.spoil = nullptr;
}

// A course class counts its members, a member class with its users, each
// person once; machine time given to it credits each person once.
TEST_F(UsersCoreTest, CourseClassCountsAndCreditsEachPersonOnce) {
  const auto course = std::find_if(m_user.Classes().begin(), m_user.Classes().end(), [](const USERCLASS& c) {
    return c.type == USERCLASS_CLASS && (c.kind & CLASSKIND_COURSE);
  });
  ASSERT_NE(course, m_user.Classes().end());
  const int courseId = course->id;
  // A member is either a person, kind 1 with a user id, or a whole class with a class id. The
  // expected number is worked out here independently of CountClassUsers.
  std::vector<CLASSMEMBER> members;
  ASSERT_EQ(m_user.LoadCourseMembers(courseId, &members), 1);
  std::set<int> people;
  int memberClass = 0;
  for (const CLASSMEMBER& m : members) {
    if (m.kind == 1) {
      people.insert(m.id);
    } else {
      memberClass = m.id;
    }
  }
  ASSERT_NE(memberClass, 0);
  ASSERT_EQ(m_user.LoadClassUsers(memberClass), 1);
  int both = 0;
  // Picks a student who belongs to the course through his class alone. The test for membership has
  // to come before the insert, or he would always be found.
  for (const USERACCOUNT* u : m_user.UsersOfClass(memberClass)) {
    if (!both && !people.count(u->id))
      both = u->id;
    people.insert(u->id);
  }
  ASSERT_NE(both, 0);
  // The set is the union of single members and the users of the member class, so someone present
  // both ways counts once.
  EXPECT_EQ(m_user.CountClassUsers(courseId), static_cast<int>(people.size()));
  EXPECT_EQ(m_user.CountClassUsers(kClass), 50);
  EXPECT_EQ(m_user.CountClassUsers(9999), 0);

  // The student joins alone as well: still one person, credited once.
  ASSERT_EQ(m_user.AddUserToOtherClass(both, courseId, 1), 0u);
  EXPECT_EQ(m_user.CountClassUsers(courseId), static_cast<int>(people.size()));
  m_user.SetCurrentNode(123, static_cast<DWORD>(courseId));
  m_ui.node = TREENODEREC{};
  m_ui.node.NodeKind = 123;
  m_ui.setting.flags = OP_TIME_ADD;
  m_ui.setting.amount = 30;
  m_sim.sent.clear();
  m_user.OnOperation(RookUserOp::OnAdjustCourseClassTime, 0, 32992, m_ui);
  // Number of account changes sent per user id, read back from the request bodies. The size check
  // before the copy guards against a body of another layout.
  std::map<int, int> credited;
  for (const SentRequest& r : m_sim.sent) {
    if (r.code != REQ_ACCOUNT_CHANGE)
      continue;
    ACCOUNTCHANGE c;
    ASSERT_EQ(r.body.size(), sizeof c);
    std::memcpy(&c, r.body.data(), sizeof c);
    ++credited[c.userId];
  }
  EXPECT_EQ(credited[both], 1);
  // As many ids as people: nobody in the course was left out and no outsider was credited.
  EXPECT_EQ(credited.size(), people.size());
}

// The reconciliation with the one-card system: its wait text, and one text
// for a refusal and for a lost reply.
TEST_F(UsersCoreTest, ReconciliationTexts) {
  m_ui.reconcileDate = 20241014;
  const std::string wait = "wait:正在与一卡通系统自动对帐... ";
  // A lost reply and a refusal must look the same to the administrator, so both passes expect one
  // and the same text. Messages and events are cleared so that the second pass cannot live on the
  // first.
  for (bool lost : {true, false}) {
    m_ui.messages.clear();
    m_ui.events.clear();
    m_sim.spoil = [lost](DWORD code, UserReply& r) {
      if (code == REQ_RECONCILE) {
        if (lost)
          r = UserReply{};
        else
          r.status = 0x1000009;
      }
    };
    EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnReconcileOneCard, 0, 32982, m_ui));
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{"与一卡通系统自动对帐失败"}) << lost;
    EXPECT_NE(std::find(m_ui.events.begin(), m_ui.events.end(), wait), m_ui.events.end()) << lost;
  }
  m_sim.spoil = nullptr;
}

// Rights given per class (查看 and 管理 of class 2 only): the other classes
// stay out of the tree and the lists, and a command is asked for the class it
// acts on, or for every class of a group.
TEST_F(UsersCoreTest, RightsGivenPerClassRestrictToThoseClasses) {
  // The tests below need the group of class 2: it has to stay visible while its other classes
  // disappear.
  const int group = m_user.FindClass(kClass, USERCLASS_CLASS)->parentId;
  m_host.holder = RightHolder{true, 7, ADMIN_LEVEL_SITE};
  // The 7 ties the row to the holder set above. The last three numbers are the rights for class 2:
  // the first two, 查看 and 管理, are given, the last, 存退款, is not, and that decides the deposit case
  // in the table.
  m_host.rows = {POPEDOMREC{7, kClass, RIGHT_KIND_CLASS, 1, 1, 0}};
  std::vector<DWORD> children;
  for (const UserTreeChild& c : m_user.TreeChildren(12, static_cast<DWORD>(group)))
    children.push_back(c.itemData);
  EXPECT_EQ(children, std::vector<DWORD>{kClass});
  ASSERT_EQ(m_user.ClassRows(group, "").rows.size(), 1u);
  // The groups: his class's is shown, a group of classes he may not see is not.
  const auto groups = m_user.TreeChildren(11, 0);
  // Counts the groups that were left out. Without it the loop would also pass if there were no
  // group to hide.
  int hidden = 0;
  for (const USERCLASS& g : m_user.Classes()) {
    if (g.type != USERCLASS_GROUP || !(g.kind & CLASSKIND_ADMINISTRATIVE))
      continue;
    const bool shown = std::any_of(groups.begin(), groups.end(),
                                   [&g](const UserTreeChild& c) { return c.itemData == static_cast<DWORD>(g.id); });
    EXPECT_EQ(shown, g.id == group) << g.id;
    hidden += !shown;
  }
  EXPECT_GT(hidden, 0);

  // Loading by itself is not held back by the rights, which lets the test get hold of a user the
  // administrator may not see.
  const int otherUser = m_user.LoadClassUsers(kOtherClass) == 1 ? m_user.UsersOfClass(kOtherClass)[0]->id : 0;
  ASSERT_NE(otherUser, 0);
  // Each case names the class of the node and the selected user separately. The last one puts a
  // user of class 3 into the list of class 2: the right has to be checked for the user's own
  // class, not just for the node.
  const struct {
    int classId;
    int user;
    RookUserOp op;
    UINT command;
    bool refused;
  } cases[] = {
      {kOtherClass, otherUser, RookUserOp::DeleteUser, 32903, true},   // another class's users
      {kClass, 5, RookUserOp::DeleteUser, 32903, false},               // his class's: asked, then cancelled
      {kClass, 5, RookUserOp::OnDeposit, 32907, true},                 // no 存退款 for the class
      {kClass, 5, RookUserOp::OnClearClassGroupTime, 32927, true},     // the whole group
      {kClass, otherUser, RookUserOp::OnChangePassword, 32910, true},  // a user of another class in his list
  };
  for (const auto& c : cases) {
    m_ui = ScriptedUi{};
    OnClassNode(c.classId);
    // Question and dialog are both answered with no. A permitted command thus stops there, and the
    // cases can run one after another without changing the school.
    m_ui.answer = false;
    m_ui.dialogOk = false;
    m_ui.selection = {Row(c.user)};
    m_sim.sent.clear();
    m_user.OnOperation(c.op, 0, c.command, m_ui);
    // The refusal text tells a missing right from a cancelled dialog, so the message is compared
    // and the returned value ignored.
    EXPECT_EQ(m_ui.messages == std::vector<std::string>{"当前管理员不能进行本操作！"}, c.refused) << c.command;
    EXPECT_EQ(m_sim.Count(REQ_DELETE_USER), 0) << c.command;
  }
  m_host.holder = RightHolder{};
}

// Argument 1 means personal time, one request per user of the class; argument 0 means ordinary
// machine time, which opens the time dialog.
TEST_F(UsersCoreTest, PersonalTimeToAClass) {
  OnClassNode(kOtherClass);
  m_ui.freeTime = {OP_TIME_SUB, -90, 30, 1};
  // No account is skipped: 50 requests go out, the closed one included, and its refusal makes the
  // result false.
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnAdjustClassTime, 1, 33006, m_ui)) << "the closed account refuses";
  EXPECT_EQ(m_sim.Count(REQ_PERSONAL_TIME), 50);
  ASSERT_FALSE(m_sim.sent.empty());
  const SentRequest& last = m_sim.sent.back();
  PERSONALTIME p;
  ASSERT_EQ(last.body.size(), sizeof p);
  std::memcpy(&p, last.body.data(), sizeof p);
  // Subtracting goes out as 0x2002, with the minutes negative as well.
  EXPECT_EQ(p.flags, 0x2002);
  EXPECT_EQ(p.minutes, -90);
  EXPECT_EQ(p.days, 30) << "validity kept when subtracting";
  // Ordinary machine time comes with the time dialog; cancelled, nothing is sent.
  m_ui = ScriptedUi{};
  m_ui.dialogOk = false;
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnAdjustClassTime, 0, 32934, m_ui));
  // The dialog is the only event. No wait text and no refill follow when it is cancelled.
  EXPECT_EQ(m_ui.events, std::vector<std::string>{"setting:0"});
}

// Follows one fee class from the dialog input to the server and then through made-up notices of
// deletion and creation, with the cache checked after each step.
TEST_F(UsersCoreTest, FeeClassesFollowTheNotices) {
  ASSERT_EQ(m_fee.Classes().size(), 3u);
  EXPECT_EQ(m_fee.FeeClassName(2), "教师收费");
  FeeAddInput in;
  in.name = "周末收费";
  // Rates are typed in yuan and stored in fen: "1.5" becomes 150 and "2" becomes 200. The second
  // period gets no rate and is stored as 0.
  in.rate = "1.5";
  in.p1StartH = 8, in.p1EndH = 12, in.p1Rate = "2";
  // The second period begins at the hour the first one ends, and the check accepts it: 8 to 12 and
  // 12 to 18 do not overlap.
  in.p2StartH = 12, in.p2EndH = 18;
  FeeAddCheck check = CheckFeeAddInput(in);
  ASSERT_TRUE(check.ok) << check.text;
  FEECLASS stored{};
  // The stored record comes back from the server with its new id, which the notices and the
  // deletion below rely on.
  ASSERT_EQ(m_fee.CreateFeeClass(check.rec, &stored), 0u);
  EXPECT_EQ(stored.rate, 150);
  EXPECT_EQ(stored.p1Rate, 200);
  EXPECT_EQ(stored.p2Rate, 0);
  EXPECT_EQ(stored.dailyMoney, 1000000) << "the daily limit of 10000 yuan travels";
  EXPECT_EQ(m_fee.Classes().size(), 4u);

  // The notice merely points at these bytes, so they have to live as long as it is used.
  std::vector<BYTE> bytes(sizeof stored);
  std::memcpy(bytes.data(), &stored, sizeof stored);
  NETNOTIFY n{};
  // Notices carry the code of the request that caused the change. The same record serves for the
  // deletion and, further down, for the creation.
  n.code = static_cast<std::int32_t>(REQ_DELETE_FEE);
  n.data = bytes.data();
  n.length = static_cast<std::uint32_t>(bytes.size());
  EXPECT_TRUE(m_fee.OnServerNotice(&n));
  EXPECT_EQ(m_fee.FindFeeClass(stored.id), nullptr) << "a class deleted elsewhere leaves the cache";
  n.code = static_cast<std::int32_t>(REQ_CREATE_FEE);
  EXPECT_TRUE(m_fee.OnServerNotice(&n));
  // Delivered twice on purpose: the second must replace the entry, not add a fifth class.
  EXPECT_TRUE(m_fee.OnServerNotice(&n));
  EXPECT_EQ(m_fee.Classes().size(), 4u) << "an id already cached is replaced";
  n.length = 100;
  EXPECT_FALSE(m_fee.OnServerNotice(&n)) << "a short notice changes nothing";
  EXPECT_EQ(m_fee.DeleteFeeClass(1), 0x1000017u) << "in use";
  EXPECT_NE(m_fee.FindFeeClass(1), nullptr);
  // The earlier deletion was a notice alone, and the simulator never dropped the class. That is
  // why a real deletion still succeeds here.
  EXPECT_EQ(m_fee.DeleteFeeClass(stored.id), 0u);
  EXPECT_EQ(m_fee.FindFeeClass(stored.id), nullptr);
}

// A quota for a course class is not sent for the course itself. It is split into one request per
// member: a person by id, a member class as a whole.
TEST_F(UsersCoreTest, CourseClassQuotaGoesToEachMember) {
  const auto course = std::find_if(m_user.Classes().begin(), m_user.Classes().end(), [](const USERCLASS& c) {
    return c.type == USERCLASS_CLASS && (c.kind & CLASSKIND_COURSE);
  });
  ASSERT_NE(course, m_user.Classes().end());
  const std::string name = m_user.ClassNameText(course->id, USERCLASS_CLASS);
  m_ui.node = TREENODEREC{};
  m_ui.node.NodeKind = 123;
  m_ui.node.Origin = NODE_ORIGIN_TREE;
  m_ui.node.ItemData = static_cast<std::uint32_t>(course->id);
  CopyToGbkField(m_ui.node.Name, name);
  m_user.SetCurrentNode(123, static_cast<DWORD>(course->id));
  m_user.CourseMemberRows(course->id, name);
  m_ui.chosenIdentity = 0x200;
  m_ui.megabytes = 300;
  // Marks where the command's requests begin, so that those sent by the list load before it are
  // not searched.
  const std::size_t before = m_sim.sent.size();
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::DiskQuota, 32998, 32998, m_ui));
  EXPECT_EQ(m_ui.description, "修改磁盘空间-课程班【" + name + "】|" + name);

  // The demo's course class: four students and one whole class.
  std::vector<std::pair<int, int>> targets;
  for (std::size_t i = before; i < m_sim.sent.size(); ++i) {
    if (m_sim.sent[i].code != REQ_DISK_QUOTA)
      continue;
    DISKQUOTABODY q;
    ASSERT_EQ(m_sim.sent[i].body.size(), sizeof q);
    std::memcpy(&q, m_sim.sent[i].body.data(), sizeof q);
    EXPECT_EQ(q.identity, 0x200);
    EXPECT_EQ(q.megabytes, 300);
    // The name is filled in for a person and left empty for a class; the two sides must be equal
    // for either kind.
    EXPECT_EQ(GbkFieldToUtf8(q.name).empty(), q.targetType == USERCLASS_CLASS);
    targets.push_back({q.targetType, q.targetId});
  }
  ASSERT_EQ(targets.size(), 5u);
  // Target type 0 is a single user.
  EXPECT_EQ(std::count_if(targets.begin(), targets.end(), [](auto t) { return t.first == 0; }), 4);
  EXPECT_EQ(std::count_if(targets.begin(), targets.end(), [](auto t) { return t.first == USERCLASS_CLASS; }), 1);

  // Cancelled: nothing is sent.
  m_ui.dialogOk = false;
  // Counted before and after instead of clearing the list: the difference must be zero.
  const int quotas = m_sim.Count(REQ_DISK_QUOTA);
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::DiskQuota, 32998, 32998, m_ui));
  EXPECT_EQ(m_sim.Count(REQ_DISK_QUOTA), quotas);
}

// Creates numbers 7, 8 and 9 through one input, then tries 8 again. The server refuses the
// repeated number and the cache stays at three.
TEST_F(UsersCoreTest, TimeKindsCreatedInARow) {
  TimeKindInput in;
  in.number = 7;
  in.name = "周末机时";
  for (int i = 0; i < 3; ++i) {
    TIMEKIND rec;
    std::string text;
    ASSERT_TRUE(BuildTimeKind(in, &rec, &text)) << text;
    ASSERT_EQ(m_kind.AddTimeKind(&rec), 0u);
    ++in.number;
  }
  ASSERT_EQ(m_kind.TimeKinds().size(), 3u);
  // New kinds are appended, so the third place holds number 9.
  EXPECT_EQ(m_kind.TimeKinds()[2].number, 9);
  TIMEKIND again;
  std::string text;
  in.number = 8;
  ASSERT_TRUE(BuildTimeKind(in, &again, &text));
  EXPECT_EQ(m_kind.AddTimeKind(&again), 0x100000Du);
  EXPECT_EQ(m_kind.TimeKinds().size(), 3u);
}

}  // namespace

namespace {

// Works on the violation records of user 2. Two models are used: the one that makes the changes
// and a fresh one that shows what the server really holds.
TEST_F(UsersCoreTest, ViolationsDeleteOneRecordOfTheSameSecondAndDisableOwnBitsOnly) {
  USERACCOUNT u{};
  ASSERT_EQ(m_user.GetUserByLogonName("s2301001", &u), 1u);
  CViolationModel model(&m_user, u);
  model.Load();
  ASSERT_EQ(model.Records().size(), 2u);  // the demo's two
  std::string message;
  // Two records share this second and the same text, so time and text together cannot tell them
  // apart. Deleting by either would remove both.
  const std::time_t second = 1729000000;
  ASSERT_TRUE(model.Add("上机玩游戏", second, &message));
  ASSERT_TRUE(model.Add("上机玩游戏", second, &message));
  EXPECT_FALSE(model.Add("", second, &message));
  // The question counts the rows listed, the loaded one too.
  EXPECT_EQ(model.Question(), "该用户已违纪4次，要禁止该用户上机吗?");
  // A 40-byte text is kept as its first 31 bytes (15 characters here).
  ASSERT_TRUE(model.Add(std::string(40, 'x'), second + 1, &message));
  EXPECT_EQ(GbkFieldToUtf8(model.Records().back().text), std::string(31, 'x'));
  // Index 2 is the first of the added records, after the two of the demo. 2 + 3 records less this
  // one leave 4.
  EXPECT_TRUE(model.Delete(2, &message));
  ASSERT_EQ(model.Records().size(), 4u);
  // The other record of that second is still on the server.
  CViolationModel again(&m_user, u);
  again.Load();
  ASSERT_EQ(again.Records().size(), 4u);
  EXPECT_EQ(again.Records()[2].time, second);
  // Only the length is compared, as the hour shown depends on the time zone of the machine.
  EXPECT_EQ(CViolationModel::TimeText(again.Records()[2].time).size(), std::string("2024-10-15  21:46").size());

  // Disabling needs the right to disable accounts.
  m_host.grantAll = false;
  EXPECT_FALSE(model.DisableUser(&message));
  EXPECT_EQ(message, "当前管理员不能进行本操作！");
  // With it: the one-card loss bits stay, nothing but the status is sent.
  m_host.grantAll = true;
  USERACCOUNT loss{};
  USERACCOUNT::InitUnset(loss);
  loss.id = u.id;
  // Bit 0x2 is set along with the normal status. Disabling has to exchange its own part of the
  // status and leave this bit standing.
  loss.status = STATUS_NORMAL | 0x2;
  ASSERT_EQ(m_user.ModifyUser(loss), 0u);
  m_sim.sent.clear();
  EXPECT_TRUE(model.DisableUser(&message)) << message;
  USERACCOUNT fresh{};
  ASSERT_EQ(m_user.GetUserByLogonName("s2301001", &fresh), 1u);
  EXPECT_EQ(fresh.status, STATUS_LOCAL_DISABLED | 0x2);
  EXPECT_EQ(fresh.balance, u.balance);
  for (const SentRequest& s : m_sim.sent) {
    if (s.code != REQ_MODIFY_USER)
      continue;
    USERACCOUNT sent;
    std::memcpy(&sent, s.body.data(), sizeof sent);
    // The unset markers tell the server to keep its value. Money fields have a marker of their
    // own, UNSET_LIMIT, beside UNSET_INT for the ids.
    EXPECT_EQ(sent.balance, UNSET_LIMIT);
    EXPECT_EQ(sent.classId, UNSET_INT);
  }
}

}  // namespace

namespace {

// A logon name becomes a file name, so it must not be able to name a folder or leave the picture
// folder. A dot inside a name is allowed; a name made of dots alone is not.
TEST(PhotoFile, HostileNamesAreRefused) {
  // The name with a zero byte is built with its length, 3. From a plain literal it would end at
  // the zero and the case would test "a", which is a valid name.
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"s2301001", true},
      {"张三", true},
      {"a.b", true},
      {"..", false},
      {".", false},
      {"", false},
      {"../etc/passwd", false},
      {"..\\..\\boot", false},
      {"a/b", false},
      {std::string("a\0b", 3), false},
      {"tab\there", false},
      {"\xC0\xC1", false},          // not UTF-8
      {"\xF0\x9F\x98\x80", false},  // no GBK form
  };
  for (const auto& c : cases) {
    std::string path, reason;
    EXPECT_EQ(PhotoPathOf("/pics/", c.name, &path, &reason), c.ok) << c.name;
    if (c.ok)
      EXPECT_EQ(path, "/pics/" + c.name + ".JPG");
    else
      EXPECT_FALSE(reason.empty());
  }
}

// Changing the card also changes the logon name, and the photo is stored under that name. It has
// to be copied, and the copy gets the extension .JPG whatever the old one was.
TEST_F(UsersCoreTest, ChangeCardCarriesThePhotoOverWhateverItsExtension) {
  TempDir dir;
  // The program directory is a process-wide setting, here pointed at a temporary folder. It is
  // reset at the end, as the folder goes away with the test.
  SetProgramDirectory(dir.path());
  CreateDirectoryWithParents(dir.file("Pic"));
  // A photo stored by the swipe login as .JPEG is found on a card change.
  WriteFileBytes(dir.file("Pic/s2301003.JPEG"), "photo-bytes");
  ASSERT_EQ(m_user.LoadClassUsers(kClass), 1);
  std::string problem;
  // User 4 is s2301003, the name of the photo file written above.
  EXPECT_EQ(m_user.ChangeCard(4, "s2301003b", &problem), 0u);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(ReadFileBytes(dir.file("Pic/s2301003b.JPG")), "photo-bytes");
  EXPECT_EQ(ReadFileBytes(dir.file("Pic/s2301003.JPEG")), "photo-bytes");  // the old one stays
  EXPECT_EQ(GbkFieldToUtf8(m_user.FindUser(4)->cardNo), "s2301003b");
  // A name taken by another user: refused, nothing copied, the cache unchanged.
  EXPECT_NE(m_user.ChangeCard(4, "s2301004", &problem), 0u);
  EXPECT_EQ(GbkFieldToUtf8(m_user.FindUser(4)->logonName), "s2301003b");
  // An empty result stands for a file that does not exist.
  EXPECT_EQ(ReadFileBytes(dir.file("Pic/s2301004.JPG")), "");
  SetProgramDirectory(std::string());
}

}  // namespace

namespace {

// Runs three settings, status, fee class and machine time, and checks that each request holds its
// own field and the unset markers elsewhere.
TEST_F(UsersCoreTest, SettingsWriteOnlyTheirOwnFields) {
  OnClassNode(kClass);
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  // 挂失 of a user whose one-card loss bit is set: the bit stays, the balance is not sent.
  USERACCOUNT loss{};
  USERACCOUNT::InitUnset(loss);
  loss.id = 20;
  loss.status = STATUS_NORMAL | 0x4;
  ASSERT_EQ(m_user.ModifyUser(loss), 0u);
  m_ui.selection = {Row(20), Row(21)};
  m_ui.setting = UserSetting{};
  // The same scripted setting serves several dialogs; in this one, first is the new status.
  m_ui.setting.first = STATUS_LOCAL_DISABLED;
  m_sim.sent.clear();
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnReportLoss, 0, 32906, m_ui));
  USERACCOUNT u{};
  // Asked from the server and not from the cache, to show that bit 0x4 survived there as well.
  ASSERT_EQ(m_user.GetUserByLogonName(GbkFieldToUtf8(m_user.FindUser(20)->logonName), &u), 1u);
  EXPECT_EQ(u.status, STATUS_LOCAL_DISABLED | 0x4);
  for (const SentRequest& s : m_sim.sent)
    if (s.code == REQ_MODIFY_USER) {
      USERACCOUNT sent;
      std::memcpy(&sent, s.body.data(), sizeof sent);
      EXPECT_EQ(sent.balance, UNSET_LIMIT);
      EXPECT_EQ(sent.feeClassId, UNSET_INT);
    }
  // A fee class for the whole class: every user, the fee fields only.
  m_ui.setting = UserSetting{};
  m_ui.setting.first = 2;
  m_ui.setting.second = 1;
  m_sim.sent.clear();
  // Acts on the whole class although two rows are still selected: 50 requests go out, the closed
  // account's included.
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnSetClassFeeClass, 0, 32935, m_ui));
  EXPECT_EQ(m_sim.Count(REQ_MODIFY_USER), 50);
  EXPECT_EQ(m_user.FindUser(30)->feeClassId, 2);
  // Machine time through the time dialog: one change per selected user.
  m_ui.setting = UserSetting{};
  m_ui.setting.flags = OP_TIME_SUB;
  // Subtracting is expressed twice, by the flag and by the negative amount.
  m_ui.setting.amount = -15;
  m_ui.selection = {Row(22)};
  const int before = m_user.FindUser(22)->machineTime;
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnAdjustUserTime, 0, 32912, m_ui));
  EXPECT_EQ(m_user.FindUser(22)->machineTime, before - 15);
}

}  // namespace

namespace {

TEST_F(UsersCoreTest, PasswordsOfSelectedUsersGoOutAsDigests) {
  OnClassNode(kClass);
  m_ui.node.Origin = NODE_ORIGIN_LIST;
  m_ui.selection = {Row(25), Row(26)};
  m_ui.setting = UserSetting{};
  m_ui.setting.text = "新口令1";
  m_sim.sent.clear();
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnChangePassword, 0, 32910, m_ui));
  // Builds the expected digest the way the request must: the password as GBK in a 32-byte field,
  // then hashed in place. Hashing the UTF-8 bytes would give a different digest.
  char digest[32] = {};
  CopyToGbkField(digest, "新口令1");
  HashPassword(digest);
  int sent = 0;
  for (const SentRequest& s : m_sim.sent) {
    if (s.code != REQ_SET_PASSWORD)
      continue;
    ++sent;
    PASSWORDBODY body;
    ASSERT_EQ(s.body.size(), sizeof body);
    std::memcpy(&body, s.body.data(), sizeof body);
    EXPECT_STREQ(body.digest, digest);
    EXPECT_STREQ(body.admin, "admin");
  }
  // Guards against a loop that found no password request and so checked nothing.
  EXPECT_EQ(sent, 2);
  EXPECT_TRUE(m_ui.lists.empty());
}

}  // namespace

namespace {

// A course class under a new group of the course branch, created as the reservation import does.
int NewCourseClass(CRookUser& user, const char* name) {
  // The group has to be created first: CreateClass writes the new id into the record, and the
  // course needs it as its parent.
  USERCLASS group{};
  group.kind = CLASSKIND_COURSE;
  group.type = USERCLASS_GROUP;
  CopyToGbkField(group.name, std::string(name) + "组");
  if (user.CreateClass(&group) != 0)
    return 0;
  USERCLASS course{};
  course.parentId = group.id;
  course.kind = CLASSKIND_COURSE;
  course.type = USERCLASS_CLASS;
  CopyToGbkField(course.name, name);
  // 0 stands for failure, so a caller must test for it before using the id.
  return user.CreateClass(&course) == 0 ? course.id : 0;
}

}  // namespace

// Adds people and a class to a new course. The result is the number that joined, and a member who
// is there already costs one message without stopping the others.
TEST_F(UsersCoreTest, CourseMembersJoinOnceEachAndAFailureDoesNotStopTheRest) {
  const int course = NewCourseClass(m_user, "C语言_计算机2301(黄磊)");
  ASSERT_GT(course, 0);
  ASSERT_NE(m_user.FindClass(course, USERCLASS_CLASS), nullptr);  // cached from the reply
  EXPECT_EQ(m_user.AddCourseMembers(course, 1, {11}, m_ui), 1);
  // Two checked students, one a member already: one message, the other joins.
  EXPECT_EQ(m_user.AddCourseMembers(course, 1, {11, 12}, m_ui), 1);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0].rfind("该用户信息", 0), 0u);
  // Class 2 may join although users 11 and 12 of it are members by themselves; what counts as a
  // repeat is the same kind with the same id.
  EXPECT_EQ(m_user.AddCourseMembers(course, 2, {kClass}, m_ui), 1);
  EXPECT_EQ(m_user.AddCourseMembers(course, 2, {kClass}, m_ui), 0);
  EXPECT_EQ(m_ui.messages.back(), "加入班级失败");
  std::vector<CLASSMEMBER> members;
  ASSERT_EQ(m_user.LoadCourseMembers(course, &members), 1);
  // Two persons and one class, in the order in which they joined.
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].kind, 1);
  EXPECT_EQ(members[2].kind, 2);
  EXPECT_EQ(members[2].id, kClass);
  // The command on the course class's node opens the dialog, then the list is refilled.
  m_user.SetCurrentNode(123, static_cast<DWORD>(course));
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnAddCourseMembers, 0, 32951, m_ui));
  EXPECT_EQ(m_ui.events.back(), "refill");
  EXPECT_NE(std::find(m_ui.events.begin(), m_ui.events.end(), "n/a:加入选课成员"), m_ui.events.end());
}

TEST_F(UsersCoreTest, TeachingClassChecksAndTheChangeWithoutAChosenClass) {
  // Lengths are counted in GBK bytes, not characters: 31 Chinese characters make 62 bytes and
  // pass, whereas in UTF-8 they would take 93 and exceed the limit of 63.
  const struct {
    TEACHEDIT edit;
    const char* text;
  } cases[] = {
      {{"", 1, 1, 1, 2, 0, ""}, "请输入教学班名称"},
      {{std::string(64, 'a'), 1, 1, 1, 2, 0, ""}, "教学班名称不能超过63个字符"},
      {{std::string(63, 'a'), 1, 1, 1, 2, 0, std::string(32, 'n')}, "说明不能超过31个字符"},
      {{"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", 1, 1, 1, 2, 0, ""}, ""},  // 62 bytes
      {{"x", 1, 1, 1, 2, 1000000, ""}, "授课次数必须在0到999999之间"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TeachGroupModel::Check(c.edit), c.text) << c.edit.name;
  const std::vector<const USERCLASS*> colleges = TeachGroupModel::Colleges(m_user);
  ASSERT_EQ(colleges.size(), 2u);  // both demo groups have teachers
  // Two colleges with three teachers each account for the six teachers that are loaded at the
  // start.
  EXPECT_EQ(TeachGroupModel::TeachersOf(m_user, colleges[0]->id).size(), 3u);
  EXPECT_EQ(TeachGroupModel::ProposedName("黄磊", "数据库"), "黄磊_数据库");
  m_ui.selection.clear();
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnEditTeachGroup, 0, 33001, m_ui));
  EXPECT_EQ(m_ui.messages.back(), "请在教学班列表中选择一个教学班");
}

// Demo term 2024-2025, first half: five teaching classes (ids 1-5); id 6 is of the term before.
TEST_F(UsersCoreTest, TeachingClassListFollowsItsFiltersTheWritesAndKeepsItsCache) {
  // The key is put together from the two years and the half: 24, 25 and 01.
  constexpr int kTerm = 242501;
  CourseNameList courses;
  courses.entries = {{1, "cs101", "C语言程序设计", 64}, {4, "CS120", "数据库原理", 48}};
  ASSERT_EQ(m_user.LoadTeachGroups(kTerm), 1);
  EXPECT_EQ(m_sim.sent.back().code, 0x270101u);
  // The list request is 76 bytes long: 0, the term key and 68 zero bytes.
  EXPECT_EQ(Hex(m_sim.sent.back().body), Le(0) + Le(kTerm) + std::string(136, '0'));
  ASSERT_EQ(m_user.TeachGroups().size(), 5u);
  const auto teacher =
      std::find_if(m_user.Teachers().begin(), m_user.Teachers().end(), [](const USERACCOUNT& t) { return t.id == 1; });
  ASSERT_NE(teacher, m_user.Teachers().end());
  const std::string trueName = GbkFieldToUtf8(teacher->trueName);

  // A 0 for the teacher or the course means no filter on it.
  UserListFill all = m_user.TeachGroupRows(kTerm, 0, 0, courses);
  ASSERT_EQ(all.rows.size(), 5u);
  EXPECT_EQ(all.rows[0].cells, (std::vector<std::string>{"1", trueName + "_C语言程序设计", trueName, "C语言程序设计",
                                                         "计算机2301", "计算机学院", "32", ""}));
  EXPECT_EQ(all.rows[0].itemData, 1u);
  // The filters are combined: teacher 1 has classes 1 and 2, course 4 has classes 2 and 4, and
  // both together leave class 2. An id that matches nothing gives an empty list, not the full one.
  const struct {
    int term, teacher, course;
    std::vector<DWORD> ids;
  } filters[] = {
      {kTerm, 1, 0, {1, 2}}, {kTerm, 0, 4, {2, 4}}, {kTerm, 1, 4, {2}},
      {kTerm, 9999, 0, {}},  {kTerm, 0, 77, {}},    {242402, 0, 0, {}},  // key of no cached class
  };
  for (const auto& f : filters) {
    std::vector<DWORD> ids;
    for (const UserListRow& r : m_user.TeachGroupRows(f.term, f.teacher, f.course, courses).rows)
      ids.push_back(r.itemData);
    EXPECT_EQ(ids, f.ids) << f.teacher << "/" << f.course;
  }

  // Lost or spoiled replies, for this term or another, keep what the cache holds.
  const std::function<void(DWORD, UserReply&)> spoils[] = {
      [](DWORD, UserReply& r) { r = UserReply{}; },
      [](DWORD, UserReply& r) { r.data.pop_back(); },
      [](DWORD, UserReply& r) { r.status += 1; },
  };
  for (const auto& spoil : spoils) {
    m_sim.spoil = spoil;
    EXPECT_EQ(m_user.LoadTeachGroups(kTerm), 0);
    // A failed load of another term must keep the old classes and also the old term key. If the
    // key alone moved on, the list would be taken for that of the new term.
    EXPECT_EQ(m_user.LoadTeachGroups(232402), 0);
    EXPECT_EQ(m_user.TeachGroups().size(), 5u);
    EXPECT_EQ(m_user.LoadedTeachTerm(), kTerm);
  }
  m_sim.spoil = nullptr;

  // Create appends the stored record, modify replaces it: the list shows both.
  TEACHGROUP rec = m_user.TeachGroups()[0];
  // Id 0 means create. Saving writes the new id, 7, into the record, and saving the same record
  // again is therefore a change and no second class.
  rec.id = 0;
  CopyToGbkField(rec.name, "新教学班");
  ASSERT_EQ(m_user.SaveTeachGroup(&rec), 0u);
  EXPECT_EQ(rec.id, 7);
  rec.lessons = 9;
  ASSERT_EQ(m_user.SaveTeachGroup(&rec), 0u);
  all = m_user.TeachGroupRows(kTerm, 0, 0, courses);
  ASSERT_EQ(all.rows.size(), 6u);
  EXPECT_EQ(all.rows[5].cells[1], "新教学班");
  EXPECT_EQ(all.rows[5].cells[6], "9");

  // Change of the chosen class opens the dialog on it.
  m_ui.selection = {{7, "6"}};
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnEditTeachGroup, 0, 33001, m_ui));
  EXPECT_EQ(m_ui.events.back(), "n/a:教学班");

  // Delete: asked over the names, cancelled sends nothing; confirmed sends the id alone.
  m_ui.selection = {{7, "6"}, {2, "2"}};
  m_ui.answer = false;
  // The count is compared because earlier requests are still in the list.
  const int before = m_sim.Count(0x270103);
  EXPECT_FALSE(m_user.OnOperation(RookUserOp::OnDeleteTeachGroups, 0, 33002, m_ui));
  EXPECT_EQ(m_sim.Count(0x270103), before);
  EXPECT_EQ(m_ui.confirmed, (std::vector<std::string>{"新教学班", trueName + "_数据库原理"}));
  m_ui.answer = true;
  m_ui.events.clear();
  // Each accepted deletion takes its class out of the cache at once, so 6 rows become 4 without a
  // new load.
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnDeleteTeachGroups, 0, 33002, m_ui));
  // The body is 352 bytes: the id and 348 zero bytes. None of the class's other fields are sent.
  EXPECT_EQ(Hex(m_sim.sent.back().body), Le(2) + std::string(696, '0'));
  EXPECT_EQ(m_ui.events, (std::vector<std::string>{"wait:正在执行删除操作...", "refill", "hide"}));
  EXPECT_EQ(m_user.FindTeachGroup(7), nullptr);
  EXPECT_EQ(m_user.TeachGroupRows(kTerm, 0, 0, courses).rows.size(), 4u);
  // A refused delete keeps the class and says so.
  m_sim.spoil = [](DWORD, UserReply& r) { r.status = 0x100000E; };
  m_ui.selection = {{1, "1"}};
  m_ui.messages.clear();
  // True even though the server refused: the message carries the failure, and the class has to
  // stay in the cache.
  EXPECT_TRUE(m_user.OnOperation(RookUserOp::OnDeleteTeachGroups, 0, 33002, m_ui));
  EXPECT_NE(m_user.FindTeachGroup(1), nullptr);
  ASSERT_EQ(m_ui.messages.size(), 1u);
  EXPECT_EQ(m_ui.messages[0].rfind("删除教学班失败：", 0), 0u);
  m_sim.spoil = nullptr;
}
