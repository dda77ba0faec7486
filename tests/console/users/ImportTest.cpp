// The import files of the user area: the reader and the three parsers as case
// tables (GBK and UTF-8, the sample files the dialogs write, broken lines),
// the password source, and each import run against the simulator's demo
// school with the refused lines and users listed.
#include "console/core/PasswordDigest.h"
#include "console/users/AccountImport.h"
#include "console/users/CourseImport.h"
#include "console/users/ImportFile.h"
#include "console/users/RookUser.h"
#include "console/users/UserCreation.h"
#include "console/users/ValueImport.h"
#include "platform/win/CodePage.h"
#include "tests/console/users/UsersCoreSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// The upper limit in fen, 100.00 yuan: the case table below accepts 10000 and refuses 10001.
constexpr int kMaxFen = 10000;

// Literals in this source are UTF-8. Converting them first makes each parser test go through the
// reader's GBK decoding as well.
ImportText Gbk(const std::string& utf8) {
  return ReadImportBytes(Utf8ToGbk(utf8));
}

TEST(ImportFile, LinesEncodingsAndFields) {
  // GBK, UTF-8 with and without a byte-order mark read the same.
  const std::string text = "一组,一班,s1\r\n\r\n二组,二班,s2\n";
  for (const std::string& bytes : {Utf8ToGbk(text), text, "\xEF\xBB\xBF" + text}) {
    const ImportText t = ReadImportBytes(bytes);
    // The blank line gives no record but is still counted, so the second record carries number 3
    // and messages point at the line the user sees in the file.
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].text, "一组,一班,s1");
    EXPECT_EQ(t.lines[1].number, 3);
    EXPECT_EQ(t.lines[1].text, "二组,二班,s2");
  }
  EXPECT_FALSE(ReadImportBytes(Utf8ToGbk(text)).utf8);
  EXPECT_TRUE(ReadImportBytes(text).utf8);
  // 510 GBK bytes is a line; 511 is one over-long line, not two records.
  const ImportText t = ReadImportBytes(std::string(510, 'a') + "\n" + std::string(511, 'b') + "\n" +
                                       Utf8ToGbk(std::string(255, 'c') + std::string(128, 'x')) + "\n");
  // An over-long line stays in the result with its flag set, which lets the parser refuse it by
  // number. The line after it is read normally.
  ASSERT_EQ(t.lines.size(), 3u);
  EXPECT_FALSE(t.lines[0].tooLong);
  EXPECT_TRUE(t.lines[1].tooLong);
  EXPECT_FALSE(t.lines[2].tooLong);
  const ImportText wide = ReadImportBytes(std::string(256, 'a') + std::string(255 * 1, ' ') + "汉汉\n");
  EXPECT_TRUE(wide.lines[0].tooLong);  // 511 + 6 UTF-8 bytes: 515 GBK bytes

  // The second argument caps the number of fields: the last one keeps the rest of the line, commas
  // included. Trailing empty fields are kept, but the result is not padded up to the cap, so "a,,"
  // gives three fields and not nine.
  EXPECT_EQ(SplitImportFields("a,b,c", 2), (std::vector<std::string>{"a", "b,c"}));
  EXPECT_EQ(SplitImportFields("a,,", 9), (std::vector<std::string>{"a", "", ""}));
}

