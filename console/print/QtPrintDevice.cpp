/*
 * Implements the print device with Qt, for a PDF file or the default printer. PainterDevice holds
 * all the drawing and asks its subclass for the current QPainter; while there is none, drawing
 * calls do nothing. PdfDevice takes the painter from the page its back end opened, while
 * PrinterDevice keeps one painter active across the pages of a job. The installed factory picks
 * between them each time a device is created.
 */
#include "console/print/QtPrintDevice.h"

#include "console/core/FrameHost.h"
#include "console/print/BmpImage.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxPrint.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdlib>

namespace {

QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Single line wins over word break, and a text without the vertical centre bit sits at the top.
int QtFlags(UINT format) {
  int f = 0;
  if (format & kPrintCenter)
    f |= Qt::AlignHCenter;
  else if (format & kPrintRight)
    f |= Qt::AlignRight;
  else
    f |= Qt::AlignLeft;
  f |= (format & kPrintVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
  if (format & kPrintSingleLine)
    f |= Qt::TextSingleLine;
  else if (format & kPrintWordBreak)
    f |= Qt::TextWordWrap;
  if (format & kPrintExpandTabs)
    f |= Qt::TextExpandTabs;
  if (format & kPrintNoClip)
    f |= Qt::TextDontClip;
  return f;
}

// Red is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor ColourOf(PrintColour c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Shared drawing over whichever painter the job has.
class PainterDevice : public CPrintDevice {
 public:
  int LogPixelsX() const override { return m_dpi; }
  int LogPixelsY() const override { return m_dpi; }
  int PageWidth() const override { return m_width; }
  int PageHeight() const override { return m_height; }

  void SelectFont(const PrintFont& f) override {
    m_font = QFont(Q(f.face));
    // Qt accepts only pixel sizes above zero, so a font height rounded down to 0 becomes 1.
    m_font.setPixelSize(std::max(1, f.heightPx));
    m_font.setBold(f.bold);
    m_font.setItalic(f.italic);
    m_font.setUnderline(f.underline);
    m_font.setStrikeOut(f.strikeOut);
    // The font is also kept in m_font, because a font may be selected while no page is open;
    // DrawText applies it again.
    if (QPainter* p = Painter())
      p->setFont(m_font);
  }
  PrintTextMetrics GetTextMetrics() override {
    // The metrics of the font on the page, not of a screen font.
    QPainter* p = Painter();
    const QFontMetrics fm = p ? QFontMetrics(m_font, p->device()) : QFontMetrics(m_font);
    return {fm.height(), fm.maxWidth(), fm.averageCharWidth()};
  }
  PrintColour SetTextColor(PrintColour c) override {
    // After the swap c holds the old colour. The new one affects texts only; lines and borders use
    // a black pen.
    std::swap(c, m_colour);
    return c;
  }
  int DrawText(const std::string& text, PrintRect* rc, UINT format) override {
    QPainter* p = Painter();
    if (!p)
      return 0;
    p->setFont(m_font);
    const QFontMetrics fm(m_font, p->device());
    QRect r(rc->left, rc->top, std::max(0, rc->Width()), std::max(0, rc->Height()));
    if (format & kPrintCalcRect) {
      // A single line, or a rectangle without width, is measured with practically unlimited room;
      // otherwise the text wraps at the given width. The height is left open so that long texts
      // are measured in full.
      const int width = (format & kPrintSingleLine) || r.width() <= 0 ? 100000 : r.width();
      const QRect b =
          fm.boundingRect(QRect(r.left(), r.top(), width, 100000), QtFlags(format) & ~Qt::AlignVCenter, Q(text));
      // Only the size of the result is used, so a centred or right-aligned text also grows from
      // the given left edge.
      rc->right = rc->left + b.width();
      rc->bottom = rc->top + b.height();
      return b.height();
    }
    // Set for each text because Polyline and Polygon leave their own pen on the painter.
    p->setPen(ColourOf(m_colour));
    QRect bounding;
    p->drawText(r, QtFlags(format), Q(text), &bounding);
    return bounding.height();
  }
  void Polyline(const PrintPoint* pts, int n, int width, PrintPen pen) override {
    QPainter* p = Painter();
    if (!p || n < 2)
      return;
    p->setPen(PenOf(width, pen));
    QPolygon poly;
    for (int i = 0; i < n; ++i)
      poly << QPoint(pts[i].x, pts[i].y);
    p->drawPolyline(poly);
  }
  void Polygon(const PrintPoint* pts, int n, int width, PrintPen pen, PrintBrush brush) override {
    QPainter* p = Painter();
    if (!p || n < 3)
      return;
    p->setPen(PenOf(width, pen));
    p->setBrush(BrushOf(brush));
    QPolygon poly;
    for (int i = 0; i < n; ++i)
      poly << QPoint(pts[i].x, pts[i].y);
    p->drawPolygon(poly);
    // The painter is shared by later drawing, so the fill must not stay behind.
    p->setBrush(Qt::NoBrush);
  }
  void StretchImage(const PrintRect& dest, const PrintImage& image) override {
    QPainter* p = Painter();
    // QImage reads width x height pixels straight from the buffer, so a shorter buffer has to be
    // turned away first. The std::size_t keeps the product from overflowing an int.
    if (!p || image.width <= 0 || image.height <= 0 || image.pixels.size() < std::size_t(image.width) * image.height)
      return;
    // The pixels are 0x00RRGGBB, top row first: RGB32 over the same memory.
    const QImage img(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                     QImage::Format_RGB32);
    p->drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), img);
  }

