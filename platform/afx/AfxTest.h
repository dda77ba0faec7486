#pragma once
// Test seams of the layer. A GUI test creates a CAfxTestSeams for its duration:
// message boxes are then answered from a script instead of shown, and each modal
// dialog is handed to the next scripted driver, which fills and closes it the
// way a user would (AfxTestType, AfxTestClick, ...). Nothing waits for a person,
// so a test never hangs; whatever was not scripted is listed in Problems().
//
//   CAfxTestSeams seams;
//   seams.DriveModal(341, [&](CDialog& dlg) {
//     AfxTestType(dlg.GetDlgItem(1001), "admin");
//     AfxTestClick(&dlg, IDOK);   // runs OnOK
//   });
//   frame.SendMessage(WM_COMMAND, 32781);
//   EXPECT_TRUE(seams.Problems().empty());

#include "platform/afx/AfxMessageBox.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CDialog;
class CWnd;

// ---- the low-level hooks (CDialog and AfxMessageBox consult them) ----
enum class AfxModalAction { Show, Drive, Refuse };
using AfxModalDriver = std::function<void(CDialog& dlg)>;
// Asked by DoModal before its loop: Show runs it for a person, Drive runs the
// driver inside the loop (a dialog it leaves open is cancelled and noted),
// Refuse returns IDCANCEL without showing anything.
using AfxModalHook = std::function<AfxModalAction(CDialog& dlg, AfxModalDriver& driver)>;
void AfxSetModalHook(AfxModalHook hook);
// Notes a problem with the active seams (no-op without them).
void AfxTestNoteProblem(const std::string& what);

class CAfxTestSeams {
 public:
  CAfxTestSeams();
  ~CAfxTestSeams();
  CAfxTestSeams(const CAfxTestSeams&) = delete;
  CAfxTestSeams& operator=(const CAfxTestSeams&) = delete;

  // Message boxes take the queued answers in order. A box with only an OK
  // button needs none; a box with a choice and no answer is a problem and gets
  // IDCANCEL (IDNO for Yes/No).
  void AnswerMessageBox(int answer);
  // Answers every box instead of the queue.
  void SetMessageBoxAnswerer(AfxMessageBoxAnswerer answerer);
  const std::vector<AfxMessageBoxCall>& MessageBoxes() const { return m_boxes; }
  std::string LastMessageBoxText() const { return m_boxes.empty() ? std::string() : m_boxes.back().text; }

  // Modal dialogs take the queued drivers in order; templateId 0 accepts any
  // dialog. A dialog without a driver is refused (IDCANCEL) and noted.
  void DriveModal(UINT templateId, AfxModalDriver driver);
  void DriveModal(AfxModalDriver driver) { DriveModal(0, std::move(driver)); }
  // Template ids of the modal dialogs opened so far.
  const std::vector<UINT>& ModalDialogs() const { return m_opened; }

  const std::vector<std::string>& Problems() const { return m_problems; }
  void NoteProblem(const std::string& what) { m_problems.push_back(what); }

 private:
  struct Driver {
    UINT id;
    AfxModalDriver fn;
  };
  std::deque<int> m_answers;
  AfxMessageBoxAnswerer m_answerer;
  std::vector<AfxMessageBoxCall> m_boxes;
  std::deque<Driver> m_drivers;
  std::vector<UINT> m_opened;
  std::vector<std::string> m_problems;
};

// ---- acting as the user ----
// Clicks a dialog's button (BN_CLICKED reaches the dialog as from a click).
BOOL AfxTestClick(CWnd* pDialog, int nID);
// Types text into a control as keystrokes (the control gets the focus first);
// "\b" is Backspace.
void AfxTestType(CWnd* pControl, const std::string& text);
// Presses and releases a key (VK_) with modifiers on a window.
void AfxTestKey(CWnd* pWnd, int vk, bool ctrl = false, bool shift = false, bool alt = false);

// ---- timers and the event loop ----
// The period of a window's timer; 0 when it is not set.
UINT AfxTestTimerElapse(const CWnd* pWnd, UINT_PTR nIDEvent);
// Delivers one tick of a window's timer now.
void AfxTestFireTimer(CWnd* pWnd, UINT_PTR nIDEvent);
// One turn of the event loop: Qt's events, posted messages and calls, the
// frame's work (repaints of changed rows) and the windows freed by DestroyWindow.
void AfxTestProcessEvents();

// Saves a picture of a window as PNG.
BOOL AfxTestGrab(CWnd* pWnd, const std::string& pngPath);
