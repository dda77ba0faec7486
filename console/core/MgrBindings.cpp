#include "console/core/MgrBindings.h"

#include "COMMON/trace/Trace.h"

namespace {

bool ValidOp(MgrOp op) {
  const int i = static_cast<int>(op);
  return i >= 0 && i < kMgrOpCount;
}

int ManagerIndex(RookManagerId id) {
  return static_cast<int>(id);
}

}  // namespace

CMgrBindings::CMgrBindings() = default;

void CMgrBindings::Bind(MgrOp op, MgrHandler handler) {
  if (!ValidOp(op) || op == MgrOp::Command)
    return;
  Entry& e = m_ops[static_cast<int>(op)];
  e.handler = std::move(handler);
  e.waitingFor.clear();
}

void CMgrBindings::BindCommands(RookManagerId manager, MgrHandler handler) {
  const int i = ManagerIndex(manager);
  if (i < 0 || i >= kManagerCount)
    return;
  m_commands[i].handler = std::move(handler);
  m_commands[i].waitingFor.clear();
}

void CMgrBindings::MarkWaiting(MgrOp op, const char* area) {
  if (!ValidOp(op) || op == MgrOp::Command)
    return;
  Entry& e = m_ops[static_cast<int>(op)];
  e.handler = nullptr;
  e.waitingFor = area ? area : "";
}

void CMgrBindings::MarkCommandsWaiting(RookManagerId manager, const char* area) {
  const int i = ManagerIndex(manager);
  if (i < 0 || i >= kManagerCount)
    return;
  m_commands[i].handler = nullptr;
  m_commands[i].waitingFor = area ? area : "";
}

bool CMgrBindings::IsBound(MgrOp op) const {
  return ValidOp(op) && static_cast<bool>(m_ops[static_cast<int>(op)].handler);
}

bool CMgrBindings::AreCommandsBound(RookManagerId manager) const {
  const int i = ManagerIndex(manager);
  return i >= 0 && i < kManagerCount && static_cast<bool>(m_commands[i].handler);
}

std::string CMgrBindings::WaitingArea(MgrOp op) const {
  return ValidOp(op) && !IsBound(op) ? m_ops[static_cast<int>(op)].waitingFor : std::string();
}

std::string CMgrBindings::CommandsWaitingArea(RookManagerId manager) const {
  const int i = ManagerIndex(manager);
  return i >= 0 && i < kManagerCount && !AreCommandsBound(manager) ? m_commands[i].waitingFor : std::string();
}

BOOL CMgrBindings::Call(MgrCall& call) const {
  if (!ValidOp(call.op))
    return FALSE;
  const Entry* e = nullptr;
  if (call.op == MgrOp::Command) {
    const int i = ManagerIndex(call.manager);
    if (i < 0 || i >= kManagerCount)
      return FALSE;
    e = &m_commands[i];
  } else {
    e = &m_ops[static_cast<int>(call.op)];
  }
  if (!call.PayloadMatches()) {
    TRACE("manager operation %s called with a payload of another type", MgrOpName(call.op));
    return FALSE;
  }
  if (e->handler)
    return e->handler(call);
  if (!e->waitingFor.empty() && m_reporter)
    m_reporter(call, e->waitingFor);
  return FALSE;
}

void CMgrBindings::Clear() {
  for (Entry& e : m_ops)
    e = Entry{};
  for (Entry& e : m_commands)
    e = Entry{};
  m_commandTable.Clear();
  m_pushTable.Clear();
  m_nodeKindTable.Clear();
}

std::string NotBuiltText(const std::string& area) {
  return "“" + area + "”的这项功能尚未提供。";
}
