#include "COMMON/records/MachineSeries.h"

#include <string_view>

namespace {

// Room or machine number: empty 0, 1 to 4 decimal digits their value, else -1.
std::int32_t Number(std::string_view part) {
  if (part.size() > 4)
    return -1;
  std::int32_t v = 0;
  for (char c : part) {
    if (c < '0' || c > '9')
      return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool ParsePiece(std::string_view piece, CMachineSeries::EntryList& list) {
  if (piece.empty() || piece.size() > CMachineSeries::kMaxPartLength)
    return false;
  std::size_t colon = piece.find(':');
  if (colon == std::string_view::npos) {
    list.push_back({Number(piece), 0, CMachineSeries::kWholeRoomLast});
    return true;
  }
  std::string_view room = piece.substr(0, colon);
  if (room.empty())
    return false;
  std::string_view machines = piece.substr(colon + 1);
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::size_t dash = machines.find('-');
  if (dash == std::string_view::npos) {
    from = to = Number(machines);
  } else {
    from = Number(machines.substr(0, dash));
    to = Number(machines.substr(dash + 1));
  }
  if (from < 0 || to < 0 || to < from)
    return false;
  list.push_back({Number(room), from, to});
  return true;
}

}  // namespace

BOOL CMachineSeries::ParseInto(const char* text, EntryList& list) {
  if (!text)
    return FALSE;
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t semi = rest.find(';');
    std::string_view piece = rest.substr(0, semi);
    if (!ParsePiece(piece, list))
      return FALSE;
    if (semi == std::string_view::npos)
      break;
    rest.remove_prefix(semi + 1);  // a trailing ';' leaves nothing
  }
  return TRUE;
}

BOOL CMachineSeries::Parse(const char* text) {
  if (!text)
    return FALSE;
  m_entries.clear();
  return ParseInto(text, m_entries);
}
