// The terminal's core: settings, layout, the result-code table, the swipe flow,
// photo names, timetable geometry, the scroll model, the board and DevInfo.tmp,
// and the web panel's navigation policy.

#include "platform/win/CodePage.h"
#include "terminal/core/BoardModel.h"
#include "terminal/core/CardOp.h"
#include "terminal/core/NavPolicy.h"
#include "terminal/core/ResultTable.h"
#include "terminal/core/SwipeFlow.h"
#include "terminal/core/TermLayout.h"
#include "terminal/core/TermPanels.h"
#include "terminal/core/TermScreen.h"
#include "terminal/core/TermSettings.h"
#include "tests/support/TempDir.h"
#include "tests/terminal/TermTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <cstring>
#include <set>

namespace {

// A server reply with a fixed user, so tests vary just the code, card and message. The 75 in
// timeUsed is what the result table later expects to read as 1:15.
CARDUSER Reply(int code, const char* card = "80000001", const char* msg = "") {
  CARDUSER r{};
  r.result = code;
  std::strcpy(r.cardNo, card);
  CopyToGbkField(r.message, msg);
  CopyToGbkField(r.trueName, "张三");
  std::strcpy(r.logonName, "s2301001");
  r.timeUsed = 75;
  r.sessionId = 9;
  return r;
}

struct FlowFixture : ::testing::Test {
  WrenSettings settings;
  RecordingCanvas canvas;
  RecordingSound sound;
  ScriptedServer server;
  std::time_t now = 1000000;
  TermScreen screen{canvas, settings, ComputeTermLayout(1024, 768, false)};
  std::unique_ptr<CSwipeFlow> flow;
  // Separate from the fixture's construction, so a test can change settings first, and callable
  // again for a flow that remembers no earlier swipe.
  void Make(CICCard* card = nullptr) {
    flow = std::make_unique<CSwipeFlow>(settings, server, screen, sound, card, [this] { return now; });
  }
};

}  // namespace

