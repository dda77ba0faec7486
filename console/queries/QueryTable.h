#pragma once
// One result as text cells, drawn into the main list and sent to the list
// printer from the same cells, so a list and its printout cannot disagree.
// Cells start at list column 1 (column 0 of every query layout is hidden).

#include "COMMON/records/QueryCond.h"
#include "console/queries/QueryUi.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

struct QueryTable {
  std::vector<std::vector<std::string>> rows;
  // The totals row, from column 1 (empty: the result has no totals row).
  std::vector<std::string> totals;
  // The printed totals row, by print column, where it differs from the list's.
  std::vector<std::string> printTotals;
  // What a caption counts where it is not the rows (grouped results).
  std::size_t entries = 0;
};

// Draws the table: layout, one row per data row, then an empty row and the
// totals when there is at least one row; the caption only then. The record
// goes into the list's condition copy.
void DrawQueryTable(IQueryUi& ui, int layout, int count, const std::vector<QueryColumn>& columns,
                    const QueryTable& table, const std::string& caption, const QUERYCOND& cond);

// Prints the table with print kind `kind`: print column i takes list column
// listColumns[i]; align holds 'L', 'R' or 'C' per print column. FALSE when
// there is nothing to print or the job fails.
BOOL PrintQueryTable(int kind, const QUERYCOND* cond, const QueryTable& table, const std::vector<int>& listColumns,
                     const char* align);
