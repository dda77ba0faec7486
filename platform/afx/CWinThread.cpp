/*
 * Runs a worker thread with its own message queue behind an object. CreateThread makes the system
 * thread suspended, fills in the members and, unless told otherwise, resumes it; ThreadMain then
 * creates the queue, signals m_hStarted and goes through InitInstance, Run and ExitInstance.
 * Messages posted to the thread id come out in Run, which offers each to PreTranslateMessage
 * before the message map.
 */
#include "platform/afx/CWinThread.h"

CWinThread::CWinThread() = default;

CWinThread::~CWinThread() {
  if (m_hThread)
    CloseHandle(m_hThread);
  if (m_hStarted)
    CloseHandle(m_hStarted);
}

DWORD CWinThread::ThreadMain(LPVOID param) {
  auto* self = static_cast<CWinThread*>(param);
  // The queue exists from the first PeekMessage; the creator waits for it.
  MSG msg;
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  SetEvent(self->m_hStarted);
  int code = 0;
  // Run calls ExitInstance itself, so only a refused InitInstance needs the call here.
  if (self->InitInstance())
    code = self->Run();
  else
    code = self->ExitInstance();
  if (self->m_bAutoDelete)
    delete self;
  // The exit code is a local, so it outlives the deleted object.
  return static_cast<DWORD>(code);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize) {
  // One object starts at most one thread: m_hThread stays set after the thread has ended.
  if (m_hThread)
    return FALSE;
  HANDLE started = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!started)
    return FALSE;
  m_hStarted = started;
  // Created suspended so that the members are set before the thread can run
  // (and, auto-deleting, delete this object).
  DWORD id = 0;
  HANDLE h = ::CreateThread(nullptr, nStackSize, &CWinThread::ThreadMain, this, CREATE_SUSPENDED, &id);
  if (!h) {
    CloseHandle(started);
    m_hStarted = nullptr;
    return FALSE;
  }
  m_hThread = h;
  m_nThreadID = id;
  m_bSuspended = TRUE;
  if (!(dwCreateFlags & CREATE_SUSPENDED))
    ResumeThread();
  return TRUE;
}

DWORD CWinThread::ResumeThread() {
  if (!m_hThread)
    return static_cast<DWORD>(-1);
  // A repeated call returns 0 at once, without waiting for the start event.
  if (!m_bSuspended)
    return 0;
  m_bSuspended = FALSE;
  // After the resume this object may be gone; wait through our own reference.
  HANDLE started = DuplicateHandleRef(m_hStarted);
  DWORD previous = ::ResumeThread(m_hThread);
  WaitForSingleObject(started, INFINITE);
  CloseHandle(started);
  return previous;
}

BOOL CWinThread::SetThreadPriority(int nPriority) {
  return ::SetThreadPriority(m_hThread, nPriority);
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::InitInstance() {
  return TRUE;
}

int CWinThread::ExitInstance() {
  return m_nExitCode;
}

int CWinThread::Run() {
  MSG msg;
  for (;;) {
    BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (!got) {
      // The code given with WM_QUIT becomes the default result of ExitInstance.
      m_nExitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!PreTranslateMessage(&msg))
      DispatchThreadMessage(&msg);
  }
  return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG*) {
  return FALSE;
}

BOOL CWinThread::DispatchThreadMessage(MSG* pMsg) {
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMsg->message, true);
  if (!e)
    return FALSE;
  e->fn(this, pMsg->wParam, pMsg->lParam);
  return TRUE;
}
