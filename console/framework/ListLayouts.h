#pragma once
// The column layouts of the list view: 102 numbered slots of 24 column
// entries each (caption, width in pixels, alignment), shared vocabulary
// between the list view and every manager that fills it. A fill picks a layout
// and the number of its columns to insert (CRookManListView::SetLayout).
// Entries a layout does not define are all zero; width 0 hides a column.

#include "platform/afx/CListCtrl.h"

inline constexpr int kListLayoutSlots = 102;
inline constexpr int kListLayoutColumns = 24;

struct ListLayout {
  LVCOLUMN columns[kListLayoutColumns];
  int defined;  // entries with a caption or a width
};

// The layout table, built once; a number outside 0 to 101 gives null.
const ListLayout* GetListLayout(int layout);