// Length limits count GBK bytes, not characters: sixteen Chinese characters are 32 bytes and
// exceed the 31 allowed for a name. The last case has eleven fields, and the surplus ones do no
// harm.
TEST(AccountImport, CaseTable) {
  const struct {
    const char* name;
    std::string line;
    std::string reason;  // empty: accepted
  } cases[] = {
      {"two fields", "一组,一班", "学号不能为空"},
      {"empty number", "一组,一班,,张三", "学号不能为空"},
      {"empty group", ",一班,s1", "班级组名不能为空"},
      {"PUBLIC class", "一组,PUBLIC,s1", "班级名和学号不能使用public"},
      {"public number", "一组,一班,Public", "班级名和学号不能使用public"},
      {"64-byte group", std::string(64, 'g') + ",一班,s1",
       "班级组名【" + std::string(64, 'g') + "】长度超出63字节，不能导入帐户."},
      {"16 characters of name", "一组,一班,s1,一二三四五六七八九十一二三四五六",
       "姓名【一二三四五六七八九十一二三四五六】长度超出31字节，不能导入帐户."},
      {"20-byte card", "一组,一班,s1,," + std::string(20, '9'),
       "卡号【" + std::string(20, '9') + "】长度超出19字节，不能导入帐户."},
      {"balance in yuan", "一组,一班,s1,,,,12.5", "余额【12.5】不是以分为单位的整数"},
      {"negative balance", "一组,一班,s1,,,,-100", "输入金额不合法"},
      {"balance above MAXMONEY", "一组,一班,s1,,,,10001", "金额不能大于100.00元"},
      {"balance at MAXMONEY", "一组,一班,s1,,,,10000", ""},
      {"negative time", "一组,一班,s1,,,,,-5", "机时【-5】不是以分钟为单位的整数"},
      {"63-byte group, all fields", std::string(63, 'g') + ",一班,s1,张三,C1,pw,0,60,女,extra,more", ""},
  };
  for (const auto& c : cases) {
    const AccountImportFile f = ParseAccountImport(Gbk(c.line + "\r\n"), kMaxFen, 0);
    // A line ends up either as one row or as one refusal, so both lists are checked in each
    // branch.
    if (c.reason.empty()) {
      ASSERT_EQ(f.rows.size(), 1u) << c.name;
      EXPECT_TRUE(f.refusals.empty()) << c.name;
    } else {
      EXPECT_TRUE(f.rows.empty()) << c.name;
      ASSERT_EQ(f.refusals.size(), 1u) << c.name;
      EXPECT_EQ(f.refusals[0].reason, c.reason) << c.name;
    }
  }
  const AccountImportFile f =
      ParseAccountImport(Gbk("g,c,s1,张三,,,1,2,男\r\ng,c,s2,,,,,,女\r\ng,c,s3,,,,,,其他"), kMaxFen, 0);
  // The last line has no line end and still counts. A sex other than the two known words is not
  // refused but stored as 0.
  ASSERT_EQ(f.rows.size(), 3u);
  EXPECT_EQ(f.rows[0].balance, 1);
  EXPECT_EQ(f.rows[0].minutes, 2);
  EXPECT_EQ(f.rows[0].sex, 1);
  EXPECT_EQ(f.rows[1].sex, 2);
  EXPECT_EQ(f.rows[2].sex, 0);
  // The MINMONEY of deposits holds for opening balances too.
  EXPECT_EQ(ParseAccountImport(Gbk("g,c,s1,,,,50"), kMaxFen, 100).refusals.at(0).reason, "金额不能小于1.00元");
}

TEST(AccountImport, BrokenFileListsEveryRefusedLineAndKeepsTheRest) {
  ImportText t;
  ASSERT_TRUE(ReadImportFile(TestDataPath("users/BrokenAccounts.csv"), &t));
  const AccountImportFile f = ParseAccountImport(t, kMaxFen, 0);
  // Only the fifth line survives. Its row keeps the number from the file, not its position among
  // the accepted rows.
  ASSERT_EQ(f.rows.size(), 1u);
  EXPECT_EQ(f.rows[0].fields[2], "s3");
  EXPECT_EQ(f.rows[0].line, 5);
  EXPECT_EQ(RefusalText(f.refusals),
            "第1行: 学号不能为空\r\n第2行: 行长度超出510字节，不能导入帐户\r\n"
            "第3行: 班级名和学号不能使用public\r\n第4行: 余额【12.5】不是以分为单位的整数\r\n");
  // A file that cannot be opened is reported by the return value, apart from refusals, which
  // belong to files that were read.
  EXPECT_FALSE(ReadImportFile(TestDataPath("users/no-such-file.csv"), &t));
}

