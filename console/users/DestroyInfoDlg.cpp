/*
 * Shows closing notes in a report list and, on OK, writes them to a CSV file. Both outputs are
 * derived from m_notes, the list through ClosingNoteRows and the file through ClosingNotesCsv, so
 * nothing is read back from the list.
 */
#include "console/users/DestroyInfoDlg.h"

#include "COMMON/KelError.h"
#include "console/core/FrameHost.h"
#include "console/users/RecordDialogSupport.h"
#include "console/users/RookUser.h"
#include "console/users/res/UsersResource.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CListCtrl.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

#include <cstdlib>

using namespace record_dialogs;

CDestroyInfoDlg::CDestroyInfoDlg(std::vector<CLOSINGNOTE> notes, CWnd* pParent)
    : CDialog(IDD_DESTROY_INFO, pParent), m_notes(std::move(notes)) {}

BOOL CDestroyInfoDlg::OnInitDialog() {
  CListCtrl::CreateInPlace(this, IDC_DESTROY_LIST, LVS_REPORT | LVS_SHOWSELALWAYS);
  CDialog::OnInitDialog();
  CListCtrl* list = List(*this, IDC_DESTROY_LIST);
  int column = 0;
  for (const std::string& h : ClosingNoteHeadings())
    list->InsertColumn(column++, h.c_str(), LVCFMT_LEFT, 100);
  int row = 0;
  // The first cell creates the row, so each row needs at least one; the rest go to the index
  // InsertItem returned.
  for (const auto& cells : ClosingNoteRows(m_notes)) {
    const int at = list->InsertItem(row++, cells[0].c_str());
    for (std::size_t c = 1; c < cells.size(); ++c)
      list->SetItemText(at, static_cast<int>(c), cells[c]);
  }
  return TRUE;
}

void CDestroyInfoDlg::OnOK() {
  CFileDialog dlg(FALSE, "csv", "销户信息", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV文件 (*.csv)|*.csv||", this);
  if (dlg.DoModal() != IDOK)
    return;
  // The whole text is converted to GBK before writing; after a failure the operator can press the
  // button again.
  if (!ReplaceFileContents(dlg.GetPathName(), Utf8ToGbk(ClosingNotesCsv(m_notes))))
    MessageBox("保存文件出错!", "", MB_OK | MB_ICONERROR);
}
