#pragma once
// What the list view does with the current node's kind: the layout it sets and
// the manager operation that fills it, the popup of menu 207 that a right-click
// on its rows opens, and what a double-click on a row runs.

#include "console/core/FrameHost.h"

// The fill of a node kind.
struct ListFill {
  int layout = -1;  // -1: the fill sets its own layout
  int count = 0;    // columns of the layout
  MgrOp op = MgrOp::Command;
  int arg = 0;       // the operation's argument
  bool call = true;  // false: the layout stays empty
};

// FALSE for a kind that has no fill of its own (folders and the rest).
BOOL ListFillOfKind(int kind, ListFill* fill);

// The popup of menu 207 for the rows of a node kind; -1 for none. Kind 48 shows
// the popup of its current result's kind (queryResultKind: 13 the machine
// statistics, 34 the fee statistics).
int ListMenuOfKind(int kind, int queryResultKind);

// The operation a double-click on a row of the kind runs; FALSE for none.
BOOL ListDoubleClickOfKind(int kind, MgrOp* op);
