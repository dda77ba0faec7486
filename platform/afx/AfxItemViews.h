#pragma once
// Internal to the layer: what the tree and list controls share. Their widgets
// are Qt item views, whose mouse input lands on the view's viewport; this
// filter turns it into the control window's mouse messages (client
// co-ordinates of the control, header included) and NM_RCLICK followed by
// WM_CONTEXTMENU, as the common controls send them.

#include "platform/afx/AfxNotify.h"
#include "platform/afx/AfxWindow.h"

#include <QObject>

class QAbstractItemView;

class AfxViewportInput : public QObject {
 public:
  // rightClickSelects: a right button press also moves the selection (list
  // controls) or leaves it alone (tree controls, whose handlers select).
  AfxViewportInput(QAbstractItemView* view, HWND control, bool rightClickSelects);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView* m_view;
  QWidget* m_viewport;  // kept: the view may be half destroyed when its last events come
  HWND m_control;
  bool m_rightClickSelects;
};

// Notes the pointer's screen position for GetCursorPos.
void AfxNoteCursorPos(int x, int y);

class CWnd;
// A second object over a window that does not take its messages: the control
// object a view hands out (GetTreeCtrl, GetListCtrl). Every CWnd operation works
// on it; the window's messages still go to the view.
void AfxAttachAlias(CWnd* alias, HWND hWnd);
void AfxDetachAlias(CWnd* alias);
