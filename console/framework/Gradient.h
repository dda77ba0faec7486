#pragma once
// CGradient: a multi-colour linear gradient. The colour stops share the extent
// (the rectangle's width, or its height for the vertical directions) in percent
// shares, one per pair of neighbouring stops; each channel runs linearly from one
// stop to the next. The logon dialog paints its header band with it.

#include "platform/afx/CDC.h"

#include <vector>

class CGradient {
 public:
  enum Direction { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };

  // One band of constant colour, [start, end) along the extent from the edge of
  // the first stop.
  struct Band {
    int start;
    int end;
    COLORREF color;
  };

  CGradient() = default;
  virtual ~CGradient() = default;

  // count stops; every segment gets 100 / (count - 1) percent.
  void SetColors(int count, ...);
  void SetColors(const std::vector<COLORREF>& colors);
  virtual void Draw(CDC* pDC, const RECT& rect);
  // The bands over an extent of `range` pixels.
  virtual std::vector<Band> ComputeBands(int range) const;
  // The end of each segment along an extent: the summed percentages, each
  // boundary rounded.
  virtual std::vector<int> ComputeElements(int range) const;
  // The bands of one segment from colour `from` at `start` to `to` at `end`.
  virtual void ComputeSegment(COLORREF from, COLORREF to, int start, int end, std::vector<Band>& out) const;

  const std::vector<COLORREF>& GetColors() const { return m_colors; }
  std::vector<double>& Shares() { return m_shares; }

  int m_nDirection = LeftToRight;
  float m_fScale = 1.0f;

 private:
  std::vector<COLORREF> m_colors;
  std::vector<double> m_shares;  // percent, one per segment
};
