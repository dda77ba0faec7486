#pragma once
// Internal to the layer: the record behind one HWND. It is a child object of the
// window's widget (so it dies with it), filters the widget's events into
// messages, owns the window's timers and hooks, and knows the control kind that
// gives DefWindowProc its behaviour.

#include "platform/afx/CWnd.h"

#include <QObject>

#include <map>
#include <vector>

class QButtonGroup;
class QEvent;
class QTimerEvent;

enum class AfxKind : int {
  Window = 0,  // plain window drawn by OnPaint
  Dialog,
  Frame,
  View,
  Splitter,
  Static,
  Icon,
  Line,
  Button,
  DefButton,
  Check,
  Radio,
  GroupBox,
  Edit,
  MultiEdit,
  ComboDropList,
  ComboEdit,
  ListBox,
  IpAddress,
  DateTime,
};

class AfxWindow : public QObject {
 public:
  AfxWindow(QWidget* widget, AfxKind kind, int ctrlId, HWND notifyParent, DWORD style);
  ~AfxWindow() override;

  // Registered windows only (not destroyed).
  static AfxWindow* FromHandle(HWND hWnd);
  static AfxWindow* FromWidget(const QWidget* widget);
  // The nearest window at or above a widget (inner widgets of a control map to it).
  static AfxWindow* FromWidgetUp(const QWidget* widget);
  // Whether a handle is registered, from any thread.
  static bool IsLive(HWND hWnd);
  static bool IsExempt(HWND hWnd);

  // Makes `wnd` the window's object; AttachOwner also makes it own the window.
  void Attach(CWnd* wnd);
  void AttachOwner(CWnd* wnd);
  // The DestroyWindow path; deleteNow frees the widget at once (safe only when
  // none of its code is on the stack), else it goes at the next event loop turn.
  void Destroy(bool deleteNow);

  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Timers (see CWnd::SetTimer).
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc, UINT flags);
  BOOL KillTimer(UINT_PTR id);
  // Delivers one held tick of each timer; returns whether one was held.
  bool DeliverHeldTimers();
  static void DeliverAllHeldTimers();
  UINT TimerElapse(UINT_PTR id) const;
  void FireTimer(UINT_PTR id) { DeliverTimer(id); }

  HWND hwnd = nullptr;
  QWidget* widget = nullptr;
  AfxKind kind = AfxKind::Window;
  int ctrlId = 0;
  HWND notifyParent = nullptr;
  DWORD style = 0;
  CWnd* wnd = nullptr;         // the attached object
  CWnd* defaultWnd = nullptr;  // the layer's own wrapper, owned here
  std::vector<CWndHook*> hooks;
  bool destroyed = false;
  int textLimit = 0;                   // edits: GBK bytes; 0 = none
  std::map<int, HWND> children;        // controls that notify this window, by id
  QButtonGroup* radioGroup = nullptr;  // radios: their group
  bool suppressNotify = false;         // set while the layer itself changes a control
  bool settingText = false;            // WM_SETTEXT in progress: limits do not apply

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Timer {
    int qtId = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    UINT flags = 0;
    bool held = false;
  };
  void DeliverTimer(UINT_PTR id);
  void ReleaseAll();

  std::map<UINT_PTR, Timer> m_timers;
  bool m_exempt = false;
  friend class CWnd;
};

// Sends a control notification (WM_COMMAND, code) to the control's notify parent.
void AfxNotifyParent(AfxWindow* control, int code);

// True when the next DefWindowProc of this window and message is the widget's own
// processing of a Qt event (paint, keys, mouse): the filter then lets Qt run it.
void AfxMarkDefaulted(HWND hWnd, UINT message);
// Sends a message that stands for a Qt event; true when its handler let the
// default (Qt's own processing) run.
bool AfxDispatchDefaultable(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Control behaviour by kind (AfxControls.cpp); handled tells whether the kind
// knows the message.
LRESULT AfxControlProc(AfxWindow* w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

// Internal to the GUI-thread machinery (AfxGui.cpp).
void AfxNoteHeldTimer();
bool AfxIsWaitingNow();
