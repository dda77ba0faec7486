#pragma once
// Draws the terminal's screens on a canvas: the idle screen, a result, the short
// messages, the clock and the scroll band. No state of its own beyond what it is
// given; the swipe flow decides what is shown.

#include "terminal/core/TermCanvas.h"
#include "terminal/core/TermLayout.h"
#include "terminal/core/TermPanels.h"
#include "terminal/core/TermRecords.h"
#include "terminal/core/TermSettings.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// GBK byte rules on UTF-8 text: the first `bytes` GBK bytes, never cutting a
// double-byte character, and the rest.
std::string GbkHead(const std::string& utf8, std::size_t bytes);
std::string GbkTail(const std::string& utf8, std::size_t bytes);
// The room part of an assignment message: from byte 16 up to and including
// "机房" (the second one when the text holds two). Empty when there is none.
std::string AssignmentRoomPart(const std::string& utf8);

class TermScreen {
 public:
  TermScreen(TermCanvas& canvas, const WrenSettings& settings, TermLayout layout);

  const TermLayout& Layout() const { return m_layout; }
  void SetLayout(const TermLayout& layout) { m_layout = layout; }
  TermCanvas& Canvas() { return m_canvas; }
  // Where a card's photo comes from: the local path that exists, after any
  // download, or empty for none.
  void SetPhotoResolver(std::function<std::string(const std::string& cardNoGbk)> resolver) {
    m_photo = std::move(resolver);
  }

  void Background();
  void CardLabel();
  // The idle screen: the notices (NORESERVE 1) or the timetable.
  void Idle(const CShowReserve& timetable, const std::vector<RESERVEROW>& reservations, std::time_t now);
  void Timetable(const CShowReserve& timetable, const std::vector<RESERVEROW>& reservations, std::time_t now);
  // A result: the user panel, the title and the message band.
  void Result(const CARDUSER& rec, const std::vector<ROOMSUMMARY>& summaries, int terminalType);
  // Text in the title band / the user panel, as the short messages use them.
  void TitleText(const std::string& text, int units, TermColor color);
  void PanelText(const std::string& text, int units, TermColor color);
  // The repeat: the last reply's photo and user data with "重复刷卡".
  void Repeat(const CARDUSER& last);
  void Clock(std::time_t now);
  void ScrollBand(const ScrollModel& model);

 private:
  void Erase(const TermRect& r);
  void UserData(const CARDUSER& rec);
  void RightHalf(const CARDUSER& rec, const std::vector<ROOMSUMMARY>& summaries, int terminalType);
  void Assignment(const CARDUSER& rec, const TermRect& r);
  void FreeSeats(const std::vector<ROOMSUMMARY>& summaries, const TermRect& r);
  void Notices();

  TermCanvas& m_canvas;
  const WrenSettings& m_settings;
  TermLayout m_layout;
  std::function<std::string(const std::string&)> m_photo;
};
