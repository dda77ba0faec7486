// A thread driven by thread messages: handlers run on that thread, it reaches
// GUI windows only by posting, it ends on WM_QUIT and deletes itself.
#include "AfxTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<int> g_deleted{0};

// Shaped like the console's status-window thread: it forwards texts to a
// window of the GUI thread.
class ForwardThread : public CWinThread {
 public:
  HWND target = nullptr;
  std::atomic<DWORD> handlerThread{0};
  ~ForwardThread() override { g_deleted.fetch_add(1); }

 protected:
  BOOL InitInstance() override { return TRUE; }
  void OnShow(WPARAM wParam, LPARAM) {
    handlerThread = GetCurrentThreadId();
    PostMessage(target, WM_USER + 30, wParam, 0);
  }
  void OnQuit(WPARAM, LPARAM) { PostQuitMessage(0); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ForwardThread, CWinThread)
ON_THREAD_MESSAGE(WM_USER + 921, &ForwardThread::OnShow)
ON_THREAD_MESSAGE(WM_USER + 900, &ForwardThread::OnQuit)
END_MESSAGE_MAP()

}  // namespace

TEST(WinThread, HandlesThreadMessagesAndEndsByItself) {
  RecordingWnd w;
  ASSERT_TRUE(w.CreateTop());
  g_deleted = 0;
  auto* t = new ForwardThread;
  t->target = w.GetSafeHwnd();
  ASSERT_TRUE(t->CreateThread());
  // Posting works at once: the queue exists when CreateThread returns.
  const DWORD id = t->m_nThreadID;
  HANDLE h = DuplicateHandleRef(t->m_hThread);
  EXPECT_TRUE(PostThreadMessage(id, WM_USER + 921, 5, 0));
  EXPECT_TRUE(PostThreadMessage(id, WM_USER + 921, 6, 0));
  EXPECT_TRUE(PostThreadMessage(id, WM_USER + 900, 0, 0));
  ASSERT_EQ(WaitForSingleObject(h, 20000), WAIT_OBJECT_0);
  CloseHandle(h);
  EXPECT_EQ(g_deleted.load(), 1);
  // The forwarded messages were held while the GUI thread waited.
  EXPECT_EQ(CountOf(w.messages, WM_USER + 30), 0u);
  AfxDeliverPending();
  ASSERT_EQ(CountOf(w.messages, WM_USER + 30), 2u);
  EXPECT_EQ(w.messages[0].wParam, 5u);
  EXPECT_EQ(w.messages[1].wParam, 6u);
}

TEST(WinThread, SuspendedThreadStartsOnResume) {
  g_deleted = 0;
  auto* t = new ForwardThread;
  ASSERT_TRUE(t->CreateThread(CREATE_SUSPENDED));
  HANDLE h = DuplicateHandleRef(t->m_hThread);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  const DWORD id = t->m_nThreadID;
  t->ResumeThread();
  EXPECT_TRUE(PostThreadMessage(id, WM_QUIT, 0, 0));
  ASSERT_EQ(WaitForSingleObject(h, 20000), WAIT_OBJECT_0);
  CloseHandle(h);
  EXPECT_EQ(g_deleted.load(), 1);
}
