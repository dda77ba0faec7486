/*
 * Works out what the terminal shows besides a swipe's result, without drawing it: a photo's path,
 * the timetable's geometry and the position of the scrolling text. A card number becomes a checked
 * file name, then a local file, a download or the default picture. MakeTimetable fixes columns and
 * rows first; HourLabels and ReservationBar measure from them and need the same time of day, or
 * bars and hours disagree. ScrollModel alone keeps state between calls.
 */
#include "terminal/core/TermPanels.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>
#include <sstream>

std::string PhotoFileName(const std::string& picName, const std::string& cardNo) {
  std::string card = cardNo;
  // The search restarts at the front after each removal, so a pair formed by a removal goes too:
  // "NNLL" becomes "NL" and then nothing, which yields the default picture.
  for (std::size_t at; (at = card.find("NL")) != std::string::npos;)
    card.erase(at, 2);
  const bool plain = !card.empty() && std::all_of(card.begin(), card.end(), [](unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  const bool prefixOk = std::none_of(picName.begin(), picName.end(), [](char c) { return c == '/' || c == '\\'; }) &&
                        picName.find("..") == std::string::npos;
  if (!plain || !prefixOk)
    return kDefaultPhoto;
  return picName + card + ".jpg";
}

std::string PhotoFolder(const std::string& folder) {
  std::string f = folder;
  std::replace(f.begin(), f.end(), '\\', '/');
  if (f.empty())
    f = "./";
  if (f.back() != '/')
    f += '/';
  return f;
}

std::string ResolvePhotoPath(const std::string& picturePath, const std::string& picName, bool downloadMode,
                             const std::string& filePicPath, const std::string& programFolder,
                             const std::string& cardNo, const PhotoSources& sources) {
  const std::string name = PhotoFileName(picName, cardNo);
  std::string folder = PhotoFolder(picturePath);
  // PhotoFolder never returns an empty string, so front() is valid here.
  if (folder.front() != '/')
    folder = PhotoFolder(programFolder) + folder;
  const std::string local = folder + name;
  if (sources.exists(local))
    return local;
  // The default picture is never requested, an unset download callback is skipped, and a reported
  // success counts only once the local file exists.
  if (downloadMode && name != kDefaultPhoto && sources.download && sources.download(filePicPath + name, local) &&
      sources.exists(local))
    return local;
  return sources.exists(kDefaultPhoto) ? std::string(kDefaultPhoto) : std::string();
}

CShowReserve MakeTimetable(const TermRect& area, double sx, const std::string& roomNamesGbk) {
  CShowReserve g;
  g.area = area;
  g.nameColumn = area.Width() / 5;
  // Integer division can leave up to 11 pixels over: an area 935 wide gets a name column of 187
  // and hours of 62, ending 4 pixels before the right edge.
  g.hourWidth = (area.Width() - g.nameColumn) / 12;
  std::vector<std::string> names;
  std::istringstream in(roomNamesGbk);
  for (std::string name; in >> name;)
    names.push_back(name);
  if (names.empty())
    return g;
  const int header = static_cast<int>(48 * sx);
  const int height = (area.Height() - header) / static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    g.rows.push_back({names[i], area.top + header + static_cast<int>(i) * height, height});
  return g;
}

std::vector<HourLabel> HourLabels(const CShowReserve& g, int hour, int minute) {
  std::vector<HourLabel> labels;
  const int edge = g.NameEdge();
  // The current hour keeps only its remaining minutes. With hours of 62 pixels, 10:15 leaves 46
  // and the labels run from 10 to 21; 10:45 leaves 15, less than half, so they run from 11 to 22.
  const int first = (60 - minute) * g.hourWidth / 60;
  const bool firstShown = first >= g.hourWidth / 2;
  if (firstShown)
    labels.push_back({edge, edge + first, hour % 24});
  for (int k = 1; k <= 11; ++k) {
    const int left = edge + first + (k - 1) * g.hourWidth;
    labels.push_back({left, left + g.hourWidth, (hour + k) % 24});
  }
  if (!firstShown) {
    const int left = edge + first + 11 * g.hourWidth;
    labels.push_back({left, g.area.right, (hour + 12) % 24});
  }
  return labels;
}

bool ReservationBar(const CShowReserve& g, const RESERVEROW& row, int nowMinute, TimetableBar* bar) {
  if (row.machines <= 0 || row.endMinute <= nowMinute)
    return false;
  const std::string room(row.roomName, strnlen(row.roomName, sizeof row.roomName));
  const auto it = std::find_if(g.rows.begin(), g.rows.end(),
                               [&](const TimetableRow& r) { return GbkCompareNoCase(r.name, room) == 0; });
  if (it == g.rows.end())
    return false;
  // The numbers come from the server: computed in 64 bits and clamped to the
  // row and the hours shown, so that no value can overflow or leave the row.
  const long long edge = g.NameEdge();
  const long long rowTop = it->top;
  const long long rowBottom = it->top + it->height - 1;
  const long long height = it->height;
  const long long machines = row.machines;
  // Positions count downwards from the row's top: in a row of 51 pixels starting at 328, 10
  // reserved machines of 40 with last position 20 give bottom 353 and top 342.
  const long long bottom = std::clamp(rowTop + height * row.lastPosition / machines, rowTop, rowBottom);
  const long long top = std::clamp(bottom - height * row.reserved / machines + 1, rowTop, bottom);
  const long long last = static_cast<long long>(g.area.right) - 1;
  const long long begin = std::max(0LL, static_cast<long long>(row.beginMinute) - nowMinute);
  const long long left = edge + begin * g.hourWidth / 60;
  const long long right = std::min(edge + (static_cast<long long>(row.endMinute) - nowMinute) * g.hourWidth / 60, last);
  if (left > right)
    return false;  // it begins after the last hour shown
  TermRect r;
  r.top = static_cast<int>(top);
  r.bottom = static_cast<int>(bottom);
  r.left = static_cast<int>(left);
  r.right = static_cast<int>(right);
  if (bar)
    *bar = {r, std::string(row.text, strnlen(row.text, sizeof row.text))};
  return true;
}

void ScrollModel::SetText(const std::string& utf8) {
  // An unchanged text keeps its place, so setting it repeatedly does not restart the scrolling.
  if (utf8 == m_text)
    return;
  m_text = utf8;
  m_width = static_cast<int>(GbkLength(utf8)) * 11;
  m_first = m_right;
}

// Taking over the second copy's position moves nothing on screen: with a text 110 wide and the
// band at 0, the first copy reaches -111 and becomes 511, just where the second was.
void ScrollModel::Step() {
  if (m_text.empty())
    return;
  --m_first;
  // The first copy has left the band: the second becomes the first.
  if (m_first + m_width < m_left)
    m_first = Second();
}
