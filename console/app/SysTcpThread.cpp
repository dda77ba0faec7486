/*
 * Turns queued thread messages into the shared wait state plus a message posted to the window.
 * Show and text requests both run through Apply, which takes over the text block, stores the text
 * and then posts. The state is written before the post, so the window finds it current when the
 * message arrives.
 */
#include "console/app/SysTcpThread.h"

#include "platform/win/CodePage.h"

#include <cstring>

namespace {
// The UTF-8 form of kWaitTextMax GBK bytes is never longer than this.
constexpr std::size_t kWaitTextBlockMax = kWaitTextMax * 4 + 1;
}  // namespace

BEGIN_MESSAGE_MAP(CSysTcpThread, CWinThread)
ON_THREAD_MESSAGE(WM_SYSTCP_SHOW, &CSysTcpThread::OnShow)
ON_THREAD_MESSAGE(WM_SYSTCP_HIDE, &CSysTcpThread::OnHide)
ON_THREAD_MESSAGE(WM_SYSTCP_TEXT, &CSysTcpThread::OnText)
ON_THREAD_MESSAGE(WM_SYSTCP_QUIT, &CSysTcpThread::OnQuit)
END_MESSAGE_MAP()

CSysTcpThread::CSysTcpThread(std::shared_ptr<WaitWindowState> state, HWND hWaitWindow)
    : m_state(std::move(state)), m_hWaitWindow(hWaitWindow) {}

CSysTcpThread::~CSysTcpThread() = default;

WPARAM CSysTcpThread::MakeTextBlock(const std::string& text) {
  const std::string cut = CutToGbkLength(text, kWaitTextMax);
  auto* block = new char[cut.size() + 1];
  std::memcpy(block, cut.c_str(), cut.size() + 1);
  return reinterpret_cast<WPARAM>(block);
}

void CSysTcpThread::FreeTextBlock(WPARAM block) {
  delete[] reinterpret_cast<char*>(block);
}

void CSysTcpThread::Apply(WPARAM wParam, LPARAM lParam, bool show) {
  std::string text;
  // With lParam 1, wParam is a number and must not be freed. Otherwise it is a block this thread
  // now owns, or null for an empty text.
  if (lParam == 1) {
    text = AfxLoadString(static_cast<UINT>(wParam));
  } else if (wParam) {
    const char* block = reinterpret_cast<const char*>(wParam);
    text.assign(block, strnlen(block, kWaitTextBlockMax));
    FreeTextBlock(wParam);
  }
  text = CutToGbkLength(text, kWaitTextMax);
  {
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->text = text;
    if (show)
      m_state->visible = true;
  }
  // Posted after the lock is released, so the window does not have to wait for it.
  PostMessage(m_hWaitWindow, show ? CSysInfoDlg::WM_WAIT_SHOW : CSysInfoDlg::WM_WAIT_TEXT, 0, 0);
}

void CSysTcpThread::OnShow(WPARAM wParam, LPARAM lParam) {
  Apply(wParam, lParam, true);
}

void CSysTcpThread::OnText(WPARAM wParam, LPARAM lParam) {
  Apply(wParam, lParam, false);
}

void CSysTcpThread::OnHide(WPARAM, LPARAM) {
  {
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->visible = false;
  }
  PostMessage(m_hWaitWindow, CSysInfoDlg::WM_WAIT_HIDE, 0, 0);
}

void CSysTcpThread::OnQuit(WPARAM, LPARAM) {
  // Texts still queued behind the quit would be lost with the queue: free them.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if ((msg.message == WM_SYSTCP_SHOW || msg.message == WM_SYSTCP_TEXT) && msg.lParam == 0)
      FreeTextBlock(msg.wParam);
  }
  // This has to follow the loop, which would otherwise take the quit message out of the queue
  // itself.
  PostQuitMessage(0);
}
