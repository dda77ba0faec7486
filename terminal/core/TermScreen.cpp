/*
 * Paints the terminal's screens on a TermCanvas: the idle screen with notices or timetable, a
 * swipe's result, the repeated-swipe note, short messages, clock and scroll band. Record fields
 * arrive as GBK and are turned into UTF-8 before they are drawn, while line lengths and cuts are
 * still measured in GBK bytes. For a result, the code's ResultStyle selects title, right half and
 * bottom band, and UserData fills the left half. Each area is erased before it is painted again,
 * because drawing a text does not remove the old one. Whole screens and short messages end with
 * Flush; the partial painters leave that to their caller.
 */
#include "terminal/core/TermScreen.h"

#include "platform/win/CodePage.h"
#include "platform/win/Time.h"
#include "terminal/core/ResultTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr TermColor kPen{0, 21, 146};
constexpr TermColor kBar{255, 192, 3};

std::string Field(const char* p, std::size_t n) {
  return GbkFieldToUtf8(p, n);
}

// The result is cut at 511 bytes. A format with a single %s may be used too: the surplus argument
// is ignored, so such callers pass an empty b.
std::string Format(const char* fmt, const std::string& a, const std::string& b) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str());
  return buf;
}

std::vector<std::string> SplitLines(const std::string& text, char sep) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    // The separator is tested before line ends are dropped, so '\r' can itself be the separator:
    // "A\r\nB" gives A and B. Empty lines in the middle are kept, a trailing empty one is not, and
    // an empty text gives no lines at all.
    if (c == sep) {
      lines.push_back(cur);
      cur.clear();
    } else if (c != '\n' && c != '\r') {
      cur += c;
    }
  }
  if (!cur.empty())
    lines.push_back(cur);
  return lines;
}

}  // namespace

// Cuts by GBK bytes at the place GbkCutLength chooses. GbkTail uses the same cut, so head and tail
// for the same byte count make up the whole text without loss or overlap.
std::string GbkHead(const std::string& utf8, std::size_t bytes) {
  const std::string gbk = Utf8ToGbk(utf8);
  return GbkToUtf8(gbk.substr(0, GbkCutLength(gbk, bytes)));
}

std::string GbkTail(const std::string& utf8, std::size_t bytes) {
  const std::string gbk = Utf8ToGbk(utf8);
  return GbkToUtf8(gbk.substr(GbkCutLength(gbk, bytes)));
}

// Takes the room out of an assignment message: the first 16 GBK bytes are skipped, and the part
// runs through the second "机房" after them, or the first if there is only one. A rest of "A机房B机房C"
// gives "A机房B机房". A message of 16 bytes or less, or one without the word, gives an empty string.
std::string AssignmentRoomPart(const std::string& utf8) {
  const std::string gbk = Utf8ToGbk(utf8);
  if (gbk.size() <= 16)
    return {};
  // Byte 16, moved forward to a character boundary.
  std::size_t start = GbkCutLength(gbk, 16);
  // A cut at 15 means that a two-byte character lies across byte 16; the start moves to 17, behind
  // that character, so it is dropped whole.
  if (start < 16)
    start += 2;
  const std::string word = Utf8ToGbk("机房");
  std::size_t end = gbk.find(word, start);
  if (end == std::string::npos)
    return {};
  const std::size_t second = gbk.find(word, end + word.size());
  if (second != std::string::npos)
    end = second;
  return GbkToUtf8(gbk.substr(start, end + word.size() - start));
}

// TermCanvas is abstract, so m_canvas can only refer to the caller's object, which must outlive
// this screen.
TermScreen::TermScreen(TermCanvas& canvas, const WrenSettings& settings, TermLayout layout)
    : m_canvas(canvas), m_settings(settings), m_layout(layout) {}

void TermScreen::Erase(const TermRect& r) {
  m_canvas.Picture(TermPicture::Background, r);
}

void TermScreen::Background() {
  m_canvas.Picture(TermPicture::Background, {0, 0, m_layout.width, m_layout.height});
}

void TermScreen::CardLabel() {
  if (m_settings.showCardNo)
    m_canvas.Text(m_layout.cardLabel, "卡号", m_layout.Font(25), kWhite, ALIGN_VCENTER);
}

