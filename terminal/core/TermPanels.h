#pragma once
// The screen furniture besides the result, as pure functions: the photo's file
// name, the reservation timetable's geometry and the scroll band's model.

#include "terminal/core/TermLayout.h"
#include "terminal/core/TermRecords.h"

#include <functional>
#include <string>
#include <vector>

// ---- photo ----
// PICNAME + the card number with every "NL" removed + ".jpg". The card number is
// outside input: anything but [0-9A-Za-z] after the removal (or nothing left)
// gives "default.jpg", so no card text leads outside the photo folder.
inline constexpr char kDefaultPhoto[] = "default.jpg";
std::string PhotoFileName(const std::string& picName, const std::string& cardNo);
// The folder with a separator at its end; backslashes become slashes.
std::string PhotoFolder(const std::string& folder);

// Where a card's photo comes from: PICTUREPATH (relative to the program folder)
// + the file name; when missing and 照片模式 is on, FILEPICPATH + the name from the
// file server into that local path; else "default.jpg" of the current folder;
// else nothing (empty).
struct PhotoSources {
  std::function<bool(const std::string& path)> exists;
  std::function<bool(const std::string& remotePath, const std::string& localPath)> download;
};
std::string ResolvePhotoPath(const std::string& picturePath, const std::string& picName, bool downloadMode,
                             const std::string& filePicPath, const std::string& programFolder,
                             const std::string& cardNo, const PhotoSources& sources);

// ---- timetable ----
struct TimetableRow {
  std::string name;  // GBK, as in the registration
  int top = 0, height = 0;
};
// The reservation timetable of the served rooms: its area, its rows and
// columns; TermScreen::Timetable draws it with the bars of the reservations.
struct CShowReserve {
  TermRect area;
  int nameColumn = 0;  // width of the name column
  int hourWidth = 0;
  std::vector<TimetableRow> rows;
  int NameEdge() const { return area.left + nameColumn; }
};
// Rows from the registration's blank-separated room names; the first row begins
// 48 units (scaled with sx) below the area's top.
CShowReserve MakeTimetable(const TermRect& area, double sx, const std::string& roomNamesGbk);

struct HourLabel {
  int left = 0, right = 0;
  int hour = 0;  // 0..23
};
// The labels of the hour columns at h:m; the first is left out when its column is
// narrower than half an hour, and then the hour 12 hours on closes the row.
std::vector<HourLabel> HourLabels(const CShowReserve& g, int hour, int minute);

struct TimetableBar {
  TermRect rect;
  std::string text;  // GBK
};
// The bar of one reservation at `nowMinute`; false for a row that draws nothing
// (no machines, a room that is not served, or a reservation that has ended).
bool ReservationBar(const CShowReserve& g, const RESERVEROW& row, int nowMinute, TimetableBar* bar);

// ---- scroll band ----
// Two copies of the text move one pixel left per step; the second follows 512
// pixels behind the first's end and is drawn while it starts inside the band.
class ScrollModel {
 public:
  void SetBand(int left, int right) {
    m_left = left;
    m_right = right;
  }
  // Width taken as 11 pixels per GBK byte. A new text starts again at the right.
  void SetText(const std::string& utf8);
  const std::string& Text() const { return m_text; }
  int TextWidth() const { return m_width; }
  void Step();
  int First() const { return m_first; }
  int Second() const { return m_first + m_width + kGap; }
  bool SecondVisible() const { return !m_text.empty() && Second() < m_right; }
  static constexpr int kGap = 512;

 private:
  std::string m_text;
  int m_width = 0;
  int m_left = 0, m_right = 1024;
  int m_first = 1024;
};
