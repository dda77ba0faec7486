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

#include <cstddef>
#include <cstdint>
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

// Called for a posted message that is not delivered: its window is gone, or a
// later message of the same kind merged into it (below). What the message owns
// (the transport's heap blocks) can then be freed. Called on the thread that
// drops it (for a merge, the posting thread).
using AfxDroppedMessageHandler = void (*)(const MSG& msg);
void AfxSetDroppedMessageHandler(AfxDroppedMessageHandler handler);

// Merging of waiting messages: for a message number with a key function, a
// posted message whose key is nonzero replaces a message still queued for the
// same window with the same number and key; the earlier one is dropped and the
// later one queued at the end, so the last one wins and keeps its place after
// everything posted before it. A flood of updates of one thing then holds one
// queue entry, not one per update. The function runs on the posting thread; 0
// means "never merge this one". nullptr removes the function.
using AfxMergeKeyFn = std::uint64_t (*)(const MSG& msg);
void AfxSetPostMergeKey(UINT message, AfxMergeKeyFn fn);

// Delivers everything that is due now: posted messages, posted calls and held
// timers (nothing while waiting). Tests call it. The run loop delivers in
// slices instead: after about kAfxDeliverySliceMs of handlers it returns to
// Qt's event loop, so that input, paint and timers run between slices while
// messages keep arriving, and goes on at the next turn.
void AfxDeliverPending();
inline constexpr DWORD kAfxDeliverySliceMs = 8;
// The clock the slices are measured with (milliseconds); nullptr restores
// GetTickCount. Tests make handlers slow by advancing their own clock.
void AfxSetDeliveryClock(DWORD (*clock)());
// Messages and calls still queued (any thread).
size_t AfxPendingCount();

// Work done at most once per frame. AfxRunAtNextFrame registers fn under key;
// at the next frame tick (kAfxFrameMs after the first registration) every
// registered call runs once, however often it was registered meanwhile (the
// last fn registered under a key is the one that runs). During a pumped wait
// only calls registered with duringWaits run (pure drawing); the others wait
// for the end of the wait, like posted calls. GUI thread only.
inline constexpr int kAfxFrameMs = 16;
void AfxRunAtNextFrame(const void* key, std::function<void()> fn, bool duringWaits = false);
void AfxCancelFrameWork(const void* key);
bool AfxHasFrameWork(const void* key);
// Runs the registered frame work now (tests, benches, before a screenshot).
void AfxFlushFrame();
// True while AfxFlushFrame runs: work that would rather wait for a later frame
// (a list spacing out costly repaints) does not wait then.
bool AfxFrameFlushForced();
// One frame tick as the frame timer runs it, work that would rather wait
// included (tests).
void AfxRunFrameTick();