TEST(AccountImport, SampleFilesAsWrittenAndCheckedIn) {
  for (int which : {1, 2}) {
    const std::string written = SampleAccountFile(which);
    const std::string name = SampleAccountFileName(which);
    // Compared byte for byte, so a change to the sample text in the code needs the same change in
    // the checked-in file.
    EXPECT_EQ(written, ReadFileBytes(TestDataPath("users/" + name))) << name;
    const std::string utf8Name = which == 1 ? "SampleAccount1-utf8.csv" : "SampleAccount2-utf8.txt";
    const AccountImportFile gbk = ParseAccountImport(ReadImportBytes(written), kMaxFen, 0);
    ImportText u;
    ASSERT_TRUE(ReadImportFile(TestDataPath("users/" + utf8Name), &u));
    EXPECT_TRUE(u.utf8);
    const AccountImportFile utf8 = ParseAccountImport(u, kMaxFen, 0);
    ASSERT_EQ(gbk.rows.size(), 6u) << name;
    ASSERT_EQ(utf8.rows.size(), 6u) << name;
    EXPECT_TRUE(gbk.refusals.empty());
    // Both encodings of a sample must agree in each field of each row, not only in the number of
    // rows.
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < kAccountFields; ++k)
        EXPECT_EQ(gbk.rows[i].fields[k], utf8.rows[i].fields[k]);
    EXPECT_EQ(gbk.rows[2].fields[1], "00测控1");
    EXPECT_EQ(gbk.rows[3].fields[0], "机电工程");
    // The two samples differ here: the second fills in card numbers, the first leaves them empty.
    EXPECT_EQ(gbk.rows[0].fields[4], which == 2 ? "C1021101" : "");
  }
  EXPECT_EQ(SampleCourseFile(), ReadFileBytes(TestDataPath("users/CourseAccount.txt")));
}

// The mode decides how the third field is read: 0 takes whole minutes and may be negative, 1 takes
// yuan and gives fen (12.5 becomes 1250), 2 takes a password, and 3 takes minutes followed by a
// category number and days of validity.
TEST(ValueImport, CaseTable) {
  const struct {
    int mode;
    const char* line;
    const char* reason;  // nullptr: accepted
    std::int32_t amount;
  } cases[] = {
      {1, "s1,张三,12.5", nullptr, 1250},
      {1, "s1,张三,1.234", "补助【1.234】不是金额(元，最多两位小数)", 0},
      {1, "s1,张三,-1", "补助【-1】不是金额(元，最多两位小数)", 0},
      {1, "s1,张三,0", nullptr, 0},
      {0, "s1,张三,-30", nullptr, -30},
      {0, "s1,张三,1.5", "机时【1.5】不是以分钟为单位的整数", 0},
      {0, ",张三,30", "学号不能为空", 0},
      {2, "s1,张三,", "密码不能为空", 0},
      {2, "s1", "密码不能为空", 0},
      {2, "s1,张三,new-pw", nullptr, 0},
      {3, "s1,张三,60,1,30", nullptr, 60},
      {3, "s1,张三,60", "机时类别编号【】不正确", 0},
      {3, "s1,张三,60,1,x", "有效期【x】不是天数", 0},
  };
  for (const auto& c : cases) {
    const ValueImportFile f = ParseValueImport(Gbk(c.line), c.mode);
    if (!c.reason) {
      ASSERT_EQ(f.rows.size(), 1u) << c.line;
      // A password line has no amount, so its row is expected to hold 0.
      EXPECT_EQ(f.rows[0].amount, c.amount) << c.line;
    } else {
      ASSERT_EQ(f.refusals.size(), 1u) << c.line;
      EXPECT_EQ(f.refusals[0].reason, c.reason) << c.line;
    }
  }
}

TEST(CourseImport, CaseTable) {
  const CourseImportFile f = ParseCourseImport(Gbk(
      "选修,数据库,s1\r\n选修,public,s1\r\n选修,数据库\r\n选修,数据库,s2,张三\r\n" + std::string(64, 'g') + ",c,s"));
  ASSERT_EQ(f.rows.size(), 2u);
  ASSERT_EQ(f.refusals.size(), 3u);
  EXPECT_EQ(f.refusals[0].reason, "班级名和学号不能使用public");
  EXPECT_EQ(f.refusals[1].reason, "学号不能为空");
  // The messages of the account import, without their final ".".
  EXPECT_EQ(f.refusals[2].reason, "班级组名【" + std::string(64, 'g') + "】长度超出63字节，不能导入帐户");
}

