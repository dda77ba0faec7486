#pragma once
// CMachineBoardCtrl: the machine board of UIMODE 3, one icon per machine of the
// served rooms over Prm2.jpg with the totals, drawn on the terminal's screen.
// With DRAG 1 an icon is moved to where it is dropped (the window hands its
// mouse over); near the side edges the board scrolls. The positions are kept
// in DevInfo.tmp.

#include "terminal/core/BoardModel.h"
#include "terminal/core/CardOp.h"
#include "terminal/core/TermScreen.h"
#include "terminal/core/TermSettings.h"

#include <QPoint>
#include <QTimer>

#include <functional>
#include <vector>

class CMachineBoardCtrl {
 public:
  // The settings are the window's own, read as they stand (UIMODE may change).
  CMachineBoardCtrl(TermScreen& screen, CCardOp& op, const WrenSettings& settings);

  // Fills the board from the machines the request object fetched and the kept
  // positions, and writes DevInfo.tmp.
  void Load();
  void Draw();
  const std::vector<BoardItem>& Items() const { return m_items; }
  // How far the board is scrolled down, in pixels of its list coordinates.
  int Scroll() const { return m_scroll; }
  // What redraws the board when the drag scrolls it.
  void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }

  // The drag: a press on an icon starts it; Move and Release answer whether a
  // drag is on (the board is to be redrawn). Release keeps the positions.
  void Press(QPoint p);
  bool Move(QPoint p);
  bool Release(QPoint p);

 private:
  int ItemAt(QPoint p) const;
  BoardRect Area() const;
  int Icon() const { return 3 * m_settings.iconMod; }
  void ScrollTick();

  TermScreen& m_screen;
  CCardOp& m_op;
  const WrenSettings& m_settings;
  std::vector<BoardItem> m_items;
  int m_dragging = -1;
  QPoint m_pointer;
  BoardAutoScroll m_autoScroll;
  QTimer m_scrollTimer;
  int m_scroll = 0;
  std::function<void()> m_redraw;
};
