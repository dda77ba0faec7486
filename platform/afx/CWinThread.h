#pragma once
// CWinThread: a thread with a message queue (platform/win's thread messages),
// for threads that are driven by posted thread messages. It owns no windows:
// windows live on the GUI thread, and such a thread reaches them with
// PostMessage. Handlers are ON_THREAD_MESSAGE entries of its message map.
//
// Lifetime: CreateThread returns once the thread's queue exists (so that
// PostThreadMessage works at once), then the thread runs InitInstance, Run
// (until WM_QUIT) and ExitInstance. With m_bAutoDelete the thread deletes the
// object when it ends; whoever wants to wait for the end takes its own handle
// with DuplicateHandleRef(m_hThread) first. No thread is ever terminated.

#include "platform/afx/CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
 public:
  CWinThread();
  ~CWinThread() override;

  // CREATE_SUSPENDED defers everything to ResumeThread.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0);
  DWORD ResumeThread();
  BOOL SetThreadPriority(int nPriority);
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop: each message goes through PreTranslateMessage, then to the
  // ON_THREAD_MESSAGE handler of its number.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;
  CWnd* m_pMainWnd = nullptr;
  int m_nExitCode = 0;

 protected:
  // Runs the ON_THREAD_MESSAGE handler; FALSE when there is none.
  BOOL DispatchThreadMessage(MSG* pMsg);

 private:
  static DWORD ThreadMain(LPVOID param);
  HANDLE m_hStarted = nullptr;
  BOOL m_bSuspended = FALSE;
};