TEST(ImportPasswords, ComeFromTheSystemsRandomSource) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string p = RandomDigitPassword();
    // Leading zeros must be kept: a draw of 42 has to come out as 00000042, or the length check
    // fails.
    ASSERT_EQ(p.size(), 8u);
    for (char c : p)
      ASSERT_TRUE(c >= '0' && c <= '9') << p;
    // The set drops duplicates, so the amount by which its size falls short of 200 is the number
    // of repeats.
    seen.insert(p);
  }
  // 200 draws of 10^8: a repeat is a one-in-5000 event, many would be a broken source.
  EXPECT_GE(seen.size(), 198u);
}

// ---- runs against the simulator ----

class ImportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrameHost(&m_host);
    ASSERT_TRUE(m_sim.ok()) << m_sim.error();
    // m_user is built without a socket, so the exchange has to be in place before Load sends its
    // first request. It also goes through m_sim, whose sent list the tests read.
    m_user.SetExchange(m_sim.Exchange());
    ASSERT_EQ(m_user.Load(), 1);
  }
  // The host is a member of this fixture, so the global pointer to it must be cleared before the
  // fixture is destroyed.
  void TearDown() override { SetFrameHost(nullptr); }
  // Returns copies in the order of sending, so a result stays valid when a test clears m_sim.sent
  // for its next step.
  std::vector<SentRequest> SentOf(DWORD code) const {
    std::vector<SentRequest> out;
    for (const SentRequest& r : m_sim.sent)
      if (r.code == code)
        out.push_back(r);
    return out;
  }

  CoreHost m_host;
  SimConsole m_sim;
  CRookUser m_user{nullptr};
};

TEST_F(ImportRunTest, AccountsEndToEndWithRefusedLinesAndUsers) {
  // Line 2 is refused by its checks, line 3 by the server (the logon name is
  // taken); the others create a group, a class and three users.
  const std::string file =
      "新组,新班,imp001,张明,,,500,60,男\r\n"
      "新组,新班\r\n"
      "新组,新班,s2301001,重复\r\n"
      "新组,新班,imp002,李华,CARD2\r\n"
      "新组,新班,imp003\r\n";
  const AccountImportFile parsed = ParseAccountImport(Gbk(file), kMaxFen, 0);
  // Five lines less the one without a student number. The duplicate s2301001 passes here, because
  // only the server knows that the name is taken.
  ASSERT_EQ(parsed.rows.size(), 4u);
  AccountImportOptions options;
  options.mode = 1;
  int n = 0;
  std::vector<int> progress;
  // The generator returns 12345670, 12345671 and so on, which makes visible who drew which
  // password. The refused s2301001 uses up 12345671, so the table below jumps from 0 to 2.
  const AccountImportResult r = RunAccountImport(
      m_user, parsed, options, [&](const std::string&, int done, int) { progress.push_back(done); },
      [&n] { return std::string("1234567") + static_cast<char>('0' + n++); });
  EXPECT_EQ(r.created, 3);
  // Refusals from parsing come first, then the failures of the run. They are worded differently:
  // the former name the line, the latter the user.
  EXPECT_EQ(r.errors, "第2行: 学号不能为空\r\n创建用户s2301001失败,原因:已存在！\r\n");
  // The password table in the order of creation; the failed row has no line.
  EXPECT_EQ(r.passwords, "用户名,密码\r\nimp001,12345670\r\nimp002,12345672\r\nimp003,12345673\r\n");
  // The error text is shown and may be passed on, so it must not contain a generated password.
  EXPECT_EQ(r.errors.find("1234567"), std::string::npos);
  EXPECT_EQ(progress.front(), 0);
  // Progress counts rows handled, not users created: it reaches 4 although only 3 were created.
  EXPECT_EQ(progress.back(), 4);
  // One group and one class created, though four rows name them.
  EXPECT_EQ(m_sim.Count(REQ_CREATE_CLASS), 2);
  // Sent once for the whole run, not once per row or class.
  EXPECT_EQ(m_sim.Count(REQ_END_IMPORT), 1);
  const USERCLASS* group = m_user.FindGroupByName("新组", CLASSKIND_ADMINISTRATIVE);
  ASSERT_NE(group, nullptr);
  const USERCLASS* cls = m_user.FindClassByNameInGroup("新班", group->id);
  ASSERT_NE(cls, nullptr);
  ASSERT_EQ(m_user.LoadClassUsers(cls->id), 1);
  ASSERT_EQ(m_user.UsersOfClass(cls->id).size(), 3u);
  USERACCOUNT u{};
  ASSERT_EQ(m_user.GetUserByLogonName("imp001", &u), 1u);
  EXPECT_EQ(u.balance, 500);
  EXPECT_EQ(u.machineTime, 60);
  EXPECT_EQ(u.sex, 1);
  EXPECT_EQ(GbkFieldToUtf8(u.cardNo), "imp001");  // an empty card number is the student number
  ASSERT_EQ(m_user.GetUserByLogonName("imp002", &u), 1u);
  EXPECT_EQ(GbkFieldToUtf8(u.cardNo), "CARD2");
  // Passwords went out digested.
  for (const SentRequest& s : SentOf(REQ_CREATE_USER)) {
    USERACCOUNT sent;
    std::memcpy(&sent, s.body.data(), sizeof sent);
    EXPECT_EQ(std::strlen(sent.password), 14u);
    // A digest is 14 characters long, so the length alone would not rule out a padded plain
    // password. The generated ones share their first seven digits, and those must not appear.
    EXPECT_NE(std::string(sent.password).substr(0, 7), "1234567");
  }
}

