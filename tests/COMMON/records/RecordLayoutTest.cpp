// Field offsets of the wire records against their layout tables: every named
// field is written through the struct and read back from the byte image.
#include "COMMON/records/NetNotify.h"
#include "COMMON/records/PrecontractRec.h"
#include "COMMON/records/QueryCond.h"
#include "COMMON/records/RoomRecords.h"
#include "COMMON/records/TreeNodeRec.h"
#include "COMMON/records/UserRecords.h"
#include "COMMON/records/VersionBlock.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned char>;

// Gives the raw bytes of a record as it lies in memory, so T has to be trivially copyable. Padding
// and reserved bytes are copied as well, which lets a test look at bytes that no named field
// covers.
template <class T>
Image ImageOf(const T& rec) {
  Image img(sizeof(T));
  std::memcpy(img.data(), &rec, sizeof(T));
  return img;
}

// Builds the number byte by byte, lowest byte first, so the offset needs no alignment. A field
// that lies past the end of the record makes at() throw, and the test fails instead of reading
// foreign memory.
std::uint32_t Le32(const Image& img, std::size_t off) {
  return static_cast<std::uint32_t>(img.at(off)) | static_cast<std::uint32_t>(img.at(off + 1)) << 8 |
         static_cast<std::uint32_t>(img.at(off + 2)) << 16 | static_cast<std::uint32_t>(img.at(off + 3)) << 24;
}

// Reads up to the first zero byte, wherever that is. If a field lacks its terminator the text runs
// on into the next field, and the comparison in Check shows the longer string.
std::string TextAt(const Image& img, std::size_t off) {
  return std::string(reinterpret_cast<const char*>(&img.at(off)));
}

struct IntAt {
  std::size_t offset;
  std::uint32_t value;
};
struct TextField {
  std::size_t offset;
  std::size_t width;
  const char* text;
};

// The texts fill their fields to the last byte but one, so a field that is too
// short or misplaced shows in its neighbour.
std::string Fill(const char* tag, std::size_t width) {
  std::string s(tag);
  // One byte is left for the terminator, and the filler letter depends on the width. For "name" in
  // 32 bytes, 32 % 26 is 6, so the result is "name" followed by 27 times 'g', 31 characters
  // together. Fields of different widths mostly get different letters, and fields of equal width
  // are told apart by their tags.
  s.resize(width - 1, static_cast<char>('a' + width % 26));
  return s;
}

// Compares one image with a table of integers and a table of texts. The checks are EXPECTs, so one
// run lists the wrong offsets of a record together, and the offset in the message tells which row
// failed.
void Check(const Image& img, std::initializer_list<IntAt> ints, std::initializer_list<TextField> texts) {
  for (const IntAt& i : ints)
    EXPECT_EQ(Le32(img, i.offset), i.value) << "int at " << i.offset;
  for (const TextField& t : texts) {
    EXPECT_EQ(TextAt(img, t.offset), Fill(t.text, t.width)) << "text at " << t.offset;
    EXPECT_EQ(img.at(t.offset + t.width - 1), 0) << "text at " << t.offset;
  }
}

// N is deduced from the struct's own array, while Check takes the width from the test's table. A
// field declared with another width than the table says therefore gets another text and fails.
template <std::size_t N>
void Put(char (&field)[N], const char* tag) {
  std::string s = Fill(tag, N);
  // N bytes are the N - 1 characters of the text and the zero that c_str() puts behind them.
  std::memcpy(field, s.c_str(), N);
}

}  // namespace

// Many numbers in these tests equal the offset of their field, such as 44 and 48 here, so a failed
// comparison shows directly which field was found in the wrong place.
TEST(RecordLayoutTest, RoomRecord) {
  WRENPCROOM r{};
  r.id = 11;
  r.number = 12;
  Put(r.name, "name");
  // The two flags are checked as the literal 0x21, which pins the values of the constants along
  // with the position of the field.
  r.state = ROOMSTATE_DOOR_LOST | ROOMSTATE_CLOSED;
  r.posNumber = 44;
  r.siteId = 48;
  r.closingTime = 1320;
  r.roomType = 2;
  r.doorMode = 1;
  Put(r.doorController, "door");
  Put(r.description, "desc");
  // 136 + 255 = 391, so the byte read back at 391 pins where the reserved area starts and that it
  // reaches at least this far.
  r.reserved136[255] = 0x5A;
  Image img = ImageOf(r);
  Check(img, {{0, 11}, {4, 12}, {40, 0x21}, {44, 44}, {48, 48}, {52, 1320}, {56, 2}, {68, 1}},
        {{8, 32, "name"}, {72, 32, "door"}, {104, 32, "desc"}});
  EXPECT_EQ(img[391], 0x5A);
}

