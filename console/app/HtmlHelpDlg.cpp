/*
 * Shows one local HTML file in a modal dialog by placing a Qt text browser inside the dialog's
 * host control. The browser exists only after OnInitDialog has found that control; until then the
 * page text and title are empty.
 */
#include "console/app/HtmlHelpDlg.h"

#include "console/app/res/AppResource.h"
#include "platform/afx/AfxQt.h"
#include "platform/win/Files.h"

#include <QFontInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

CHtmlHelpDlg::CHtmlHelpDlg(const std::string& file, int widthEm, int heightEm, CWnd* pParent)
    : CDialog(IDD_HTML_HELP, pParent), m_strFile(file), m_nWidthEm(widthEm), m_nHeightEm(heightEm) {}

BOOL CHtmlHelpDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* host = GetDlgItem(1000);
  QWidget* w = GetWidget();
  if (!host || !host->GetWidget() || !w)
    return TRUE;
  auto* layout = new QVBoxLayout(host->GetWidget());
  layout->setContentsMargins(0, 0, 0, 0);
  m_pBrowser = new QTextBrowser(host->GetWidget());
  // Links on the pages stay inside the viewer; nothing is fetched from outside.
  m_pBrowser->setOpenExternalLinks(false);
  // With this off a click on a link only emits a signal, so the browser stays on its page.
  m_pBrowser->setOpenLinks(false);
  layout->addWidget(m_pBrowser);
  m_pBrowser->setSource(QUrl::fromLocalFile(AfxQ(ToNativePath(m_strFile))));
  // The title comes from the loaded document, so the source must be set first.
  SetWindowText(GetPageTitle());
  // QFontInfo gives pixels even for a font set in points. At 16 pixels, 22 by 17 em becomes 352 by
  // 272.
  const int em = std::max(QFontInfo(w->font()).pixelSize(), 8);
  w->resize(m_nWidthEm * em, m_nHeightEm * em);
  CenterWindow(GetParent());
  return TRUE;
}

std::string CHtmlHelpDlg::GetPageText() const {
  return m_pBrowser ? AfxS(m_pBrowser->toPlainText()) : std::string();
}

std::string CHtmlHelpDlg::GetPageTitle() const {
  return m_pBrowser ? AfxS(m_pBrowser->documentTitle()) : std::string();
}

void ShowHtmlHelpPage(CWnd* pOwner, const std::string& file, int widthEm, int heightEm) {
  if (!PathFileExists(file))
    return;
  CHtmlHelpDlg dlg(file, widthEm, heightEm, pOwner);
  dlg.DoModal();
}
