#pragma once
// The binding table through which the frame, the document and the views reach
// the managers. Each area binds the operations it answers from its own file
// (and the commands of the managers it owns); an operation whose area is not
// built yet is marked as waiting for it, so that a call reports that the
// function is not available instead of doing nothing.

#include "console/core/CommandTable.h"
#include "console/core/FrameHost.h"
#include "console/core/NodeKindTable.h"
#include "console/core/PushTable.h"

#include <functional>
#include <string>

using MgrHandler = std::function<BOOL(MgrCall& call)>;

class CMgrBindings {
 public:
  CMgrBindings();

  // One handler per operation; a second Bind of the same operation replaces
  // the first (an area that arrives replaces its stub).
  void Bind(MgrOp op, MgrHandler handler);
  // The command operation of one manager (MgrOp::Command, MgrCall::manager).
  void BindCommands(RookManagerId manager, MgrHandler handler);
  void MarkWaiting(MgrOp op, const char* area);
  void MarkCommandsWaiting(RookManagerId manager, const char* area);

  bool IsBound(MgrOp op) const;
  bool AreCommandsBound(RookManagerId manager) const;
  // The area an operation waits for ("" when bound or unknown).
  std::string WaitingArea(MgrOp op) const;
  std::string CommandsWaitingArea(RookManagerId manager) const;

  // What a call of a waiting operation reports (the application shows it).
  using NotBuiltReporter = std::function<void(const MgrCall& call, const std::string& area)>;
  void SetNotBuiltReporter(NotBuiltReporter reporter) { m_reporter = std::move(reporter); }

  // The handler's answer; FALSE for a waiting or unknown operation and for a
  // payload of another type than the operation's.
  BOOL Call(MgrCall& call) const;
  void Clear();

  // The commands the areas offer on the menus (each area adds its rows).
  CCommandTable& Commands() { return m_commandTable; }
  const CCommandTable& Commands() const { return m_commandTable; }
  // The server's pushes by family (each area adds its managers' families).
  CPushTable& Pushes() { return m_pushTable; }
  const CPushTable& Pushes() const { return m_pushTable; }
  // The refresh and properties operations by node kind (each area adds its kinds).
  CNodeKindTable& NodeKinds() { return m_nodeKindTable; }
  const CNodeKindTable& NodeKinds() const { return m_nodeKindTable; }

 private:
  struct Entry {
    MgrHandler handler;
    std::string waitingFor;
  };
  static constexpr int kManagerCount = static_cast<int>(RookManagerId::CtrlLib) + 1;
  Entry m_ops[kMgrOpCount];
  Entry m_commands[kManagerCount];
  NotBuiltReporter m_reporter;
  CCommandTable m_commandTable;
  CPushTable m_pushTable;
  CNodeKindTable m_nodeKindTable;
};

// The text shown for a function whose area is not built yet.
std::string NotBuiltText(const std::string& area);
