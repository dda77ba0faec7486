#include "console/app/AboutDlg.h"

#include "console/app/RookManagerApp.h"
#include "console/app/res/AppResource.h"

#include <cstdio>

namespace {

std::string Full(const VERSIONBLOCK& v) {
  char buf[48];
  std::snprintf(buf, sizeof(buf), "%d.%d.%d", v.major, v.minor, v.buildDate);
  return buf;
}

}  // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRookManagerApp* app = AfxGetRookApp();
  // The maker's addresses are a setting of the product (section ABOUT of
  // RookManager.ini); a link without one opens nothing.
  struct Link {
    CHyperLink* link;
    int id;
    const char* key;
  };
  for (const Link& l : {Link{&m_linkMail, 1149, "MAIL"}, Link{&m_linkWeb, 1148, "WEB"},
                        Link{&m_linkSupport, 1160, "SUPPORT"}, Link{&m_linkDownload, 1159, "DOWNLOAD"}}) {
    l.link->SubclassDlgItem(l.id, this);
    const std::string url = app ? app->ReadIniText("ABOUT", l.key, "", 260) : std::string();
    if (!url.empty())
      l.link->SetURL(url);
  }
  ShowVersions();
  return TRUE;
}

void CAboutDlg::ShowVersions() {
  CRookManagerApp* app = AfxGetRookApp();
  VERSIONBLOCK console{};
  VERSIONBLOCK server{};
  if (app) {
    console = app->GetConsoleVersion();
    server = app->GetServerVersion();
  }
  if (m_bFull) {
    SetDlgItemText(1154, Full(console));
    SetDlgItemText(1158, Full(server));
  } else {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%d.%d", console.major, console.minor);
    SetDlgItemText(1154, buf);
    SetDlgItemText(1158, "");
  }
}

BOOL CAboutDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F12 && (GetKeyState(VK_SHIFT) & 0x8000) &&
      (GetKeyState(VK_CONTROL) & 0x8000)) {
    m_bFull = !m_bFull;
    ShowVersions();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
