// The manager binding table: bound handlers, waiting areas, typed payloads.
#include "console/core/MgrBindings.h"
#include "console/core/ObjectNameList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

TEST(MgrBindings, BoundWaitingAndUnknownOperations) {
  CMgrBindings b;
  std::vector<std::string> reported;
  b.SetNotBuiltReporter([&](const MgrCall& call, const std::string& area) { reported.push_back(area); });
  b.Bind(MgrOp::MachineReloadRooms, [](MgrCall& c) {
    c.answer = 7;
    return TRUE;
  });
  b.MarkWaiting(MgrOp::UserFillUserList, "用户");
  MgrCall call;
  call.op = MgrOp::MachineReloadRooms;
  EXPECT_TRUE(b.Call(call));
  EXPECT_EQ(call.answer, 7);

  call.op = MgrOp::UserFillUserList;
  EXPECT_FALSE(b.Call(call));
  EXPECT_EQ(reported, std::vector<std::string>{"用户"});
  EXPECT_EQ(b.WaitingArea(MgrOp::UserFillUserList), "用户");

  // Neither bound nor waiting: FALSE, and nothing reported.
  call.op = MgrOp::SiteReload;
  EXPECT_FALSE(b.Call(call));
  EXPECT_EQ(reported.size(), 1u);

  // Binding replaces the waiting mark (an area replacing its stub).
  b.Bind(MgrOp::UserFillUserList, [](MgrCall&) { return TRUE; });
  call.op = MgrOp::UserFillUserList;
  EXPECT_TRUE(b.Call(call));
  EXPECT_EQ(b.WaitingArea(MgrOp::UserFillUserList), "");
}

TEST(MgrBindings, CommandsPerManager) {
  CMgrBindings b;
  UINT seen = 0;
  b.BindCommands(RookManagerId::Machine, [&](MgrCall& c) {
    seen = c.command;
    return TRUE;
  });
  b.MarkCommandsWaiting(RookManagerId::User, "用户");
  int reports = 0;
  b.SetNotBuiltReporter([&](const MgrCall&, const std::string&) { ++reports; });
  MgrCall call;
  call.op = MgrOp::Command;
  call.manager = RookManagerId::Machine;
  call.command = 32801;
  EXPECT_TRUE(b.Call(call));
  EXPECT_EQ(seen, 32801u);
  call.manager = RookManagerId::User;
  EXPECT_FALSE(b.Call(call));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(b.CommandsWaitingArea(RookManagerId::User), "用户");
}

TEST(MgrBindings, PayloadOfAnotherTypeIsRefused) {
  CMgrBindings b;
  int calls = 0;
  b.Bind(MgrOp::QueryGetExportHeaderText, [&](MgrCall& c) {
    ++calls;
    std::string* text = c.Data<std::string>();
    if (!text)
      return FALSE;
    *text = "header";
    return TRUE;
  });
  std::string text;
  MgrCall call;
  call.op = MgrOp::QueryGetExportHeaderText;
  call.SetData(&text);
  EXPECT_TRUE(b.Call(call));
  EXPECT_EQ(text, "header");
  EXPECT_EQ(call.Data<int>(), nullptr);

  int wrong = 0;
  call.SetData(&wrong);
  EXPECT_FALSE(b.Call(call));
  EXPECT_EQ(calls, 1);  // the handler never sees a payload of the wrong type
}

TEST(MgrBindings, EveryOperationHasANameAndAKind) {
  std::set<std::string> names;
  for (int i = 0; i < kMgrOpCount; ++i) {
    const std::string name = MgrOpName(static_cast<MgrOp>(i));
    EXPECT_FALSE(name.empty()) << i;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kMgrOpCount));
  EXPECT_STREQ(MgrOpName(MgrOp::UserOpenCardLogin), "UserOpenCardLogin");
  EXPECT_STREQ(MgrOpName(MgrOp::End), "");
  EXPECT_EQ(MgrOpKindOf(MgrOp::Command), MgrOpKind::Command);
  EXPECT_EQ(MgrOpKindOf(MgrOp::UserFillUserList), MgrOpKind::Fill);
  EXPECT_EQ(MgrOpKindOf(MgrOp::UserSetListView), MgrOpKind::Background);
  EXPECT_EQ(MgrOpKindOf(MgrOp::MachineShowMachineProperties), MgrOpKind::Action);
  EXPECT_EQ(MgrOpKindOf(MgrOp::MachineReloadRooms), MgrOpKind::Background);
}

