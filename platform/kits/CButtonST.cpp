/*
 * Each setter stores its value and calls Apply, which sets icon, flat look, tooltip and style
 * sheet again from the stored fields. Apply returns early while no QPushButton is attached, so
 * earlier settings wait in the fields until PreSubclassWindow calls it. The hover icons are the
 * exception to this redraw: a HoverWatch, installed as event filter and owned by the button, swaps
 * them on its own.
 */
#include "platform/kits/CButtonST.h"

#include "platform/afx/AfxQt.h"
#include "platform/afx/AfxResources.h"

#include <QEvent>
#include <QPushButton>

// Swaps the icon as the mouse enters and leaves.
class HoverWatch : public QObject {
 public:
  HoverWatch(QObject* parent, QIcon in, QIcon out) : QObject(parent), m_in(std::move(in)), m_out(std::move(out)) {}
  void Set(QIcon in, QIcon out) {
    m_in = std::move(in);
    m_out = std::move(out);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) {
      if (e->type() == QEvent::Enter)
        b->setIcon(m_in);
      else if (e->type() == QEvent::Leave)
        b->setIcon(m_out);
    }
    // The event is only observed; returning false lets the button handle it as well.
    return false;
  }

 private:
  QIcon m_in;
  QIcon m_out;
};

namespace {
QString Css(COLORREF c) {
  return AfxColor(c).name();
}
}  // namespace

CButtonST::CButtonST() = default;

BOOL CButtonST::SetIcon(UINT nIconIn, UINT nIconOut) {
  // An nIconOut of 0 becomes a null handle, which Apply replaces with the "in" icon.
  return SetIcon(AfxLoadIcon(nIconIn), nIconOut ? AfxLoadIcon(nIconOut) : nullptr);
}

BOOL CButtonST::SetIcon(HICON hIconIn, HICON hIconOut) {
  m_hIconIn = hIconIn;
  m_hIconOut = hIconOut;
  Apply();
  return TRUE;
}

BOOL CButtonST::SetColor(int nColorIndex, COLORREF crColor, BOOL) {
  if (nColorIndex < 0 || nColorIndex >= BTNST_MAX_COLORS)
    return FALSE;
  m_colors[nColorIndex] = crColor;
  m_colorSet[nColorIndex] = true;
  Apply();
  return TRUE;
}

BOOL CButtonST::GetColor(int nColorIndex, COLORREF* crpColor) const {
  if (nColorIndex < 0 || nColorIndex >= BTNST_MAX_COLORS || !crpColor)
    return FALSE;
  *crpColor = m_colors[nColorIndex];
  return TRUE;
}

void CButtonST::SetDefaultColors(BOOL) {
  // Only the flags are cleared. The values stay in m_colors, so GetColor still returns them.
  for (bool& s : m_colorSet)
    s = false;
  Apply();
}

void CButtonST::SetFlat(BOOL bFlat, BOOL) {
  m_bFlat = bFlat;
  Apply();
}

void CButtonST::SetTooltipText(const std::string& text) {
  m_tooltip = text;
  Apply();
}

void CButtonST::PreSubclassWindow() {
  Apply();
}

void CButtonST::Apply() {
  auto* b = qobject_cast<QPushButton*>(GetWidget());
  if (!b)
    return;
  QIcon in = AfxIconOf(m_hIconIn);
  QIcon out = m_hIconOut ? AfxIconOf(m_hIconOut) : in;
  if (m_hIconIn) {
    b->setIcon(out);
    // One watch serves the button, and later calls only hand it new icons. m_pHover turns null
    // when the button dies, so a newly attached button gets its own watch.
    if (!m_pHover) {
      auto* watch = new HoverWatch(b, in, out);
      b->installEventFilter(watch);
      m_pHover = watch;
    } else {
      static_cast<HoverWatch*>(m_pHover.data())->Set(in, out);
    }
  }
  b->setFlat(m_bFlat != FALSE);
  b->setToolTip(AfxQ(m_tooltip));
  QString rules;
  // Adds a declaration only for a colour that was set, so an unset one leaves that property out of
  // the rule.
  auto add = [&](int index, const char* property, QString& into) {
    if (m_colorSet[index])
      into += QStringLiteral("%1: %2; ").arg(QLatin1String(property), Css(m_colors[index]));
  };
  QString normal, hover, focus;
  add(BTNST_COLOR_FG_OUT, "color", normal);
  add(BTNST_COLOR_BK_OUT, "background-color", normal);
  add(BTNST_COLOR_FG_IN, "color", hover);
  add(BTNST_COLOR_BK_IN, "background-color", hover);
  add(BTNST_COLOR_FG_FOCUS, "color", focus);
  add(BTNST_COLOR_BK_FOCUS, "background-color", focus);
  if (!normal.isEmpty())
    rules += QStringLiteral("QPushButton { %1}").arg(normal);
  if (!focus.isEmpty())
    rules += QStringLiteral(" QPushButton:focus { %1}").arg(focus);
  // The hover rule comes after the focus rule because both selectors weigh the same and the later
  // one wins: a focused button under the mouse shows its hover colours.
  if (!hover.isEmpty())
    rules += QStringLiteral(" QPushButton:hover { %1}").arg(hover);
  // With no colours set the string is empty, which removes an earlier style sheet.
  b->setStyleSheet(rules);
}