TEST(TermSettings, DefaultsAndLimits) {
  TempDir dir;
  const std::string ini = dir.file("WRENCARD.ini");
  const WrenSettings d = ReadWrenSettings(ini);
  EXPECT_EQ(d.serverIp, "192.168.0.1");
  EXPECT_EQ(d.fileServerIp, "192.168.0.1");
  EXPECT_EQ(d.serverPort, 10403);
  EXPECT_EQ(d.readCardMs, 500);
  EXPECT_EQ(d.waitingTime, 60);
  EXPECT_FALSE(d.allowIpEdit);
  EXPECT_TRUE(d.exitChord);
  EXPECT_EQ(d.userCardIn, "请使用您的上机卡");

  struct Case {
    const char* section;
    const char* key;
    std::string value;
    std::function<bool(const WrenSettings&)> holds;
  };
  // Each row sets one key and checks one effect. Values out of range are replaced: a read time of
  // 10 becomes 50, a waiting time of 0 becomes a very long one, UI mode 9 becomes 0. The file
  // server follows the server's IP unless it has a key of its own. In BOTTOMINFO, 70 letters leave
  // 57 of 127 bytes, room for 28 two-byte characters; the 29th would be cut in half, hence the
  // check for valid UTF-8.
  const std::vector<Case> cases = {
      {"OPTION", "READCARDTIME", "10", [](auto& s) { return s.readCardMs == 50; }},
      {"OPTION", "WAITTINGTIME", "0", [](auto& s) { return s.waitingTime == 31536000; }},
      {"SERVER", "IP", std::string(30, '1'), [](auto& s) { return s.serverIp == std::string(19, '1'); }},
      {"SERVER", "IP", "127.0.0.5", [](auto& s) { return s.fileServerIp == "127.0.0.5"; }},
      {"OPTION", "FILESERVERIP", "127.0.0.9", [](auto& s) { return s.fileServerIp == "127.0.0.9"; }},
      {"OPTION", "ROOMSN", std::string(200, '1'), [](auto& s) { return s.roomSn.size() == 127; }},
      {"OPTION", "BOTTOMINFO",
       std::string(70, 'x') + "汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字汉字"
                              "汉字汉字汉字汉字汉字汉字汉字汉字",
       [](auto& s) { return GbkLength(s.bottomInfo) <= 127 && IsValidUtf8(s.bottomInfo); }},
      {"NOTICE", "LEFTNOTICE", "一\\n二\\n三", [](auto& s) { return s.leftNotice == "一\n二\n三"; }},
      {"OPTION", "未注册用户是否允许上机", "1", [](auto& s) { return s.rejectUnregistered; }},
      {"OPTION", "认证模式", "1", [](auto& s) { return s.cardOnlyMode; }},
      {"OPTION", "显示卡号", "0", [](auto& s) { return !s.showCardNoOnNoUser; }},
      {"OPTION", "UIMODE", "9", [](auto& s) { return s.uiMode == 0; }},
      {"OPTION", "EXITCHORD", "0", [](auto& s) { return !s.exitChord; }},
      {"SERVER", "ALLOWIPEDIT", "1", [](auto& s) { return s.allowIpEdit; }},
  };
  for (const Case& c : cases) {
    // The file is built anew for each case, so a key from the case before cannot influence this
    // one.
    std::remove(ini.c_str());
    WriteFileBytes(ini, std::string("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
    EXPECT_TRUE(c.holds(ReadWrenSettings(ini))) << c.section << "/" << c.key << "=" << c.value;
  }
}

TEST(TermLayout, RectanglesAtThreeScreens) {
  // At 1024 x 768 the scale is 1, so these are the base coordinates that the other two screens are
  // scaled from.
  const TermLayout a = ComputeTermLayout(1024, 768, false);
  EXPECT_EQ(a.title, (TermRect{0, 190, 1024, 280}));
  EXPECT_EQ(a.user, (TermRect{80, 295, 954, 540}));
  EXPECT_EQ(a.message, (TermRect{10, 550, 1024, 610}));
  EXPECT_EQ(a.timetable, (TermRect{45, 280, 980, 585}));
  EXPECT_EQ(a.scroll, (TermRect{0, 743, 1024, 768}));
  EXPECT_EQ(a.clock, (TermRect{869, 723, 1019, 773}));
  EXPECT_EQ(a.cardBox, (TermRect{592, 615, 942, 650}));
  EXPECT_EQ(a.photo, (TermRect{390, 315, 495, 465}));
  EXPECT_EQ(ComputeTermLayout(1024, 768, true).clock.top, 683);

  const TermLayout b = ComputeTermLayout(1366, 768, false);
  // The width factor applies to this vertical position: 280 * 1366 / 1024 is 373.4, truncated to
  // 373, although the height is still 768.
  EXPECT_EQ(b.timetable.top, static_cast<int>(280 * 1366 / 1024.0));  // scaled with sx
  EXPECT_EQ(b.user, (TermRect{106, 295, 1366 - 93, 540}));

  const TermLayout c = ComputeTermLayout(1920, 1080, false);
  EXPECT_EQ(c.title, (TermRect{0, 267, 1920, 393}));
  // Top and bottom use different factors here: 280 * 1.875 gives 525, while 585 * 1.40625 gives
  // 822. That is why the loop below checks that the top stays above the bottom.
  EXPECT_EQ(c.timetable, (TermRect{84, 525, 1837, 822}));
  for (const TermLayout& l : {a, b, c}) {
    EXPECT_LE(l.photo.bottom, l.user.bottom);
    EXPECT_LT(l.timetable.top, l.timetable.bottom);
    // The clock may reach slightly below the screen, as at 1024 x 768, where its bottom is 773.
    EXPECT_LE(l.clock.bottom, l.height + l.Y(10));
  }
}

TEST_F(FlowFixture, ResultCodeTable) {
  struct Row {
    int code;
    int type;
    bool showCardNo;
    std::string sound;
    std::string title;
    TermColor titleColor;
    std::string band;
    std::string right;
  };
  const std::string note = settings.bottomInfo;
  // One reply code per row with the sound, title, bottom band and right-hand text it must lead to.
  // Code 2 comes twice because the server type changes its farewell and time label, code 6 twice
  // because the card number in the title can be switched off. Code 77 expects the same screen as
  // code 3.
  const std::vector<Row> rows = {
      {0, 1, true, "welcome.wav", "刷卡进入", kWhite, settings.successBottom, "分配机器："},
      {1, 1, true, "welcome.wav", "预约用户", kWhite, note, "请使用本班预约机器："},
      {2, 1, true, "thanks.wav", "刷卡退出", kWhite, FarewellText(1), "上机时间：1:15"},
      {2, 2, true, "thanks.wav", "刷卡退出", kWhite, FarewellText(2), "使用时间：1:15"},
      {3, 1, true, "beep:3", "系统提示", kRed, note, "机房"},
      {4, 1, true, "recharge.wav", "系统提示", kRed, note, "机房"},
      {6, 1, true, "nouser.wav", "卡号：80000001", kWhite, note, "机房"},
      {6, 1, false, "nouser.wav", "", kWhite, note, "机房"},
      {8, 1, true, "beep:3", "刷卡退出", kWhite, FarewellText(1), "机房"},
      {9, 1, true, "beep:3", "系统提示", kRed, note, "消费站点:一号机房"},
      {100, 1, true, "CardBackFail.wav", "系统提示", kRed, note, "机房"},
      {77, 1, true, "beep:3", "系统提示", kRed, note, "机房"},
  };
  settings.soundOn = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    settings.showCardNoOnNoUser = r.showCardNo;
    server.type = r.type;
    canvas.ops.clear();
    sound.played.clear();
    CARDUSER reply = Reply(r.code, "80000001", "您的上机位置为：一号机房 第3号机器");
    // Code 9 carries two parts split by a comma, and the right-hand side must show the first as
    // the place of payment.
    if (r.code == 9)
      CopyToGbkField(reply.message, "一号机房,打印费");
    reply.machineId = r.code == 0 ? 5 : 0;
    server.replies.push_back(reply);
    // A new flow for each row: the card and the time stay the same, so a kept flow would take the
    // second row for a repeated swipe.
    Make();
    flow->OnCardText("80000001");
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0], r.sound);
    const DrawOp* title = canvas.FindText(r.title);
    // Stops here when the title is missing, as the next line reads through the pointer.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->color, r.titleColor);
    EXPECT_NE(canvas.FindText(r.band), nullptr);
    EXPECT_TRUE(canvas.HasTextContaining(r.right));
    EXPECT_NE(canvas.FindText("姓名：张三"), nullptr);
    EXPECT_EQ(flow->State(), TERMSTATE_RESULT);
    EXPECT_EQ(flow->Countdown(), 60);
  }
}

