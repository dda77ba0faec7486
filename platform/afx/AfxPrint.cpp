/*
 * Implements the two places printed pages can go, a PDF file and an in-memory record, and picks
 * one for a print job. Both follow the same order: StartDoc, then StartPage and EndPage for each
 * page, then EndDoc or AbortDoc. Each page is drawn through a CPainterDC laid over the back end's
 * QPainter, so that device context has to be dropped before the painter ends. Both derive the page
 * size with PixelsOf, so a layout comes out the same on either.
 */
#include "platform/afx/AfxPrint.h"

#include "platform/afx/AfxQt.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CPainterDC.h"
#include "platform/win/Files.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

namespace {

// A local static is built on first use, so a factory can be installed even during static
// initialisation.
AfxPrintBackEndFactory& Factory() {
  static AfxPrintBackEndFactory f;
  return f;
}

// Computes mm / 25.4 * dpi in integers, rounding down: 210 mm at 300 dpi is 630000 / 254 = 2480
// pixels. The product is formed in long long so that it can't overflow an int.
int PixelsOf(int mm, int dpi) {
  return static_cast<int>(static_cast<long long>(mm) * dpi * 10 / 254);
}

class PdfBackEnd : public CPrintBackEnd {
 public:
  PdfBackEnd(std::string path, const AfxPageSetup& setup) : m_path(std::move(path)), m_setup(setup) {}
  // The painter is active from the first StartPage until EndDoc, so an active one here means a job
  // left half done; its file is removed.
  ~PdfBackEnd() override {
    if (m_painter.isActive())
      AbortDoc();
  }