 protected:
  virtual QPainter* Painter() = 0;
  static QPen PenOf(int width, PrintPen pen) {
    // Indexed by the value of PrintPen, so both must keep the same order.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // Qt treats width 0 as a cosmetic pen; the minimum of 1 keeps it a real width.
    return QPen(QBrush(Qt::black), std::max(1, width), styles[static_cast<int>(pen)]);
  }
  static QBrush BrushOf(PrintBrush b) {
    switch (b) {
      case PrintBrush::Grey:
        return QBrush(QColor(128, 128, 128));
      case PrintBrush::LightGrey:
        return QBrush(QColor(192, 192, 192));
      case PrintBrush::DarkGrey:
        return QBrush(QColor(64, 64, 64));
      case PrintBrush::Black:
        return QBrush(Qt::black);
      default:
        return QBrush(Qt::NoBrush);
    }
  }
  int m_dpi = 300;
  int m_width = 0;
  int m_height = 0;
  QFont m_font;
  PrintColour m_colour = 0;
};

// Pages into a PDF file through the afx layer's PDF back end.
class PdfDevice : public PainterDevice {
 public:
  // The resolution and page size come from the back end, so the landscape choice has to be in the
  // setup before it is created.
  PdfDevice(const std::string& path, bool landscape) {
    AfxPageSetup setup;
    setup.landscape = landscape;
    m_out = AfxCreatePdfPrintBackEnd(path, setup);
    m_dpi = m_out->GetDeviceCaps(LOGPIXELSX);
    m_width = m_out->GetDeviceCaps(HORZRES);
    m_height = m_out->GetDeviceCaps(VERTRES);
  }
  BOOL StartDoc(const std::string& name) override { return m_out->StartDoc(name); }
  BOOL StartPage() override {
    m_dc = m_out->StartPage();
    return m_dc != nullptr;
  }
  BOOL EndPage() override {
    // Dropped before the page is finished, so that Painter() gives null and no drawing reaches a
    // closed page.
    m_dc = nullptr;
    return m_out->EndPage();
  }
  BOOL EndDoc() override {
    m_dc = nullptr;
    return m_out->EndDoc();
  }
  void AbortDoc() override {
    m_dc = nullptr;
    m_out->AbortDoc();
  }

 protected:
  QPainter* Painter() override { return m_dc ? m_dc->GetPainter() : nullptr; }

 private:
  std::unique_ptr<CPrintBackEnd> m_out;
  CDC* m_dc = nullptr;
};

// The default printer.
class PrinterDevice : public PainterDevice {
 public:
  PrinterDevice(const QPrinterInfo& info, bool landscape) : m_printer(info, QPrinter::HighResolution) {
    // Orientation and full-page mode come before the measuring below, because landscape swaps the
    // width and height read from the layout. The size is that of the whole sheet, margins
    // included.
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer.setFullPage(true);
    m_dpi = m_printer.resolution();
    const QRect r = m_printer.pageLayout().fullRectPixels(m_dpi);
    m_width = r.width();
    m_height = r.height();
  }
  BOOL StartDoc(const std::string& name) override {
    m_printer.setDocName(Q(name));
    m_pages = 0;
    return m_printer.isValid();
  }
  // Beginning the painter opens the first page by itself, so newPage is called only from the
  // second page on.
  BOOL StartPage() override {
    if (m_pages == 0) {
      if (!m_painter.begin(&m_printer))
        return FALSE;
    } else if (!m_printer.newPage()) {
      return FALSE;
    }
    ++m_pages;
    return TRUE;
  }
  // Nothing to do: a page is closed by the next newPage or by the end of the painter.
  BOOL EndPage() override { return TRUE; }
  // FALSE when no page was ever started, as the painter is then inactive.
  BOOL EndDoc() override { return m_painter.isActive() ? m_painter.end() : FALSE; }
  void AbortDoc() override {
    // Abort comes before end, because ending the painter would otherwise complete the document
    // normally.
    m_printer.abort();
    if (m_painter.isActive())
      m_painter.end();
  }

 protected:
  QPainter* Painter() override { return m_painter.isActive() ? &m_painter : nullptr; }

 private:
  QPrinter m_printer;
  // Declared after m_printer so that it is destroyed first; a painter must not outlive the device
  // it paints on.
  QPainter m_painter;
  int m_pages = 0;
};

}  // namespace

// A path always means PDF, even on a machine with a printer. Without a path and without a default
// printer the result is null.
std::unique_ptr<CPrintDevice> CreateQtPrintDevice(bool landscape, const std::string& pdfPath) {
  if (!pdfPath.empty())
    return std::make_unique<PdfDevice>(pdfPath, landscape);
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull())
    return nullptr;
  return std::make_unique<PrinterDevice>(info, landscape);
}

void InstallQtPrintDevices() {
  // Read anew for each device, so a changed setting applies to the next job. The environment
  // variable wins over the ini entry; if both are empty, the job goes to the default printer.
  SetPrintDeviceFactory([](bool landscape) {
    std::string pdf;
    if (const char* env = std::getenv("ROOK_PRINT_PDF"))
      pdf = env;
    if (pdf.empty())
      pdf = GetFrameHost()->ReadIniString("PRINT", "PDFFILE", "", 260);
    return CreateQtPrintDevice(landscape, pdf);
  });
  SetPrintMessageSink([](const std::string& text) { AfxMessageBox(text, MB_OK); });
}
