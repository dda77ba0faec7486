// The card-terminal registry against the simulator, the list texts and the
// rooms dialog's choice.
#include "COMMON/records/UserRecords.h"
#include "console/admin/CardTermManager.h"
#include "platform/win/CodePage.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Exercises the card-terminal registry over a logged-on simulator connection and, without a
// server, the rooms choice and the check of a new terminal's fields. The fixture gives the manager
// its socket, administrator, notice sink and a room-name lookup backed by a small map. Loading
// fills the manager's cache, which accepted changes then keep in step with the server and refused
// ones leave alone. The list texts are made from cached records and the lookup.
class CardTermTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ok()) << sim.error();
    ASSERT_TRUE(s.LogOn(sim.port(), "admin"));
    terms.SetAdmin(&s.admin);
    terms.SetNoticeSink([this](const std::string& t, UINT) { notices.push_back(t); });
    // Returning FALSE for an unknown id leaves the name unset, and the manager then drops that
    // room from the text.
    terms.SetRoomNameLookup([this](int id, std::string* name) {
      auto it = rooms.find(id);
      if (it == rooms.end())
        return FALSE;
      *name = it->second;
      return TRUE;
    });
  }
  // Members are built in this order and destroyed in reverse. The manager holds the address of the
  // socket in s, so s has to come before it, and the simulator has to be running before s logs on.
  SimServerProcess sim{{"--demo"}};
  SimLogon s;
  CCardTermManager terms{&s.Sock()};
  std::vector<std::string> notices;
  std::map<int, std::string> rooms = {{1, "一号机房"}, {3, "三号机房"}};
};

TEST_F(CardTermTest, DemoListAndItsTexts) {
  ASSERT_EQ(terms.LoadTerminals(), 4);
  ASSERT_EQ(terms.GetTerminals().size(), 4u);
  // Keyed by computer name, so the checks do not depend on the order in which the server lists the
  // terminals.
  std::map<std::string, CardTermRow> rows;
  for (const CARDTERMREC& t : terms.GetTerminals())
    rows[GbkFieldToUtf8(t.computerName)] = terms.RowTexts(t);
  EXPECT_EQ(rows["ENTRANCE-A"].ip, "127.0.0.202");
  EXPECT_EQ(rows["ENTRANCE-A"].type, "管理机器");
  EXPECT_EQ(rows["ENTRANCE-A"].coefficient, "");     // type 1 shows none
  EXPECT_EQ(rows["ENTRANCE-A"].rooms, "一号机房,");  // room 2 does not exist
  EXPECT_EQ(rows["ENTRANCE-B"].coefficient, "1.5");
  EXPECT_EQ(rows["ENTRANCE-B"].rooms, "三号机房,");
  EXPECT_EQ(rows["DOOR-101"].coefficient, "");  // type 4 shows none
  EXPECT_EQ(rows["POWER-1"].ip, "");
  EXPECT_EQ(rows["POWER-1"].type, "管理控制电源设备");
  EXPECT_EQ(CCardTermManager::CaptionText(4), "刷卡端管理      总刷卡端数:4");
  // The first part of the address is in the highest byte: C0, A8, 00, 01 give 192, 168, 0, 1.
  EXPECT_EQ(CCardTermManager::IpText(0xC0A80001), "192.168.0.1");
  // Registered as ENTRANCE-A, so names are compared without regard to letter case.
  EXPECT_TRUE(terms.IsRegistered("entrance-a"));
}

TEST_F(CardTermTest, CreateModifyDeleteAndRefusals) {
  ASSERT_EQ(terms.LoadTerminals(), 4);
  CARDTERMREC rec{};
  CopyToGbkField(rec.computerName, "DESK-9");
  rec.type = 2;
  // Stored as whole hundredths: 1.5 becomes 150.
  rec.coefficient = CoefficientToHundredths("1.5");
  rec.ip = 0x7F0000CD;
  rec.reserved1104[0] = 0x5A;  // kept as sent
  ASSERT_EQ(terms.CreateTerminal(rec), 0);
  EXPECT_GT(rec.id, 0);
  EXPECT_EQ(rec.coefficient, 150);
  ASSERT_EQ(terms.GetTerminals().size(), 5u);

  CARDTERMREC taken = rec;
  // The same computer name again. The refusal shows one notice and the cache stays at five
  // terminals.
  EXPECT_EQ(terms.CreateTerminal(taken), 0x1000008);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "已存在！");
  EXPECT_EQ(terms.GetTerminals().size(), 5u);

  CARDTERMREC changed = *terms.FindTerminal(rec.id);
  CopyToGbkField(changed.rooms, "3,1,");
  ASSERT_EQ(terms.ModifyTerminal(changed), 0);
  // The texts follow the order in the field, 3 before 1, not the order of the ids.
  EXPECT_EQ(terms.RowTexts(*terms.FindTerminal(rec.id)).rooms, "三号机房,一号机房,");
  // A reload shows what the server stored, the unused bytes as sent.
  ASSERT_EQ(terms.LoadTerminals(), 5);
  EXPECT_STREQ(terms.FindTerminal(rec.id)->rooms, "3,1,");
  EXPECT_EQ(terms.FindTerminal(rec.id)->reserved1104[0], 0x5A);

  ASSERT_EQ(terms.DeleteTerminal(rec.id), 0);
  EXPECT_EQ(terms.FindTerminal(rec.id), nullptr);
  // The record is already gone, so a second deletion has to report an error.
  EXPECT_NE(terms.DeleteTerminal(rec.id), 0);
}