// The window slides: a refused repeat restarts it. The swipes come at 0, 4, 8 and 13 seconds, and
// only the first and the last reach the server.
TEST_F(FlowFixture, RepeatWithinReinTimeIsNotSentAndExtendsTheWindow) {
  Make();
  server.replies.push_back(Reply(0));
  flow->OnCardText("80000001");
  ASSERT_EQ(server.swipes, 1);
  canvas.ops.clear();
  now += 4;
  flow->OnCardText("80000001");
  EXPECT_EQ(server.swipes, 1);
  EXPECT_NE(canvas.FindText("重复刷卡"), nullptr);
  EXPECT_NE(canvas.FindText("姓名：张三"), nullptr);
  EXPECT_EQ(flow->Countdown(), settings.reinTime);
  now += 4;  // 8 s after the first swipe, 4 after the repeat
  flow->OnCardText("80000001");
  EXPECT_EQ(server.swipes, 1);
  // 13 seconds after the first swipe and 5 after the latest repeat. A gap of 4 is still a repeat,
  // a gap of 5 is sent.
  now += 5;
  flow->OnCardText("80000001");
  EXPECT_EQ(server.swipes, 2);
}

// Two things must not leak out of a failed swipe: the user of the reply before it, and a repeat
// window for a card the server never answered.
TEST_F(FlowFixture, SendFailureThenReswipeIsSentAgainAndShowsNoOldUser) {
  Make();
  CARDUSER first = Reply(0, "80000002");
  CopyToGbkField(first.trueName, "李四");
  server.replies.push_back(first);
  flow->OnCardText("80000002");
  now += 30;
  server.failNext = 1;
  canvas.ops.clear();
  flow->OnCardText("80000001");
  EXPECT_EQ(flow->State(), TERMSTATE_COMM_FAILED);
  EXPECT_NE(canvas.FindText("通信失败，请再刷卡"), nullptr);
  EXPECT_EQ(flow->Countdown(), settings.waitingTime);
  // More ticks than the waiting time, so the countdown surely runs out. They leave `now` alone.
  for (int i = 0; i < 70; ++i)
    flow->Tick();
  EXPECT_EQ(flow->State(), TERMSTATE_IDLE);  // back to idle as any result screen
  now += 1;
  canvas.ops.clear();
  server.replies.push_back(Reply(0, "80000001"));
  flow->OnCardText("80000001");
  // The failed attempt counts as well: one for the first card, one lost, one answered. The last
  // comes a single second after the lost one and still is no repeat.
  EXPECT_EQ(server.swipes, 3);
  EXPECT_EQ(canvas.FindText("重复刷卡"), nullptr);
  EXPECT_EQ(canvas.FindText("姓名：李四"), nullptr);
  EXPECT_NE(canvas.FindText("姓名：张三"), nullptr);
  EXPECT_EQ(flow->State(), TERMSTATE_RESULT);
}

