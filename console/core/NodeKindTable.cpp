#include "console/core/NodeKindTable.h"

void CNodeKindTable::SetReload(int kind, MgrOp op) {
  m_kinds[kind].reload = op;
}

void CNodeKindTable::SetProperties(int kind, NodeProperties folder, NodeProperties row) {
  Entry& e = m_kinds[kind];
  e.folder = folder;
  e.row = row;
}

MgrOp CNodeKindTable::ReloadOf(int kind) const {
  auto it = m_kinds.find(kind);
  return it == m_kinds.end() ? MgrOp::End : it->second.reload;
}

NodeProperties CNodeKindTable::PropertiesOf(int kind, bool folder) const {
  auto it = m_kinds.find(kind);
  if (it == m_kinds.end())
    return NodeProperties{};
  return folder ? it->second.folder : it->second.row;
}
