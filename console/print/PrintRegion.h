#pragma once
// CPrintRegion: a rectangular part of a page. The page's region forms take
// their coordinates as offsets from the region's first text row and column and
// clamp what they draw to its right and bottom. A title moves the first row
// below it. The page owns the regions it creates.

#include "platform/win/WinTypes.h"

#include <string>

class CPage;

class CPrintRegion {
 public:
  CPrintRegion() = default;
  virtual ~CPrintRegion() = default;
  CPrintRegion(const CPrintRegion&) = delete;
  CPrintRegion& operator=(const CPrintRegion&) = delete;

  // FALSE when the rectangle leaves the page; right and bottom are kept
  // inside the page's limits.
  virtual BOOL Create(CPage* page, int top, int left, int right, int bottom);
  // The text across the top of the region; the first text row goes below it.
  virtual void PrintTitle(const std::string& text, int size, UINT flags, UINT fillFlags);
  // The region's rectangle, pen width 1.
  virtual void DrawFrame();

  int FirstRow() const { return m_firstRow; }
  int FirstColumn() const { return m_firstColumn; }
  int Top() const { return m_top; }
  int Left() const { return m_left; }
  int Right() const { return m_right; }
  int Bottom() const { return m_bottom; }

 private:
  int m_firstRow = 0;
  int m_firstColumn = 0;
  int m_top = 0;
  int m_left = 0;
  int m_right = 0;
  int m_bottom = 0;
  CPage* m_page = nullptr;
};