// The card's visit was open; a swipe that would end it got no reply, though the
// server may have taken it. The next swipe opening a visit undid it, so the
// swipe is sent once more, but only for a retry soon after the lost one.
TEST_F(FlowFixture, ALostSwipeIsUndoneOnlyByARetrySoonAfterIt) {
  struct Case {
    const char* name;
    std::time_t retryAfter;
    // Ordinals of the swipes that get no reply, counted from 1 and including the one the flow
    // sends by itself. With {2} the second is lost, the retry is the third and the repeated ending
    // the fourth. With {2, 4} that ending is lost too, so the count stays 4 but the screen shows
    // the failure.
    std::set<int> failing;
    int swipes;
    int state;
  } cases[] = {
      {"retry soon: sent again", 5, {2}, 4, TERMSTATE_RESULT},
      {"a visit begun much later is the person's own", 601, {2}, 3, TERMSTATE_RESULT},
      {"the repeat lost as well", 5, {2, 4}, 4, TERMSTATE_COMM_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server = ScriptedServer();
    server.reached = true;
    server.failing = c.failing;
    server.replies = {Reply(0), Reply(0), Reply(2)};  // opened; opened again (the undo); ended
    Make();
    // Opens the visit; the swipe 30 seconds later is the one whose reply is lost.
    flow->OnCardText("80000001");
    now += 30;
    flow->OnCardText("80000001");
    EXPECT_EQ(flow->State(), TERMSTATE_COMM_FAILED);
    now += c.retryAfter;
    flow->OnCardText("80000001");
    EXPECT_EQ(server.swipes, c.swipes);
    EXPECT_EQ(flow->State(), c.state);
    now += 1000;
  }
}

// With this setting the flow asks about the card before it swipes. Both a query without a reply
// and the answer 0 must keep the swipe from being sent, but they show different screens.
TEST_F(FlowFixture, RegistrationCheckRefusesOnNoReply) {
  settings.rejectUnregistered = true;
  Make();
  server.queryStatus = TERM_SEND_FAILED;
  flow->OnCardText("80000001");
  EXPECT_EQ(server.swipes, 0);
  EXPECT_EQ(flow->State(), TERMSTATE_COMM_FAILED);
  // The same card at the same moment is looked up again: the failed query did not make it a
  // repeat.
  server.queryStatus = 0;
  flow->OnCardText("80000001");
  EXPECT_EQ(server.swipes, 0);
  EXPECT_NE(canvas.FindText("用户未注册，请先到管理台注册"), nullptr);
  // This notice has a short countdown of its own, so five ticks bring the idle screen back.
  EXPECT_EQ(flow->Countdown(), 5);
  for (int i = 0; i < 5; ++i)
    flow->Tick();
  EXPECT_EQ(flow->State(), TERMSTATE_IDLE);
}

TEST_F(FlowFixture, CardInputIsBoundedAndCardOnlyModeSendsOnlyTheNumber) {
  settings.cardOnlyMode = true;
  Make();
  // Forty digits are cut to 19.
  flow->OnCardText(std::string(40, '7'));
  ASSERT_EQ(server.sent.size(), 1u);
  EXPECT_EQ(std::string(server.sent[0].cardNo), std::string(19, '7'));
  flow->OnCardText("一二三四五六七八九十");  // 20 GBK bytes: nine characters fit
  // Nine characters take 18 bytes; the tenth would need bytes 19 and 20, so it is dropped whole
  // rather than split.
  EXPECT_EQ(GbkFieldToUtf8(server.sent[1].cardNo), "一二三四五六七八九");
}

TEST(TermPanels, PhotoNamesOfHostileCardTexts) {
  // Each "NL" is taken out of the card text first, so NL8000NL0001 becomes 80000001. Path
  // separators, dots, spaces, non-ASCII text and an empty rest all lead to the default photo, so a
  // card text cannot name a file outside the folder. Taking the inner pair out of NNLL leaves NL
  // again, which must not pass either.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"80000001", "P80000001.jpg"},
      {"NL8000NL0001", "P80000001.jpg"},
      {"../../etc/x", kDefaultPhoto},
      {"..\\..\\x", kDefaultPhoto},
      {"a/b", kDefaultPhoto},
      {"NL", kDefaultPhoto},
      {"", kDefaultPhoto},
      {"卡号", kDefaultPhoto},
      {"12 34", kDefaultPhoto},
      {"abc.jpg", kDefaultPhoto},
      {"NNLL", kDefaultPhoto},
  };
  for (const auto& [card, name] : cases)
    EXPECT_EQ(PhotoFileName("P", card), name) << card;
  // The prefix is held to the same rule as the card text.
  EXPECT_EQ(PhotoFileName("../", "123"), kDefaultPhoto);
  // Backslashes become slashes, and a missing slash at the end is added.
  EXPECT_EQ(PhotoFolder(".\\"), "./");
  EXPECT_EQ(PhotoFolder("/srv/photos"), "/srv/photos/");
}

