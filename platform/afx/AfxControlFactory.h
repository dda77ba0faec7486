#pragma once
// Internal to the layer: making controls from template items.

#include "platform/afx/CDialog.h"

class QWidget;
class AfxWindow;

// Creates the control's widget under `parent` with its HWND. `owner` becomes the
// window's object (it owns the window); without one the layer's wrapper of the
// control's class is attached. Returns the widget; *record gets the handle record.
QWidget* AfxCreateControl(const DlgItem& item, QWidget* parent, CWnd* notifyParent, CWnd* owner, AfxWindow** record);

// Pixels per dialog unit for a font: {x base, y base} as Windows derives them.
struct AfxDialogBase {
  int cx;
  int cy;
};
class QFont;
AfxDialogBase AfxDialogBaseUnits(const QFont& font);
int AfxDluToPixelsX(const AfxDialogBase& base, int dlu);
int AfxDluToPixelsY(const AfxDialogBase& base, int dlu);