TEST(MgrBindings, TheOperationTableAnswersNothingOutsideIt) {
  EXPECT_EQ(MgrPayloadType(MgrOp::End), nullptr);
  EXPECT_EQ(MgrPayloadType(static_cast<MgrOp>(-1)), nullptr);
  EXPECT_STREQ(MgrOpName(static_cast<MgrOp>(-1)), "");
  EXPECT_EQ(MgrOpKindOf(MgrOp::End), MgrOpKind::Background);
  EXPECT_EQ(MgrPayloadType(MgrOp::Command), nullptr);  // a `void` row carries nothing
  ASSERT_NE(MgrPayloadType(MgrOp::UserGetClassList), nullptr);
  EXPECT_TRUE(*MgrPayloadType(MgrOp::UserGetClassList) == typeid(ObjectNameList));
}

TEST(PushTable, RoutesByFamilyAndAnswersZeroForTheRest) {
  CPushTable pushes;
  std::vector<std::int32_t> seen;
  pushes.Bind(0x220000, [&](const NETNOTIFY* n) {
    seen.push_back(n->code);
    return 7;
  });
  NETNOTIFY n{};
  n.code = 0x22000A;
  EXPECT_EQ(pushes.Route(&n), 7);
  n.code = 0x221001;  // another family, however close
  EXPECT_EQ(pushes.Route(&n), 0);
  n.code = 0x7E0001;
  EXPECT_EQ(pushes.Route(&n), 0);
  EXPECT_EQ(pushes.Route(nullptr), 0);
  EXPECT_EQ(seen, std::vector<std::int32_t>{0x22000A});

  // A second registration replaces the first; an empty one removes the family.
  pushes.Bind(0x220000, [](const NETNOTIFY*) { return 1; });
  n.code = 0x220001;
  EXPECT_EQ(pushes.Route(&n), 1);
  EXPECT_EQ(seen.size(), 1u);
  pushes.Bind(0x220000, nullptr);
  EXPECT_FALSE(pushes.IsBound(0x220000));
  EXPECT_EQ(pushes.Route(&n), 0);
}

TEST(NodeKindTable, AnUnknownKindHasNoReloadAndNoProperties) {
  CNodeKindTable kinds;
  EXPECT_EQ(kinds.ReloadOf(1), MgrOp::End);
  EXPECT_EQ(kinds.PropertiesOf(1, true).kind, NodeProperties::Kind::None);
  EXPECT_EQ(kinds.PropertiesOf(-1, false).kind, NodeProperties::Kind::None);

  // Properties alone leave the kind without a reload, and the other way round.
  kinds.SetProperties(21, NodeProperties::General(), NodeProperties::Call(MgrOp::AdminOnProperties));
  kinds.SetReload(31, MgrOp::FeeReload);
  EXPECT_EQ(kinds.ReloadOf(21), MgrOp::End);
  EXPECT_EQ(kinds.PropertiesOf(31, false).kind, NodeProperties::Kind::None);
  EXPECT_EQ(kinds.PropertiesOf(21, true).kind, NodeProperties::Kind::GeneralPage);
  const NodeProperties row = kinds.PropertiesOf(21, false);
  EXPECT_EQ(row.kind, NodeProperties::Kind::Operation);
  EXPECT_EQ(row.op, MgrOp::AdminOnProperties);
}

TEST(NodeKindTable, ALaterRegistrationReplacesAndClearForgets) {
  CMgrBindings b;
  b.NodeKinds().SetReload(2, MgrOp::MachineReloadRooms);
  b.NodeKinds().SetReload(2, MgrOp::MachineReloadRoomMachines);
  EXPECT_EQ(b.NodeKinds().ReloadOf(2), MgrOp::MachineReloadRoomMachines);
  b.NodeKinds().SetProperties(2, NodeProperties::General(), NodeProperties{});
  b.NodeKinds().SetProperties(2, NodeProperties{}, NodeProperties::Call(MgrOp::MachineShowMachineProperties));
  EXPECT_EQ(b.NodeKinds().PropertiesOf(2, true).kind, NodeProperties::Kind::None);
  EXPECT_EQ(b.NodeKinds().PropertiesOf(2, false).op, MgrOp::MachineShowMachineProperties);
  EXPECT_EQ(b.NodeKinds().ReloadOf(2), MgrOp::MachineReloadRoomMachines);  // properties keep the reload

  b.Pushes().Bind(0x240000, [](const NETNOTIFY*) { return 1; });
  b.Clear();
  EXPECT_EQ(b.NodeKinds().ReloadOf(2), MgrOp::End);
  EXPECT_FALSE(b.Pushes().IsBound(0x240000));
}

}  // namespace
