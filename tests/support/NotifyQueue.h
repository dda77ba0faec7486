#pragma once
// Stands in for the notify window of message 2025: installs itself as the window
// poster, keeps what is posted to Window() and frees what is left at the end.
// One at a time.

#include "platform/win/Sync.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

struct NETLINKHEADER;
struct NETREPLY;

struct PostedNotify {
  UINT message = 0;
  NETLINKHEADER* link = nullptr;
  NETREPLY* reply = nullptr;
};

class NotifyQueue {
 public:
  NotifyQueue();
  ~NotifyQueue();
  NotifyQueue(const NotifyQueue&) = delete;
  NotifyQueue& operator=(const NotifyQueue&) = delete;

  static HWND Window();
  // Posts fail (as to a window that is gone) while set; the records are not kept.
  void SetRefuse(bool refuse);
  // Waits until at least n messages were posted in all.
  bool WaitFor(std::size_t n, int timeoutMs = 5000);
  std::size_t Count();
  // The posted messages so far; the caller owns them (FreeNetNotify).
  std::vector<PostedNotify> Take();
  // The pointers offered to a refusing window, for ownership checks.
  std::vector<PostedNotify> Refused();

 private:
  static BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  std::mutex m_lock;
  std::condition_variable m_cv;
  std::vector<PostedNotify> m_posted;
  std::vector<PostedNotify> m_refused;
  std::size_t m_total = 0;
  bool m_refuse = false;
};
