#pragma once
// What the list view does with the current node's kind: the layout it sets and
// the manager operation that fills it, the popup of menu 207 that a right-click
// on its rows opens, and what a double-click on a row runs.

#include "console/core/MgrOp.h"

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

// The delete command that the Delete key and the toolbar's 删除 send for the
// current node's kind, chosen by its origin (1 the tree node, 2 a list row);
// 0 for none.
UINT DeleteCommandOf(int kind, int origin);

// Whether the properties command (the toolbar's 属性, Enter) has something to
// show for the current node's kind: on the folder node itself or on its rows.
bool HasPropertiesOf(int kind, bool folder);

// The command whose row's right the properties command of the kind asks (the
// same dialog as that command opens); 0 for a kind whose properties no command row stands for.
UINT PropertiesCommandOf(int kind, bool folder);
