#pragma once
// The print state of a page: where the next drawing goes, the font and the
// flags it uses, and what the last text occupied. Copied whole to save and
// restore it.

#include "console/print/PrintDevice.h"

#include <string>

class CPrintDevice;

// Text flags.
enum PrintTextFlag : UINT {
  kTextBold = 0x1,
  kTextItalic = 0x2,
  kTextUnderline = 0x4,
  kTextStrikeOut = 0x8,
  kTextBoxed = 0x10,
  kTextPlain = 0x20,  // no effect; callers pass it for plain left-aligned text
  kTextRight = 0x40,
  kTextCenter = 0x80,
  kTextExpandTabs = 0x100,
  kTextSingleLine = 0x200,
  kTextNoClip = 0x400,
  kTextVCenter = 0x800,
};
// Fill flags, tested in this order.
enum PrintFillFlag : UINT { kFillGrey = 1, kFillLightGrey = 2, kFillDarkGrey = 4, kFillBlack = 8 };
// Line flags.
enum PrintLineFlag : UINT { kLineDot = 1, kLineDash = 2, kLineDashDot = 0x10, kLineDashDotDot = 0x20 };
// "Keep the current value" for flags and fills.
inline constexpr UINT kKeepFlags = 0xFFFF;

struct PRINTSTATE {
  CPrintDevice* device = nullptr;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int fontSize = 10;
  std::string text;
  UINT textFlags = 0x420;
  UINT fillFlags = 0;
  UINT lineFlags = 0;
  std::string fontFace = "Times New Roman";
  int pageWidth = 0;
  int pageHeight = 0;
  int lastRight = 0;
  int lastHeight = 10;
  PrintRect lastRect;
  PrintTextMetrics* metrics = nullptr;
};

PrintBrush BrushOfFill(UINT fillFlags);
PrintPen PenOfLine(UINT lineFlags, bool forBox);
