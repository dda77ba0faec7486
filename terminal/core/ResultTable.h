#pragma once
// The swipe's result codes: the sound, title and bottom message of each.

#include "terminal/core/TermCanvas.h"

#include <string>

enum class TitleKind { Entered, Reserved, CardOut, SystemNote, CardNumber };
enum class BandKind { SuccessBottom, BottomInfo, Farewell };
enum class RightKind { Assignment, ReservedMachine, TimeUsed, Message, Consumption };

struct ResultStyle {
  const char* soundFile;  // in the Sound folder; null: the beep and its type only
  TermSound soundType;
  TitleKind title;
  TermColor titleColor;
  BandKind band;
  RightKind right;
  bool writesCard;  // the used money goes to the card first
};

// Codes 0, 1, 2, 4, 6, 8, 9 and 100 have styles of their own; every other code
// is a system note.
const ResultStyle& ResultStyleOf(int code);

// The farewell of codes 2 and 8: at a seat terminal (type 2) it speaks of use.
std::string FarewellText(int terminalType);
