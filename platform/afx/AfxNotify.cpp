/*
 * Carries control notifications to their handlers and turns Qt mouse input on an item view's
 * viewport into Win32 messages for the control. The event filter notes the pointer position,
 * dispatches the message and decides from the answer whether Qt still sees the event; a context
 * menu event goes through AfxSendNotify first. GetCursorPos reads the position noted there, so a
 * handler sees the point of the click it is handling. The alias functions let a second CWnd share
 * a window without taking it over.
 */
#include "platform/afx/AfxNotify.h"

#include "platform/afx/AfxItemViews.h"
#include "platform/afx/CWnd.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace {
bool g_haveTestCursor = false;
POINT g_testCursor{0, 0};
bool g_haveNoted = false;
POINT g_noted{0, 0};
}  // namespace

LRESULT AfxSendNotify(HWND hControl, NMHDR* pHdr) {
  AfxWindow* w = AfxWindow::FromHandle(hControl);
  if (!w || !pHdr)
    return 0;
  pHdr->hwndFrom = hControl;
  // The step through UINT keeps a negative id from being sign-extended: -1 arrives as 0xFFFFFFFF,
  // also where UINT_PTR has 64 bits.
  pHdr->idFrom = static_cast<UINT_PTR>(static_cast<UINT>(w->ctrlId));
  LRESULT result = 0;
  if (CWnd* self = CWnd::FromHandle(hControl)) {
    AFX_NOTIFY n{&result, pHdr};
    // The message map key holds the notification code in its low word and WM_NOTIFY in its high
    // word: NM_RCLICK is 0xFFFFFFFB, so the key is 0x004EFFFB.
    const int code = static_cast<int>(MAKELONG(LOWORD(pHdr->code), static_cast<WORD>(WM_NOTIFY)));
    // A handled notification ends here even if its result is 0; the parent is not asked.
    if (self->OnCmdMsg(AFX_REFLECT_NOTIFY_ID, code, &n, nullptr))
      return result;
  }
  // An explicitly set notifyParent wins over the Qt parent chain.
  HWND parent = w->notifyParent;
  if (!parent && w->widget->parentWidget()) {
    if (AfxWindow* p = AfxWindow::FromWidgetUp(w->widget->parentWidget()))
      parent = p->hwnd;
  }
  if (!parent)
    return 0;
  return AfxCallWindow(parent, WM_NOTIFY, pHdr->idFrom, reinterpret_cast<LPARAM>(pHdr));
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint)
    return FALSE;
  // A test position comes first, then the noted one. The real cursor is read only until the first
  // AfxNoteCursorPos, as nothing here clears g_haveNoted.
  if (g_haveTestCursor) {
    *lpPoint = g_testCursor;
  } else if (g_haveNoted) {
    *lpPoint = g_noted;
  } else {
    QPoint p = QCursor::pos();
    *lpPoint = POINT{p.x(), p.y()};
  }
  return TRUE;
}

void AfxTestSetCursorPos(int x, int y) {
  g_haveTestCursor = !(x == -32768 && y == -32768);
  g_testCursor = POINT{x, y};
}

void AfxNoteCursorPos(int x, int y) {
  g_haveNoted = true;
  g_noted = POINT{x, y};
}

// ---- viewport input ----

AfxViewportInput::AfxViewportInput(QAbstractItemView* view, HWND control, bool rightClickSelects)
    : QObject(view),
      m_view(view),
      m_viewport(view->viewport()),
      m_control(control),
      m_rightClickSelects(rightClickSelects) {
  // Item views get their mouse events on the viewport, so a filter on the view itself would miss
  // them.
  m_viewport->installEventFilter(this);
}

bool AfxViewportInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_viewport)
    return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove && type != QEvent::ContextMenu)
    return false;
  if (!AfxWindow::FromHandle(m_control))
    return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      // A move reports NoButton and goes on; the middle and extra buttons are left to Qt.
      if (me->button() != Qt::NoButton && me->button() != Qt::LeftButton && me->button() != Qt::RightButton)
        return false;
      const bool right = me->button() == Qt::RightButton;
      // A right double click is sent as another WM_RBUTTONDOWN; only the left button has a
      // double-click message here.
      UINT msg = WM_MOUSEMOVE;
      if (event->type() == QEvent::MouseButtonPress)
        msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      else if (event->type() == QEvent::MouseButtonRelease)
        msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
      else if (event->type() == QEvent::MouseButtonDblClick)
        msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
      const QPoint g = me->globalPosition().toPoint();
      // Moves are not noted, so the position stays that of the last button or context menu event.
      if (msg != WM_MOUSEMOVE)
        AfxNoteCursorPos(g.x(), g.y());
      // Handlers expect coordinates of the control, not of the viewport: below a header 20 pixels
      // high, viewport point (5, 3) becomes (5, 23).
      const QPoint p = m_viewport->mapTo(m_view, me->position().toPoint());
      UINT flags = 0;
      if (me->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
      if (me->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
      if (me->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
      if (me->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
      // False means that a handler dealt with the message; the event is then consumed and the view
      // does none of its own processing.
      const bool defaulted =
          AfxDispatchDefaultable(m_control, msg, flags, MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())));
      if (!defaulted)
        return true;
      // The tree keeps its selection on a right press; its handlers select.
      if (right && !m_rightClickSelects && event->type() != QEvent::MouseMove)
        return true;
      return false;
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(event);
      // A menu asked for by keyboard is not a right click and is left to Qt.
      if (ce->reason() != QContextMenuEvent::Mouse)
        return false;
      AfxNoteCursorPos(ce->globalPos().x(), ce->globalPos().y());
      NMHDR hdr{};
      hdr.code = NM_RCLICK;
      // The handle is copied because the handler may destroy the control, and this filter, a child
      // of the view, with it. WM_CONTEXTMENU follows only if the handle still resolves and the
      // notification returned 0.
      const HWND h = m_control;
      const LRESULT r = AfxSendNotify(h, &hdr);
      if (r == 0 && AfxWindow::FromHandle(h)) {
        const QPoint g = ce->globalPos();
        AfxCallWindow(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h),
                      MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
      }
      return true;
    }
    default:
      return false;
  }
}

// Attaches alias to a window that already has an object. The record's wnd is saved and put back
// around Attach, so the former object stays the window's main one.
void AfxAttachAlias(CWnd* alias, HWND hWnd) {
  AfxWindow* r = AfxWindow::FromHandle(hWnd);
  if (!r || !alias)
    return;
  CWnd* current = r->wnd;
  r->Attach(alias);
  r->wnd = current;
}

void AfxDetachAlias(CWnd* alias) {
  if (!alias)
    return;
  AfxWindow* r = AfxWindow::FromHandle(alias->m_hWnd);
  if (!r)
    return;
  CWnd* current = r->wnd;
  // The record points at alias while it is unsubclassed, so the detaching acts on alias; the main
  // object is put back afterwards.
  r->wnd = alias;
  alias->UnsubclassWindow();
  r->wnd = current;
}
