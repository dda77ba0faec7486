#include "console/framework/ListSort.h"

#include "platform/win/CodePage.h"

#include <charconv>
#include <cmath>

std::int32_t SortKeyOf(const std::string& text) {
  // Leading blanks and one sign, then the number as strtod would read it (no
  // locale: the decimal point is always ".").
  size_t i = text.find_first_not_of(" \t\r\n\v\f");
  if (i == std::string::npos)
    return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  double value = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  const auto r = std::from_chars(first, last, value, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr == first)
    return 0;
  double scaled = std::trunc((negative ? -value : value) * 100.0);
  if (!(scaled < 2147483647.0))
    scaled = 2147483647.0;
  if (!(scaled > -2147483648.0))
    scaled = -2147483648.0;
  return static_cast<std::int32_t>(scaled);
}

CSortItem::CSortItem(const std::string& text, DWORD_PTR data)
    : m_text(GbkToLowerAscii(Utf8ToGbk(text))), m_data(data) {}
CSortItem::~CSortItem() = default;

CSortItemInt::CSortItemInt(const std::string& text, DWORD_PTR data) : m_key(SortKeyOf(text)), m_data(data) {}
CSortItemInt::~CSortItemInt() = default;

CListSort::CListSort(CListCtrl* pList, int column, BOOL numeric)
    : m_pList(pList), m_column(column), m_numeric(numeric) {
  if (!m_pList)
    return;
  const int count = m_pList->GetItemCount();
  if (m_numeric)
    m_intItems.reserve(static_cast<size_t>(count));
  else
    m_textItems.reserve(static_cast<size_t>(count));
  for (int row = 0; row < count; ++row) {
    const DWORD_PTR own = m_pList->GetItemData(row);
    const std::string text = m_pList->GetItemText(row, m_column);
    DWORD_PTR item;
    if (m_numeric)
      item = reinterpret_cast<DWORD_PTR>(&m_intItems.emplace_back(text, own));
    else
      item = reinterpret_cast<DWORD_PTR>(&m_textItems.emplace_back(text, own));
    m_pList->SetItemData(row, item);
  }
}

CListSort::~CListSort() {
  if (!m_pList)
    return;
  const int count = m_pList->GetItemCount();
  for (int row = 0; row < count; ++row) {
    const DWORD_PTR item = m_pList->GetItemData(row);
    m_pList->SetItemData(row, m_numeric ? reinterpret_cast<const CSortItemInt*>(item)->m_data
                                        : reinterpret_cast<const CSortItem*>(item)->m_data);
  }
}

BOOL CListSort::Sort(BOOL ascending) {
  if (!m_pList)
    return FALSE;
  PFNLVCOMPARE fn =
      m_numeric ? (ascending ? &CompareIntAsc : &CompareIntDesc) : (ascending ? &CompareTextAsc : &CompareTextDesc);
  return m_pList->SortItems(fn, reinterpret_cast<DWORD_PTR>(this));
}

int CListSort::CompareTextAsc(LPARAM a, LPARAM b, LPARAM) {
  // The folded texts in byte order: the order of GbkCompareNoCase of the texts.
  return reinterpret_cast<const CSortItem*>(a)->m_text.compare(reinterpret_cast<const CSortItem*>(b)->m_text);
}

int CListSort::CompareTextDesc(LPARAM a, LPARAM b, LPARAM) {
  return reinterpret_cast<const CSortItem*>(b)->m_text.compare(reinterpret_cast<const CSortItem*>(a)->m_text);
}

int CListSort::CompareIntAsc(LPARAM a, LPARAM b, LPARAM) {
  const std::int32_t ka = reinterpret_cast<const CSortItemInt*>(a)->m_key;
  const std::int32_t kb = reinterpret_cast<const CSortItemInt*>(b)->m_key;
  if (ka == kb)
    return 0;
  return ka > kb ? 1 : -1;
}

int CListSort::CompareIntDesc(LPARAM a, LPARAM b, LPARAM) {
  const std::int32_t ka = reinterpret_cast<const CSortItemInt*>(a)->m_key;
  const std::int32_t kb = reinterpret_cast<const CSortItemInt*>(b)->m_key;
  if (ka == kb)
    return 0;
  return ka < kb ? 1 : -1;
}
