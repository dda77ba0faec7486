/*
 * Sorts a list control by giving its rows temporary keys. The CListSort constructor reads the
 * column row by row, builds a text or numeric item for each and swaps the row's own value for a
 * pointer to it. Sort hands the list a comparison function that turns the pointers back into items
 * and compares their keys. The destructor restores the own values, so the sorter must be gone
 * before other code reads the item data.
 */
#include "console/framework/ListSort.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

std::int32_t SortKeyOf(const std::string& text) {
  // Leading blanks and one sign, then the number as strtod reads it (digits, a
  // "." and an exponent; no locale). The key is taken from the digits
  // themselves: through a double, 0.29 times 100 is 28.999... and would
  // truncate to 28.
  size_t i = text.find_first_not_of(" \t\r\n\v\f");
  if (i == std::string::npos)
    return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  auto isDigit = [&text](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  std::string digits;
  long intDigits = 0;
  for (; isDigit(i); ++i, ++intDigits)
    digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; isDigit(i); ++i)
      digits += text[i];
  }
  if (digits.empty())
    return 0;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExp = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExp = text[j] == '-';
      ++j;
    }
    // An "e" without digits after it is not an exponent: "5e" counts as 5.
    if (isDigit(j)) {
      for (; isDigit(j); ++j)
        exponent = std::min(exponent * 10 + (text[j] - '0'), 100000L);
      if (negativeExp)
        exponent = -exponent;
    }
  }
  // Leading zeros are dropped and intDigits moves with them, even below zero. "0.05" has the
  // digits 005 and intDigits 1; two zeros go, leaving 5 and -1, so keep is 1 and the key is 5. For
  // text that is all zeros, the min turns npos into the full length.
  const size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, lead);
  intDigits -= static_cast<long>(lead);
  if (digits.empty())
    return 0;
  // The whole part of value * 100: the first intDigits + exponent + 2 digits.
  const long keep = intDigits + exponent + 2;
  std::int64_t magnitude = 0;
  if (keep > 10) {
    magnitude = std::int64_t{1} << 40;  // beyond either limit
  } else {
    // Places past the last digit count as zero: "12.5" keeps 4 digits of 125 and gives 1250. A
    // keep of zero or less leaves the key at 0.
    for (long k = 0; k < keep; ++k)
      magnitude = magnitude * 10 + (k < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(k)] - '0' : 0);
  }
  const std::int64_t key = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(key, INT32_MIN, INT32_MAX));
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
  // The rows store pointers into these vectors, so the room is reserved up front; a reallocation
  // during the loop would leave earlier rows with dangling pointers.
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
    // Sorting moves each pointer along with its row, so the value finds its row wherever it ended
    // up. Rows must not be added or given other data while the sorter lives, because every value
    // here is read as an item pointer.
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
  // Compared rather than subtracted, since the difference of two keys can exceed an int, as with
  // INT32_MAX and -1.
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