// Draws two columns either side of the panel's middle. On the 1024 x 768 design the panel spans 80
// to 954 with its centre at 517: the left text fills 100 to 497, the right one 517 to 954. The
// right heading starts 60 units left of the centre and is thus not centred exactly over its text.
void TermScreen::Notices() {
  const TermLayout& L = m_layout;
  const TermRect& p = L.user;
  const int centre = (p.left + p.right) / 2;
  const TermRect leftHead{p.left, p.top, centre - L.X(150), p.top + L.Y(40)};
  m_canvas.Text(leftHead, "上机须知", L.Font(35), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Text({p.left + L.X(20), leftHead.bottom + L.Y(20), centre - L.X(20), p.bottom}, m_settings.leftNotice,
                L.Font(25), kWhite, ALIGN_WRAP);
  const TermRect rightHead{centre - L.X(60), p.top, p.right, p.top + L.Y(40)};
  m_canvas.Text(rightHead, "使用方法", L.Font(35), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Text({centre, rightHead.bottom, p.right, p.bottom}, m_settings.rightNotice, L.Font(25), kWhite,
                ALIGN_WRAP | ALIGN_VCENTER);
}

// The full-screen picture must come first, since it covers everything drawn before it; the single
// Flush at the end then shows a complete frame.
void TermScreen::Idle(const CShowReserve& timetable, const std::vector<RESERVEROW>& reservations, std::time_t now) {
  if (m_settings.noReserve) {
    Background();
    Notices();
    m_canvas.Text(m_layout.message, m_settings.bottomInfo, m_layout.Font(35), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
    m_canvas.Text(m_layout.title, m_settings.userCardIn, m_layout.Font(45), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
    Clock(now);
    CardLabel();
  } else {
    m_canvas.Picture(TermPicture::Reserve, {0, 0, m_layout.width, m_layout.height});
    m_canvas.Text(m_layout.title, m_settings.userCardIn, m_layout.Font(45), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
    Timetable(timetable, reservations, now);
    Clock(now);
    CardLabel();
  }
  m_canvas.Flush();
}

// Erases its own area first, so it can be drawn again without the rest of the idle screen, but the
// caller has to flush.
void TermScreen::Timetable(const CShowReserve& g, const std::vector<RESERVEROW>& reservations, std::time_t now) {
  m_canvas.Picture(TermPicture::Reserve, g.area);
  // Hour labels and bars both use this one reading of the clock, so they cannot fall on different
  // sides of a minute change.
  const std::tm tm = RookLocalTime(now);
  const int edge = g.NameEdge();
  m_canvas.Text({g.area.left, g.area.top, g.area.left + 55, g.rows.empty() ? g.area.bottom : g.rows.front().top},
                "机     房", 20, kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Line(edge, g.area.top, edge, g.area.bottom, 2, kPen);
  // Without rows the heading takes the full height of the area, and front() is not called on an
  // empty list.
  const int headBottom = g.rows.empty() ? g.area.bottom : g.rows.front().top;
  for (const HourLabel& h : HourLabels(g, tm.tm_hour, tm.tm_min)) {
    char label[16];
    std::snprintf(label, sizeof label, "%d点", h.hour);
    m_canvas.Line(h.left, g.area.top, h.left, g.area.bottom, 2, kPen);
    m_canvas.Text({h.left, g.area.top, h.right, headBottom}, label, 20, kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  }
  for (const TimetableRow& row : g.rows) {
    m_canvas.Line(g.area.left, row.top, g.area.right, row.top, 2, kPen);
    m_canvas.Text({g.area.left, row.top, edge, row.top + row.height}, GbkToUtf8(row.name), 20, kWhite,
                  ALIGN_CENTER | ALIGN_VCENTER);
  }
  const int nowMinute = tm.tm_hour * 60 + tm.tm_min;
  // Bars come after the grid and so cover its lines; where two reservations overlap, the later one
  // in the list lies on top.
  for (const RESERVEROW& r : reservations) {
    TimetableBar bar;
    if (!ReservationBar(g, r, nowMinute, &bar))
      continue;
    m_canvas.Fill(bar.rect, kBar);
    m_canvas.Text(bar.rect, GbkToUtf8(bar.text), 20, kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  }
}

// Replaces the title only and flushes at once; the user panel and the bottom band keep what they
// show.
void TermScreen::TitleText(const std::string& text, int units, TermColor color) {
  Erase(m_layout.title);
  m_canvas.Text(m_layout.title, text, m_layout.Font(units), color, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Flush();
}

void TermScreen::PanelText(const std::string& text, int units, TermColor color) {
  Erase(m_layout.user);
  m_canvas.Text(m_layout.user, text, m_layout.Font(units), color, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Flush();
}

// Fills the left part of the user panel from the top down. It neither erases nor flushes: Result
// and Repeat clear the panel beforehand, otherwise a previous user's lines would remain under the
// new ones.
void TermScreen::UserData(const CARDUSER& rec) {
  const TermLayout& L = m_layout;
  const TermRect& p = L.user;
  std::vector<std::pair<std::string, TermColor>> lines;
  const std::string klass =
      m_settings.classData ? Field(rec.groupName, sizeof rec.groupName) : Field(rec.className, sizeof rec.className);
  lines.push_back({Format("%s：%s", m_settings.className, klass), kWhite});
  const std::string logon = Field(rec.logonName, sizeof rec.logonName);
  const std::size_t logonBytes = GbkLength(logon);
  if (m_settings.showLogonName) {
    const std::string line = Format("%s：%s", m_settings.logonNameLabel, logon);
    // A long logon name goes over two lines: 24 GBK bytes are split into 18 behind the label and 6
    // on a line of their own.
    if (logonBytes > 21) {
      lines.push_back({Format("%s：%s", m_settings.logonNameLabel, GbkHead(logon, 18)), kWhite});
      lines.push_back({GbkTail(logon, 18), kWhite});
    } else {
      lines.push_back({line, kWhite});
    }
  }
  lines.push_back({Format("姓名：%s", Field(rec.trueName, sizeof rec.trueName), ""), kYellow});
  if (m_settings.showIdentity) {
    const char* who = rec.identity == 256 ? "未成年" : rec.identity == 512 ? "成年人" : "未知";
    lines.push_back({Format("%s：%s", "身份", who), kRed});
  }
  // The length of the logon name sets the size for the whole block, even when the name itself is
  // not shown.
  const int base = logonBytes >= 13 ? 32 : 36;
  int y = p.top + L.Y(20);
  // The text rectangles end 10 units before the photo, whether or not a photo is drawn: on the
  // design screen at 380, with the photo starting at 390.
  const int right = L.photo.left - L.X(10);
  for (const auto& [text, colour] : lines) {
    // A line over 20 GBK bytes drops to 20 units by itself, and its row shrinks with it. Four
    // lines at 36 units take 48 each; begun at 20, they end at 212 of the panel's 245 units.
    const int units = GbkLength(text) > 20 ? 20 : base;
    const int h = L.Y(units + 12);
    m_canvas.Text({p.left + L.X(20), y, right, y + h}, text, L.Font(units), colour, ALIGN_LEFT | ALIGN_VCENTER);
    y += h;
  }
  // The photo lookup is optional, and an empty path means no picture. The card number is bounded
  // by its field size, as it may fill the field without a NUL.
  if (m_settings.showPic && m_photo) {
    const std::string path = m_photo(std::string(rec.cardNo, strnlen(rec.cardNo, sizeof rec.cardNo)));
    if (!path.empty())
      m_canvas.Photo(path, L.photo);
  }
}

void TermScreen::Assignment(const CARDUSER& rec, const TermRect& r) {
  const TermLayout& L = m_layout;
  const std::string msg = Field(rec.message, sizeof rec.message);
  // Heading and room take a quarter each. The machine gets the rest, including the pixels lost in
  // the division: of 225, the quarters are 56 and the rest is 113.
  const int h = r.Height() / 4;
  m_canvas.Text({r.left, r.top, r.right, r.top + h}, "分配机器：", L.Font(45), kRed, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Text({r.left, r.top + h, r.right, r.top + 2 * h}, AssignmentRoomPart(msg), L.Font(40), kRed,
                ALIGN_CENTER | ALIGN_VCENTER);
  const TermRect rest{r.left, r.top + 2 * h, r.right, r.bottom};
  // With showPcName off, the message is shown whole, and the machine number serves only when the
  // message is empty.
  if (!m_settings.showPcName && !msg.empty()) {
    m_canvas.Text(rest, msg, L.Font(26), kRed, ALIGN_CENTER | ALIGN_VCENTER | ALIGN_WRAP);
    return;
  }
  std::string number = std::to_string(rec.machineNumber);
  if (m_settings.showPcName) {
    // Both strings are UTF-8 here, so the length of the word is its UTF-8 length, not the four
    // bytes it has in GBK. The last occurrence counts: a message ending in "机房A12" gives
    // "第A12号机器", and one without the word is used entire.
    const std::size_t at = msg.rfind("机房");
    number = at == std::string::npos ? msg : msg.substr(at + std::strlen("机房"));
  }
  m_canvas.Text(rest, "第" + number + "号机器", L.Font(50), kRed, ALIGN_CENTER | ALIGN_VCENTER);
}

void TermScreen::FreeSeats(const std::vector<ROOMSUMMARY>& summaries, const TermRect& r) {
  const TermLayout& L = m_layout;
  // In this mode a fixed text from the settings takes the place of the table, whatever the
  // summaries hold.
  if (m_settings.showUsableMode) {
    m_canvas.Text(r, m_settings.freezeName, L.Font(55), kRed, ALIGN_CENTER | ALIGN_VCENTER | ALIGN_WRAP);
    return;
  }
  // The extra row is the heading, which also keeps the divisor above zero. Four rooms in 225
  // pixels could have 45 each and are held to 40; with more rooms or a lower panel the rows shrink
  // to fit.
  const int rowH = std::min(L.Y(40), r.Height() / static_cast<int>(summaries.size() + 1));
  const int split = r.left + r.Width() * 55 / 100;
  auto row = [&](int i, const std::string& a, const std::string& b) {
    const int top = r.top + i * rowH;
    m_canvas.Frame({r.left, top, split, top + rowH}, 1, kWhite);
    m_canvas.Frame({split, top, r.right, top + rowH}, 1, kWhite);
    m_canvas.Text({r.left, top, split, top + rowH}, a, L.Font(25), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
    m_canvas.Text({split, top, r.right, top + rowH}, b, L.Font(25), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  };
  row(0, m_settings.roomName, "空闲机位数量");
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    char a[96];
    std::snprintf(a, sizeof a, "%s(%d)", Field(summaries[i].roomName, sizeof summaries[i].roomName).c_str(),
                  summaries[i].machines);
    row(static_cast<int>(i) + 1, a, std::to_string(summaries[i].freeMachines));
  }
}

// Paints the half beside the user data according to the result's style. Like UserData, it relies
// on the caller to erase first and flush afterwards.
void TermScreen::RightHalf(const CARDUSER& rec, const std::vector<ROOMSUMMARY>& summaries, int terminalType) {
  const TermLayout& L = m_layout;
  const TermRect r{(L.user.left + L.user.right) / 2, L.user.top + L.Y(10), L.user.right, L.user.bottom - L.Y(10)};
  const std::string msg = Field(rec.message, sizeof rec.message);
  const ResultStyle& style = ResultStyleOf(rec.result);
  const unsigned centred = ALIGN_CENTER | ALIGN_VCENTER | ALIGN_WRAP;
  switch (style.right) {
    case RightKind::Assignment:
      // The order decides: room summaries win over an assigned machine, and the machine layout is
      // used only on a terminal of type 1. Everything else falls back to the plain message.
      if (!summaries.empty()) {
        FreeSeats(summaries, r);
      } else if (rec.machineId != 0 && terminalType == 1) {
        Assignment(rec, r);
      } else {
        const std::vector<std::string> lines = SplitLines(msg, '\r');
        // An empty message gives no lines; the test avoids a division by zero, and the loop then
        // draws nothing.
        const int h = lines.empty() ? r.Height() : r.Height() / static_cast<int>(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
          // Up to four Chinese characters, 8 GBK bytes, still get the large font; five make 10
          // bytes and get the small one.
          const int units = GbkLength(lines[i]) < 10 ? 45 : 30;
          const int top = r.top + static_cast<int>(i) * h;
          m_canvas.Text({r.left, top, r.right, top + h}, lines[i], L.Font(units), kRed, centred);
        }
      }
      break;
    case RightKind::ReservedMachine: {
      const int mid = r.top + r.Height() / 3;
      m_canvas.Text({r.left, r.top, r.right, mid}, "请使用本班预约机器：", L.Font(42), kRed, centred);
      m_canvas.Text({r.left, mid, r.right, r.bottom}, msg, L.Font(45), kRed, centred);
      break;
    }
    case RightKind::TimeUsed: {
      char buf[64];
      // timeUsed counts minutes: 135 is shown as 2:15, and 65 as 1:05 because of the two-digit
      // format.
      std::snprintf(buf, sizeof buf, terminalType == 2 ? "使用时间：%d:%02d" : "上机时间：%d:%02d", rec.timeUsed / 60,
                    rec.timeUsed % 60);
      m_canvas.Text(r, buf, L.Font(60), kRed, centred);
      break;
    }
    case RightKind::Consumption: {
      // The message is read as site, kind and an ignored remainder, parted by commas: "A,B,C"
      // gives site A and kind B. Without a comma the whole message is the site and the kind stays
      // empty.
      const std::size_t comma = msg.find(',');
      const std::string site = msg.substr(0, comma);
      std::string kind = comma == std::string::npos ? std::string() : msg.substr(comma + 1);
      kind = kind.substr(0, kind.find(','));
      const int mid = (r.top + r.bottom) / 2;
      m_canvas.Text({r.left, r.top, r.right, mid}, Format("消费站点:%s", site, ""), L.Font(30), kRed, centred);
      m_canvas.Text({r.left, mid, r.right, r.bottom}, Format("消费类型:%s", kind, ""), L.Font(30), kRed, centred);
      break;
    }
    case RightKind::Message:
      m_canvas.Text(r, msg, L.Font(35), kRed, centred);
      break;
  }
}

// Repaints title, user panel and bottom band, and leaves clock and scroll band alone. All three
// are erased before anything is drawn, and the one Flush at the end shows the finished result.
void TermScreen::Result(const CARDUSER& rec, const std::vector<ROOMSUMMARY>& summaries, int terminalType) {
  const ResultStyle& style = ResultStyleOf(rec.result);
  Erase(m_layout.title);
  Erase(m_layout.user);
  Erase(m_layout.message);
  UserData(rec);
  RightHalf(rec, summaries, terminalType);
  std::string title;
  switch (style.title) {
    case TitleKind::Entered:
      title = "刷卡进入";
      break;
    case TitleKind::Reserved:
      title = "预约用户";
      break;
    case TitleKind::CardOut:
      title = m_settings.userCardOut;
      break;
    case TitleKind::SystemNote:
      title = "系统提示";
      break;
    case TitleKind::CardNumber:
      // With this setting off the title stays empty, but the erased title area still removes the
      // previous title.
      if (m_settings.showCardNoOnNoUser)
        title = Format("卡号：%s", Field(rec.cardNo, sizeof rec.cardNo), "");
      break;
  }
  m_canvas.Reveal(m_layout.title, title, m_layout.Font(70), style.titleColor, ALIGN_CENTER | ALIGN_VCENTER);
  std::string band;
  switch (style.band) {
    case BandKind::SuccessBottom:
      band = m_settings.successBottom;
      break;
    case BandKind::BottomInfo:
      band = m_settings.bottomInfo;
      break;
    case BandKind::Farewell:
      band = FarewellText(terminalType);
      break;
  }
  m_canvas.Reveal(m_layout.message, band, m_layout.Font(35), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  CardLabel();
  m_canvas.Flush();
}

// Shows the user of the record passed in, not a new reply. The bottom band is not erased, so it
// keeps its earlier text, and the title appears at once instead of through Reveal.
void TermScreen::Repeat(const CARDUSER& last) {
  Erase(m_layout.title);
  Erase(m_layout.user);
  UserData(last);
  const TermLayout& L = m_layout;
  const TermRect right{(L.user.left + L.user.right) / 2, L.user.top, L.user.right, L.user.bottom};
  m_canvas.Text(right, "重复刷卡", L.Font(55), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Text(L.title, "系统提示", L.Font(50), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
  m_canvas.Flush();
}

// Touches only its own rectangle, so it can run between full repaints; showing the change is left
// to the caller's Flush.
void TermScreen::Clock(std::time_t now) {
  Erase(m_layout.clock);
  const std::tm tm = RookLocalTime(now);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  m_canvas.Text(m_layout.clock, buf, m_layout.Font(35), kWhite, ALIGN_CENTER | ALIGN_VCENTER);
}

void TermScreen::ScrollBand(const ScrollModel& model) {
  // Erasing comes before the test for an empty text, so that a summary that has become empty
  // disappears from the screen.
  Erase(m_layout.scroll);
  if (model.Text().empty())
    return;
  const TermRect& b = m_layout.scroll;
  // The copies may lie partly outside the band, as First() turns negative while the text leaves on
  // the left. The model decides about the second copy with its own right edge, 1024 unless SetBand
  // is called, so it has to be given this layout's band on other widths.
  m_canvas.Text({model.First(), b.top, model.First() + model.TextWidth(), b.bottom}, model.Text(), m_layout.Font(20),
                kWhite, ALIGN_LEFT | ALIGN_VCENTER);
  if (model.SecondVisible())
    m_canvas.Text({model.Second(), b.top, model.Second() + model.TextWidth(), b.bottom}, model.Text(),
                  m_layout.Font(20), kWhite, ALIGN_LEFT | ALIGN_VCENTER);
}
