#pragma once
// Sorting a list control by the texts of one column, as text (case-insensitive,
// in code page 936 order) or as numbers. While a CListSort lives, every row's
// item data is replaced by its sort item; the destructor puts the rows' own
// values back, in their new order.

#include "platform/afx/CListCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

// The numeric key of a text: its leading decimal number times 100, truncated
// toward zero ("12.5" -> 1250, "-0.5" -> -50, no number -> 0).
std::int32_t SortKeyOf(const std::string& text);

class CSortItem {
 public:
  CSortItem(const std::string& text, DWORD_PTR data);
  virtual ~CSortItem();
  // The column text in code page 936 with its single-byte letters folded, so
  // that the byte order of two items is the case-insensitive order of their texts.
  std::string m_text;
  DWORD_PTR m_data;
};

class CSortItemInt {
 public:
  CSortItemInt(const std::string& text, DWORD_PTR data);
  virtual ~CSortItemInt();
  std::int32_t m_key;
  DWORD_PTR m_data;
};

class CListSort {
 public:
  CListSort(CListCtrl* pList, int column, BOOL numeric);
  virtual ~CListSort();
  CListSort(const CListSort&) = delete;
  CListSort& operator=(const CListSort&) = delete;

  BOOL Sort(BOOL ascending);

  static int CompareTextAsc(LPARAM a, LPARAM b, LPARAM sorter);
  static int CompareTextDesc(LPARAM a, LPARAM b, LPARAM sorter);
  static int CompareIntAsc(LPARAM a, LPARAM b, LPARAM sorter);
  static int CompareIntDesc(LPARAM a, LPARAM b, LPARAM sorter);

 private:
  CListCtrl* m_pList;
  int m_column;
  BOOL m_numeric;
  int m_kind = 0;  // a third kind of sort that nothing uses
  // The sort items, one per row in the rows' first order (the rows' item data
  // point into them).
  std::vector<CSortItem> m_textItems;
  std::vector<CSortItemInt> m_intItems;
};