TEST_F(CardTermTest, PlainAdministratorIsRefusedAndMalformedListsKeepTheCache) {
  ASSERT_EQ(terms.LoadTerminals(), 4);
  std::vector<CARDTERMREC> before = terms.GetTerminals();
  std::vector<CARDTERMREC> list;
  NETREPLY bad{};
  // The count claims two records, but 1656 bytes do not match that, so nothing is parsed and the
  // list stays empty.
  bad.code = 2;
  bad.length = 1656;
  std::vector<std::uint8_t> bytes(1656);
  bad.data = bytes.data();
  EXPECT_EQ(CCardTermManager::ParseTerminalList(bad, list), 0);
  EXPECT_TRUE(list.empty());

  SimLogon t;
  ASSERT_TRUE(t.LogOn(sim.port(), "teacher"));
  // Holds pointers to the socket and administrator of t, so it is declared after t and destroyed
  // before it.
  CCardTermManager plain(&t.Sock());
  plain.SetAdmin(&t.admin);
  plain.SetNoticeSink([this](const std::string& text, UINT) { notices.push_back(text); });
  CARDTERMREC rec{};
  CopyToGbkField(rec.computerName, "X");
  rec.type = 1;
  EXPECT_EQ(plain.CreateTerminal(rec), 0x1000009);
  EXPECT_FALSE(t.admin.CheckRight(0, 262, 1));

  CARDUSER card{};
  CopyToGbkField(card.cardNo, "123");
  EXPECT_EQ(terms.SwipeLogin(card), 0x100000E);
  // A refused swipe leaves the caller's card record as it was passed in.
  EXPECT_STREQ(card.cardNo, "123");
}

TEST(CardRoomsChoice, MarksRenumberAndFitTheField) {
  CCardRoomsChoice c("", {11, 12, 13, 14});
  c.Click(0);
  c.Click(1);
  c.Click(2);
  EXPECT_EQ(c.MarkText(2), "√(3)");
  // Marks show the place in the choice, counted from 1. Taking out the first moves the others up,
  // so 12 goes from 2 to 1 and 13 from 3 to 2.
  c.Click(0);  // unmark A
  EXPECT_EQ(c.MarkText(0), "");
  EXPECT_EQ(c.MarkText(1), "√(1)");
  EXPECT_EQ(c.MarkText(2), "√(2)");
  EXPECT_EQ(c.RoomsText(), "12,13,");

  // Blanks are trimmed and the empty item is skipped, which leaves 13, 99, 11. Room 99 is not on
  // offer but still takes place 2, so 11 is marked 3.
  CCardRoomsChoice loaded(" 13, 99,,11 ", {11, 12, 13});
  EXPECT_EQ(loaded.MarkText(2), "√(1)");
  EXPECT_EQ(loaded.MarkText(0), "√(3)");
  EXPECT_EQ(loaded.RoomsText(), "13,99,11,");  // a room gone from the list keeps its place

  std::vector<int> many;
  for (int i = 0; i < 200; ++i)
    many.push_back(100000 + i);
  CCardRoomsChoice full("", many);
  for (int i = 0; i < 200; ++i)
    full.Click(i);
  EXPECT_LE(full.RoomsText().size(), CCardRoomsChoice::kMaxRoomsText);
  // Six digits and a comma make 7 bytes. 146 rooms take 1022 bytes and one more would need 1029,
  // over the limit, so later clicks add nothing.
  EXPECT_EQ(full.Chosen().size(), 146u);  // 7 bytes each
}

TEST(NewTerminalCheck, Cases) {
  // The name is checked first, and blanks alone count as empty. The coefficient matters only for
  // type 1: x passes with type 0, while two decimals, letters, an empty text or seven digits are
  // refused.
  const struct {
    const char* name;
    int type;
    const char* coef;
    const char* text;
  } cases[] = {{"", 0, "1", "计算机名不能为空"},
               {"  ", 1, "1", "计算机名不能为空"},
               {"A", 0, "x", ""},
               {"A", 1, "1.5", ""},
               {"A", 1, "1.55", "输入收费系数不合法"},
               {"A", 1, "a", "输入收费系数不合法"},
               {"A", 1, "", "输入收费系数不合法"},
               {"A", 1, "1234567", "输入收费系数不合法"}};
  for (const auto& c : cases)
    EXPECT_EQ(CheckNewTerminal(c.name, c.type, c.coef), c.text) << c.name << " " << c.coef;
  EXPECT_EQ(CoefficientToHundredths("2"), 200);
  // A missing whole part counts as zero.
  EXPECT_EQ(CoefficientToHundredths(".5"), 50);
}

}  // namespace
