#pragma once
// CButtonST: a push button with an icon and its own colours. It takes over a
// dialog's button (DDX_Control or SubclassDlgItem); settings made before that
// apply when it does. "In" colours are those under the mouse, "out" the rest.

#include "platform/afx/AfxControls.h"

#include <QPointer>

#include <string>

class CButtonST : public CButton {
 public:
  enum {
    BTNST_COLOR_BK_IN = 0,
    BTNST_COLOR_FG_IN,
    BTNST_COLOR_BK_OUT,
    BTNST_COLOR_FG_OUT,
    BTNST_COLOR_BK_FOCUS,
    BTNST_COLOR_FG_FOCUS,
    BTNST_MAX_COLORS
  };

  CButtonST();

  // Icons by resource id or handle; the "out" icon is shown when the mouse is
  // elsewhere (0: the same icon).
  BOOL SetIcon(UINT nIconIn, UINT nIconOut = 0);
  BOOL SetIcon(HICON hIconIn, HICON hIconOut = nullptr);
  BOOL SetColor(int nColorIndex, COLORREF crColor, BOOL bRepaint = TRUE);
  BOOL GetColor(int nColorIndex, COLORREF* crpColor) const;
  void SetDefaultColors(BOOL bRepaint = TRUE);
  void SetFlat(BOOL bFlat = TRUE, BOOL bRepaint = TRUE);
  void SetTooltipText(const std::string& text);

 protected:
  void PreSubclassWindow() override;

 private:
  void Apply();
  HICON m_hIconIn = nullptr;
  HICON m_hIconOut = nullptr;
  COLORREF m_colors[BTNST_MAX_COLORS] = {};
  bool m_colorSet[BTNST_MAX_COLORS] = {};
  BOOL m_bFlat = FALSE;
  std::string m_tooltip;
  QPointer<QObject> m_pHover;  // dies with the button
};
