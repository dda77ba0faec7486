#include "console/queries/QueryTable.h"

#include "console/print/ListPrinter.h"

#include <cstring>

namespace {

std::string CellOf(const std::vector<std::string>& row, int listColumn) {
  const int i = listColumn - 1;
  return i >= 0 && i < static_cast<int>(row.size()) ? row[i] : std::string();
}

UINT AlignOf(const char* align, std::size_t i) {
  const char a = align && i < std::strlen(align) ? align[i] : 'L';
  return a == 'R' ? kCellRight : a == 'C' ? kCellCenter : kCellLeft;
}

}  // namespace

void DrawQueryTable(IQueryUi& ui, int layout, int count, const std::vector<QueryColumn>& columns,
                    const QueryTable& table, const std::string& caption, const QUERYCOND& cond) {
  if (!ui.HasList())
    return;
  ui.SetLayout(layout, count, columns);
  ui.BeginFill();
  int row = 0;
  for (const std::vector<std::string>& cells : table.rows) {
    ui.SetCell(row, 0, "");
    for (std::size_t c = 0; c < cells.size(); ++c)
      ui.SetCell(row, static_cast<int>(c + 1), cells[c]);
    ++row;
  }
  if (row > 0) {
    if (!table.totals.empty()) {
      ui.SetCell(row, 0, "");
      ui.SetCell(row + 1, 0, "");
      for (std::size_t c = 0; c < table.totals.size(); ++c)
        if (!table.totals[c].empty())
          ui.SetCell(row + 1, static_cast<int>(c + 1), table.totals[c]);
    }
    if (!caption.empty())
      ui.SetCaption(caption);
  }
  ui.EndFill();
  ui.CopyCondition(cond);
}

BOOL PrintQueryTable(int kind, const QUERYCOND* cond, const QueryTable& table, const std::vector<int>& listColumns,
                     const char* align) {
  if (table.rows.empty())
    return FALSE;
  const int n = static_cast<int>(table.rows.size());
  const bool totals = !table.totals.empty();
  CListPrinter p;
  if (!p.BeginPrint(kind, n + (totals ? 2 : 0), cond))
    return FALSE;
  for (int r = 0; r < n; ++r)
    for (std::size_t i = 0; i < listColumns.size(); ++i)
      p.SetCell(r, static_cast<int>(i), CellOf(table.rows[r], listColumns[i]), AlignOf(align, i));
  if (totals) {
    p.SetCell(n, 0, "", kCellLeft);
    for (std::size_t i = 0; i < listColumns.size(); ++i) {
      const std::string text = table.printTotals.empty()
                                   ? CellOf(table.totals, listColumns[i])
                                   : (i < table.printTotals.size() ? table.printTotals[i] : std::string());
      p.SetCell(n + 1, static_cast<int>(i), text, AlignOf(align, i));
    }
  }
  return p.EndPrint();
}
