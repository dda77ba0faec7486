#include "console/admin/SCCardConfig.h"

#include "console/admin/res/AdminResource.h"
#include "console/core/FrameHost.h"
#include "platform/win/Files.h"
#include "platform/win/Profile.h"

#include <cstdlib>
#include <string>

CSCCardConfig::CSCCardConfig(CWnd* pParent) : CDialog(IDD_READER_PORT, pParent) {}

BOOL CSCCardConfig::OnInitDialog() {
  CFrameHost* host = GetFrameHost();
  m_nPort = std::atoi(host->ReadIniString("SCPORT", "PORT", "0", 16).c_str());
  m_nBaud = std::atoi(host->ReadIniString("SCPORT", "BAUD", "9600", 16).c_str());
  return CDialog::OnInitDialog();
}

void CSCCardConfig::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1157, m_nPort);
  DDV_MinMaxInt(pDX, m_nPort, 0, 10);
  DDX_Text(pDX, 1158, m_nBaud);
  DDV_MinMaxInt(pDX, m_nBaud, 0, 10000000);
}

void CSCCardConfig::OnOK() {
  if (!UpdateData(TRUE))
    return;
  const std::string ini = GetProgramDirectory() + "RookManager.ini";
  WritePrivateProfileStringA("SCPORT", "PORT", std::to_string(m_nPort).c_str(), ini.c_str());
  WritePrivateProfileStringA("SCPORT", "BAUD", std::to_string(m_nBaud).c_str(), ini.c_str());
  // Stored; the dialog closes, where the old one stayed open until 取消.
  EndDialog(IDOK);
}