TEST(RecordLayoutTest, MachineRecord) {
  ROOKMACHINE m{};
  m.siteId = 1;
  m.id = 4;
  m.number = 1023;
  m.ip = 0x7F000001;
  Put(m.name, "pc");
  Put(m.mac, "mac");
  m.roomId = 64;
  m.flags = MACHINE_RUNNING | MACHINE_USB_DISABLED;
  m.logonTime = 76;
  Put(m.logonName, "user");
  Put(m.trueName, "true");
  m.identity = 512;
  m.age = 18;
  m.sex = 2;
  m.feeCoefficient = 100;
  m.damageTypeId = 216;
  m.permittedClassId = 220;
  // Elements 0 and 2 are expected at 224 and 232, which fixes the element size at four bytes.
  // softwareMode is pinned in the same way by 236 and 244.
  m.internetMode[0] = 224;
  m.internetMode[2] = 232;
  m.softwareMode[0] = 236;
  m.softwareMode[2] = 244;
  Put(m.description, "note");
  Image img = ImageOf(m);
  Check(img,
        {{0, 1},
         {4, 4},
         {8, 1023},
         {12, 0x7F000001},
         {64, 64},
         {68, 0x80002},
         {76, 76},
         {176, 512},
         {184, 18},
         {188, 2},
         {212, 100},
         {216, 216},
         {220, 220},
         {224, 224},
         {232, 232},
         {236, 236},
         {244, 244}},
        {{16, 32, "pc"}, {48, 16, "mac"}, {80, 32, "user"}, {112, 32, "true"}, {260, 32, "note"}});
  EXPECT_EQ(img[12], 0x01);  // host order, little-endian: the last octet first
}

TEST(RecordLayoutTest, UserAccount) {
  USERACCOUNT u{};
  u.id = 1;
  u.identity = 512;
  u.category = 0x10001;
  u.sex = 2;
  u.status = 0x10000;
  u.balance = 12345;
  u.subsidy = 500;
  // A negative value shows that the sign survives in four bytes. The table holds the same bits as
  // an unsigned number, 0xFFFFFFC4.
  u.machineTime = -60;
  u.birthday = 20010203;
  Put(u.cardKind, "kind");
  Put(u.logonName, "logon");
  Put(u.cardNo, "card");
  Put(u.trueName, "true");
  Put(u.idNumber, "idno");
  Put(u.password, "pwd");
  Put(u.address, "addr");
  Put(u.telephone, "tel");
  Put(u.guardian, "guard");
  Put(u.note, "note");
  u.classId = 596;
  u.feeClassId = 604;
  u.holidayFeeClassId = 608;
  u.unsettled = 612;
  u.closed = 1;
  u.diskQuota = 628;
  Put(u.disabledMachines, "1:1-");
  Image img = ImageOf(u);
  Check(img,
        {{0, 1},
         {4, 512},
         {8, 0x10001},
         {12, 2},
         {16, 0x10000},
         {20, 12345},
         {24, 500},
         {28, static_cast<std::uint32_t>(-60)},
         {32, 20010203},
         {596, 596},
         {604, 604},
         {608, 608},
         {612, 612},
         {616, 1},
         {628, 628}},
        {{48, 32, "kind"},
         {80, 32, "logon"},
         {112, 20, "card"},
         {132, 32, "true"},
         {164, 32, "idno"},
         {196, 32, "pwd"},
         {356, 64, "addr"},
         {420, 24, "tel"},
         {532, 32, "guard"},
         {564, 32, "note"},
         {632, 32, "1:1-"}});
}

