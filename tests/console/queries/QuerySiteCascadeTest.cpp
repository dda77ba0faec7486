// The server / branch-server / e-reading-room cascade of the site dialogs over
// a table of sites: where the node value puts the three combos, what each
// change refills, and a branch server that does not answer.
#include "console/queries/QuerySiteCascade.h"

#include "tests/console/queries/FakeSites.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// This server 1 with two rooms; branch server 3 with two rooms and a county
// server 305 below it (its hundred block is 3); branch server 4 does not answer.
FakeSites Table() {
  FakeSites t;
  t.ownId = 1;
  t.ownName = "中心服务器";
  t.sites = {{3, "城东分中心", 1, 1},          {4, "城西分中心", 1, 1},
             {1001, "图书馆电子阅览室", 2, 1}, {1002, "社区电子阅览室", 2, 1},
             {305, "城东县中心", 1, 3},        {3001, "城东一号阅览室", 2, 3},
             {3002, "城东二号阅览室", 2, 3},   {305001, "县图书馆阅览室", 2, 305},
             {4001, "城西一号阅览室", 2, 4}};
  t.offline = {4};
  return t;
}

}  // namespace

TEST(SiteCascade, WhereTheNodeValuePutsTheThreeCombos) {
  struct Case {
    const char* name;
    DWORD node;
    int server;  // selected entries
    std::vector<std::string> branches;
    int branch;
    bool branchLocked;
    std::vector<std::string> rooms;
    int room;
    bool roomLocked;
    std::string failure;
    std::size_t loads;
  } cases[] = {
      // clang-format off
      {"preset in this server", 1002, 0, {"中心服务器", "城东分中心", "城西分中心"}, 0, false,
       {"图书馆电子阅览室", "社区电子阅览室"}, 1, true, "", 2},
      {"preset in a branch server", 3002, 1, {"城东分中心", "城东县中心"}, 0, false,
       {"城东一号阅览室", "城东二号阅览室"}, 1, true, "", 2},
      {"preset below a branch server: its hundred block", 305001, 1, {"城东分中心", "城东县中心"}, 1, true,
       {"县图书馆阅览室"}, 0, true, "", 2},
      {"unknown preset", 9999, 0, {"中心服务器", "城东分中心", "城西分中心"}, 0, false,
       {"图书馆电子阅览室", "社区电子阅览室"}, 0, false, "", 2},
      {"no preset", 0, 0, {"中心服务器", "城东分中心", "城西分中心"}, 0, false,
       {"图书馆电子阅览室", "社区电子阅览室"}, 0, false, "", 2},
      // Asked once: the server itself is not asked again for its rooms.
      {"branch server offline", 4001, 2, {"城西分中心"}, 0, false,
       {}, -1, false, "无法连接IP为127.0.0.3的支服务器", 1},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryLookups l;
    auto sites = UseFakeSites(l, Table());
    CSiteCascade cascade(l, c.node);
    std::map<int, QueryCombo> combos;
    cascade.Open(combos);
    EXPECT_EQ(ComboTexts(combos[IDC_Q_SERVER]), (std::vector<std::string>{"中心服务器", "城东分中心", "城西分中心"}));
    EXPECT_EQ(combos[IDC_Q_SERVER].sel, c.server);
    EXPECT_TRUE(combos[IDC_Q_SERVER].enabled);
    EXPECT_EQ(ComboTexts(combos[IDC_Q_BRANCH]), c.branches);
    EXPECT_EQ(combos[IDC_Q_BRANCH].sel, c.branch);
    EXPECT_EQ(combos[IDC_Q_BRANCH].enabled, !c.branchLocked);
    EXPECT_EQ(ComboTexts(combos[IDC_Q_READROOM]), c.rooms);
    EXPECT_EQ(combos[IDC_Q_READROOM].sel, c.room);
    EXPECT_EQ(combos[IDC_Q_READROOM].enabled, !c.roomLocked);
    EXPECT_EQ(cascade.Failure(), c.failure);
    EXPECT_EQ(sites->calls.size(), c.loads);
    if (c.failure.empty()) {
      ASSERT_NE(CSiteCascade::Room(combos), nullptr);
      EXPECT_EQ(cascade.NoRoomText(), kNoReadingRoomText);
    } else {
      EXPECT_EQ(CSiteCascade::Room(combos), nullptr);
      EXPECT_EQ(cascade.NoRoomText(), c.failure + "\n" + kNoReadingRoomText);
    }
  }
}

TEST(SiteCascade, EachChangeRefillsTheCombosAfterIt) {
  QueryLookups l;
  auto sites = UseFakeSites(l, Table());
  CSiteCascade cascade(l, 0);
  std::map<int, QueryCombo> combos;
  cascade.Open(combos);
  // The server step asks with kind 4 for branch servers, the branch step with kind 6 for rooms.
  ASSERT_EQ(sites->calls.size(), 2u);
  EXPECT_EQ(sites->calls[0].serverId, 1);
  EXPECT_EQ(sites->calls[0].loadKind, kServerLoadKind);
  EXPECT_EQ(sites->calls[0].siteKind, kBranchServerKind);
  EXPECT_EQ(sites->calls[1].loadKind, kBranchLoadKind);
  EXPECT_EQ(sites->calls[1].siteKind, kReadingRoomKind);

  combos[IDC_Q_BRANCH].sel = 1;  // 城东分中心 under this server
  EXPECT_TRUE(cascade.Changed(IDC_Q_BRANCH, combos));
  EXPECT_EQ(ComboTexts(combos[IDC_Q_READROOM]), (std::vector<std::string>{"城东一号阅览室", "城东二号阅览室"}));
  EXPECT_EQ(combos[IDC_Q_READROOM].sel, 0);

  combos[IDC_Q_BRANCH].sel = 2;  // 城西分中心: no answer, no rooms
  cascade.Changed(IDC_Q_BRANCH, combos);
  EXPECT_TRUE(combos[IDC_Q_READROOM].items.empty());
  EXPECT_EQ(CSiteCascade::Room(combos), nullptr);
  EXPECT_FALSE(cascade.Failure().empty());

  combos[IDC_Q_SERVER].sel = 1;  // 城东分中心 as the server
  EXPECT_TRUE(cascade.Changed(IDC_Q_SERVER, combos));
  EXPECT_EQ(ComboTexts(combos[IDC_Q_BRANCH]), (std::vector<std::string>{"城东分中心", "城东县中心"}));
  EXPECT_EQ(ComboTexts(combos[IDC_Q_READROOM]), (std::vector<std::string>{"城东一号阅览室", "城东二号阅览室"}));
  EXPECT_TRUE(cascade.Failure().empty());
  combos[IDC_Q_BRANCH].sel = 1;
  cascade.Changed(IDC_Q_BRANCH, combos);
  EXPECT_EQ(ComboTexts(combos[IDC_Q_READROOM]), std::vector<std::string>{"县图书馆阅览室"});
  EXPECT_FALSE(cascade.Changed(IDC_Q_READROOM, combos));

  // Without the site manager: only this server, named as such, and no rooms.
  CSiteCascade none(QueryLookups{}, 0);
  std::map<int, QueryCombo> empty;
  none.Open(empty);
  EXPECT_EQ(ComboTexts(empty[IDC_Q_SERVER]), std::vector<std::string>{kOwnServerText});
  EXPECT_TRUE(empty[IDC_Q_READROOM].items.empty());
  EXPECT_FALSE(none.Failure().empty());
}