TEST(TermPanels, PhotoResolution) {
  std::set<std::string> files;
  std::vector<std::pair<std::string, std::string>> downloads;
  bool serverHas = false;
  PhotoSources src;
  src.exists = [&](const std::string& p) { return files.count(p) > 0; };
  // Notes each request and, when the server has the photo, adds the local path to the known files,
  // so a later existence check finds it.
  src.download = [&](const std::string& remote, const std::string& local) {
    downloads.push_back({remote, local});
    if (serverHas)
      files.insert(local);
    return serverHas;
  };
  auto resolve = [&](bool mode, const std::string& card) {
    return ResolvePhotoPath(".\\photos", "P", mode, "pics\\", "/opt/wren", card, src);
  };
  // The relative folder is placed under the program folder, with its "./" kept in the path.
  files.insert("/opt/wren/./photos/P8001.jpg");
  EXPECT_EQ(resolve(true, "8NL001"), "/opt/wren/./photos/P8001.jpg");  // local hit, "NL" removed
  EXPECT_TRUE(downloads.empty());
  serverHas = true;
  EXPECT_EQ(resolve(true, "8002"), "/opt/wren/./photos/P8002.jpg");  // downloaded
  ASSERT_EQ(downloads.size(), 1u);
  // The remote name keeps the server's backslash, while the local path was turned to slashes.
  EXPECT_EQ(downloads[0].first, "pics\\P8002.jpg");
  serverHas = false;
  EXPECT_EQ(resolve(false, "8003"), "");    // no photo, no download mode, no default.jpg
  EXPECT_EQ(resolve(true, "../../x"), "");  // a hostile card asks the server for nothing
  // Still the one request for 8002: neither the call with downloads off nor the odd card text
  // asked for anything.
  EXPECT_EQ(downloads.size(), 1u);
  files.insert("default.jpg");
  // Not found locally and not on the server, so the default photo is used now that it exists.
  EXPECT_EQ(resolve(true, "8004"), "default.jpg");
}

TEST(TermPanels, TimetableGeometry) {
  const TermRect area{45, 280, 980, 585};
  const CShowReserve g = MakeTimetable(area, 1.0, Utf8ToGbk("一号机房 二号机房"));
  ASSERT_EQ(g.rows.size(), 2u);
  // The area is 980 - 45 = 935 wide and a fifth of it, 187, goes to the names. The other 748 are
  // split among 12 hours, 62 pixels each after truncation.
  EXPECT_EQ(g.nameColumn, 187);
  EXPECT_EQ(g.hourWidth, (935 - 187) / 12);
  EXPECT_EQ(g.rows[0].top, 328);
  // A 48-pixel header puts the first row at 280 + 48 = 328. The remaining 257 are shared by two
  // rows, 128 each, so the second starts at 456.
  EXPECT_EQ(g.rows[1].top, 328 + (305 - 48) / 2);
  RESERVEROW r{};
  CopyToGbkField(r.roomName, "一号机房");
  r.machines = 40;
  r.lastPosition = 40;
  r.reserved = 20;
  const int now = 10 * 60;
  struct Case {
    int begin, end;
    bool drawn;
    int left, right;
  };
  const int e = g.NameEdge(), hw = g.hourWidth;
  // Bars are placed relative to now. One begun an hour ago starts at the name edge and, with 30
  // minutes left, is 30 * 62 / 60 = 31 pixels long. One that ends exactly now is not drawn. One
  // lasting 24 hours is cut at the last pixel column of the area.
  for (const Case& c : std::vector<Case>{{now - 60, now + 30, true, e, e + 30 * hw / 60},
                                         {now + 60, now + 120, true, e + hw, e + 2 * hw},
                                         {now - 60, now, false, 0, 0},
                                         {now, now + 24 * 60, true, e, area.right - 1}}) {
    r.beginMinute = c.begin;
    r.endMinute = c.end;
    TimetableBar bar;
    // ASSERT_EQ, since the bar checked below has no meaning when the call did not draw one.
    ASSERT_EQ(ReservationBar(g, r, now, &bar), c.drawn) << c.begin;
    if (!c.drawn)
      continue;
    EXPECT_EQ(bar.rect.left, c.left);
    EXPECT_EQ(bar.rect.right, c.right);
    EXPECT_EQ(bar.rect.bottom, g.rows[0].top + g.rows[0].height - 1);  // clamped to the row
  }
  CopyToGbkField(r.roomName, "三号机房");
  // The room is not in the table, so there is no row to draw in.
  EXPECT_FALSE(ReservationBar(g, r, now, nullptr));
  r.machines = 0;
  EXPECT_FALSE(ReservationBar(g, r, now, nullptr));

  // On the full hour the labels start with the current one. At 40 minutes past they start with the
  // next, so 23:40 gives 0 to 11, wrapped at midnight.
  const auto at0 = HourLabels(g, 23, 0);
  ASSERT_EQ(at0.size(), 12u);
  EXPECT_EQ(at0.front().hour, 23);
  EXPECT_EQ(at0[1].hour, 0);
  const auto at40 = HourLabels(g, 23, 40);
  ASSERT_EQ(at40.size(), 12u);
  EXPECT_EQ(at40.front().hour, 0);
  EXPECT_EQ(at40.back().hour, 11);  // 23 + 12, wrapped
}

