#include "console/framework/ConfirmDlg.h"

#include "console/res/FrameResources.h"
#include "platform/win/CodePage.h"

CConfirmDlg::CConfirmDlg(const std::vector<const void*>* pEntries, CWnd* pParent, std::size_t nameSize)
    : CDialog((RegisterFrameResources(), IDD_CONFIRM), pParent), m_pEntries(pEntries), m_nameSize(nameSize) {}

std::string CConfirmDlg::EntryName(const void* entry, std::size_t nameSize) {
  if (!entry)
    return std::string();
  return GbkFieldToUtf8(static_cast<const char*>(entry) + 4, nameSize);
}

void CConfirmDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1162, m_strPrompt);
}

BOOL CConfirmDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(1072));
  if (list && m_pEntries) {
    for (const void* entry : *m_pEntries)
      list->AddString(EntryName(entry, m_nameSize));
  }
  return TRUE;
}