TEST_F(ImportRunTest, AccountPasswordModes) {
  const AccountImportFile parsed = ParseAccountImport(
      Gbk("g2,c2,pm1,,C-PM1,abcdefghijklmnopqrst\r\ng2,c2,pm2,,,\r\ng2,c2,pm3,,,0123456789abcd\r\n"), kMaxFen, 0);
  ASSERT_EQ(parsed.rows.size(), 3u);
  AccountImportOptions options;
  // In mode 2 the password comes from the file's sixth field.
  options.mode = 2;
  AccountImportResult r = RunAccountImport(m_user, parsed, options, nullptr);
  // A 20-character password is cut to 14 before digesting; an empty one is refused.
  EXPECT_EQ(r.errors, "创建用户pm2失败,原因:密码不能为空\r\n");
  std::vector<SentRequest> sent = SentOf(REQ_CREATE_USER);
  // The empty password of pm2 is refused before anything is sent, so three rows make two requests.
  ASSERT_EQ(sent.size(), 2u);
  USERACCOUNT rec;
  std::memcpy(&rec, sent[0].body.data(), sizeof rec);
  // The first 14 of the 20 letters, a to n. HashPassword writes the digest over its argument, so
  // the buffer must be writable and have room for it.
  char expected[32] = "abcdefghijklmn";
  HashPassword(expected);
  EXPECT_STREQ(rec.password, expected);
  // Digests from the file: sent as they are, and only when they are digests.
  m_sim.sent.clear();
  const AccountImportFile digests =
      ParseAccountImport(Gbk("g2,c2,pm4,,,0123456789abcd\r\ng2,c2,pm5,,,plain\r\n"), kMaxFen, 0);
  options.digested = true;
  r = RunAccountImport(m_user, digests, options, nullptr);
  EXPECT_EQ(r.errors, "创建用户pm5失败,原因:文件中的密码不是加密密码\r\n");
  sent = SentOf(REQ_CREATE_USER);
  // "plain" is refused on the console's side and no request goes out for pm5.
  ASSERT_EQ(sent.size(), 1u);
  std::memcpy(&rec, sent[0].body.data(), sizeof rec);
  EXPECT_STREQ(rec.password, "0123456789abcd");
  // Mode 3 with an empty card: the student number, as the card number is.
  m_sim.sent.clear();
  // Starts from fresh options, because digested is still true from the step before and would make
  // the plain student number be treated as a digest.
  options = AccountImportOptions{};
  options.mode = 3;
  RunAccountImport(m_user, ParseAccountImport(Gbk("g2,c2,pm6"), kMaxFen, 0), options, nullptr);
  sent = SentOf(REQ_CREATE_USER);
  ASSERT_EQ(sent.size(), 1u);
  std::memcpy(&rec, sent[0].body.data(), sizeof rec);
  char pm6[32] = "pm6";
  HashPassword(pm6);
  EXPECT_STREQ(rec.password, pm6);
}