// Reservation numbers come from the server: any of them, however large or
// negative, gives a bar inside its row and the visible hours, or none.
TEST(TermPanels, ServerNumbersNeverLeaveTheRow) {
  const TermRect area{45, 280, 980, 585};
  const CShowReserve g = MakeTimetable(area, 1.0, Utf8ToGbk("一号机房"));
  ASSERT_EQ(g.rows.size(), 1u);
  const TimetableRow& row = g.rows[0];
  const int now = 10 * 60;
  const int kMax = std::numeric_limits<std::int32_t>::max();
  const int kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    int machines, lastPosition, reserved, begin, end;
  };
  // The extremes would leave the 32-bit range in plain int arithmetic: kMin - now already does,
  // and so does kMax times a row height. Other rows try a negative count, a start far beyond the
  // visible hours, and a position above the number of machines.
  for (const Case& c : std::vector<Case>{{1, kMax, kMax, now, now + 60},
                                         {1, kMin, kMin, now, now + 60},
                                         {kMax, kMax, 1, now, now + 60},
                                         {40, 40, 20, kMin, kMax},
                                         {40, 40, -5, now, now + 60},
                                         {40, 40, 20, now + 100000, kMax},
                                         {3, 7, kMax, kMin, now + 1}}) {
    RESERVEROW r{};
    CopyToGbkField(r.roomName, "一号机房");
    r.machines = c.machines;
    r.lastPosition = c.lastPosition;
    r.reserved = c.reserved;
    r.beginMinute = c.begin;
    r.endMinute = c.end;
    TimetableBar bar;
    // Drawing nothing is a valid outcome; the limits below hold for the bars that are drawn.
    if (!ReservationBar(g, r, now, &bar))
      continue;
    SCOPED_TRACE(std::to_string(c.machines) + " " + std::to_string(c.lastPosition) + " " + std::to_string(c.reserved) +
                 " " + std::to_string(c.begin) + " " + std::to_string(c.end));
    EXPECT_GE(bar.rect.top, row.top);
    // Equality is allowed, so a bar may shrink to nothing but never turn upside down.
    EXPECT_LE(bar.rect.top, bar.rect.bottom);
    EXPECT_LE(bar.rect.bottom, row.top + row.height - 1);
    EXPECT_GE(bar.rect.left, g.NameEdge());
    EXPECT_LE(bar.rect.left, bar.rect.right);
    EXPECT_LE(bar.rect.right, area.right - 1);
  }
}

TEST(TermPanels, ScrollModel) {
  ScrollModel m;
  m.SetBand(0, 1024);
  m.SetText("ab");
  // 11 pixels for each GBK byte: 22 for two letters, and later 44 for two Chinese characters of
  // two bytes each.
  EXPECT_EQ(m.TextWidth(), 22);
  EXPECT_EQ(m.First(), 1024);
  // The second copy follows the first after half the band: 1024 + 22 + 512 = 1558, still beyond
  // the right edge.
  EXPECT_EQ(m.Second(), 1024 + 22 + 512);
  EXPECT_FALSE(m.SecondVisible());
  // One pixel per step: after 1046 steps the first copy stands at -22, its last pixel just gone,
  // and the second at 512.
  for (int i = 0; i < 1024 + 22; ++i)
    m.Step();
  EXPECT_EQ(m.First(), -22);
  EXPECT_TRUE(m.SecondVisible());
  m.Step();  // the first copy has left: the second takes its place
  // 511, exactly where the second copy stood after this step, so the text does not jump when the
  // copies change places.
  EXPECT_EQ(m.First(), -23 + 22 + 512);
  m.SetText("汉字");
  EXPECT_EQ(m.TextWidth(), 44);
  // A new text starts over from the right edge.
  EXPECT_EQ(m.First(), 1024);
}

TEST(TermScreenRules, GbkSplitsKeepCharacters) {
  // The letters fill 17 bytes, so a cut at 18 would fall inside the first Chinese character. The
  // head stops before it and the tail takes it whole; together they give the full text again.
  EXPECT_EQ(GbkHead("abcdefghijklmnopq汉字", 18), "abcdefghijklmnopq");
  EXPECT_EQ(GbkTail("abcdefghijklmnopq汉字", 18), "汉字");
  // The introduction is eight two-byte characters, 16 bytes. What follows is kept up to the last
  // 机房, which is why the next case, with that word twice, keeps both.
  EXPECT_EQ(AssignmentRoomPart("您的上机位置为：一号机房 第3号机器"), "一号机房");
  EXPECT_EQ(AssignmentRoomPart("您的上机位置为：东楼机房二号机房第3号"), "东楼机房二号机房");
  EXPECT_EQ(AssignmentRoomPart("a您的上机位置为：一号机房"), "一号机房");  // byte 16 inside a character
  EXPECT_EQ(AssignmentRoomPart("short"), "");
}

