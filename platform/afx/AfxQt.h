#pragma once
// The layer's bridge to Qt for code that extends it natively (kits, custom
// controls): conversions of texts, colours and icons, and icon registration
// with a QIcon.

#include "platform/afx/AfxTypes.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <string>

inline QString AfxQ(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
inline std::string AfxS(const QString& text) {
  return text.toStdString();
}
inline QColor AfxColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF AfxColorRef(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

void AfxRegisterIcon(UINT nID, const QIcon& icon);
// The picture behind an icon handle (null icon for an unknown handle).
QIcon AfxIconOf(HICON hIcon);
