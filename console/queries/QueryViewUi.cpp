/*
 * Carries out the query manager's screen requests on the list view last passed to RememberView, on
 * the main frame's caption and in modal dialogs. A fill runs as SetLayout, BeginFill, SetCell and
 * EndFill; these use the list pointer directly, so HasList must be true beforehand. Printing, the
 * current node, the selection and the condition copy cope with a missing list themselves.
 */
#include "console/queries/QueryViewUi.h"

#include "console/core/FrameHost.h"
#include "console/core/FrameServices.h"
#include "console/framework/RookManListView.h"
#include "console/framework/RookManagerDoc.h"
#include "console/queries/QueryCondDlg.h"
#include "console/queries/QueryRoomUseDlg.h"
#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/CListCtrl.h"
#include "platform/afx/CWinApp.h"

namespace {

// Null when there is no application object, no main window, or a main window without this
// interface; SetCaption then does nothing.
IMainFrameServices* Frame() {
  CWinApp* app = AfxGetApp();
  return app ? dynamic_cast<IMainFrameServices*>(app->m_pMainWnd) : nullptr;
}

}  // namespace

void CQueryViewUi::RememberView(CWnd* view) {
  // A view of another type is ignored, so the list remembered earlier stays in use.
  if (auto* list = dynamic_cast<CRookManListView*>(view))
    m_pList = list;
}

void CQueryViewUi::SetLayout(int layout, int count, const std::vector<QueryColumn>& columns) {
  m_pList->SetLayout(layout, count);
  if (columns.empty())
    return;
  CListCtrl& list = m_pList->GetListCtrl();
  // Deleting column 0 moves the rest down, so repeating it until it fails empties the header the
  // numbered layout just set up.
  while (list.DeleteColumn(0)) {
  }
  for (std::size_t i = 0; i < columns.size(); ++i)
    list.InsertColumn(static_cast<int>(i), columns[i].caption.c_str(), columns[i].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                      columns[i].width);
}

void CQueryViewUi::BeginFill() {
  m_pList->GetListCtrl().DeleteAllItems();
}

void CQueryViewUi::SetCell(int row, int column, const std::string& text) {
  m_pList->SetCellText(row, column, text);
}

void CQueryViewUi::EndFill() {
  // Requests a repaint once the cells are in.
  m_pList->Invalidate();
}

void CQueryViewUi::SetCaption(const std::string& text) {
  if (IMainFrameServices* f = Frame())
    f->SetCaptionText(text);
}

void CQueryViewUi::CopyCondition(const QUERYCOND& cond) {
  if (m_pList)
    m_pList->m_queryCond = cond;
}

void CQueryViewUi::Message(const std::string& text) {
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void CQueryViewUi::ShowWait(const std::string& text) {
  GetFrameHost()->ShowWaitWindow(text);
}

void CQueryViewUi::HideWait() {
  GetFrameHost()->HideWaitWindow();
}

BOOL CQueryViewUi::RunDialog(CQueryDialogModel& model) {
  CQueryCondDlg dlg(model, m_pList);
  return dlg.DoModal() == IDOK;
}

BOOL CQueryViewUi::GetCurrentNode(TREENODEREC* node) {
  // The record is copied out, so the caller does not hold a pointer into the view. On FALSE *node
  // is untouched.
  TREENODEREC* cur = m_pList ? m_pList->GetCurrentNode() : nullptr;
  if (!cur)
    return FALSE;
  *node = *cur;
  return TRUE;
}

BOOL CQueryViewUi::PrintList() {
  if (!m_pList || m_pList->GetListCtrl().GetItemCount() <= 0)
    return FALSE;
  m_pList->PrintList();
  return TRUE;
}

void CQueryViewUi::SetItemData(int row, DWORD data) {
  m_pList->GetListCtrl().SetItemData(row, data);
}

BOOL CQueryViewUi::GetSelectedItemData(DWORD* data) {
  if (!m_pList)
    return FALSE;
  CListCtrl& list = m_pList->GetListCtrl();
  // Starting from -1 searches from the top, giving the first selected row; -1 comes back when none
  // is selected.
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    return FALSE;
  *data = static_cast<DWORD>(list.GetItemData(row));
  return TRUE;
}

void CQueryViewUi::RunRoomUseChart(CStatRoomUseModel& model) {
  CStatRoomUseDlg dlg(model, m_pList);
  dlg.DoModal();
}
