/*
 * Holds the command rows in one vector and answers by id, popup or main-menu place, then decides
 * whether a row may run by its right first and its selection rule second. The lookups hand out
 * pointers into that vector, so an Add or Clear can leave them dangling; a changed revision tells
 * holders to fetch them again.
 */
#include "console/core/CommandTable.h"

#include <algorithm>

bool CCommandTable::Add(CommandRow row) {
  if (row.id == 0 || !row.handler)
    return false;
  // Counted for a replacement as well as an append, but a refused row leaves the revision alone.
  ++m_revision;
  for (CommandRow& r : m_rows) {
    if (r.id == row.id) {
      r = std::move(row);
      return true;
    }
  }
  m_rows.push_back(std::move(row));
  return true;
}

const CommandRow* CCommandTable::Find(UINT id) const {
  for (const CommandRow& r : m_rows) {
    if (r.id == id)
      return &r;
  }
  return nullptr;
}

std::vector<const CommandRow*> CCommandTable::PopupRows(int popup) const {
  std::vector<const CommandRow*> out;
  for (const CommandRow& r : m_rows) {
    if (std::find(r.popups.begin(), r.popups.end(), popup) != r.popups.end())
      out.push_back(&r);
  }
  return out;
}

std::vector<const CommandRow*> CCommandTable::MainMenuRows(const std::string& popup) const {
  std::vector<std::pair<int, const CommandRow*>> keyed;
  for (const CommandRow& r : m_rows) {
    for (const MainMenuPlace& p : r.mainMenu) {
      if (p.popup == popup)
        keyed.emplace_back(p.order, &r);
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const CommandRow*> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed)
    out.push_back(k.second);
  return out;
}

bool CCommandTable::RightGranted(const CommandRow& row, const CommandContext& ctx, const RightQuery& right) {
  if (row.right.group < 0)
    return true;
  // An empty query refuses every row that asks a right; rows with a negative group have already
  // passed.
  if (!right)
    return false;
  const int object = row.right.object ? row.right.object(ctx) : 0;
  if (right(object, row.right.group, row.right.bit))
    return true;
  return row.right.bit2 >= 0 && right(object, row.right.group, row.right.bit2);
}

bool CCommandTable::Enabled(const CommandRow& row, const CommandContext& ctx, const RightQuery& right) {
  if (!RightGranted(row, ctx, right))
    return false;
  return !row.enabled || row.enabled(ctx);
}
