/*
 * Maps a swipe's result code to a fixed style by a linear search, with one shared note style when
 * no row matches.
 */
#include "terminal/core/ResultTable.h"

#include <array>
#include <utility>

namespace {

constexpr ResultStyle kNote{
    nullptr, TermSound::Information, TitleKind::SystemNote, kRed, BandKind::BottomInfo, RightKind::Message, false};

// The array size must grow with the rows, or an added row does not compile. Codes 2, 8 and 9 have
// writesCard set, which makes the swipe flow write the card, if it has a reader, before it shows
// the result.
constexpr std::array<std::pair<int, ResultStyle>, 8> kStyles{{
    {0,
     {"welcome.wav", TermSound::Default, TitleKind::Entered, kWhite, BandKind::SuccessBottom, RightKind::Assignment,
      false}},
    {1,
     {"welcome.wav", TermSound::Default, TitleKind::Reserved, kWhite, BandKind::BottomInfo, RightKind::ReservedMachine,
      false}},
    {2,
     {"thanks.wav", TermSound::Exclamation, TitleKind::CardOut, kWhite, BandKind::Farewell, RightKind::TimeUsed, true}},
    {4,
     {"recharge.wav", TermSound::Question, TitleKind::SystemNote, kRed, BandKind::BottomInfo, RightKind::Message,
      false}},
    {6,
     {"nouser.wav", TermSound::Error, TitleKind::CardNumber, kWhite, BandKind::BottomInfo, RightKind::Message, false}},
    {8, {nullptr, TermSound::Information, TitleKind::CardOut, kWhite, BandKind::Farewell, RightKind::Message, true}},
    {9,
     {nullptr, TermSound::Information, TitleKind::SystemNote, kRed, BandKind::BottomInfo, RightKind::Consumption,
      true}},
    {100,
     {"CardBackFail.wav", TermSound::Error, TitleKind::SystemNote, kRed, BandKind::BottomInfo, RightKind::Message,
      false}},
}};

}  // namespace

// The reference points into static tables, so it stays valid after the call; code 3, for example,
// has no row and gives kNote.
const ResultStyle& ResultStyleOf(int code) {
  for (const auto& [c, style] : kStyles)
    if (c == code)
      return style;
  return kNote;
}

std::string FarewellText(int terminalType) {
  return terminalType == 2 ? "使   用   结   束，  欢   迎   再   次   光   临"
                           : "上   机   结   束，  欢   迎   再   次   光   临";
}
