#pragma once
// A device context over a painter that somebody else runs: the header's item
// drawing (DRAWITEMSTRUCT's hDC), list custom drawing and printed pages. It
// adds what those callers measure and save: text extents, saved states and
// clipping. System colours come from the application's palette.

#include "platform/afx/AfxNotify.h"
#include "platform/afx/CDC.h"

#include <string>

class QPainter;

class CPainterDC : public CDC {
 public:
  explicit CPainterDC(QPainter* painter);
  ~CPainterDC() override;

  HDC GetSafeHdc() { return reinterpret_cast<HDC>(this); }
  static CPainterDC* FromHandle(HDC hDC) { return reinterpret_cast<CPainterDC*>(hDC); }

  CSize GetTextExtent(const std::string& text) const;
  // The number of the saved state; RestoreDC(-1) restores the last one.
  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  int IntersectClipRect(LPCRECT lpRect);

 private:
  int m_saved = 0;
};

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHILIGHT = 20;
inline constexpr int COLOR_3DHIGHLIGHT = 20;
COLORREF GetSysColor(int nIndex);
