#include "console/control/FormatDiskDlg.h"

#include "console/control/ClientMsgManager.h"
#include "console/control/ControlDialogHelpers.h"
#include "console/control/ControlDialogs.h"
#include "console/control/FormatDisk.h"
#include "console/control/res/ControlResource.h"
#include "console/core/FrameHost.h"
#include "console/framework/ListSort.h"
#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

using namespace control_dialogs;

CFormatDiskDlg::CFormatDiskDlg(std::vector<std::string> names, CWnd* pParent)
    : CDialog(IDD_FORMAT_DISK, pParent), m_names(std::move(names)) {}

BOOL CFormatDiskDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1309));
  for (const std::string& p : FormatPartitions())
    combo->AddString(p);
  combo->SetCurSel(0);
  auto* list = static_cast<CListBox*>(GetDlgItem(1014));
  for (const std::string& n : m_names)
    list->AddString(n);
  if (list->GetCount() == 0)
    EndDialog(IDCANCEL);
  return TRUE;
}

void CFormatDiskDlg::OnOK() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1309));
  std::memset(m_szPartition, 0, sizeof m_szPartition);
  std::string text;
  if (combo && combo->GetCurSel() >= 0)
    combo->GetLBText(combo->GetCurSel(), text);
  CopyToGbkField(m_szPartition, text);
  EndDialog(IDOK);
}