  BOOL StartDoc(const std::string& docName) override {
    m_writer = std::make_unique<QPdfWriter>(AfxQ(m_path));
    m_writer->setTitle(AfxQ(docName));
    m_writer->setResolution(m_setup.dpi);
    // widthMm and heightMm describe the upright sheet. The orientation turns it, and GetDeviceCaps
    // swaps the two sides to match.
    m_writer->setPageSize(QPageSize(QSizeF(m_setup.widthMm, m_setup.heightMm), QPageSize::Millimeter));
    m_writer->setPageOrientation(m_setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Without margins the drawing area is the whole sheet, as HORZRES and VERTRES report it.
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_pages = 0;
    return TRUE;
  }
  CDC* StartPage() override {
    if (!m_writer)
      return nullptr;
    // Beginning the painter opens the first page by itself; calling newPage there too would leave
    // a blank sheet in front. Later pages need newPage.
    if (m_pages == 0) {
      if (!m_painter.begin(m_writer.get()))
        return nullptr;
    } else if (!m_writer->newPage()) {
      return nullptr;
    }
    ++m_pages;
    m_dc = std::make_unique<CPainterDC>(&m_painter);
    return m_dc.get();
  }
  BOOL EndPage() override {
    // Only the device context goes. The painter stays active across pages, because ending it would
    // finish the PDF.
    m_dc.reset();
    return TRUE;
  }
  BOOL EndDoc() override {
    m_dc.reset();
    if (m_painter.isActive())
      m_painter.end();
    m_writer.reset();
    return TRUE;
  }
  void AbortDoc() override {
    // EndDoc comes first so that the file is closed before it is deleted. After a completed EndDoc
    // this still removes the finished file.
    EndDoc();
    DeleteFileA(m_path.c_str());
  }
  int GetDeviceCaps(int nIndex) const override {
    const bool land = m_setup.landscape;
    switch (nIndex) {
      case HORZRES:
        return PixelsOf(land ? m_setup.heightMm : m_setup.widthMm, m_setup.dpi);
      case VERTRES:
        return PixelsOf(land ? m_setup.widthMm : m_setup.heightMm, m_setup.dpi);
      case LOGPIXELSX:
      case LOGPIXELSY:
        return m_setup.dpi;
      default:
        return 0;
    }
  }
  int GetPageCount() const override { return m_pages; }

 private:
  std::string m_path;
  AfxPageSetup m_setup;
  // Declared before the painter and therefore destroyed after it; a QPainter must not outlive the
  // device it draws on.
  std::unique_ptr<QPdfWriter> m_writer;
  QPainter m_painter;
  std::unique_ptr<CPainterDC> m_dc;
  int m_pages = 0;
};

// A paint device that keeps what is drawn on it.
class RecordingEngine : public QPaintEngine {
 public:
  // With all features claimed, QPainter passes primitives on untransformed instead of emulating
  // what the engine lacks.
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // The page being recorded, or null between pages, when drawing is ignored. It points into the
  // back end's vector and is set anew after each page is added.
  CRecordingPrintBackEnd::Page* page = nullptr;
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override {
    if (!page)
      return;
    // The point arrives in logical coordinates; the transform gives page pixels. After a
    // translation by (100, 50), (10, 20) is recorded as (110, 70). Fractions are cut off.
    const QPointF at = painter()->transform().map(p);
    page->texts.push_back({AfxS(textItem.text()), static_cast<int>(at.x()), static_cast<int>(at.y())});
  }
  // Counts lines, not calls: one call with four lines adds 4.
  void drawLines(const QLineF*, int lineCount) override {
    if (page)
      page->lines += lineCount;
  }
  void drawLines(const QLine*, int lineCount) override {
    if (page)
      page->lines += lineCount;
  }
  void drawRects(const QRectF*, int rectCount) override {
    if (page)
      page->rects += rectCount;
  }
  void drawRects(const QRect*, int rectCount) override {
    if (page)
      page->rects += rectCount;
  }
  // Polygons are accepted but leave no trace in the record.
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice {
 public:
  RecordingDevice(int w, int h, int dpi) : m_w(w), m_h(h), m_dpi(dpi) {}
  QPaintEngine* paintEngine() const override { return &m_engine; }
  RecordingEngine& engine() const { return m_engine; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return m_w;
      case PdmHeight:
        return m_h;
      case PdmWidthMM:
        // The reverse of PixelsOf, again rounding down, so 2480 pixels at 300 dpi report 209 mm
        // rather than 210.
        return m_w * 254 / (m_dpi * 10);
      case PdmHeightMM:
        return m_h * 254 / (m_dpi * 10);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return m_dpi;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7FFFFFFF;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  int m_w;
  int m_h;
  int m_dpi;
  // Mutable because paintEngine is const but has to hand out a non-const engine.
  mutable RecordingEngine m_engine;
};

}  // namespace

std::unique_ptr<CPrintBackEnd> AfxCreatePdfPrintBackEnd(const std::string& path, const AfxPageSetup& setup) {
  return std::make_unique<PdfBackEnd>(path, setup);
}

// The member order matters for destruction: the device context goes first, then the painter, then
// the device under both.
struct CRecordingPrintBackEnd::Impl {
  std::unique_ptr<RecordingDevice> device;
  QPainter painter;
  std::unique_ptr<CPainterDC> dc;
};

CRecordingPrintBackEnd::CRecordingPrintBackEnd(const AfxPageSetup& setup)
    : m_p(std::make_unique<Impl>()), m_setup(setup) {}

CRecordingPrintBackEnd::~CRecordingPrintBackEnd() {
  m_p->dc.reset();
  if (m_p->painter.isActive())
    m_p->painter.end();
}

BOOL CRecordingPrintBackEnd::StartDoc(const std::string& docName) {
  m_docName = docName;
  // A new document starts from an empty record, so one back end can serve several jobs in turn.
  m_pages.clear();
  m_ended = false;
  m_p->device = std::make_unique<RecordingDevice>(GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES), m_setup.dpi);
  return TRUE;
}

CDC* CRecordingPrintBackEnd::StartPage() {
  if (!m_p->device)
    return nullptr;
  m_pages.emplace_back();
  // Taken only after emplace_back, which may move the earlier pages and leave an older pointer
  // dangling.
  m_p->device->engine().page = &m_pages.back();
  // EndPage ends the painter, so each page begins with a fresh painter state, unlike the PDF,
  // where one painter runs through the document.
  if (!m_p->painter.isActive() && !m_p->painter.begin(m_p->device.get()))
    return nullptr;
  m_p->dc = std::make_unique<CPainterDC>(&m_p->painter);
  return m_p->dc.get();
}

// Can be called again without a page open; EndDoc and AbortDoc rely on that to close a page left
// open.
BOOL CRecordingPrintBackEnd::EndPage() {
  m_p->dc.reset();
  if (m_p->painter.isActive())
    m_p->painter.end();
  if (m_p->device)
    m_p->device->engine().page = nullptr;
  return TRUE;
}

BOOL CRecordingPrintBackEnd::EndDoc() {
  EndPage();
  m_ended = true;
  return TRUE;
}

// Leaves m_ended as it is, so a job aborted before EndDoc still reads as not ended.
void CRecordingPrintBackEnd::AbortDoc() {
  EndPage();
  m_pages.clear();
}

int CRecordingPrintBackEnd::GetDeviceCaps(int nIndex) const {
  const bool land = m_setup.landscape;
  switch (nIndex) {
    case HORZRES:
      return PixelsOf(land ? m_setup.heightMm : m_setup.widthMm, m_setup.dpi);
    case VERTRES:
      return PixelsOf(land ? m_setup.widthMm : m_setup.heightMm, m_setup.dpi);
    case LOGPIXELSX:
    case LOGPIXELSY:
      return m_setup.dpi;
    default:
      return 0;
  }
}

// An empty function brings back the save dialog.
void AfxSetPrintBackEndFactory(AfxPrintBackEndFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<CPrintBackEnd> AfxCreatePrintBackEnd(const std::string& docName) {
  if (Factory())
    return Factory()(docName);
  // The document name is the proposed file name. The PDF then gets the default page setup, A4
  // upright at 300 dpi.
  CFileDialog dlg(FALSE, "pdf", docName.c_str(), OFN_OVERWRITEPROMPT, "PDF文件 (*.pdf)|*.pdf||");
  if (dlg.DoModal() != IDOK)
    return nullptr;
  return AfxCreatePdfPrintBackEnd(dlg.GetPathName());
}
