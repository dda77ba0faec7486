#pragma once
// C3DWaitBar: the wait window's animated strip. Ten colour bands, brightest at
// the peak band and fading by one step per band towards the edge colour; every
// tick of its timer rotates the colours by one band, so the bright peak travels
// along the bar and wraps. Its timer keeps running while the GUI thread waits for
// a reply: that is what the bar is for.

#include "platform/afx/Afx.h"

#include <array>

class C3DWaitBar : public CStatic {
 public:
  static constexpr int kBands = 10;
  static constexpr UINT_PTR kTimerId = 1;

  C3DWaitBar();
  ~C3DWaitBar() override;

  void SetColors(COLORREF crPeak, COLORREF crEdge = RGB(255, 255, 255));
  // Stops, then starts timer 1 with the interval.
  void Start(UINT nIntervalMs);
  void Stop();
  BOOL IsRunning() const { return m_bRunning; }

  // One rotation of the colours (what each tick does).
  void Rotate();
  // The band rectangles inside a client rectangle.
  static RECT BandRect(const RECT& client, int band, bool horizontal);

  const std::array<COLORREF, kBands>& GetBandColors() const { return m_colors; }
  COLORREF GetEdgeColor() const { return m_crEdge; }
  int GetStep(int channel) const { return m_step[channel]; }
  // Ticks seen since the bar was made (tests count them during a wait).
  unsigned GetTickCount() const { return m_nTicks; }

  BOOL m_bHorizontal = TRUE;  // bands side by side from left to right
  BOOL m_bForward = TRUE;     // the pattern moves towards the higher bands

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnPaint() override;

 private:
  void BuildColors();
  COLORREF m_crEdge = RGB(255, 255, 255);
  COLORREF m_crPeak = RGB(0, 0, 0);
  int m_nPeak = 5;
  int m_step[3] = {};
  std::array<COLORREF, kBands> m_colors{};
  std::array<CBrush, kBands> m_brushes{};
  BOOL m_bRunning = FALSE;
  unsigned m_nTicks = 0;
};
