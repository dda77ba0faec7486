// Outside bytes into every reader of the terminal: the swipe and reservation
// replies, DevInfo.tmp, card texts into the photo name and the assignment text,
// and addresses into the web panel's policy.
#include "platform/win/CodePage.h"
#include "terminal/core/BoardModel.h"
#include "terminal/core/CardOp.h"
#include "terminal/core/NavPolicy.h"
#include "terminal/core/TermPanels.h"
#include "terminal/core/TermScreen.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CARDUSER rec{};
  std::vector<ROOMSUMMARY> summaries;
  if (ParseSwipeReply(data, size, rec, &summaries) && summaries.size() > kMaxSwipeSummaries)
    std::abort();
  std::vector<RESERVEROW> rows;
  ParseReservations(data, size, rows);
  if (rows.size() > kMaxReservations)
    std::abort();
  std::string image = text;
  image.resize(kDevInfoBytes);
  if (DecodeDevInfo(image).size() > kDevInfoRecords)
    std::abort();
  const std::string name = PhotoFileName("P", text);
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    std::abort();
  const std::string utf8 = GbkToUtf8(text);
  (void)AssignmentRoomPart(utf8);
  (void)GbkHead(utf8, 18);
  (void)NavigationAllowed("http://127.0.0.1/", text);
  return 0;
}
