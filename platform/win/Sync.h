#pragma once
// Win32 synchronisation and threads over the C++ standard library: recursive
// critical sections, auto- and manual-reset events, waitable thread handles,
// interlocked operations, per-thread last error and thread message queues.

#include "platform/win/WinTypes.h"

#include <mutex>

// ---- last error (per thread) ----
DWORD GetLastError();
void SetLastError(DWORD code);

// ---- critical sections: recursive, as on Windows ----
struct CRITICAL_SECTION {
  std::recursive_mutex* impl = nullptr;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);

// ---- kernel objects ----
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Events. A name makes the event shared inside the process: a second CreateEvent
// with the same name returns the same object and sets ERROR_ALREADY_EXISTS.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateEventA(sa, manualReset, initialState, name);
}
HANDLE OpenEventA(DWORD access, BOOL inherit, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
BOOL CloseHandle(HANDLE handle);
HANDLE DuplicateHandleRef(HANDLE handle);  // a second reference to the same object

inline constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;

// Waits. On a thread that installed a wait pump (SetWaitPumpHook) the wait runs
// in short slices and calls the pump between them, so a GUI keeps painting.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

using WaitPumpHook = void (*)();
// Installs (or with nullptr removes) the pump for the calling thread only.
void SetWaitPumpHook(WaitPumpHook hook);
// The slice length of pumped waits, in milliseconds.
inline constexpr DWORD kWaitPumpSliceMs = 10;
// Sleeps the calling thread; on a pumping thread the pump keeps running.
void Sleep(DWORD milliseconds);

// ---- threads ----
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID param);
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;
inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;

// Starts a thread (stack size in bytes, 0 = default). The handle is signalled when
// the thread ends; close it with CloseHandle. There is no TerminateThread: threads
// end by themselves.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES sa, std::size_t stackSize, LPTHREAD_START_ROUTINE start, LPVOID param,
                    DWORD flags, DWORD* threadId);
using BeginThreadRoutine = unsigned (*)(void* param);
std::uintptr_t _beginthreadex(void* security, unsigned stackSize, BeginThreadRoutine start, void* param, unsigned flags,
                              unsigned* threadId);
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
BOOL SetThreadPriority(HANDLE thread, int priority);
DWORD GetCurrentThreadId();

// ---- time since start ----
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// ---- interlocked operations on aligned 32-bit values ----
LONG InterlockedIncrement(volatile LONG* value);
LONG InterlockedDecrement(volatile LONG* value);
LONG InterlockedExchange(volatile LONG* target, LONG value);
LONG InterlockedExchangeAdd(volatile LONG* target, LONG value);
LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand);

// ---- messages ----
struct POINT {
  LONG x;
  LONG y;
};
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Thread message queues: a thread owns a queue from its first PeekMessage or
// GetMessage; posting to a thread without one fails with ERROR_INVALID_THREAD_ID.
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageA(threadId, message, wParam, lParam);
}
// Blocks until a message arrives; returns 0 for WM_QUIT, else nonzero.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
inline BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  return GetMessageA(msg, hwnd, filterMin, filterMax);
}
inline BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return PeekMessageA(msg, hwnd, filterMin, filterMax, removeFlags);
}
void PostQuitMessage(int exitCode);

// Window messages are delivered by the UI layer. It installs a poster that queues
// the message for the window's thread and may be called from any thread; tests
// install a queue of their own. Without a poster PostMessage fails.
using WindowPoster = BOOL (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SetWindowPoster(WindowPoster poster);
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(hwnd, message, wParam, lParam);
}
