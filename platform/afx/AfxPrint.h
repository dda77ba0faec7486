#pragma once
// Where printed pages go. The print layout classes and the list printer draw
// each page on the device context that the back end hands out between
// StartPage and EndPage; the back end decides what becomes of the pages: a PDF
// file (what a printer is here), or a record of what was drawn (tests).
//
//   std::unique_ptr<CPrintBackEnd> out = AfxCreatePrintBackEnd("上机记录");
//   if (!out || !out->StartDoc("上机记录")) return;
//   CDC* dc = out->StartPage(); dc->TextOut(100, 100, "..."); out->EndPage();
//   out->EndDoc();

#include "platform/afx/CDC.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPrintBackEnd {
 public:
  virtual ~CPrintBackEnd() = default;
  virtual BOOL StartDoc(const std::string& docName) = 0;
  // The page's device context, valid until EndPage; null on failure.
  virtual CDC* StartPage() = 0;
  virtual BOOL EndPage() = 0;
  virtual BOOL EndDoc() = 0;
  // Drops what was printed so far.
  virtual void AbortDoc() = 0;
  // HORZRES / VERTRES (page pixels), LOGPIXELSX / LOGPIXELSY.
  virtual int GetDeviceCaps(int nIndex) const = 0;
  virtual int GetPageCount() const = 0;
};

struct AfxPageSetup {
  int widthMm = 210;  // A4
  int heightMm = 297;
  bool landscape = false;
  int dpi = 300;
};

// Pages into a PDF file (written at EndDoc; AbortDoc removes it).
std::unique_ptr<CPrintBackEnd> AfxCreatePdfPrintBackEnd(const std::string& path, const AfxPageSetup& setup = {});

// Keeps what was drawn on each page: texts with their positions (page pixels)
// and the number of lines and rectangles.
class CRecordingPrintBackEnd : public CPrintBackEnd {
 public:
  struct Text {
    std::string text;
    int x;
    int y;
  };
  struct Page {
    std::vector<Text> texts;
    int lines = 0;
    int rects = 0;
  };
  explicit CRecordingPrintBackEnd(const AfxPageSetup& setup = {});
  ~CRecordingPrintBackEnd() override;

  BOOL StartDoc(const std::string& docName) override;
  CDC* StartPage() override;
  BOOL EndPage() override;
  BOOL EndDoc() override;
  void AbortDoc() override;
  int GetDeviceCaps(int nIndex) const override;
  int GetPageCount() const override { return static_cast<int>(m_pages.size()); }

  const std::string& DocName() const { return m_docName; }
  const std::vector<Page>& Pages() const { return m_pages; }
  bool Ended() const { return m_ended; }

 private:
  struct Impl;
  std::unique_ptr<Impl> m_p;
  AfxPageSetup m_setup;
  std::string m_docName;
  std::vector<Page> m_pages;
  bool m_ended = false;
};

// The back end that printing uses: by default a PDF file chosen with the save
// dialog (null when cancelled); a test installs a factory of its own.
using AfxPrintBackEndFactory = std::function<std::unique_ptr<CPrintBackEnd>(const std::string& docName)>;
void AfxSetPrintBackEndFactory(AfxPrintBackEndFactory factory);
std::unique_ptr<CPrintBackEnd> AfxCreatePrintBackEnd(const std::string& docName);
