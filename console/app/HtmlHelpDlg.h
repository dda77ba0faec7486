#pragma once
// The help-page viewer: a modal window that shows one HTML file, sized in em as
// the help pages ask ("dialogWidth:22em; dialogHeight:17em"). It stands in for
// the system's HTML dialog.

#include "platform/afx/Afx.h"

#include <string>

class QTextBrowser;

class CHtmlHelpDlg : public CDialog {
 public:
  CHtmlHelpDlg(const std::string& file, int widthEm, int heightEm, CWnd* pParent = nullptr);

  const std::string& GetFile() const { return m_strFile; }
  // The page's text as shown (tests read it).
  std::string GetPageText() const;
  std::string GetPageTitle() const;

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string m_strFile;
  int m_nWidthEm;
  int m_nHeightEm;
  QTextBrowser* m_pBrowser = nullptr;
};

// Shows a file in the viewer, owned by a window; nothing happens when the file
// cannot be read.
void ShowHtmlHelpPage(CWnd* pOwner, const std::string& file, int widthEm, int heightEm);
