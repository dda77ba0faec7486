#pragma once
// A print device that draws nothing and keeps every call, page by page, for
// tests. Its font metrics are fixed: an ASCII character is half the font
// height wide, any other character the full height; a line is the height.

#include "console/print/BmpImage.h"
#include "console/print/PrintDevice.h"

#include <string>
#include <vector>

class CRecordingPrintDevice : public CPrintDevice {
 public:
  struct Op {
    enum Kind { Text, Line, Polygon, Image } kind = Text;
    std::string text;
    PrintRect rect;  // text: the rectangle given; line / polygon: the bounds
    UINT format = 0;
    PrintFont font;
    PrintColour colour = 0;
    PrintBrush brush = PrintBrush::Hollow;
    PrintPen pen = PrintPen::Solid;
    int penWidth = 0;
    PrintImage image;  // image: the picture drawn into rect
  };
  struct Page {
    std::vector<Op> ops;
    // The texts in drawing order.
    std::vector<std::string> Texts() const;
    const Op* FindText(const std::string& text) const;
  };

  CRecordingPrintDevice(int pageWidth, int pageHeight, int dpi);
  ~CRecordingPrintDevice() override;

  int LogPixelsX() const override { return m_dpi; }
  int LogPixelsY() const override { return m_dpi; }
  int PageWidth() const override { return m_width; }
  int PageHeight() const override { return m_height; }
  BOOL StartDoc(const std::string& docName) override;
  BOOL StartPage() override;
  BOOL EndPage() override;
  BOOL EndDoc() override;
  void AbortDoc() override;
  void SelectFont(const PrintFont& font) override { m_font = font; }
  PrintTextMetrics GetTextMetrics() override;
  PrintColour SetTextColor(PrintColour colour) override;
  int DrawText(const std::string& text, PrintRect* rc, UINT format) override;
  void Polyline(const PrintPoint* points, int count, int penWidth, PrintPen pen) override;
  void Polygon(const PrintPoint* points, int count, int penWidth, PrintPen pen, PrintBrush brush) override;
  void StretchImage(const PrintRect& dest, const PrintImage& image) override;

  // The width of a text in the selected font.
  int TextWidth(const std::string& text) const;

  // Failure seams: the page (1-based) whose start fails; the end of the document fails.
  int failStartPage = 0;
  bool failStartDoc = false;
  bool failEndDoc = false;

  std::string docName;
  std::vector<Page> pages;
  // Where the pages go when the printer that owns the device is done with it.
  std::vector<Page>* keepPagesIn = nullptr;
  bool started = false;
  bool ended = false;
  bool aborted = false;

 private:
  Page* Current();
  int m_width;
  int m_height;
  int m_dpi;
  PrintFont m_font;
  PrintColour m_colour = 0;
  bool m_inPage = false;
  Page m_outside;
};
