// The binding table as the application fills it: every operation the frame and
// the views call is bound or waits for its area, and a waiting one says so.
#include "console/core/MgrBindings.h"
#include "tests/console/support/AppTestSupport.h"

#include <string>
#include <vector>

namespace {

class BindingsTest : public ConsoleAppTest {};

TEST_F(BindingsTest, EveryOperationIsBoundOrWaitsForItsArea) {
  StartServices();
  CMgrBindings& b = m_app->GetBindings();
  for (int i = 0; i < kMgrOpCount; ++i) {
    const auto op = static_cast<MgrOp>(i);
    if (op == MgrOp::Command)
      continue;
    EXPECT_TRUE(b.IsBound(op) || !b.WaitingArea(op).empty()) << MgrOpName(op) << " is neither bound nor waiting";
  }
  for (int m = 0; m <= static_cast<int>(RookManagerId::CtrlLib); ++m) {
    const auto id = static_cast<RookManagerId>(m);
    EXPECT_TRUE(b.AreCommandsBound(id) || !b.CommandsWaitingArea(id).empty()) << "commands of manager " << m;
  }
}

TEST_F(BindingsTest, EveryOperationANodeKindNamesIsBoundOrWaits) {
  StartServices();
  const CMgrBindings& b = m_app->GetBindings();
  int reloads = 0;
  for (int kind = 0; kind < 1000; ++kind) {
    std::vector<MgrOp> ops;
    if (b.NodeKinds().ReloadOf(kind) != MgrOp::End) {
      ops.push_back(b.NodeKinds().ReloadOf(kind));
      ++reloads;
    }
    for (bool folder : {true, false}) {
      const NodeProperties p = b.NodeKinds().PropertiesOf(kind, folder);
      if (p.kind == NodeProperties::Kind::Operation)
        ops.push_back(p.op);
      // An operation row names its operation; the other kinds name none.
      EXPECT_EQ(p.kind == NodeProperties::Kind::Operation, p.op != MgrOp::End) << kind;
    }
    for (MgrOp op : ops)
      EXPECT_TRUE(b.IsBound(op) || !b.WaitingArea(op).empty()) << kind << " " << MgrOpName(op);
  }
  EXPECT_GT(reloads, 0);
}

TEST_F(BindingsTest, AWaitingCommandSaysItIsNotAvailable) {
  StartServices();
  CAfxTestSeams seams;
  std::string shown;
  seams.SetMessageBoxAnswerer([&](const AfxMessageBoxCall& box) {
    shown = box.text;
    return IDOK;
  });
  MgrCall call;
  call.op = MgrOp::Command;
  for (int m = 0; m <= static_cast<int>(RookManagerId::CtrlLib); ++m) {
    const auto id = static_cast<RookManagerId>(m);
    if (m_app->GetBindings().AreCommandsBound(id))
      continue;
    call.manager = id;
    call.command = 35201;
    shown.clear();
    EXPECT_FALSE(m_app->GetBindings().Call(call));
    EXPECT_EQ(shown, NotBuiltText(m_app->GetBindings().CommandsWaitingArea(id)));
  }

  // Work in the background (timer 2's reload) shows nothing.
  shown.clear();
  call = MgrCall{};
  call.op = MgrOp::MachineReloadRooms;
  if (!m_app->GetBindings().IsBound(call.op)) {
    EXPECT_FALSE(m_app->GetBindings().Call(call));
    EXPECT_TRUE(shown.empty());
  }
}

}  // namespace
