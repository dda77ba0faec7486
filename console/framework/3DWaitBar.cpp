#include "console/framework/3DWaitBar.h"

#include <cmath>
#include <cstdlib>

namespace {

// (edge - peak) / 5, rounded half away from zero.
int StepOf(int peak, int edge) {
  const int diff = edge - peak;
  const int mag = (std::abs(diff) * 2 + 5) / 10;
  return diff < 0 ? -mag : mag;
}

int Clamp(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

C3DWaitBar::C3DWaitBar() {
  BuildColors();
}

C3DWaitBar::~C3DWaitBar() = default;

void C3DWaitBar::SetColors(COLORREF crPeak, COLORREF crEdge) {
  m_crPeak = crPeak;
  m_crEdge = crEdge;
  BuildColors();
  if (m_hWnd)
    Invalidate(FALSE);
}

void C3DWaitBar::BuildColors() {
  const int peak[3] = {GetRValue(m_crPeak), GetGValue(m_crPeak), GetBValue(m_crPeak)};
  const int edge[3] = {GetRValue(m_crEdge), GetGValue(m_crEdge), GetBValue(m_crEdge)};
  for (int c = 0; c < 3; ++c)
    m_step[c] = StepOf(peak[c], edge[c]);
  for (int i = 0; i < kBands; ++i) {
    const int d = std::abs(i - m_nPeak);
    m_colors[static_cast<std::size_t>(i)] =
        RGB(Clamp(peak[0] + d * m_step[0]), Clamp(peak[1] + d * m_step[1]), Clamp(peak[2] + d * m_step[2]));
    m_brushes[static_cast<std::size_t>(i)].CreateSolidBrush(m_colors[static_cast<std::size_t>(i)]);
  }
}

void C3DWaitBar::Start(UINT nIntervalMs) {
  Stop();
  if (!m_hWnd)
    return;
  // The bar animates while the GUI thread waits for the server.
  SetTimer(kTimerId, nIntervalMs, nullptr, TIMER_DURING_WAITS);
  m_bRunning = TRUE;
}

void C3DWaitBar::Stop() {
  if (m_hWnd)
    KillTimer(kTimerId);
  m_bRunning = FALSE;
}

void C3DWaitBar::Rotate() {
  if (m_bForward) {
    const COLORREF last = m_colors[kBands - 1];
    for (int i = kBands - 1; i > 0; --i)
      m_colors[static_cast<std::size_t>(i)] = m_colors[static_cast<std::size_t>(i - 1)];
    m_colors[0] = last;
  } else {
    const COLORREF first = m_colors[0];
    for (int i = 0; i < kBands - 1; ++i)
      m_colors[static_cast<std::size_t>(i)] = m_colors[static_cast<std::size_t>(i + 1)];
    m_colors[kBands - 1] = first;
  }
  for (int i = 0; i < kBands; ++i)
    m_brushes[static_cast<std::size_t>(i)].CreateSolidBrush(m_colors[static_cast<std::size_t>(i)]);
}

void C3DWaitBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerId) {
    CStatic::OnTimer(nIDEvent);
    return;
  }
  ++m_nTicks;
  Rotate();
  Invalidate(FALSE);
}

RECT C3DWaitBar::BandRect(const RECT& client, int band, bool horizontal) {
  RECT r = client;
  const int extent = horizontal ? client.right - client.left : client.bottom - client.top;
  const int size = extent / kBands;
  const int start = (horizontal ? client.left : client.top) + size * band;
  const int end = band == kBands - 1 ? (horizontal ? client.right : client.bottom) : start + size;
  if (horizontal) {
    r.left = start;
    r.right = end;
  } else {
    r.top = start;
    r.bottom = end;
  }
  return r;
}

void C3DWaitBar::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_crEdge);
  for (int i = 0; i < kBands; ++i) {
    RECT r = BandRect(client, i, m_bHorizontal != FALSE);
    dc.FillRect(&r, &m_brushes[static_cast<std::size_t>(i)]);
  }
}