TEST(TermBoard, GridAndDevInfoRoundTripWithANewMachine) {
  EXPECT_EQ(ComputeBoardGrid(12).columns, 5);
  EXPECT_EQ(ComputeBoardGrid(12).rows, 4);
  EXPECT_EQ(ComputeBoardGrid(0).columns, 1);
  EXPECT_EQ(ComputeBoardGrid(1).columns, 2);
  // Empty fields and zeros are dropped.
  EXPECT_EQ(ParseRoomSn("3,,0,5"), (std::vector<int>{3, 5}));

  std::map<std::int32_t, BOARDENTRY> entries;
  for (int n = 1; n <= 12; ++n) {
    ROOKMACHINE m{};
    m.id = n;
    m.number = n;
    m.roomId = 1;
    if (n == 2)
      m.flags = MACHINE_OUT_OF_USE;
    if (n == 3)
      std::strcpy(m.logonName, "s1");
    const BOARDENTRY e = MakeBoardEntry(m, 101);
    entries[e.key] = e;
  }
  EXPECT_EQ(entries[BoardKey(2, 1)].state, BOARD_OUT_OF_SERVICE);
  EXPECT_EQ(entries[BoardKey(3, 1)].state, BOARD_IN_USE);
  // Twelve machines less the one out of use and the one with a user.
  EXPECT_EQ(CountBoard(entries).free, 10);
  const BoardRect board{0, 0, 1024, 768};
  std::vector<BoardItem> items = FillBoard(entries, {}, board, 40);
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0].pos, GridPosition(0, 12, board, 40));
  items[0].pos = DropPosition({500, 400}, board, 40, 40);
  EXPECT_EQ(items[0].pos, (BoardPos{490, 380}));

  TempDir dir;
  ASSERT_TRUE(WriteDevInfoFile(dir.file(kDevInfoFile), items));
  const std::string bytes = ReadFileBytes(dir.file(kDevInfoFile));
  // The file has a fixed size, 500 records of 40 bytes, however few icons there are.
  ASSERT_EQ(bytes.size(), 20000u);
  std::int32_t count;
  // Reads the start of the twelfth record. memcpy, because the bytes of a string carry no promise
  // of int alignment.
  std::memcpy(&count, bytes.data() + 40 * 11, 4);
  EXPECT_EQ(count, 12);
  // Everything behind the twelve used records is zero.
  EXPECT_EQ(bytes.substr(12 * 40), std::string(20000 - 12 * 40, '\0'));
  std::vector<DEVINFOREC> kept;
  ASSERT_TRUE(ReadDevInfoFile(dir.file(kDevInfoFile), kept));
  ASSERT_EQ(kept.size(), 12u);

  // A thirteenth machine without a saved position joins the twelve read back from the file.
  ROOKMACHINE added{};
  added.number = 13;
  added.roomId = 1;
  const BOARDENTRY e = MakeBoardEntry(added, 101);
  entries[e.key] = e;
  const std::vector<BoardItem> again = FillBoard(entries, kept, board, 40);
  ASSERT_EQ(again.size(), 13u);
  EXPECT_EQ(again[0].pos, (BoardPos{490, 380}));  // the dragged icon stays
  // back() is taken for the new machine, as the map hands its entries out in key order. Its icon
  // must not land on any other, the dragged one included.
  for (std::size_t i = 0; i + 1 < again.size(); ++i)
    EXPECT_FALSE(again[i].pos == again.back().pos);
  EXPECT_EQ(DecodeDevInfo(EncodeDevInfo(again)).size(), 13u);
  std::vector<BoardItem> many(600, again[0]);
  // 600 icons are cut to the 500 records the file can hold.
  EXPECT_EQ(DecodeDevInfo(EncodeDevInfo(many)).size(), 500u);
  // One byte short of the full size, and nothing is read from it.
  EXPECT_TRUE(DecodeDevInfo(std::string(19999, '\0')).empty());
}

TEST(TermBoard, AutoScrollNearTheSideEdges) {
  const BoardRect board{0, 0, 1024, 768};
  // Item width 20: the down band starts at 1024 - 10 - 10 = 1004, the up band ends at 20.
  struct Case {
    int x;
    std::vector<int> ticks;  // what successive ticks give
  } const cases[] = {
      {1003, {0, 0, 0}},                 // just outside the band
      {1004, {1, 0, 0, 0, 0, 0, 1, 0}},  // at once, then every 6 ticks
      {1064, {1, 0, 0, 1, 0, 0, 1}},     // 60 px into it: every 3 ticks
      {1200, {1, 1, 1}},                 // far past the edge: every tick
      {20, {-1, 0, 0, 0, 0, 0, -1}},     // the left edge scrolls back up
      {500, {0, 0}},
  };
  for (const Case& c : cases) {
    BoardAutoScroll a;
    // A single move is enough; from then on the ticks alone go on scrolling while the pointer
    // rests.
    a.Move({c.x, 300}, board, 20);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.ticks.size(); ++i)
      got.push_back(a.Tick());
    EXPECT_EQ(got, c.ticks) << "x=" << c.x;
  }
  // Leaving the band stops it; coming back scrolls at once again.
  BoardAutoScroll a;
  a.Move({1010, 300}, board, 20);
  EXPECT_EQ(a.Tick(), 1);
  a.Move({500, 300}, board, 20);
  EXPECT_EQ(a.Tick(), 0);
  a.Move({1010, 300}, board, 20);
  EXPECT_EQ(a.Tick(), 1);
  a.Stop();
  EXPECT_EQ(a.Tick(), 0);

  std::vector<BoardItem> items(2);
  items[0].pos = {10, 700};
  items[1].pos = {10, 100};
  // The lowest icon ends at 700 + 41 = 741, within the 768 of the board, so there is nothing to
  // scroll.
  EXPECT_EQ(BoardScrollLimit(items, board, 41), 0);  // every icon on the board
  items[1].pos = {10, 900};
  // The icon at 900 ends at 941, so the board may scroll by 173 to bring it fully into view.
  EXPECT_EQ(BoardScrollLimit(items, board, 41), 900 + 41 - 768);
  EXPECT_EQ(BoardScrollLimit({}, board, 41), 0);
}

