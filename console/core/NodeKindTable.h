#pragma once
// What the frame's refresh and properties commands do on the current node, by
// its kind. Each area registers the kinds of its nodes, as it binds its
// operations; the frame asks the table and never lists the kinds.

#include "console/core/MgrOp.h"

#include <map>

// What the properties command opens on a node (a tree folder) or on the rows
// of its list.
struct NodeProperties {
  enum class Kind { None, GeneralPage, Operation };
  Kind kind = Kind::None;
  MgrOp op = MgrOp::End;  // for Operation

  static NodeProperties General() { return {Kind::GeneralPage, MgrOp::End}; }
  static NodeProperties Call(MgrOp op) { return {Kind::Operation, op}; }
};

class CNodeKindTable {
 public:
  // A second registration of the same kind replaces the first.
  void SetReload(int kind, MgrOp op);
  void SetProperties(int kind, NodeProperties folder, NodeProperties row);

  // The reload operation of a kind; MgrOp::End when it has none.
  MgrOp ReloadOf(int kind) const;
  // What properties opens on a folder or a row of the kind; None when unknown.
  NodeProperties PropertiesOf(int kind, bool folder) const;
  void Clear() { m_kinds.clear(); }

 private:
  struct Entry {
    MgrOp reload = MgrOp::End;
    NodeProperties folder;
    NodeProperties row;
  };
  std::map<int, Entry> m_kinds;
};