TEST_F(ImportRunTest, ValuesEndToEnd) {
  ImportText t;
  ASSERT_TRUE(ReadImportFile(TestDataPath("users/MachineTime.txt"), &t));
  ValueImportFile f = ParseValueImport(t, 0);
  // Added by hand, since the file itself names existing users. It passes no parser, so the unknown
  // name is met only in the run.
  f.rows.push_back({9, "nobody", "无名", "15", 15});
  // With false the first column is a logon name; the card-number run further down passes true.
  ValueImportResult r = RunValueImport(m_user, f, 0, false, nullptr);
  EXPECT_EQ(r.applied, 2);
  EXPECT_EQ(r.errors, "nobody,无名,15\r\n");
  // The negative time goes out as a subtraction; the zero line sends nothing.
  const std::vector<SentRequest> changes = SentOf(REQ_ACCOUNT_CHANGE);
  ASSERT_EQ(changes.size(), 2u);
  ACCOUNTCHANGE c;
  std::memcpy(&c, changes[1].body.data(), sizeof c);
  EXPECT_EQ(c.flags, OP_TIME_SUB);
  // The amount keeps its sign although the flag already says subtraction. A change to either one
  // alone would alter what is sent.
  EXPECT_EQ(c.amount, -30);
  std::memcpy(&c, changes[0].body.data(), sizeof c);
  EXPECT_EQ(c.flags, OP_TIME_ADD);
  EXPECT_EQ(c.amount, 90);

  // Passwords by card number: the error line holds no password.
  USERACCOUNT u{};
  ASSERT_EQ(m_user.GetUserByLogonName("s2301005", &u), 1u);
  // The card number is read from the server instead of being written here, so the test does not
  // depend on how the demo data numbers its cards.
  const std::string card = GbkFieldToUtf8(u.cardNo);
  r = RunValueImport(m_user, ParseValueImport(Gbk(card + ",五,secret-1\r\nno-card,六,secret-2\r\n"), 2), 2, true,
                     nullptr);
  EXPECT_EQ(r.applied, 1);
  // The other modes repeat the value in the error line, as "nobody,无名,15" above. For passwords the
  // line stops after the name.
  EXPECT_EQ(r.errors, "no-card,六\r\n");
  EXPECT_EQ(SentOf(REQ_SET_PASSWORD).size(), 1u);
  // Subsidy in fen.
  m_sim.sent.clear();
  r = RunValueImport(m_user, ParseValueImport(Gbk("s2301006,,12.5"), 1), 1, false, nullptr);
  EXPECT_EQ(r.applied, 1);
  // The list was cleared just before, so the first change in it is the subsidy. 12.5 yuan goes out
  // as 1250 fen.
  std::memcpy(&c, SentOf(REQ_ACCOUNT_CHANGE).at(0).body.data(), sizeof c);
  EXPECT_EQ(c.flags, OP_SUBSIDY_ADD);
  EXPECT_EQ(c.amount, 1250);
}

TEST_F(ImportRunTest, CourseMembersEndToEnd) {
  // The server refuses to create the course class "坏班": its later lines are
  // not tried again, though another class comes between them.
  m_sim.spoil = [](DWORD code, UserReply& reply) {
    // The size is checked before the reply is read as a USERCLASS, because a reply with an error
    // may carry no record. Only this one name is spoiled, so the group and the other class are
    // created normally.
    if (code == REQ_CREATE_CLASS && reply.data.size() == sizeof(USERCLASS) &&
        GbkFieldToUtf8(reinterpret_cast<const USERCLASS*>(reply.data.data())->name) == "坏班") {
      reply.status = 0x1000009;
      reply.data.clear();
    }
  };
  const CourseImportFile f = ParseCourseImport(
      Gbk("选修组,坏班,s2301001\r\n选修组,好班,s2301001\r\n选修组,坏班,s2301002\r\n选修组,好班,s2301001\r\n"
          "选修组,好班,nobody\r\n"));
  const CourseImportResult r = RunCourseImport(m_user, f, nullptr);
  // The same student twice: two requests, and the server refuses the second.
  EXPECT_EQ(r.errors, "创建班级坏班失败\r\n导入逻辑帐户s2301001出错，原因:已存在！\r\n帐户nobody不存在,不能导入。\r\n");
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(m_sim.Count(REQ_ADD_TO_CLASS), 2);
  const USERCLASS* group = m_user.FindGroupByName("选修组", CLASSKIND_COURSE);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, CLASSKIND_COURSE);
  // Groups are looked up by name and kind together, so the new course group must not turn up among
  // the administrative ones.
  EXPECT_EQ(m_user.FindGroupByName("选修组", CLASSKIND_ADMINISTRATIVE), nullptr);
}

