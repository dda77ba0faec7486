#pragma once
// Helpers shared by the afx tests.

#include "platform/afx/Afx.h"
#include "platform/afx/AfxTest.h"

#include <functional>
#include <string>
#include <vector>

// Runs the event loop until pred holds or `turns` turns have passed; true when it held.
bool PumpUntil(const std::function<bool()>& pred, int turns = 1000);

// A top-level window that records what reaches it.
class RecordingWnd : public CWnd {
 public:
  struct Msg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  BOOL CreateTop(const char* title = "test");
  std::vector<Msg> messages;
  std::vector<UINT_PTR> timers;
  int paints = 0;
  int closes = 0;
  int destroys = 0;
  // Messages at or above WM_USER are recorded; so are WM_COMMAND and WM_TIMER.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnTimer(UINT_PTR id) override { timers.push_back(id); }
  void OnPaint() override;
  void OnClose() override { ++closes; }
  void OnDestroy() override { ++destroys; }
};

// Counts of the messages of a kind.
size_t CountOf(const std::vector<RecordingWnd::Msg>& msgs, UINT message);
