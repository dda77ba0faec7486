/*
 * Collects the notifications posted to one made-up window handle, so a test can wait for them and
 * look at them. The constructor stores the queue in a global and installs the static Post, which
 * has no object of its own and finds the queue through that global. Posting threads and readers
 * meet under m_lock.
 */
#include "tests/support/NotifyQueue.h"

#include "COMMON/net/KelClient.h"

#include <chrono>

namespace {
NotifyQueue* g_queue = nullptr;
}

NotifyQueue::NotifyQueue() {
  g_queue = this;
  SetWindowPoster(&NotifyQueue::Post);
}

NotifyQueue::~NotifyQueue() {
  SetWindowPoster(nullptr);
  g_queue = nullptr;
  for (auto& p : m_posted)
    FreeNetNotify(reinterpret_cast<WPARAM>(p.link), reinterpret_cast<LPARAM>(p.reply));
}

HWND NotifyQueue::Window() {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x2025));
}

BOOL NotifyQueue::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NotifyQueue* q = g_queue;
  if (!q || hwnd != Window())
    return FALSE;
  std::lock_guard<std::mutex> lock(q->m_lock);
  PostedNotify p{message, reinterpret_cast<NETLINKHEADER*>(wParam), reinterpret_cast<NETREPLY*>(lParam)};
  if (q->m_refuse) {
    q->m_refused.push_back(p);
    return FALSE;
  }
  q->m_posted.push_back(p);
  // Take empties m_posted but leaves this total, so after two messages were taken WaitFor(3) needs
  // just one more.
  ++q->m_total;
  q->m_cv.notify_all();
  return TRUE;
}

void NotifyQueue::SetRefuse(bool refuse) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_refuse = refuse;
}

bool NotifyQueue::WaitFor(std::size_t n, int timeoutMs) {
  std::unique_lock<std::mutex> lock(m_lock);
  return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_total >= n; });
}

std::size_t NotifyQueue::Count() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_total;
}

std::vector<PostedNotify> NotifyQueue::Take() {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<PostedNotify> out;
  out.swap(m_posted);
  return out;
}

std::vector<PostedNotify> NotifyQueue::Refused() {
  // Copied, not swapped: the refused pointers stay listed for later calls.
  std::lock_guard<std::mutex> lock(m_lock);
  return m_refused;
}
