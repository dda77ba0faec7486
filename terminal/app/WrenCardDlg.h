#pragma once
// CWrenCardDlg: the terminal's full-screen window. It is wiring: the request
// object, the swipe flow and the screen drawing do the work; this window holds
// the frame image, the card-number box, the timers, the card inputs, the
// machine board (CMachineBoardCtrl) and the sounds.

#include "platform/afx/CSerialPort.h"
#include "platform/afx/CWnd.h"
#include "terminal/app/MachineBoardCtrl.h"
#include "terminal/app/QtTermCanvas.h"
#include "terminal/app/TermWebPanel.h"
#include "terminal/core/BoardModel.h"
#include "terminal/core/CardOp.h"
#include "terminal/core/SwipeFlow.h"
#include "terminal/core/TermPanels.h"
#include "terminal/core/TermScreen.h"
#include "terminal/core/TermSettings.h"
#include "terminal/core/TermStartup.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;

// The window of the transport's and the serial reader's posted messages.
class CTermNotifyWnd : public CWnd {
 public:
  std::function<void(UINT, WPARAM, LPARAM)> onMessage;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Sounds through QtMultimedia where there is an audio device, else the beep.
class TermSoundPlayer : public TermSoundSink {
 public:
  explicit TermSoundPlayer(const QString& folder) : m_folder(folder) {}
  void PlayFile(const std::string& fileName) override;
  void Beep(::TermSound type) override;
  // What was asked to play, in order (tests).
  const std::vector<std::string>& Played() const { return m_played; }

 private:
  bool Play(const QString& fileName);
  QString m_folder;
  std::vector<std::string> m_played;
  std::unique_ptr<QObject> m_effect;  // the effect playing
};

class CWrenCardDlg : public QWidget {
 public:
  // folder: the program folder (WRENCARD.ini, pictures, Sound/).
  CWrenCardDlg(const QString& folder, const WrenSettings& settings);
  ~CWrenCardDlg() override;

  // Connects, checks, registers and opens the inputs; the outcome for the box.
  // Interactive: the server-address dialog and the input failure boxes.
  TermStartupOutcome Start(bool interactive);
  void OnCardEntered(const QString& text);
  // Switches the idle screen (the screenshot tour shows the board this way).
  void SetUiMode(int mode);
  CCardOp& Op() { return m_op; }
  CSwipeFlow& Flow() { return *m_flow; }
  const QImage& FrameImage() const { return m_canvas.Frame(); }
  const std::vector<BoardItem>& BoardItems() const { return m_board.Items(); }
  // How far the board is scrolled down, in pixels of its list coordinates.
  int BoardScroll() const { return m_board.Scroll(); }
  TermWebPanel* WebPanel() const { return m_web.get(); }
  const TermSoundPlayer& Sound() const { return m_sound; }
  // What Shift+Ctrl+F12 does (by default it ends the program), for tests.
  void SetExitAction(std::function<void()> fn) { m_exit = std::move(fn); }
  void DrawIdle();
  void SerialChar(char c, UINT port);
  // A file the serial port reads from instead of COMn (tests).
  BOOL OpenSerial(UINT port, UINT baud);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // DRAG 1: the board's icons are dragged (CMachineBoardCtrl).
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void Tick();
  void UpdateInput();
  void ShowPanels(bool shown);
  std::string ResolvePhoto(const std::string& cardNoGbk);
  void Relayout();
  void RedrawBoard();

  QString m_folder;
  WrenSettings m_settings;
  CCardOp m_op;
  CCardOpSwipeServer m_server{m_op};
  QtTermCanvas m_canvas;
  TermSoundPlayer m_sound;
  TermScreen m_screen;
  CMachineBoardCtrl m_board{m_screen, m_op, m_settings};
  std::unique_ptr<CICCard> m_card;
  std::unique_ptr<CSwipeFlow> m_flow;
  CTermNotifyWnd m_notify;
  CSerialPort m_serial;
  std::string m_serialText;
  QString m_typed;
  QLineEdit* m_box = nullptr;
  QTimer m_tick, m_repair, m_timetableTimer, m_poll, m_scrollTimer, m_summaryTimer;
  CShowReserve m_timetable;
  std::vector<RESERVEROW> m_reservations;
  ScrollModel m_scroll;
  std::unique_ptr<TermWebPanel> m_web;
  bool m_started = false;
  std::function<void()> m_exit;
};
