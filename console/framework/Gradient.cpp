#include "console/framework/Gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

void CGradient::SetColors(int count, ...) {
  std::vector<COLORREF> colors;
  va_list ap;
  va_start(ap, count);
  for (int i = 0; i < count; ++i)
    colors.push_back(va_arg(ap, COLORREF));
  va_end(ap);
  SetColors(colors);
}

void CGradient::SetColors(const std::vector<COLORREF>& colors) {
  m_colors = colors;
  m_shares.clear();
  if (m_colors.size() >= 2)
    m_shares.assign(m_colors.size() - 1, 100.0 / static_cast<double>(m_colors.size() - 1));
}

std::vector<int> CGradient::ComputeElements(int range) const {
  std::vector<int> ends;
  double sum = 0;
  const double extent = static_cast<double>(range) * m_fScale;
  for (double share : m_shares) {
    sum += share;
    ends.push_back(static_cast<int>(std::lround(extent * sum / 100.0)));
  }
  return ends;
}

void CGradient::ComputeSegment(COLORREF from, COLORREF to, int start, int end, std::vector<Band>& out) const {
  const int n = end - start;
  if (n <= 0)
    return;
  for (int i = 0; i < n; ++i) {
    // Each pixel line takes its interpolated colour; equal neighbours merge.
    const double t = n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1);
    auto lerp = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    const COLORREF c = RGB(lerp(GetRValue(from), GetRValue(to)), lerp(GetGValue(from), GetGValue(to)),
                           lerp(GetBValue(from), GetBValue(to)));
    if (!out.empty() && out.back().color == c && out.back().end == start + i)
      out.back().end = start + i + 1;
    else
      out.push_back(Band{start + i, start + i + 1, c});
  }
}

std::vector<CGradient::Band> CGradient::ComputeBands(int range) const {
  std::vector<Band> bands;
  if (m_colors.empty() || range <= 0)
    return bands;
  if (m_colors.size() == 1) {
    bands.push_back(Band{0, range, m_colors[0]});
    return bands;
  }
  const std::vector<int> ends = ComputeElements(range);
  int start = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const int end = std::min(ends[i], range);
    ComputeSegment(m_colors[i], m_colors[i + 1], start, end, bands);
    start = std::max(start, end);
  }
  // A scale below 1 leaves the rest of the extent in the last stop's colour.
  if (start < range)
    bands.push_back(Band{start, range, m_colors.back()});
  return bands;
}

void CGradient::Draw(CDC* pDC, const RECT& rect) {
  if (!pDC || m_colors.empty())
    return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
    return;
  if (pDC->GetDeviceCaps(PLANES) * pDC->GetDeviceCaps(BITSPIXEL) <= 7 &&
      !(pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE)) {
    pDC->FillSolidRect(&rect, m_colors.front());
    return;
  }
  const bool vertical = m_nDirection == TopToBottom || m_nDirection == BottomToTop;
  const bool fromFar = m_nDirection == RightToLeft || m_nDirection == BottomToTop;
  const int range = vertical ? height : width;
  for (const Band& b : ComputeBands(range)) {
    RECT r = rect;
    const int s = fromFar ? range - b.end : b.start;
    const int e = fromFar ? range - b.start : b.end;
    if (vertical) {
      r.top = rect.top + s;
      r.bottom = rect.top + e;
    } else {
      r.left = rect.left + s;
      r.right = rect.left + e;
    }
    pDC->FillSolidRect(&r, b.color);
  }
}
