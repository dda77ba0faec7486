#pragma once
// The GUI thread: its set-up, the queue of posted window messages and the wait
// pump.
//
// AfxInitGuiThread (AfxWinMain calls it) makes the calling thread, which must own
// the QApplication, the GUI thread. It installs two hooks of platform/win:
// - the window poster, so that PostMessage(hwnd, ...) from any thread queues the
//   message for the GUI thread, which delivers it to the window's WindowProc in
//   posting order (a message for a window that is gone by then is dropped);
// - the wait pump, so that while the GUI thread blocks in a wait of platform/win
//   (WaitForSingleObject, WaitForMultipleObjects, Sleep, and the request and
//   connect waits built on them) Qt keeps painting and animating between the wait's
//   slices. During such a wait user input (keys, mouse, close requests) stays
//   queued, and the layer's posted messages, posted calls and timers are held
//   until the wait is over, so no handler runs in the middle of the waiting code.
//   Exceptions: wait-exempt windows (CWnd::SetWaitExempt) and timers set with
//   TIMER_DURING_WAITS keep running; the wait window uses them.

#include "platform/afx/AfxTypes.h"

#include <functional>

void AfxInitGuiThread();
// Removes the hooks; messages still queued are dropped.
void AfxTermGuiThread();
bool AfxIsGuiThread();
// True while the GUI thread is inside a pumped wait.
bool AfxIsWaiting();

// Runs fn on the GUI thread after the messages posted before it (any thread;
// held during waits like a posted message).
void AfxPostCall(std::function<void()> fn);
// Ends the GUI thread's run loop (CWinApp::Run) with this exit code; delivered
// while no loop runs, it only sets the application's exit code.
void AfxPostQuitMessage(int nExitCode);

// Called for a posted message whose window is gone, so that what the message
// owns (the transport's heap blocks) can be freed.
using AfxDroppedMessageHandler = void (*)(const MSG& msg);
void AfxSetDroppedMessageHandler(AfxDroppedMessageHandler handler);

// Delivers what is due now: posted messages, posted calls and held timers
// (nothing while waiting). The run loop does this by itself; tests call it.
void AfxDeliverPending();
