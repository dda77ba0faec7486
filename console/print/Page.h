#pragma once
// CPage: one printed page with its current print state. Coordinates are
// device pixels (map mode 1, MM_TEXT) or thousandths of the page's width and
// height (map mode 8, MM_ANISOTROPIC); the ...Inches forms take inches and
// convert them first. Texts are printed literally: there is no format string,
// so a "%" in a name prints as it stands.
//
// The region forms take offsets from a region's first text row and column and
// clamp right and bottom to the region. Every operation that draws at given
// coordinates keeps the current font, flags and limits; PrintText and the
// Print family leave a size or flags given to them current.

#include "console/print/PrintState.h"
#include "console/print/Printer.h"

#include <memory>
#include <string>
#include <vector>

struct PRINTTABLEDEF;
struct PrintImage;
class CPrintRegion;

inline constexpr int kMapText = 1;
inline constexpr int kMapAnisotropic = 8;
inline constexpr int kAxisHorizontal = 8;
inline constexpr int kAxisVertical = 10;

class CPage {
 public:
  CPage(int left, int top, int width, int height, CPrintDevice* device, int mapMode);
  virtual ~CPage();

  // The next row; nothing when outside the limits. column -1 continues after
  // the last text; flags kKeepFlags and size <= 0 keep the current ones.
  virtual int PrintText(const std::string& text, int column, UINT flags, int size);
  virtual int Print(int row, int column, UINT flags, int size, const std::string& text);
  // With the current flags and size.
  int Print(int row, int column, const std::string& text);
  // *column receives the column after the text.
  int Print(int row, int* column, UINT flags, int size, const std::string& text);
  double PrintInches(double row, double column, UINT flags, int size, const std::string& text);
  double PrintInches(double row, double column, const std::string& text);
  double PrintInches(double row, double* column, UINT flags, int size, const std::string& text);
  // The next row relative to the region.
  int PrintInRegion(CPrintRegion* region, int row, int column, UINT flags, int size, const std::string& text);
  double PrintInRegionInches(CPrintRegion* region, double row, double column, UINT flags, int size,
                             const std::string& text);
  virtual void PrintInBox(int top, int left, int bottom, int right, UINT flags, int size, const std::string& text);
  void PrintInBox(CPrintRegion* region, int top, int left, int bottom, int right, UINT flags, int size,
                  const std::string& text);
  void PrintInBoxInches(double top, double left, double bottom, double right, UINT flags, int size,
                        const std::string& text);
  void PrintInBoxInches(CPrintRegion* region, double top, double left, double bottom, double right, UINT flags,
                        int size, const std::string& text);
  // A square box of size/72 inch with its text, before it or after it (two box
  // widths on). Marked: filled with the fill flags, or crossed without them.
  void PrintCheckBox(const std::string& text, BOOL marked, int row, int column, int size, BOOL textFirst, int penWidth,
                     UINT fillFlags, UINT textFlags);
  void PrintCheckBox(CPrintRegion* region, const std::string& text, BOOL marked, int row, int column, int size,
                     BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags);
  void PrintCheckBoxInches(const std::string& text, BOOL marked, double row, double column, int size, BOOL textFirst,
                           int penWidth, UINT fillFlags, UINT textFlags);
  void PrintCheckBoxInches(CPrintRegion* region, const std::string& text, BOOL marked, double row, double column,
                           int size, BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags);
  // A region of this page (kept and deleted by the page); null outside the page.
  CPrintRegion* CreateRegion(int top, int left, int bottom, int right);
  CPrintRegion* CreateRegionInches(double top, double left, double bottom, double right);
  virtual void PrintTableCell(PRINTTABLEDEF* def, int row, int column, int size, UINT flags, const std::string& text);
  virtual void PrintTable(PRINTTABLEDEF* def);
  virtual void DrawLine(int top, int left, int bottom, int right, int penWidth, UINT lineFlags);
  virtual void DrawBox(int top, int left, int bottom, int right, int penWidth, UINT fillFlags, UINT lineFlags);
  void DrawLine(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth, UINT lineFlags);
  void DrawLineInches(double top, double left, double bottom, double right, int penWidth, UINT lineFlags);
  void DrawLineInches(CPrintRegion* region, double top, double left, double bottom, double right, int penWidth,
                      UINT lineFlags);
  void DrawBox(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth, UINT fillFlags,
               UINT lineFlags);
  void DrawBoxInches(double top, double left, double bottom, double right, int penWidth, UINT fillFlags,
                     UINT lineFlags);
  void DrawBoxInches(CPrintRegion* region, double top, double left, double bottom, double right, int penWidth,
                     UINT fillFlags, UINT lineFlags);
  // A BMP file drawn whole, stretched into the rectangle. FALSE (with the
  // reason in *error) when the file cannot be read as a picture or the
  // rectangle is empty: then nothing is drawn.
  virtual BOOL PrintBitmap(int top, int left, int bottom, int right, const std::string& path, std::string* error);
  BOOL PrintBitmapInches(double top, double left, double bottom, double right, const std::string& path,
                         std::string* error);
  // The same with a picture already read.
  BOOL PrintPicture(int top, int left, int bottom, int right, const PrintImage& image, std::string* error);

  double SetLineSpacing(double factor);
  std::string SetFontFace(const char* face);
  int SetFontSize(int points);
  PrintColour SetTextColor(PrintColour colour);
  // > 0 sets, -1 restores the page size, 0 only reads; the previous limit.
  int SetRightLimit(int limit);
  int SetBottomLimit(int limit);
  // The same in inches; the previous limit in inches.
  double SetRightLimitInches(double limit);
  double SetBottomLimitInches(double limit);
  int GetNextColumn(bool addWidestChar) const;

  void SaveState();
  void RestoreState();

  int ToDevice(double inches, int axis) const;
  double ToInches(int value, int axis) const;
  // Logical <-> device pixels of the map mode.
  PrintRect LogicalToDevice(const PrintRect& r) const;
  PrintRect DeviceToLogical(const PrintRect& r) const;

  PRINTSTATE& State() { return m_state; }
  // The rectangle the last text drawn occupies (also after a drawing that
  // restored the state).
  const PrintRect& LastDrawnRect() const { return m_lastDrawn; }
  CPrintDevice* Device() const { return m_state.device; }
  int LogPixelsY() const { return m_logPixelsY; }
  int MapMode() const { return m_mapMode; }

 private:
  CPrinter m_printer;
  PRINTSTATE m_state;
  std::vector<PRINTSTATE> m_saved;  // at most 10 nested saves
  int m_mapMode;
  int m_originX;
  int m_originY;
  int m_extentX;
  int m_extentY;
  int m_logPixelsX;
  int m_logPixelsY;
  int m_nextX = 0;
  PrintTextMetrics m_metrics;
  double m_spacing = 1.0;
  double m_widthInches;
  double m_heightInches;
  PrintRect m_lastDrawn;
  std::vector<std::unique_ptr<CPrintRegion>> m_regions;

  // The region's offsets applied, right and bottom clamped to it.
  PrintRect InRegion(const CPrintRegion* region, int top, int left, int bottom, int right) const;
  int DrawText(PRINTSTATE* state);
  void CheckBoxAt(const CPrintRegion* clampTo, const std::string& text, BOOL marked, int row, int column, int size,
                  BOOL textFirst, int penWidth, UINT fillFlags, UINT textFlags);
  int SpacedRow(int row, int size) const;
};