// A course group the import created for a class the server then refused is
// not left behind empty (a server that refuses the class, and deletes).
TEST_F(ImportRunTest, RefusedCourseClassTakesItsNewGroupAlong) {
  std::vector<DWORD> codes;
  int deleted = 0;
  // Kept both to forward the requests not answered here and to put the exchange back at the end.
  const UserExchange real = m_sim.Exchange();
  m_user.SetExchange([&](DWORD code, const void* body, DWORD length, DWORD timeout) -> UserReply {
    codes.push_back(code);
    USERCLASS rec{};
    if (code == REQ_CREATE_CLASS && length == sizeof rec) {
      std::memcpy(&rec, body, sizeof rec);
      // Groups and classes share one request code and differ in the record's type. Refusing only
      // classes leaves the group created and the class failed, which is the state under test.
      if (rec.type == USERCLASS_CLASS)
        return UserReply{TRUE, 0x1000008, {}};
      // The group's creation is answered with the whole record and a made-up id. The simulator
      // never hears of group 900, which is why its deletion is answered here too.
      rec.id = 900;
      const auto* bytes = reinterpret_cast<const BYTE*>(&rec);
      return UserReply{TRUE, 0, std::vector<BYTE>(bytes, bytes + sizeof rec)};
    }
    if (code == REQ_DELETE_CLASS) {
      std::int32_t id = 0;
      std::memcpy(&id, body, sizeof id);
      deleted = id;
      return UserReply{TRUE, 0, {}};
    }
    return real(code, body, length, timeout);
  });
  const CourseImportResult r = RunCourseImport(m_user, ParseCourseImport(Gbk("新选修组,坏班,s2301001\r\n")), nullptr);
  EXPECT_EQ(r.errors, "创建班级坏班失败\r\n");
  // The id shows that the deleted group is the one just created, not some other group.
  EXPECT_EQ(deleted, 900);
  EXPECT_EQ(m_user.FindGroupByName("新选修组", CLASSKIND_COURSE), nullptr);
  // A group that was there before stays.
  deleted = 0;
  const CourseImportResult again =
      RunCourseImport(m_user, ParseCourseImport(Gbk("公共选修,坏班,s2301001\r\n")), nullptr);
  EXPECT_EQ(again.errors, "创建班级坏班失败\r\n");
  // The group existed before the run, so the same failure of its class must not send a delete. The
  // reset to 0 above is what makes this check meaningful.
  EXPECT_EQ(deleted, 0);
  // The lambda refers to locals of this test, while m_user lives until the fixture ends, so it
  // must be replaced before the body returns.
  m_user.SetExchange(real);
}

}  // namespace

