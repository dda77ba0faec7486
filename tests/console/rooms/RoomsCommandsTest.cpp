// The rows of the rooms area in the command table: every command of the room
// and machine tables has a row on a popup with the right it asks, the
// categories and sites have theirs, and the selection rules.
#include "console/rooms/RoomsCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

RoomsCommandHooks Hooks(std::vector<UINT>* ran) {
  RoomsCommandHooks h;
  auto record = [ran](UINT id) -> BOOL {
    ran->push_back(id);
    return TRUE;
  };
  h.machine = record;
  h.kind = record;
  h.site = record;
  h.room = [](const CommandContext& c) { return c.node ? static_cast<int>(c.node->ItemData) : 0; };
  h.doorOpenable = [](const CommandContext&) { return true; };
  return h;
}

bool On(const CommandRow& row, int popup) {
  return std::find(row.popups.begin(), row.popups.end(), popup) != row.popups.end();
}

TEST(RoomsCommands, EveryRoomAndMachineCommandHasARowWithItsRight) {
  CCommandTable table;
  std::vector<UINT> ran;
  AddRoomsCommands(table, Hooks(&ran));
  // The ids of the room and machine tables; fee coefficients (32814, 32867)
  // belong to the users area; the client upgrade switches send nothing.
  const std::set<UINT> roomIds = {32801, 32802, 32803, 32804, 32806, 32807, 32808, 32809, 32811, 32813, 32816, 32817,
                                  32818, 32819, 32821, 32822, 32823, 32824, 32825, 32828, 32829, 32830, 32831, 32832,
                                  32833, 32834, 32835, 32836, 32837, 32838, 32839, 32886, 32889, 32891, 32893};
  const std::set<UINT> machineIds = {32850, 32851, 32852, 32854, 32856, 32857, 32858, 32859, 32860, 32862, 32863, 32864,
                                     32865, 32866, 32868, 32870, 32871, 32872, 32873, 32876, 32877, 32878, 32879, 32880,
                                     32881, 32882, 32883, 32884, 32885, 32887, 32888, 32890, 32892, 32894};
  // The rights: (group, bit) by id; the others ask group 1027 bit 4.
  const std::map<UINT, std::pair<int, int>> rights = {
      {32801, {1027, 2}},  {32852, {1027, 2}},  {32872, {1027, 2}}, {32802, {1027, 3}},  {32854, {1027, 3}},
      {32880, {1027, 3}},  {32817, {1027, 6}},  {32860, {1027, 6}}, {32818, {1027, 7}},  {32866, {1027, 7}},
      {32809, {1027, 8}},  {32832, {1027, 8}},  {32859, {1027, 8}}, {32828, {1027, 10}}, {32876, {1027, 10}},
      {32886, {1027, 10}}, {32887, {1027, 10}}, {32819, {261, 2}},  {32837, {261, 2}},   {32839, {261, 2}},
      {32878, {261, 7}},
  };
  std::set<UINT> all = roomIds;
  all.insert(machineIds.begin(), machineIds.end());
  for (UINT id : all) {
    const CommandRow* row = table.Find(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_FALSE(row->text.empty()) << id;
    EXPECT_FALSE(row->popups.empty()) << id;
    const auto it = rights.find(id);
    const std::pair<int, int> want = it == rights.end() ? std::pair<int, int>{1027, 4} : it->second;
    EXPECT_EQ(std::make_pair(row->right.group, row->right.bit), want) << id;
    // Room commands on the room popups, machine commands on the machine rows.
    if (roomIds.count(id)) {
      EXPECT_TRUE(On(*row, kPopupRoom) || On(*row, kPopupRoomDoors) || On(*row, kPopupRooms)) << id;
    } else if (id != 32878) {
      EXPECT_TRUE(On(*row, kPopupMachines)) << id;
    }
  }
  EXPECT_TRUE(On(*table.Find(32878), kPopupAttendance));
  EXPECT_TRUE(On(*table.Find(32889), kPopupRoomDoors));
  EXPECT_TRUE(On(*table.Find(32859), kPopupMachines));
  for (UINT id : {32814u, 32867u, 32820u, 32826u, 32827u, 32874u, 32875u})
    EXPECT_EQ(table.Find(id), nullptr) << id;
  // Every popup of the area offers something.
  for (int popup : {kPopupRooms, kPopupRoom, kPopupMachines, kPopupAttendance, kPopupRoomDoors, kPopupRoomKinds,
                    kPopupRoomKind, kPopupTimeKinds, kPopupTimeKind, kPopupBranchServers, kPopupSites, kPopupNetRoom,
                    kPopupNetMachines, kPopupSoftRoom, kPopupSoftMachines, kPopupReadingRooms})
    EXPECT_FALSE(table.PopupRows(popup).empty()) << popup;
}

TEST(RoomsCommands, RightsAreAskedForTheRoomAndSelectionsRule) {
  CCommandTable table;
  std::vector<UINT> ran;
  AddRoomsCommands(table, Hooks(&ran));
  TREENODEREC node{};
  node.NodeKind = 2;
  node.ItemData = 7;
  CommandContext ctx;
  ctx.node = &node;
  ctx.popup = kPopupMachines;
  ctx.fromList = true;
  std::vector<std::tuple<int, int, int>> asked;
  auto right = [&asked](int object, int group, int bit) {
    asked.emplace_back(object, group, bit);
    return !(object == 7 && group == 1027 && bit == 6);
  };
  const struct {
    UINT id;
    int selected;
    bool enabled;
    std::tuple<int, int, int> asks;
  } cases[] = {
      {32864, 0, false, {7, 1027, 4}},                                   // power on needs machines
      {32864, 3, true, {7, 1027, 4}},  {32860, 1, false, {7, 1027, 6}},  // log off refused in room 7
      {32851, 2, false, {7, 1027, 4}},                                   // properties of one machine only
      {32851, 1, true, {7, 1027, 4}},  {32852, 0, true, {7, 1027, 2}},   // a new machine needs no selection
      {32832, 0, true, {0, 1027, 8}},                                    // every room: asked for any room
      {32819, 0, true, {0, 261, 2}},                                     // reservations: a function right
  };
  for (const auto& c : cases) {
    asked.clear();
    ctx.selectedRows = c.selected;
    EXPECT_EQ(CCommandTable::Enabled(*table.Find(c.id), ctx, right), c.enabled) << c.id;
    ASSERT_FALSE(asked.empty()) << c.id;
    EXPECT_EQ(asked.front(), c.asks) << c.id;
  }
  // The site popup shown for both site lists offers each list's own new site.
  node.NodeKind = 454;
  ctx.popup = kPopupSites;
  EXPECT_FALSE(CCommandTable::Enabled(*table.Find(43101), ctx, right));
  EXPECT_TRUE(CCommandTable::Enabled(*table.Find(43104), ctx, right));
  ctx.popup = -1;
  EXPECT_TRUE(CCommandTable::Enabled(*table.Find(43101), ctx, right));
  // New sites on the main menu; the handlers reach their managers.
  const auto site = table.MainMenuRows("站点(&I)");
  ASSERT_EQ(site.size(), 2u);
  EXPECT_EQ(site[0]->id, 43101u);
  EXPECT_EQ(site[1]->id, 43104u);
  for (UINT id : {32813u, 41002u, 43104u})
    EXPECT_TRUE(table.Find(id)->handler(id, ctx)) << id;
  EXPECT_EQ(ran, (std::vector<UINT>{32813, 41002, 43104}));
}

}  // namespace
