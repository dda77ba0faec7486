#pragma once
// CAboutDlg: the about box (dialog 100, command 57664). Ctrl+Shift+F12 toggles
// the version display between "major.minor" of the console and the full
// "major.minor.build" of the console's and the server's version blocks.

#include "platform/afx/Afx.h"
#include "platform/kits/CHyperLink.h"

#include <string>

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

  BOOL IsShowingFullVersions() const { return m_bFull; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void ShowVersions();
  BOOL m_bFull = FALSE;
  CHyperLink m_linkMail;      // 1149
  CHyperLink m_linkWeb;       // 1148
  CHyperLink m_linkSupport;   // 1160
  CHyperLink m_linkDownload;  // 1159
};
