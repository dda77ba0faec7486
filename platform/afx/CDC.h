#pragma once
// Drawing: a device context over a QPainter, just what the system's own
// painting calls (solid fills, text, lines, device capabilities). CPaintDC is
// made inside OnPaint, as on Windows; printing adds its own DC later.

#include "platform/afx/AfxTypes.h"

#include <string>

class QPainter;
class CWnd;

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int RC_PALETTE = 0x0100;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;

class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) {
    m_color = color;
    m_bValid = TRUE;
    return TRUE;
  }
  BOOL DeleteObject() {
    m_bValid = FALSE;
    return TRUE;
  }
  BOOL IsValid() const { return m_bValid; }
  COLORREF GetColor() const { return m_color; }

 private:
  COLORREF m_color = 0;
  BOOL m_bValid = FALSE;
};

class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) {
    m_style = style;
    m_width = width;
    m_color = color;
    m_bValid = TRUE;
    return TRUE;
  }
  BOOL DeleteObject() {
    m_bValid = FALSE;
    return TRUE;
  }
  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = 0;
  BOOL m_bValid = FALSE;
};

class CDC {
 public:
  CDC() = default;
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  void FillSolidRect(LPCRECT lpRect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  int FillRect(LPCRECT lpRect, CBrush* pBrush);
  BOOL Rectangle(LPCRECT lpRect);
  // A dotted frame just inside the rectangle, as a focused item shows.
  void DrawFocusRect(LPCRECT lpRect);
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);
  BOOL TextOut(int x, int y, const std::string& text);
  int DrawText(const std::string& text, LPRECT lpRect, UINT nFormat);

  int GetDeviceCaps(int nIndex) const;
  // The painter, for drawing natively; null when the DC could not start.
  QPainter* GetPainter() const { return m_painter; }

 protected:
  QPainter* m_painter = nullptr;
  CPen* m_pPen = nullptr;
  CBrush* m_pBrush = nullptr;
  CPoint m_pos;
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = 0xFFFFFF;
  int m_bkMode = OPAQUE;
};

// Paints a window; only inside its OnPaint.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
};