namespace {

// Names are the prefix plus the number, padded with zeros to the given digits. Starting at 95,
// five names end at 99 and fit two digits; starting at 96 they would need 100 and are refused. The
// long prefix has 28 characters, and four digits make 32, one over the limit.
TEST(UserCreation, BatchChecks) {
  const struct {
    const char* prefix;
    long long start, digits, count;
    const char* message;  // nullptr: the names below
    std::vector<std::string> names;
  } cases[] = {
      {"s", 1, 3, 3, nullptr, {"s001", "s002", "s003"}},
      {"s", 95, 2, 5, nullptr, {"s95", "s96", "s97", "s98", "s99"}},
      {"s", 96, 2, 5, "用户名不合法", {}},
      {"s", 0, 0, 2, "用户名不合法", {}},
      {"solo", 0, 0, 1, nullptr, {"solo"}},
      {"", 0, 0, 1, "用户名不合法", {}},
      {"Public", 1, 2, 1, "用户名不能使用public", {}},
      {"s", 0, 10, 1, "可变位数最多只能为9位", {}},
      {"s", 0, 4, 201, "一次最多只能创建200个用户", {}},
      {"abcdefghijklmnopqrstuvwxyz12", 0, 4, 1, "用户名最长只能为31位", {}},
  };
  for (const auto& c : cases) {
    UserCreationInput in;
    in.prefix = c.prefix;
    in.start = c.start;
    in.digits = c.digits;
    in.count = c.count;
    // A valid identity, so that each case gets as far as the check it is about.
    in.identity = 0x100;
    std::vector<std::string> names;
    std::string message;
    EXPECT_EQ(CheckBatchCreation(in, &names, &message), c.message == nullptr) << c.prefix << c.start;
    if (c.message)
      EXPECT_EQ(message, c.message) << c.prefix << c.start;
    else
      EXPECT_EQ(names, c.names);
  }
  UserCreationInput in;
  in.prefix = "s";
  in.identity = 0x100;
  in.password = "a";
  in.confirm = "b";
  std::vector<std::string> names;
  std::string message;
  EXPECT_FALSE(CheckBatchCreation(in, &names, &message));
  EXPECT_EQ(message, "口令不一致");
  in.randomPasswords = true;
  in.identity = -1;
  EXPECT_FALSE(CheckBatchCreation(in, &names, &message));
  // The two typed passwords still differ at this point, yet the message is the one about the
  // identity.
  EXPECT_EQ(message, "请选择有效的身份");
  EXPECT_EQ(CategoryIndexOfIdentity(0x100), 0);
  EXPECT_EQ(CategoryIndexOfIdentity(0x200), 1);
  // 0x300 has the bits of both 0x100 and 0x200; the lower category wins.
  EXPECT_EQ(CategoryIndexOfIdentity(0x300), 0);
  EXPECT_EQ(CategoryIndexOfIdentity(0x400), 2);
}

TEST_F(ImportRunTest, BatchCreationListsFailuresAndRandomPasswords) {
  UserCreationInput in;
  in.prefix = "s23010";
  in.start = 48;
  in.digits = 2;
  in.count = 4;  // s2301048 and s2301049 exist already
  in.randomPasswords = true;
  in.identity = 0x100;
  in.trueName = "甲";
  in.classId = 2;
  std::vector<std::string> names;
  std::string message;
  ASSERT_TRUE(CheckBatchCreation(in, &names, &message)) << message;
  int n = 0;
  // A password is drawn for each name tried, also for the two the server refuses. These use up 0
  // and 1, so the first user created gets 99999992.
  const UserCreationResult r =
      RunUserCreation(m_user, in, names, true, nullptr, [&n] { return "9999999" + std::to_string(n++); });
  EXPECT_EQ(r.failures, "创建用户s2301048已存在！\r\n创建用户s2301049已存在！\r\n");
  EXPECT_EQ(r.passwords, "用户名,密码\r\ns2301050,99999992\r\ns2301051,99999993\r\n");
  ASSERT_EQ(r.created.size(), 2u);
  EXPECT_EQ(GbkFieldToUtf8(r.created[0].trueName), "");  // only number 0 gets the true name
  // No card number was given, so the logon name takes its place.
  EXPECT_EQ(GbkFieldToUtf8(r.created[0].cardNo), "s2301050");
  // A typed password goes to every user of a batch.
  m_sim.sent.clear();
  // The other fields keep their values, digits = 2 among them, so the names are tp01 and tp02.
  in.prefix = "tp";
  in.start = 1;
  in.count = 2;
  in.randomPasswords = false;
  in.password = in.confirm = "same-pw";
  ASSERT_TRUE(CheckBatchCreation(in, &names, &message));
  RunUserCreation(m_user, in, names, true, nullptr);
  char digest[32] = "same-pw";
  HashPassword(digest);
  const std::vector<SentRequest> sent = SentOf(REQ_CREATE_USER);
  // names still held the four of the first batch before the second check. Two requests show that
  // the check replaces the list instead of adding to it.
  ASSERT_EQ(sent.size(), 2u);
  for (const SentRequest& s : sent) {
    USERACCOUNT rec;
    std::memcpy(&rec, s.body.data(), sizeof rec);
    // The digest depends on the password alone, so one expected value serves for both users.
    EXPECT_STREQ(rec.password, digest);
  }
}

}  // namespace
