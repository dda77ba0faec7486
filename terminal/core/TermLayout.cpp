#include "terminal/core/TermLayout.h"

#include <algorithm>

TermLayout ComputeTermLayout(int width, int height, bool rollMsg) {
  TermLayout l;
  l.width = std::max(1, width);
  l.height = std::max(1, height);
  l.sx = l.width / 1024.0;
  l.sy = l.height / 768.0;
  const int R = l.width, B = l.height;
  l.title = {0, l.Y(190), R, l.Y(280)};
  l.user = {l.X(80), l.Y(295), R - l.X(70), l.Y(540)};
  l.message = {l.X(10), l.Y(550), R, l.Y(610)};
  // The top edge is scaled horizontally, as the installed screens expect: on a
  // wide screen the timetable starts lower but stays above its bottom edge.
  l.timetable = {l.X(45), std::min(l.X(280), l.Y(585) - l.Y(100)), l.X(980), l.Y(585)};
  l.scroll = {0, B - l.Y(25), R, B};
  const int clockRight = R - l.X(5);
  const int clockTop = l.scroll.top - (rollMsg ? l.Y(60) : l.Y(20));
  l.clock = {clockRight - l.X(150), clockTop, clockRight, clockTop + l.Y(50)};
  const int boxX = l.width / 2 + l.X(80);
  l.cardBox = {boxX, l.Y(615), boxX + l.X(350), l.Y(615) + l.Y(35)};
  l.cardLabel = {l.X(512), l.Y(615), boxX, l.Y(615) + l.Y(35)};
  // The photo keeps its 105 x 150 shape at the smaller scale, so that it stays
  // inside the user panel on screens wider than 4:3.
  const double s = std::min(l.sx, l.sy);
  const int px = l.user.left + l.X(310), py = l.user.top + static_cast<int>(20 * s);
  l.photo = {px, py, px + static_cast<int>(105 * s), py + static_cast<int>(150 * s)};
  return l;
}
