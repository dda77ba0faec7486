// The manager binding table: bound handlers, waiting areas, typed payloads.
#include "console/core/MgrBindings.h"

#include <gtest/gtest.h>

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

}  // namespace
