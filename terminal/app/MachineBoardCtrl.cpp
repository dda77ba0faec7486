#include "terminal/app/MachineBoardCtrl.h"

#include "COMMON/trace/Trace.h"
#include "platform/afx/AfxGui.h"

#include <algorithm>
#include <cstdio>

CMachineBoardCtrl::CMachineBoardCtrl(TermScreen& screen, CCardOp& op, const WrenSettings& settings)
    : m_screen(screen), m_op(op), m_settings(settings) {
  // Held, like the layer's own timers, while the GUI thread waits for a reply.
  QObject::connect(&m_scrollTimer, &QTimer::timeout, [this] {
    if (!AfxIsWaiting())
      ScrollTick();
  });
}

BoardRect CMachineBoardCtrl::Area() const {
  return {0, 0, m_screen.Layout().width, m_screen.Layout().height};
}

void CMachineBoardCtrl::Load() {
  if (m_op.GetMachines() == 0)
    TRACE("获取机器失败或数目为0");
  std::vector<DEVINFOREC> kept;
  ReadDevInfoFile(kDevInfoFile, kept);
  m_items = FillBoard(m_op.Board(), kept, Area(), Icon() + 20);
  WriteDevInfoFile(kDevInfoFile, m_items);
}

void CMachineBoardCtrl::Draw() {
  const TermLayout& L = m_screen.Layout();
  TermCanvas& canvas = m_screen.Canvas();
  canvas.Picture(TermPicture::Board, {0, 0, L.width, L.height});
  canvas.Frame({0, 0, L.width, L.height}, 2, {125, 150, 249});
  const int icon = Icon();
  // Our own icons: green free, red in use, grey out of service.
  const TermColor colours[] = {{40, 170, 80}, {40, 170, 80}, {210, 60, 50}, {140, 140, 140}};
  const TermColor label = m_settings.textColor == 1 ? kBlack : kWhite;
  const int labelHeight = m_settings.textSize <= 0 ? 0 : 6 + 3 * m_settings.textSize;
  auto drawIcon = [&](const BOARDENTRY& e, int x, int y) {
    const TermRect r{x, y, x + icon, y + icon};
    canvas.Fill(r, colours[std::clamp(e.state, 0, 3)]);
    canvas.Frame(r, 1, kWhite);
    if (labelHeight > 0) {
      char text[32];
      std::snprintf(text, sizeof text, "%d-%d", e.roomNumber, e.machineNumber);
      canvas.Text({r.left - 20, r.bottom + 1, r.right + 20, r.bottom + 2 + labelHeight}, text, labelHeight, label,
                  ALIGN_CENTER, TermFont::Song);
    }
  };
  // Icons lie in list coordinates; the board shows them less its scroll.
  for (const BoardItem& it : m_items)
    drawIcon(it.entry, it.pos.x, it.pos.y - m_scroll);
  if (m_dragging >= 0) {
    // The drag image: where the icon would land now.
    const BoardPos at = DropPosition({m_pointer.x(), m_pointer.y()}, {0, 0, L.width, L.height}, icon, icon);
    drawIcon(m_items[m_dragging].entry, at.x, at.y);
  }
  const BoardTotals t = CountBoard(m_op.Board());
  char all[64], free[64];
  std::snprintf(all, sizeof all, "总机器数:%d台", t.all);
  std::snprintf(free, sizeof free, "空闲机器:%d台", t.free);
  // Scaled with sy: the totals stay on screen at any aspect ratio.
  const TermColor green{31, 155, 69};
  canvas.Text({L.X(800), L.Y(680), L.X(1000), L.Y(700)}, all, L.Font(20), green, ALIGN_LEFT | ALIGN_VCENTER,
              TermFont::Hei);
  canvas.Text({L.X(800), L.Y(700), L.X(1000), L.Y(720)}, free, L.Font(20), green, ALIGN_LEFT | ALIGN_VCENTER,
              TermFont::Hei);
}

int CMachineBoardCtrl::ItemAt(QPoint p) const {
  const int icon = Icon();
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const BoardPos& pos = m_items[i].pos;
    const int y = p.y() + m_scroll;
    if (p.x() >= pos.x && p.x() < pos.x + icon && y >= pos.y && y < pos.y + icon)
      return static_cast<int>(i);
  }
  return -1;
}

void CMachineBoardCtrl::Press(QPoint p) {
  m_dragging = ItemAt(p);
  if (m_dragging < 0)
    return;
  m_pointer = p;
  m_autoScroll.Stop();
  m_autoScroll.Move({m_pointer.x(), m_pointer.y()}, Area(), Icon());
  m_scrollTimer.start(kBoardScrollTickMs);
}

bool CMachineBoardCtrl::Move(QPoint p) {
  if (m_dragging < 0)
    return false;
  m_pointer = p;
  m_autoScroll.Move({m_pointer.x(), m_pointer.y()}, Area(), Icon());
  return true;
}

void CMachineBoardCtrl::ScrollTick() {
  const int step = m_autoScroll.Tick();
  if (step == 0 || m_dragging < 0)
    return;
  const int line = Icon() + 20;
  const int limit = BoardScrollLimit(m_items, Area(), line);
  const int scroll = std::clamp(m_scroll + step * line, 0, limit);
  if (scroll == m_scroll)
    return;
  m_scroll = scroll;
  if (m_redraw)
    m_redraw();
}

bool CMachineBoardCtrl::Release(QPoint p) {
  if (m_dragging < 0)
    return false;
  const int icon = Icon();
  m_scrollTimer.stop();
  m_autoScroll.Stop();
  const BoardPos at = DropPosition({p.x(), p.y()}, Area(), icon, icon);
  m_items[m_dragging].pos = {at.x, at.y + m_scroll};
  m_dragging = -1;
  // A failed write keeps the positions on screen; the file is written whole next time.
  WriteDevInfoFile(kDevInfoFile, m_items);
  return true;
}
