/*
 * Stands in for the terminal's screen, speaker and server by keeping what it is given in public
 * vectors, in call order. Drawing calls become DrawOp entries that a test can search by text. The
 * server answers from fields the test fills beforehand, and counts and stores what it was sent.
 */
#pragma once
// A recording canvas and sound sink, and a scripted swipe server, for the
// terminal's tests.

#include "terminal/core/SwipeFlow.h"
#include "terminal/core/TermCanvas.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

struct DrawOp {
  std::string kind;  // picture, photo, text, line, fill, frame
  TermRect rect;
  std::string text;
  int height = 0;
  TermColor color;
};

class RecordingCanvas : public TermCanvas {
 public:
  // Which picture was asked for is not kept, only its place.
  void Picture(TermPicture, const TermRect& r) override { ops.push_back({"picture", r, "", 0, {}}); }
  bool Photo(const std::string& path, const TermRect& r) override {
    ops.push_back({"photo", r, path, 0, {}});
    return true;
  }
  void Text(const TermRect& r, const std::string& t, int h, TermColor c, unsigned, TermFont) override {
    ops.push_back({"text", r, t, h, c});
  }
  void Line(int x1, int y1, int x2, int y2, int, TermColor c) override {
    // The rect holds the two end points as given, so its corners may be in any order.
    ops.push_back({"line", {x1, y1, x2, y2}, "", 0, c});
  }
  void Fill(const TermRect& r, TermColor c) override { ops.push_back({"fill", r, "", 0, c}); }
  void Frame(const TermRect& r, int, TermColor c) override { ops.push_back({"frame", r, "", 0, c}); }

  // First exact match in drawing order; the pointer goes stale once another call grows ops.
  const DrawOp* FindText(const std::string& t) const {
    for (const DrawOp& op : ops)
      if (op.kind == "text" && op.text == t)
        return &op;
    return nullptr;
  }
  bool HasTextContaining(const std::string& t) const {
    for (const DrawOp& op : ops)
      if (op.kind == "text" && op.text.find(t) != std::string::npos)
        return true;
    return false;
  }
  std::vector<DrawOp> ops;
};

class RecordingSound : public TermSoundSink {
 public:
  void PlayFile(const std::string& f) override { played.push_back(f); }
  // Shares the list with the files, so their order shows; value 2 gives "beep:2".
  void Beep(TermSound type) override { played.push_back("beep:" + std::to_string(static_cast<int>(type))); }
  std::vector<std::string> played;
};

class ScriptedServer : public SwipeServer {
 public:
  int QueryUserByCard(const std::string&) override {
    ++queries;
    return queryStatus;
  }
  BOOL Swipe(CARDUSER& rec, std::vector<ROOMSUMMARY>* summaries) override {
    ++swipes;
    // Copied before a scripted reply overwrites rec.
    sent.push_back(rec);
    // A failed swipe leaves replies untouched for the next one. With failNext 1 and failing {3},
    // swipes 1 and 3 fail and 2 succeeds.
    if (failNext > 0 || failing.count(swipes)) {
      failNext = std::max(0, failNext - 1);
      return FALSE;
    }
    // With no reply queued, rec goes back unchanged and the swipe still succeeds.
    if (!replies.empty()) {
      rec = replies.front();
      replies.pop_front();
    }
    // Not used up: later successful swipes get the same list.
    if (summaries)
      *summaries = nextSummaries;
    return TRUE;
  }
  BOOL SendCardWriteReport(const CARDWRITEREPORT& r) override {
    reports.push_back(r);
    return TRUE;
  }
  int TerminalType() const override { return type; }
  bool StrictCardWrite() const override { return strict; }
  bool SwipeMayHaveReachedServer() const override { return reached; }

  int queryStatus = 1;
  int queries = 0, swipes = 0, failNext = 0, type = 1;
  std::set<int> failing;  // the numbers (from 1) of the swipes that get no reply
  bool strict = false;
  bool reached = false;  // a swipe without reply may have been taken
  std::deque<CARDUSER> replies;
  std::vector<ROOMSUMMARY> nextSummaries;
  std::vector<CARDUSER> sent;
  std::vector<CARDWRITEREPORT> reports;
};
