#pragma once
// The surface the print layout classes draw on: one printer page at a time,
// in device pixels. Two kinds stand behind it: a painter on a printer or a
// PDF file, and a recording device that keeps every drawing call for tests.
// Texts are UTF-8.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct PrintImage;

// 0x00BBGGRR.
using PrintColour = std::uint32_t;

struct PrintRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PrintRect&) const = default;
};

struct PrintPoint {
  int x = 0;
  int y = 0;
};

// Text layout bits of DrawText (the values of the Win32 DT_ flags).
enum PrintTextFormat : UINT {
  kPrintLeft = 0x0,
  kPrintCenter = 0x1,
  kPrintRight = 0x2,
  kPrintVCenter = 0x4,
  kPrintWordBreak = 0x10,
  kPrintSingleLine = 0x20,
  kPrintExpandTabs = 0x40,
  kPrintNoClip = 0x100,
  kPrintCalcRect = 0x400,
  kPrintNoPrefix = 0x800,
};

enum class PrintBrush { Hollow, Grey, LightGrey, DarkGrey, Black };
enum class PrintPen { Solid, Dash, Dot, DashDot, DashDotDot };

struct PrintFont {
  std::string face;
  int heightPx = 0;  // character height in device pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

// What a page needs to know of the selected font.
struct PrintTextMetrics {
  int height = 0;
  int maxCharWidth = 0;
  int aveCharWidth = 0;
};

class CPrintDevice {
 public:
  virtual ~CPrintDevice() = default;

  virtual int LogPixelsX() const = 0;
  virtual int LogPixelsY() const = 0;
  // The printable page in device pixels.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

  virtual BOOL StartDoc(const std::string& docName) = 0;
  virtual BOOL StartPage() = 0;
  virtual BOOL EndPage() = 0;
  virtual BOOL EndDoc() = 0;
  virtual void AbortDoc() = 0;

  virtual void SelectFont(const PrintFont& font) = 0;
  virtual PrintTextMetrics GetTextMetrics() = 0;
  // 0x00BBGGRR; returns the previous colour.
  virtual PrintColour SetTextColor(PrintColour colour) = 0;
  // Draws the text in the rectangle with the selected font; with
  // kPrintCalcRect it only measures and widens or heightens rc to the text.
  // Returns the height of the text.
  virtual int DrawText(const std::string& text, PrintRect* rc, UINT format) = 0;
  virtual void Polyline(const PrintPoint* points, int count, int penWidth, PrintPen pen) = 0;
  virtual void Polygon(const PrintPoint* points, int count, int penWidth, PrintPen pen, PrintBrush brush) = 0;
  // Draws the whole picture stretched into the rectangle (copying its pixels).
  virtual void StretchImage(const PrintRect& dest, const PrintImage& image) = 0;
};

// Where a print job's pages go. The factory answers null when the machine has
// no printer; the GUI installs one at start-up, tests install their own.
using PrintDeviceFactory = std::function<std::unique_ptr<CPrintDevice>(bool landscape)>;
void SetPrintDeviceFactory(PrintDeviceFactory factory);
std::unique_ptr<CPrintDevice> CreatePrintDevice(bool landscape);

// The messages of a print job (message box with an OK button; UTF-8).
using PrintMessageSink = std::function<void(const std::string& text)>;
void SetPrintMessageSink(PrintMessageSink sink);
void PrintMessage(const std::string& text);