TEST(RecordLayoutTest, ClassQueryAndSwipeRecords) {
  USERCLASS c{};
  c.id = 7;
  c.parentId = 3;
  // The kind and the type are compared with the literals 2 and 15, so renumbering either constant
  // breaks this test even if the struct stays as it is.
  c.kind = CLASSKIND_COURSE;
  c.type = USERCLASS_CLASS;
  Put(c.name, "class");
  Put(c.note, "note");
  Check(ImageOf(c), {{0, 7}, {4, 3}, {8, 2}, {12, 15}}, {{16, 64, "class"}, {80, 32, "note"}});

  USERQUERY q{};
  q.mode = 1;
  q.argument = 9;
  Put(q.key, "key");
  Check(ImageOf(q), {{0, 1}, {4, 9}}, {{8, 32, "key"}});

  // The swipe record has the same offsets as USERACCOUNT for the logon name, card number, true
  // name, ID number, address, telephone and guardian. The class and group names at 228 and 292
  // fill the stretch that the account test leaves unwritten between password and address.
  CARDUSER s{};
  s.userId = 1;
  s.identity = 256;
  s.account = 8;
  s.sex = 1;
  s.birthday = 19991231;
  Put(s.cardKind, "kind");
  Put(s.logonName, "logon");
  Put(s.cardNo, "card");
  Put(s.trueName, "true");
  Put(s.idNumber, "idno");
  Put(s.className, "class");
  Put(s.groupName, "group");
  Put(s.address, "addr");
  Put(s.telephone, "tel");
  Put(s.text444, "t444");
  Put(s.text468, "t468");
  Put(s.guardian, "guard");
  Put(s.authority, "auth");
  s.terminalId = 596;
  s.terminalType = 4;
  s.terminalWord = 604;
  s.result = 608;
  s.sessionId = 612;
  s.timeLeftToday = 620;
  s.timeUsed = 628;
  s.timeLeftSession = 632;
  s.swipeTime = 640;
  s.logonTime = 648;
  s.userWord = 656;
  s.roomId = 660;
  s.machineId = 664;
  s.machineNumber = 668;
  // The message is the widest text here. It runs from 676 over 512 bytes, so cardWritten must
  // follow at 1188 with no gap.
  Put(s.message, "message");
  s.cardWritten = 1188;
  Check(ImageOf(s), {{0, 1},     {4, 256},   {8, 8},     {12, 1},    {32, 19991231}, {596, 596},  {600, 4},
                     {604, 604}, {608, 608}, {612, 612}, {620, 620}, {628, 628},     {632, 632},  {640, 640},
                     {648, 648}, {656, 656}, {660, 660}, {664, 664}, {668, 668},     {1188, 1188}},
        {{48, 32, "kind"},
         {80, 32, "logon"},
         {112, 20, "card"},
         {132, 32, "true"},
         {164, 32, "idno"},
         {228, 64, "class"},
         {292, 64, "group"},
         {356, 64, "addr"},
         {420, 24, "tel"},
         {444, 24, "t444"},
         {468, 64, "t468"},
         {532, 32, "guard"},
         {564, 32, "auth"},
         {676, 512, "message"}});

  // A new swipe record is all zero.
  CARDUSER fresh{};
  // The comparison covers sizeof(CARDUSER) bytes, so a member that gained a non-zero default would
  // show here.
  EXPECT_EQ(ImageOf(fresh), Image(sizeof(CARDUSER), 0));
}

TEST(RecordLayoutTest, ReservationRecord) {
  PRECONTRACTREC p{};
  p.id = 1;
  p.classId = -1;
  p.courseId = 8;
  p.teacherId = 12;
  p.date = 20240902;
  p.begin = 480;
  p.end = 570;
  p.beginPeriod = 0;
  // The table expects 24 for this constant at offset 64, next to an ordinary period number of 0 at
  // 60.
  p.endPeriod = PRECONTRACT_ABSOLUTE_PERIOD;
  p.adminId = 68;
  p.fee = 72;
  p.state = PRECONTRACT_STATE_MACHINE;
  // Several values share this word. 5 << 2 is 0x14 and 7 << 16 is 0x70000, and with the class kind
  // in the lowest bit the sum is the expected 0x70015.
  p.kind = PRECONTRACT_KIND_CLASS | (5 << 2) | (7 << 16);
  p.flags = PRECONTRACT_NO_LOGON | PRECONTRACT_FORCE_SHUTDOWN;
  Put(p.machines, "1:1-10;2");
  Put(p.note, "note");
  Check(ImageOf(p),
        {{0, 1},
         {4, 0xFFFFFFFF},
         {8, 8},
         {12, 12},
         {48, 20240902},
         {52, 480},
         {56, 570},
         {60, 0},
         {64, 24},
         {68, 68},
         {72, 72},
         {76, 256},
         {80, 0x70015},
         {84, 5}},
        {{92, 32, "1:1-10;2"}, {124, 32, "note"}});
}

