#pragma once
// The swipe: one card from the box, the serial reader or the T10 reader, checked,
// sent as a CARDUSER (0x2D0002) and shown with the sound, texts and panel of its
// result code; the terminal's display state and countdown with it.
//
// Display states: 0 idle, 1 a result or message showing, 3 communication
// failure; both go back to idle when the countdown runs out.
// The last-swipe memory (card, time, reply) changes only with a reply the
// terminal holds, so a re-swipe after a failure is sent again and never shows
// the previous user.
//
// A swipe whose reply was lost may have been stored: the server opened or
// ended the visit, and the card's next swipe would toggle it back. When that
// swipe's reply shows it undid the lost one (it ended a visit begun since the
// lost swipe, or opened one right after the visit the lost swipe was to end),
// the swipe is sent once more, so that the visit is as the first swipe left it.

#include "COMMON/net/DayLog.h"
#include "KelICCard/ICCard.h"
#include "terminal/core/TermCanvas.h"
#include "terminal/core/TermRecords.h"
#include "terminal/core/TermScreen.h"
#include "terminal/core/TermSettings.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The day log the terminal keeps its swipe records in: each line to the day
// file, ended with CR LF.
inline constexpr DWORD kWrenDayLogFlags = LOG_TO_FILE | LOG_CRLF;

inline constexpr int TERMSTATE_IDLE = 0;
inline constexpr int TERMSTATE_RESULT = 1;
inline constexpr int TERMSTATE_COMM_FAILED = 3;
inline constexpr std::size_t kCardInputBytes = 19;

// The server side of a swipe (CCardOp in the program, a script in tests).
class SwipeServer {
 public:
  virtual ~SwipeServer() = default;
  // 1 found, 0 not registered, TERM_SEND_FAILED without reply.
  virtual int QueryUserByCard(const std::string& cardGbk) = 0;
  virtual BOOL Swipe(CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries) = 0;
  virtual BOOL SendCardWriteReport(const CARDWRITEREPORT& report) = 0;
  virtual int TerminalType() const = 0;
  virtual bool StrictCardWrite() const = 0;
  // After a Swipe without reply: whether it may have reached the server (the
  // channel's error says so); a swipe never sent is known not to be done.
  virtual bool SwipeMayHaveReachedServer() const;
};

class CSwipeFlow {
 public:
  // card: the T10 reader with SPECIALCARD 1, else null (no card write then).
  CSwipeFlow(const WrenSettings& settings, SwipeServer& server, TermScreen& screen, TermSoundSink& sound, CICCard* card,
             std::function<std::time_t()> now);

  // The web panel or the board: hidden while a result shows (UIMODE 1, 2, 3).
  void SetPanelSwitch(std::function<void(bool shown)> fn) { m_panels = std::move(fn); }
  // Draws the idle screen (the program passes its timetable).
  void SetIdleDrawer(std::function<void()> fn) { m_idle = std::move(fn); }

  // The box's or the serial reader's text: at most 19 GBK bytes are taken.
  void OnCardText(const std::string& utf8);
  // One poll of the T10 reader (timer 4).
  void PollCard();
  void Swipe(CARDUSER rec);
  // Timer 1: the clock and the countdown.
  void Tick();
  // Ends the countdown now, as its last tick would (the screenshot run).
  void EndCountdown() {
    if (m_countdown > 0) {
      m_countdown = 1;
      Tick();
    }
  }
  // Repaint: the displayed result again, without its sound.
  void Repaint();

  int State() const { return m_state; }
  int Countdown() const { return m_countdown; }
  const CARDUSER& Displayed() const { return m_displayed; }
  const std::string& LastCardRead() const { return m_lastCardRead; }
  bool PendingWrite() const { return m_pendingWrite; }

 private:
  bool WriteCard(CARDUSER& rec);
  void ShowResult();
  void Message(int state, int countdown);
  void Report(const CARDUSER& rec);

  const WrenSettings& m_settings;
  SwipeServer& m_server;
  TermScreen& m_screen;
  TermSoundSink& m_sound;
  CICCard* m_card;
  std::function<std::time_t()> m_now;
  std::function<void(bool)> m_panels;
  std::function<void()> m_idle;

  int m_state = TERMSTATE_IDLE;
  int m_countdown = 0;
  std::string m_lastCard;  // GBK
  std::time_t m_lastSwipe = 0;
  bool m_haveLast = false;
  CARDUSER m_lastReply{};
  CARDUSER m_kept{};
  CARDUSER m_displayed{};
  std::vector<ROOMSUMMARY> m_summaries;
  bool m_pendingWrite = false;
  std::string m_lastCardRead;
  // The cards (GBK) of swipes whose reply was lost, when they may have been
  // stored, until the card's next swipe; other cards may come in between.
  struct Doubt {
    std::time_t at = 0;
    bool visitWasOpen = false;  // the terminal's last reply for the card opened a visit
  };
  static constexpr std::size_t kMaxDoubts = 64;
  // How long after a lost swipe the card's next swipe may still undo it.
  static constexpr std::time_t kDoubtSeconds = 600;
  // A swipe without a reply: noted when the server may have taken it, and the
  // failure shown.
  void SwipeLost(const std::string& card, std::time_t now);
  std::map<std::string, Doubt> m_doubts;
  static bool UndidTheLostSwipe(const Doubt& doubt, const CARDUSER& reply, std::time_t now);
};

// Result codes of a swipe that open and that end a visit.
bool SwipeOpensVisit(int result);
bool SwipeEndsVisit(int result);
