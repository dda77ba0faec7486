#pragma once
// CPage: one printed page with its current print state. Coordinates are
// device pixels (map mode 1, MM_TEXT) or thousandths of the page's width and
// height (map mode 8, MM_ANISOTROPIC). Texts are printed literally: there is
// no format string, so a "%" in a name prints as it stands.

#include "console/print/PrintState.h"
#include "console/print/Printer.h"

#include <memory>
#include <string>
#include <vector>

struct PRINTTABLEDEF;
struct PrintImage;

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
  virtual void PrintInBox(int top, int left, int bottom, int right, UINT flags, int size, const std::string& text);
  virtual void PrintTableCell(PRINTTABLEDEF* def, int row, int column, int size, UINT flags, const std::string& text);
  virtual void PrintTable(PRINTTABLEDEF* def);
  virtual void DrawLine(int top, int left, int bottom, int right, int penWidth, UINT lineFlags);
  virtual void DrawBox(int top, int left, int bottom, int right, int penWidth, UINT fillFlags, UINT lineFlags);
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
  int GetNextColumn(bool addWidestChar) const;

  void SaveState();
  void RestoreState();

  int ToDevice(double inches, int axis) const;
  double ToInches(int value, int axis) const;
  // Logical <-> device pixels of the map mode.
  PrintRect LogicalToDevice(const PrintRect& r) const;
  PrintRect DeviceToLogical(const PrintRect& r) const;

  PRINTSTATE& State() { return m_state; }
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
};
