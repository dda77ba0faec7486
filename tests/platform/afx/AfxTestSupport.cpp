/*
 * Runs the Qt event loop in short turns until a condition holds, and gives the tests a window that
 * logs what arrives. The window notes a message before it is handled, so a test can post, pump and
 * then count.
 */
#include "AfxTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool PumpUntil(const std::function<bool()>& pred, int turns) {
  for (int i = 0; i < turns; ++i) {
    if (pred())
      return true;
    // One short turn of a real loop, so that timers and window events come in.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
    AfxDeliverPending();
  }
  // One last check, so a condition met during the final turn still counts; with turns at 0 it is
  // the only check.
  return pred();
}

BOOL RecordingWnd::CreateTop(const char* title) {
  return Create(nullptr, title, WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0);
}

LRESULT RecordingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER || message == WM_COMMAND || message == WM_TIMER)
    messages.push_back(Msg{message, wParam, lParam});
  return CWnd::WindowProc(message, wParam, lParam);
}

void RecordingWnd::OnPaint() {
  ++paints;
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, RGB(255, 255, 255));
}

size_t CountOf(const std::vector<RecordingWnd::Msg>& msgs, UINT message) {
  size_t n = 0;
  for (const auto& m : msgs)
    n += m.message == message ? 1 : 0;
  return n;
}