TEST(TermNavPolicy, OnlyTheHomeHost) {
  const std::string home = "http://127.0.0.1:8080/index.html";
  struct Case {
    const char* target;
    bool allowed;
  };
  // Only the host counts: another port, https instead of http, or capitals in the scheme still
  // pass. The host must match whole, so a longer name that begins with it fails, and so does an
  // address that has it before the @, where the real host comes after. Schemes other than http and
  // https are refused.
  for (const Case& c : std::vector<Case>{{"http://127.0.0.1:8080/a", true},
                                         {"https://127.0.0.1/b", true},
                                         {"HTTP://127.0.0.1/", true},
                                         {"http://evil.example/", false},
                                         {"http://127.0.0.1.evil.example/", false},
                                         {"http://127.0.0.1@evil.example/", false},
                                         {"file:///etc/passwd", false},
                                         {"javascript:alert(1)", false},
                                         {"", false}})
    EXPECT_EQ(NavigationAllowed(home, c.target), c.allowed) << c.target;
  // Refused although home and target are equal: a home without a host allows nothing.
  EXPECT_FALSE(NavigationAllowed("about:blank", "about:blank"));
}

TEST(TermReplies, SwipeAndReservationLengths) {
  struct Case {
    std::size_t length;
    bool ok;
    std::size_t summaries;
  };
  for (const Case& c : std::vector<Case>{
           {1191, false, 0}, {1192, true, 0}, {1192 + 80, true, 1}, {1192 + 79, true, 0}, {1192 + 6 * 80, true, 4}}) {
    std::vector<BYTE> bytes(c.length, 0);
    if (c.length >= 612)
      bytes[608] = 7;
    CARDUSER rec{};
    rec.result = -1;
    std::vector<ROOMSUMMARY> rows;
    EXPECT_EQ(ParseSwipeReply(bytes.data(), bytes.size(), rec, &rows) != FALSE, c.ok) << c.length;
    EXPECT_EQ(rec.result, c.ok ? 7 : -1);  // a short reply leaves the record as it was
    EXPECT_EQ(rows.size(), c.summaries);
  }
  std::vector<RESERVEROW> rows;
  // Sixty rows of 132 bytes, of which 50 are kept.
  std::vector<BYTE> sixty(60 * 132, 0);
  ParseReservations(sixty.data(), sixty.size(), rows);
  EXPECT_EQ(rows.size(), 50u);
  // Five bytes beyond two whole rows: the entire reply is dropped, and the 50 rows of the call
  // before are cleared as well.
  ParseReservations(sixty.data(), 2 * 132 + 5, rows);
  EXPECT_TRUE(rows.empty());
}

TEST_F(FlowFixture, FreeSeatTableWhenSummariesCameBack) {
  ROOMSUMMARY row{};
  CopyToGbkField(row.roomName, "多媒体教室");
  row.machines = 16;
  row.freeMachines = 9;
  server.nextSummaries = {row};
  server.replies.push_back(Reply(0));
  Make();
  flow->OnCardText("80000001");
  EXPECT_NE(canvas.FindText(settings.roomName), nullptr);
  EXPECT_NE(canvas.FindText("空闲机位数量"), nullptr);
  // The room's name with its number of machines in brackets; the free ones, 9, stand in a text of
  // their own.
  EXPECT_NE(canvas.FindText("多媒体教室(16)"), nullptr);
  EXPECT_NE(canvas.FindText("9"), nullptr);
  // The flow is not made again, so this also shows that it reads the settings at each swipe. The
  // other card number keeps the swipe from counting as a repeat.
  settings.showUsableMode = true;
  canvas.ops.clear();
  now += 10;
  server.replies.push_back(Reply(0, "80000002"));
  flow->OnCardText("80000002");
  EXPECT_NE(canvas.FindText("注意透支会冻结卡"), nullptr);
  EXPECT_EQ(canvas.FindText("空闲机位数量"), nullptr);
}