TEST(RecordLayoutTest, ConditionVersionAndTreeNode) {
  QUERYCOND q{};
  q.kind = 34;
  q.selector = 4;
  Put(q.text1, "admin");
  Put(q.text2, "room");
  // The title takes 100 bytes from offset 72, so begin has to sit at 172 and end at 176, both as
  // four-byte times.
  Put(q.title, "title");
  q.begin = 1700000000;
  q.end = 1700086399;
  Check(ImageOf(q), {{0, 34}, {4, 4}, {172, 1700000000}, {176, 1700086399}},
        {{8, 32, "admin"}, {40, 32, "room"}, {72, 100, "title"}});

  VERSIONBLOCK v{};
  v.major = 6;
  v.minor = 0;
  v.buildDate = 20120711;
  v.reserved12[0] = 2;
  Put(v.secondTitle, "second");
  Put(v.systemTitle, "system");
  // 188 + 383 = 571. The reserved area starts right behind the system title, which ends at 124 +
  // 64 = 188.
  v.reserved188[383] = 0x77;
  Image img = ImageOf(v);
  Check(img, {{0, 6}, {4, 0}, {8, 20120711}, {12, 2}}, {{28, 64, "second"}, {124, 64, "system"}});
  EXPECT_EQ(img[571], 0x77);

  TREENODEREC n{};
  n.NodeKind = 12;
  n.Image = 6;
  n.Origin = NODE_ORIGIN_LIST;
  // The high bit is set so that a narrowed value would show. The name starts at 16, so ItemData
  // has exactly four bytes from offset 12, whatever the pointer size of the platform.
  n.ItemData = 0xFFFFFFF0u;
  Put(n.Name, "node");
  Check(ImageOf(n), {{0, 12}, {4, 6}, {8, 2}, {12, 0xFFFFFFF0u}}, {{16, 100, "node"}});
}

TEST(RecordLayoutTest, NotificationRoutesByFamily) {
  NETNOTIFY n{};
  n.socket = 3;
  n.code = 0x22000A;
  n.requestId = 8;
  n.replyWanted = 1;
  n.length = 548;
  Image img = ImageOf(n);
  Check(img, {{0, 3}, {4, 0x22000A}, {8, 8}, {12, 1}, {16, 548}}, {});
  EXPECT_EQ(NotifyFamily(0x22000A), 0x220000u);
  // The digit worth 0x1000 belongs to the family and the last digit does not: 0x2F1005 goes to
  // 0x2F1000, not to 0x2F0000.
  EXPECT_EQ(NotifyFamily(0x2F1005), 0x2F1000u);
  EXPECT_EQ(NotifyFamily(NETNOTIFY_CLOSED), 0u);
}

TEST(RecordLayoutTest, GbkTextsFitTheirFields) {
  // A 31-byte field limit counts GBK bytes and never splits a character.
  USERCLASS c{};
  CopyToGbkField(c.note, "计算机科学与技术二零二四级一班");  // 15 characters, 30 bytes
  // The literal takes three bytes for each character in UTF-8, 45 in all, so a length of 30 shows
  // that the text was really converted and not just copied.
  EXPECT_EQ(std::strlen(c.note), 30u);
  CopyToGbkField(c.note, "计算机科学与技术二零二四级一班甲");  // 32 bytes: the last character goes
  EXPECT_EQ(std::strlen(c.note), 30u);
  // Converting back proves that the cut fell between two characters. Half a character left at the
  // end would change the text.
  EXPECT_EQ(GbkFieldToUtf8(c.note), "计算机科学与技术二零二四级一班");
}
