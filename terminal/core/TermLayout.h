#pragma once
// The terminal's screen: every position is a design value of a 1024 x 768 screen,
// scaled to the client rectangle (horizontal values by sx, vertical by sy).

struct TermRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TermRect&) const = default;
};

struct TermLayout {
  int width = 1024, height = 768;
  double sx = 1.0, sy = 1.0;
  TermRect title;      // result title, idle greeting, short messages
  TermRect user;       // photo, user data, assignment
  TermRect message;    // bottom message of a result, BOTTOMINFO when idle
  TermRect timetable;  // reservation timetable or the two notices
  TermRect scroll;     // scrolling room summary
  TermRect clock;
  TermRect cardBox;    // the card-number box (SHOWCARDNO)
  TermRect cardLabel;  // "卡号"
  TermRect photo;

  int X(double v) const { return static_cast<int>(v * sx); }
  int Y(double v) const { return static_cast<int>(v * sy); }
  // A font height of design units.
  int Font(double v) const { return static_cast<int>(v * sy); }
};

// The rectangles of a client area of width x height. rollMsg moves the clock up
// to make room for the scroll band.
TermLayout ComputeTermLayout(int width, int height, bool rollMsg);
